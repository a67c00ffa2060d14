#include "engine/platform/android/AndroidJavaRuntime.h"

#include <SDL.h>
#include <SDL_system.h>

#include "engine/platform/jni/JavaRuntime.h"
#include "engine/platform/jni/JniSupport.h"

namespace engine::android {

void connectJavaRuntime() {
    java::JavaRuntime::connect([] { return SDL_AndroidGetJNIEnv(); });
    java::JavaRuntime::setActivitySource([] {
        JNIEnv* env = java::jni::environment();
        auto activity = static_cast<jobject>(SDL_AndroidGetActivity());
        if (!env || !activity) return java::JavaObject{};
        java::JavaObject kept = java::jni::keep(env, activity);
        // SDL hands over a local reference; the game's loop never returns to Java to free it.
        env->DeleteLocalRef(activity);
        return kept;
    });
}

}  // namespace engine::android
