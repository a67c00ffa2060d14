#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/input/Input.h"

namespace engine {

// The engine's options, as the command line gave them.
struct AppOptions {
    bool headless = false;
    std::optional<uint64_t> frames;  // quit after this many frames
    std::optional<float> fixedFrameTime;
    int width = 576;
    int height = 768;
    DeviceType device = DeviceType::Handheld;
    std::string dataDirectory;
    std::string scriptPath;
    std::vector<std::pair<uint64_t, std::string>> screenshots;  // frame, file
    std::string logPath;
    std::string tracePath;  // empty: no trace
};

// The program's command line: the engine's options and those the game adds, `--name VALUE` or
// `--name=VALUE`, checked one by one; the first bad one ends the parse with what is wrong.
class CommandLine {
public:
    // Checks and takes the value of a game's option, or returns what is wrong with it.
    using OptionHandler = std::function<std::string(std::string_view value)>;
    void addOption(std::string name, std::string valueName, std::string help, OptionHandler apply);

    // When the program should end at once (a bad option, --help, --version), `exitStatus`
    // holds its status and `message` what to print.
    struct Parsed {
        std::optional<int> exitStatus;
        std::string message;
    };
    Parsed parse(const std::vector<std::string>& args, AppOptions& options) const;
    std::string usage() const;
    // The same options as a manual page (troff, section 6, for games): the one-line summary,
    // then `description` as its paragraphs (separated by blank lines), the options, and where
    // the program keeps its files.
    void setDescription(std::string summary, std::string description);
    std::string manPage() const;

private:
    struct GameOption {
        std::string name, valueName, help;
        OptionHandler apply;
    };
    const GameOption* gameOption(const std::string& name) const;

    std::vector<GameOption> gameOptions_;
    std::string summary_, description_;
};

}  // namespace engine
