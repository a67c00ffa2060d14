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

    // An overlay drawn over the game (the adverts) claims the screen area it shows, in every
    // frame it shows it (screen pixels, origin bottom-left). A touch or mouse press that begins
    // in an area claimed in the previous frame is the overlay's for its whole life: the reads
    // above never see it, and the overlay reads it here instead.
    static void claimArea(Rect area);
    static const std::vector<Touch>& claimedTouches();
    static bool claimedMouseButtonDown(MouseButton b);
    static bool claimedMouseButton(MouseButton b);
    static bool claimedMouseButtonUp(MouseButton b);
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

    // Claims `area` for the presses collected at the start of the next frame (see Input).
    void claimArea(Rect area) { claimsRecorded_.push_back(area); }

    // Turns the queued events into this frame's state.
    void collectInput() override;

    const std::vector<Touch>& touches() const { return touches_; }
    const std::vector<Touch>& claimedTouches() const { return claimedTouches_; }
    bool claimedMouseDown(MouseButton b) const { return claimedMouse_[idx(b)].down; }
    bool claimedMouseHeld(MouseButton b) const { return claimedMouse_[idx(b)].held; }
    bool claimedMouseUp(MouseButton b) const { return claimedMouse_[idx(b)].up; }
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
    void applyMouseButton(const Event& e);
    // The touch with that id and the list it is in (the game's or the overlay's), or null.
    Touch* findTouch(int id, std::vector<Touch>*& list);
    bool claimed(Vec2 position) const;

    DeviceType deviceType_ = DeviceType::Handheld;
    std::vector<Event> queue_;
    std::vector<Event> deferred_;  // touch ends held back one frame after a same-frame begin
    std::vector<Touch> touches_;
    std::vector<Touch> claimedTouches_;
    std::vector<int> touchesBegunThisFrame_;
    std::vector<Rect> claimsRecorded_;  // this frame's, for the next one
    std::vector<Rect> claims_;          // last frame's, in force now
    ButtonState mouse_[3];
    ButtonState claimedMouse_[3];
    bool mouseHeldRaw_[3] = {false, false, false};
    bool mousePressClaimed_[3] = {false, false, false};
    Vec2 mousePosition_{};
    std::vector<Key> keysHeld_;
    std::vector<Key> keysDownThisFrame_;
    std::vector<Key> keysUpThisFrame_;
};

}  // namespace engine
