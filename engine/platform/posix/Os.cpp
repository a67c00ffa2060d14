// The desktop systems' answers to engine/platform/Os.h.
#include "engine/platform/Os.h"

#include <SDL.h>

#include <filesystem>

namespace engine::os {
namespace {

std::string executableDirectory() {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : exe.parent_path().string();
}

}  // namespace

std::string standardDataDirectory(std::string& why) {
    char* pref = SDL_GetPrefPath("", "gyrolane");
    if (!pref) {
        why = SDL_GetError();
        return {};
    }
    std::string dir = pref;
    SDL_free(pref);
    if (dir.empty() || dir.back() != '/') dir.push_back('/');
    return dir;
}

std::string standardAssetsDirectory() {
    // Beside the program in the build; share/gyrolane next to the bin/ or games/ folder that
    // holds an installed program, wherever that tree was installed or unpacked; else where the
    // build put them.
    const std::string exeDir = executableDirectory();
    for (const char* relative : {"/assets", "/../share/gyrolane"}) {
        std::error_code ec;
        const std::filesystem::path dir = std::filesystem::path(exeDir + relative).lexically_normal();
        if (!exeDir.empty() && std::filesystem::is_directory(dir, ec)) return dir.string() + "/";
    }
    return std::string(GYRO_DEFAULT_ASSETS_DIR) + "/";
}

std::vector<std::string> assetFolderFiles(const std::string& folder) {
    std::vector<std::string> files;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.is_regular_file(ec)) files.push_back(entry.path().string());
    return files;
}

}  // namespace engine::os
