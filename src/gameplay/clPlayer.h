#pragma once

#include <array>

#include "engine/physics/Physics2D.h"
#include "src/gameplay/clMonoBase.h"

// The player's piece: sits on one of five tracks, from the outer track 0 to the centre, 4.
class clPlayer : public clMonoBase {
public:
    static constexpr int cNUM_TRACKS = 5;
    const std::array<float, cNUM_TRACKS> cTRACK_POSITION{-3.5f, -2.65f, -1.95f, -1.25f, 0.0f};
    int32_t pTrack = 0;
    float pPosYOffset = 0.5f;

    void mStart();
    void mReset() override;
    void mSetPosYOffset(float aOffset);
    void mEventTrackForward();
    void mEventTrackBackward();
    void mSuicide();
    void mHit();
    void mDoVictoryFx();
    void onTriggerEnter(engine::Collider2D& other) override;

private:
    void mSetPosition();
};
