package android.net;

import android.os.Parcelable;
import gyrotest.Recorder;

// Stands in for Android's class of this name: a parsed address that can travel in an intent.
public final class Uri implements Parcelable {
    private final String text;

    private Uri(String text) {
        this.text = text;
    }

    public static Uri parse(String uriString) {
        Recorder.record("Uri.parse(" + uriString + ")");
        Recorder.failIfAsked("parse");
        return new Uri(uriString);
    }

    @Override
    public String toString() {
        return text;
    }
}
