/*
 * Moves the piece between tracks and reports victory and collisions to the engine, with sound and
 * particles. Each move changes pTrack and then calls mSetPosition, which derives the position from
 * it. Sounds and engine events are skipped when their receiver is not registered.
 */
#include "src/gameplay/clPlayer.h"

#include "engine/scene/SceneObject.h"
#include "src/audio/clSoundManager.h"
#include "src/gameplay/clEngine.h"
#include "src/core/clGameDefs.h"
#include "src/core/clGameRefs.h"

namespace {

void playSound(int aSound) {
    if (clSoundManager* sound = clGameRefs::pSoundManager.get()) sound->mPlaySound(aSound);
}

clEngine* playEngine() { return clGameRefs::pEngine.pScript.get(); }

}  // namespace

// The track's height is shifted by the offset: with 0.5, track 0 lies at -3.0 and track 4 at 0.5.
// pTrack must stay within 0 to 4.
void clPlayer::mSetPosition() {
    transform().setPosition({0.0f, pPosYOffset + cTRACK_POSITION[static_cast<size_t>(pTrack)], 0.0f});
}

void clPlayer::mEventTrackForward() {
    // Fired before the track changes, so the effect appears at the place the piece is leaving.
    mFireParticle(clGameDefs::cPARTICLE_GHOST, transform().position());
    playSound(clGameDefs::cSOUND_MOVE);
    if (pTrack < cNUM_TRACKS - 1) ++pTrack;
    mSetPosition();
    // Four steps forward from track 0 reach track 4. The piece is already placed there when the
    // engine hears of the victory.
    if (pTrack == cNUM_TRACKS - 1)
        if (clEngine* engine = playEngine()) engine->mEventVictory();
}

void clPlayer::mEventTrackBackward() {
    // On the outer track there is nowhere to go back to, so neither sound nor movement follows.
    if (pTrack < 1) return;
    playSound(clGameDefs::cSOUND_MOVE);
    --pTrack;
    mSetPosition();
}

void clPlayer::mSuicide() {
    // The ring wall sits above the piece: higher above the outer track.
    const engine::Vec3 at = transform().position() + engine::Vec3(0.0f, pTrack == 0 ? 0.7f : 0.55f, 0.0f);
    mFireParticle(clGameDefs::cPARTICLE_COLLISION, at);
    if (clEngine* engine = playEngine()) engine->mEventCollision();
    playSound(clGameDefs::cSOUND_DEATH);
}

void clPlayer::mHit() {
    mFireParticle(clGameDefs::cPARTICLE_COLLISION, transform().position());
    if (clEngine* engine = playEngine()) engine->mEventCollision();
    playSound(clGameDefs::cSOUND_DEATH);
}

void clPlayer::onTriggerEnter(engine::Collider2D& other) {
    if (!other.sceneObject().compareTag(clGameDefs::cTAG_BARRIER)) return;
    // Only while the level runs: a barrier resting on the starting track during the fade-in would
    // otherwise overwrite the engine's waiting state, and the level would start with its rings still.
    const clEngine* engine = playEngine();
    if (engine && engine->pPrgCtrl == clEngine::enPrgCtrl::Process) mHit();
}

void clPlayer::mDoVictoryFx() {
    mFireParticle(clGameDefs::cPARTICLE_GOAL, transform().position());
    playSound(clGameDefs::cSOUND_GOAL);
}

void clPlayer::mStart() {
    pTrack = 0;
    mSetPosition();
    sceneObject().setActive(true);
}

void clPlayer::mReset() {
    pTrack = 0;
    mSetPosition();
    sceneObject().setActive(false);
}

// Puts the piece back on track 0. The offset outlasts mStart and mReset, which change only the
// track and the active state.
void clPlayer::mSetPosYOffset(float aOffset) {
    pTrack = 0;
    pPosYOffset = aOffset;
    mSetPosition();
}
