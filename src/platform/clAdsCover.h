#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

// Moves the cover behind the banner lower on tall screens: once, on the first frame step in which
// the menu camera has found the screen tall, and only within the first seconds of the run.
class clAdsCover : public engine::Behaviour {
public:
    static constexpr float cTALL_SCREEN_SHIFT = 0.75f;
    static constexpr float cWATCH_TIME = 2.0f;

    engine::Ref<engine::SceneObject> adsCover;
    float elapsedTime = 0.0f;
    // Cleared once the cover has moved or the watch time is over; the frame step does nothing then.
    bool enabled = true;

    void frameStep() override;
};
