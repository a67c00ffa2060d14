/*
 * Plays the single level pLevel again and again without menus. mPlayLevel builds the play engine
 * and the HUD, frameStep polls the fade from black and then enables the engine, and an end event
 * reports the result. After a delay the play is torn down and built anew. NTF_PAUSE toggles a
 * pause that halts this cycle, and afterFrameSteps watches for the input that ends it.
 */
#include "src/flow/clLevelRunner.h"

#include <cstdio>
#include <iostream>
#include <string>

#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "src/audio/clSoundManager.h"
#include "src/core/clNotificationCenter.h"
#include "src/core/clScreenFader.h"
#include "src/gameplay/clEngine.h"
#include "src/core/clGameData.h"
#include "src/core/clGameDefs.h"
#include "src/core/clGameRefs.h"
#include "src/gameplay/clHUD.h"
#include "src/gameplay/clMainCamera.h"
#include "src/gameplay/clPlayfield.h"
#include "src/persistence/clProfileManager.h"

namespace {
// The same depth as clFades::cDEPTH, so both would share one fade entry.
constexpr int kFadeDepth = -10;
}

void clLevelRunner::onCreate() {
    clNotificationCenter::AddObserver(this, "NTF_PAUSE");
    // Set at creation, before beforeFirstStep builds the play engine.
    clGameRefs::pGameFlowReceiver = &sceneObject();
}

const engine::MessageTable* clLevelRunner::messages() const {
    static const engine::MessageTable table{
        engine::handler("NTF_PAUSE", &clLevelRunner::NTF_PAUSE),
        engine::handler("mEventPlayerVictory", &clLevelRunner::mEventPlayerVictory),
        engine::handler("mEventPlayerGameOver", &clLevelRunner::mEventPlayerGameOver),
    };
    return &table;
}

void clLevelRunner::beforeFirstStep() { mPlayLevel(); }

// A win with 12.5 seconds left gives "result: victory 12.50"; a loss leaves the time out. The text
// is cut to fit the buffer if the number is extremely long.
std::string clLevelRunner::mResultLine(bool aVictory, float aSecondsLeft) {
    if (!aVictory) return "result: timeout";
    char text[48];
    std::snprintf(text, sizeof text, "result: victory %.2f", static_cast<double>(aSecondsLeft));
    return text;
}

void clLevelRunner::mPlayLevel() {
    if (clProfileManager* profile = clGameRefs::pProfileManager.get()) profile->mSetLevel(pLevel);
    clGameData::mReset();
    // Written after mReset so that the level holds whatever the reset does to the properties.
    clGameData::pProperties.pLevel = pLevel;
    clGameData::pGame.pRunning = true;
    engine::Scene& scene = sceneObject().scene();
    if (engine::SceneObject* engineObject = scene.instantiate(clGameDefs::cPREFAB_ENGINE_NAME)) {
        engineObject->setName(clGameDefs::cPREFAB_ENGINE_NAME);
        clGameRefs::pEngine.mAssign(*engineObject);
    }
    if (engine::SceneObject* hud = scene.instantiate(clGameDefs::cPREFAB_HUD_NAME)) clGameRefs::pHUD.mAssign(*hud);
    pPrgCtrl = enPrgCtrl::FadeIn;
}

void clLevelRunner::frameStep() {
    // Stops the restart delay as well as the polling of the fade.
    if (clGameData::pPaused) return;
    switch (pPrgCtrl) {
        case enPrgCtrl::FadeIn:
            // The kill flag removes the finished entry, so the next round starts a fresh fade from
            // full black. The state must change at the first false, or the next poll would begin
            // the fade again.
            if (!clScreenFader::mFade(kFadeDepth, engine::Color::black(), 1.0f, 0.0f, 1.0f, true)) {
                clGameData::pGame.pRunning = true;
                if (clEngine* engine = clGameRefs::pEngine.pScript.get()) engine->mEnabled(true);
                pPrgCtrl = enPrgCtrl::Play;
            }
            break;
        case enPrgCtrl::Ended:
            pDelayCounter += engine::Time::frameTime();
            if (pDelayCounter >= cRESTART_DELAY) {
                // The teardown has to come first: it destroys what the references point to and
                // empties them, so after mPlayLevel it would remove the new play. Both happen
                // within one frame step, unlike the reset in clGameManager.
                mDestroyPlay();
                mPlayLevel();
            }
            break;
        default:
            break;
    }
}

void clLevelRunner::afterFrameSteps() {
    // Resuming here, after every frame step, keeps the resuming tap away from the play engine.
    if (pPaused && mResumeAsked()) mSetPause(false);
}

void clLevelRunner::mEventPlayerVictory() { mEndLevel(true); }

void clLevelRunner::mEventPlayerGameOver() { mEndLevel(false); }

void clLevelRunner::mEndLevel(bool aVictory) {
    clGameData::pGame.pRunning = false;
    if (clHUD* hud = clGameRefs::pHUD.pScript.get()) hud->mEnabled(false);
    // Taken now, because the teardown before the next round resets the game data.
    const float left = clGameData::pProperties.pTime;
    // A callback, if set, replaces the printed line; it gets the time left after a loss too.
    if (pOnResult)
        pOnResult(aVictory, left);
    else
        std::cout << mResultLine(aVictory, left) << std::endl;
    pDelayCounter = 0.0f;
    pPrgCtrl = enPrgCtrl::Ended;
}

bool clLevelRunner::mResumeAsked() {
    // A touch on a handheld; on a desktop, where the mouse is the mouse, a click or a key.
    for (const engine::Touch& t : engine::Input::touches())
        if (t.phase == engine::TouchPhase::Began) return true;
    return engine::Input::mouseButtonDown(engine::MouseButton::Left) || engine::Input::keyDown(engine::Key::Space) ||
           engine::Input::keyDown(engine::Key::LeftControl);
}

void clLevelRunner::mDestroyPlay() {
    clGameData::mReset();
    if (clMainCamera* camera = clGameRefs::pMainCamera.pScript.get()) camera->mReset();
    if (clSoundManager* sound = clGameRefs::pSoundManager.get()) sound->mReset();
    if (clPlayfield* playfield = clGameRefs::pPlayfield.pScript.get()) playfield->mReset();
    engine::Scene& scene = sceneObject().scene();
    if (engine::SceneObject* e = clGameRefs::pEngine.pObject.get()) scene.destroy(*e);
    if (engine::SceneObject* h = clGameRefs::pHUD.pObject.get()) scene.destroy(*h);
    // Emptied after the destroy calls, which still need the objects, so no stale reference remains
    // if a prefab then fails to instantiate.
    clGameRefs::pEngine = {};
    clGameRefs::pHUD = {};
}

void clLevelRunner::NTF_PAUSE() { mSetPause(!pPaused); }

void clLevelRunner::mSetPause(bool aPaused) {
    // The shared flag stops frameStep, while the member tells afterFrameSteps to look for a
    // resuming input. No menu is involved here.
    pPaused = clGameData::pPaused = aPaused;
    engine::Time::setTimeScale(aPaused ? 0.0f : 1.0f);
    if (clSoundManager* sound = clGameRefs::pSoundManager.get()) sound->mPause(aPaused);
}
