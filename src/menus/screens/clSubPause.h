#pragma once

#include "engine/scene/Ref.h"
#include "src/menus/clMenuPositionComponent.h"
#include "src/menus/clSubMenu.h"

// Shown over a paused level: continue, retry or leave for the main menu. Each first clears the
// screens, then hands over to the game flow controller.
class clSubPause : public clSubMenu {
public:
    engine::Ref<clMenuPositionComponent> pMainPivot;

    void SpringInComponents() override;
    void SpringOutComponents() override;
    void RegisterObservers() override { AddObserversOfOwnNames(); }
    void UnRegisterObservers() override { RemoveObserversOfOwnNames(); }
    const engine::MessageTable* messages() const override;

    void NTF_GO_MENU_BTN();
    void NTF_RETRY_BTN();
    void NTF_CONTINUE_BTN();
    // Observed, as the game always has, for a level-select button the pause screen does not show;
    // a press would change nothing.
    void NTF_LEVEL_SELECT_BTN() {}
};
