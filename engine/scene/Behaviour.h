#pragma once

#include <functional>

#include "engine/scene/Component.h"
#include "engine/scene/Messages.h"

namespace engine {

class Collider2D;

// Game code lives in behaviours. The runtime calls their moments in the frame order of the
// house plan; a behaviour on an object that is not active in the hierarchy gets none of them.
class Behaviour : public Component {
public:
    // Inside instantiation (parents first), or when the object is first activated.
    virtual void onCreate() {}
    // Once, in the frame after creation, before the first frame step.
    virtual void beforeFirstStep() {}
    // Every frame.
    virtual void frameStep() {}
    // Every frame, once all frame steps and due delayed tasks have run.
    virtual void afterFrameSteps() {}
    // Every frame, after the cameras have drawn: immediate drawing through engine::Gui.
    virtual void guiPass() {}
    // A trigger volume started touching this object's collider, or this object's trigger
    // volume started touching another collider.
    virtual void onTriggerEnter(Collider2D& /*other*/) {}
    // Once, when the program ends.
    virtual void onApplicationQuit() {}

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
