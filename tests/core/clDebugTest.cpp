/*
 * Drives the on-screen debug list and the switch-off-at-creation behaviour through a real Runtime
 * and reads the outcome from the scene, the stored entries and the recorded GUI commands. A logged
 * name and value become an entry at once, while the result text and the drawing are checked after
 * a frame step. The overlay is reached through a static instance, so several tests check when that
 * instance is made, forgotten or replaced.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/host/Stages.h"
#include "engine/render/Gui.h"
#include "engine/scene/Runtime.h"
#include "src/core/clDEBUG_DisableOnAwake.h"
#include "src/core/clDebug.h"
#include "src/core/clScreenFader.h"

using namespace engine;

namespace {

class DebugOverlay : public ::testing::Test {
protected:
    void SetUp() override { installStages(rt, {}); }
    Runtime rt;
};

TEST_F(DebugOverlay, IsMadeOnFirstLog) {
    EXPECT_EQ(rt.scene().find("Debug"), nullptr);
    clDebug::mLog("fps", "30");
    SceneObject* o = rt.scene().find("Debug");
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->getComponent<clDebug>(), &clDebug::Instance());
}

// A repeated name overwrites its value in place: "fps" is logged second with 30 and fourth with
// 60, so it stays in the second row and shows 60.
TEST_F(DebugOverlay, ListsEachNameOnceInFirstLoggedOrderWithItsLatestValue) {
    clDebug::mLog("b", "1");
    clDebug::mLog("fps", "30");
    clDebug::mLog("a", "2");
    clDebug::mLog("fps", "60");
    // The result text is compared after this step, since the entries are turned into text during
    // the frame.
    rt.step(0.016f);
    EXPECT_EQ(clDebug::Instance().mGetResults(), "\n\nb Value: 1\nfps Value: 60\na Value: 2\n");
    EXPECT_EQ(clDebug::Instance().mGetEntries().size(), 3u);
}

TEST_F(DebugOverlay, DrawsATitledBoxAndTheListInTheCorner) {
    clDebug::mLog("fps", "60");
    rt.step(0.016f);
    const Rect corner{10, 50, 400, 100};
    std::vector<Gui::Command> drawn;
    for (const auto& c : Gui::lastFrame())
        if (c.kind != Gui::Command::Kind::Texture) drawn.push_back(c);
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0].kind, Gui::Command::Kind::Box);
    EXPECT_EQ(drawn[0].text, "Debug");
    EXPECT_EQ(drawn[0].rect, corner);
    EXPECT_EQ(drawn[1].kind, Gui::Command::Kind::Label);
    EXPECT_EQ(drawn[1].text, "\n\nfps Value: 60\n");
    EXPECT_EQ(drawn[1].rect, corner);
}

TEST_F(DebugOverlay, FadesCoverTheOverlayWhicheverDrawsFirst) {
    // The fader exists before the overlay, so its GUI pass runs first in each frame.
    clScreenFader::mFade(-10, Color{0, 0, 0, 1}, 0, 1, 1, false);
    clDebug::mLog("fps", "60");
    // One 0.25 step of a one-second fade from 0 to 1 gives alpha 0.25. The veil must have left
    // alpha 0 to be drawn, or the third command would be absent.
    rt.step(0.25f);
    const auto& drawn = Gui::lastFrame();
    ASSERT_EQ(drawn.size(), 3u);
    // Highest depth first: the overlay at the default depth, the veil over it.
    EXPECT_EQ(drawn[0].kind, Gui::Command::Kind::Box);
    EXPECT_EQ(drawn[0].depth, 0);
    EXPECT_EQ(drawn[1].kind, Gui::Command::Kind::Label);
    EXPECT_EQ(drawn[1].depth, 0);
    EXPECT_EQ(drawn[2].kind, Gui::Command::Kind::Texture);
    EXPECT_EQ(drawn[2].depth, -10);
}

TEST_F(DebugOverlay, ASecondOverlayFromATemplateRemovesItself) {
    clDebug::mLog("kept", "yes");
    rt.templates().add("Diagnostics", [](Scene& s) -> SceneObject& {
        SceneObject& o = s.create("Diagnostics");
        o.addComponent<clDebug>();
        return o;
    });
    SceneObject* second = rt.scene().instantiate("Diagnostics");
    ASSERT_NE(second, nullptr);
    // The raw pointer cannot tell whether its object still exists, but the Ref turns false once
    // the object is destroyed.
    Ref<SceneObject> secondRef = second;
    rt.step(0.016f);
    EXPECT_FALSE(secondRef);
    ASSERT_NE(rt.scene().find("Debug"), nullptr);
    // The survivor must be the first overlay with its "kept" entry; a newcomer that took over the
    // instance would leave the list empty.
    EXPECT_EQ(&clDebug::Instance(), rt.scene().find("Debug")->getComponent<clDebug>());
    EXPECT_EQ(clDebug::Instance().mGetResults(), "\n\nkept Value: yes\n");
}

TEST_F(DebugOverlay, ApplicationQuitForgetsTheOverlay) {
    clDebug::mLog("x", "1");
    rt.quit();
    clDebug::mLog("y", "2");
    // One entry means that "x" went with the old overlay and "y" landed in a new list.
    EXPECT_EQ(clDebug::Instance().mGetEntries().size(), 1u);
}

// The fixture is not used here because its Runtime lives for the whole test, while this case needs
// one Runtime to end before the next begins.
TEST(DebugOverlayRuns, TheOverlayDoesNotOutliveItsRuntime) {
    {
        Runtime first;
        clDebug::mLog("old", "1");
    }
    Runtime second;
    clDebug::mLog("new", "2");
    ASSERT_EQ(clDebug::Instance().mGetEntries().size(), 1u);
    EXPECT_EQ(clDebug::Instance().mGetEntries()[0].pName, "new");
}

// Counts its frame steps, to show that a switched-off object gets none.
class Ticker : public Behaviour {
public:
    int steps = 0;
    void frameStep() override { ++steps; }
};

TEST(DisableOnAwake, TheObjectIsInactiveFromItsCreationOn) {
    Runtime rt;
    rt.templates().add("Probe", [](Scene& s) -> SceneObject& {
        SceneObject& o = s.create("Probe");
        o.addComponent<Ticker>();
        // The counter is added before the disabling behaviour, so it is already on the object when
        // that object is switched off, and must still get no step.
        o.addComponent<clDEBUG_DisableOnAwake>();
        return o;
    });
    SceneObject* probe = rt.scene().instantiate("Probe");
    ASSERT_NE(probe, nullptr);
    EXPECT_FALSE(probe->activeSelf());
    rt.step(0.016f);
    EXPECT_EQ(probe->getComponent<Ticker>()->steps, 0);

    // Without a template the object is already in the scene when the component is added, and it
    // must turn inactive within that call, with no frame step in between.
    SceneObject& direct = rt.scene().create("direct");
    direct.addComponent<clDEBUG_DisableOnAwake>();
    EXPECT_FALSE(direct.activeSelf());
}

}  // namespace
