/*
 * Carries SDL's events to the runtime: input to InputState, window sizes to Screen, pausing and
 * quitting to Runtime itself. pump empties SDL's queue and hands each event to a handler, which
 * turns its position into picture coordinates with y upwards. On a handheld device the left mouse
 * button acts as a finger, and touchIdFor gives real fingers small ids beside it. The push
 * functions queue made-up SDL events that take the same path the next time pump runs.
 */
#include "engine/host/EventPump.h"

#include <SDL.h>

#include <algorithm>
#include <string>

#include "engine/host/Window.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Screen.h"

namespace engine {
namespace {

constexpr int kMouseTouch = 0;
// Fingers of scripts and tests come from this made-up touch device.
constexpr SDL_TouchID kScriptTouchDevice = 0x5C817;

}  // namespace

EventPump::EventPump(Runtime& runtime, DeviceType device, const Window* window)
    : runtime_(runtime), device_(device), window_(window) {
    // SDL counts the starts of a subsystem, so the matching quit in the destructor undoes only
    // this one and leaves events running for anyone else who started them.
    SDL_InitSubSystem(SDL_INIT_EVENTS);
    InputState::of(runtime_).setDeviceType(device);
}

EventPump::~EventPump() { SDL_QuitSubSystem(SDL_INIT_EVENTS); }

// For mouse positions, which SDL gives in window points: at a scale of 2, the point (100, 50) is
// the output pixel (200, 100).
Vec2 EventPump::toScreen(float x, float y) const {
    // The drawing may have more pixels than the window has points (high-density screens).
    const Vec2 scale = window_ ? window_->pixelScale() : Vec2{1.0f, 1.0f};
    return outputToScreen(x * scale.x, y * scale.y);
}

// Moves the origin from the output's top left corner to the picture's bottom left one. With left
// 100, top 0 and height 768, the pixel (150, 68) becomes (50, 700). Points on the border come out
// negative or beyond the picture's size.
Vec2 EventPump::outputToScreen(float x, float y) const {
    const Screen& screen = Screen::of(runtime_);
    return {x - static_cast<float>(screen.left()),
            static_cast<float>(screen.top() + screen.height()) - y};
}

bool EventPump::inPicture(Vec2 p) const {
    const Screen& screen = Screen::of(runtime_);
    return p.x >= 0.0f && p.y >= 0.0f && p.x < static_cast<float>(screen.width()) &&
           p.y < static_cast<float>(screen.height());
}

void EventPump::windowResized() {
    if (!window_) return;
    const Window::Size pixels = window_->pixelSize();
    // A size with a zero side is passed over, and the screen keeps its last one.
    if (pixels.width > 0 && pixels.height > 0) Screen::of(runtime_).setSize(pixels.width, pixels.height);
}

// Gives the touch id of an SDL finger, or -1 for an unknown one unless `create` is set. Ids are
// reused: with 0 and 1 held, lifting 0 lets the next finger have 0. While the mouse is touching, 0
// is taken and the first finger gets 1.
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
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: runtime_.requestQuit(); break;
            case SDL_WINDOWEVENT: windowEvent(e.window.event); break;
            // A phone's app leaving for the background, and coming back.
            case SDL_APP_WILLENTERBACKGROUND: runtime_.setApplicationPaused(true); break;
            case SDL_APP_DIDENTERFOREGROUND: runtime_.setApplicationPaused(false); break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: key(e.key); break;
            case SDL_MOUSEMOTION: mouseMotion(e.motion); break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: mouseButton(e.button); break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: finger(e.tfinger); break;
            default: break;
        }
    }
}

// Pausing comes from any of three events, but among window events only gaining focus resumes;
// being restored does nothing by itself.
void EventPump::windowEvent(uint8_t event) {
    switch (event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED: windowResized(); break;
        case SDL_WINDOWEVENT_CLOSE: runtime_.requestQuit(); break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN: runtime_.setApplicationPaused(true); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: runtime_.setApplicationPaused(false); break;
        default: break;
    }
}

void EventPump::key(const SDL_KeyboardEvent& e) {
    // A held key sends repeated down events; dropping them leaves the game one press and one
    // release.
    if (e.repeat) return;
    const bool down = e.type == SDL_KEYDOWN;
    // The keycode is cast as it is, so the values of Key have to equal SDL's keycodes.
    InputState::of(runtime_).keyEvent(static_cast<Key>(e.keysym.sym), down);
    if (down && e.keysym.sym == SDLK_ESCAPE && escapeQuits) runtime_.requestQuit();
}

void EventPump::mouseMotion(const SDL_MouseMotionEvent& e) {
    if (e.which == SDL_TOUCH_MOUSEID) return;  // a finger, seen as a finger
    InputState& in = InputState::of(runtime_);
    const Vec2 p = toScreen(static_cast<float>(e.x), static_cast<float>(e.y));
    if (device_ == DeviceType::Desktop) in.mouseMove(p);
    else if (mouseTouching_) in.touchMove(kMouseTouch, p);
}

