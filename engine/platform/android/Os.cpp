// Android's answers to engine/platform/Os.h. The assets travel inside the package: SDL opens
// them by their relative path, and the package's asset manager lists their folders.
#include "engine/platform/Os.h"

#include <SDL.h>
#include <android/asset_manager.h>
#include <android/asset_manager_jni.h>
#include <jni.h>

namespace engine::os {
namespace {

// The activity's asset manager, asked for once through SDL's JNI environment. The Java object
// behind it is kept for the whole run, as the native manager needs.
AAssetManager* assetManager() {
    static AAssetManager* const manager = []() -> AAssetManager* {
        auto* env = static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv());
        auto activity = static_cast<jobject>(SDL_AndroidGetActivity());
        if (!env || !activity) return nullptr;
        AAssetManager* found = nullptr;
        jclass type = env->GetObjectClass(activity);
        jmethodID getAssets = env->GetMethodID(type, "getAssets", "()Landroid/content/res/AssetManager;");
        jobject assets = getAssets ? env->CallObjectMethod(activity, getAssets) : nullptr;
        if (env->ExceptionCheck()) env->ExceptionClear();
        if (assets) {
            found = AAssetManager_fromJava(env, env->NewGlobalRef(assets));
            env->DeleteLocalRef(assets);
        }
        env->DeleteLocalRef(type);
        env->DeleteLocalRef(activity);
        return found;
    }();
    return manager;
}

}  // namespace

std::string standardDataDirectory(std::string& why) {
    const char* internal = SDL_AndroidGetInternalStoragePath();
    if (!internal) why = SDL_GetError();
    return internal ? std::string(internal) + "/" : std::string();
}

std::string standardAssetsDirectory() { return {}; }

std::vector<std::string> assetFolderFiles(const std::string& folder) {
    std::vector<std::string> files;
    AAssetManager* manager = assetManager();
    AAssetDir* dir = manager ? AAssetManager_openDir(manager, folder.c_str()) : nullptr;
    if (!dir) return files;
    const std::string prefix = folder.empty() ? std::string() : folder + "/";
    while (const char* name = AAssetDir_getNextFileName(dir)) files.push_back(prefix + name);
    AAssetDir_close(dir);
    return files;
}

}  // namespace engine::os
