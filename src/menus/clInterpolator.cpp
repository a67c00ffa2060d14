/*
 * Drives a value from 0 to 1 and back, over and over, with a wait before the first sweep and a
 * hold at each end. The owner calls process once per step and reads currentIntepolationValue; the
 * static functions reshape such a linear value into a curve.
 */
#include "src/menus/clInterpolator.h"

#include <cmath>

#include "src/menus/clMenuTime.h"

namespace {
// The easings were tuned with this rounded value, so it stays.
constexpr float cEASING_PI = 3.14f;
}  // namespace

clInterpolator::clInterpolator(float interpolationTime_, float waveDelay_, float waveStartDelay_)
    : interpolationTime(interpolationTime_), waveDelay(waveDelay_), waveStartDelay(waveStartDelay_) {}

int clInterpolator::process() {
    if (currentState == STATE_PAUSED) return INTERPOLATING;
    const float dt = mMenuTimeStep();
    if (waveState == WAVE_START_DELAY) {
        currentIntepolationValue = 0.0f;
        waveElapsedTime += dt;
        // On the step that ends the delay, the code goes on to sweep with the whole time step. A
        // start delay of 0 therefore costs no step.
        if (waveElapsedTime < waveStartDelay) return INTERPOLATING;
        waveState = WAVE_SWEEP;
        waveElapsedTime = 0.0f;
    }
    if (waveState == WAVE_SWEEP) {
        const int result = sweep(dt);
        // The hold starts in the step that reached the end, so with a waveDelay of 0 the direction
        // turns at once.
        if (waveState == WAVE_HOLD) hold(dt);
        return result;
    }
    hold(dt);
    return INTERPOLATING;
}

int clInterpolator::sweep(float dt) {
    // With an interpolation time of 0.5 and steps of 0.125, the value moves by 0.25 a step and
    // reaches 1 in four. Any overshoot is cut off.
    internalInterpolationCurrentValue += dt / interpolationTime * waveDirection;
    if (waveDirection > 0.0f && internalInterpolationCurrentValue >= 1.0f) {
        internalInterpolationCurrentValue = 1.0f;
        currentIntepolationValue = 1.0f;
        waveState = WAVE_HOLD;
        return DIR_CHANGED;
    }
    if (waveDirection < 0.0f && internalInterpolationCurrentValue <= 0.0f) {
        internalInterpolationCurrentValue = 0.0f;
        currentIntepolationValue = 0.0f;
        waveState = WAVE_HOLD;
        return COMPLETED;
    }
    currentIntepolationValue = internalInterpolationCurrentValue;
    return INTERPOLATING;
}

void clInterpolator::hold(float dt) {
    // Set before the direction may flip below, so the value stays at the end just reached.
    currentIntepolationValue = waveDirection > 0.0f ? 1.0f : 0.0f;
    waveElapsedTime += dt;
    if (waveElapsedTime >= waveDelay) {
        waveState = WAVE_SWEEP;
        waveElapsedTime = 0.0f;
        waveDirection = -waveDirection;
    }
}

// Leaves currentState alone, so a paused interpolator stays paused.
void clInterpolator::reset() {
    internalInterpolationCurrentValue = 0.0f;
    waveState = WAVE_START_DELAY;
    waveElapsedTime = 0.0f;
    currentIntepolationValue = 0.0f;
    waveDirection = 1.0f;
}

void clInterpolator::updateParameters(float interpolationTime_, float waveDelay_, float waveStartDelay_) {
    interpolationTime = interpolationTime_;
    waveDelay = waveDelay_;
    waveStartDelay = waveStartDelay_;
    reset();
}

// Rises and falls within one pass: 0 gives 0, 0.25 gives 0.75, 0.5 gives 1 and 1 gives 0 again.
float clInterpolator::LinearToSquareInterpolation(float linearValue) {
    const float u = 2.0f * linearValue - 1.0f;
    return 1.0f - u * u;
}

float clInterpolator::LinearToSquareInvertedInterpolation(float linearValue) {
    const float u = 2.0f * linearValue - 1.0f;
    return u * u;
}

float clInterpolator::LinearToCosDoubleCycleInterpolation(float linearValue) {
    return 0.5f - 0.5f * std::cos(2.0f * (cEASING_PI * linearValue));
}

// Climbs once, slowly at both ends. Because of the rounded constant, an input of 1 ends a hair
// below 1.
float clInterpolator::LinearToCosInterpolation(float linearValue) {
    return 0.5f - 0.5f * std::cos(cEASING_PI * linearValue);
}

float clInterpolator::LinearToCosInvertedInterpolation(float linearValue) {
    return 0.5f + 0.5f * std::cos(cEASING_PI * linearValue);
}
