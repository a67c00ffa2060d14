/*
 * Drives the game's flow as a state machine: pPrgCtrl picks the phase in frameStep, while
 * pMainMenu, pStartSeq and pResetGame hold the place within a phase. mPlayGame builds the play
 * engine and the HUD, the start sequence fades in and enables the engine, and the manager then
 * idles in Game until an event reports the end. The results phase waits a moment before asking for
 * its screen. A reset fades to black, clears the data, destroys the play's objects and ends in the
 * menu or a new play.
 */
#include "src/flow/clGameManager.h"

#include "engine/platform/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "src/audio/clSoundManager.h"
#include "src/core/clGameData.h"
#include "src/core/clGameDefs.h"
#include "src/core/clGameRefs.h"
#include "src/core/clNotificationCenter.h"
#include "src/flow/clFades.h"
#include "src/gameplay/clEngine.h"
#include "src/gameplay/clHUD.h"
#include "src/gameplay/clMainCamera.h"
#include "src/gameplay/clPlayfield.h"
#include "src/menus/clMenuManager.h"
#include "src/persistence/clProfileManager.h"
#include "src/platform/clAdManager.h"

namespace {

// Levels count from 0, so with 10 levels the last one would be 9.
constexpr int kLastLevel = clGameDefs::cNUMBER_OF_LEVELS - 1;

// These lookups can give null, so callers test the pointer. They read the reference afresh instead
// of keeping it, since the engine and the HUD are replaced between plays.
clSoundManager* sound() { return clGameRefs::pSoundManager.get(); }
clProfileManager* profile() { return clGameRefs::pProfileManager.get(); }
clMenuManager* menus() { return clGameRefs::pMenuManager.pScript.get(); }
clAdManager* ads() { return clGameRefs::pAdManager.get(); }
clHUD* hud() { return clGameRefs::pHUD.pScript.get(); }
clEngine* playEngine() { return clGameRefs::pEngine.pScript.get(); }

void stopMusic() {
    if (clSoundManager* s = sound()) s->mStopMusic();
}

}  // namespace

void clGameManager::onCreate() { clNotificationCenter::AddObserver(this, "NTF_PAUSE"); }

const engine::MessageTable* clGameManager::messages() const {
    // Built once and shared by all instances; it ties message names to methods, so a renamed
    // message has to change here as well as at its sender.
    static const engine::MessageTable table{
        engine::handler("NTF_PAUSE", &clGameManager::NTF_PAUSE),
        engine::handler("mEventPlayerVictory", &clGameManager::mEventPlayerVictory),
        engine::handler("mEventPlayerGameOver", &clGameManager::mEventPlayerGameOver),
        engine::handler("mShowGameResults", &clGameManager::mShowGameResults),
    };
    return &table;
}

void clGameManager::beforeFirstStep() {
    clGameRefs::pGameManager = this;
    clGameRefs::pGameFlowReceiver = &sceneObject();
    pEnabled = true;
    // Null makes frameStep do nothing, so the flow rests until mStart or one of the events sets a
    // phase.
    pPrgCtrl = enPrgCtrl::Null;
}

void clGameManager::frameStep() {
    // A pause stops the polling of fades and the results delay alike. The fader itself runs on in
    // a pause, so the first poll afterwards may find its fade already over.
    if (!pEnabled || clGameData::pPaused) return;
    pDeltaTime = engine::Time::frameTime();
    switch (pPrgCtrl) {
        case enPrgCtrl::Start:
            mStartSequence();
            break;
        case enPrgCtrl::MainMenu:
            mMainMenu();
            break;
        case enPrgCtrl::Victory:
        case enPrgCtrl::GameOver:
            mGameResults();
            break;
        case enPrgCtrl::Reset:
            mResetGame();
            break;
        case enPrgCtrl::Null:
        case enPrgCtrl::Game:
            break;
    }
}

void clGameManager::mInitiate() {
    pDelayCounter = 0.0f;
    pStartSeq = enStartSeq::Null;
    pResetGame = enResetGame::Null;
    pMainMenu = enMenuCtrl::Null;
    pPrgCtrl = enPrgCtrl::Null;
}

