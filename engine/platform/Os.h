#pragma once

#include <string>
#include <vector>

// What each operating system answers its own way, as one fixed list. Every system's file set
// implements all of it: posix/ for Linux and the other desktop systems, android/ for Android,
// which only Android builds compile. The services of engine/platform (Files, Resources, ...)
// are written over these functions; what every system we build for does the same way, through
// POSIX or SDL (writing files durably, sockets, the local clock, opening a web address), stays
// in the services themselves.
namespace engine::os {

// Where saved files go unless the command line says otherwise; ends in a separator. Empty, with
// `why` set, when the system has none to give (it could not be made).
std::string standardDataDirectory(std::string& why);

// Where the program's assets are; ends in a separator, or is empty where SDL opens assets by
// their relative path (inside the Android package).
std::string standardAssetsDirectory();

// The regular files directly in an asset folder (a path under the assets directory, without a
// trailing separator), each as that folder's path, a separator and the file name; in no
// particular order. Empty when the folder does not exist.
std::vector<std::string> assetFolderFiles(const std::string& folder);

}  // namespace engine::os
