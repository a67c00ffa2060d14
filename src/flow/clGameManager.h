#pragma once

#include <cstdint>

#include "engine/scene/Behaviour.h"

class clNotification;

// Moves the program between the main menu, the start of a play, the play, the results and the
// reset. Each of its three sequences (start of play, main-menu control, reset) advances by at
// most one step per frame step. Screens, the play engine and the ad manager report to it through
// its mEvent... operations; the pause request arrives as the notification NTF_PAUSE.
class clGameManager : public engine::Behaviour {
public:
    enum class enPrgCtrl { Null = 0, Start = 1, MainMenu = 2, Game = 3, Victory = 4, GameOver = 5, Reset = 6 };
    enum class enStartSeq { Null = 0, FadeIn = 1, Enter = 2, PlayerControl = 3 };
    enum class enResetGame { Null = 0, FadeOut = 1, ResetData = 2, DestroyObjs = 3, MainMenu = 4, PlayGame = 5 };
    enum class enMenuCtrl { Null = 0, FadeIn = 1, Idle = 2, FadeOut = 3 };

    // The results screen waiting to be shown once the level's end has sunk in.
    struct stResults {
        float pTimeout = 0.0f;  // kept for the record; nothing reads it
        int32_t pMenuIdx = 0;
        void mSetUp(float aTimeout, int32_t aMenuIdx) {
            pTimeout = aTimeout;
            pMenuIdx = aMenuIdx;
        }
    };

    // Seconds between the end of a level and its results (or its interstitial).
    static constexpr float cRESULTS_DELAY = 0.5f;
    static constexpr float cRESULTS_TIMEOUT = 8.0f;

    bool pEnabled = false;
    enPrgCtrl pPrgCtrl = enPrgCtrl::Null;
    enStartSeq pStartSeq = enStartSeq::Null;
    enResetGame pResetGame = enResetGame::Null;
    enResetGame pResetTarget = enResetGame::Null;
    enMenuCtrl pMainMenu = enMenuCtrl::Null;
    stResults pGameResults;
    float pDelayCounter = 0.0f;
    float pDeltaTime = 0.0f;
    bool pPaused = false;

    void onCreate() override;
    void beforeFirstStep() override;
    void frameStep() override;
    // A level that runs pauses when the application loses the player (the window loses the
    // focus or is minimised, the phone's app goes to the background), as the pause button
    // would; only the player resumes it. Menus, fades and results are left as they are.
    void onApplicationPause(bool aPaused) override;
    const engine::MessageTable* messages() const override;

    void mStart();
    void mStartGame();
    void mEventBtMenuPlay();
    void mSetLevel(int aLevel);
    void mEventBtLevelSelect(int aLevel);
    void mEventPlayerVictory();
    void mEventPlayerGameOver();
    void mShowGameResults();
    void mEventBtMenu();
    void mEventBtRetryLevel();
    void mEventBtNextLevel();
    void mEventPauseBtContinue();
    void mEventPauseBtRetry();
    void mSetPause(bool aPaused);
    void NTF_PAUSE(clNotification& aNotification);
    void mEventPlayerPoints();
    void mGameCenterPostScore() {}

private:
    void mInitiate();
    void mMainMenu();
    void mPlayGame();
    void mPlayLevel() { mPlayGame(); }
    void mStartSequence();
    void mResetGame();
    void mGameResults();
    void mCreateEngine();
    void mCreateHUD();
    void mCreateMainMenu();
    void mHoldersEnabled(bool aEnable);
    void mHoldersDestroy();
    // Leaves the running level for a reset ending at aTarget: the menu and retry buttons of the
    // pause and results screens.
    void mLeaveLevel(enResetGame aTarget);
    void mBeginReset(enResetGame aTarget);
};
