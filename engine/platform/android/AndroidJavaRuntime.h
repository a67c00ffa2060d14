#pragma once

namespace engine::android {

// Connects the Java bridge to the Java runtime the game runs in: the calling thread's JNI
// environment and the current activity come from SDL's Android layer, asked at each call.
void connectJavaRuntime();

}  // namespace engine::android
