/*
 * Opens popups through clPopupManager and follows each one from request to close. A request
 * returns an id, builds the template that the definition table names for the requested type, and
 * places the popup in front of those already open. A button press travels as a notification that
 * carries the id as text; the manager finds the popup by that id, posts the result notification
 * and then closes the popup. The tests cause presses by simulated touches or by posting the
 * notification by hand. Each test gets a fresh world, so ids start at 1 again and the expected
 * numbers can be fixed.
 */
#include <gtest/gtest.h>

#include "content/menus/MenuTemplates.h"
#include "engine/platform/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "src/menus/clFadeShadow.h"
#include "src/menus/clMenuPositionComponent.h"
#include "src/menus/clMenuTouchComponent.h"
#include "src/menus/popups/clPopupManager.h"
#include "src/menus/popups/clPopupNoButtons.h"
#include "src/menus/popups/clPopupOk.h"
#include "src/menus/popups/clPopupYesNo.h"
#include "src/menus/popups/clPopupYesNoCancel.h"
#include "tests/menus/Listener.h"
#include "tests/menus/MenuTestKit.h"

namespace {

using engine::Vec2;

class Popups : public ::testing::Test {
protected:
    // Holds the runtime in which the menu manager, the popups and the listener live; the two
    // pointers below point into it and are not freed here.
    menutest::MenuWorld world;
    clPopupManager* pm = nullptr;
    menutest::Listener* listener = nullptr;

    void SetUp() override {
        // Has to come first: world.popups is null until the menu manager object has been built.
        world.addIdleMenuManager();
        pm = world.popups;
        listener = &menutest::Listener::make(world.rt);
    }
    int ok(const std::string& result = "") {
        // Returns the id of the new popup, which the tests use for every later lookup.
        return pm->RequestPopupOK(clPopupManager::POPUP_ID_OK_A, "Tutorial", "The tutorial will show\nnext time you\nplay the game!", "Ok", result);
    }
    // Dereferences the lookup directly, so the id must belong to a popup that is still open.
    float depth(int id) { return pm->GetPopupInstanceByID(id)->zOrder; }
    // Where a popup's button lies on the screen.
    Vec2 buttonAt(clMenuTouchComponent* button) { return button->transform().position().xy(); }
    // Down and up are fed in separate steps, so the press is seen before the release. The release
    // gets two steps: the result is posted in the first, and by the end of the second the popup is
    // gone.
    void tap(Vec2 at) {
        world.touchDown(at);
        world.step();
        world.touchUp(at);
        world.steps(2);
    }
};

// The camera looks from z = -10, so a smaller z is nearer to it. The first popup lies at -6 and
// each further one a unit closer. The second shadow ends at -0.5 - 6 = -6.5, between the two
// popups, so it dims the first without covering the second.
TEST_F(Popups, IdsStartAtOneAndNewPopupsLieInFront) {
    const int first = ok();
    const int second = ok();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
    EXPECT_EQ(depth(first), -6.0f);
    EXPECT_EQ(depth(second), -7.0f);

    clPopup* popup = pm->GetPopupInstanceByID(second);
    ASSERT_TRUE(popup->shadowInstance);
    // The shadow template lies at -0.5; the second popup's shadow is moved by -6 from there.
    EXPECT_FLOAT_EQ(popup->shadowInstance->transform().position().z, -6.5f);
    // zOrder is readable right after the request; the transform is compared after a step has run.
    world.step();
    EXPECT_FLOAT_EQ(popup->transform().position().z, -7.0f);
    EXPECT_EQ(popup->sceneObject().parent(), &pm->sceneObject());
    EXPECT_EQ(popup->popupType, clPopupManager::POPUP_ID_OK_A);
}

// Button A of one popup posts the same notification name as button A of another. What tells them
// apart is the hash on the button, the popup's id as text, which the manager reads back when the
// press arrives.
TEST_F(Popups, TextsAndButtonsAreSetFromTheRequest) {
    const int id = pm->RequestPopupYesNoCancel(clPopupManager::POPUP_ID_YES_NO_CANCEL_A, "Quit?", "Really", "Yes", "No",
                                               "Later", "NTF_RESULT");
    auto* popup = dynamic_cast<clPopupYesNoCancel*>(pm->GetPopupInstanceByID(id));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->caption->text(), "Quit?");
    EXPECT_EQ(popup->message->text(), "Really");
    EXPECT_EQ(popup->buttons[2].text->text(), "Later");
    EXPECT_EQ(popup->buttons[0].button->touchUpNotification, "NTF_POPUP_BTN_PRESSED_A");
    EXPECT_EQ(popup->buttons[2].button->touchUpNotification, "NTF_POPUP_BTN_PRESSED_C");
    EXPECT_EQ(popup->buttons[1].button->touchNotificationHash, std::to_string(id));
    EXPECT_EQ(popup->resultNotificationName, "NTF_RESULT");
    EXPECT_FALSE(popup->autoDismiss);
}

