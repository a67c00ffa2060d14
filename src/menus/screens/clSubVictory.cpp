/*
 * Runs the results screen as a small state machine over three score fields. Before the first frame
 * step it stores the score and sets the targets; the frame step then waits for the pivot, raises
 * one field at a time from its buffer value to its target and goes idle. The recording has to come
 * first, because the count works from the targets it sets. The menu, next and retry buttons clear
 * the menus and pass control to the game manager.
 */
#include "src/menus/screens/clSubVictory.h"

#include "engine/scene/Time.h"
#include "src/core/clAuxFunctions.h"
#include "src/core/clGameData.h"
#include "src/core/clGameDefs.h"
#include "src/menus/clMenuScaler.h"
#include "src/menus/screens/clResultsMusic.h"
#include "src/menus/screens/clScreenLinks.h"
#include "src/menus/screens/clShareMessage.h"

namespace {

clMenuScaler* scalerOf(const engine::Ref<engine::TextLabel>& aLabel) {
    const engine::TextLabel* label = aLabel.get();
    return label ? label->getComponent<clMenuScaler>() : nullptr;
}

}  // namespace

const engine::MessageTable* clSubVictory::messages() const {
    static const engine::MessageTable table{
        engine::handler("NTF_GO_MENU_BTN", &clSubVictory::NTF_GO_MENU_BTN),
        engine::handler("NTF_NEXT_BTN", &clSubVictory::NTF_NEXT_BTN),
        engine::handler("NTF_TRY_AGAIN_BTN", &clSubVictory::NTF_TRY_AGAIN_BTN),
        engine::handler("NTF_SHARE_BTN", &clSubVictory::NTF_SHARE_BTN),
    };
    return &table;
}

void clSubVictory::beforeFirstStep() {
    mShowHeader();
    dataTargetValues = {};
    dataBufferValues = {};
    mRecordScore();
    // Clears the buffer again, so the old best and overall scores must be put in after this call;
    // they are where those two counts start.
    ResetValueFields();
    dataBufferValues[DV_BEST_SCORE] = pScore.pBest;
    dataBufferValues[DV_OVERALL_SCORE] = pScore.pOverall;
    mShowValue(DV_BEST_SCORE);
    mShowValue(DV_OVERALL_SCORE);
    currentState = STATE_WAIT_STOP_MOVING;
}

void clSubVictory::mShowHeader() {
    engine::TextLabel* header = pHeader.get();
    if (!header) return;
    if (clGameData::pProperties.pLevel == cLAST_LEVEL) {
        header->transform().setLocalScale(cLAST_LEVEL_HEADER_SCALE);
        header->setText(cLAST_LEVEL_HEADER);
    } else {
        header->setText(cHEADER);
    }
}

void clSubVictory::mRecordScore() {
    // The cast drops the fraction: 12.347 seconds left give 1234 points.
    const auto score = static_cast<int32_t>(clGameData::pProperties.pTime * clGameDefs::cPOINTS_MULTIPLIER);
    clGameData::pProperties.pScore = score;
    clProfileManager* profile = mScreenProfile();
    // Without a profile only this score gets a target; the zero targets of the other two make the
    // count skip them.
    if (!profile) {
        dataTargetValues[DV_THIS_SCORE] = score;
        return;
    }
    int previous = 0;
    int best = 0;
    // Read before the new score is stored, so pScore keeps the figures from before this win.
    profile->mGetLevelScore(previous, best);
    pScore = {previous, best, profile->mGetTotalScore()};
    profile->mSetLevelScore(score);
    // Must follow mSetLevelScore, since the total is summed from the level bests it may have
    // raised.
    profile->mSetTotalScore();
    profile->mSaveData();
    dataTargetValues = {score, profile->mGetLevelBestScore(clGameData::pProperties.pLevel), profile->mGetTotalScore()};
}

void clSubVictory::ResetValueFields() {
    dataBufferValues = {};
    for (const engine::Ref<engine::TextLabel>& value : pDataValues)
        if (engine::TextLabel* label = value.get()) label->setText("0");
}

void clSubVictory::mShowValue(int aField) {
    if (engine::TextLabel* label = pDataValues[aField].get())
        label->setText(clAuxFunctions::mFormatValue(int64_t{dataBufferValues[aField]}));
}

