/*
 * Shows which levels can be played and starts the one pressed. Before the first step each block is
 * filled from the profile, and then the number of the last level is highlighted. The screen serves
 * two situations, told apart by the menu manager's previous submenu: coming from the main menu it
 * starts a game or goes back there, and otherwise it hands the choice to the running game flow.
 */
#include "src/menus/screens/clSubLevelSelect.h"

#include <string>

#include "src/core/clNotification.h"
#include "src/core/clNotificationCenter.h"
#include "src/menus/clMenuTouchComponent.h"
#include "src/menus/screens/clScreenLinks.h"

const engine::MessageTable* clSubLevelSelect::messages() const {
    static const engine::MessageTable table{
        engine::handler("NTF_WGT_LEVELBLOCK_PRESS", &clSubLevelSelect::NTF_WGT_LEVELBLOCK_PRESS),
        engine::handler("NTF_BTN_GO_BACK", &clSubLevelSelect::NTF_BTN_GO_BACK),
    };
    return &table;
}

void clSubLevelSelect::beforeFirstStep() {
    for (size_t i = 0; i < levelBlocks.size(); ++i)
        if (clWgtLevelBlock* block = levelBlocks[i].get()) mShowBlock(*block, static_cast<int>(i));
    // Has to follow the loop, because mShowBlock gives every number the plain colour and would
    // wipe out the highlight.
    const clProfileManager* profile = mScreenProfile();
    const int last = profile ? profile->mGetLevel() : 0;
    // A stored level outside the list highlights nothing; with 16 blocks, 0 to 15 pass. Without a
    // profile, level 0 is highlighted.
    if (last < 0 || last >= static_cast<int>(levelBlocks.size())) return;
    if (clWgtLevelBlock* block = levelBlocks[last].get())
        if (engine::TextLabel* number = block->txtID.get()) number->color = cLAST_LEVEL_NUMBER_COLOR;
}

// Without a profile no level counts as locked and the best score shows as 0.
void clSubLevelSelect::mShowBlock(clWgtLevelBlock& aBlock, int aLevel) {
    const clProfileManager* profile = mScreenProfile();
    const bool locked = profile && profile->mIsLevelLocked(aLevel);
    const int best = profile ? profile->mGetLevelBestScore(aLevel) : 0;
    engine::SpriteRenderer* lock = aBlock.lockSprite.get();
    if (lock) lock->enabled = false;
    if (locked) {
        // This is what keeps a locked level from being started: the press handler does not check
        // the lock itself.
        if (auto* button = aBlock.getComponent<clMenuTouchComponent>()) button->SetInputEnabled(false);
        if (lock) lock->enabled = true;
        if (engine::TextLabel* number = aBlock.txtID.get()) number->transform().setPosition(cHIDDEN_NUMBER_POSITION);
        if (engine::SpriteRenderer* base = aBlock.baseSprite.get()) base->color = colorDisabledBase;
        if (engine::TextLabel* score = aBlock.txtScore.get()) score->color = colorDisabledBase;
    }
    if (engine::TextLabel* score = aBlock.txtScore.get()) score->setText(std::to_string(best));
    if (engine::TextLabel* number = aBlock.txtID.get()) number->color = cNUMBER_COLOR;
}

void clSubLevelSelect::SpringInComponents() {
    if (clMenuPositionComponent* pivot = pMainPivot.get()) pivot->SpringToShowingPosition(0.0f);
    AttachShadow();
}

void clSubLevelSelect::SpringOutComponents() {
    if (clMenuPositionComponent* pivot = pMainPivot.get()) pivot->SpringToHiddenPosition(0.0f);
    RemoveShadow();
}

// False as well when there is no menu manager, so callers then take the route for a game in
// progress.
bool clSubLevelSelect::mOpenedFromMainMenu() {
    const clMenuManager* menus = mScreenMenuManager();
    return menus && menus->previousSubMenuIndex == clMenuManager::SUB_IDX_MAIN_MENU;
}

// The level comes from the block on the sender's object; a notification from anything else is
// ignored before the menus are touched.
void clSubLevelSelect::NTF_WGT_LEVELBLOCK_PRESS(clNotification& aNotification) {
    const engine::Behaviour* sender = aNotification.pSender.get();
    const clWgtLevelBlock* block = sender ? sender->getComponent<clWgtLevelBlock>() : nullptr;
    if (!block) return;
    // Copied before the clear request, so nothing after it depends on the block.
    const int level = block->id;
    mScreenClearMenus();
    clGameManager* game = mScreenGameManager();
    if (!game) return;
    // Set on both routes, since mStartGame takes no level of its own.
    game->mSetLevel(level);
    if (mOpenedFromMainMenu())
        game->mStartGame();
    else
        game->mEventBtLevelSelect(level);
}

// During a play the game manager takes the player to the menu; otherwise a notification asks for
// the main menu.
void clSubLevelSelect::NTF_BTN_GO_BACK() {
    if (!mOpenedFromMainMenu()) {
        if (clGameManager* game = mScreenGameManager()) game->mEventBtMenu();
        return;
    }
    clNotificationCenter::PostNotification(this, "NTF_GO_MAIN_MENU");
}
