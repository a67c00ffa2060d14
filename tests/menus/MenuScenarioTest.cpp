#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "content/menus/MenuArt.h"
#include "engine/platform/Log.h"
#include "engine/host/Stages.h"
#include "engine/render/SpriteRenderer.h"
#include "src/menus/clMenuManager.h"
#include "src/menus/popups/clPopupOk.h"
#include "tests/menus/Listener.h"
#include "tests/menus/MenuTestKit.h"
#include "tests/menus/TestScreens.h"

namespace {

using engine::Vec2;

constexpr int kWidth = 432;
constexpr int kHeight = 768;

uint32_t pixelAt(const std::vector<uint32_t>& argb, engine::Vec2 screen) {
    const int x = static_cast<int>(screen.x);
    const int y = kHeight - 1 - static_cast<int>(screen.y);
    return argb[static_cast<size_t>(y) * kWidth + x];
}
int red(uint32_t p) { return (p >> 16) & 0xFF; }
int green(uint32_t p) { return (p >> 8) & 0xFF; }

// A player on a phone: the home screen springs in, a button on it opens an OK popup, OK is
// tapped, and the popup's result brings the next screen in while the home screen goes.
TEST(MenuScenario, ScreenPopupOkAndThreeStepChange) {
    menutest::MenuWorld world(kWidth, kHeight);
    ASSERT_TRUE(engine::installStages(world.rt, {.draw = true, .width = kWidth, .height = kHeight}));
    world.camera->backgroundColor = {0.16f, 0.153f, 0.157f, 1.0f};
    menutest::screenJournal().clear();
    menutest::registerTestScreen(world.rt, "Home", true, 6.0f);
    menutest::registerTestScreen(world.rt, "Next", true, 6.5f);
    clMenuManager& manager = world.addMenuManager({"Home", "Next"});
    menutest::Listener& listener = menutest::Listener::make(world.rt);
    world.step();
    manager.Initialize();
    world.steps(3);
    ASSERT_EQ(manager.activeSubMenuIndex, 0);

    // Springing in from the right.
    auto* home = dynamic_cast<menutest::TestScreen*>(manager.pSubMenu.get());
    ASSERT_NE(home, nullptr);
    home->onButton = [&](menutest::TestScreen&) {
        manager.pPopupManager->RequestPopupOK(clPopupManager::POPUP_ID_OK_A, "Tutorial",
                                             "The tutorial will show\nnext time you\nplay the game!", "Ok", "NTF_RESULT");
    };
    listener.onHeard = [&](clNotification&) { manager.RequestMenuIndex(1); };
    float x = home->transform().localPosition().x;
    EXPECT_GT(x, 5.0f);
    world.steps(10);
    EXPECT_LT(home->transform().localPosition().x, x);
    for (int i = 0; i < 300 && !home->pMainPivot->IsIdle(); ++i) world.step();
    EXPECT_EQ(home->transform().localPosition(), (engine::Vec3{0, 0, 0}));

    // A touch on the screen's button opens the popup in front.
    engine::SceneObject* homeButton = home->sceneObject().findChild("Content")->findChild("Button");
    const Vec2 buttonAt = homeButton->transform().position().xy();
    world.touchDown(buttonAt);
    world.step();
    EXPECT_GT(homeButton->transform().localScale().x, 1.05f);
    world.touchUp(buttonAt);
    world.steps(2);
    EXPECT_EQ(home->buttonPresses, 1);
    auto* popup = dynamic_cast<clPopupOk*>(manager.pPopupManager->GetPopupInstanceByID(1));
    ASSERT_NE(popup, nullptr);
    world.steps(40);
    EXPECT_FLOAT_EQ(popup->transform().position().z, -6.0f);

    // The picture: the popup's off-white panel in the middle, its coral button, the dimmed screen.
    std::vector<uint32_t> argb;
    int w = 0;
    int h = 0;
    ASSERT_TRUE(engine::readScreen(world.rt, argb, w, h));
    ASSERT_EQ(w, kWidth);
    const uint32_t panel = pixelAt(argb, world.screenOf({1.6f, 0.9f}));
    EXPECT_GT(red(panel), 230);
    EXPECT_GT(green(panel), 230);
    const uint32_t okFace = pixelAt(argb, world.screenOf(popup->buttons[0].button->transform().position().xy() + Vec2{0.9f, 0.0f}));
    EXPECT_GT(red(okFace), 200);
    EXPECT_LT(green(okFace), 140);
    const uint32_t corner = pixelAt(argb, {4.0f, 4.0f});
    EXPECT_LT(red(corner), 30) << "the shadow dims what lies behind the popup";
    if (const char* dir = std::getenv("GYRO_SCREENSHOT_DIR"))
        engine::savePng((std::filesystem::path(dir) / "popup_over_screen.png").string(), argb, w, h);

    // The OK button, touched, posts the result and closes the popup; the screen's button behind
    // it stayed untouched.
    const Vec2 okAt = popup->buttons[0].button->transform().position().xy();
    world.touchDown(okAt);
    world.step();
    world.touchUp(okAt);
    world.step();
    EXPECT_EQ(listener.count("NTF_RESULT"), 1);
    EXPECT_EQ(listener.heard[0].result, clPopupManager::RESULT_BTN_A);
    world.step();
    EXPECT_EQ(manager.pPopupManager->GetPopupInstanceByID(1), nullptr);
    EXPECT_EQ(home->buttonPresses, 1);

    // The change: asked for in the result's handler, the old screen sprang out in the step after.
    EXPECT_EQ(manager.pCurrentState, clMenuManager::TRANSITION_OUT);
    engine::Ref<engine::SceneObject> homeObject = &home->sceneObject();
    std::shared_ptr<engine::Texture> homeBackdrop =
        homeObject->findChild("Content")->findChild("Backdrop")->getComponent<engine::SpriteRenderer>()->texture;
    std::shared_ptr<engine::Texture> sharedFace = homeButton->getComponent<engine::SpriteRenderer>()->texture;
    world.step();
    EXPECT_EQ(manager.pCurrentState, clMenuManager::TRANSITION_IN);
    world.step();
    EXPECT_EQ(manager.activeSubMenuIndex, 1);
    EXPECT_EQ(manager.previousSubMenuIndex, 0);
    EXPECT_EQ(menutest::screenJournal(),
              (std::vector<std::string>{"Home.in", "Home.register", "Home.button", "Home.out", "Home.unregister",
                                        "Next.in", "Next.register"}));

    // Handed over in the swap step: gone once 0.5 s have passed, its own texture released and
    // the one the new screen shows too kept.
    int steps = 0;
    while (homeObject && steps < 100) {
        world.step();
        ++steps;
    }
    EXPECT_GE(steps, 29);
    EXPECT_LE(steps, 31);
    world.steps(2);
    EXPECT_GE(homeBackdrop->unloadCount(), 1);
    EXPECT_EQ(sharedFace->unloadCount(), 0);
    world.steps(60);
    EXPECT_EQ(manager.pSubMenu->transform().localPosition(), (engine::Vec3{0, 0, 0}));
}

}  // namespace
