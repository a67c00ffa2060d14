package android.app;

import android.content.Intent;
import gyrotest.Recorder;

// Stands in for Android's class of this name. Each one is numbered as it is made, so that a
// test can tell which activity a call was given.
public class Activity {
    private final int number = Recorder.nextActivityNumber();

    public Activity() {
        Recorder.track(this);
    }

    public void startActivity(Intent intent) {
        Recorder.record("startActivity(" + this + ")");
        Recorder.failIfAsked("startActivity");
        Recorder.started(intent);
    }

    @Override
    public String toString() {
        return "Activity#" + number;
    }
}
