/*
 * Moves the how-to-play screen in and out through its pivot, with no shadow, and starts the game
 * from its one button.
 */
#include "src/menus/screens/clSubTutorial.h"

#include "src/menus/screens/clScreenLinks.h"

const engine::MessageTable* clSubTutorial::messages() const {
    static const engine::MessageTable table{engine::handler("NTF_GO_GAME_BTN", &clSubTutorial::NTF_GO_GAME_BTN)};
    return &table;
}

void clSubTutorial::SpringInComponents() {
    if (clMenuPositionComponent* pivot = pMainPivot.get()) pivot->SpringToShowingPosition(0.0f);
}

void clSubTutorial::SpringOutComponents() {
    if (clMenuPositionComponent* pivot = pMainPivot.get()) pivot->SpringToHiddenPosition(0.0f);
}

void clSubTutorial::NTF_GO_GAME_BTN() {
    // The menus are cleared even when no game manager is found.
    mScreenClearMenus();
    if (clGameManager* game = mScreenGameManager()) game->mStartGame();
}
