package com.ferrowind.kestrelkit;

import gyrotest.Recorder;

// An older plug-in than the game expects: the country getter is not there at all, and the
// connectivity check takes an Object rather than an activity.
public final class AndroidTools {
    private AndroidTools() {
    }

    public static boolean mIsConnected(Object context) {
        Recorder.record("mIsConnected(" + context + ")");
        return true;
    }

    public static String mGetLocaleLanguageCode() {
        Recorder.record("mGetLocaleLanguageCode()");
        return Recorder.answerFor("mGetLocaleLanguageCode");
    }
}
