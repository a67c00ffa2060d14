#pragma once

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// The game as installed: the unpacked package's tree, the program in it, and the shell around
// them. The tree is made by ctest's package fixture before these tests run.
namespace installed {

namespace fs = std::filesystem;

struct Result {
    int status = -1;
    std::string out;  // standard output
};
// Runs `command` through the shell; its exit status and what it printed.
Result shell(const std::string& command);

std::string readText(const fs::path& file);
std::vector<uint8_t> readBytes(const fs::path& file);
std::vector<std::string> lines(const std::string& text);
bool contains(const std::string& text, const std::string& part);

inline fs::path tree() { return GYRO_PACKAGE_TREE; }
inline fs::path program() { return tree() / "usr/games/gyrolane"; }
inline fs::path share() { return tree() / "usr/share"; }

// A folder of its own for one test, removed with it.
class Folder {
public:
    explicit Folder(const std::string& name);
    ~Folder();
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;
    const fs::path& path() const { return path_; }
    // Left in place when the test ends (for a look after a failure).
    void keep() { kept_ = true; }
    fs::path operator/(const std::string& name) const { return path_ / name; }

private:
    fs::path path_;
    bool kept_ = false;
};

}  // namespace installed
