/*
 * Runs scale animations made of one or more interpolator runs. ScaleIn and ScaleOut restart the
 * interpolator and set the direction in currentState, frameStep blends between the two ends of the
 * run, and RunEnded picks the next run or goes idle. loopCount tells the runs of one animation
 * apart. onCreate builds the interpolator, so it must come before a scaling request.
 */
#include "src/menus/clMenuScaler.h"

#include "engine/scene/SceneObject.h"

void clMenuScaler::onCreate() {
    currentState = initialState;
    if (!scaleSprite) scaleSprite = &sceneObject();
    interpolator.emplace(interpolationTime, 0.0f, interpolationLoopDelay);
    loopCount = 0;
    if (initialState == STATE_SCALE_OUT) SetScale(scaledInScale);
    if (initialState == STATE_SCALE_IN) SetScale(scaledOutScale);
}

void clMenuScaler::ScaleIn(bool bypassLoopCountReset) {
    if (!bypassLoopCountReset) loopCount = 0;
    // Loads the times afresh, so edits to the public fields count from the next run and a time
    // shortened by ScaleOut does not carry over.
    interpolator->updateParameters(interpolationTime, 0.0f, interpolationLoopDelay);
    interpolator->reset();
    interpolator->start();
    currentState = STATE_SCALE_IN;
}

void clMenuScaler::ScaleOut(bool bypassLoopCountReset) {
    if (!bypassLoopCountReset) loopCount = 0;
    float time = interpolationTime;
    float delay = interpolationLoopDelay;
    if (style == STYLE_OVERSHOT && proportionalOvershotTime) {
        // With overshot 0.2 and interpolationTime 0.5 the run lasts 0.1 s, in proportion to the
        // small distance back from the peak.
        time = overshot * interpolationTime;
        delay = overshot * interpolationLoopDelay;
    }
    interpolator->updateParameters(time, 0.0f, delay);
    interpolator->reset();
    interpolator->start();
    currentState = STATE_SCALE_OUT;
}

void clMenuScaler::SetScaledIn() {
    SetScale(scaledInScale);
    // Going idle stops a run in progress, which would otherwise overwrite this scale in the next
    // step.
    currentState = STATE_IDLE;
}

void clMenuScaler::SetScaledOut() {
    SetScale(scaledOutScale);
    currentState = STATE_IDLE;
}

void clMenuScaler::frameStep() {
    if (DEBUG_SCALE_IN_REQUEST) {
        DEBUG_SCALE_IN_REQUEST = false;
        ScaleIn(false);
    }
    if (DEBUG_SCALE_OUT_REQUEST) {
        DEBUG_SCALE_OUT_REQUEST = false;
        ScaleOut(false);
    }
    if (currentState != STATE_SCALE_IN && currentState != STATE_SCALE_OUT) return;

    const int result = interpolator->process();
    const float v = engine::clamp01(interpolator->currentIntepolationValue);
    const bool scalingIn = currentState == STATE_SCALE_IN;
    engine::Vec3 from = scalingIn ? scaledOutScale : scaledInScale;
    engine::Vec3 to = scalingIn ? scaledInScale : scaledOutScale;
    // With scaledOutScale 0, scaledInScale 1 and overshot 0.2, scaling in runs from 0 to 1.2 and
    // then from 1.2 to 1.
    if (style == STYLE_OVERSHOT) {
        // First run swells to the peak; the second settles from it.
        if (loopCount == 0) {
            to = PeakScale();
        } else {
            // The second run has the opposite direction, so its from is the scale to settle at; it
            // must be copied before the peak replaces it.
            to = from;
            from = PeakScale();
        }
    }
    SetScale(engine::lerp(from, to, v));
    // Comes last because RunEnded may change currentState and loopCount, which chose the ends of
    // the blend above.
    if (result == clInterpolator::DIR_CHANGED) RunEnded();
}

void clMenuScaler::RunEnded() {
    const bool wasScalingIn = currentState == STATE_SCALE_IN;
    switch (style) {
        case STYLE_DEFAULT:
            currentState = STATE_IDLE;
            break;
        case STYLE_LOOP:
            if (wasScalingIn)
                ScaleOut(false);
            else
                ScaleIn(false);
            break;
        case STYLE_LOOP_ONCE:
            if (++loopCount >= 2) {
                currentState = STATE_IDLE;
            } else if (wasScalingIn) {
                ScaleOut(true);
            } else {
                ScaleIn(true);
            }
            break;
        case STYLE_OVERSHOT:
            if (loopCount != 0) {
                currentState = STATE_IDLE;
            } else {
                // Marks the second run. The calls below pass true, since a reset to 0 would start
                // another swell instead of settling.
                loopCount = 1;
                if (wasScalingIn)
                    ScaleOut(true);
                else
                    ScaleIn(true);
            }
            break;
    }
}

engine::Vec3 clMenuScaler::PeakScale() const {
    return scaledInScale + engine::Vec3{overshot, overshot, overshot};
}

void clMenuScaler::SetScale(engine::Vec3 scale) {
    if (engine::SceneObject* target = scaleSprite.get()) target->transform().setLocalScale(scale);
}
