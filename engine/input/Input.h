#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/scene/FrameStage.h"
#include "engine/scene/Math.h"

namespace engine {

class Runtime;

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int id = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position{};  // screen pixels, origin bottom-left
};

enum class DeviceType { Handheld, Desktop };

// Keys by SDL key code, so that the window can feed them unchanged.
enum class Key : int32_t {
    Unknown = 0,
    Escape = 27,
    Space = 32,
    LeftControl = 0x400000E0,
};

enum class MouseButton { Left = 0, Right = 1, Middle = 2 };

// This frame's input, as the behaviours read it. Fed by the window's events, by scripts or by
// tests through InputState; positions in screen pixels with the origin at the bottom left.
class Input {
public:
    static int touchCount();
    static const Touch& touch(int index);
    static const std::vector<Touch>& touches();

    static bool mouseButtonDown(MouseButton b);  // went down this frame
    static bool mouseButton(MouseButton b);      // held
    static bool mouseButtonUp(MouseButton b);    // released this frame
    static Vec2 mousePosition();

    static bool keyDown(Key k);  // went down this frame
    static bool key(Key k);      // held

    // Named buttons: "Fire1" is the left Control key or the left mouse button, "Track" the left
    // mouse button. Unknown names are never held.
    static bool button(std::string_view name);
    static bool buttonDown(std::string_view name);
    static bool buttonUp(std::string_view name);

    static DeviceType deviceType();
    static int screenWidth();
    static int screenHeight();
};

// The input of one runtime. Raw events are queued as they come and become the next frame's
// state when the frame collects its input; a touch that begins and ends between two frames is
// seen as Began in one frame and Ended in the next, so that no tap is lost.
class InputState : public FrameStage {
public:
    // The input of that runtime.
    static InputState& of(Runtime& runtime);

    void setDeviceType(DeviceType type) { deviceType_ = type; }
    DeviceType deviceType() const { return deviceType_; }

    // Raw events; positions in screen pixels, origin bottom-left.
    void touchDown(int id, Vec2 position);
    void touchMove(int id, Vec2 position);
    void touchUp(int id, Vec2 position);
    void touchCancel(int id);
    void mouseMove(Vec2 position);
    void mouseButtonEvent(MouseButton b, bool down);
    void keyEvent(Key k, bool down);

    // Turns the queued events into this frame's state.
    void collectInput() override;

    const std::vector<Touch>& touches() const { return touches_; }
    bool mouseDown(MouseButton b) const { return mouse_[idx(b)].down; }
    bool mouseHeld(MouseButton b) const { return mouse_[idx(b)].held; }
    bool mouseUp(MouseButton b) const { return mouse_[idx(b)].up; }
    Vec2 mousePosition() const { return mousePosition_; }
    bool keyDown(Key k) const;
    bool keyHeld(Key k) const;
    bool buttonHeld(std::string_view name) const;
    bool buttonDown(std::string_view name) const;
    bool buttonUp(std::string_view name) const;

private:
    enum class EventKind { TouchDown, TouchMove, TouchUp, TouchCancel, MouseMove, MouseButton, KeyEvent };
    struct Event {
        EventKind kind;
        int id;
        Vec2 position;
        bool down;
    };
    struct ButtonState {
        bool down = false, held = false, up = false;
    };
    static int idx(MouseButton b) { return static_cast<int>(b); }
    void applyTouchEvent(const Event& e);
    Touch* findTouch(int id);

    DeviceType deviceType_ = DeviceType::Handheld;
    std::vector<Event> queue_;
    std::vector<Event> deferred_;  // touch ends held back one frame after a same-frame begin
    std::vector<Touch> touches_;
    std::vector<int> touchesBegunThisFrame_;
    ButtonState mouse_[3];
    bool mouseHeldRaw_[3] = {false, false, false};
    Vec2 mousePosition_{};
    std::vector<Key> keysHeld_;
    std::vector<Key> keysDownThisFrame_;
    std::vector<Key> keysUpThisFrame_;
};

}  // namespace engine