// Only presses are held to the picture. A release must pass wherever it happens, or a touch
// dragged out onto the border would never end.
void EventPump::mouseButton(const SDL_MouseButtonEvent& e) {
    if (e.which == SDL_TOUCH_MOUSEID) return;
    InputState& in = InputState::of(runtime_);
    const bool down = e.type == SDL_MOUSEBUTTONDOWN;
    const Vec2 p = toScreen(static_cast<float>(e.x), static_cast<float>(e.y));
    // A press on the border around the picture touches nothing of the game.
    if (down && !inPicture(p)) return;
    if (device_ == DeviceType::Handheld) {
        if (e.button != SDL_BUTTON_LEFT) return;
        // mouseTouching_ pairs each touchDown with one touchUp: the release of a press refused on
        // the border finds it false and sends nothing.
        if (down && !mouseTouching_) in.touchDown(kMouseTouch, p);
        if (!down && mouseTouching_) in.touchUp(kMouseTouch, p);
        mouseTouching_ = down;
        return;
    }
    const MouseButton b = e.button == SDL_BUTTON_RIGHT    ? MouseButton::Right
                          : e.button == SDL_BUTTON_MIDDLE ? MouseButton::Middle
                                                          : MouseButton::Left;
    // The position goes first, so the button changes where the pointer is now and not where it
    // last moved.
    in.mouseMove(p);
    in.mouseButtonEvent(b, down);
}

void EventPump::finger(const SDL_TouchFingerEvent& e) {
    if (e.touchId == SDL_MOUSE_TOUCHID) return;  // the mouse, seen as the mouse
    InputState& in = InputState::of(runtime_);
    const Screen& screen = Screen::of(runtime_);
    // SDL gives finger positions as fractions of the window, so they are scaled by the output size
    // and need no pixelScale: 0.5 across an output 1152 wide is 576.
    const Vec2 p = outputToScreen(e.x * static_cast<float>(screen.outputWidth()),
                                  e.y * static_cast<float>(screen.outputHeight()));
    if (e.type == SDL_FINGERDOWN && !inPicture(p)) return;
    // Only a press creates an id. A finger that came down on the border has none, so its later
    // motion and lifting are dropped here.
    const int id = touchIdFor(e.fingerId, e.type == SDL_FINGERDOWN);
    if (id < 0) return;
    if (e.type == SDL_FINGERDOWN) in.touchDown(id, p);
    else if (e.type == SDL_FINGERMOTION) in.touchMove(id, p);
    else {
        in.touchUp(id, p);
        // Frees the id for the next finger; without it the entry would stay and later fingers
        // would get ever higher ids.
        releaseFinger(e.fingerId);
    }
}

// Takes window points from the top left, like a real mouse event, and cuts them to whole numbers.
// The zeroed `which` is not SDL_TOUCH_MOUSEID, so mouseButton does not discard the event.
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
    // Turned into the fractions finger() expects: 288 in a window 576 wide is 0.5. The lower bound
    // of 1 avoids dividing by zero.
    e.tfinger.x = x / static_cast<float>(std::max(windowWidth, 1));
    e.tfinger.y = y / static_cast<float>(std::max(windowHeight, 1));
    e.tfinger.pressure = phase == TouchPhase::Ended ? 0.0f : 1.0f;
    SDL_PushEvent(&e);
}

bool EventPump::pushKey(std::string_view keyName, bool down) {
    const SDL_Keycode key = SDL_GetKeyFromName(std::string(keyName).c_str());
    // An unknown name queues nothing, and false lets the caller report it.
    if (key == SDLK_UNKNOWN) return false;
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = key;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    SDL_PushEvent(&e);
    return true;
}

void EventPump::pushLifecycle(Lifecycle change) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    switch (change) {
        case Lifecycle::FocusLost: e.window.event = SDL_WINDOWEVENT_FOCUS_LOST; break;
        case Lifecycle::FocusGained: e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED; break;
        case Lifecycle::Minimised: e.window.event = SDL_WINDOWEVENT_MINIMIZED; break;
        case Lifecycle::Restored: e.window.event = SDL_WINDOWEVENT_RESTORED; break;
        case Lifecycle::Hidden: e.window.event = SDL_WINDOWEVENT_HIDDEN; break;
        // The last two are application events, so they replace the type set above; the others are
        // told apart by the window event's code.
        case Lifecycle::Background: e.type = SDL_APP_WILLENTERBACKGROUND; break;
        case Lifecycle::Foreground: e.type = SDL_APP_DIDENTERFOREGROUND; break;
    }
    SDL_PushEvent(&e);
}

void EventPump::pushWindowClose() {
    SDL_Event e{};
    // Sends the application's quit event instead of a window's close event; pump answers both with
    // requestQuit.
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
}

}  // namespace engine
