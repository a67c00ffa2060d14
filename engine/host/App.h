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

class Runtime;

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
};

// The program around the runtime: options, the window or the headless picture, the event pump,
// scripted input, screenshots, frame pacing and the end of the run.
class App {
public:
    App();
    ~App();

    // An option of the game's, `--name VALUE`; `apply` checks and takes the value, or returns
    // what is wrong with it.
    using OptionHandler = std::function<std::string(std::string_view value)>;
    void addOption(std::string name, std::string valueName, std::string help, OptionHandler apply);
    // Builds the first scene once the runtime and its stages are ready.
    void setSceneBuilder(std::function<void(Runtime&)> build) { buildScene_ = std::move(build); }

    // Parses the options and runs until the program ends; the exit status.
    int run(int argc, char** argv);

    // Options only: nothing is opened. When the program should end at once (a bad option,
    // --help, --version), `exitStatus` holds its status and `message` what to print.
    struct Parsed {
        std::optional<int> exitStatus;
        std::string message;
    };
    Parsed parse(const std::vector<std::string>& args);
    const AppOptions& options() const { return options_; }
    std::string usage() const;

private:
    struct GameOption {
        std::string name, valueName, help;
        OptionHandler apply;
    };
    int runLoop();

    AppOptions options_;
    std::vector<GameOption> gameOptions_;
    std::function<void(Runtime&)> buildScene_;
};

}  // namespace engine
