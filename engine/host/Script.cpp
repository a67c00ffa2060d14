/*
 * Turns script text into a list of actions sorted by frame. Script::load reads a file or standard
 * input and hands the text to Script::parse, which cuts it into lines, strips comments, reads the
 * frame number and leaves the rest to parseEvent. That function appends one or two actions per
 * event, or returns an error text; an empty text means success. The first bad line ends the parse
 * and leaves the script empty.
 */
#include "engine/host/Script.h"

#include <SDL.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <limits>
#include <fstream>
#include <iostream>
#include <iterator>

namespace engine {
namespace {

std::string_view trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

// Splits off the first word; the rest stays in `s`.
std::string_view word(std::string_view& s) {
    s = trim(s);
    const auto end = s.find_first_of(" \t");
    const std::string_view w = s.substr(0, end);
    s = end == std::string_view::npos ? std::string_view{} : trim(s.substr(end));
    return w;
}

// The whole word must be digits: "12x" fails because parsing stops at the x, "-1" because the type
// is unsigned, and a number too big for 64 bits because from_chars reports it out of range.
bool toFrame(std::string_view w, uint64_t& frame) {
    const auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), frame);
    return ec == std::errc() && end == w.data() + w.size() && !w.empty();
}

// A tap, a click or a key lets go one frame after it presses: that frame must exist too.
constexpr uint64_t kLastFrame = std::numeric_limits<uint64_t>::max() - 1;

// strtof needs a terminated string, hence the copy. It also accepts "nan", "inf" and negative
// numbers, which the last checks turn away, while "1e2" passes as 100.
bool toCoordinate(std::string_view w, float& v) {
    const std::string s(w);
    char* end = nullptr;
    v = std::strtof(s.c_str(), &end);
    return !s.empty() && end == s.c_str() + s.size() && std::isfinite(v) && v >= 0.0f;
}

using Kind = ScriptAction::Kind;

// Parses what follows the frame number into actions; an error text when the line is bad.
std::string parseEvent(uint64_t frame, std::string_view rest, int line, std::vector<ScriptAction>& out) {
    const std::string verb(word(rest));
    // Each step is an offset from the line's frame and the action to do there: "5 tap 10 20"
    // appends TouchDown at frame 5 and TouchUp at frame 6, both at (10, 20). Nothing is appended
    // until the whole line has been checked.
    const auto point = [&](std::initializer_list<std::pair<uint64_t, Kind>> steps) -> std::string {
        float x = 0, y = 0;
        const std::string_view xs = word(rest), ys = word(rest);
        if (xs.empty() || ys.empty()) return "'" + verb + "' needs X Y";
        if (!toCoordinate(xs, x) || !toCoordinate(ys, y)) return "'" + verb + "' needs X Y as pixels, got '" + std::string(xs) + " " + std::string(ys) + "'";
        if (!rest.empty()) return "unexpected '" + std::string(rest) + "' after '" + verb + " X Y'";
        for (auto [offset, kind] : steps) out.push_back({frame + offset, kind, x, y, {}, line});
        return {};
    };
    // Takes all that is left of the line as one name, so key, object and file names may hold
    // spaces.
    const auto named = [&](const char* what, std::initializer_list<std::pair<uint64_t, Kind>> steps) -> std::string {
        if (rest.empty()) return "'" + verb + "' needs " + what;
        for (auto [offset, kind] : steps) out.push_back({frame + offset, kind, 0, 0, std::string(rest), line});
        return {};
    };
    if (verb == "tap") return point({{0, Kind::TouchDown}, {1, Kind::TouchUp}});
    if (verb == "down") return point({{0, Kind::TouchDown}});
    if (verb == "move") return point({{0, Kind::TouchMove}});
    if (verb == "up") return point({{0, Kind::TouchUp}});
    if (verb == "click") return point({{0, Kind::MouseDown}, {1, Kind::MouseUp}});
    if (verb == "key") {
        // An empty name passes this check so that named() can report it as missing rather than
        // unknown.
        if (!rest.empty() && SDL_GetKeyFromName(std::string(rest).c_str()) == SDLK_UNKNOWN)
            return "unknown key name '" + std::string(rest) + "'";
        return named("a key name", {{0, Kind::KeyDown}, {1, Kind::KeyUp}});
    }
    if (verb == "tap-object") return named("an object name", {{0, Kind::TapObject}});
    if (verb == "screenshot") return named("a file name", {{0, Kind::Screenshot}});
    if (verb == "resize") {
        uint64_t w = 0, h = 0;
        const std::string_view ws = word(rest), hs = word(rest);
        // toFrame serves here as a plain whole-number parser. The upper limit also keeps both
        // sizes exact when they are stored as floats.
        if (!toFrame(ws, w) || !toFrame(hs, h) || w < 16 || h < 16 || w > 8192 || h > 8192 || !rest.empty())
            return "'resize' needs W H, whole pixels from 16 to 8192";
        out.push_back({frame, Kind::Resize, static_cast<float>(w), static_cast<float>(h), {}, line});
        return {};
    }
    static constexpr std::pair<const char*, Kind> kPlain[] = {
        {"quit", Kind::Quit},           {"focus-lost", Kind::FocusLost}, {"focus-gained", Kind::FocusGained},
        {"background", Kind::Background}, {"foreground", Kind::Foreground}};
    for (const auto& [name, kind] : kPlain) {
        if (verb != name) continue;
        if (!rest.empty()) return "unexpected '" + std::string(rest) + "' after '" + verb + "'";
        out.push_back({frame, kind, 0, 0, {}, line});
        return {};
    }
    if (verb.empty()) return "an event is missing after the frame number";
    return "unknown event '" + verb + "'";
}

}  // namespace

