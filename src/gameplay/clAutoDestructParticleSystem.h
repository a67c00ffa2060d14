#pragma once

#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "src/gameplay/clParticleData.h"

// On the root of a particle effect: destroys the effect once every one of its systems has finished.
class clAutoDestructParticleSystem : public engine::Behaviour {
public:
    bool autoDestruct = true;
    bool overrideLayer = false;
    std::string sortingLayerName;
    std::vector<clParticleData> particles;  // set in the template

    void onCreate() override;
    void afterFrameSteps() override;
    void KillLoop();
    void KillLoop(float timeToLive);
};
