#pragma once

#include <string>

namespace engine {

enum class Platform { Linux, Windows, MacOS, Android, IOS, Other };

class Application {
public:
    static Platform platform();
    // Never: there is no editor.
    static bool isEditor() { return false; }
    // The per-user data directory, without a trailing separator.
    static std::string persistentDataPath();
    // The folder holding the program's assets, without a trailing separator.
    static std::string dataPath();
    // Hands a web address to the system browser. False when that failed.
    static bool openUrl(const std::string& url);
};

}  // namespace engine
