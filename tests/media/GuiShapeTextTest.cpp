#include <gtest/gtest.h>

#include "engine/host/Stages.h"
#include "engine/render/Gui.h"
#include "engine/scene/Runtime.h"

using namespace engine;

namespace {

// Draws one shape and three texts on a black 200 x 100 picture, each text left, centred and
// right in the same band.
class Painter : public Behaviour {
public:
    void guiPass() override {
        Gui::setColor({1, 0, 0, 1});
        Gui::shape({10, 10, 80, 30}, Shape::roundedRect({80, 30}, 15));
        Gui::setColor(Color::white());
        Gui::text({0, 50, 200, 16}, "left", 14, FontLibrary::Align::Left);
        Gui::text({0, 66, 200, 16}, "mid", 14);
        Gui::text({0, 82, 200, 16}, "right", 14, FontLibrary::Align::Right);
    }
};

class GuiShapesAndText : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(installStages(rt, {.draw = true, .width = 200, .height = 100}));
        rt.scene().create("painter").addComponent<Painter>();
        rt.step(0.05f);
        ASSERT_TRUE(readScreen(rt, px, w, h));
    }
    uint32_t at(int x, int y) const { return px[size_t(y * w + x)] & 0xFFFFFFu; }
    // The columns of a band that hold a lit pixel: first and last.
    std::pair<int, int> litColumns(int y0, int y1) const {
        int first = w, last = -1;
        for (int y = y0; y < y1; ++y)
            for (int x = 0; x < w; ++x)
                if ((at(x, y) & 0xFF) > 128) first = std::min(first, x), last = std::max(last, x);
        return {first, last};
    }
    Runtime rt;
    std::vector<uint32_t> px;
    int w = 0, h = 0;
};

TEST_F(GuiShapesAndText, AShapeIsStretchedOverItsRectangleInTheTint) {
    EXPECT_EQ(at(50, 25), 0xFF0000u);
    EXPECT_EQ(at(25, 12), 0xFF0000u);  // the straight top edge, inside the corners' reach
    EXPECT_EQ(at(11, 11), 0x000000u);  // rounded off
    EXPECT_EQ(at(50, 45), 0x000000u);
    const auto& drawn = Gui::lastFrame();
    ASSERT_EQ(drawn.size(), 4u);
    EXPECT_EQ(drawn[0].kind, Gui::Command::Kind::Shape);
    EXPECT_EQ(drawn[1].kind, Gui::Command::Kind::Text);
    EXPECT_EQ(drawn[1].text, "left");
}

TEST_F(GuiShapesAndText, TextIsAlignedAcrossItsRectangle) {
    const auto [leftFirst, leftLast] = litColumns(50, 66);
    const auto [midFirst, midLast] = litColumns(66, 82);
    const auto [rightFirst, rightLast] = litColumns(82, 98);
    EXPECT_LE(leftFirst, 3);
    EXPECT_LT(leftLast, 60);
    EXPECT_NEAR(0.5 * (midFirst + midLast), 100.0, 3.0);
    EXPECT_GE(rightLast, 196);
    EXPECT_GT(rightFirst, 140);
}

}  // namespace
