/*
 * Answers where the program runs and where its files lie, and opens web addresses, mostly by
 * asking SDL, Files and Resources. The one state kept here is the platform override, which
 * platform() consults first.
 */
#include "engine/platform/Application.h"

#include <SDL.h>

#include <cstring>

#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/platform/Resources.h"

namespace engine {
namespace {
// Stops at one character so that the root "/" survives; "/a//" becomes "/a" and "./" becomes ".".
std::string withoutSeparator(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

std::optional<Platform>& platformOverride() {
    static std::optional<Platform> platform;
    return platform;
}
}  // namespace

Platform Application::platform() {
    if (platformOverride()) return *platformOverride();
    const char* name = SDL_GetPlatform();
    // These are SDL's own spellings and must match exactly; any name not listed gives Other.
    if (std::strcmp(name, "Linux") == 0) return Platform::Linux;
    if (std::strcmp(name, "Windows") == 0) return Platform::Windows;
    if (std::strcmp(name, "Mac OS X") == 0) return Platform::MacOS;
    if (std::strcmp(name, "Android") == 0) return Platform::Android;
    if (std::strcmp(name, "iOS") == 0) return Platform::IOS;
    return Platform::Other;
}

void Application::overridePlatform(std::optional<Platform> platform) { platformOverride() = platform; }

std::string Application::persistentDataPath() { return withoutSeparator(files::dataDirectory()); }

std::string Application::dataPath() { return withoutSeparator(Resources::assetsDirectory()); }

bool Application::openUrl(const std::string& url) {
    // Null when no video driver was asked for, hence the test before strcmp.
    const char* video = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if (video && std::strcmp(video, "dummy") == 0) {
        log("open: " + url);
        return true;
    }
    // SDL_OpenURL returns 0 on success and -1 on failure.
    return SDL_OpenURL(url.c_str()) == 0;
}

}  // namespace engine
