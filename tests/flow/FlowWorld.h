#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/Content.h"
#include "content/FirstScene.h"
#include "content/gameplay/MazeLayout.h"
#include "engine/host/Stages.h"
#include "engine/input/Input.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Screen.h"
#include "engine/scene/Time.h"
#include "src/audio/clSoundManager.h"
#include "src/core/clGameData.h"
#include "src/core/clGameDefs.h"
#include "src/core/clGameRefs.h"
#include "src/core/clScreenFader.h"
#include "src/flow/clGameManager.h"
#include "src/gameplay/clCircle.h"
#include "src/gameplay/clEngine.h"
#include "src/gameplay/clHUD.h"
#include "src/gameplay/clMaze.h"
#include "src/gameplay/clPlayer.h"
#include "src/menus/clMenuManager.h"
#include "src/persistence/clProfileManager.h"
#include "src/platform/ads/clAdService.h"
#include "tests/flow/AdServiceDouble.h"
#include "tests/flow/FlowScreens.h"

namespace flowtest {

// Where profiles.dat keeps what the flow changes.
namespace profileFile {
constexpr size_t kTutorial = 4;
constexpr size_t kChosenLevel = 9;
constexpr size_t kTokens = 157;
constexpr size_t lockedFlag(int level) { return 13 + 9 * static_cast<size_t>(level); }
}  // namespace profileFile

// The game from its first scene, headless, on stand-in screens, with its saves in a folder of
// its own. Frames are 1/64 s: exact in binary, so that every fade and delay ends on a whole frame.
class FlowWorld : public ::testing::Test {
protected:
    static constexpr float kDt = 1.0f / 64.0f;
    static constexpr int kFramesPerSecond = 64;

    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("gyro-flow-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        engine::files::setDataDirectory(dir.string());
        engine::Log::setQuiet(true);
        clGameRefs::mClear();
        clGameData::mRestoreDefaults();
        screenJournal().clear();
        engine::installStages(rt, {});
        content::registerAll(rt);
        registerFlowScreens(rt);
        engine::Screen::of(rt).setSize(540, 960);
    }
    void TearDown() override {
        rt.quit();
        clGameRefs::mClear();
        clGameData::mRestoreDefaults();
        clAdService::mSetCurrent(nullptr);
        engine::Log::setQuiet(false);
        engine::files::setDataDirectory("");
        std::filesystem::remove_all(dir);
    }

    // An advertising service for this run; set before start().
    AdServiceDouble& useAdService() {
        auto service = std::make_shared<AdServiceDouble>();
        ads = service.get();
        clAdService::mSetCurrent(service);
        rt.scene().create("AdServiceDriver").addComponent<AdServiceDriver>().service = ads;
        return *ads;
    }

