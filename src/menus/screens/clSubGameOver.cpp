/*
 * Fills the time's-up screen with scores and reacts to its buttons. The labels are written once,
 * before the first step, so later score changes do not show. Springing in and out are
 * counterparts: one brings the pivot, shadow and music, the other takes them away. The menu and
 * retry handlers clear the menus and then pass the choice to the game manager.
 */
#include "src/menus/screens/clSubGameOver.h"

#include "src/core/clAuxFunctions.h"
#include "src/core/clGameData.h"
#include "src/core/clGameDefs.h"
#include "src/menus/screens/clResultsMusic.h"
#include "src/menus/screens/clScreenLinks.h"
#include "src/menus/screens/clShareMessage.h"

const engine::MessageTable* clSubGameOver::messages() const {
    static const engine::MessageTable table{
        engine::handler("NTF_GO_MENU_BTN", &clSubGameOver::NTF_GO_MENU_BTN),
        engine::handler("NTF_TRY_AGAIN_BTN", &clSubGameOver::NTF_TRY_AGAIN_BTN),
        engine::handler("NTF_SHARE", &clSubGameOver::NTF_SHARE),
    };
    return &table;
}

void clSubGameOver::beforeFirstStep() {
    if (engine::SceneObject* share = sharePivot.get()) share->setActive(false);
    if (engine::TextLabel* message = txtMessage.get()) message->setText(cMESSAGE);
    const clProfileManager* profile = mScreenProfile();
    // Best score of the level in clGameData's current properties; without a profile both scores
    // show as 0.
    const int best = profile ? profile->mGetLevelBestScore(clGameData::pProperties.pLevel) : 0;
    const int overall = profile ? profile->mGetTotalScore() : 0;
    if (engine::TextLabel* label = txtBestScore.get()) label->setText(clAuxFunctions::mFormatValue(int64_t{best}));
    if (engine::TextLabel* label = txtOverallScore.get()) label->setText(clAuxFunctions::mFormatValue(int64_t{overall}));
}

void clSubGameOver::SpringInComponents() {
    if (clMenuPositionComponent* pivot = pMainPivot.get()) pivot->SpringToShowingPosition(0.0f);
    AttachShadow();
    mStartResultsMusic();
}

void clSubGameOver::SpringOutComponents() {
    if (clMenuPositionComponent* pivot = pMainPivot.get()) pivot->SpringToHiddenPosition(0.0f);
    RemoveShadow();
    mStopResultsMusic();
}

void clSubGameOver::NTF_GO_MENU_BTN() {
    mScreenClearMenus();
    if (clGameManager* game = mScreenGameManager()) game->mEventBtMenu();
}

// The level is not passed along, so which one is retried is up to the game manager.
void clSubGameOver::NTF_TRY_AGAIN_BTN() {
    mScreenClearMenus();
    if (clGameManager* game = mScreenGameManager()) game->mEventBtRetryLevel();
}

void clSubGameOver::NTF_SHARE() { clShareMessage::mShare(shareImage); }