void clSubVictory::frameStep() {
    switch (currentState) {
        case STATE_WAIT_STOP_MOVING:
            // A missing pivot counts as being at rest.
            if (pMainPivot && !pMainPivot->IsIdle()) return;
            currentState = STATE_SETUP_NEXT_BANG_FIELD;
            // One before the first field, because the setup step increments before it looks.
            currentFieldIndex = -1;
            break;
        case STATE_SETUP_NEXT_BANG_FIELD:
            mSetupNextBangField();
            break;
        case STATE_BANG_FIELD:
            mBangField();
            break;
        case STATE_BANG_OVER:
            currentState = STATE_IDLE;
            break;
        default:
            break;
    }
}

void clSubVictory::mSetupNextBangField() {
    // The index is tested before the array is read, so a run of zero targets ends at the field
    // count and not past the array.
    do {
        ++currentFieldIndex;
    } while (currentFieldIndex < DATA_FIELD_COUNT && dataTargetValues[currentFieldIndex] == 0);
    if (currentFieldIndex >= DATA_FIELD_COUNT) {
        currentState = STATE_BANG_OVER;
        return;
    }
    mScaleIn(currentFieldIndex);
    const int32_t target = dataTargetValues[currentFieldIndex];
    // A tenth of the target per step, but at least 1. A target of 1234 adds 123, so from 0 it
    // stands at 1230 after ten steps and the eleventh is cut to 1234; a target of 7 takes seven
    // steps of 1.
    currentFieldIncrementAmmount = target < INCREMENT_STEPS_PER_FIELD ? 1 : target / INCREMENT_STEPS_PER_FIELD;
    incrementElapsedTime = 0.0f;
    currentState = STATE_BANG_FIELD;
}

void clSubVictory::mBangField() {
    incrementElapsedTime += engine::Time::frameTime();
    if (!(incrementElapsedTime > INCREMENT_DELAY_PER_STEP)) return;
    if (soundCounterFlipState)
        if (clSoundManager* sound = mScreenSound()) sound->mPlaySound(clGameDefs::cSOUND_CLICK_TAP);
    soundCounterFlipState = !soundCounterFlipState;
    // The surplus time is dropped, so a frame makes one step at most; at a steady 60 frames a
    // second a step falls on every second frame.
    incrementElapsedTime = 0.0f;
    const int field = currentFieldIndex;
    dataBufferValues[field] += currentFieldIncrementAmmount;
    // An unbeaten best starts at its target, so its first step overshoots and is cut back here.
    if (dataBufferValues[field] >= dataTargetValues[field]) {
        dataBufferValues[field] = dataTargetValues[field];
        mScaleOut(field);
        currentState = STATE_SETUP_NEXT_BANG_FIELD;
    }
    mShowValue(field);
}

void clSubVictory::mScaleIn(int aField) {
    if (clMenuScaler* caption = scalerOf(pDataDesc[aField])) caption->ScaleIn(false);
    if (clMenuScaler* value = scalerOf(pDataValues[aField])) value->ScaleIn(false);
}

void clSubVictory::mScaleOut(int aField) {
    if (clMenuScaler* caption = scalerOf(pDataDesc[aField])) caption->ScaleOut(false);
    if (clMenuScaler* value = scalerOf(pDataValues[aField])) value->SetScaledOut();
}

void clSubVictory::SpringInComponents() {
    if (clMenuPositionComponent* pivot = pMainPivot.get()) pivot->SpringToShowingPosition(0.0f);
    AttachShadow();
    mStartResultsMusic();
}

void clSubVictory::SpringOutComponents() {
    if (clMenuPositionComponent* pivot = pMainPivot.get()) pivot->SpringToHiddenPosition(0.0f);
    RemoveShadow();
    mStopResultsMusic();
}

void clSubVictory::NTF_GO_MENU_BTN() {
    mScreenClearMenus();
    if (clGameManager* game = mScreenGameManager()) game->mEventBtMenu();
}

void clSubVictory::NTF_NEXT_BTN() {
    mScreenClearMenus();
    if (clGameManager* game = mScreenGameManager()) game->mEventBtNextLevel();
}

void clSubVictory::NTF_TRY_AGAIN_BTN() {
    mScreenClearMenus();
    if (clGameManager* game = mScreenGameManager()) game->mEventBtRetryLevel();
}

void clSubVictory::NTF_SHARE_BTN() { clShareMessage::mShare(shareImage); }