void clGameManager::mStart() {
    mCreateMainMenu();
    pMainMenu = enMenuCtrl::FadeIn;
    pPrgCtrl = enPrgCtrl::MainMenu;
}

void clGameManager::mCreateMainMenu() {
    engine::log("Game flow: main menu");
    // With no menu manager referenced yet, the object is looked up by name, remembered and
    // initialised; later visits just request the main menu's index.
    if (clMenuManager* menu = menus()) {
        menu->RequestMenuIndex(clMenuManager::SUB_IDX_MAIN_MENU);
    } else if (engine::SceneObject* object = sceneObject().scene().find("MenuManager")) {
        clGameRefs::pMenuManager.mAssign(*object);
        if (clMenuManager* found = menus()) found->Initialize();
    }
    if (clSoundManager* s = sound()) s->mPlayMusic(clGameDefs::cMUSIC_DEFAULT, true, 0);
}

void clGameManager::mMainMenu() {
    switch (pMainMenu) {
        case enMenuCtrl::FadeIn:
            if (!clFades::mFromBlack()) pMainMenu = enMenuCtrl::Idle;
            break;
        case enMenuCtrl::FadeOut:
            // The finished fade stays on screen, so the slow work below happens behind black. The
            // fade-in that mPlayGame sets up uses the same depth with swapped end points, so it
            // restarts that entry without a gap.
            if (!clFades::mToBlack()) {
                engine::Time::requestMemoryReclaim();
                pMainMenu = enMenuCtrl::Null;
                stopMusic();
                mPlayGame();
            }
            break;
        case enMenuCtrl::Idle:
        case enMenuCtrl::Null:
            break;
    }
}

void clGameManager::mEventBtMenuPlay() {
    clProfileManager* p = profile();
    const bool tutorial = p && p->mGetTutorial();
    clGameData::pGame.pStart = tutorial ? clGameData::enGameStart::Tutorial : clGameData::enGameStart::Normal;
    // The flag is cleared and saved before the tutorial is shown, so the next press of play starts
    // normally. No fade begins on this path: the menu phase stays as it is until mStartGame is
    // called.
    if (tutorial) {
        p->mSetTutorial(false);
        p->mSaveData();
        if (clMenuManager* menu = menus()) menu->RequestMenuIndex(clMenuManager::SUB_IDX_TUTORIAL);
        return;
    }
    if (clMenuManager* menu = menus()) menu->RequestClearMenu();
    pMainMenu = enMenuCtrl::FadeOut;
}

// Has an effect only while pPrgCtrl is MainMenu, because mMainMenu is what polls the fade-out.
void clGameManager::mStartGame() { pMainMenu = enMenuCtrl::FadeOut; }

void clGameManager::mSetLevel(int aLevel) {
    if (clProfileManager* p = profile()) {
        p->mSetLevel(aLevel);
        p->mSaveData();
    }
}

void clGameManager::mPlayGame() {
    clGameData::mReset();
    // Set after mReset so that it holds whatever the reset does to the running flag. The engine
    // itself is enabled later, in the PlayerControl step.
    clGameData::pGame.pRunning = true;
    mCreateEngine();
    mCreateHUD();
    pPrgCtrl = enPrgCtrl::Start;
    pStartSeq = enStartSeq::FadeIn;
}

void clGameManager::mCreateEngine() {
    // If the prefab cannot be made, pEngine keeps its former value, which mHoldersDestroy has
    // emptied after an earlier play.
    if (engine::SceneObject* object = sceneObject().scene().instantiate(clGameDefs::cPREFAB_ENGINE_NAME)) {
        object->setName(clGameDefs::cPREFAB_ENGINE_NAME);
        clGameRefs::pEngine.mAssign(*object);
    }
}

void clGameManager::mCreateHUD() {
    if (engine::SceneObject* object = sceneObject().scene().instantiate(clGameDefs::cPREFAB_HUD_NAME))
        clGameRefs::pHUD.mAssign(*object);
}

