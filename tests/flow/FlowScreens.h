/*
 * Supplies simple replacements for the game's menu screens, so that flow tests can press real
 * buttons without the real screens. registerFlowScreens gives each screen a template under the
 * path the menu manager uses, with a panel and one button per action. A tap posts a notification
 * named after the button; the FlowScreen observing it writes the press to the journal and runs the
 * action, which calls the menu manager or the game flow controller. The templates must be
 * registered before the menu manager asks for them.
 */
#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "content/menus/MenuArt.h"
#include "content/menus/MenuManagerObject.h"
#include "content/menus/MenuWidgets.h"
#include "engine/scene/Runtime.h"
#include "src/core/clGameRefs.h"
#include "src/core/clNotificationCenter.h"
#include "src/flow/clGameManager.h"
#include "src/menus/clMenuManager.h"
#include "src/menus/clMenuPositionComponent.h"
#include "src/menus/clMenuTouchComponent.h"
#include "src/menus/clSpring2D.h"
#include "src/menus/clSubMenu.h"

namespace flowtest {

// What the stand-in screens did, in order: "<screen>.in", "<screen>.out", "<screen>.<button>".
inline std::vector<std::string>& screenJournal() {
    // One journal serves the whole program and outlives a single test, which is why
    // FlowWorld::SetUp empties it.
    static std::vector<std::string> journal;
    return journal;
}

// Both lookups give null while no manager is registered, as before the first scene is built, so
// code that may run that early must test the result.
inline clGameManager* game() { return clGameRefs::pGameManager.get(); }
inline clMenuManager* menu() { return clGameRefs::pMenuManager.pScript.get(); }

// A stand-in for one of the game's screens: it springs in and out as they do, and each of its
// buttons makes the calls on the menu manager and the game flow controller that the real
// screen's button makes.
class FlowScreen : public clSubMenu {
public:
    engine::Ref<clMenuPositionComponent> pMainPivot;
    // The keys decide which notifications are observed. Each key also needs a handler in
    // messages(), or its press has no method to go to.
    std::map<std::string, std::function<void()>> actions;  // by button name

