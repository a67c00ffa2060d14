#pragma once

#include <optional>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Math.h"
#include "engine/scene/Ref.h"
#include "src/menus/clInterpolator.h"

// Animates the local scale of a scene object between a scaled-out and a scaled-in scale: once,
// back and forth for ever, there and back once, or swelling past the scaled-in scale and
// settling back (overshoot).
class clMenuScaler : public engine::Behaviour {
public:
    enum STATE {
        STATE_SCALE_IN = 0,
        STATE_IDLE = 1,
        STATE_SCALE_OUT = 2,
        STATE_OVERSHOT_IN = 3,
        STATE_OVERSHOT_OUT = 4,
    };
    enum STYLE { STYLE_DEFAULT = 0, STYLE_LOOP = 1, STYLE_LOOP_ONCE = 2, STYLE_OVERSHOT = 3 };

    STATE initialState = STATE_IDLE;
    STYLE style = STYLE_DEFAULT;
    STATE currentState = STATE_IDLE;
    engine::Ref<engine::SceneObject> scaleSprite;
    engine::Vec3 scaledOutScale{0.0f, 0.0f, 0.0f};
    engine::Vec3 scaledInScale{1.0f, 1.0f, 1.0f};
    float overshot = 0.0f;
    bool proportionalOvershotTime = false;
    float interpolationTime = 1.0f;
    float interpolationLoopDelay = 0.0f;
    bool DEBUG_SCALE_OUT_REQUEST = false;
    bool DEBUG_SCALE_IN_REQUEST = false;

    void onCreate() override;
    void frameStep() override;

    void ScaleIn(bool bypassLoopCountReset);
    void ScaleOut(bool bypassLoopCountReset);
    void SetScaledIn();
    void SetScaledOut();
    bool IsIdle() const { return style != STYLE_LOOP && currentState == STATE_IDLE; }

private:
    void SetScale(engine::Vec3 scale);
    engine::Vec3 PeakScale() const;
    void RunEnded();

    std::optional<clInterpolator> interpolator;
    int loopCount = 0;
};
