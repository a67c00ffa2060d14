#pragma once

#include <string>
#include <vector>

#include "content/menus/MenuArt.h"
#include "content/menus/MenuWidgets.h"
#include "content/menus/ScreenFrame.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Runtime.h"
#include "src/core/clNotificationCenter.h"
#include "src/menus/clMenuPositionComponent.h"
#include "src/menus/clMenuTouchComponent.h"
#include "src/menus/clSpring2D.h"
#include "src/menus/clSubMenu.h"

namespace menutest {

// What the test screens did, in order, as "<screen>.<what>".
inline std::vector<std::string>& screenJournal() {
    // One journal serves the whole test program, and nothing here empties it. Clear it before
    // comparing its full contents.
    static std::vector<std::string> journal;
    return journal;
}

// A screen as the real ones are made, in the same frame: a main pivot that springs in from the
// right and back, a shadow, a picture and a button that posts NTF_SCREEN_BUTTON on release.
class TestScreen : public clSubMenu {
public:
    // May be empty; the spring calls then skip the movement but still note the call and handle the
    // shadow.
    engine::Ref<clMenuPositionComponent> pMainPivot;
    int buttonPresses = 0;
    std::function<void(TestScreen&)> onButton;

    void SpringInComponents() override {
        note("in");
        if (pMainPivot) pMainPivot->SpringToShowingPosition(0.0f);
        AttachShadow();
    }
    void SpringOutComponents() override {
        note("out");
        if (pMainPivot) pMainPivot->SpringToHiddenPosition(0.0f);
        RemoveShadow();
    }
    void RegisterObservers() override {
        note("register");
        // This name must match the one in UnRegisterObservers(), in messages() and on the button;
        // if one differs, the press is not delivered or the observer is left behind.
        clNotificationCenter::AddObserver(this, "NTF_SCREEN_BUTTON");
    }
    void UnRegisterObservers() override {
        note("unregister");
        clNotificationCenter::RemoveObserver(this, "NTF_SCREEN_BUTTON");
    }
    void NTF_SCREEN_BUTTON() {
        ++buttonPresses;
        note("button");
        // Runs last, so the callback sees the new count and the journal entry already made.
        if (onButton) onButton(*this);
    }
    const engine::MessageTable* messages() const override {
        // Built once and shared by all TestScreen objects, because it holds member pointers and no
        // instance state.
        static const engine::MessageTable table{engine::handler("NTF_SCREEN_BUTTON", &TestScreen::NTF_SCREEN_BUTTON)};
        return &table;
    }

private:
    void note(const char* what) { screenJournal().push_back(pMenuName + "." + what); }
};

// Registers "Menus/SubMenus/<name>"; `withScreen` false leaves the clSubMenu out. Screens with
// different backdrop heights show different backdrop textures.
inline void registerTestScreen(engine::Runtime& rt, const std::string& name, bool withScreen = true,
                               float backdropHeight = 6.0f) {
    // Captures by value, since the template runs after this function has returned and its
    // arguments are gone.
    rt.templates().add("Menus/SubMenus/" + name, [=](engine::Scene& scene) -> engine::SceneObject& {
        content::menus::ScreenFrame frame = content::menus::buildScreenFrame(scene, name, {9.0f, 0.0f, 0.0f});
        engine::SceneObject& root = frame.root;
        clMenuPositionComponent& pivot = frame.pivot;
        content::menus::addPanel(frame.content, "Backdrop", {.position = {0.0f, 0.0f, 0.02f},
                                                             .size = {4.0f, backdropHeight},
                                                             .color = {0.31f, 0.29f, 0.33f, 1.0f}});
        content::menus::addLabel(frame.content, "Title", {.position = {0.0f, 2.2f, 0.0f},
                                                          .text = name,
                                                          .size = 0.6f,
                                                          .color = content::menus::palette::kPanel});
        content::menus::ButtonParts button =
            content::menus::addButton(frame.content, "Button", {.position = {0.0f, -2.0f, -0.02f}, .text = "Open"});
        button.touch.touchUpNotification = "NTF_SCREEN_BUTTON";
        if (withScreen) {
            auto& screen = root.addComponent<TestScreen>();
            // Gives the journal entries their prefix; entries made before this would lack it.
            screen.pMenuName = name;
            screen.pMainPivot = &pivot;
        }
        return root;
    });
}

}  // namespace menutest
