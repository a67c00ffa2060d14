/*
 * Checks how a picture of fixed aspect is fitted into an output of another shape, from the
 * arithmetic to the pixels and the input. PictureFit tests the numbers Screen computes,
 * Letterboxed reads rendered frames back and looks for the border, and LetterboxedInput sends
 * window positions through an EventPump to see them arrive as picture positions. In all of them
 * Screen holds the output size and the aspect, and the picture's size and offset follow from these
 * two.
 */
#include <gtest/gtest.h>

#include "engine/host/EventPump.h"
#include "engine/host/Stages.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Gui.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Screen.h"

using namespace engine;

namespace {

// One row of the table: the output and the aspect to keep, then the picture expected, with its
// left and top border in output pixels.
struct Fit {
    int outputWidth, outputHeight;
    float aspect;
    int width, height, left, top;
};

class PictureFit : public ::testing::TestWithParam<Fit> {};

TEST_P(PictureFit, ThePictureIsTheLargestOfItsAspectCentredInTheOutput) {
    const Fit& f = GetParam();
    Runtime rt;
    Screen& screen = Screen::of(rt);
    screen.keepAspect(f.aspect);
    screen.setSize(f.outputWidth, f.outputHeight);
    EXPECT_EQ(screen.width(), f.width);
    EXPECT_EQ(screen.height(), f.height);
    EXPECT_EQ(screen.left(), f.left);
    EXPECT_EQ(screen.top(), f.top);
    EXPECT_EQ(screen.outputWidth(), f.outputWidth);
    EXPECT_EQ(screen.outputHeight(), f.outputHeight);
}

// For 400 x 900 at 0.75 the width limits: 400 / 0.75 gives 533 rows, 367 are left over, and half
// of that rounded down is 183 on top. For 900 x 600 the height limits: 600 * 0.75 = 450 columns,
// with 225 on either side.
INSTANTIATE_TEST_SUITE_P(
    Table, PictureFit,
    ::testing::Values(Fit{576, 768, 0.75f, 576, 768, 0, 0},     // the start size: no border
                      Fit{400, 900, 0.75f, 400, 533, 0, 183},   // dragged tall: letterbox
                      Fit{900, 600, 0.75f, 450, 600, 225, 0},   // dragged wide: pillarbox
                      Fit{401, 900, 0.5625f, 401, 713, 0, 93},  // an odd remainder goes below
                      Fit{480, 1040, 0.45f, 468, 1040, 6, 0},   // a 6:13 phone at the narrowest aspect
                      Fit{100, 100, 0.0f, 100, 100, 0, 0}));    // no aspect kept: the whole output

// A camera whose view is exactly covered by a red sprite, on a blue background: whatever is
// not red in a frame is border.
class Letterboxed : public ::testing::Test {
protected:
    // The aspect is set after the output size here, the reverse of PictureFit. An orthographicSize
    // of 5 is half the view's height, so the view is 10 units high and 10 * aspect wide, just the
    // size of the card.
    void start(int width, int height, float aspect) {
        ASSERT_TRUE(installStages(rt, {.draw = true, .width = width, .height = height}));
        Screen::of(rt).keepAspect(aspect);
        SceneObject& eye = rt.scene().create("GameCamera");
        eye.transform().setPosition({0, 0, -10});
        Camera& camera = eye.addComponent<Camera>();
        camera.orthographicSize = 5.0f;
        camera.backgroundColor = {0, 0, 1, 1};
        SceneObject& card = rt.scene().create("card");
        auto& s = card.addComponent<SpriteRenderer>();
        s.texture = Texture::fromPixels("white", 2, 2, std::vector<uint32_t>(4, 0xFFFFFFFFu));
        s.size = {10.0f * aspect, 10.0f};
        s.color = {1, 0, 0, 1};
    }
    // Reads the size back along with the pixels, so w and h follow a resize.
    void frame() {
        rt.step(0.02f);
        ASSERT_TRUE(readScreen(rt, px, w, h));
    }
    // Row 0 is the top of the output; the mask drops alpha, leaving RGB.
    uint32_t at(int x, int y) const { return px[size_t(y * w + x)] & 0xFFFFFFu; }
    // The bounding box of the red pixels: left, top, right, bottom (exclusive).
    std::array<int, 4> redBox() const {
        // Starts inside out, so the first red pixel sets all four edges. A frame without red
        // returns {w, h, 0, 0}.
        std::array<int, 4> box{w, h, 0, 0};
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (at(x, y) == 0xFF0000u) box = {std::min(box[0], x), std::min(box[1], y), std::max(box[2], x + 1), std::max(box[3], y + 1)};
        return box;
    }
    Runtime rt;
    std::vector<uint32_t> px;
    int w = 0, h = 0;
};

TEST_F(Letterboxed, ATallOutputShowsThePictureCentredBetweenBandsOfTheBackground) {
    start(400, 900, 0.75f);
    frame();
    EXPECT_EQ(w, 400);
    EXPECT_EQ(h, 900);
    const auto box = redBox();
    EXPECT_NEAR(box[0], 0, 1);
    EXPECT_NEAR(box[2], 400, 1);
    EXPECT_NEAR(box[1], 183, 1);
    EXPECT_NEAR(box[3], 716, 1);
    EXPECT_EQ(at(200, 10), 0x0000FFu);
    EXPECT_EQ(at(200, 890), 0x0000FFu);
    EXPECT_EQ(at(200, 450), 0xFF0000u);
}

TEST_F(Letterboxed, AResizedOutputRefitsThePictureAndItsScaleNotItsView) {
    start(576, 768, 0.75f);
    frame();
    EXPECT_EQ(redBox(), (std::array<int, 4>{0, 0, 576, 768}));
    // The picture becomes 450 x 600 and spans x = 225 to 675, so the border moves from nowhere to
    // the two sides.
    resizeOutput(rt, nullptr, 900, 600);
    frame();
    EXPECT_EQ(w, 900);
    const auto box = redBox();
    EXPECT_NEAR(box[0], 225, 1);
    EXPECT_NEAR(box[2], 675, 1);
    EXPECT_EQ(box[1], 0);
    EXPECT_EQ(box[3], 600);
    EXPECT_EQ(at(100, 300), 0x0000FFu);
    EXPECT_EQ(at(800, 300), 0x0000FFu);
    // The camera still sees the same 10 units in height, now over 600 pixels.
    EXPECT_FLOAT_EQ(rt.scene().find("GameCamera")->getComponent<Camera>()->pixelsPerUnit(), 60.0f);
}

TEST_F(Letterboxed, TheGuiPassDrawsInsideThePicture) {
    class Cover : public Behaviour {
    public:
        std::shared_ptr<Texture> tex = Texture::fromPixels("g", 1, 1, {0xFF00FF00u});
        void guiPass() override {
            Gui::setDepth(0);
            Gui::setColor({1, 1, 1, 1});
            // Input reports the picture's size, 450 x 600, not the output's 900 x 600, so this
            // rectangle covers the picture and none of the border.
            Gui::drawTexture({0, 0, float(Input::screenWidth()), float(Input::screenHeight())}, tex);
        }
    };
    start(900, 600, 0.75f);
    rt.scene().create("cover").addComponent<Cover>();
    frame();
    // Five pixels inside the picture's side edges at 225 and 675 the cover shows; five pixels
    // outside them the background remains.
    EXPECT_EQ(at(230, 5), 0x00FF00u);
    EXPECT_EQ(at(670, 595), 0x00FF00u);
    EXPECT_EQ(at(220, 300), 0x0000FFu);
    EXPECT_EQ(at(680, 300), 0x0000FFu);
}

// Window pixels become the picture's screen pixels; a press on the border touches nothing.
class LetterboxedInput : public ::testing::Test {
protected:
    void SetUp() override {
        installStages(rt, {.width = 900, .height = 600});
        Screen::of(rt).keepAspect(0.75f);  // the picture: 450 x 600 from x = 225
    }
    void frame() {
        pump->pump();
        rt.step(0.016f);
    }
    Runtime rt;
    // Null until a test creates it, which must happen before frame().
    std::unique_ptr<EventPump> pump;
};

TEST_F(LetterboxedInput, FingersAndTheMouseAreMappedIntoThePicture) {
    pump = std::make_unique<EventPump>(rt, DeviceType::Handheld);
    // The left border is taken off and y is flipped: 235 - 225 = 10 and 600 - 20 = 580.
    EventPump::pushFinger(TouchPhase::Began, 7, 235, 20, 900, 600);
    frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::touch(0).position, (Vec2{10, 580}));
    EventPump::pushFinger(TouchPhase::Ended, 7, 235, 20, 900, 600);
    // One frame to report the end of the touch and one to clear it, so that the mouse press below
    // is the only touch.
    frame();
    frame();
    // The last column of the picture: 674 - 225 = 449, and 600 - 599 = 1.
    EventPump::pushMouseButton(675 - 1, 599, true);
    frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::touch(0).position, (Vec2{449, 1}));
}

// Where a press begins decides for the whole gesture; later positions don't bring it back.
TEST_F(LetterboxedInput, APressOnTheBorderIsDroppedWithEverythingThatFollowsIt) {
    pump = std::make_unique<EventPump>(rt, DeviceType::Handheld);
    // The picture spans x = 225 to 675, so 100 lies on the left border and 800 on the right.
    EventPump::pushFinger(TouchPhase::Began, 7, 100, 300, 900, 600);
    EventPump::pushMouseButton(800, 300, true);
    frame();
    EXPECT_EQ(Input::touchCount(), 0);
    // Dragged into the picture and let go there: still nothing.
    EventPump::pushFinger(TouchPhase::Moved, 7, 300, 300, 900, 600);
    // Both x = 300 and x = 400 lie within the picture, so a check of each event's position alone
    // would let these through.
    EventPump::pushMouseMotion(400, 300);
    frame();
    EventPump::pushFinger(TouchPhase::Ended, 7, 300, 300, 900, 600);
    EventPump::pushMouseButton(400, 300, false);
    frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

}  // namespace
