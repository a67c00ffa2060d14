#pragma once

namespace engine {

// An engine part that lives as long as its runtime and takes part in the frame where it has
// work to do: the input state, the physics world, the camera list, drawing, particles, audio.
// Each hook is one step of the frame; every stage gets a hook in the order the stages came.
class FrameStage {
public:
    virtual ~FrameStage() = default;
    // Frame step 1: the events since the last frame become this frame's input.
    virtual void collectInput() {}
    // Still frame step 1, once the input is there: what starts the frame (sources advance).
    virtual void beginFrame() {}
    // Frame step 2: colliders take their objects' poses; trigger entries are delivered.
    virtual void stepPhysics() {}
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

}  // namespace engine