// The id is taken before the template is built and is not given back on failure. Here the two
// failed requests use up 1 and 2, so the next good one gets 3. Callers see -1 in both cases,
// whether the definition names an unknown template or the type index is 42.
TEST_F(Popups, FailedRequestUsesUpAnId) {
    engine::LogCapture log;
    pm->pPopupDefinitions[clPopupManager::POPUP_ID_OK_PITCH] = "NoSuchPopup";
    EXPECT_EQ(pm->RequestPopupOK(clPopupManager::POPUP_ID_OK_PITCH, "a", "b", "c", ""), -1);
    EXPECT_TRUE(log.contains("ERROR: Unable to instantiate requested popup of type index: 4"));
    EXPECT_EQ(pm->RequestPopupOK(42, "a", "b", "c", ""), -1);
    EXPECT_TRUE(log.contains("ERROR: Unable to instantiate requested popup of type index: 42"));
    EXPECT_EQ(ok(), 3);
}

TEST_F(Popups, InstanceWithoutPopupIsReported) {
    // The definition table holds the short name, while the template is registered under the
    // "Menus/Popups/" path. This one can be instantiated but carries no clPopup, so the request
    // gets past the first error and fails at the second.
    world.rt.templates().add("Menus/Popups/Plain", [](engine::Scene& s) -> engine::SceneObject& { return s.create("Plain"); });
    pm->pPopupDefinitions[clPopupManager::POPUP_ID_OK_PITCH] = "Plain";
    engine::LogCapture log;
    EXPECT_EQ(pm->RequestPopupOK(clPopupManager::POPUP_ID_OK_PITCH, "a", "b", "c", ""), -1);
    EXPECT_TRUE(log.contains("ERROR: Unable to get popup component out of prefab instance: Plain"));
}

// A new popup goes one unit in front of the frontmost open one, however many are open. With -6 and
// -7 open, closing the second leaves -6 and the next gets -7; closing the first leaves -7 and the
// next gets -8.
TEST_F(Popups, DepthsAfterCloses) {
    struct Row {
        int close;  // 0: the first opened, 1: the second
        float next;
    };
    for (const Row& r : {Row{1, -7.0f}, Row{0, -8.0f}}) {
        const int ids[] = {ok(), ok()};
        ASSERT_TRUE(pm->RequestDismissPopUp(ids[r.close]));
        const int third = ok();
        EXPECT_EQ(depth(third), r.next);
        // Closes the two that remain, so that the next row starts from -6 again.
        for (int id : {ids[1 - r.close], third}) pm->RequestDismissPopUp(id);
        world.step();
    }
}

TEST_F(Popups, OkWithoutResultNotificationClosesSilently) {
    engine::LogCapture log;
    const int id = ok();
    world.step();
    auto* popup = dynamic_cast<clPopupOk*>(pm->GetPopupInstanceByID(id));
    // The refs turn empty when their objects are destroyed, so they can be tested after the tap,
    // when the raw popup pointer must no longer be used.
    engine::Ref<engine::SceneObject> object = &popup->sceneObject();
    engine::Ref<clFadeShadow> shadow = popup->shadowInstance;
    tap(buttonAt(popup->buttons[0].button.get()));
    EXPECT_EQ(pm->GetPopupInstanceByID(id), nullptr);
    EXPECT_FALSE(object);
    EXPECT_TRUE(listener->heard.empty());
    EXPECT_FALSE(log.contains("Notify list not found"));
    // The shadow outlives its popup: it is still there right after the close and has to be gone 60
    // steps, one second, later.
    ASSERT_TRUE(shadow);
    world.steps(60);
    EXPECT_FALSE(shadow) << "the shadow fades out and goes by itself";
}

