#pragma once

// Turns elapsed time into a value that runs from 0 to 1 over `interpolationTime`, after an
// optional start delay, then holds for `waveDelay` and sweeps back: a wave. Stepped once per
// frame step by its owner.
class clInterpolator {
public:
    static constexpr int INTERPOLATING = 0;
    static constexpr int DIR_CHANGED = 1;
    static constexpr int COMPLETED = 2;

    static constexpr int STATE_PAUSED = 0;
    static constexpr int STATE_RUNNING = 1;

    float interpolationTime = 0.0f;
    float internalInterpolationCurrentValue = 0.0f;
    float waveDelay = 0.0f;
    float waveStartDelay = 0.0f;
    int waveState = 0;
    float waveElapsedTime = 0.0f;
    int currentState = STATE_RUNNING;
    float currentIntepolationValue = 0.0f;
    float waveDirection = 1.0f;

    clInterpolator(float interpolationTime_, float waveDelay_, float waveStartDelay_);

    int process();
    void reset();
    void pause() { currentState = STATE_PAUSED; }
    void start() { currentState = STATE_RUNNING; }
    void updateParameters(float interpolationTime_, float waveDelay_, float waveStartDelay_);
    void setElapsedTime(float elapsed) { waveElapsedTime = elapsed; }
    float getElapsedTime() const { return waveElapsedTime; }
    void setInterpolationValue(float v) { internalInterpolationCurrentValue = v; }

    static float LinearToSquareInterpolation(float linearValue);
    static float LinearToSquareInvertedInterpolation(float linearValue);
    static float LinearToCosDoubleCycleInterpolation(float linearValue);
    static float LinearToCosInterpolation(float linearValue);
    static float LinearToCosInvertedInterpolation(float linearValue);

private:
    static constexpr int WAVE_START_DELAY = 0;
    static constexpr int WAVE_SWEEP = 1;
    static constexpr int WAVE_HOLD = 2;

    int sweep(float dt);
    void hold(float dt);
};
