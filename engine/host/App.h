#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/host/CommandLine.h"

namespace engine {

class Runtime;
class Script;
class Window;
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

    AppOptions options_;
    CommandLine commandLine_;
    std::function<void(Runtime&)> buildScene_;
};

}  // namespace engine
