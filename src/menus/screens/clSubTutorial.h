#pragma once

#include "engine/scene/Ref.h"
#include "src/menus/clMenuPositionComponent.h"
#include "src/menus/clSubMenu.h"

// How to play, shown before the first play; its button starts the play.
class clSubTutorial : public clSubMenu {
public:
    engine::Ref<clMenuPositionComponent> pMainPivot;

    void SpringInComponents() override;
    void SpringOutComponents() override;
    void RegisterObservers() override { AddObserversOfOwnNames(); }
    void UnRegisterObservers() override { RemoveObserversOfOwnNames(); }
    const engine::MessageTable* messages() const override;

    void NTF_GO_GAME_BTN();
};
