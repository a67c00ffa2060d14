/*
 * Slides the pause screen and its shadow in and out and turns its buttons into calls on the game
 * manager. The menus are cleared before each of these calls, so the clearing cannot take down a
 * screen that the call brings up.
 */
#include "src/menus/screens/clSubPause.h"

#include "src/menus/screens/clScreenLinks.h"

const engine::MessageTable* clSubPause::messages() const {
    static const engine::MessageTable table{
        engine::handler("NTF_GO_MENU_BTN", &clSubPause::NTF_GO_MENU_BTN),
        engine::handler("NTF_RETRY_BTN", &clSubPause::NTF_RETRY_BTN),
        engine::handler("NTF_CONTINUE_BTN", &clSubPause::NTF_CONTINUE_BTN),
        engine::handler("NTF_LEVEL_SELECT_BTN", &clSubPause::NTF_LEVEL_SELECT_BTN),
    };
    return &table;
}

void clSubPause::SpringInComponents() {
    // Without a pivot nothing moves, but the shadow is still attached.
    if (clMenuPositionComponent* pivot = pMainPivot.get()) pivot->SpringToShowingPosition(0.0f);
    AttachShadow();
}

void clSubPause::SpringOutComponents() {
    if (clMenuPositionComponent* pivot = pMainPivot.get()) pivot->SpringToHiddenPosition(0.0f);
    RemoveShadow();
}

void clSubPause::NTF_GO_MENU_BTN() {
    mScreenClearMenus();
    if (clGameManager* game = mScreenGameManager()) game->mEventBtMenu();
}

void clSubPause::NTF_RETRY_BTN() {
    mScreenClearMenus();
    if (clGameManager* game = mScreenGameManager()) game->mEventPauseBtRetry();
}

void clSubPause::NTF_CONTINUE_BTN() {
    mScreenClearMenus();
    if (clGameManager* game = mScreenGameManager()) game->mEventPauseBtContinue();
}
