#include "engine/host/EventPump.h"

#include <SDL.h>

#include <algorithm>
#include <string>

#include "engine/render/DrawStage.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Screen.h"

namespace engine {
namespace {

constexpr int kMouseTouch = 0;
// Fingers of scripts and tests come from this made-up touch device.
constexpr SDL_TouchID kScriptTouchDevice = 0x5C817;

}  // namespace

EventPump::EventPump(Runtime& runtime, DeviceType device) : runtime_(runtime), device_(device) {
    SDL_InitSubSystem(SDL_INIT_EVENTS);
    InputState::of(runtime_).setDeviceType(device);
}

EventPump::~EventPump() { SDL_QuitSubSystem(SDL_INIT_EVENTS); }

Vec2 EventPump::toScreen(float x, float y) const {
    // The drawing may have more pixels than the window has points (high-density screens).
    float scaleX = 1.0f, scaleY = 1.0f;
    if (const DrawStage* stage = runtime_.stage<DrawStage>()) {
        if (SDL_Window* w = const_cast<DrawStage*>(stage)->canvas().sdlWindow()) {
            int ww = 0, wh = 0;
            SDL_GetWindowSize(w, &ww, &wh);
            if (ww > 0 && wh > 0) {
                scaleX = static_cast<float>(Screen::of(runtime_).width()) / static_cast<float>(ww);
                scaleY = static_cast<float>(Screen::of(runtime_).height()) / static_cast<float>(wh);
            }
        }
    }
    return {x * scaleX, static_cast<float>(Screen::of(runtime_).height()) - y * scaleY};
}

int EventPump::touchIdFor(int64_t finger, bool create) {
    for (const Finger& f : fingers_)
        if (f.sdlId == finger) return f.touchId;
    if (!create) return -1;
    // The lowest id not held by another finger, nor by the mouse standing in for one.
    int id = 0;
    const auto taken = [&](int candidate) {
        if (mouseTouching_ && candidate == kMouseTouch) return true;
        return std::any_of(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.touchId == candidate; });
    };
    while (taken(id)) ++id;
    fingers_.push_back({finger, id});
    return id;
}

void EventPump::releaseFinger(int64_t finger) {
    std::erase_if(fingers_, [&](const Finger& f) { return f.sdlId == finger; });
}

void EventPump::pump() {
    InputState& in = InputState::of(runtime_);
    const bool handheld = device_ == DeviceType::Handheld;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                runtime_.requestQuit();
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                    if (DrawStage* stage = runtime_.stage<DrawStage>()) stage->resized();
                if (e.window.event == SDL_WINDOWEVENT_CLOSE) runtime_.requestQuit();
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                if (e.key.repeat) break;
                in.keyEvent(static_cast<Key>(e.key.keysym.sym), e.type == SDL_KEYDOWN);
                if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_ESCAPE && escapeQuits) runtime_.requestQuit();
                break;
            case SDL_MOUSEMOTION: {
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;  // a finger, seen as a finger
                const Vec2 p = toScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
                if (!handheld) in.mouseMove(p);
                else if (mouseTouching_) in.touchMove(kMouseTouch, p);
                break;
            }
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                if (e.button.which == SDL_TOUCH_MOUSEID) break;
                const bool down = e.type == SDL_MOUSEBUTTONDOWN;
                const Vec2 p = toScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
                if (handheld) {
                    if (e.button.button != SDL_BUTTON_LEFT) break;
                    if (down && !mouseTouching_) in.touchDown(kMouseTouch, p);
                    if (!down && mouseTouching_) in.touchUp(kMouseTouch, p);
                    mouseTouching_ = down;
                    break;
                }
                const MouseButton b = e.button.button == SDL_BUTTON_RIGHT    ? MouseButton::Right
                                      : e.button.button == SDL_BUTTON_MIDDLE ? MouseButton::Middle
                                                                             : MouseButton::Left;
                in.mouseMove(p);
                in.mouseButtonEvent(b, down);
                break;
            }
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;  // the mouse, seen as the mouse
                const Vec2 p{e.tfinger.x * static_cast<float>(Screen::of(runtime_).width()),
                             (1.0f - e.tfinger.y) * static_cast<float>(Screen::of(runtime_).height())};
                const int id = touchIdFor(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
                if (id < 0) break;
                if (e.type == SDL_FINGERDOWN) in.touchDown(id, p);
                else if (e.type == SDL_FINGERMOTION) in.touchMove(id, p);
                else {
                    in.touchUp(id, p);
                    releaseFinger(e.tfinger.fingerId);
                }
                break;
            }
            default:
                break;
        }
    }
}

void EventPump::pushMouseButton(float x, float y, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = static_cast<Sint32>(x);
    e.button.y = static_cast<Sint32>(y);
    SDL_PushEvent(&e);
}

void EventPump::pushMouseMotion(float x, float y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = static_cast<Sint32>(x);
    e.motion.y = static_cast<Sint32>(y);
    SDL_PushEvent(&e);
}

void EventPump::pushFinger(TouchPhase phase, int64_t finger, float x, float y, int windowWidth, int windowHeight) {
    SDL_Event e{};
    e.type = phase == TouchPhase::Began ? SDL_FINGERDOWN
             : phase == TouchPhase::Moved ? SDL_FINGERMOTION : SDL_FINGERUP;
    e.tfinger.touchId = kScriptTouchDevice;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x / static_cast<float>(std::max(windowWidth, 1));
    e.tfinger.y = y / static_cast<float>(std::max(windowHeight, 1));
    e.tfinger.pressure = phase == TouchPhase::Ended ? 0.0f : 1.0f;
    SDL_PushEvent(&e);
}

bool EventPump::pushKey(std::string_view keyName, bool down) {
    const SDL_Keycode key = SDL_GetKeyFromName(std::string(keyName).c_str());
    if (key == SDLK_UNKNOWN) return false;
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = key;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    SDL_PushEvent(&e);
    return true;
}

void EventPump::pushWindowClose() {
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
}

}  // namespace engine
