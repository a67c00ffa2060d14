/*
 * Resolves asset folders to paths and lists them in a stable order. A directory given to
 * setAssetsDirectory wins over the system's standard one, which is looked up on first need and
 * then kept. A missing folder is reported through the log and is not an error for the caller.
 */
#include "engine/platform/Resources.h"

#include <algorithm>
#include <filesystem>

#include "engine/platform/Log.h"
#include "engine/platform/Os.h"

namespace engine {
namespace {

std::string& overrideDirectory() {
    static std::string dir;
    return dir;
}

// The error_code overload keeps is_directory from throwing; a path that cannot be examined counts
// as missing.
bool missing(const std::string& folder) {
    std::error_code ec;
    return !std::filesystem::is_directory(folder, ec);
}

// An empty assets directory means that SDL opens assets by their relative path (inside the
// Android package): there is no folder to look for then.
void sayIfMissing(const std::string& assets) {
    if (!assets.empty() && missing(assets))
        log("WARNING: no assets folder at " + assets + ": the game runs without its fonts, sounds and pictures");
}

}  // namespace

std::string Resources::assetsDirectory() {
    // An empty override counts as none, so setting an empty directory goes back to the standard
    // one.
    if (!overrideDirectory().empty()) return overrideDirectory();
    static const std::string found = [] {
        std::string directory = os::standardAssetsDirectory();
        sayIfMissing(directory);
        return directory;
    }();
    return found;
}

void Resources::setAssetsDirectory(std::string directory) {
    if (!directory.empty() && directory.back() != '/') directory.push_back('/');
    overrideDirectory() = std::move(directory);
    sayIfMissing(overrideDirectory());
}

std::vector<std::string> Resources::listFolder(const std::string& folder) {
    std::string path = assetsDirectory() + folder;
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    std::vector<std::string> files = os::assetFolderFiles(path);
    // An empty list alone does not prove a missing folder, since the folder may simply hold no
    // files.
    if (files.empty() && !assetsDirectory().empty() && missing(path))
        log("WARNING: the asset folder " + path + " is missing");
    std::sort(files.begin(), files.end(), [](const std::string& a, const std::string& b) {
        return std::filesystem::path(a).filename() < std::filesystem::path(b).filename();
    });
    return files;
}

// Only the last extension goes: "a.b.wav" gives "a.b".
std::string Resources::assetName(const std::string& path) {
    return std::filesystem::path(path).stem().string();
}

}  // namespace engine
