#include "tests/layers/IncludeRules.h"

#include <algorithm>
#include <regex>
#include <sstream>
#include <string_view>

namespace layers {
namespace {

bool startsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

// The folder a file belongs to for the layers: a part of engine/ ("engine/render"),
// "bench/peer", or the top folder ("src", "tests").
std::string areaOf(const std::string& place) {
    if (startsWith(place, "bench/peer/")) return "bench/peer";
    const auto first = place.find('/');
    if (first == std::string::npos) return {};
    const std::string top = place.substr(0, first);
    if (top != "engine") return top;
    const auto second = place.find('/', first + 1);
    return second == std::string::npos ? top : place.substr(0, second);
}

// The allowed edges between the project's folders: each may include its own headers and those
// of the folders listed. Inside engine/: host -> render, audio, physics, input -> scene ->
// platform. The game: app -> content -> src -> engine; the host is for programs only.
const std::vector<std::pair<std::string, std::vector<std::string>>>& edges() {
    static const std::vector<std::string> below{"engine/scene", "engine/platform"};
    static const std::vector<std::string> engineForGame{"engine/render", "engine/audio", "engine/physics",
                                                        "engine/input",  "engine/scene", "engine/platform"};
    static const std::vector<std::string> everything{"app",          "content",        "src",          "engine/host",
                                                     "engine/render", "engine/audio",  "engine/physics", "engine/input",
                                                     "engine/scene",  "engine/platform", "tools"};
    const auto plus = [](std::vector<std::string> a, std::initializer_list<const char*> more) {
        a.insert(a.end(), more.begin(), more.end());
        return a;
    };
    static const std::vector<std::pair<std::string, std::vector<std::string>>> table{
        {"engine/platform", {}},
        {"engine/scene", {"engine/platform"}},
        {"engine/input", below},
        {"engine/physics", below},
        {"engine/render", below},
        {"engine/audio", below},
        {"engine/host", engineForGame},
        {"src", engineForGame},
        {"content", plus(engineForGame, {"src"})},
        {"app", plus(engineForGame, {"engine/host", "src", "content"})},
        {"tools", plus(engineForGame, {"engine/host", "src", "content"})},
        {"bench", plus(engineForGame, {"engine/host", "src", "content"})},
        {"bench/peer", {"bench"}},
        {"tests", everything},
    };
    return table;
}

// The outside libraries that only some folders may use, by the start of their header names,
// and the places (by the start of the path) that may include them.
struct Library {
    const char* name;
    std::vector<std::string> headers;  // a name ending in '/' is a folder of headers
    std::vector<std::string> places;
};

const std::vector<Library>& libraries() {
    static const std::vector<Library> table{
        {"SDL", {"SDL.h", "SDL_", "SDL2/"}, {"engine/", "bench/peer/"}},
        {"Box2D", {"box2d/"}, {"engine/", "bench/peer/"}},
        // The JVM tests start a desktop JVM themselves.
        {"jni.h", {"jni.h"}, {"engine/platform/jni/", "engine/platform/android/", "tests/"}},
        {"the Android NDK", {"android/"}, {"engine/platform/android/"}},
        {"libcurl", {"curl/"}, {"engine/platform/posix/"}},
        {"GoogleTest", {"gtest/", "gmock/"}, {"tests/"}},
        {"Google Benchmark", {"benchmark/"}, {"bench/"}},
    };
    return table;
}

const Library* libraryOf(const std::string& header) {
    for (const Library& lib : libraries())
        for (const std::string& h : lib.headers)
            if (h.back() == '/' || h.back() == '_' ? startsWith(header, h) : header == h) return &lib;
    return nullptr;
}

}  // namespace

std::vector<Include> includesOf(const std::string& text) {
    static const std::regex pattern(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    std::vector<Include> found;
    std::istringstream in(text);
    std::string line;
    for (int n = 1; std::getline(in, line); ++n) {
        std::smatch m;
        if (std::regex_search(line, m, pattern)) found.push_back({m[2].str(), m[1].str() == "\"", n});
    }
    return found;
}

std::string resolve(const std::filesystem::path& root, const std::string& from, const Include& include) {
    if (!include.quoted) return {};
    const std::filesystem::path candidates[] = {std::filesystem::path(from).parent_path() / include.header,
                                                std::filesystem::path(include.header),
                                                std::filesystem::path("tests") / include.header};
    for (const std::filesystem::path& c : candidates) {
        const std::filesystem::path place = c.lexically_normal();
        std::error_code ec;
        if (!startsWith(place.generic_string(), "..") && std::filesystem::is_regular_file(root / place, ec))
            return place.generic_string();
    }
    return {};
}

std::string refusal(const std::string& from, const Include& include, const std::string& target) {
    if (target.empty()) {
        const Library* lib = libraryOf(include.header);
        if (!lib) return include.quoted ? "no file of the tree has that name" : std::string();
        for (const std::string& place : lib->places)
            if (startsWith(from, place)) return {};
        return std::string(lib->name) + " is not for " + areaOf(from) + "/";
    }
    const std::string fromArea = areaOf(from), toArea = areaOf(target);
    if (fromArea == toArea) return {};
    for (const auto& [area, allowed] : edges())
        if (area == fromArea)
            return std::find(allowed.begin(), allowed.end(), toArea) != allowed.end()
                       ? std::string()
                       : fromArea + " may not include " + toArea;
    return fromArea.empty() ? "the file is outside every layer" : fromArea + " is in no layer";
}

}  // namespace layers
