#pragma once

#include <functional>

#include "engine/scene/Component.h"
#include "engine/scene/Messages.h"

namespace engine {

class Collider2D;

// Game code lives in behaviours. The runtime calls their moments in the frame order of the
// house plan; a behaviour on an object that is not active in the hierarchy gets none of them.
// Each moment's contract reads: when it runs; the time it sees; what it may do. "The frame's
// time" is Time::frameTime() and Time::gameClock() as the frame began (both 0 before the first
// frame; the frame time is 0 while the time scale is 0). Objects made in a moment get "on
// creation" at once and their first frame step as said; a destroyed object keeps its moments
// until the frame's destruction step (after "after all frame steps"); a pause (time scale 0)
// holds from the next frame's time on.
class Behaviour : public Component {
public:
    // Inside instantiation (parents first), on being added to an active object, or at its first
    // activation; the time of whatever made it; may create, destroy (itself too) and pause.
    virtual void onCreate() {}
    // Frame step 3 of the first frame that begins after creation, in creation order; the frame's
    // time; may create (those start in this same step), destroy and pause.
    virtual void beforeFirstStep() {}
    // Frame step 4, every frame, in no order that any part may rely on; the frame's time; may
    // create (those step from the next frame on), destroy and pause.
    virtual void frameStep() {}
    // Frame step 6, once every frame step and due delayed task has run; the frame's time; may
    // create (those start next frame), destroy and pause.
    virtual void afterFrameSteps() {}
    // Frame step 9, after the cameras have drawn: immediate drawing through engine::Gui; the
    // frame's time; may create and pause; what it destroys goes at the next destruction step.
    virtual void guiPass() {}
    // Frame step 2, when a trigger volume starts touching this object's collider or this
    // object's trigger volume another, even before the first frame step; the frame's time; may
    // create, destroy and pause.
    virtual void onTriggerEnter(Collider2D& /*other*/) {}
    // Once, as the run ends after its last frame; the last frame's time; what it makes or
    // destroys does not outlast the moment, for the scene is cleared next.
    virtual void onApplicationQuit() {}
    // Between two frames, when the application loses the player (its window loses the focus or
    // is minimised or hidden; on a phone it goes to the background), with true, and when it has
    // the player again, with false; each change once. The last frame's time; may create,
    // destroy and pause.
    virtual void onApplicationPause(bool /*paused*/) {}

    // The names this behaviour's class answers by named-method dispatch.
    virtual const MessageTable* messages() const { return nullptr; }

    // Runs `task` once `seconds` of game time have passed; dropped if this behaviour is
    // destroyed first.
    void runAfter(float seconds, std::function<void()> task);

    bool hasBeenCreated() const { return created_; }
    bool hasStarted() const { return started_; }

protected:
    void onAttached() override;
    void onDetached() override;

private:
    friend class Scene;
    bool created_ = false;
    bool started_ = false;
};

}  // namespace engine
