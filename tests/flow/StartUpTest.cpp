#include <algorithm>
#include <ostream>

#include "src/flow/clLoader.h"
#include "tests/flow/FlowWorld.h"

namespace flowtest {
namespace {

class StartUp : public FlowWorld {
protected:
    // The start-up's managers that exist: Ad, Sound, Profile, playField, Game flow controller.
    static std::string managers() {
        std::string made;
        if (clGameRefs::pAdManager) made += 'A';
        if (clGameRefs::pSoundManager) made += 'S';
        if (clGameRefs::pProfileManager) made += 'P';
        if (clGameRefs::pPlayfield.pScript) made += 'F';
        if (clGameRefs::pGameManager) made += 'G';
        return made;
    }
    clLoader* loader() {
        engine::SceneObject* object = rt.scene().findRoot(content::kLoaderName);
        return object ? object->getComponent<clLoader>() : nullptr;
    }
    clMenuManager& menuManagerOfTheScene() {
        return *rt.scene().find(content::kMenuManagerName)->getComponent<clMenuManager>();
    }
};

struct LoadFrame {
    int step;              // the load step this frame step took
    std::string managers;  // what exists after it
    int soundLoadSteps;    // loading steps the sound manager has taken
    bool operator==(const LoadFrame&) const = default;
};
std::ostream& operator<<(std::ostream& out, const LoadFrame& f) {
    return out << "{step " << f.step << ", " << f.managers << ", sound " << f.soundLoadSteps << "}";
}

TEST_F(StartUp, TheLoaderTakesOneLoadStepAFrameInItsOrder) {
    start();
    clLoader& load = *loader();
    frame();
    EXPECT_GT(veil(), 0.98f) << "the very first picture is black";
    runUntil([&] { return load.pTitleCtrl == clLoader::enTitleCtrl::Load; });
    EXPECT_EQ(frameNo, kFramesPerSecond + 1) << "a second of fading, then the frame step that sees it over";
    EXPECT_EQ(managers(), "");

    std::vector<LoadFrame> seen;
    while (load.pTitleCtrl == clLoader::enTitleCtrl::Load && seen.size() < 20) {
        const int step = load.pLoadStep.pOuter;
        frame();
        seen.push_back({step, managers(), clGameRefs::pSoundManager ? sound().pLoadStep : -1});
    }
    // Step 1 is taken until the sound manager reports its third loading step done.
    const std::vector<LoadFrame> expected{
        {0, "AS", 0},    {1, "AS", 1},    {1, "AS", 2},    {1, "AS", 3},      {2, "ASP", 3},     {3, "ASP", 3},
        {4, "ASPF", 3},  {5, "ASPF", 3},  {6, "ASPF", 3},  {7, "ASPF", 3},    {8, "ASPFG", 3},   {9, "ASPFG", 3}};
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(load.pLoadStep.pOuter, clLoader::cLOAD_STEP_COUNT);
    EXPECT_EQ(load.pLoadStep.pInner, 0);

    // The locale was read before the profile manager came.
    const auto& lines = logs.lines();
    const auto locale = std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("Country: ", 0) == 0; });
    const auto profileMade = std::find(lines.begin(), lines.end(), "Start-up: ProfileManager created");
    ASSERT_NE(locale, lines.end());
    EXPECT_LT(locale, profileMade);

    // The game flow controller has had its own set-up by now, and waits to be started.
    EXPECT_TRUE(flow().hasStarted());
    EXPECT_TRUE(flow().pEnabled);
    EXPECT_EQ(flow().pPrgCtrl, clGameManager::enPrgCtrl::Null);
    EXPECT_EQ(clGameRefs::pGameManager->sceneObject().name(), "GameManager");
    EXPECT_EQ(clGameRefs::pPlayfield.pObject->name(), "Playfield");
}

