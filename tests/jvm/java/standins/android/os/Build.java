package android.os;

// Stands in for Android's class of this name: the one field the game reads.
public class Build {
    public static class VERSION {
        // Not final, so that a test can choose the level the game must read.
        public static int SDK_INT = 34;
    }
}
