/*
 * Checks the list of commands that Gui records while a Runtime steps. Painter components issue one
 * label each from guiPass(), and Gui::lastFrame() hands back the recorded commands, sorted by
 * depth.
 */
#include <gtest/gtest.h>

#include "engine/host/Stages.h"
#include "engine/render/Gui.h"
#include "engine/scene/Runtime.h"

using namespace engine;

namespace {

class Painter : public Behaviour {
public:
    int depth = 0;
    Color tint = Color::white();
    std::string text;
    void guiPass() override {
        Gui::setDepth(depth);
        Gui::setColor(tint);
        Gui::label({0, 0, 100, 20}, text);
    }
};

TEST(GuiRecording, CommandsOfTheLastPassSortedHighestDepthFirst) {
    Runtime rt;
    installStages(rt, {});
    // Created in the order a, b, c, d with depths 0, 5, -10, 5: the two fives lead, then 0, then
    // -10.
    for (auto [depth, text] : {std::pair{0, "a"}, {5, "b"}, {-10, "c"}, {5, "d"}}) {
        auto& p = rt.scene().create(text).addComponent<Painter>();
        p.depth = depth;
        p.text = text;
        p.tint = {1, 1, 1, 0.5f};
    }
    rt.step(0.016f);
    const auto& cmds = Gui::lastFrame();
    ASSERT_EQ(cmds.size(), 4u);
    std::string order;
    for (const auto& c : cmds) order += c.text;
    EXPECT_EQ(order, "bdac");  // equal depths keep the order they were drawn in
    EXPECT_EQ(cmds[0].kind, Gui::Command::Kind::Label);
    EXPECT_EQ(cmds[0].tint.a, 0.5f);
    rt.scene().destroy(*rt.scene().find("b"));
    rt.step(0.016f);
    EXPECT_EQ(Gui::lastFrame().size(), 3u);  // each frame starts empty
}

// Painter is the same as above; only the installStages call is left out, and the list stays empty.
TEST(GuiRecording, WithoutStagesNothingIsRecorded) {
    Runtime rt;
    rt.scene().create("p").addComponent<Painter>().text = "x";
    rt.step(0.016f);
    EXPECT_TRUE(Gui::lastFrame().empty());
}

}  // namespace
