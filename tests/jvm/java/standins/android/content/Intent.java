package android.content;

import android.os.Parcelable;
import gyrotest.Recorder;
import java.util.LinkedHashMap;
import java.util.Map;

// Stands in for Android's class of this name, with its constants' real values; it writes every
// call it receives into the recorder's journal and keeps what it was given.
public class Intent {
    public static final String ACTION_SEND = "android.intent.action.SEND";
    public static final String EXTRA_STREAM = "android.intent.extra.STREAM";
    public static final String EXTRA_TEXT = "android.intent.extra.TEXT";
    public static final String EXTRA_SUBJECT = "android.intent.extra.SUBJECT";

    private String action;
    private String type;
    private final Map<String, Object> extras = new LinkedHashMap<>();

    public Intent() {
        Recorder.record("Intent()");
    }

    public Intent setAction(String action) {
        Recorder.record("setAction(" + action + ")");
        this.action = action;
        return this;
    }

    public Intent setType(String type) {
        Recorder.record("setType(" + type + ")");
        this.type = type;
        return this;
    }

    public Intent putExtra(String name, Parcelable value) {
        Recorder.record("putExtra(" + name + ", Parcelable " + value + ")");
        extras.put(name, value);
        return this;
    }

    public Intent putExtra(String name, String value) {
        Recorder.record("putExtra(" + name + ", String " + value + ")");
        extras.put(name, value);
        return this;
    }

    public String getAction() {
        return action;
    }

    public String getType() {
        return type;
    }

    public Object getExtra(String name) {
        return extras.get(name);
    }
}
