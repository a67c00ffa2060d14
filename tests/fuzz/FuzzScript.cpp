// Scripted input as --script reads it: any text, one event per line.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/host/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Script script;
    std::string error;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (engine::Script::parse(text, script, error)) {
        // Replaying walks every action once, in frame order.
        uint64_t last = 0;
        for (const engine::ScriptAction& a : script.actions()) {
            if (a.frame < last) __builtin_trap();
            last = a.frame;
        }
    } else if (error.empty()) {
        __builtin_trap();  // a refused script always says why
    }
    return 0;
}
