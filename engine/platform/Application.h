#pragma once

#include <optional>
#include <string>

namespace engine {

enum class Platform { Linux, Windows, MacOS, Android, IOS, Other };

class Application {
public:
    static Platform platform();
    // For tests that play another platform's part (the Java bridge's, on a desktop): what
    // platform() answers from now on; nullopt gives the real one back.
    static void overridePlatform(std::optional<Platform> platform);
    // Never: there is no editor.
    static bool isEditor() { return false; }
    // The per-user data directory, without a trailing separator.
    static std::string persistentDataPath();
    // The folder holding the program's assets, without a trailing separator.
    static std::string dataPath();
    // Hands a web address to the system browser. False when that failed. A run without a display
    // (SDL's dummy video driver: headless runs and tests) opens nothing and logs
    // "open: " and the address instead.
    static bool openUrl(const std::string& url);
};

}  // namespace engine
