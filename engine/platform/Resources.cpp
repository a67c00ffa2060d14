#include "engine/platform/Resources.h"

#include <algorithm>
#include <filesystem>

namespace engine {
namespace {

std::string& overrideDirectory() {
    static std::string dir;
    return dir;
}

std::string exeDirectory() {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : exe.parent_path().string();
}

}  // namespace

std::string Resources::assetsDirectory() {
    if (!overrideDirectory().empty()) return overrideDirectory();
    static const std::string found = [] {
        std::error_code ec;
        const std::string beside = exeDirectory() + "/assets";
        if (std::filesystem::is_directory(beside, ec)) return beside + "/";
        return std::string(GYRO_DEFAULT_ASSETS_DIR) + "/";
    }();
    return found;
}

void Resources::setAssetsDirectory(std::string directory) {
    if (!directory.empty() && directory.back() != '/') directory.push_back('/');
    overrideDirectory() = std::move(directory);
}

std::vector<std::string> Resources::listFolder(const std::string& folder) {
    std::vector<std::string> files;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(assetsDirectory() + folder, ec))
        if (entry.is_regular_file(ec)) files.push_back(entry.path().string());
    std::sort(files.begin(), files.end(), [](const std::string& a, const std::string& b) {
        return std::filesystem::path(a).filename() < std::filesystem::path(b).filename();
    });
    return files;
}

std::string Resources::assetName(const std::string& path) {
    return std::filesystem::path(path).stem().string();
}

}  // namespace engine
