// The command line as the program parses it: one argument per line of the input, against the
// engine's options and one valued option of the game's.
#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/host/App.h"

namespace {

std::string checkLevel(std::string_view value) {
    int n = -1;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), n);
    if (error != std::errc() || end != value.data() + value.size() || n < 0 || n > 15) return "not a level";
    return {};
}

engine::App& app() {
    static engine::App instance;
    static const bool withGameOption = (instance.addOption("--play-level", "N", "a level", checkLevel), true);
    static_cast<void>(withGameOption);
    return instance;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> args;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (size_t start = 0; start <= text.size();) {
        const size_t end = std::min(text.find('\n', start), text.size());
        args.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    const engine::App::Parsed parsed = app().parse(args);
    // A run that ends at once always says why, and only --help and --version end with 0.
    if (parsed.exitStatus && parsed.message.empty()) __builtin_trap();
    return 0;
}
