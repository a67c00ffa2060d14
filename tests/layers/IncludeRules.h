#pragma once

#include <filesystem>
#include <string>
#include <vector>

// The layers of the program as the build holds them: which folder's files may include which
// folder's headers, and which folders may include the outside libraries. A file's place is its
// path from the top of the source tree, with '/' between the parts ("engine/render/Camera.cpp").
namespace layers {

// One #include line of a file.
struct Include {
    std::string header;  // as written
    bool quoted = false;  // "..." rather than <...>
    int line = 0;
};

// Every #include line of a C++ file's text.
std::vector<Include> includesOf(const std::string& text);

// The place of the project file that a quoted include names, found as the compiler would: next
// to the including file, then from the top of the tree, then from tests/ (the tests' include
// folder). Empty when it is none of the tree's files.
std::string resolve(const std::filesystem::path& root, const std::string& from, const Include& include);

// Why `from` may not include `include`, or empty when it may. `target` is the included file's
// place for a project header (from resolve), empty for an outside one.
std::string refusal(const std::string& from, const Include& include, const std::string& target);

}  // namespace layers
