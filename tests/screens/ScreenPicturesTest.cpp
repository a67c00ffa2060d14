/*
 * Renders the listed menu screens at two portrait sizes and checks in the pixels that their
 * buttons were really painted. For each pair of size and screen it builds a drawing ScreenWorld,
 * seeds unlocked levels and scores, lets the screen settle and reads the frame back. walkActive
 * then visits the visible objects, and one pixel of each button's face is compared with the
 * sprite's colour. The same frame can be saved as a PNG.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/host/Stages.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "src/menus/clMenuTouchComponent.h"
#include "tests/screens/ScreenKit.h"

namespace {

// `file` is the stem of the picture's name and also labels the failure trace.
struct Shot {
    int index;
    const char* file;
};
constexpr Shot kShots[] = {{clMenuManager::SUB_IDX_MAIN_MENU, "main"},
                           {clMenuManager::SUB_IDX_OPTIONS, "options"},
                           {clMenuManager::SUB_IDX_LEVEL_SELECT, "levels"},
                           {clMenuManager::SUB_IDX_TUTORIAL, "tutorial"},
                           {clMenuManager::SUB_IDX_PAUSE, "pause"},
                           {clMenuManager::SUB_IDX_VICTORY, "victory"},
                           {clMenuManager::SUB_IDX_GAME_OVER, "gameover"}};

template <class F>
void walkActive(engine::SceneObject& o, F&& f) {
    // An inactive object ends the descent, so nothing beneath it is visited.
    if (!o.activeInHierarchy()) return;
    f(o);
    for (engine::SceneObject* c : o.children()) walkActive(*c, f);
}

// Pixels are packed as ARGB, with red in bits 16 to 23, green in 8 to 15 and blue in the lowest
// eight.
int red(uint32_t p) { return (p >> 16) & 0xFF; }
int green(uint32_t p) { return (p >> 8) & 0xFF; }
int blue(uint32_t p) { return p & 0xFF; }

// Each screen as the player sees it on two phones: a 16:9 one and a tall one. The pictures go to
// $GYRO_SCREENSHOT_DIR when it is set (the README's are made so).
TEST(ScreenPictures, EachScreenIsDrawnWithItsButtons) {
    const char* out = std::getenv("GYRO_SCREENSHOT_DIR");
    for (const auto& [width, height] : {std::pair{540, 960}, std::pair{480, 1040}})
        for (const Shot& shot : kShots) {
            SCOPED_TRACE(std::string(shot.file) + " at " + std::to_string(width) + "x" + std::to_string(height));
            screentest::ScreenWorld world(width, height, true);
            world.profile->mSetLevelUnlocked(1);
            world.profile->mSetLevelUnlocked(2);
            world.profile->mSetLevel(1);
            world.profile->mSetLevelScore(2170);
            world.profile->mSetLevel(0);
            world.profile->mSetLevelScore(2730);
            clGameData::pProperties.pLevel = 1;
            clGameData::pProperties.pTime = 24.56f;
            world.showFirst(shot.index);
            world.steps(90);
            std::vector<uint32_t> argb;
            int w = 0;
            int h = 0;
            ASSERT_TRUE(engine::readScreen(world.rt, argb, w, h));
            ASSERT_EQ(w, width);
            // Every button is drawn with its face's colour, seen beside and below its icon and text.
            int faces = 0;
            walkActive(world.menus->pSubMenu->sceneObject(), [&](engine::SceneObject& o) {
                const auto* face = o.getComponent<engine::SpriteRenderer>();
                if (!o.getComponent<clMenuTouchComponent>() || !face) return;
                // Both offsets are fractions of the face's height, so on a wide button the point
                // stays near the middle: a face 2 units high is sampled 0.56 left of and 0.6 below
                // its centre.
                const engine::Vec2 at = o.transform().position().xy() +
                                        engine::Vec2{-0.28f * face->size.y, -0.3f * face->size.y};
                const engine::Vec2 screen = world.menuCamera->worldToScreenPoint({at, 0.0f}).xy();
                // Screen y counts up from the bottom while the rows of the picture run from the
                // top, hence the flip: with h = 960, y = 0 reads row 959.
                const uint32_t p = argb[static_cast<size_t>(h - 1 - static_cast<int>(screen.y)) * w +
                                        static_cast<size_t>(screen.x)];
                // Turns a 0 to 1 channel into 0 to 255, rounded to nearest: 0.5 becomes 128. The
                // checks below allow a difference of 12.
                const auto channel = [](float c) { return static_cast<int>(c * 255.0f + 0.5f); };
                EXPECT_NEAR(red(p), channel(face->color.r), 12) << o.name();
                EXPECT_NEAR(green(p), channel(face->color.g), 12) << o.name();
                EXPECT_NEAR(blue(p), channel(face->color.b), 12) << o.name();
                ++faces;
            });
            // Without this, a screen on which no button was found would pass unexamined.
            EXPECT_GE(faces, 1);
            // The colour checks do not stop the test, so the picture is written even when one of
            // them fails.
            if (out) {
                const std::string name = std::string(shot.file) + "-" + std::to_string(width) + "x" +
                                         std::to_string(height) + ".png";
                engine::savePng((std::filesystem::path(out) / name).string(), argb, w, h);
            }
        }
}

}  // namespace
