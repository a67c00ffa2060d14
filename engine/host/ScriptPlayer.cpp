/*
 * Carries out script actions by pushing events through EventPump's static functions or by calling
 * the runtime and its stages directly. playFrame first runs the script's actions for the frame,
 * then the finger lifts that tapObject queued in later_ one frame earlier. Frames must be played
 * one after the other without gaps, since a lift is performed only on its exact frame. A tap that
 * finds no target is logged and remembered in failed_, and the run goes on.
 */
#include "engine/host/ScriptPlayer.h"

#include <string>
#include <utility>

#include "engine/host/EventPump.h"
#include "engine/host/Stages.h"
#include "engine/physics/Physics2D.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraList.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Screen.h"

namespace engine {
namespace {

// All scripted touches share this id, so a move or a lift belongs to the finger put down before
// it.
constexpr int64_t kScriptFinger = 1;

// The last active camera whose mask shows the object, or null.
const Camera* cameraShowing(Runtime& runtime, const SceneObject& object) {
    // Later cameras overwrite earlier ones, so the one drawn on top wins.
    const Camera* seenBy = nullptr;
    for (const Camera* c : CameraList::of(runtime).inDrawOrder())
        if (c->sceneObject().activeInHierarchy() && (c->cullingMask & (1u << object.layer()))) seenBy = c;
    return seenBy;
}

}  // namespace

ScriptPlayer::ScriptPlayer(Runtime& runtime, Script script, Window* window)
    : runtime_(runtime), script_(std::move(script)), window_(window) {}

void ScriptPlayer::playFrame(uint64_t frame) {
    script_.runFrame(frame, [&](const ScriptAction& a) { perform(a, frame); });
    // Only lifts are queued here, and performing one adds nothing to later_, so the loop may walk
    // the vector directly. A tap queued just above is due at frame + 1 and waits for the next
    // call.
    for (const ScriptAction& a : later_)
        if (a.frame == frame) perform(a, frame);
    std::erase_if(later_, [frame](const ScriptAction& a) { return a.frame <= frame; });
}

void ScriptPlayer::tapObject(const ScriptAction& a, uint64_t frame) {
    SceneObject* o = runtime_.scene().find(a.text);
    Collider2D* collider = o ? o->getComponent<Collider2D>() : nullptr;
    const Camera* seenBy = collider ? cameraShowing(runtime_, *o) : nullptr;
    if (!seenBy) {
        log("ERROR: script line " + std::to_string(a.line) + ": no active object " + a.text +
            " with a 2D collider that a camera shows");
        failed_ = true;
        return;
    }
    const Screen& screen = Screen::of(runtime_);
    // The collider's offset is in the object's own space, so the object's position, rotation and
    // scale all have to be applied to it.
    const Vec2 centre = o->transform().localToWorld().apply(collider->offset);
    const Vec2 onScreen = seenBy->worldToScreenPoint({centre, 0.0f}).xy();
    // Window pixels, from the top left of the output that holds the picture.
    const Vec2 p{static_cast<float>(screen.left()) + onScreen.x,
                 static_cast<float>(screen.top() + screen.height()) - onScreen.y};
    EventPump::pushFinger(TouchPhase::Began, kScriptFinger, p.x, p.y, screen.outputWidth(), screen.outputHeight());
    // The lift keeps the point of the press, even if the object moves or disappears in between.
    later_.push_back({frame + 1, ScriptAction::Kind::TouchUp, p.x, p.y, {}, a.line});
}

void ScriptPlayer::perform(const ScriptAction& a, uint64_t frame) {
    // Read again for each action, because a resize can change the output during the run.
    const int w = Screen::of(runtime_).outputWidth(), h = Screen::of(runtime_).outputHeight();
    using K = ScriptAction::Kind;
    switch (a.kind) {
        case K::TouchDown: EventPump::pushFinger(TouchPhase::Began, kScriptFinger, a.x, a.y, w, h); break;
        case K::TouchMove: EventPump::pushFinger(TouchPhase::Moved, kScriptFinger, a.x, a.y, w, h); break;
        case K::TouchUp: EventPump::pushFinger(TouchPhase::Ended, kScriptFinger, a.x, a.y, w, h); break;
        case K::MouseDown:
            // The pointer moves to the point before the button goes down there, as it would with a
            // real mouse.
            EventPump::pushMouseMotion(a.x, a.y);
            EventPump::pushMouseButton(a.x, a.y, true);
            break;
        case K::MouseUp: EventPump::pushMouseButton(a.x, a.y, false); break;
        case K::KeyDown: EventPump::pushKey(a.text, true); break;
        case K::KeyUp: EventPump::pushKey(a.text, false); break;
        case K::TapObject: tapObject(a, frame); break;
        case K::Screenshot: requestScreenshot(runtime_, a.text); break;
        case K::Resize: resizeOutput(runtime_, window_, static_cast<int>(a.x), static_cast<int>(a.y)); break;
        case K::FocusLost: EventPump::pushLifecycle(EventPump::Lifecycle::FocusLost); break;
        case K::FocusGained: EventPump::pushLifecycle(EventPump::Lifecycle::FocusGained); break;
        case K::Background: EventPump::pushLifecycle(EventPump::Lifecycle::Background); break;
        case K::Foreground: EventPump::pushLifecycle(EventPump::Lifecycle::Foreground); break;
        case K::Quit: runtime_.requestQuit(); break;
    }
}

}  // namespace engine