// The order matters to handlers: while the result is being delivered the popup can still be looked
// up by its id, and it is removed afterwards. Button index 1 of a yes/no popup gives RESULT_BTN_B.
TEST_F(Popups, ResultIsPostedBeforeThePopupGoes) {
    const int id = pm->RequestPopupYesNo(clPopupManager::POPUP_ID_YES_NO_A, "Sure?", "", "Yes", "No", "NTF_RESULT");
    world.step();
    bool foundDuringHandler = false;
    listener->onHeard = [&](clNotification&) { foundDuringHandler = pm->GetPopupInstanceByID(id) != nullptr; };
    auto* popup = dynamic_cast<clPopupYesNo*>(pm->GetPopupInstanceByID(id));
    tap(buttonAt(popup->buttons[1].button.get()));
    ASSERT_EQ(listener->heard.size(), 1u);
    EXPECT_EQ(listener->heard[0].result, clPopupManager::RESULT_BTN_B);
    EXPECT_EQ(listener->heard[0].sender, pm);
    EXPECT_TRUE(foundDuringHandler);
    EXPECT_EQ(pm->GetPopupInstanceByID(id), nullptr);
}

// The code follows from the notification's name and not from the kind of popup. A popup without
// buttons therefore serves for all five rows, with the presses posted by hand.
TEST_F(Popups, ResultCodesOfEveryButton) {
    struct Row {
        const char* notification;
        int code;
    };
    const Row rows[] = {{"NTF_POPUP_BTN_PRESSED_A", 0}, {"NTF_POPUP_BTN_PRESSED_B", 1}, {"NTF_POPUP_BTN_PRESSED_C", 2},
                        {"NTF_POPUP_BTN_PRESSED_D", 3}, {"NTF_POPUP_BTN_PRESSED_SELF_CANCEL", 333}};
    for (const Row& r : rows) {
        listener->heard.clear();
        const int id = pm->RequestPopupNoButtons(clPopupManager::POPUP_ID_NO_BUTTONS, "Wait", "", "NTF_RESULT", false, 0.0f);
        // The sender is null because the popup is found through the id in dataStr.
        clNotificationCenter::PostNotification(nullptr, r.notification,
                                               clNotification::mMakeData({{"dataStr", std::to_string(id)}}));
        ASSERT_EQ(listener->heard.size(), 1u) << r.notification;
        EXPECT_EQ(listener->heard[0].result, r.code);
        EXPECT_EQ(pm->GetPopupInstanceByID(id), nullptr);
    }
}

// No popup is open in this test, so id 9 matches nothing. Such a press must leave a warning that
// names the button and the id.
TEST_F(Popups, PressForAPopupThatIsNotOpenIsReported) {
    engine::LogCapture log;
    const std::pair<const char*, const char*> rows[] = {{"NTF_POPUP_BTN_PRESSED_A", "A"}, {"NTF_POPUP_BTN_PRESSED_D", "D"},
                                                        {"NTF_POPUP_BTN_PRESSED_SELF_CANCEL", "SELF CANCEL"}};
    for (const auto& [name, letter] : rows) {
        clNotificationCenter::PostNotification(nullptr, name, clNotification::mMakeData({{"dataStr", std::string("9")}}));
        EXPECT_TRUE(log.contains(std::string("WARNING: Notification for btn ") + letter +
                                 " press on popup that was not found. id = 9"));
    }
}

// The limit is inclusive. One step and six more make 7 * 0.25 = 1.75 s and the popup is still
// open; the eighth reaches 2.0 s and closes it. A quarter is exact in binary, so no rounding blurs
// the border. Although a result name was given, running out of time posts nothing.
TEST_F(Popups, AutoDismissClosesAtTwoSecondsWithoutAResult) {
    const int id = pm->RequestPopupNoButtons(clPopupManager::POPUP_ID_NO_BUTTONS, "Saving", "One moment", "NTF_RESULT", true, 2.0f);
    auto* popup = dynamic_cast<clPopupNoButtons*>(pm->GetPopupInstanceByID(id));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->caption->text(), "Saving");
    world.step(0.25f);  // its first frame step
    world.steps(6, 0.25f);
    EXPECT_NE(pm->GetPopupInstanceByID(id), nullptr);
    world.step(0.25f);
    EXPECT_EQ(pm->GetPopupInstanceByID(id), nullptr);
    EXPECT_TRUE(listener->heard.empty());
}

TEST_F(Popups, DismissingTwiceWarns) {
    const int id = ok();
    EXPECT_TRUE(pm->RequestDismissPopUp(id));
    // Capturing starts after the first dismissal, so the warning found can come only from the
    // second.
    engine::LogCapture log;
    EXPECT_FALSE(pm->RequestDismissPopUp(id));
    EXPECT_TRUE(log.contains("WARNING: Attempt to dismiss inexistent popup with id: 1"));
}

// Popups are children of the popup manager's object and not of a screen, so clearing the menu must
// not take them along.
TEST_F(Popups, ScreenChangesLeavePopupsOpen) {
    const int id = ok();
    world.manager->RequestClearMenu();
    world.steps(5);
    EXPECT_NE(pm->GetPopupInstanceByID(id), nullptr);
}

