/*
 * Starts a Java VM inside the process by loading its library and calling JNI_CreateJavaVM, then
 * gives JavaRuntime a function that finds the JNI environment of the calling thread. The running
 * VM is recorded only on success, while the attempt is recorded at once, so a failed start rules
 * out a later one too.
 */
#include "engine/platform/jni/EmbeddedJvm.h"

#include <dlfcn.h>

#include "engine/platform/Log.h"
#include "engine/platform/jni/JavaRuntime.h"
#include "engine/platform/jni/JniSupport.h"

namespace engine::java {
namespace {

using CreateJavaVm = jint (*)(JavaVM**, void**, void*);

JavaVM*& runningVm() {
    static JavaVM* vm = nullptr;
    return vm;
}

bool tried = false;

// A JNI environment belongs to a single thread, so it is looked up for the current one and not
// stored.
void* environmentOf(JavaVM* vm) {
    void* env = nullptr;
    if (vm->GetEnv(&env, JNI_VERSION_1_8) == JNI_OK) return env;
    // A thread the VM has not seen yet joins it as a daemon, so that it never holds the VM up.
    if (vm->AttachCurrentThreadAsDaemon(&env, nullptr) == JNI_OK) return env;
    return nullptr;
}

}  // namespace

bool EmbeddedJvm::start(const Options& options) {
    if (tried) {
        engine::log("ERROR: Java: a Java VM was already started in this program; there can be only one");
        return false;
    }
    tried = true;
    // The VM cannot be unloaded, so the library stays open for good.
    void* library = dlopen(options.library.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        engine::log("ERROR: Java: cannot load the Java VM " + options.library + ": " + dlerror());
        return false;
    }
    auto create = reinterpret_cast<CreateJavaVm>(dlsym(library, "JNI_CreateJavaVM"));
    if (!create) {
        engine::log("ERROR: Java: " + options.library + " has no JNI_CreateJavaVM");
        return false;
    }
    std::vector<std::string> texts{"-Djava.class.path=" + options.classPath};
    texts.insert(texts.end(), options.vmOptions.begin(), options.vmOptions.end());
    std::vector<JavaVMOption> vmOptions(texts.size());
    // The options point into the strings of texts, so texts must stay unchanged until create
    // returns.
    for (size_t i = 0; i < texts.size(); ++i) vmOptions[i].optionString = texts[i].data();
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = static_cast<jint>(vmOptions.size());
    args.options = vmOptions.data();
    // With JNI_FALSE, an option the VM does not know makes the start fail instead of being
    // skipped.
    args.ignoreUnrecognized = JNI_FALSE;
    JavaVM* vm = nullptr;
    void* env = nullptr;
    if (const jint status = create(&vm, &env, &args); status != JNI_OK) {
        engine::log("ERROR: Java: the Java VM did not start (JNI status " + std::to_string(status) + ")");
        return false;
    }
    runningVm() = vm;
    JavaRuntime::connect([vm] { return environmentOf(vm); });
    return true;
}

bool EmbeddedJvm::isRunning() { return runningVm() != nullptr; }

}  // namespace engine::java
