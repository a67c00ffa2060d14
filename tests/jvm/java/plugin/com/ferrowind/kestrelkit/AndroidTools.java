package com.ferrowind.kestrelkit;

import android.app.Activity;
import gyrotest.Recorder;

// Stands in for the game's Android plug-in: the static methods the game calls, each writing its
// call into the journal and answering what the test chose.
public final class AndroidTools {
    private AndroidTools() {
    }

    public static boolean mIsConnected(Activity activity) {
        Recorder.record("mIsConnected(" + activity + ")");
        return Boolean.parseBoolean(Recorder.answerFor("mIsConnected"));
    }

    public static String mGetLocaleLanguageCode() {
        Recorder.record("mGetLocaleLanguageCode()");
        return Recorder.answerFor("mGetLocaleLanguageCode");
    }

    public static String mGetLocaleCountryCode() {
        Recorder.record("mGetLocaleCountryCode()");
        String answer = Recorder.answerFor("mGetLocaleCountryCode");
        // A new string each time, watched, so that a test can tell whether the game keeps it.
        return answer == null ? null : Recorder.track(new String(answer));
    }

    public static String mGetGoogleLeaderboardID() {
        Recorder.record("mGetGoogleLeaderboardID()");
        return Recorder.answerFor("mGetGoogleLeaderboardID");
    }

    public static void mCallFacebookQuillmoth(Activity activity) {
        Recorder.record("mCallFacebookQuillmoth(" + activity + ")");
        Recorder.failIfAsked("mCallFacebookQuillmoth");
    }

    public static void mCreateVandorelInterstitiel(Activity activity) {
        Recorder.record("mCreateVandorelInterstitiel(" + activity + ")");
        Recorder.failIfAsked("mCreateVandorelInterstitiel");
    }
}
