#include "engine/host/App.h"

#include <SDL.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/physics/Physics2D.h"
#include "engine/platform/Application.h"
#include "engine/host/EventPump.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/host/Script.h"
#include "engine/host/Stages.h"
#include "engine/render/Camera.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#ifdef __ANDROID__
#include "engine/platform/android/AndroidJavaRuntime.h"
#endif

namespace engine {
namespace {

constexpr const char* kProgram = "gyrolane";
constexpr int64_t kScriptFinger = 1;

bool toWhole(std::string_view s, uint64_t& v) {
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    return !s.empty() && ec == std::errc() && end == s.data() + s.size();
}

bool toSeconds(std::string_view s, float& v) {
    const std::string text(s);
    char* end = nullptr;
    v = std::strtof(text.c_str(), &end);
    return !text.empty() && end == text.c_str() + text.size() && std::isfinite(v);
}

std::string quoted(std::string_view s) { return "'" + std::string(s) + "'"; }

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
        const auto x = value.find('x');
        uint64_t w = 0, h = 0;
        if (x == std::string_view::npos || !toWhole(value.substr(0, x), w) || !toWhole(value.substr(x + 1), h) ||
            w < 16 || h < 16 || w > 8192 || h > 8192)
            return quoted(value) + " is not WIDTHxHEIGHT in pixels, each from 16 to 8192";
        o.width = static_cast<int>(w);
        o.height = static_cast<int>(h);
    } else if (name == "--device") {
        if (value == "handheld") o.device = DeviceType::Handheld;
        else if (value == "desktop") o.device = DeviceType::Desktop;
        else return quoted(value) + " is neither handheld nor desktop";
    } else if (name == "--screenshot") {
        const auto colon = value.find(':');
        uint64_t frame = 0;
        if (colon == std::string_view::npos || !toWhole(value.substr(0, colon), frame) || colon + 1 >= value.size())
            return quoted(value) + " is not FRAME:FILE.png";
        o.screenshots.emplace_back(frame, std::string(value.substr(colon + 1)));
    } else if (value.empty()) {
        return "the value is empty";
    } else if (name == "--data-dir") {
        o.dataDirectory = value;
    } else if (name == "--script") {
        o.scriptPath = value;
    } else if (name == "--log") {
        o.logPath = value;
    }
    return {};
}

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
    {"--help", nullptr, "show this help"},
    {"--version", nullptr, "show the version"},
};

bool isDesktopPlatform() {
    const Platform p = Application::platform();
    return p == Platform::Linux || p == Platform::Windows || p == Platform::MacOS;
}

}  // namespace

App::App() = default;
App::~App() = default;

void App::addOption(std::string name, std::string valueName, std::string help, OptionHandler apply) {
    gameOptions_.push_back({std::move(name), std::move(valueName), std::move(help), std::move(apply)});
}

std::string App::usage() const {
    std::string text = std::string("Usage: ") + kProgram + " [OPTIONS]\n\nOptions:\n";
    const auto line = [&](const std::string& name, const std::string& value, const std::string& help) {
        std::string left = "  " + name + (value.empty() ? "" : " " + value);
        if (left.size() < 34) left.resize(34, ' ');
        else left += "  ";
        text += left + help + "\n";
    };
    for (const EngineOption& o : kEngineOptions) line(o.name, o.valueName ? o.valueName : "", o.help);
    for (const GameOption& o : gameOptions_) line(o.name, o.valueName, o.help);
    return text;
}

App::Parsed App::parse(const std::vector<std::string>& args) {
    options_ = AppOptions();
    const auto fail = [](std::string what) { return Parsed{2, std::string(kProgram) + ": " + what}; };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg.rfind("--", 0) != 0) return fail("unexpected argument " + quoted(arg) + " (see --help)");
        const auto eq = arg.find('=');
        const std::string name = arg.substr(0, eq);
        const EngineOption* engineOption = nullptr;
        for (const EngineOption& o : kEngineOptions)
            if (name == o.name) engineOption = &o;
        const GameOption* gameOption = nullptr;
        for (const GameOption& o : gameOptions_)
            if (name == o.name) gameOption = &o;
        if (!engineOption && !gameOption) return fail("unknown option " + name + " (see --help)");
        if (engineOption && !engineOption->valueName) {
            if (eq != std::string::npos) return fail(name + " takes no value");
            if (name == "--help") return Parsed{0, usage()};
            if (name == "--version") return Parsed{0, std::string(kProgram) + " " + GYRO_VERSION};
            options_.headless = true;
            continue;
        }
        std::string value;
        if (eq != std::string::npos) value = arg.substr(eq + 1);
        else if (i + 1 < args.size()) value = args[++i];
        else return fail(name + " needs a value (" + (engineOption ? engineOption->valueName : gameOption->valueName) + ")");
        const std::string problem = engineOption ? applyEngineOption(options_, name, value) : gameOption->apply(value);
        if (!problem.empty()) return fail(name + ": " + problem);
    }
    return {};
}

int App::run(int argc, char** argv) {
    const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    const Parsed parsed = parse(args);
    if (parsed.exitStatus) {
        std::fprintf(*parsed.exitStatus == 0 ? stdout : stderr, "%s\n", parsed.message.c_str());
        return *parsed.exitStatus;
    }
    return runLoop();
}

