#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

class clMenuColorFader;

// The darkening layer behind an open screen or popup. It fades itself in when created and,
// once asked, fades out and destroys its own scene object.
class clFadeShadow : public engine::Behaviour {
public:
    static constexpr int STATE_FADE_IN = 0;
    static constexpr int STATE_IDLE = 1;
    static constexpr int STATE_FADE_OUT = 2;
    static constexpr int STATE_WAIT_DIE = 3;

    engine::Ref<clMenuColorFader> fader;
    int currentState = STATE_FADE_IN;

    void beforeFirstStep() override;
    void frameStep() override;

    // Carried out as soon as the shadow has finished fading in.
    void RequestfadeOut() { fadeOutWasRequested = true; }

private:
    static constexpr float cDIE_DELAY = 0.1f;

    bool FaderIsIdle() const;

    bool fadeOutWasRequested = false;
};