TEST_F(Popups, PopupInFrontTakesTheTouchFromTheOneBehind) {
    const int back = ok();
    const int front = pm->RequestPopupYesNo(clPopupManager::POPUP_ID_YES_NO_A, "Front", "", "Yes", "No", "NTF_RESULT");
    // Gives the back popup a result name of its own, distinct from the front one's.
    pm->GetPopupInstanceByID(back)->resultNotificationName = "NTF_OTHER";
    world.steps(30);
    auto* backOk = dynamic_cast<clPopupOk*>(pm->GetPopupInstanceByID(back));
    tap(buttonAt(backOk->buttons[0].button.get()));
    EXPECT_TRUE(listener->heard.empty()) << "the front popup's blocker covers the back popup's button";
    // Both must still be open: a press that reached a button of either popup would have closed
    // that popup.
    EXPECT_NE(pm->GetPopupInstanceByID(back), nullptr);
    EXPECT_NE(pm->GetPopupInstanceByID(front), nullptr);
}

// Unlike an object with no clPopup at all, a popup whose parts are unset still opens and gets a
// valid id. The gap shows up as an error in the log, and the popup stays open.
TEST_F(Popups, KindsReportMissingParts) {
    world.rt.templates().add("Menus/Popups/Hollow", [](engine::Scene& s) -> engine::SceneObject& {
        engine::SceneObject& root = s.create("Hollow");
        root.addComponent<clPopupYesNo>();
        return root;
    });
    pm->pPopupDefinitions[clPopupManager::POPUP_ID_OK_PITCH] = "Hollow";
    engine::LogCapture log;
    // The type picks the template and the method picks how it is filled, so the redirected OK slot
    // can serve a yes/no request.
    const int id = pm->RequestPopupYesNo(clPopupManager::POPUP_ID_OK_PITCH, "a", "b", "c", "d", "");
    EXPECT_GT(id, 0);
    world.step();
    EXPECT_TRUE(log.contains("ERROR: Null components found on popup: Hollow"));
    EXPECT_NE(pm->GetPopupInstanceByID(id), nullptr);
}

TEST(PopupTemplates, EveryKindIsCompleteAndFitsANarrowPhone) {
    menutest::MenuWorld world(460, 1000);
    world.addIdleMenuManager();
    // Starts after the set-up, so that any line found below stems from the popups.
    engine::LogCapture log;
    clPopupManager& pm = *world.popups;
    pm.RequestPopupOK(clPopupManager::POPUP_ID_OK_A, "c", "m", "Ok", "");
    pm.RequestPopupYesNo(clPopupManager::POPUP_ID_YES_NO_A, "c", "m", "Yes", "No", "");
    pm.RequestPopupYesNoCancel(clPopupManager::POPUP_ID_YES_NO_CANCEL_A, "c", "m", "Yes", "No", "Cancel", "");
    pm.RequestPopupNoButtons(clPopupManager::POPUP_ID_NO_BUTTONS, "c", "m", "", false, 0.0f);
    pm.RequestPopupNoButtons(clPopupManager::POPUP_ID_NO_BUTTONS_SPINNER, "c", "m", "", false, 0.0f);
    pm.RequestPopupOK(clPopupManager::POPUP_ID_OK_PITCH, "c", "m", "Ok", "");
    pm.RequestPopupYesNo(clPopupManager::POPUP_ID_NEWSFEED, "c", "m", "Yes", "No", "");
    world.steps(60);
    // The streamed front() is evaluated only when the check fails, which means there is a line to
    // show.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
    // With 460 by 1000 pixels the aspect is 0.46 and the half width 5.12 * 0.46 = 2.355, so half a
    // panel must stay below 2.255.
    const float halfWidth = world.camera->orthographicSize * world.camera->aspect();
    // The seven requests above received the ids 1 to 7; a further kind needs this bound raised
    // too.
    for (int id = 1; id <= 7; ++id) {
        clPopup* popup = pm.GetPopupInstanceByID(id);
        ASSERT_NE(popup, nullptr) << id;
        engine::SceneObject* panel = popup->sceneObject().findChild("Body")->findChild("Panel");
        ASSERT_NE(panel, nullptr);
        const float panelHalf = 0.5f * panel->getComponent<engine::SpriteRenderer>()->size.x;
        EXPECT_LT(panelHalf, halfWidth - 0.1f) << "popup " << id;
        EXPECT_EQ(popup->sceneObject().layer(), content::kLayerUI);
    }
}

}  // namespace