int App::runLoop() {
    Script script;
    if (!options_.scriptPath.empty()) {
        std::string error;
        if (!Script::load(options_.scriptPath, script, error)) {
            std::fprintf(stderr, "%s: script %s: %s\n", kProgram, options_.scriptPath.c_str(), error.c_str());
            return 2;
        }
    }
    if (!options_.dataDirectory.empty()) files::setDataDirectory(options_.dataDirectory);
    const std::string logPath = options_.logPath.empty() ? files::dataDirectory() + "gyrolane.log" : options_.logPath;
    if (!Log::openFile(logPath)) log("WARNING: cannot open the log file " + logPath);

    if (options_.headless) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        // SDL_AUDIODRIVER=disk records what would be heard.
        if (!std::getenv("SDL_AUDIODRIVER")) SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        log(std::string("ERROR: cannot start SDL's video: ") + SDL_GetError());
        Log::closeFile();
        return 1;
    }
#ifdef __ANDROID__
    android::connectJavaRuntime();
#endif
    int status = 0;
    {
        Runtime rt;
        StageOptions stages;
        // A headless run that takes no picture has nobody to draw for.
        bool picturesWanted = !options_.screenshots.empty();
        for (const ScriptAction& a : script.actions())
            picturesWanted = picturesWanted || a.kind == ScriptAction::Kind::Screenshot;
        stages.draw = !options_.headless || picturesWanted;
        stages.sound = true;
        stages.window = !options_.headless;
        stages.width = options_.width;
        stages.height = options_.height;
        if (!installStages(rt, stages)) {
            Log::closeFile();
            SDL_Quit();
            return 1;
        }
        EventPump pump(rt, options_.device);
        pump.escapeQuits = isDesktopPlatform();
        if (buildScene_) buildScene_(rt);

        const char* audioDriver = SDL_GetCurrentAudioDriver();
        const bool window = !options_.headless;
        const bool realTime = window || (audioDriver && std::strcmp(audioDriver, "disk") == 0);
        std::vector<ScriptAction> later;  // the second halves of tapped objects

        const auto windowPoint = [&](Vec2 screen) {
            return Vec2{screen.x, static_cast<float>(rt.input().screenHeight()) - screen.y};
        };
        const auto tapObject = [&](const ScriptAction& a, uint64_t frame) {
            SceneObject* o = rt.scene().find(a.text);
            Collider2D* collider = o ? o->getComponent<Collider2D>() : nullptr;
            const Camera* seenBy = nullptr;
            if (collider)
                for (const Camera* c : rt.cameras())
                    if (c->sceneObject().activeInHierarchy() && (c->cullingMask & (1u << o->layer())))
                        seenBy = c;
            if (!seenBy) {
                log("ERROR: script line " + std::to_string(a.line) + ": no active object " + a.text +
                    " with a 2D collider that a camera shows");
                status = 1;
                return;
            }
            const Vec2 centre = o->transform().localToWorld().apply(collider->offset);
            const Vec2 p = windowPoint(seenBy->worldToScreenPoint({centre, 0.0f}).xy());
            EventPump::pushFinger(TouchPhase::Began, kScriptFinger, p.x, p.y, rt.input().screenWidth(), rt.input().screenHeight());
            later.push_back({frame + 1, ScriptAction::Kind::TouchUp, p.x, p.y, {}, a.line});
        };
        const auto perform = [&](const ScriptAction& a, uint64_t frame) {
            const int w = rt.input().screenWidth(), h = rt.input().screenHeight();
            using K = ScriptAction::Kind;
            switch (a.kind) {
                case K::TouchDown: EventPump::pushFinger(TouchPhase::Began, kScriptFinger, a.x, a.y, w, h); break;
                case K::TouchMove: EventPump::pushFinger(TouchPhase::Moved, kScriptFinger, a.x, a.y, w, h); break;
                case K::TouchUp: EventPump::pushFinger(TouchPhase::Ended, kScriptFinger, a.x, a.y, w, h); break;
                case K::MouseDown:
                    EventPump::pushMouseMotion(a.x, a.y);
                    EventPump::pushMouseButton(a.x, a.y, true);
                    break;
                case K::MouseUp: EventPump::pushMouseButton(a.x, a.y, false); break;
                case K::KeyDown: EventPump::pushKey(a.text, true); break;
                case K::KeyUp: EventPump::pushKey(a.text, false); break;
                case K::TapObject: tapObject(a, frame); break;
                case K::Screenshot: requestScreenshot(rt, a.text); break;
                case K::Quit: rt.requestQuit(); break;
            }
        };

        const uint64_t ticksPerSecond = SDL_GetPerformanceFrequency();
        uint64_t frameStart = SDL_GetPerformanceCounter();
        for (uint64_t frame = 0;; ++frame) {
            script.runFrame(frame, [&](const ScriptAction& a) { perform(a, frame); });
            for (const ScriptAction& a : later)
                if (a.frame == frame) perform(a, frame);
            std::erase_if(later, [frame](const ScriptAction& a) { return a.frame <= frame; });
            for (const auto& [when, file] : options_.screenshots)
                if (when == frame) requestScreenshot(rt, file);
            pump.pump();

            const uint64_t now = SDL_GetPerformanceCounter();
            const float measured = frame == 0 ? 1.0f / static_cast<float>(std::max(rt.time().targetFrameRate, 1))
                                              : static_cast<float>(now - frameStart) / static_cast<float>(ticksPerSecond);
            frameStart = now;
            rt.step(options_.fixedFrameTime.value_or(measured));

            if (rt.quitRequested() || (options_.frames && frame + 1 >= *options_.frames)) break;
            const int fps = rt.time().targetFrameRate;
            if (realTime && fps > 0) {
                const uint64_t due = frameStart + ticksPerSecond / static_cast<uint64_t>(fps);
                const uint64_t after = SDL_GetPerformanceCounter();
                if (after < due) SDL_Delay(static_cast<Uint32>((due - after) * 1000 / ticksPerSecond));
            }
        }
        rt.quit();
    }
    Log::closeFile();
    SDL_Quit();
    return status;
}

}  // namespace engine
