#pragma once

#include <vector>

#include "engine/scene/Runtime.h"

namespace engine {

class ParticleSystem;

// Runs every particle system of active objects on game time, after the frame steps.
class ParticleStage : public FrameStage {
public:
    explicit ParticleStage(Runtime& runtime);
    void add(ParticleSystem& system);
    void remove(ParticleSystem& system);
    void afterFrameSteps() override;

private:
    Runtime& runtime_;
    std::vector<ParticleSystem*> systems_;
};

}  // namespace engine