void clGameManager::mStartSequence() {
    switch (pStartSeq) {
        case enStartSeq::FadeIn:
            // The play engine stays without its enabling call until the black has gone, which
            // takes about a second.
            if (!clFades::mFromBlack()) pStartSeq = enStartSeq::PlayerControl;
            break;
        case enStartSeq::PlayerControl:
            clGameData::pGame.pRunning = true;
            if (clEngine* e = playEngine()) e->mEnabled(true);
            pPrgCtrl = enPrgCtrl::Game;
            pStartSeq = enStartSeq::Null;
            break;
        case enStartSeq::Enter:
        case enStartSeq::Null:
            break;
    }
}

void clGameManager::mEventPlayerVictory() {
    if (clAdManager* a = ads()) a->mAvaliate();
    clGameData::pGame.pRunning = false;
    mHoldersEnabled(false);
    if (clProfileManager* p = profile()) {
        p->mAddShopTokens(clGameData::pProperties.pTokens);
        const int next = clGameData::pProperties.pLevel + 1;
        // With 10 levels, winning level 8 would unlock 9, and winning 9 would unlock nothing. The
        // tokens are saved in both cases.
        if (next <= kLastLevel) p->mSetLevelUnlocked(next);
        p->mSaveData();
    }
    // Only notes which screen to show; mGameResults asks for it after the delay, which is why the
    // counter restarts at 0 here.
    pGameResults.mSetUp(cRESULTS_TIMEOUT, clMenuManager::SUB_IDX_VICTORY);
    pPrgCtrl = enPrgCtrl::Victory;
    pDelayCounter = 0.0f;
}

// Ends the level as a victory does, but grants no tokens, unlocks nothing and leaves the profile
// unsaved.
void clGameManager::mEventPlayerGameOver() {
    if (clAdManager* a = ads()) a->mAvaliate();
    clGameData::pGame.pRunning = false;
    mHoldersEnabled(false);
    pGameResults.mSetUp(cRESULTS_TIMEOUT, clMenuManager::SUB_IDX_GAME_OVER);
    pPrgCtrl = enPrgCtrl::GameOver;
    pDelayCounter = 0.0f;
}

void clGameManager::mGameResults() {
    // pDeltaTime was set by frameStep just before. With frames of 0.2 s the sum goes 0.2, 0.4,
    // 0.6, so the third step passes the 0.5 s delay.
    pDelayCounter += pDeltaTime;
    if (pDelayCounter < cRESULTS_DELAY) return;
    clAdManager* a = ads();
    if (a && a->pRequest.pInterstitial && a->mIsInterstitialLoaded()) {
        a->mShowInterstitial();
        // Null stops the polling, so the interstitial is requested once. The results then appear
        // only when mShowGameResults is called from outside, by name or directly.
        pPrgCtrl = enPrgCtrl::Null;
        return;
    }
    mShowGameResults();
}

void clGameManager::mShowGameResults() {
    clMenuManager* menu = menus();
    // A repeated request for the screen that is already up changes nothing.
    if (menu && menu->activeSubMenuIndex == pGameResults.pMenuIdx) return;
    if (menu) menu->RequestMenuIndex(pGameResults.pMenuIdx);
    pPrgCtrl = enPrgCtrl::Null;
}

void clGameManager::mSetPause(bool aPaused) {
    // Both copies must agree: the flow and the level runner test clGameData::pPaused, while the
    // toggle in NTF_PAUSE reads the member.
    pPaused = clGameData::pPaused = aPaused;
    engine::Time::setTimeScale(aPaused ? 0.0f : 1.0f);
    if (clSoundManager* s = sound()) s->mPause(pPaused);
    clMenuManager* menu = menus();
    if (!menu) return;
    if (aPaused)
        menu->RequestMenuIndex(clMenuManager::SUB_IDX_PAUSE);
    else
        menu->RequestClearMenu();
}

void clGameManager::onApplicationPause(bool aPaused) {
    if (aPaused && pEnabled && pPrgCtrl == enPrgCtrl::Game && !pPaused) mSetPause(true);
}

void clGameManager::NTF_PAUSE(clNotification& /*aNotification*/) { mSetPause(!pPaused); }

