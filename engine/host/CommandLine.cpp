/*
 * Turns the program's arguments into AppOptions and calls to the game's handlers, and describes
 * the same options as help text and as a manual page. parse looks each name up in the fixed engine
 * table and in the list the game filled through addOption, then passes the value to
 * applyEngineOption or to the game's handler. Both answer with an empty string for a good value or
 * with the complaint, which parse turns into a failure with status 2. usage and manPage walk the
 * same two lists, so an option added to either shows up in both texts.
 */
#include "engine/host/CommandLine.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace engine {
namespace {

constexpr const char* kProgram = "gyrolane";

// The whole text has to be digits: "12x" stops at the x and fails, as do a sign, a space, an empty
// text and a number too large for 64 bits.
bool toWhole(std::string_view s, uint64_t& v) {
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    return !s.empty() && ec == std::errc() && end == s.data() + s.size();
}

// strtof needs a terminated string, hence the copy. "0.5s" fails because the end is not reached,
// and the finite test refuses "inf", "nan" and overflows such as "1e99". Leading spaces are
// skipped by strtof and so accepted.
bool toSeconds(std::string_view s, float& v) {
    const std::string text(s);
    char* end = nullptr;
    v = std::strtof(text.c_str(), &end);
    return !text.empty() && end == text.c_str() + text.size() && std::isfinite(v);
}

std::string quoted(std::string_view s) { return "'" + std::string(s) + "'"; }

std::string applySize(AppOptions& o, std::string_view value) {
    // Split at the first x, so "800x600x2" fails on its second half, "600x2". Nothing is stored
    // until both numbers pass, and the 8192 limit lets them fit an int.
    const auto x = value.find('x');
    uint64_t w = 0, h = 0;
    if (x == std::string_view::npos || !toWhole(value.substr(0, x), w) || !toWhole(value.substr(x + 1), h) ||
        w < 16 || h < 16 || w > 8192 || h > 8192)
        return quoted(value) + " is not WIDTHxHEIGHT in pixels, each from 16 to 8192";
    o.width = static_cast<int>(w);
    o.height = static_cast<int>(h);
    return {};
}

std::string applyScreenshot(AppOptions& o, std::string_view value) {
    // Only the first colon separates, so the file name may hold others: "10:a:b.png" is frame 10
    // and file "a:b.png". Each use of the option adds a picture to the list.
    const auto colon = value.find(':');
    uint64_t frame = 0;
    if (colon == std::string_view::npos || !toWhole(value.substr(0, colon), frame) || colon + 1 >= value.size())
        return quoted(value) + " is not FRAME:FILE.png";
    o.screenshots.emplace_back(frame, std::string(value.substr(colon + 1)));
    return {};
}

// The checks of the engine's valued options: empty when the value is good.
std::string applyEngineOption(AppOptions& o, std::string_view name, std::string_view value) {
    if (name == "--frames") {
        uint64_t n = 0;
        if (!toWhole(value, n) || n == 0) return quoted(value) + " is not a whole number of at least 1";
        o.frames = n;
    } else if (name == "--dt") {
        float dt = 0;
        if (!toSeconds(value, dt) || dt <= 0.0f || dt > 1.0f) return quoted(value) + " is not a number of seconds above 0 and at most 1";
        o.fixedFrameTime = dt;
    } else if (name == "--size") {
        return applySize(o, value);
    } else if (name == "--device") {
        if (value == "handheld") o.device = DeviceType::Handheld;
        else if (value == "desktop") o.device = DeviceType::Desktop;
        else return quoted(value) + " is neither handheld nor desktop";
    } else if (name == "--screenshot") {
        return applyScreenshot(o, value);
    } else if (value.empty()) {
        // The options above refuse an empty value with their own messages; this branch covers the
        // paths below, so it has to stay ahead of them. "--log=" ends here.
        return "the value is empty";
    } else if (name == "--data-dir") {
        o.dataDirectory = value;
    } else if (name == "--script") {
        o.scriptPath = value;
    } else if (name == "--log") {
        o.logPath = value;
    } else if (name == "--trace") {
        o.tracePath = value;
    }
    return {};
}

// A row here needs code to go with it. A valued option needs its branch in applyEngineOption, or
// its value is accepted and dropped; a switch needs its own test in parse, or it acts as
// --headless.
struct EngineOption {
    const char* name;
    const char* valueName;  // null for a switch
    const char* help;
};
constexpr EngineOption kEngineOptions[] = {
    {"--headless", nullptr, "no window: draw offscreen with SDL's dummy video and audio drivers"},
    {"--frames", "N", "quit after N frames"},
    {"--dt", "SECONDS", "fixed frame time instead of the clock's"},
    {"--size", "WxH", "window or picture size in pixels (default 576x768)"},
    {"--device", "handheld|desktop", "input as on a touch screen (default) or with mouse and keyboard"},
    {"--data-dir", "DIR", "where saved files and the log go"},
    {"--script", "FILE", "scripted input, one event per line ('-' reads standard input)"},
    {"--screenshot", "FRAME:FILE.png", "save the picture of that frame (repeatable)"},
    {"--log", "FILE", "log file (default: gyrolane.log in the data directory)"},
    {"--trace", "FILE", "write a line to FILE for each screen, popup, sound and label text shown"},
    {"--help", nullptr, "show this help"},
    {"--version", nullptr, "show the version"},
    {"--man-page", nullptr, "show this help as a manual page (troff)"},
};

// Text for troff: backslashes and hyphens escaped, and a line that would begin with a control
// character made plain.
std::string troff(std::string_view text) {
    std::string out;
    bool lineStart = true;
    for (const char c : text) {
        // A dot or apostrophe opening a line would be read as a troff request, so the zero-width
        // \& goes before it: ".5" becomes "\&.5". Elsewhere in a line both are plain text.
        if (lineStart && (c == '.' || c == '\'')) out += "\\&";
        if (c == '\\') out += "\\e";
        else if (c == '-') out += "\\-";
        else out += c;
        lineStart = c == '\n';
    }
    return out;
}

// Paragraphs separated by blank lines, each as one troff paragraph.
std::string troffParagraphs(std::string_view text) {
    std::string out;
    size_t start = 0;
    while (start < text.size()) {
        // For "A\n\nB" the first paragraph ends at 1 and the next starts at 3. Four newlines in a
        // row produce an empty piece, which is skipped; after the last paragraph, start lies
        // beyond the text and ends the loop.
        size_t end = text.find("\n\n", start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view paragraph = text.substr(start, end - start);
        if (!paragraph.empty()) out += ".PP\n" + troff(paragraph) + "\n";
        start = end + 2;
    }
    return out;
}

const EngineOption* engineOption(const std::string& name) {
    for (const EngineOption& o : kEngineOptions)
        if (name == o.name) return &o;
    return nullptr;
}

CommandLine::Parsed failure(const std::string& what) { return {2, std::string(kProgram) + ": " + what}; }

}  // namespace

// The name is stored with its leading dashes, since parse compares it with the argument as typed.
// An engine option of the same name takes the value instead, and `apply` must hold a function
// because parse calls it without a check.
void CommandLine::addOption(std::string name, std::string valueName, std::string help, OptionHandler apply) {
    gameOptions_.push_back({std::move(name), std::move(valueName), std::move(help), std::move(apply)});
}

// The pointer leads into gameOptions_, so it holds only until the next addOption, which may move
// the elements.
const CommandLine::GameOption* CommandLine::gameOption(const std::string& name) const {
    for (const GameOption& o : gameOptions_)
        if (name == o.name) return &o;
    return nullptr;
}

std::string CommandLine::usage() const {
    std::string text = std::string("Usage: ") + kProgram + " [OPTIONS]\n\nOptions:\n";
    const auto line = [&](const std::string& name, const std::string& value, const std::string& help) {
        std::string left = "  " + name + (value.empty() ? "" : " " + value);
        // Help starts at column 34: "  --frames N" has 12 characters and gets 22 spaces. A longer
        // left side gets two spaces and pushes its help to the right.
        if (left.size() < 34) left.resize(34, ' ');
        else left += "  ";
        text += left + help + "\n";
    };
    for (const EngineOption& o : kEngineOptions) line(o.name, o.valueName ? o.valueName : "", o.help);
    for (const GameOption& o : gameOptions_) line(o.name, o.valueName, o.help);
    return text;
}

void CommandLine::setDescription(std::string summary, std::string description) {
    summary_ = std::move(summary);
    description_ = std::move(description);
}

std::string CommandLine::manPage() const {
    std::string page = std::string(".TH GYROLANE 6 \"\" \"") + kProgram + " " + GYRO_VERSION + "\" \"Games\"\n";
    // Left-aligned and unhyphenated: option names and file names stay whole.
    page += ".ad l\n.nh\n";
    page += ".SH NAME\n" + std::string(kProgram) + " \\- " + troff(summary_) + "\n";
    page += ".SH SYNOPSIS\n.B " + std::string(kProgram) + "\n[\\fIOPTIONS\\fR]\n";
    page += ".SH DESCRIPTION\n" + troffParagraphs(description_);
    page += ".SH OPTIONS\n";
    const auto item = [&](const std::string& name, const std::string& value, const std::string& help) {
        // .TP takes the next line as the hanging tag and what follows as its text, so the name and
        // value must share one line.
        page += ".TP\n.B " + troff(name) + (value.empty() ? "" : " \\fI" + troff(value) + "\\fR") + "\n" +
                troff(help) + "\n";
    };
    for (const EngineOption& o : kEngineOptions) item(o.name, o.valueName ? o.valueName : "", o.help);
    for (const GameOption& o : gameOptions_) item(o.name, o.valueName, o.help);
    page += ".SH FILES\n.TP\n.I ~/.local/share/gyrolane/\n" +
            troff("The data directory (under $XDG_DATA_HOME when that is set), unless --data-dir says "
                  "otherwise: the saved files and the log, gyrolane.log.") +
            "\n";
    return page;
}

CommandLine::Parsed CommandLine::parse(const std::vector<std::string>& args, AppOptions& options) const {
    // Starts from the defaults, so a second parse keeps nothing of the first. This does not reach
    // the game's handlers: values they took before a later argument failed stay taken.
    options = AppOptions();
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg.rfind("--", 0) != 0) return failure("unexpected argument " + quoted(arg) + " (see --help)");
        const auto eq = arg.find('=');
        // Without an equals sign `eq` is npos and substr returns the whole argument. Only the
        // first one splits, so a value may contain others.
        const std::string name = arg.substr(0, eq);
        const EngineOption* engine = engineOption(name);
        const GameOption* game = gameOption(name);
        if (!engine && !game) return failure("unknown option " + name + " (see --help)");
        if (engine && !engine->valueName) {
            if (eq != std::string::npos) return failure(name + " takes no value");
            // These return at once, so arguments after them are not checked, while a bad one
            // before them has already ended the parse.
            if (name == "--help") return {0, usage()};
            if (name == "--version") return {0, std::string(kProgram) + " " + GYRO_VERSION};
            if (name == "--man-page") return {0, manPage()};
            // The only switch left once the three above have returned.
            options.headless = true;
            continue;
        }
        std::string value;
        if (eq != std::string::npos) value = arg.substr(eq + 1);
        else if (i + 1 < args.size()) value = args[++i];
        else return failure(name + " needs a value (" + (engine ? engine->valueName : game->valueName) + ")");
        const std::string problem = engine ? applyEngineOption(options, name, value) : game->apply(value);
        if (!problem.empty()) return failure(name + ": " + problem);
    }
    return {};
}

}  // namespace engine
