#pragma once

#include <optional>

#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Math.h"
#include "src/menus/clInterpolator.h"

// Fades the colour of one sprite, or else one text label, between a faded-out and a faded-in
// colour: once, back and forth for ever, or there and back once.
class clMenuColorFader : public engine::Behaviour {
public:
    enum STATE { STATE_FADE_IN = 0, STATE_IDLE = 1, STATE_FADE_OUT = 2 };
    enum STYLE { STYLE_DEFAULT = 0, STYLE_LOOP = 1, STYLE_LOOP_ONCE = 2 };

    STATE initialState = STATE_FADE_IN;
    STYLE style = STYLE_DEFAULT;
    STATE currentState = STATE_FADE_IN;
    engine::Ref<engine::SpriteRenderer> fadeSprite;
    engine::Ref<engine::TextLabel> textObject;
    engine::Color fadedOutColor{1.0f, 1.0f, 1.0f, 0.0f};
    engine::Color fadedInColor{1.0f, 1.0f, 1.0f, 1.0f};
    // When false only the alpha is blended; r, g, b stay those of fadedInColor.
    bool lerpRgb = false;
    float interpolationTime = 1.0f;
    bool DEBUG_FADE_OUT_REQUEST = false;
    bool DEBUG_FADE_IN_REQUEST = false;

    void onCreate() override;
    void frameStep() override;

    void FadeIn(bool bypassLoopCountReset);
    void FadeOut(bool bypassLoopCountReset);
    void SetFadedIn() { SetColor(fadedInColor); }
    void SetFadedOut() { SetColor(fadedOutColor); }
    bool IsIdle() const { return style != STYLE_LOOP && currentState == STATE_IDLE; }

private:
    void Restart(STATE state, bool bypassLoopCountReset);
    engine::Color Blend(float v) const;
    void SetColor(engine::Color color);
    void FadeEnded();

    std::optional<clInterpolator> interpolator;
    int loopCount = 0;
    bool targetIsSprite = true;
};
