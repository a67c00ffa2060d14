#pragma once

#include "engine/scene/Ref.h"
#include "src/menus/clMenuPositionComponent.h"
#include "src/menus/clSubMenu.h"

// The main menu: play, the level select, options, the scores and the two social pages.
class clSubMain : public clSubMenu {
public:
    engine::Ref<clMenuPositionComponent> pMainPivot;

    void beforeFirstStep() override;
    void SpringInComponents() override;
    void SpringOutComponents() override;
    void RegisterObservers() override { AddObserversOfOwnNames(); }
    void UnRegisterObservers() override { RemoveObserversOfOwnNames(); }
    const engine::MessageTable* messages() const override;

    void NTF_BTN_PLAY();
    void NTF_BTN_OPTIONS();
    void NTF_BTN_SCORES();
    void NTF_BTN_LEVEL_SELECT();
    void BTN_TWEETER();
    void BTN_FACEBOOK();
};