    void SpringInComponents() override {
        note("in");
        // Only starts the movement. FlowWorld waits for this pivot to be idle before it taps,
        // since a button still moving would not be where the tap lands.
        pMainPivot->SpringToShowingPosition(0.0f);
    }
    void SpringOutComponents() override {
        note("out");
        pMainPivot->SpringToHiddenPosition(0.0f);
    }
    void RegisterObservers() override {
        // One observer per action, so actions must be filled before this runs. UnRegisterObservers
        // walks the same map, and a key changed in between would leave an observer behind.
        for (const auto& [name, action] : actions) clNotificationCenter::AddObserver(this, notificationOf(name));
    }
    void UnRegisterObservers() override {
        for (const auto& [name, action] : actions) clNotificationCenter::RemoveObserver(this, notificationOf(name));
    }
    const engine::MessageTable* messages() const override {
        // The table is static and holds the names of every screen's buttons together; a screen
        // takes part only in those it has registered for. A new button name needs a handler method
        // and an entry here.
        static const engine::MessageTable table{
            engine::handler("NTF_TEST_Play", &FlowScreen::NTF_TEST_Play),
            engine::handler("NTF_TEST_Levels", &FlowScreen::NTF_TEST_Levels),
            engine::handler("NTF_TEST_Menu", &FlowScreen::NTF_TEST_Menu),
            engine::handler("NTF_TEST_Next", &FlowScreen::NTF_TEST_Next),
            engine::handler("NTF_TEST_Retry", &FlowScreen::NTF_TEST_Retry),
            engine::handler("NTF_TEST_Continue", &FlowScreen::NTF_TEST_Continue),
            engine::handler("NTF_TEST_Level15", &FlowScreen::NTF_TEST_Level15),
            engine::handler("NTF_TEST_Level16", &FlowScreen::NTF_TEST_Level16),
        };
        return &table;
    }
    // The button's touch-up notification and the observers both take their name from here, so the
    // two cannot drift apart. "Play" becomes "NTF_TEST_Play".
    static std::string notificationOf(const std::string& button) { return "NTF_TEST_" + button; }

private:
    void NTF_TEST_Play() { press("Play"); }
    void NTF_TEST_Levels() { press("Levels"); }
    void NTF_TEST_Menu() { press("Menu"); }
    void NTF_TEST_Next() { press("Next"); }
    void NTF_TEST_Retry() { press("Retry"); }
    void NTF_TEST_Continue() { press("Continue"); }
    void NTF_TEST_Level15() { press("Level15"); }
    void NTF_TEST_Level16() { press("Level16"); }
    void press(const std::string& button) {
        // Written before the action runs, so the press stands in the journal ahead of anything the
        // action causes.
        note(button.c_str());
        // A button without an action makes at() throw, so a mismatch shows up at once.
        actions.at(button)();
    }
    void note(const char* what) { screenJournal().push_back(pMenuName + "." + what); }
};

using Actions = std::vector<std::pair<std::string, std::function<void()>>>;

// "Menus/SubMenus/<name>": a panel with one button per action, stacked down from the top.
inline void registerFlowScreen(engine::Runtime& rt, const std::string& name, Actions actions) {
    // The builder runs later, when the template is instantiated, so it holds its own copies of the
    // name and the actions.
    rt.templates().add(std::string(clMenuManager::cPREFAB_SUB_MENUS_PATH) + name,
                       [name, actions](engine::Scene& scene) -> engine::SceneObject& {
                           engine::SceneObject& root = scene.create(name);
                           root.addComponent<clSpring2D>();
                           auto& pivot = root.addComponent<clMenuPositionComponent>();
                           // The screen begins in its hidden state. Hidden means 9 units to the
                           // right, where the panel, 4 wide, spans x from 7 to 11 and is clear of
                           // its showing place.
                           pivot.isHidding = true;
                           pivot.showingPosition = {0.0f, 0.0f, 0.0f};
                           pivot.hiddenPosition = {9.0f, 0.0f, 0.0f};
                           // The panel lies at z 0.02 and the buttons at -0.02, nearer to the
                           // viewer.
                           content::menus::addPanel(root, "Backdrop", {.position = {0.0f, 0.0f, 0.02f}, .size = {4.0f, 7.0f}});
                           auto& screen = root.addComponent<FlowScreen>();
                           screen.pMenuName = name;
                           screen.pMainPivot = &pivot;
                           // Three buttons, the most a screen has here, stand at y 2.4, 1.2 and 0,
                           // well inside the panel's 3.5 above and below the centre.
                           float y = 2.4f;
                           for (const auto& [button, action] : actions) {
                               // The child object bears the button's plain name, by which
                               // FlowWorld::press finds it.
                               content::menus::addButton(root, button,
                                                         {.position = {0.0f, y, -0.02f},
                                                          .text = button,
                                                          .touchUpNotification = FlowScreen::notificationOf(button)});
                               screen.actions[button] = action;
                               y -= 1.2f;
                           }
                           // Comes after the panel and the buttons are added, so it is given the
                           // finished screen.
                           content::menus::putOnMenuLayer(root);
                           return root;
                       });
}

// Stand-ins for the seven screens under the names the menu manager's object gives them.
inline void registerFlowScreens(engine::Runtime& rt) {
    // The SUB_IDX constants index this list, so its order has to agree with them.
    const std::vector<std::string> names = content::subMenuNames();
    // Builds an action that asks for the menu to be cleared and then makes the flow call, so any
    // menu the call requests comes after the clearing. The managers are looked up at the press,
    // because none exists yet when the screens are registered.
    const auto clearThen = [](std::function<void(clGameManager&)> call) {
        return [call] {
            menu()->RequestClearMenu();
            call(*game());
        };
    };
    const auto chooseLevel = [](int level) {
        return [level] {
            menu()->RequestClearMenu();
            // The level is set before either way of starting. Which one is used depends on the
            // screen the player came from: from the main menu it is mStartGame, from any other
            // mEventBtLevelSelect.
            game()->mSetLevel(level);
            if (menu()->previousSubMenuIndex != clMenuManager::SUB_IDX_MAIN_MENU)
                game()->mEventBtLevelSelect(level);
            else
                game()->mStartGame();
        };
    };
    const auto leave = clearThen([](clGameManager& g) { g.mEventBtMenu(); });
    // Neither button here clears the menu: Play leaves the next step to the controller, and Levels
    // only asks for another screen.
    registerFlowScreen(rt, names[clMenuManager::SUB_IDX_MAIN_MENU],
                       {{"Play", [] { game()->mEventBtMenuPlay(); }},
                        {"Levels", [] { menu()->RequestMenuIndex(clMenuManager::SUB_IDX_LEVEL_SELECT); }}});
    // No actions, so this screen is a bare panel that observes nothing.
    registerFlowScreen(rt, names[clMenuManager::SUB_IDX_OPTIONS], {});
    registerFlowScreen(rt, names[clMenuManager::SUB_IDX_GAME_OVER],
                       {{"Menu", leave}, {"Retry", clearThen([](clGameManager& g) { g.mEventBtRetryLevel(); })}});
    registerFlowScreen(rt, names[clMenuManager::SUB_IDX_VICTORY],
                       {{"Menu", leave},
                        {"Next", clearThen([](clGameManager& g) { g.mEventBtNextLevel(); })},
                        {"Retry", clearThen([](clGameManager& g) { g.mEventBtRetryLevel(); })}});
    registerFlowScreen(rt, names[clMenuManager::SUB_IDX_TUTORIAL],
                       {{"Play", clearThen([](clGameManager& g) { g.mStartGame(); })}});
    // Retry from the pause uses an event of its own, not the one behind Retry on the two result
    // screens.
    registerFlowScreen(rt, names[clMenuManager::SUB_IDX_PAUSE],
                       {{"Menu", leave},
                        {"Retry", clearThen([](clGameManager& g) { g.mEventPauseBtRetry(); })},
                        {"Continue", clearThen([](clGameManager& g) { g.mEventPauseBtContinue(); })}});
    // Levels count from zero, so the button Level15 chooses index 14 and Level16 index 15.
    registerFlowScreen(rt, names[clMenuManager::SUB_IDX_LEVEL_SELECT],
                       {{"Level15", chooseLevel(14)}, {"Level16", chooseLevel(15)}});
}

}  // namespace flowtest
