/*
 * Checks a wave that climbs from 0 to 1 and falls back, sampled once for each runtime step and
 * compared with written-out values and result codes. The three constructor arguments are the time
 * of one sweep, the wait at the end of a sweep and the wait before the first one. Other tests
 * cover pausing, changes in mid-wave and the easing functions, which need no runtime.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/Runtime.h"
#include "engine/scene/Time.h"
#include "src/menus/clInterpolator.h"

namespace {

struct Sample {
    float output;
    int result;
};

// Steps the runtime by `dt` and the interpolator once, `n` times.
std::vector<Sample> run(engine::Runtime& rt, clInterpolator& interp, int n, float dt) {
    std::vector<Sample> out;
    for (int i = 0; i < n; ++i) {
        // The runtime goes first because process() advances by the time of the latest step.
        rt.step(dt);
        const int r = interp.process();
        out.push_back({interp.currentIntepolationValue, r});
    }
    return out;
}

void expectSequence(const std::vector<Sample>& got, const std::vector<Sample>& want) {
    // An ASSERT leaves only this function, which is enough to keep the loop from reading past the
    // end of got.
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_FLOAT_EQ(got[i].output, want[i].output) << "step " << i;
        EXPECT_EQ(got[i].result, want[i].result) << "step " << i;
    }
}

constexpr int I = clInterpolator::INTERPOLATING;
constexpr int D = clInterpolator::DIR_CHANGED;
constexpr int C = clInterpolator::COMPLETED;

TEST(Interpolator, FullWaveAtQuarterSecondSteps) {
    engine::Runtime rt;
    clInterpolator interp(1.0f, 0.0f, 0.0f);
    // Each end is reported in the step that reaches it: DIR_CHANGED at 1, COMPLETED back at 0.
    expectSequence(run(rt, interp, 8, 0.25f), {{0.25f, I}, {0.5f, I}, {0.75f, I}, {1.0f, D},
                                               {0.75f, I}, {0.5f, I}, {0.25f, I}, {0.0f, C}});
}

TEST(Interpolator, StartDelaySweepsInTheCallThatReachesIt) {
    engine::Runtime rt;
    clInterpolator interp(1.0f, 0.0f, 0.5f);
    // The second call reaches the 0.5 s delay and sweeps by its full 0.25 s at once, so the output
    // is 0.25 there and not 0.
    expectSequence(run(rt, interp, 3, 0.25f), {{0.0f, I}, {0.25f, I}, {0.5f, I}});
}

TEST(Interpolator, WaveDelayCountsTheStepThatReachesTheEnd) {
    engine::Runtime rt;
    clInterpolator interp(1.0f, 0.5f, 0.0f);
    // The fourth step reaches 1 and already counts 0.25 s towards the 0.5 s wait. The fifth
    // completes the wait but still holds 1, and the sixth starts down at 0.75.
    expectSequence(run(rt, interp, 6, 0.25f),
                   {{0.25f, I}, {0.5f, I}, {0.75f, I}, {1.0f, D}, {1.0f, I}, {0.75f, I}});
}

TEST(Interpolator, TimeScaleZeroAdvancesByFixedStep) {
    engine::Runtime rt;
    engine::Time::setTimeScale(0.0f);
    clInterpolator interp(1.0f, 0.0f, 0.0f);
    rt.step(0.3f);
    interp.process();
    // With time stopped, a call advances by 0.016 s whatever the step was: 0.3 s and 0.01 s each
    // add the same amount, giving 0.032 after both.
    EXPECT_FLOAT_EQ(interp.currentIntepolationValue, 0.016f);
    rt.step(0.01f);
    interp.process();
    EXPECT_FLOAT_EQ(interp.currentIntepolationValue, 0.032f);
}

TEST(Interpolator, PausedKeepsItsOutputUntilStarted) {
    engine::Runtime rt;
    clInterpolator interp(1.0f, 0.0f, 0.0f);
    run(rt, interp, 1, 0.25f);
    interp.pause();
    // A paused call returns the ordinary running code, so the result does not reveal the pause.
    // The paused half second is not caught up later: the next value is 0.25 + 0.25 = 0.5.
    expectSequence(run(rt, interp, 2, 0.25f), {{0.25f, I}, {0.25f, I}});
    interp.start();
    expectSequence(run(rt, interp, 1, 0.25f), {{0.5f, I}});
}

TEST(Interpolator, SetInterpolationValueShowsAtTheNextProcess) {
    engine::Runtime rt;
    clInterpolator interp(1.0f, 0.0f, 0.0f);
    run(rt, interp, 1, 0.25f);
    interp.setInterpolationValue(0.6f);
    // The setter moves the inner position and leaves the visible output alone. The next call adds
    // its 0.25 to 0.6 and shows 0.85.
    EXPECT_FLOAT_EQ(interp.currentIntepolationValue, 0.25f);
    expectSequence(run(rt, interp, 1, 0.25f), {{0.85f, I}});
}

TEST(Interpolator, ResetAndUpdateParametersRestartTheWave) {
    engine::Runtime rt;
    clInterpolator interp(1.0f, 0.0f, 0.0f);
    // Five steps leave the wave on its way down, so the checks below show that the state and the
    // direction were both reset.
    run(rt, interp, 5, 0.25f);
    interp.updateParameters(0.5f, 0.0f, 0.25f);
    EXPECT_EQ(interp.waveState, 0);
    EXPECT_FLOAT_EQ(interp.waveDirection, 1.0f);
    // The first call reaches the 0.25 s delay and sweeps 0.25 / 0.5 = 0.5; the second reaches 1
    // and turns, and the third is back at 0.5.
    expectSequence(run(rt, interp, 3, 0.25f), {{0.5f, I}, {1.0f, D}, {0.5f, I}});
}

TEST(Interpolator, EasingsUseTheRoundedPi) {
    struct Row {
        float (*f)(float);
        float x;
        float want;
    };
    const Row rows[] = {
        {clInterpolator::LinearToSquareInterpolation, 0.0f, 0.0f},
        {clInterpolator::LinearToSquareInterpolation, 0.5f, 1.0f},
        {clInterpolator::LinearToSquareInterpolation, 0.75f, 0.75f},
        {clInterpolator::LinearToSquareInvertedInterpolation, 0.0f, 1.0f},
        {clInterpolator::LinearToSquareInvertedInterpolation, 0.5f, 0.0f},
        {clInterpolator::LinearToCosInterpolation, 0.0f, 0.0f},
        {clInterpolator::LinearToCosInterpolation, 1.0f, 0.5f - 0.5f * std::cos(3.14f)},
        {clInterpolator::LinearToCosInvertedInterpolation, 1.0f, 0.5f + 0.5f * std::cos(3.14f)},
        {clInterpolator::LinearToCosDoubleCycleInterpolation, 0.5f, 0.5f - 0.5f * std::cos(3.14f)},
        {clInterpolator::LinearToCosDoubleCycleInterpolation, 1.0f, 0.5f - 0.5f * std::cos(6.28f)},
    };
    for (const Row& r : rows) EXPECT_FLOAT_EQ(r.f(r.x), r.want) << "x = " << r.x;
    // With 3.14 and 6.28 in place of the exact values, the single curve ends just below 1 and the
    // double one just above 0. Code that waits for exactly 1 or 0 from them would wait for ever.
    EXPECT_LT(clInterpolator::LinearToCosInterpolation(1.0f), 1.0f);
    EXPECT_GT(clInterpolator::LinearToCosDoubleCycleInterpolation(1.0f), 0.0f);
}

}  // namespace
