/*
 * Routes the main menu's buttons to the parts that carry them out: play goes to the game manager,
 * options and level select to the menu manager, scores to the game center wrapper and the social
 * buttons to the platform's URL opener. The screen keeps no state of its own beyond its pivot,
 * which the spring methods move in and out.
 */
#include "src/menus/screens/clSubMain.h"

#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "src/menus/screens/clScreenLinks.h"
#include "src/platform/clGameCenterWrapper.h"
#include "src/settings.h"

const engine::MessageTable* clSubMain::messages() const {
    static const engine::MessageTable table{
        engine::handler("NTF_BTN_PLAY", &clSubMain::NTF_BTN_PLAY),
        engine::handler("NTF_BTN_OPTIONS", &clSubMain::NTF_BTN_OPTIONS),
        engine::handler("NTF_BTN_SCORES", &clSubMain::NTF_BTN_SCORES),
        engine::handler("NTF_BTN_LEVEL_SELECT", &clSubMain::NTF_BTN_LEVEL_SELECT),
        engine::handler("BTN_TWEETER", &clSubMain::BTN_TWEETER),
        engine::handler("BTN_FACEBOOK", &clSubMain::BTN_FACEBOOK),
    };
    return &table;
}

void clSubMain::beforeFirstStep() {
    // Only reports the missing pivot; the spring methods test for it again and then do nothing.
    if (!pMainPivot) engine::log("ERROR: Main Pivot is null");
}

void clSubMain::SpringInComponents() {
    if (clMenuPositionComponent* pivot = pMainPivot.get()) pivot->SpringToShowingPosition(0.0f);
}

void clSubMain::SpringOutComponents() {
    if (clMenuPositionComponent* pivot = pMainPivot.get()) pivot->SpringToHiddenPosition(0.0f);
}

// Makes no clear request of its own, unlike the handlers of the game over screen. Without a game
// manager the press does nothing.
void clSubMain::NTF_BTN_PLAY() {
    if (clGameManager* game = mScreenGameManager()) game->mEventBtMenuPlay();
}

void clSubMain::NTF_BTN_OPTIONS() {
    if (clMenuManager* menus = mScreenMenuManager()) menus->RequestMenuIndex(clMenuManager::SUB_IDX_OPTIONS);
}

void clSubMain::NTF_BTN_SCORES() {
    // mShowLeaderboard itself shows nothing; the local leaderboard display follows it.
    clGameCenterWrapper::pInstance().mShowLocalLeaderboard();
}

// Opening level select from here is the case in which that screen starts a new game and goes back
// to the main menu.
void clSubMain::NTF_BTN_LEVEL_SELECT() {
    if (clMenuManager* menus = mScreenMenuManager()) menus->RequestMenuIndex(clMenuManager::SUB_IDX_LEVEL_SELECT);
}

void clSubMain::BTN_TWEETER() { engine::Application::openUrl(settings::cSOCIAL_PAGE_TWITTER_URL); }

void clSubMain::BTN_FACEBOOK() { engine::Application::openUrl(settings::cSOCIAL_PAGE_FACEBOOK_URL); }
