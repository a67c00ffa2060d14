package android.os;

// Stands in for Android's interface of this name: what may travel as an intent's stream extra.
public interface Parcelable {
}
