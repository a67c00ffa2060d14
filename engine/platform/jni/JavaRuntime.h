#pragma once

#include <functional>

#include "engine/platform/jni/JavaObject.h"

namespace engine::java {

// Where the Java bridge finds the Java runtime. On Android the platform layer connects it to
// the runtime the game runs in; on a desktop an embedded Java VM does (EmbeddedJvm). Until then
// every bridge operation fails with a log line.
class JavaRuntime {
public:
    // The calling thread's JNI environment (a JNIEnv*), or null when it has none.
    using EnvironmentSource = std::function<void*()>;
    // The activity the game runs in, asked afresh at each call; a null object when there is none.
    using ActivitySource = std::function<JavaObject()>;

    static void connect(EnvironmentSource environment);
    static void setActivitySource(ActivitySource activity);
    // Forgets both sources. Objects still held are then left to the runtime.
    static void disconnect();
    static bool isConnected();

    // For the bridge: the calling thread's environment, or null.
    static void* environment();
    static JavaObject currentActivity();
};

}  // namespace engine::java
