#pragma once

#include <string>
#include <vector>

namespace engine {

// The program's asset folder: fonts, sounds, pictures. Resource folders ("Sounds") list their
// files in name order.
class Resources {
public:
    static std::string assetsDirectory();  // ends with a separator
    static void setAssetsDirectory(std::string directory);
    // Full paths of the regular files directly in `folder`, sorted by file name.
    static std::vector<std::string> listFolder(const std::string& folder);
    // The file name without folder and extension ("click_tap" for "Sounds/00_click_tap.wav" is
    // "00_click_tap").
    static std::string assetName(const std::string& path);
};

}  // namespace engine
