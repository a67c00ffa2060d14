/*
 * Queues raw events as they come and applies them in order in collectInput, so what the static
 * reads return stays the same until the next collection. A touch or mouse press is given to the
 * game or to the overlay when it begins, by the areas claimed during the previous frame, and goes
 * on in that owner's list or button state. The Input calls all go through state() or screen(),
 * which find the current runtime's object or fall back to a default one.
 */
#include "engine/input/Input.h"

#include <algorithm>

#include "engine/scene/Runtime.h"
#include "engine/scene/Screen.h"

namespace engine {
namespace {

// Gives the static reads something to answer from even without a runtime: the idle state has no
// touches, nothing held and the default device type Handheld, so callers need no check of their
// own.
InputState& state() {
    static InputState idle;  // read when no runtime is running
    Runtime* r = Runtime::currentOrNull();
    return r ? InputState::of(*r) : idle;
}

const Screen& screen() {
    static const Screen idle;
    Runtime* r = Runtime::currentOrNull();
    return r ? Screen::of(*r) : idle;
}

// A linear search, enough for the few keys that are held or change in one frame.
bool contains(const std::vector<Key>& keys, Key k) {
    return std::find(keys.begin(), keys.end(), k) != keys.end();
}

}  // namespace

InputState& InputState::of(Runtime& runtime) { return runtime.part<InputState>(); }

int Input::touchCount() { return static_cast<int>(state().touches().size()); }
// An index outside 0 to touchCount() - 1 throws std::out_of_range; a negative one becomes a huge
// size_t and throws as well. The reference holds only until the next collectInput, which erases
// and adds touches.
const Touch& Input::touch(int index) { return state().touches().at(static_cast<size_t>(index)); }
const std::vector<Touch>& Input::touches() { return state().touches(); }
bool Input::mouseButtonDown(MouseButton b) { return state().mouseDown(b); }
bool Input::mouseButton(MouseButton b) { return state().mouseHeld(b); }
bool Input::mouseButtonUp(MouseButton b) { return state().mouseUp(b); }
Vec2 Input::mousePosition() { return state().mousePosition(); }
bool Input::keyDown(Key k) { return state().keyDown(k); }
bool Input::key(Key k) { return state().keyHeld(k); }
bool Input::button(std::string_view name) { return state().buttonHeld(name); }
bool Input::buttonDown(std::string_view name) { return state().buttonDown(name); }
bool Input::buttonUp(std::string_view name) { return state().buttonUp(name); }
DeviceType Input::deviceType() { return state().deviceType(); }
int Input::screenWidth() { return screen().width(); }
int Input::screenHeight() { return screen().height(); }
void Input::claimArea(Rect area) { state().claimArea(area); }
const std::vector<Touch>& Input::claimedTouches() { return state().claimedTouches(); }
bool Input::claimedMouseButtonDown(MouseButton b) { return state().claimedMouseDown(b); }
bool Input::claimedMouseButton(MouseButton b) { return state().claimedMouseHeld(b); }
bool Input::claimedMouseButtonUp(MouseButton b) { return state().claimedMouseUp(b); }

void InputState::touchDown(int id, Vec2 p) { queue_.push_back({EventKind::TouchDown, id, p, true}); }
void InputState::touchMove(int id, Vec2 p) { queue_.push_back({EventKind::TouchMove, id, p, true}); }
void InputState::touchUp(int id, Vec2 p) { queue_.push_back({EventKind::TouchUp, id, p, false}); }
void InputState::touchCancel(int id) { queue_.push_back({EventKind::TouchCancel, id, {}, false}); }
void InputState::mouseMove(Vec2 p) { queue_.push_back({EventKind::MouseMove, 0, p, false}); }
// Button events carry no position. applyMouseButton uses the last mouse position applied before
// them, so the move to a place must be queued before the press there.
void InputState::mouseButtonEvent(MouseButton b, bool down) {
    queue_.push_back({EventKind::MouseButton, idx(b), {}, down});
}
void InputState::keyEvent(Key k, bool down) {
    queue_.push_back({EventKind::KeyEvent, static_cast<int>(k), {}, down});
}

// An id is in at most one of the two lists, so the first match is the only one. The pointer goes
// into a vector: adding to or erasing from that list makes it invalid.
Touch* InputState::findTouch(int id, std::vector<Touch>*& list) {
    for (std::vector<Touch>* l : {&touches_, &claimedTouches_})
        for (Touch& t : *l)
            if (t.id == id) {
                list = l;
                return &t;
            }
    list = nullptr;
    return nullptr;
}

// Lower edges count as inside and upper edges as outside. With xMin 0 and xMax 100, x = 0 is
// claimed and x = 100 is not, so areas that share an edge do not overlap.
bool InputState::claimed(Vec2 p) const {
    for (const Rect& r : claims_)
        if (p.x >= r.xMin() && p.x < r.xMax() && p.y >= r.yMin() && p.y < r.yMax()) return true;
    return false;
}

void InputState::applyTouchEvent(const Event& e) {
    std::vector<Touch>* list = nullptr;
    Touch* t = findTouch(e.id, list);
    switch (e.kind) {
        case EventKind::TouchDown: {
            // Whoever owns the place where a touch begins owns the touch.
            std::vector<Touch>& owner = claimed(e.position) ? claimedTouches_ : touches_;
            // A new begin for an id that the other side still holds moves it over. The old entry
            // must go first, or both the game and the overlay would see the same id.
            if (t && list != &owner) {
                std::erase_if(*list, [&e](const Touch& other) { return other.id == e.id; });
                t = nullptr;
            }
            // An id still in the right list starts again in its own entry, which keeps ids unique.
            if (t) {
                t->phase = TouchPhase::Began;
                t->position = e.position;
            } else {
                owner.push_back({e.id, TouchPhase::Began, e.position});
            }
            // Remembered so that an end arriving in the same collection is held back rather than
            // overwriting Began.
            touchesBegunThisFrame_.push_back(e.id);
            break;
        }
        case EventKind::TouchMove:
            if (t && t->phase != TouchPhase::Ended && t->phase != TouchPhase::Canceled) {
                // Began outlasts moves of the same frame, but the position follows them: a down at
                // (10, 10) and a move to (14, 10) read as Began at (14, 10).
                if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
                t->position = e.position;
            }
            break;
        case EventKind::TouchUp:
        case EventKind::TouchCancel:
            // An end for an id in neither list has nothing to finish and is dropped.
            if (!t) break;
            if (std::find(touchesBegunThisFrame_.begin(), touchesBegunThisFrame_.end(), e.id) !=
                touchesBegunThisFrame_.end()) {
                deferred_.push_back(e);  // let the frame see the touch begin first
                break;
            }
            t->phase = e.kind == EventKind::TouchUp ? TouchPhase::Ended : TouchPhase::Canceled;
            // A cancel event has no position of its own, so the touch keeps its last one.
            if (e.kind == EventKind::TouchUp) t->position = e.position;
            break;
        default:
            break;
    }
}

void InputState::applyMouseButton(const Event& e) {
    const int b = e.id;
    // A press belongs to the overlay when it begins in a claimed area; its release follows it.
    if (e.down && !mouseHeldRaw_[b]) mousePressClaimed_[b] = claimed(mousePosition_);
    // The choice made at the press also serves the release: pressed inside a claimed area and let
    // go outside it, the button still reports up to the overlay, and the game sees neither.
    ButtonState& m = mousePressClaimed_[b] ? claimedMouse_[b] : mouse_[b];
    // The raw flag filters repeats, so a second down without a release between gives no new edge,
    // and neither does a release without a press.
    if (e.down && !mouseHeldRaw_[b]) m.down = true;
    if (!e.down && mouseHeldRaw_[b]) m.up = true;
    mouseHeldRaw_[b] = e.down;
    m.held = e.down;
}

void InputState::collectInput() {
    // Areas recorded since the last collection come into force and the old ones are dropped. An
    // overlay that stops calling claimArea therefore loses its area one frame later.
    claims_.swap(claimsRecorded_);
    claimsRecorded_.clear();
    // What ended last frame is gone; what lasts and has not moved stands still.
    for (std::vector<Touch>* list : {&touches_, &claimedTouches_}) {
        std::erase_if(*list, [](const Touch& t) {
            return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        });
        for (Touch& t : *list) t.phase = TouchPhase::Stationary;
    }
    for (ButtonState& m : mouse_) m.down = m.up = false;
    for (ButtonState& m : claimedMouse_) m.down = m.up = false;
    keysDownThisFrame_.clear();
    keysUpThisFrame_.clear();
    touchesBegunThisFrame_.clear();

    // Events held back last frame come first, and everything queued behind them waits its turn.
    std::vector<Event> events;
    // The swap also empties deferred_, so the test in the loop below sees only what this
    // collection holds back.
    events.swap(deferred_);
    if (!events.empty()) {
        events.insert(events.end(), queue_.begin(), queue_.end());
        queue_.clear();
    } else {
        events.swap(queue_);
    }
    for (const Event& e : events) {
        switch (e.kind) {
            case EventKind::TouchDown:
            case EventKind::TouchMove:
            case EventKind::TouchUp:
            case EventKind::TouchCancel:
                // Once an end is held back, later begins and moves wait behind it; otherwise a new
                // touch with the same id could begin before the old one had ended. Ends still go
                // to applyTouchEvent, because a touch from an earlier frame may end now. Mouse and
                // key events are not held back.
                if (!deferred_.empty() && e.kind != EventKind::TouchUp &&
                    e.kind != EventKind::TouchCancel) {
                    deferred_.push_back(e);
                    break;
                }
                applyTouchEvent(e);
                break;
            case EventKind::MouseMove:
                // Applied in queue order, so a press later in the same queue is tested against
                // this position.
                mousePosition_ = e.position;
                break;
            case EventKind::MouseButton:
                applyMouseButton(e);
                break;
            case EventKind::KeyEvent: {
                const Key k = static_cast<Key>(e.id);
                // A further down for a key already held, such as a key repeat, gives no second
                // edge.
                if (e.down && !contains(keysHeld_, k)) {
                    keysHeld_.push_back(k);
                    keysDownThisFrame_.push_back(k);
                } else if (!e.down && contains(keysHeld_, k)) {
                    std::erase(keysHeld_, k);
                    keysUpThisFrame_.push_back(k);
                }
                break;
            }
        }
    }
    // A button pressed and released between two frames was still down this frame.
    for (int i = 0; i < 3; ++i) {
        if (mouse_[i].down) mouse_[i].held = true;
        if (claimedMouse_[i].down) claimedMouse_[i].held = true;
    }
    events.clear();
    // Both vectors are empty here. Keeping the larger buffer for queue_ spares a new allocation
    // while the next frame's events come in.
    if (queue_.capacity() < events.capacity()) queue_.swap(events);
}

bool InputState::keyDown(Key k) const { return contains(keysDownThisFrame_, k); }
// A key pressed and released between two collections has already left keysHeld_; the down list
// makes it count as held for that one frame.
bool InputState::keyHeld(Key k) const { return contains(keysHeld_, k) || keyDown(k); }

// Names match exactly, including case. The mouse part reads the game's buttons only, so a press
// claimed by the overlay never fires a named button.
bool InputState::buttonHeld(std::string_view name) const {
    if (name == "Fire1") return keyHeld(Key::LeftControl) || mouseHeld(MouseButton::Left);
    if (name == "Track") return mouseHeld(MouseButton::Left);
    return false;
}

bool InputState::buttonDown(std::string_view name) const {
    if (name == "Fire1") return keyDown(Key::LeftControl) || mouseDown(MouseButton::Left);
    if (name == "Track") return mouseDown(MouseButton::Left);
    return false;
}

// The two sources of "Fire1" are read apart: releasing Control while the left mouse button stays
// pressed gives buttonUp and buttonHeld in the same frame.
bool InputState::buttonUp(std::string_view name) const {
    if (name == "Fire1") return contains(keysUpThisFrame_, Key::LeftControl) || mouseUp(MouseButton::Left);
    if (name == "Track") return mouseUp(MouseButton::Left);
    return false;
}

}  // namespace engine
