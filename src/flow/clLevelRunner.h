#pragma once

#include <functional>

#include "engine/scene/Behaviour.h"

// Plays one level over and over without the menus, as the game flow controller's start of play
// does: the play engine and the HUD are created, the screen fades from black, then the engine
// is switched on. The play engine tells it of the level's end as it would tell the game flow
// controller; it reports the result and, a second later, starts again. The HUD's pause button
// pauses; with no pause screen here, the next tap resumes (on a desktop, the next click, or
// Space, or the left Control key that plays the piece).
class clLevelRunner : public engine::Behaviour {
public:
    enum class enPrgCtrl { Null = 0, FadeIn = 1, Play = 2, Ended = 3 };

    int pLevel = 0;
    enPrgCtrl pPrgCtrl = enPrgCtrl::Null;
    float pDelayCounter = 0.0f;
    bool pPaused = false;
    // Told once per level played: won, and the seconds left. Prints "result: ..." when empty.
    std::function<void(bool aVictory, float aSecondsLeft)> pOnResult;

    static constexpr float cRESTART_DELAY = 1.0f;

    void onCreate() override;
    void beforeFirstStep() override;
    void frameStep() override;
    void afterFrameSteps() override;

    void NTF_PAUSE();
    // The play engine's reports of the level's end.
    void mEventPlayerVictory();
    void mEventPlayerGameOver();
    const engine::MessageTable* messages() const override;

    // The line printed for a result: "result: victory 12.34" or "result: timeout".
    static std::string mResultLine(bool aVictory, float aSecondsLeft);

private:
    void mPlayLevel();
    void mEndLevel(bool aVictory);
    void mDestroyPlay();
    void mSetPause(bool aPaused);
    static bool mResumeAsked();
};
