#pragma once

// The bridge's own functions over JNI. Only the bridge (engine/platform/jni) and the Android
// platform layer (engine/platform/android) include this header, and with it jni.h.
#include <jni.h>

#include <string>
#include <string_view>

#include "engine/platform/jni/JavaObject.h"

namespace engine::java::jni {

// The calling thread's environment from the connected runtime, or null.
JNIEnv* environment();
// A handle that keeps the object `local` refers to alive (a global reference); the local
// reference itself is left to its owner. Null for Java's null.
JavaObject keep(JNIEnv* env, jobject local);
// Java strings are UTF-16; ours are UTF-8. A malformed sequence on either side becomes U+FFFD.
std::string toUtf8(JNIEnv* env, jstring text);
jstring newString(JNIEnv* env, std::string_view utf8);

}  // namespace engine::java::jni
