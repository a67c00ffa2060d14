#include "engine/platform/Resources.h"

#include <algorithm>
#include <filesystem>

#include "engine/platform/Os.h"

namespace engine {
namespace {

std::string& overrideDirectory() {
    static std::string dir;
    return dir;
}

}  // namespace

std::string Resources::assetsDirectory() {
    if (!overrideDirectory().empty()) return overrideDirectory();
    static const std::string found = os::standardAssetsDirectory();
    return found;
}

void Resources::setAssetsDirectory(std::string directory) {
    if (!directory.empty() && directory.back() != '/') directory.push_back('/');
    overrideDirectory() = std::move(directory);
}

std::vector<std::string> Resources::listFolder(const std::string& folder) {
    std::string path = assetsDirectory() + folder;
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    std::vector<std::string> files = os::assetFolderFiles(path);
    std::sort(files.begin(), files.end(), [](const std::string& a, const std::string& b) {
        return std::filesystem::path(a).filename() < std::filesystem::path(b).filename();
    });
    return files;
}

std::string Resources::assetName(const std::string& path) {
    return std::filesystem::path(path).stem().string();
}

}  // namespace engine
