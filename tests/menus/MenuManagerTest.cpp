/*
 * Moves the menu manager through its states one step at a time and checks what each step does. The
 * test screens write their calls into a shared journal, which shows the order in which they enter,
 * leave and register. A request is stored first and carried out by later steps: the old screen
 * leaves, the new one comes in, and then its index is recorded. Replaced screens go to a shredder
 * that destroys them later, so their lifetime is checked apart from the manager's state. Several
 * tests build extra worlds to try screens that are absent or incomplete.
 */
#include <gtest/gtest.h>

#include "engine/platform/Log.h"
#include "engine/scene/Time.h"
#include "src/core/clObjectShredder.h"
#include "src/menus/clFadeShadow.h"
#include "src/menus/clMenuManager.h"
#include "src/menus/clSubMenu.h"
#include "tests/menus/MenuTestKit.h"
#include "tests/menus/TestScreens.h"

namespace {

using Journal = std::vector<std::string>;

class MenuManager : public ::testing::Test {
protected:
    menutest::MenuWorld world;
    clMenuManager* m = nullptr;

    void SetUp() override {
        // The journal outlives a single test, so entries from the one before have to go first.
        menutest::screenJournal().clear();
        for (const char* name : {"Main", "Options", "GameOver", "Victory", "Tutorial", "Pause", "LevelSelect"})
            menutest::registerTestScreen(world.rt, name);
        // The place in this list is the index a screen is requested by, Main being 0 and Options
        // 1, so the order must agree with the SUB_IDX constants.
        m = &world.addMenuManager({"Main", "Options", "GameOver", "Victory", "Tutorial", "Pause", "LevelSelect"});
        world.step();
    }
    // Initialised with the main menu and three steps later showing it.
    void showMain() {
        m->initializationMenuIndex = clMenuManager::SUB_IDX_MAIN_MENU;
        m->Initialize();
        // One step initialises, one creates the screen and one records it as active. The journal
        // is emptied afterwards, so a test sees only the entries it caused.
        world.steps(3);
        menutest::screenJournal().clear();
    }
    Journal journal() const { return menutest::screenJournal(); }
    // Null when no screen is shown. Tests put the result into a Ref to see when the object is
    // destroyed.
    engine::SceneObject* screenObject() const { return m->pSubMenu ? &m->pSubMenu->sceneObject() : nullptr; }
};

TEST_F(MenuManager, FirstScreenTakesThreeSteps) {
    EXPECT_EQ(m->pCurrentState, clMenuManager::NOT_INITIALIZED);
    m->initializationMenuIndex = clMenuManager::SUB_IDX_MAIN_MENU;
    m->Initialize();
    EXPECT_EQ(m->pCurrentState, clMenuManager::INITIALIZE);

    world.step();
    EXPECT_EQ(m->pCurrentState, clMenuManager::IDLE);
    // Initialising only turns the start index into a normal request, which is why no screen has
    // entered yet; the next step serves it.
    EXPECT_EQ(m->GetRequestedMenuIndex(), 0);
    EXPECT_EQ(clNotificationCenter::Instance().mGetNotifications().count("NTF_POPUP_BTN_PRESSED_A"), 1u);
    EXPECT_TRUE(journal().empty());

    world.step();
    EXPECT_EQ(m->pCurrentState, clMenuManager::TRANSITION_IN);
    EXPECT_EQ(journal(), (Journal{"Main.in", "Main.register"}));
    ASSERT_NE(screenObject(), nullptr);
    EXPECT_EQ(screenObject()->parent(), &m->sceneObject());
    // The active index is set when the transition ends, not when the screen appears, so it still
    // says -1 here.
    EXPECT_EQ(m->activeSubMenuIndex, -1);

    world.step();
    EXPECT_EQ(m->pCurrentState, clMenuManager::IDLE);
    EXPECT_EQ(m->activeSubMenuIndex, 0);
    EXPECT_EQ(m->previousSubMenuIndex, -1);
    EXPECT_EQ(m->GetRequestedMenuIndex(), -1);
    EXPECT_TRUE(m->IsMenuIdle());
}

TEST_F(MenuManager, AskingForTheShownScreenOnlyClearsTheRequest) {
    showMain();
    m->RequestMenuIndex(clMenuManager::SUB_IDX_MAIN_MENU);
    world.step();
    EXPECT_EQ(m->GetRequestedMenuIndex(), -1);
    EXPECT_EQ(m->pCurrentState, clMenuManager::IDLE);
    // The shown screen neither leaves nor enters again.
    EXPECT_TRUE(journal().empty());
}

TEST_F(MenuManager, SwitchSpringsOutSwapsAndRecordsInThreeSteps) {
    showMain();
    engine::Ref<engine::SceneObject> mainObject = screenObject();
    m->RequestMenuIndex(clMenuManager::SUB_IDX_OPTIONS);

    world.step();
    EXPECT_EQ(m->pCurrentState, clMenuManager::TRANSITION_OUT);
    EXPECT_EQ(journal(), (Journal{"Main.out", "Main.unregister"}));

    world.step();
    EXPECT_EQ(m->pCurrentState, clMenuManager::TRANSITION_IN);
    EXPECT_EQ(journal(), (Journal{"Main.out", "Main.unregister", "Options.in", "Options.register"}));
    EXPECT_EQ(m->previousSubMenuIndex, 0);
    EXPECT_EQ(m->pSubMenu->pMenuName, "Options");
    // The old screen is handed over in the same step that brings the new one in. Both objects
    // exist for a while, and the old one is still there when the switch is complete.
    ASSERT_EQ(m->objectShredder->mGetShredList().size(), 1u);
    EXPECT_EQ(m->objectShredder->mGetShredList()[0].objectName, "Main");

    world.step();
    EXPECT_EQ(m->activeSubMenuIndex, 1);
    EXPECT_EQ(m->pCurrentState, clMenuManager::IDLE);
    EXPECT_TRUE(mainObject);

    // The previous index is 0 at this point, so going back asks for Main. When the switch is done
    // the two indices have changed places.
    clNotificationCenter::PostNotification(nullptr, "NTF_GO_PREVIOUS");
    world.steps(3);
    EXPECT_EQ(m->activeSubMenuIndex, 0);
    EXPECT_EQ(m->previousSubMenuIndex, 1);
    EXPECT_EQ(m->pSubMenu->pMenuName, "Main");
}

TEST_F(MenuManager, OldScreenGoesHalfASecondAfterTheHandOver) {
    showMain();
    engine::Ref<engine::SceneObject> mainObject = screenObject();
    m->RequestMenuIndex(clMenuManager::SUB_IDX_OPTIONS);
    world.steps(2, 0.125f);  // handed over in the second step, whose shredder step counts 0.125 s
    int destroyedAfter = 0;
    // Steps of 0.125 s are exact in binary, so their sum reaches 0.5 without rounding and the
    // count is stable. The limit of 20 ends the loop if the object never goes.
    while (mainObject && destroyedAfter < 20) {
        world.step(0.125f);
        ++destroyedAfter;
    }
    // Waiting reaches 0.5 s three steps later; the step after that destroys it.
    EXPECT_EQ(destroyedAfter, 4);
}

TEST_F(MenuManager, ClearGoesOfflineTwoStepsLater) {
    showMain();
    engine::Ref<engine::SceneObject> mainObject = screenObject();
    m->RequestClearMenu();
    world.step();
    EXPECT_EQ(m->pCurrentState, clMenuManager::TRANSITION_OUT);
    EXPECT_EQ(journal(), (Journal{"Main.out", "Main.unregister"}));
    world.step();
    EXPECT_EQ(m->pCurrentState, clMenuManager::OFFLINE);
    EXPECT_EQ(m->activeSubMenuIndex, -1);
    // Clearing moves the shown index into the previous one, and being offline counts as idle.
    EXPECT_EQ(m->previousSubMenuIndex, 0);
    EXPECT_FALSE(m->pSubMenu);
    EXPECT_TRUE(m->IsMenuIdle());
    // The two step counts bracket the shredder's wait: the object is still there after the first
    // and gone after the second.
    world.steps(28);
    EXPECT_TRUE(mainObject);
    world.steps(4);
    EXPECT_FALSE(mainObject);
}

TEST_F(MenuManager, ClearWithNoScreenIsDropped) {
    // Without a start index the manager becomes idle with nothing shown. A clear then has no
    // screen to send out and is dropped, so the state does not go to OFFLINE.
    m->initializationMenuIndex = clMenuManager::SUB_IDX_NONE;
    m->Initialize();
    world.step();
    m->RequestClearMenu();
    world.step();
    EXPECT_FALSE(m->IsClearRequested());
    EXPECT_EQ(m->pCurrentState, clMenuManager::IDLE);
}

TEST_F(MenuManager, OfflineWaitsForARequestThatCancelsTheClear) {
    showMain();
    m->RequestClearMenu();
    world.steps(2);
    ASSERT_EQ(m->pCurrentState, clMenuManager::OFFLINE);
    // Another clear changes nothing while offline, however many steps follow.
    m->RequestClearMenu();
    world.steps(3);
    EXPECT_EQ(m->pCurrentState, clMenuManager::OFFLINE);
    m->RequestMenuIndex(clMenuManager::SUB_IDX_PAUSE);
    // This change happens inside the request call, with no step in between. The pending clear is
    // cancelled as well, since it would otherwise still be waiting when the new screen arrives.
    EXPECT_EQ(m->pCurrentState, clMenuManager::IDLE);
    EXPECT_FALSE(m->IsClearRequested());
    // Two steps are enough here, because no old screen has to leave first.
    world.steps(2);
    EXPECT_EQ(m->activeSubMenuIndex, clMenuManager::SUB_IDX_PAUSE);
    EXPECT_EQ(m->pSubMenu->pMenuName, "Pause");
}

TEST_F(MenuManager, ClearDuringASwitchEndsOfflineWithTheRequestBuffered) {
    showMain();
    m->RequestMenuIndex(clMenuManager::SUB_IDX_OPTIONS);
    world.step();
    // The clear comes while Main is already on its way out. The next step goes offline instead of
    // bringing Options in, so the journal has no entry for Options, though the request for it
    // stays stored.
    m->RequestClearMenu();
    world.step();
    EXPECT_EQ(m->pCurrentState, clMenuManager::OFFLINE);
    EXPECT_EQ(m->GetRequestedMenuIndex(), clMenuManager::SUB_IDX_OPTIONS);
    EXPECT_EQ(journal(), (Journal{"Main.out", "Main.unregister"}));
    EXPECT_EQ(m->activeSubMenuIndex, -1);
    EXPECT_EQ(m->previousSubMenuIndex, 0);
}

TEST_F(MenuManager, PausedSwitchCompletesButTheOldScreenWaitsForResume) {
    showMain();
    engine::Ref<engine::SceneObject> mainObject = screenObject();
    // Stopped time does not hold up the manager's own steps, but the shredder's wait stands still.
    // The switch therefore completes while the old screen survives 120 steps.
    engine::Time::setTimeScale(0.0f);
    m->RequestMenuIndex(clMenuManager::SUB_IDX_PAUSE);
    world.steps(3);
    EXPECT_EQ(m->activeSubMenuIndex, clMenuManager::SUB_IDX_PAUSE);
    world.steps(120);
    EXPECT_TRUE(mainObject);
    // The screens still move: menu animation runs on its own step while paused.
    EXPECT_LT(m->pSubMenu->transform().localPosition().x, 1.0f);
    // The wait goes on from here, and the old screen is destroyed within the next 33 steps.
    engine::Time::setTimeScale(1.0f);
    world.steps(33);
    EXPECT_FALSE(mainObject);
}

TEST_F(MenuManager, ScreenSpringsInAndItsShadowLiesBehind) {
    showMain();
    clSubMenu* screen = m->pSubMenu.get();
    ASSERT_TRUE(screen->pShadowInstance);
    engine::SceneObject& shadow = screen->pShadowInstance->sceneObject();
    // A larger z lies farther back, so the shadow is drawn behind its screen.
    EXPECT_GT(shadow.transform().position().z, screen->transform().position().z);
    world.steps(120);
    EXPECT_EQ(screen->transform().localPosition(), (engine::Vec3{0, 0, 0}));
    EXPECT_EQ(shadow.parent(), &m->sceneObject());
    m->RequestClearMenu();
    // Taken before the next step, while the shadow still exists, so that its end can be seen. The
    // shadow is a child of the manager and not of the screen, so it has to go by itself.
    engine::Ref<engine::SceneObject> shadowRef = shadow;
    world.steps(60);
    EXPECT_FALSE(shadowRef);
}

TEST_F(MenuManager, HandlersRequestScreens) {
    showMain();
    m->RequestMenuIndex(clMenuManager::SUB_IDX_OPTIONS);
    world.steps(3);
    clNotificationCenter::PostNotification(nullptr, "NTF_GO_MAIN_MENU");
    // The handler runs within the post, so the request can be read without a step.
    EXPECT_EQ(m->GetRequestedMenuIndex(), clMenuManager::SUB_IDX_MAIN_MENU);
    engine::LogCapture log;
    // These names, and the result posted after them, must pass without a log line, and none of
    // them may set a clear request.
    for (const char* name : {"NTF_CLEAR_ALL_MENUS", "NTF_RATE_RESULT"})
        clNotificationCenter::PostNotification(nullptr, name);
    clNotificationCenter::PostNotification(nullptr, "NTF_NEWSFEED_RESULT", clNotification::mMakeData({{"result", 1}}));
    EXPECT_TRUE(log.lines().empty());
    EXPECT_FALSE(m->IsClearRequested());
}

TEST_F(MenuManager, InitializeReportsWhatIsMissing) {
    menutest::MenuWorld bare;
    // Two of the four names are empty, which gives the submenu error twice. The last argument
    // leaves the popup manager out, which gives the other error.
    clMenuManager& manager = bare.addMenuManager({"Main", "", "Victory", ""}, false);
    bare.step();
    engine::LogCapture log;
    manager.Initialize();
    EXPECT_EQ(log.count("ERROR: PopupManager not assigned!"), 1);
    EXPECT_EQ(log.count("ERROR: Sub menu not assigned. Check the submenus array on the MenuManager prefab."), 2);
    // The errors are only reported; the state moves on all the same.
    EXPECT_EQ(manager.pCurrentState, clMenuManager::INITIALIZE);
}

TEST_F(MenuManager, FailedLoadsAreRetriedEveryStep) {
    menutest::MenuWorld other;
    // This name is not registered, so creating the screen fails. The manager stays idle and keeps
    // the request, so each of the three steps tries again and logs once.
    clMenuManager& manager = other.addMenuManager({"Missing"});
    other.step();
    manager.Initialize();
    other.step();
    engine::LogCapture log;
    other.steps(3);
    EXPECT_EQ(log.count("Unable to instantiate requested sub menu with index: 0"), 3);
    EXPECT_EQ(manager.pCurrentState, clMenuManager::IDLE);
    EXPECT_EQ(manager.GetRequestedMenuIndex(), 0);
}

TEST_F(MenuManager, FailedSwitchStaysInTransitionOut) {
    menutest::MenuWorld other;
    // Screens are registered for one runtime, so this world needs its own Main.
    menutest::registerTestScreen(other.rt, "Main");
    clMenuManager& manager = other.addMenuManager({"Main", "Missing"});
    other.step();
    manager.Initialize();
    other.steps(3);
    manager.RequestMenuIndex(1);
    // This step sends Main out. The next two each try to bring in the second screen and fail,
    // leaving the manager between screens.
    other.step();
    engine::LogCapture log;
    other.steps(2);
    EXPECT_EQ(log.count("Unable to transition in requested sub menu with index: 1"), 2);
    EXPECT_EQ(manager.pCurrentState, clMenuManager::TRANSITION_OUT);
}

TEST_F(MenuManager, ScreenWithoutSubMenuIsReported) {
    menutest::MenuWorld other;
    menutest::registerTestScreen(other.rt, "Main");
    // The false argument registers a screen that lacks the submenu component.
    menutest::registerTestScreen(other.rt, "Bare", false);
    clMenuManager& manager = other.addMenuManager({"Bare", "Main"});
    other.step();
    engine::LogCapture log;
    manager.Initialize();
    other.steps(3);
    EXPECT_TRUE(log.contains("Unable to retrieve subMenu component from subMenu prefab: Bare"));
    // The index is recorded although no component was found, and pSubMenu stays empty. The next
    // request therefore finds nothing to send out, reports that, and still goes on to show Main.
    EXPECT_EQ(manager.activeSubMenuIndex, 0);
    manager.RequestMenuIndex(1);
    other.step();
    EXPECT_TRUE(log.contains("ERROR: failed to transition out the current subMenu because it's null!"));
    other.steps(2);
    EXPECT_EQ(manager.activeSubMenuIndex, 1);
    manager.RequestClearMenu();
    // Emptying the pointer after the request makes the clear meet a screen that is no longer
    // there. It is reported, and the manager still goes offline one step later.
    manager.pSubMenu = nullptr;
    other.step();
    EXPECT_TRUE(log.contains("Request to clear menu has failed beacuse there is no submenu object instantiated!"));
    other.step();
    EXPECT_EQ(manager.pCurrentState, clMenuManager::OFFLINE);

    menutest::MenuWorld third;
    menutest::registerTestScreen(third.rt, "Main");
    menutest::registerTestScreen(third.rt, "Bare", false);
    // The bare screen comes second here, so the absent component is met during a switch and not at
    // the first load. That path has its own message, and the state has already reached
    // TRANSITION_IN.
    clMenuManager& again = third.addMenuManager({"Main", "Bare"});
    third.step();
    again.Initialize();
    third.steps(3);
    again.RequestMenuIndex(1);
    third.steps(2);
    EXPECT_TRUE(log.contains("ERROR: unable to retrieve submenu component class: Bare"));
    EXPECT_EQ(again.pCurrentState, clMenuManager::TRANSITION_IN);
}

}  // namespace
