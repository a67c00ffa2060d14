/*
 * Carries a colour fade from request to end. A request restarts the interpolator and sets
 * currentState, frameStep turns the interpolator's value into a colour through Blend, and
 * FadeEnded stops or starts the opposite fade. currentState also gives Blend its direction. The
 * interpolator is built in onCreate, so fades must be requested after that.
 */
#include "src/menus/clMenuColorFader.h"

#include "engine/platform/Log.h"
#include "engine/scene/SceneObject.h"

void clMenuColorFader::onCreate() {
    currentState = initialState;
    if (!fadeSprite) fadeSprite = getComponent<engine::SpriteRenderer>();
    if (fadeSprite) {
        targetIsSprite = true;
    } else {
        if (!textObject) textObject = getComponent<engine::TextLabel>();
        if (textObject)
            targetIsSprite = false;
        else
            engine::log("ERROR: No sprite or Textmesh found!");
    }
    interpolator.emplace(interpolationTime, 0.0f, 0.0f);
    loopCount = 0;
    // Puts the target at the starting end of its first fade, so its authored colour does not show
    // before the first step.
    if (initialState == STATE_FADE_OUT) SetColor(fadedInColor);
    if (initialState == STATE_FADE_IN) SetColor(fadedOutColor);
}

void clMenuColorFader::FadeIn(bool bypassLoopCountReset) { Restart(STATE_FADE_IN, bypassLoopCountReset); }

void clMenuColorFader::FadeOut(bool bypassLoopCountReset) { Restart(STATE_FADE_OUT, bypassLoopCountReset); }

void clMenuColorFader::Restart(STATE state, bool bypassLoopCountReset) {
    interpolator->reset();
    interpolator->start();
    currentState = state;
    if (!bypassLoopCountReset) loopCount = 0;
}

void clMenuColorFader::frameStep() {
    if (DEBUG_FADE_IN_REQUEST) {
        DEBUG_FADE_IN_REQUEST = false;
        FadeIn(false);
    }
    if (DEBUG_FADE_OUT_REQUEST) {
        DEBUG_FADE_OUT_REQUEST = false;
        FadeOut(false);
    }
    if (currentState == STATE_IDLE) return;
    const int result = interpolator->process();
    SetColor(Blend(engine::clamp01(interpolator->currentIntepolationValue)));
    // Must follow SetColor: FadeEnded may flip currentState, and Blend would then read this last
    // value in the opposite direction.
    if (result == clInterpolator::DIR_CHANGED) FadeEnded();
}

engine::Color clMenuColorFader::Blend(float v) const {
    const bool fadingIn = currentState == STATE_FADE_IN;
    const engine::Color& from = fadingIn ? fadedOutColor : fadedInColor;
    const engine::Color& to = fadingIn ? fadedInColor : fadedOutColor;
    if (lerpRgb) return engine::lerp(from, to, v);
    // With alphas 0 and 1, v = 0.25 gives 0.25 while fading in and 1 + (0 - 1) * 0.25 = 0.75 while
    // fading out.
    return {fadedInColor.r, fadedInColor.g, fadedInColor.b, from.a + (to.a - from.a) * v};
}

void clMenuColorFader::FadeEnded() {
    const bool wasFadingIn = currentState == STATE_FADE_IN;
    switch (style) {
        case STYLE_DEFAULT:
            currentState = STATE_IDLE;
            break;
        case STYLE_LOOP:
            if (wasFadingIn)
                FadeOut(false);
            else
                FadeIn(false);
            break;
        case STYLE_LOOP_ONCE:
            // The first end makes the count 1 and starts the return fade, passing true to keep the
            // count; the second makes it 2 and stops.
            if (++loopCount >= 2) {
                currentState = STATE_IDLE;
            } else if (wasFadingIn) {
                FadeOut(true);
            } else {
                FadeIn(true);
            }
            break;
    }
}

void clMenuColorFader::SetColor(engine::Color color) {
    if (targetIsSprite) {
        if (engine::SpriteRenderer* sprite = fadeSprite.get()) sprite->color = color;
    } else if (engine::TextLabel* label = textObject.get()) {
        label->color = color;
    }
}
