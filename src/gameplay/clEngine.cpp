/*
 * Drives a level as a state machine stepped once per frame: build the objects, wait to be switched
 * on, start, then alternate between play and a short pause after each collision until victory or
 * game over. The mEvent methods only freeze things and set the next state; the matching message
 * goes out in a later frame step. Taps and the countdown are handled in the Process state alone.
 * The maze and player references may be empty, so each use checks them.
 */
#include "src/gameplay/clEngine.h"

#include "engine/physics/Physics2D.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "src/audio/clSoundManager.h"
#include "src/core/clGameData.h"
#include "src/core/clGameDefs.h"
#include "src/core/clGameRefs.h"
#include "src/gameplay/clHUD.h"
#include "src/gameplay/clMaze.h"
#include "src/gameplay/clPlayer.h"

namespace {

void playSound(int aSound) {
    if (clSoundManager* sound = clGameRefs::pSoundManager.get()) sound->mPlaySound(aSound);
}

// Tells whoever is registered to receive the level's end, by calling its method of that name.
// Named dispatch keeps the play engine free of the receiver's type and dependencies.
void tellGameFlow(const char* aEvent) {
    if (engine::SceneObject* receiver = clGameRefs::pGameFlowReceiver.get()) receiver->sendMessage(aEvent);
}

constexpr float kRayLength = 0.75f;

}  // namespace

void clEngine::onCreate() {
    // The ray casts take a bit mask, not a layer number: layer 8 becomes 1 << 8 = 256.
    const int layer = engine::Layers::nameToLayer(clGameDefs::cLAYERMASK_DOORS);
    // An unknown layer (-1) wraps to bit 31, as a shift by a count taken modulo 32 would.
    pLayerMask = static_cast<int32_t>(1u << (((layer % 32) + 32) % 32));
}

void clEngine::beforeFirstStep() {
    // A new control box starts disabled, so taps are ignored until the Start state enables them.
    pControlBox = std::make_unique<clControlBox>();
    pPrgCtrl = enPrgCtrl::Initiate;
    pEnabled = true;
}

void clEngine::mInitiate() {
    mCreateMaze();
    mCreatePlayer();
}

void clEngine::frameStep() {
    // A pause stops the whole machine, including the countdown and the wait after a collision.
    if (!pEnabled || clGameData::pPaused) return;
    pDeltaTime = engine::Time::frameTime();
    switch (pPrgCtrl) {
        case enPrgCtrl::Initiate:
            mInitiate();
            // With the engine off, the Start state waits for mEnabled(true), while the maze and
            // the piece already exist and can be seen during the fade.
            pEnabled = false;  // the game flow controller switches the engine on after its fade
            pPrgCtrl = enPrgCtrl::Start;
            break;
        case enPrgCtrl::Start:
            playSound(clGameDefs::cSOUND_START);
            if (clPlayer* player = pPlayer.get()) player->mStart();
            if (clMaze* maze = pMaze.get()) maze->mEnabled(true);
            mEnableControls(true);
            pPrgCtrl = enPrgCtrl::Process;
            break;
        case enPrgCtrl::Process:
            mControls();
            mTime();
            break;
        case enPrgCtrl::Collision:
            // This pTime is the wait after a collision, not the level's clock. The clock stands
            // still meanwhile, because mTime runs only in Process. After at least 0.5 s the
            // counter returns to 0, ready for the next collision, and the piece starts again.
            pTime += pDeltaTime;
            if (pTime >= cCOlLISION_TIME) {
                pTime = 0.0f;
                if (clPlayer* player = pPlayer.get()) player->mStart();
                mEnableControls(true);
                pPrgCtrl = enPrgCtrl::Process;
            }
            break;
        case enPrgCtrl::Victory:
            tellGameFlow("mEventPlayerVictory");
            // Going to Null makes the report a single one; the machine then stays idle.
            pPrgCtrl = enPrgCtrl::Null;
            break;
        case enPrgCtrl::GameOver:
            tellGameFlow("mEventPlayerGameOver");
            pPrgCtrl = enPrgCtrl::Null;
            break;
        case enPrgCtrl::Null:
            break;
    }
}

