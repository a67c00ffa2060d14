#pragma once

#include <string>
#include <vector>

namespace engine::java {

// A Java VM started inside this program through the JNI invocation API, for hosts that have
// no Java runtime of their own (a desktop running Java code beside the game, the bridge's
// tests). A process can hold one Java VM, once: it lives until the process ends.
class EmbeddedJvm {
public:
    struct Options {
        std::string library;    // the VM's shared library (libjvm.so)
        std::string classPath;  // folders and archives, separated by ':'
        std::vector<std::string> vmOptions;  // further "-X..." or "-D..." options
    };

    // Loads the library, creates the VM and connects the Java bridge to it (JavaRuntime), for
    // whichever thread calls. False, with a log line, when any of that fails or a VM was
    // already started.
    static bool start(const Options& options);
    static bool isRunning();
};

}  // namespace engine::java
