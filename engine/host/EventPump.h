#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/input/Input.h"

struct SDL_KeyboardEvent;
struct SDL_MouseButtonEvent;
struct SDL_MouseMotionEvent;
struct SDL_TouchFingerEvent;

namespace engine {

class Runtime;
class Window;

// Turns SDL's events into the runtime's input (window pixels, origin top-left, become screen
// pixels of the picture, origin bottom-left; a press on the border around a picture that keeps
// its aspect is dropped). On a handheld device type a left-button press, drag and release
// is touch 0 and the mouse stays silent; on desktop the mouse is the mouse. Closing the window
// asks the runtime to quit, and so does Escape on a desktop platform. With a window, its pixel
// scale turns window points into screen pixels and its new size becomes the screen's output.
// The window losing the focus, being minimised or hidden, and a phone's app going to the
// background tell the runtime that the application lost the player; the focus coming back, or
// the app coming to the foreground, that it has them again.
class EventPump {
public:
    EventPump(Runtime& runtime, DeviceType device, const Window* window = nullptr);
    ~EventPump();
    EventPump(const EventPump&) = delete;
    EventPump& operator=(const EventPump&) = delete;

    // Takes every waiting event.
    void pump();
    // Whether Escape ends the program (desktop platforms).
    bool escapeQuits = true;

    // Events as the window sends them, in window pixels from the top left; scripts and tests
    // use them so that their input takes the window's path.
    static void pushMouseButton(float x, float y, bool down);
    static void pushMouseMotion(float x, float y);
    static void pushFinger(TouchPhase phase, int64_t finger, float x, float y, int windowWidth, int windowHeight);
    // False for a name SDL does not know.
    static bool pushKey(std::string_view keyName, bool down);
    static void pushWindowClose();
    // What happens to the window, or to a phone's app, as its events tell it.
    enum class Lifecycle { FocusLost, FocusGained, Minimised, Restored, Hidden, Background, Foreground };
    static void pushLifecycle(Lifecycle change);

private:
    void windowEvent(uint8_t event);
    void key(const SDL_KeyboardEvent& e);
    void mouseMotion(const SDL_MouseMotionEvent& e);
    void mouseButton(const SDL_MouseButtonEvent& e);
    void finger(const SDL_TouchFingerEvent& e);
    Vec2 toScreen(float windowX, float windowY) const;
    // Output pixels from the top left to the picture's screen pixels from the bottom left.
    Vec2 outputToScreen(float x, float y) const;
    bool inPicture(Vec2 screen) const;
    int touchIdFor(int64_t finger, bool create);
    void releaseFinger(int64_t finger);

    void windowResized();

    Runtime& runtime_;
    DeviceType device_;
    const Window* window_;
    bool mouseTouching_ = false;  // handheld: the left button is down, as touch 0
    struct Finger {
        int64_t sdlId;
        int touchId;
    };
    std::vector<Finger> fingers_;
};

}  // namespace engine
