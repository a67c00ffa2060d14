// The level select screen: the 16 levels as one grid of four by four.
#include <cstdio>

#include "content/menus/MenuArt.h"
#include "content/menus/MenuIcons.h"
#include "content/menus/ScreenFrame.h"
#include "content/menus/screens/MenuScreens.h"
#include "content/menus/screens/ScreenParts.h"
#include "src/core/clGameDefs.h"
#include "src/menus/clMenuTouchComponent.h"
#include "src/menus/screens/clSubLevelSelect.h"
#include "src/menus/screens/clWgtLevelBlock.h"

namespace content::menus::screens {
namespace {

using engine::Color;
using engine::SceneObject;
using engine::Vec2;

constexpr int kColumns = 4;
constexpr Vec2 kBlockSize{0.92f, 1.08f};
// Distance from centre to centre; less the block size it leaves gaps of 0.12 across and 0.16 down,
// the latter partly taken by the lip.
constexpr Vec2 kBlockStep{1.04f, 1.24f};
// The rows then lie at 2.28, 1.04, -0.2 and -1.44.
constexpr float kFirstRowY = 2.28f;
constexpr Color kBlockBase{0.231f, 0.220f, 0.251f, 1.0f};
constexpr Color kBlockLip{0.110f, 0.102f, 0.118f, 1.0f};
// A locked block's base and score: pale, so that the black padlock stands out.
constexpr Color kDisabledBase{0.796f, 0.788f, 0.769f, 1.0f};

// Builds one block of the grid from its zero-based level. The button is made without a text;
// clWgtLevelBlock receives the number, score, face and padlock to work with.
clWgtLevelBlock& addLevelBlock(SceneObject& card, int level) {
    char name[16];
    // Node names count from 1, so level 0 becomes Level01 and level 15 Level16.
    std::snprintf(name, sizeof name, "Level%02d", level + 1);
    const int column = level % kColumns;
    const int row = level / kColumns;
    // Subtracting half of the last column's index centres the grid, with columns at -1.56, -0.52,
    // 0.52 and 1.56. Level 6 is in column 2, row 1, and lands at (0.52, 1.04).
    const Vec2 at{(column - 0.5f * (kColumns - 1)) * kBlockStep.x, kFirstRowY - row * kBlockStep.y};
    ButtonParts b = addButton(card, name, {.position = {at.x, at.y, -2.0f * kLayerStep},
                                           .size = kBlockSize,
                                           .cornerRadius = 0.2f,
                                           .color = kBlockBase,
                                           .lipColor = kBlockLip,
                                           .textSize = 0.46f,
                                           .touchUpNotification = "NTF_WGT_LEVELBLOCK_PRESS"});
    // Moves the number up from where addButton put it, to leave room for the score below.
    b.label.transform().setLocalPosition({0.0f, 0.14f, -kLayerStep});
    engine::TextLabel& score = addLabel(b.root, "Score", {.position = {0.0f, -0.3f, -kLayerStep},
                                                         .size = 0.2f,
                                                         .color = palette::kOnDarkSoft});
    // One step nearer than the number and score, so the padlock is drawn over them.
    SceneObject& lockNode = addNode(b.root, "Padlock", {0.0f, 0.04f, -2.0f * kLayerStep});
    auto& lock = lockNode.addComponent<engine::SpriteRenderer>();
    lock.texture = MenuArt::padlock(0.5f);
    lock.size = {0.4f, 0.5f};
    lock.setSortingLayerName(kSortingMenu);
    auto& block = b.root.addComponent<clWgtLevelBlock>();
    // The id stays zero-based, unlike the node's name.
    block.id = level;
    block.txtID = &b.label;
    block.txtScore = &score;
    block.baseSprite = &b.face;
    block.lockSprite = &lock;
    return block;
}

}  // namespace

SceneObject& buildLevelSelectScreen(engine::Scene& scene) {
    ScreenFrame f = buildScreenFrame(scene, "SubLevelSelect", offstage::kRight);
    SceneObject& card = addCard(f.content, 7.9f);
    addTitle(card, "levels", 3.45f, palette::kInk);
    auto& screen = f.root.addComponent<clSubLevelSelect>();
    // Blocks are pushed in level order, so a block's index equals its id. A fifth row would be
    // centred at -2.68 and reach down to -3.22, across the back button at -2.95, so more than 16
    // levels need a new layout.
    for (int level = 0; level < clGameDefs::cNUMBER_OF_LEVELS; ++level)
        screen.levelBlocks.push_back(&addLevelBlock(card, level));
    addScreenButton(card, {"LevelsBackButton", {0.0f, -2.95f}, kSlate, icons::kBack, "", "NTF_BTN_GO_BACK"});
    screen.pMenuName = "SubLevelSelect";
    screen.pMainPivot = &f.pivot;
    screen.colorDisabledBase = kDisabledBase;
    return f.root;
}

}  // namespace content::menus::screens
