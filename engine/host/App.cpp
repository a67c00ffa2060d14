/*
 * Takes the program from its arguments to its exit status. run parses the options, runLoop
 * prepares the script, log, trace and SDL, and runFrames owns the window, the runtime and the
 * frame loop. The options, the aspect limits, the icon and the scene builder are read during run,
 * so they have to be set before it. Besides the command line, the SDL_AUDIODRIVER environment
 * variable decides whether a headless run has sound and how fast it goes.
 */
#include "engine/host/App.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "engine/host/EventPump.h"
#include "engine/host/FramePacer.h"
#include "engine/host/Script.h"
#include "engine/host/ScriptPlayer.h"
#include "engine/host/Stages.h"
#include "engine/host/Window.h"
#include "engine/platform/Application.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/platform/Resources.h"
#include "engine/platform/Trace.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Screen.h"
#ifdef __ANDROID__
#include "engine/platform/android/AndroidJavaRuntime.h"
#endif

namespace engine {
namespace {

constexpr const char* kProgram = "gyrolane";
constexpr int kIconSize = 64;

bool isDesktopPlatform() {
    const Platform p = Application::platform();
    return p == Platform::Linux || p == Platform::Windows || p == Platform::MacOS;
}

}  // namespace

App::App() = default;
App::~App() = default;

void App::addOption(std::string name, std::string valueName, std::string help, OptionHandler apply) {
    commandLine_.addOption(std::move(name), std::move(valueName), std::move(help), std::move(apply));
}

void App::setDescription(std::string summary, std::string description) {
    commandLine_.setDescription(std::move(summary), std::move(description));
}

void App::keepAspectWithin(float minAspect, float maxAspect) {
    minAspect_ = minAspect;
    maxAspect_ = maxAspect;
}

App::Parsed App::parse(const std::vector<std::string>& args) { return commandLine_.parse(args, options_); }

int App::run(int argc, char** argv) {
    // Leaves out the program's name; an argc of 0 gives an empty list instead of stepping past the
    // end.
    const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    const Parsed parsed = parse(args);
    if (parsed.exitStatus) {
        // What was asked for (--help, --version, --man-page) goes to standard output with status
        // 0, and complaints go to standard error.
        std::fprintf(*parsed.exitStatus == 0 ? stdout : stderr, "%s\n", parsed.message.c_str());
        return *parsed.exitStatus;
    }
    return runLoop();
}

int App::runLoop() {
    Script script;
    // The script is loaded before the log opens or SDL starts, so a bad one ends the run with
    // nothing to undo. Its status 2 is the one a bad option gives.
    if (!loadScript(script)) return 2;
    openDataDirectory();
    log("Assets: " + Resources::assetsDirectory());
    if (!options_.tracePath.empty() && !Trace::open(options_.tracePath))
        log("WARNING: cannot write the trace file " + options_.tracePath);
    // The hints come before SDL_InitSubSystem because SDL chooses its video driver there.
    if (options_.headless) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        // SDL_AUDIODRIVER=disk records what would be heard.
        if (!std::getenv("SDL_AUDIODRIVER")) SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        log(std::string("ERROR: cannot start SDL's video: ") + SDL_GetError());
        Trace::close();
        Log::closeFile();
        return 1;
    }
#ifdef __ANDROID__
    android::connectJavaRuntime();
#endif
    // The window, runtime and pump are locals of runFrames, so they are destroyed by the time it
    // returns and SDL_Quit can come last.
    const int status = runFrames(std::move(script));
    Trace::close();
    Log::closeFile();
    SDL_Quit();
    return status;
}

bool App::loadScript(Script& script) const {
    // Having no script is a success, and `script` stays as the caller made it.
    if (options_.scriptPath.empty()) return true;
    std::string error;
    if (Script::load(options_.scriptPath, script, error)) return true;
    std::fprintf(stderr, "%s: script %s: %s\n", kProgram, options_.scriptPath.c_str(), error.c_str());
    return false;
}

