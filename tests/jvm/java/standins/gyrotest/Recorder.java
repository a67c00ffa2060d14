package gyrotest;

import android.content.Intent;
import android.os.Build;
import android.os.Parcelable;
import java.lang.ref.WeakReference;
import java.util.ArrayList;
import java.util.HashMap;
import java.util.List;
import java.util.Map;

// What the stand-ins received, for the C++ tests to read through the bridge, and the answers
// and failures the tests ask of them.
public final class Recorder {
    private static final List<String> journal = new ArrayList<>();
    private static final Map<String, String> answers = new HashMap<>();
    private static final List<Intent> startedIntents = new ArrayList<>();
    private static final List<WeakReference<Object>> tracked = new ArrayList<>();
    private static String failing = "";
    private static int activities = 0;

    private Recorder() {
    }

    public static void reset() {
        journal.clear();
        answers.clear();
        startedIntents.clear();
        tracked.clear();
        failing = "";
        activities = 0;
        Build.VERSION.SDK_INT = 34;
    }

    // Line breaks are shown as \n, so that the journal reads as one line per call.
    public static void record(String call) {
        journal.add(call.replace("\n", "\\n"));
    }

    public static String journal() {
        return String.join(" | ", journal);
    }

    public static void answer(String method, String value) {
        answers.put(method, value);
    }

    // The answer the test chose for that method: null when it chose none.
    public static String answerFor(String method) {
        failIfAsked(method);
        return answers.get(method);
    }

    public static void failIn(String method) {
        failing = method;
    }

    public static void failIfAsked(String method) {
        if (method.equals(failing)) {
            throw new IllegalStateException("stand-in failure in " + method);
        }
    }

    // Watches an object handed to the game, to tell later whether anything still holds it.
    public static <T> T track(T object) {
        tracked.add(new WeakReference<>(object));
        return object;
    }

    // How many of the watched objects are still held by someone after a full collection.
    public static int trackedAlive() {
        System.gc();
        int alive = 0;
        for (WeakReference<Object> ref : tracked) {
            alive += ref.get() != null ? 1 : 0;
        }
        return alive;
    }

    public static int trackedCount() {
        return tracked.size();
    }

    public static int nextActivityNumber() {
        return ++activities;
    }

    public static void setSdkInt(int level) {
        Build.VERSION.SDK_INT = level;
    }

    public static void started(Intent intent) {
        startedIntents.add(intent);
    }

    public static int startedCount() {
        return startedIntents.size();
    }

    public static String startedAction() {
        return lastStarted().getAction();
    }

    public static String startedType() {
        return lastStarted().getType();
    }

    // The extra of that name in the last intent started, with how it was given, exactly.
    public static String startedExtra(String name) {
        Object value = lastStarted().getExtra(name);
        if (value == null) {
            return null;
        }
        return (value instanceof Parcelable ? "Parcelable " : "String ") + value;
    }

    private static Intent lastStarted() {
        return startedIntents.isEmpty() ? new Intent() : startedIntents.get(startedIntents.size() - 1);
    }
}
