#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"

namespace engine {

class Camera;
class PhysicsWorld;

// An engine part that takes part in the frame beside the behaviours: drawing, particles, audio.
// Stages run in the order they were added.
class FrameStage {
public:
    virtual ~FrameStage() = default;
    // After the input is collected, before physics (frame step 1).
    virtual void beginFrame() {}
    // After the behaviours' "after all frame steps" moment (frame step 6): simulations on game time.
    virtual void afterFrameSteps() {}
    // Frame step 8: the cameras.
    virtual void draw() {}
    // Frame step 9, after the behaviours' GUI pass has recorded its drawing.
    virtual void gui() {}
    // The end of the frame: show what was drawn.
    virtual void present() {}
    // Time::requestMemoryReclaim(): drop what can be made again.
    virtual void reclaimMemory() {}
};

// One program run: the scene, time, input, physics, templates, delayed tasks, and the stages
// the platform layer installs. The frame order is the house plan's; step() runs one frame.
// While it lives it is the current runtime that the static facades (Time, Input, ...) read.
class Runtime {
public:
    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& current();
    static Runtime* currentOrNull();

    Scene& scene() { return *scene_; }
    InputState& input() { return input_; }
    TimeState& time() { return time_; }
    PhysicsWorld& physics() { return *physics_; }
    TemplateRegistry& templates() { return templates_; }

    void addStage(std::unique_ptr<FrameStage> stage);
    template <class T>
    T* stage() const {
        for (const auto& s : stages_)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }

    // One whole frame, `realElapsed` seconds after the previous one.
    void step(float realElapsed);
    // The application-quit moment for every behaviour; then the scene is cleared.
    void quit();
    // Asks the program's loop to end after this frame (Escape, closing the window).
    void requestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // Cameras in the order they draw (by depth, then creation).
    const std::vector<Camera*>& cameras() const;
    void addCamera(Camera& camera);
    void removeCamera(Camera& camera);

    // Delayed tasks on the frame loop, in game time, owned by a behaviour.
    void runAfter(Behaviour& owner, float seconds, std::function<void()> task);
    size_t pendingTaskCount() const { return tasks_.size(); }

    void reclaimMemory();

private:
    void runDueTasks();

    struct Task {
        Ref<Behaviour> owner;
        double due;
        std::function<void()> run;
    };

    Runtime* previous_ = nullptr;
    TimeState time_;
    InputState input_;
    TemplateRegistry templates_;
    std::unique_ptr<PhysicsWorld> physics_;
    std::unique_ptr<Scene> scene_;
    std::vector<std::unique_ptr<FrameStage>> stages_;
    mutable std::vector<Camera*> cameras_;
    std::vector<Task> tasks_;
    std::vector<Task> dueTasks_;
    bool quitRequested_ = false;
    bool quitDone_ = false;
};

}  // namespace engine
