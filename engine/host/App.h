#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/host/CommandLine.h"
#include "engine/host/Window.h"

namespace engine {

class Runtime;
class Script;
struct StageOptions;

// The program around the runtime: the command line, the window or the headless picture, the
// event pump, scripted input, screenshots, frame pacing and the end of the run.
class App {
public:
    App();
    ~App();

    // An option of the game's, `--name VALUE`; `apply` checks and takes the value, or returns
    // what is wrong with it.
    using OptionHandler = CommandLine::OptionHandler;
    void addOption(std::string name, std::string valueName, std::string help, OptionHandler apply);
    // What the manual page (--man-page) says of the program: a one-line summary and paragraphs
    // separated by blank lines.
    void setDescription(std::string summary, std::string description);
    // The picture keeps the aspect (width / height) of the size asked for at start, brought into
    // [minAspect, maxAspect], however the window is resized later; the rest of the window is a
    // border in the clearing camera's background colour.
    void keepAspectWithin(float minAspect, float maxAspect);
    // Draws the window's icon, `size` pixels square (0xAARRGGBB, rows from the top).
    void setWindowIcon(std::function<std::vector<uint32_t>(int size)> draw) { drawIcon_ = std::move(draw); }
    // Builds the first scene once the runtime and its stages are ready.
    void setSceneBuilder(std::function<void(Runtime&)> build) { buildScene_ = std::move(build); }

    // Parses the options and runs until the program ends; the exit status.
    int run(int argc, char** argv);

    // Options only: nothing is opened. When the program should end at once (a bad option,
    // --help, --version), `exitStatus` holds its status and `message` what to print.
    using Parsed = CommandLine::Parsed;
    Parsed parse(const std::vector<std::string>& args);
    const AppOptions& options() const { return options_; }
    std::string usage() const { return commandLine_.usage(); }

private:
    int runLoop();
    bool loadScript(Script& script) const;
    // The data directory (--data-dir, or the per-user one): its lock, then the log in it.
    void openDataDirectory() const;
    int runFrames(Script script);
    StageOptions stageOptions(const Script& script, Window* window) const;
    bool realTimeRun() const;
    Window::Options windowOptions() const;

    AppOptions options_;
    CommandLine commandLine_;
    std::function<void(Runtime&)> buildScene_;
    std::function<std::vector<uint32_t>(int)> drawIcon_;
    float minAspect_ = 0.0f, maxAspect_ = 0.0f;  // 0: the picture fills the window
};

}  // namespace engine