void clGameManager::mEventPauseBtContinue() { mSetPause(false); }

void clGameManager::mLeaveLevel(enResetGame aTarget) {
    // Read before mSetPause(false) below, which clears the member.
    const bool wasPaused = pPaused;
    clGameData::pGame.pRunning = false;
    if (clEngine* e = playEngine()) e->mEnabled(false);
    mHoldersEnabled(false);
    // The pause has to be lifted before the reset, as frameStep returns early while paused and the
    // reset would never advance. When nothing was paused, the call still clears the menu on
    // screen.
    mSetPause(false);
    if (wasPaused)
        if (clSoundManager* s = sound()) {
            s->mReset();
            s->mPlaySound(clGameDefs::cSOUND_CLICK_TAP);
        }
    mBeginReset(aTarget);
}

void clGameManager::mEventBtMenu() { mLeaveLevel(enResetGame::MainMenu); }

void clGameManager::mEventPauseBtRetry() { mLeaveLevel(enResetGame::PlayGame); }

void clGameManager::mEventBtRetryLevel() { mBeginReset(enResetGame::PlayGame); }

void clGameManager::mEventBtLevelSelect(int /*aLevel*/) { mBeginReset(enResetGame::PlayGame); }

void clGameManager::mEventBtNextLevel() {
    const int next = clGameData::pProperties.pLevel + 1;
    // After the last level there is none to go on to, so the reset leads to the menu and the
    // stored level stays as it is.
    if (next > kLastLevel) {
        mBeginReset(enResetGame::MainMenu);
        return;
    }
    clGameData::pProperties.pLevel = next;
    mSetLevel(next);
    mBeginReset(enResetGame::PlayGame);
}

void clGameManager::mBeginReset(enResetGame aTarget) {
    pResetGame = enResetGame::FadeOut;
    // Kept apart because pResetGame has to pass through the steps in between. A call during a
    // running reset starts again at the fade, with the new target.
    pResetTarget = aTarget;
    pPrgCtrl = enPrgCtrl::Reset;
}

void clGameManager::mResetGame() {
    switch (pResetGame) {
        case enResetGame::FadeOut:
            if (!clFades::mToBlack()) {
                mHoldersEnabled(false);
                stopMusic();
                pResetGame = enResetGame::ResetData;
            }
            break;
        case enResetGame::ResetData:
            clGameData::mReset();
            if (clMainCamera* camera = clGameRefs::pMainCamera.pScript.get()) camera->mReset();
            if (clSoundManager* s = sound()) s->mReset();
            if (clPlayfield* playfield = clGameRefs::pPlayfield.pScript.get()) playfield->mReset();
            pResetGame = enResetGame::DestroyObjs;
            break;
        case enResetGame::DestroyObjs:
            mHoldersDestroy();
            engine::Time::requestMemoryReclaim();
            // The targets are themselves steps of this sequence, so copying one in makes the jump.
            // It runs on the next frame step, after the old objects were handed over for
            // destruction.
            pResetGame = pResetTarget;
            break;
        case enResetGame::MainMenu:
            // Must come first: it sets the phase to Null, and in the other order it would wipe
            // what mStart or mPlayGame has just set.
            mInitiate();
            mStart();
            break;
        case enResetGame::PlayGame:
            mInitiate();
            mPlayGame();
            break;
        case enResetGame::Null:
            break;
    }
}

void clGameManager::mHoldersEnabled(bool aEnable) {
    if (clHUD* h = hud()) h->mEnabled(aEnable);
}

void clGameManager::mHoldersDestroy() {
    engine::Scene& scene = sceneObject().scene();
    if (engine::SceneObject* e = clGameRefs::pEngine.pObject.get()) scene.destroy(*e);
    // Emptied so that the lookups give null until the next play assigns new objects.
    clGameRefs::pEngine = {};
    if (engine::SceneObject* h = clGameRefs::pHUD.pObject.get()) scene.destroy(*h);
    clGameRefs::pHUD = {};
}

void clGameManager::mEventPlayerPoints() {
    clGameData::pProperties.pScore += 1;
    if (clHUD* h = hud()) h->mUpdateValues();
}