void App::openDataDirectory() const {
    // Set first, because the default log path below is built from files::dataDirectory().
    if (!options_.dataDirectory.empty()) files::setDataDirectory(options_.dataDirectory);
    const std::string path = options_.logPath.empty() ? files::dataDirectory() + "gyrolane.log" : options_.logPath;
    if (!Log::openFile(path)) log("WARNING: cannot open the log file " + path);
    files::lockDataDirectory();
}

// Pictures can be asked for by --screenshot or by the script, so both are searched before a
// headless run gives up drawing.
StageOptions App::stageOptions(const Script& script, Window* window) const {
    // A headless run that takes no picture has nobody to draw for.
    bool picturesWanted = !options_.screenshots.empty();
    for (const ScriptAction& a : script.actions())
        picturesWanted = picturesWanted || a.kind == ScriptAction::Kind::Screenshot;
    StageOptions stages;
    stages.draw = !options_.headless || picturesWanted;
    // Likewise one that records nothing has nobody to play to: only a driver asked for by name
    // (SDL_AUDIODRIVER=disk records) is opened. The device opens while the first frames run.
    stages.sound = !options_.headless || std::getenv("SDL_AUDIODRIVER") != nullptr;
    stages.soundInBackground = true;
    stages.window = window;
    stages.width = options_.width;
    stages.height = options_.height;
    return stages;
}

Window::Options App::windowOptions() const {
    Window::Options o;
    if (drawIcon_) {
        o.icon = drawIcon_(kIconSize);
        o.iconSize = kIconSize;
    }
    return o;
}

// A recording runs at the pace it is heard. The driver is read as it is asked for: the device
// may still be opening.
bool App::realTimeRun() const {
    // Narrower than the test for sound in stageOptions: a headless run with SDL_AUDIODRIVER=dummy
    // opens the device but is not held to real time, while "disk", in any letter case, is.
    const char* audioDriver = std::getenv("SDL_AUDIODRIVER");
    return !options_.headless || (audioDriver && SDL_strcasecmp(audioDriver, "disk") == 0);
}

// In a headless run `window` stays null, and the stages, the pump and the script player are all
// given that null.
int App::runFrames(Script script) {
    // The window outlives the runtime, whose drawing goes into it.
    std::unique_ptr<Window> window;
    if (!options_.headless && !(window = Window::open(options_.width, options_.height, windowOptions()))) return 1;
    Runtime rt;
    if (!installStages(rt, stageOptions(script, window.get()))) return 1;
    // With the default 576x768 the aspect asked for is 0.75; limits of 0.5 and 0.7 would bring it
    // to 0.7. std::clamp needs the minimum to be no greater than the maximum.
    if (maxAspect_ > 0.0f) {
        const float asked = static_cast<float>(options_.width) / static_cast<float>(options_.height);
        Screen::of(rt).keepAspect(std::clamp(asked, minAspect_, maxAspect_));
    }
    // The pump's constructor sets the input's device type, so it is made before the scene builder
    // runs.
    EventPump pump(rt, options_.device, window.get());
    pump.escapeQuits = isDesktopPlatform();
    if (buildScene_) buildScene_(rt);
    ScriptPlayer player(rt, std::move(script), window.get());
    FramePacer pacer(options_.fixedFrameTime, realTimeRun());
    // Scripted input, screenshot requests and waiting events are all handled before rt.step, so
    // they belong to the frame that step makes.
    for (uint64_t frame = 0;; ++frame) {
        Trace::setFrame(frame);
        player.playFrame(frame);
        for (const auto& [when, file] : options_.screenshots)
            if (when == frame) requestScreenshot(rt, file);
        pump.pump();
        rt.step(pacer.frameTime(rt.time().targetFrameRate));
        // Frames count from 0, so --frames 1 ends after frame 0. Leaving here, ahead of the wait,
        // keeps the last frame from being paced.
        if (rt.quitRequested() || (options_.frames && frame + 1 >= *options_.frames)) break;
        pacer.waitForNextFrame(rt.time().targetFrameRate);
    }
    rt.quit();
    return player.failed() ? 1 : 0;
}

}  // namespace engine