void clEngine::mCreateMaze() {
    engine::SceneObject* maze = sceneObject().scene().instantiate(clGameDefs::cPREFAB_MAZE_NAME);
    if (!maze) return;
    maze->setName(clGameDefs::cPREFAB_MAZE_NAME);
    maze->setParent(&sceneObject());
    maze->transform().setPosition({0.0f, cPOSITION_Y, 0.0f});
    pMaze = maze->getComponent<clMaze>();
}

void clEngine::mCreatePlayer() {
    engine::SceneObject* player = sceneObject().scene().instantiate(
        std::string(clGameDefs::cPREFAB_CHARACTERS_PATH) + clGameDefs::cPREFAB_PLAYER_NAME);
    if (!player) return;
    player->setName(clGameDefs::cPREFAB_PLAYER_NAME);
    player->setParent(&sceneObject());
    pPlayer = player->getComponent<clPlayer>();
    // The piece is given the same offset the maze was placed at, 0.5, so that the two agree.
    if (clPlayer* piece = pPlayer.get()) piece->mSetPosYOffset(cPOSITION_Y);
}

// Casts a ray 0.75 units up and then down from the piece, seeing only the doors layer. Up is
// tested first and wins if doors are within reach both ways. Each hit must return, or the tap
// would fall through to mSuicide.
void clEngine::mControls() {
    clPlayer* player = pPlayer.get();
    if (!player || !pControlBox || !pControlBox->pEnabled ||
        !pControlBox->mIsControlDown(clControlBox::enControlButton::Action))
        return;
    const engine::Vec2 from = player->transform().position().xy();
    const auto mask = static_cast<uint32_t>(pLayerMask);
    if (engine::Physics2D::raycast(from, {0.0f, 1.0f}, kRayLength, mask)) {
        player->mEventTrackForward();
        return;
    }
    if (engine::Physics2D::raycast(from, {0.0f, -1.0f}, kRayLength, mask)) {
        player->mEventTrackBackward();
        return;
    }
    player->mSuicide();
}

void clEngine::mTime() {
    clGameData::pProperties.pTime -= pDeltaTime;
    // The clock is clamped to 0 before the HUD is refreshed below, so the last value shown is
    // 00.00 and not a small negative number. Game over leaves the Process state, so the sound
    // plays once.
    if (clGameData::pProperties.pTime <= 0.0f) {
        playSound(clGameDefs::cSOUND_OUT_OF_TIME);
        clGameData::pProperties.pTime = 0.0f;
        mEventGameOver();
    }
    if (clHUD* hud = clGameRefs::pHUD.pScript.get()) hud->mUpdateValues();
}

void clEngine::mEnableControls(bool aEnabled) {
    if (pControlBox) pControlBox->mEnabled(aEnabled);
}

// Stops input, piece and maze at once, so nothing moves on before the Victory state reports the
// win.
void clEngine::mEventVictory() {
    mEnableControls(false);
    if (clPlayer* player = pPlayer.get()) {
        player->mDoVictoryFx();
        player->mEnabled(false);
    }
    if (clMaze* maze = pMaze.get()) maze->mEnabled(false);
    pPrgCtrl = enPrgCtrl::Victory;
}

void clEngine::mEventGameOver() {
    mEnableControls(false);
    if (clPlayer* player = pPlayer.get()) player->mEnabled(false);
    if (clMaze* maze = pMaze.get()) maze->mEnabled(false);
    pPrgCtrl = enPrgCtrl::GameOver;
}

// Unlike the two endings, this leaves the maze enabled, so only the piece and the controls stop
// during the wait.
void clEngine::mEventCollision() {
    mEnableControls(false);
    if (clPlayer* player = pPlayer.get()) player->mReset();
    pPrgCtrl = enPrgCtrl::Collision;
}