    void start() { content::buildFirstScene(rt); }
    void frame() {
        rt.step(kDt);
        ++frameNo;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    // Frames until `done` holds (checked after each frame); how many it took.
    int runUntil(const std::function<bool()>& done, int limit = 40 * kFramesPerSecond) {
        for (int n = 1; n <= limit; ++n) {
            frame();
            if (done()) return n;
        }
        ADD_FAILURE() << "still waiting after " << limit << " frames";
        return limit;
    }

    clGameManager& flow() { return *game(); }
    clMenuManager& menus() { return *menu(); }
    clProfileManager& profile() { return *clGameRefs::pProfileManager.get(); }
    clSoundManager& sound() { return *clGameRefs::pSoundManager.get(); }
    clEngine* playEngine() { return clGameRefs::pEngine.pScript.get(); }
    FlowScreen* screen() { return menu() ? dynamic_cast<FlowScreen*>(menus().pSubMenu.get()) : nullptr; }
    int shownScreen() { return menus().activeSubMenuIndex; }

    // The opaque part of the fade at the fades' depth: 1 is black, 0 is none.
    float veil() {
        const clScreenFader* fader = rt.scene().findComponent<clScreenFader>();
        if (!fader) return 0.0f;
        for (const auto& fade : fader->mGetFadeList())
            if (fade.pGUI.pDepth == -10) return fade.pGUI.pAlpha.pCurrent;
        return 0.0f;
    }

    // From the first frame to the main menu, shown, settled and faded in.
    void startToMainMenu() {
        start();
        runUntil([&] {
            return game() && flow().pMainMenu == clGameManager::enMenuCtrl::Idle && menu() &&
                   shownScreen() == clMenuManager::SUB_IDX_MAIN_MENU && screenSettled();
        });
    }
    bool screenSettled() {
        FlowScreen* s = screen();
        return s && s->pMainPivot->IsIdle() && menus().IsMenuIdle();
    }

    // Waits for the screen `index` to settle, then taps its button `name` as a finger would.
    void press(int index, const std::string& name) {
        runUntil([&] { return shownScreen() == index && screenSettled(); });
        engine::SceneObject* button = screen()->sceneObject().findChild(name);
        ASSERT_NE(button, nullptr) << name;
        const engine::Vec3 at = menus().pMenuCameraObject->worldToScreenPoint(button->transform().position());
        engine::InputState::of(rt).touchDown(0, {at.x, at.y});
        frame();
        engine::InputState::of(rt).touchUp(0, {at.x, at.y});
        frame();
    }

    // From the main menu into a running level (the tutorial flag already spent).
    void playFromMainMenu() {
        press(clMenuManager::SUB_IDX_MAIN_MENU, "Play");
        if (shownScreen() == clMenuManager::SUB_IDX_TUTORIAL || menus().GetRequestedMenuIndex() == clMenuManager::SUB_IDX_TUTORIAL)
            press(clMenuManager::SUB_IDX_TUTORIAL, "Play");
        waitForPlay();
    }
    // Until the level has started: the controller in play, its engine switched on and past its start.
    void waitForPlay() {
        runUntil([&] {
            return flow().pPrgCtrl == clGameManager::enPrgCtrl::Game && playEngine() && playEngine()->pEnabled &&
                   playEngine()->pPrgCtrl == clEngine::enPrgCtrl::Process;
        });
    }

    // A tap in the playing field, below the HUD's band.
    void tapField() {
        engine::InputState::of(rt).touchDown(0, {270.0f, 300.0f});
        frame();
        engine::InputState::of(rt).touchUp(0, {270.0f, 300.0f});
        frame();
    }
    // Stops the rings with every door under the centre and no barrier, then hops in four times:
    // the level is won, and the engine tells the controller one frame step later.
    void winLevel() {
        clMaze& maze = *playEngine()->pMaze.get();
        maze.mEnabled(false);
        for (int i = 0; i < clMaze::cNUM_CIRCLES; ++i) {
            clCircle& ring = *maze.pCircles[static_cast<size_t>(i)]->getComponent<clCircle>();
            ring.mSetParameters(ring.pSpeed, clMaze::cDIRECTION_CCW, 270.0f - content::maze::kLayout[static_cast<size_t>(i)].doorDegrees[0]);
            ring.mSetDoor(0);
            ring.mSetBarriers({false, false, false, false, false, false, false, false});
        }
        for (int hop = 0; hop < 4; ++hop) tapField();
    }
    // The clock runs out in the next frame step.
    void loseLevel() {
        clGameData::pProperties.pTime = 0.5f * kDt;
        frame();
    }
    // A tap on the HUD's pause button.
    void tapPause() {
        const clHUD& hud = *clGameRefs::pHUD.pScript.get();
        const engine::Vec3 at = hud.pCamera->worldToScreenPoint(hud.pBtPause.pTransform->position());
        engine::InputState::of(rt).touchDown(0, {at.x, at.y});
        frame();
        engine::InputState::of(rt).touchUp(0, {at.x, at.y});
        frame();
    }

    std::vector<uint8_t> profileOnDisk() const { return engine::files::readAll(file("profiles.dat")).bytes; }
    std::string file(const char* name) const { return engine::files::dataDirectory() + name; }

    std::filesystem::path dir;
    AdServiceDouble* ads = nullptr;
    engine::LogCapture logs;
    int frameNo = 0;  // frames run so far; the first frame is frame 1
    engine::Runtime rt;
};

}  // namespace flowtest