TEST_F(StartUp, HandsOverOnlyOnceTheFadeToBlackIsWhole) {
    start();
    clLoader& load = *loader();
    runUntil([&] { return load.pTitleCtrl == clLoader::enTitleCtrl::FadeOut; });
    const int lastLoadStep = frameNo;
    engine::Ref<engine::SceneObject> loaderObject = &load.sceneObject();
    engine::Ref<engine::SceneObject> splash = rt.scene().findRoot(content::kSplashName);
    ASSERT_TRUE(splash);

    float veilBefore = 0.0f;
    while (loaderObject && frameNo < lastLoadStep + kFramesPerSecond) {
        EXPECT_EQ(flow().pPrgCtrl, clGameManager::enPrgCtrl::Null) << "frame " << frameNo;
        EXPECT_EQ(menuManagerOfTheScene().pCurrentState, clMenuManager::NOT_INITIALIZED) << "frame " << frameNo;
        EXPECT_TRUE(splash) << "frame " << frameNo;
        veilBefore = veil();
        frame();
    }
    ASSERT_FALSE(loaderObject) << "the loader destroys itself when it hands over";
    // One frame step starts the fade, 32 (half a second) run it, the next sees it over.
    EXPECT_EQ(frameNo - lastLoadStep, kFramesPerSecond / 2 + 2);
    EXPECT_EQ(veilBefore, 1.0f) << "the screen was wholly black before the hand-over";
    EXPECT_EQ(flow().pPrgCtrl, clGameManager::enPrgCtrl::MainMenu);

    // The splash goes one frame step after the loader, never with it.
    EXPECT_TRUE(splash);
    frame();
    EXPECT_FALSE(splash);
    EXPECT_GT(veil(), 0.95f) << "still black when the splash goes";
}

TEST_F(StartUp, TheControllerFindsTheMenuManagerByNameAndFadesTheMainMenuIn) {
    start();
    engine::SceneObject* menuObject = rt.scene().find(content::kMenuManagerName);
    runUntil([&] { return game() && flow().pPrgCtrl == clGameManager::enPrgCtrl::MainMenu; });

    // The main menu is asked for only once everything is loaded and every manager exists.
    EXPECT_EQ(managers(), "ASPFG");
    EXPECT_EQ(sound().pLoadStep, clSoundManager::cLOAD_AUDIO_STEP_COUNT);
    EXPECT_EQ(clGameRefs::pMenuManager.pObject.get(), menuObject);
    EXPECT_EQ(clGameRefs::pMenuManager.pScript.get(), menuObject->getComponent<clMenuManager>());
    EXPECT_EQ(menus().pCurrentState, clMenuManager::INITIALIZE);
    EXPECT_TRUE(sound().mIsMusicPlaying());
    EXPECT_EQ(sound().pAudio[0].pSource->clip, sound().pMusicList[clGameDefs::cMUSIC_DEFAULT]);
    EXPECT_TRUE(sound().pAudio[0].pSource->loop);

    // The menu manager initialises, then brings the main menu in, in its own frame steps.
    const int handOver = frameNo;
    EXPECT_EQ(runUntil([&] { return shownScreen() == clMenuManager::SUB_IDX_MAIN_MENU; }), 3);
    EXPECT_EQ(screenJournal(), std::vector<std::string>{"SubMain.in"});
    // The main menu fades in over a second: black until the frame before the hand-over, clear
    // 64 frames later.
    runUntil([&] { return veil() == 0.0f; });
    EXPECT_EQ(frameNo - (handOver - 1), kFramesPerSecond);
    frame();
    EXPECT_EQ(flow().pMainMenu, clGameManager::enMenuCtrl::Idle);
    EXPECT_EQ(logs.count("Game flow: main menu"), 1);

    // The saves of a first run.
    EXPECT_EQ(profileOnDisk().size(), clProfileManager::cFILE_SIZE);
    EXPECT_EQ(engine::files::readAll(file("sound.dat")).bytes, (std::vector<uint8_t>{1, 1}));
}

TEST_F(StartUp, WithoutASoundManagerTheGameStartsSilent) {
    rt.templates().add("Managers/SoundManager", [](engine::Scene& scene) -> engine::SceneObject& {
        return scene.create("SoundManager");  // a broken template: no sound manager on it
    });
    startToMainMenu();
    EXPECT_FALSE(clGameRefs::pSoundManager);
    EXPECT_EQ(shownScreen(), clMenuManager::SUB_IDX_MAIN_MENU);
    playFromMainMenu();
    EXPECT_EQ(flow().pPrgCtrl, clGameManager::enPrgCtrl::Game);
}

}  // namespace
}  // namespace flowtest