bool Script::parse(std::string_view text, Script& out, std::string& error) {
    out = Script();
    int lineNumber = 0;
    // The end of the text closes the last line, with or without a newline. For "a\nb" the lines
    // start at 0 and 2, then start becomes 4, past the size of 3, and the loop ends.
    for (size_t start = 0; start <= text.size();) {
        const size_t end = std::min(text.find('\n', start), text.size());
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        // A '#' cuts the line wherever it stands, so no name can contain one.
        if (const auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        line = trim(line);
        if (line.empty()) continue;
        uint64_t frame = 0;
        const std::string_view first = word(line);
        std::string problem;
        if (!toFrame(first, frame))
            problem = "'" + std::string(first) + "' is not a frame number";
        else if (frame > kLastFrame)
            problem = "frame " + std::string(first) + " is past the last frame, " + std::to_string(kLastFrame);
        else
            problem = parseEvent(frame, line, lineNumber, out.actions_);
        if (!problem.empty()) {
            error = "line " + std::to_string(lineNumber) + ": " + problem;
            // Drops the actions of the good lines before this one, so a caller never gets half a
            // script.
            out = Script();
            return false;
        }
    }
    // Releases were appended next to their presses, a frame ahead of their line, so the list needs
    // sorting even when the script is in order. The sort must be stable to keep actions of the
    // same frame in line order.
    std::stable_sort(out.actions_.begin(), out.actions_.end(),
                     [](const ScriptAction& a, const ScriptAction& b) { return a.frame < b.frame; });
    return true;
}

bool Script::load(const std::string& path, Script& out, std::string& error) {
    std::string text;
    if (path == "-") {
        text.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
    } else {
        std::error_code ec;
        // A folder can open as a stream on some platforms and fail only when read, so it gets its
        // own message. With the error code a failed check gives false instead of throwing, and
        // opening the file then reports the problem.
        if (std::filesystem::is_directory(path, ec)) {
            error = path + " is a folder, not a script file";
            return false;
        }
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            error = "cannot read " + path;
            return false;
        }
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (in.bad()) {
            error = "cannot read " + path;
            return false;
        }
    }
    return parse(text, out, error);
}

}  // namespace engine
