#pragma once

#include <vector>

#include "engine/scene/Math.h"
#include "engine/scene/Ref.h"
#include "src/menus/clMenuPositionComponent.h"
#include "src/menus/clSubMenu.h"
#include "src/menus/screens/clWgtLevelBlock.h"

class clNotification;

// The 16 levels: locked ones show a padlock and cannot be pressed, every block shows its best
// score, the level played last has its number in yellow. A press starts play at that level.
class clSubLevelSelect : public clSubMenu {
public:
    static constexpr engine::Color cNUMBER_COLOR{0.5f, 0.5f, 0.5f, 1.0f};
    static constexpr engine::Color cLAST_LEVEL_NUMBER_COLOR{1.0f, 0.92156863f, 0.015686275f, 1.0f};
    // Where a locked level's number goes: far out of sight.
    static constexpr engine::Vec3 cHIDDEN_NUMBER_POSITION{5000.0f, 0.0f, 0.0f};

    engine::Ref<clMenuPositionComponent> pMainPivot;
    // Element i belongs to level i.
    std::vector<engine::Ref<clWgtLevelBlock>> levelBlocks;
    engine::Color colorDisabledBase{0.5f, 0.5f, 0.5f, 1.0f};

    void beforeFirstStep() override;
    void SpringInComponents() override;
    void SpringOutComponents() override;
    void RegisterObservers() override { AddObserversOfOwnNames(); }
    void UnRegisterObservers() override { RemoveObserversOfOwnNames(); }
    const engine::MessageTable* messages() const override;

    void NTF_WGT_LEVELBLOCK_PRESS(clNotification& aNotification);
    void NTF_BTN_GO_BACK();

private:
    void mShowBlock(clWgtLevelBlock& aBlock, int aLevel);
    // The screen was opened from the main menu, not during a play.
    static bool mOpenedFromMainMenu();
};
