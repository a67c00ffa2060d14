/*
 * Draws small scenes into an offscreen picture and judges them by the pixels read back. A test
 * sets up objects through the Drawing fixture, calls frame(), which steps the runtime and copies
 * the picture into px, and then looks with at(), near() and countNear(). World point (x, y) lands
 * at pixel (50 + 10x, 50 - 10y), which is where the coordinates in the checks come from. Several
 * tests also compare DrawStage's counters before and after some frames, to tell a picture or mesh
 * made anew from one used again.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "engine/platform/Log.h"
#include "engine/host/Stages.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawStage.h"
#include "engine/render/Gui.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Runtime.h"

using namespace engine;

namespace {

// Channels from 0 to 255, held as int so that near() can subtract them without wrapping round.
struct Rgba {
    int r, g, b, a;
};

// A 100 x 100 offscreen picture, one camera showing 10 x 10 world units around the origin.
class Drawing : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(installStages(rt, {.draw = true, .width = 100, .height = 100}));
        camera = &addCamera("GameCamera", Color{0, 0, 1, 1}, 0);
    }
    Camera& addCamera(const char* name, Color background, int depth) {
        SceneObject& o = rt.scene().create(name);
        o.transform().setPosition({0, 0, -10});
        Camera& c = o.addComponent<Camera>();
        c.orthographicSize = 5.0f;
        c.backgroundColor = background;
        c.depth = depth;
        return c;
    }
    // Opaque white, so that a sprite's tint is exactly the colour it shows.
    static std::shared_ptr<Texture> white() { return Texture::fromPixels("white", 2, 2, std::vector<uint32_t>(4, 0xFFFFFFFFu)); }
    SpriteRenderer& sprite(Vec3 at, Vec2 size, Color color) {
        SceneObject& o = rt.scene().create("sprite");
        o.transform().setPosition(at);
        auto& s = o.addComponent<SpriteRenderer>();
        s.texture = white();
        s.size = size;
        s.color = color;
        return s;
    }
    // Has to run before at() or countNear(), because px is empty until then. A failed ASSERT in
    // here leaves only this helper, not the test that called it.
    void frame() {
        rt.step(0.05f);
        ASSERT_TRUE(readScreen(rt, px, w, h));
    }
    // The pixel at picture coordinates (origin top-left).
    Rgba at(int x, int y) const {
        // A pixel is packed as 0xAARRGGBB, rows from the top: 0xFFFF0000 gives r 255, g 0, b 0, a
        // 255.
        const uint32_t p = px[size_t(y * w + x)];
        return {int(p >> 16 & 255), int(p >> 8 & 255), int(p & 255), int(p >> 24)};
    }
    // Alpha is not compared, so the fourth number in an expected colour has no effect.
    static bool near(Rgba a, Rgba b, int tolerance = 6) {
        return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
    }
    // Pixels of (near) colour c within a square.
    int countNear(Rgba c, int x0, int y0, int x1, int y1, int tolerance = 40) const {
        // x1 and y1 are not included: 0 to 49 looks at columns 0 to 48. A wider tolerance also
        // takes in the paler pixels at the edges of letters.
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += near(at(x, y), c, tolerance);
        return n;
    }
    Runtime rt;
    Camera* camera = nullptr;
    std::vector<uint32_t> px;
    int w = 0, h = 0;
};

TEST_F(Drawing, TheGameCameraClearsWithItsBackground) {
    camera->sceneObject().setActive(false);  // no camera: black
    frame();
    EXPECT_TRUE(near(at(50, 50), {0, 0, 0, 255}));
    camera->sceneObject().setActive(true);
    frame();
    EXPECT_EQ(w, 100);
    EXPECT_EQ(h, 100);
    EXPECT_TRUE(near(at(0, 0), {0, 0, 255, 255}));
    EXPECT_TRUE(near(at(99, 99), {0, 0, 255, 255}));
}

TEST_F(Drawing, ATintedSpriteCoversItsQuadWithItsColourBlended) {
    sprite({2.5f, 2.5f, 0}, {2, 2}, {1, 0, 0, 1});      // 20 x 20 pixels, centred at (75, 25)
    sprite({-2.5f, -2.5f, 0}, {2, 2}, {1, 0, 0, 0.5f});  // half red over blue at (25, 75)
    frame();
    EXPECT_TRUE(near(at(75, 25), {255, 0, 0, 255}));
    // The sprite covers columns 65 to 84 and rows 15 to 34, so this is just inside its corner.
    EXPECT_TRUE(near(at(66, 16), {255, 0, 0, 255}));
    EXPECT_TRUE(near(at(63, 25), {0, 0, 255, 255}));  // just outside
    // Half of red over blue: 255 x 0.5 is about 128 of red, with about 127 of blue left.
    EXPECT_TRUE(near(at(25, 75), {128, 0, 127, 255}, 10));
}

TEST_F(Drawing, RotationAndScaleComeFromTheTransform) {
    SpriteRenderer& s = sprite({0, 0, 0}, {4, 1}, {0, 1, 0, 1});  // a bar 40 x 10 pixels wide
    s.transform().setRotation(90.0f);                              // now standing upright
    frame();
    // Upright, the bar spans rows 30 to 70 and columns 45 to 55: (50, 32) is on it and (32, 50),
    // which it covered when lying flat, is not.
    EXPECT_TRUE(near(at(50, 32), {0, 255, 0, 255}));
    EXPECT_TRUE(near(at(32, 50), {0, 0, 255, 255}));
    s.transform().setRotation(0.0f);
    s.transform().setLocalScale({0.5f, 1, 1});
    frame();
    // At half its length the bar is 20 pixels wide, from column 40 to column 60, so this is its
    // first column.
    EXPECT_TRUE(near(at(40, 50), {0, 255, 0, 255}));
    EXPECT_TRUE(near(at(27, 50), {0, 0, 255, 255}));
}

TEST_F(Drawing, SortingLayerThenOrderThenDepthDecideWhatLiesOnTop) {
    // Both sprites lie on the same square, so the centre pixel shows which one was drawn last. The
    // steps below level one rule at a time: with equal layers the order decides, and with equal
    // orders the distance from the camera at z -10.
    const int front = SortingLayers::define("DrawingTestFront");
    SpriteRenderer& a = sprite({0, 0, 0}, {2, 2}, {1, 0, 0, 1});
    SpriteRenderer& b = sprite({0, 0, 0}, {2, 2}, {0, 1, 0, 1});
    a.sortingLayer = front;  // layer beats order
    b.sortingOrder = 10;
    frame();
    EXPECT_TRUE(near(at(50, 50), {255, 0, 0, 255}));
    a.sortingLayer = 0;
    frame();
    EXPECT_TRUE(near(at(50, 50), {0, 255, 0, 255}));
    b.sortingOrder = 0;
    a.transform().setPosition({0, 0, -1});  // nearer the viewer
    frame();
    EXPECT_TRUE(near(at(50, 50), {255, 0, 0, 255}));
    a.enabled = false;
    frame();
    EXPECT_TRUE(near(at(50, 50), {0, 255, 0, 255}));
}

TEST_F(Drawing, TheMenuCameraDrawsItsLayersOverTheGameCamera) {
    const int ui = Layers::nameToLayer("UI");
    camera->cullingMask = ~(1u << ui);
    // Depth 1 against the game camera's 0 makes this one draw later, and the two masks share no
    // layer, so no sprite is drawn twice.
    Camera& menu = addCamera("MenuCamera", Color{1, 1, 0, 1}, 1);
    menu.clearWithBackground = false;
    menu.cullingMask = 1u << ui;
    sprite({0, 0, 0}, {6, 6}, {1, 0, 0, 1});
    SpriteRenderer& overlay = sprite({0, 0, 5}, {2, 2}, {0, 1, 0, 1});  // far behind, still on top
    overlay.sceneObject().setLayer(ui);
    frame();
    EXPECT_TRUE(near(at(50, 50), {0, 255, 0, 255}));
    // Within the red square, columns 20 to 80, but outside the green one, columns 40 to 60.
    EXPECT_TRUE(near(at(30, 50), {255, 0, 0, 255}));
    // Neither sprite reaches this corner; a clear by the menu camera would have made it yellow.
    EXPECT_TRUE(near(at(5, 5), {0, 0, 255, 255}));  // the menu camera did not clear
}

TEST_F(Drawing, ATextLabelIsDrawnAndMadeOnlyWhenItChanges) {
    SceneObject& o = rt.scene().create("label");
    auto& t = o.addComponent<TextLabel>();
    t.setText("HI");
    t.setCharacterSize(3.0f);  // 30 pixels per line
    t.color = {1, 1, 1, 1};
    frame();
    const int ink = countNear({255, 255, 255, 255}, 20, 30, 80, 70);
    EXPECT_GT(ink, 60);
    EXPECT_EQ(countNear({255, 255, 255, 255}, 0, 0, 100, 25), 0);  // nothing far above
    // Read after the first frame, so the picture made for the first text is already counted.
    const uint64_t made = rt.stage<DrawStage>()->picturesMade();
    for (int i = 0; i < 5; ++i) frame();
    EXPECT_EQ(rt.stage<DrawStage>()->picturesMade(), made);
    t.setText("HI");  // the same text again is no change
    frame();
    EXPECT_EQ(rt.stage<DrawStage>()->picturesMade(), made);
    t.setText("HI\nHI");
    frame();
    EXPECT_EQ(rt.stage<DrawStage>()->picturesMade(), made + 1);
    Time::requestMemoryReclaim();  // the picture goes, and comes back when next drawn
    frame();
    EXPECT_EQ(rt.stage<DrawStage>()->picturesMade(), made + 2);
    // Two lines should give about twice the ink of one; one and a half times leaves room for
    // rounding at the edges.
    EXPECT_GT(countNear({255, 255, 255, 255}, 20, 15, 80, 85), ink * 3 / 2);
}

TEST_F(Drawing, TextThatChangesEveryFrameIsSetFromGlyphsAndMakesNoPictures) {
    auto& clock = rt.scene().create("clock").addComponent<TextLabel>();
    clock.setCharacterSize(3.0f);
    clock.anchor = TextAnchor::MiddleLeft;
    clock.transform().setPosition({-4.5f, 0, 0});
    char text[8];
    // The first three changes give the label time to be recognised as one that keeps changing;
    // pictures made up to then are not counted against it.
    for (int i = 0; i < 3; ++i) {
        std::snprintf(text, sizeof text, "%05.2f", 29.9 - i * 0.01);
        clock.setText(text);
        frame();
    }
    const uint64_t made = rt.stage<DrawStage>()->picturesMade();
    // From "29.87" down to "29.51", a new text for each frame. The format always gives five
    // characters here, which fit the buffer with their closing zero.
    for (int i = 3; i < 40; ++i) {
        std::snprintf(text, sizeof text, "%05.2f", 29.9 - i * 0.01);
        clock.setText(text);
        frame();
    }
    EXPECT_EQ(rt.stage<DrawStage>()->picturesMade(), made);
    const int setInk = countNear({255, 255, 255, 255}, 0, 30, 100, 70, 100);
    EXPECT_GT(setInk, 100);
    // The same text on a label that does not change is a picture of it: the same ink.
    clock.enabled = false;
    auto& still = rt.scene().create("still").addComponent<TextLabel>();
    still.setCharacterSize(3.0f);
    still.anchor = TextAnchor::MiddleLeft;
    still.transform().setPosition({-4.5f, 0, 0});
    // text still holds the last value the clock showed, so the two ways of drawing are compared on
    // the same letters, with 5% allowed between their ink counts.
    still.setText(text);
    frame();
    EXPECT_NEAR(countNear({255, 255, 255, 255}, 0, 30, 100, 70, 100), setInk, setInk / 20);
}

TEST_F(Drawing, TextSetFromGlyphsFollowsItsFont) {
    auto& clock = rt.scene().create("clock").addComponent<TextLabel>();
    clock.setCharacterSize(3.0f);
    // Three different texts in three frames bring the label to the glyph path before its font is
    // changed.
    for (const char* t : {"10", "11", "12"}) {  // changing every frame: set from the atlas
        clock.setText(t);
        frame();
    }
    EXPECT_GT(countNear({255, 255, 255, 255}, 0, 0, 100, 100, 100), 50);
    LogCapture logged;
    Log::setQuiet(true);
    clock.setFont("NoSuchFont");
    // The text changes along with the font, so the label stays on the glyph path when the missing
    // font is met.
    clock.setText("13");
    frame();
    Log::setQuiet(false);
    EXPECT_EQ(countNear({255, 255, 255, 255}, 0, 0, 100, 100, 100), 0) << "not the old font's glyphs";
    EXPECT_EQ(logged.count("NoSuchFont"), 1);
}

TEST_F(Drawing, ASpriteShownAtAnotherSizeIsCopiedFromAPictureFittedToIt) {
    // A 64 x 64 checker of 8-pixel squares shown 40 pixels across: each square is 5 pixels.
    std::vector<uint32_t> px(64 * 64);
    // This local px hides the fixture's member and is moved into the texture; frame() and at() go
    // on using the member. The square at the top left has sum 0 and is green, and its neighbours
    // are red.
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) px[size_t(y * 64 + x)] = (x / 8 + y / 8) % 2 ? 0xFFFF0000u : 0xFF00FF00u;
    SpriteRenderer& s = sprite({0, 0, 0}, {4, 4}, {1, 1, 1, 1});
    s.texture = Texture::fromPixels("checker", 64, 64, std::move(px));
    frame();
    // The first frame is drawn before this is read. Of the four that follow just one may make the
    // fitted picture, and the others must use it again.
    const uint64_t made = rt.stage<DrawStage>()->picturesMade();
    for (int i = 0; i < 4; ++i) frame();
    EXPECT_EQ(rt.stage<DrawStage>()->picturesMade(), made + 1) << "fitted once its size has settled";
    // The sprite starts at column and row 30, so its first square covers 30 to 34 with its middle
    // at 32, and the next square has its middle at 37.
    EXPECT_TRUE(near(at(32, 32), {0, 255, 0, 255}));  // the first square's middle
    EXPECT_TRUE(near(at(37, 32), {255, 0, 0, 255}));  // the next one's
    EXPECT_TRUE(near(at(29, 32), {0, 0, 255, 255}));  // outside
    s.color = {1, 1, 1, 0.5f};  // tinted, the same picture
    frame();
    EXPECT_EQ(rt.stage<DrawStage>()->picturesMade(), made + 1);
    // Half of the green over the blue background. The tint is applied when drawing, so no new
    // picture is needed for it.
    EXPECT_TRUE(near(at(32, 32), {0, 128, 127, 255}, 10));
}

TEST_F(Drawing, AParticleIsASoftDotOfItsSize) {
    auto& p = rt.scene().create("fx").addComponent<ParticleSystem>();
    p.emissionRate = 0.0f;
    // With no steady emission, one burst of a single particle at time 0 is the only thing to draw,
    // and with speed 0 it stays at the centre.
    p.bursts = {{0.0f, 1}};
    p.startSpeedMin = p.startSpeedMax = 0.0f;
    p.startSizeMin = p.startSizeMax = 2.0f;  // 20 pixels across
    p.startColor = p.endColor = {1, 1, 1, 1};
    p.startLifetime = 1.0f;
    frame();
    EXPECT_TRUE(near(at(50, 50), {255, 255, 255, 255}, 20));
    EXPECT_TRUE(near(at(50, 47), {255, 255, 255, 255}, 20));  // solid in the middle
    // The dot has a radius of 10 pixels: 3 from the centre is solid, 7 is part way through the
    // fade, and 11 or 12 is outside.
    const Rgba rim = at(50, 43);  // fading out towards its edge
    EXPECT_GT(rim.r, 10);
    EXPECT_LT(rim.r, 230);
    EXPECT_TRUE(near(at(50, 38), {0, 0, 255, 255}));
    EXPECT_TRUE(near(at(61, 50), {0, 0, 255, 255}));
}

TEST_F(Drawing, TheAnchorPlacesTheTextAroundTheObject) {
    auto& t = rt.scene().create("label").addComponent<TextLabel>();
    t.setText("MM");
    t.setCharacterSize(2.0f);
    // The object sits at pixel (50, 50), which becomes the top left corner of the text. The two
    // empty areas below stop one pixel short of it, at 48.
    t.anchor = TextAnchor::UpperLeft;  // text below and right of the centre
    frame();
    EXPECT_GT(countNear({255, 255, 255, 255}, 50, 50, 100, 75), 20);
    EXPECT_EQ(countNear({255, 255, 255, 255}, 0, 0, 49, 100), 0);
    EXPECT_EQ(countNear({255, 255, 255, 255}, 0, 0, 100, 49), 0);
}

TEST_F(Drawing, AMissingFontLogsOnceAndDrawsNothing) {
    auto& t = rt.scene().create("label").addComponent<TextLabel>();
    t.setText("HI");
    t.setFont("NoSuchFont");
    t.setCharacterSize(3.0f);
    LogCapture logged;
    Log::setQuiet(true);
    frame();
    frame();
    // A new text makes the label be set up again, and even then the missing font must not be
    // reported a second time.
    t.setText("HO");
    frame();
    Log::setQuiet(false);
    EXPECT_EQ(logged.count("NoSuchFont"), 1);
    EXPECT_EQ(countNear({255, 255, 255, 255}, 0, 0, 100, 100), 0);
}

TEST_F(Drawing, AnAnnulusLeavesItsGapOpen) {
    auto& ring = rt.scene().create("ring").addComponent<ShapeRenderer>();
    // Radii 4 and 3 put the ring between 30 and 40 pixels from the centre, so the checks use 35.
    // The gap is given as its middle and its width, both in degrees, with 90 pointing up.
    ring.setShape(Shape::annulus(4.0f, 3.0f, {{90.0f, 40.0f}}));  // gap at the top
    ring.color = {1, 1, 1, 1};
    frame();
    const Rgba whiteish{255, 255, 255, 255}, blue{0, 0, 255, 255};
    EXPECT_TRUE(near(at(50, 85), whiteish));  // bottom of the ring
    EXPECT_TRUE(near(at(85, 50), whiteish));  // right
    EXPECT_TRUE(near(at(15, 50), whiteish));  // left
    EXPECT_TRUE(near(at(50, 15), blue));      // the gap
    EXPECT_TRUE(near(at(50, 50), blue));      // the hole
    EXPECT_TRUE(near(at(50, 3), blue));       // outside
    // The gap's edges are 20 degrees either side of the top.
    const float edge = 25.0f * kDegToRad;
    // 25 degrees from the top is 5 past the gap's edge: 35 x sin 25 is 14.8 and 35 x cos 25 is
    // 31.7, which gives pixel (64, 18) on the ring. The 15 degrees below give (59, 16), inside the
    // gap.
    EXPECT_TRUE(near(at(int(50 + 35 * std::sin(edge)), int(50 - 35 * std::cos(edge))), whiteish, 60));
    const float inside = 15.0f * kDegToRad;
    EXPECT_TRUE(near(at(int(50 + 35 * std::sin(inside)), int(50 - 35 * std::cos(inside))), blue, 60));
    // Turning the object turns the gap: now it faces left.
    ring.transform().setRotation(90.0f);
    frame();
    // A positive rotation turns counter-clockwise, so the gap goes from 90 degrees to 180.
    EXPECT_TRUE(near(at(15, 50), blue));
    EXPECT_TRUE(near(at(50, 15), whiteish));
}

TEST_F(Drawing, ShapesHaveSmoothEdges) {
    auto& disc = rt.scene().create("disc").addComponent<ShapeRenderer>();
    disc.setShape(Shape::circle(2.0f));
    disc.color = {1, 0, 0, 1};
    for (float degrees : {0.0f, 30.0f}) {  // as a picture, then as geometry
        disc.transform().setRotation(degrees);
        frame();
        int partial = 0;  // edge pixels mix red and blue, all the way round
        for (int y = 25; y < 75; ++y)
            for (int x = 25; x < 75; ++x) {
                const Rgba p = at(x, y);
                // Counts pixels that are neither plain red nor plain blue. The outline is about 2
                // x 3.14 x 20 = 126 pixels long, so a jagged edge without mixed pixels falls far
                // short of 60.
                partial += p.r > 20 && p.r < 235;
            }
        EXPECT_GE(partial, 60) << degrees;
        EXPECT_TRUE(near(at(50, 50), {255, 0, 0, 255}));
        EXPECT_TRUE(near(at(50, 28), {0, 0, 255, 255}, 10));
    }
}

TEST_F(Drawing, TurningAShapeMovesItsGeometryAndMakesNothing) {
    auto& shape = rt.scene().create("bar").addComponent<ShapeRenderer>();
    shape.setShape(Shape::circle(2.0f));
    shape.color = {1, 0, 0, 1};
    // Turned from the start, so that the disc is drawn as geometry and its mesh is made before the
    // counters are read.
    shape.transform().setRotation(10.0f);
    frame();
    const DrawStage& stage = *rt.stage<DrawStage>();
    const uint64_t pictures = stage.picturesMade(), meshes = stage.meshesMade();
    for (int i = 0; i < 5; ++i) {
        // 20, 45, 70, 95 and 120 degrees: none is a right angle, so the shape stays geometry
        // throughout.
        shape.transform().setRotation(20.0f + 25.0f * float(i));
        frame();
    }
    shape.setShape(Shape::circle(2.0f));  // the same shape again is no change
    frame();
    EXPECT_EQ(stage.picturesMade(), pictures);
    EXPECT_EQ(stage.meshesMade(), meshes);
    shape.setShape(Shape::roundedRect({4, 2}, 0.5f));
    shape.transform().setRotation(30.0f);
    frame();
    EXPECT_EQ(stage.meshesMade(), meshes + 1);
    EXPECT_TRUE(near(at(50, 50), {255, 0, 0, 255}));
    EXPECT_TRUE(near(at(50, 35), {0, 0, 255, 255}));
    // 16 pixels right and 9 up is about 18 along a bar turned by 30 degrees, within its half
    // length of 20, and close to its middle line. The point 15 straight up is 13 away from that
    // line, beyond the half height of 10.
    EXPECT_TRUE(near(at(66, 41), {255, 0, 0, 255}));  // along the bar, turned up to the right
}

TEST_F(Drawing, AnUprightShapeIsMadeAtItsSizeOnceItHasSettled) {
    auto& disc = rt.scene().create("disc").addComponent<ShapeRenderer>();
    disc.setShape(Shape::circle(2.0f));
    disc.color = {1, 0, 0, 1};
    frame();
    const DrawStage& stage = *rt.stage<DrawStage>();
    const uint64_t made = stage.picturesMade();
    frame();
    EXPECT_EQ(stage.picturesMade(), made);
    // A scale that moves draws the picture there is, scaled down; made again once the size stays.
    disc.transform().setLocalScale({0.9f, 0.9f, 1});
    frame();
    EXPECT_EQ(stage.picturesMade(), made);
    // At 0.9 the radius is 18 pixels, so the disc's top is at row 32, between the two rows
    // checked. The same two checks after the picture is made again show that the size did not
    // jump.
    EXPECT_TRUE(near(at(50, 33), {255, 0, 0, 255}, 40));
    EXPECT_TRUE(near(at(50, 30), {0, 0, 255, 255}, 40));
    frame();
    EXPECT_EQ(stage.picturesMade(), made + 1);
    frame();
    frame();
    EXPECT_EQ(stage.picturesMade(), made + 1);
    EXPECT_TRUE(near(at(50, 33), {255, 0, 0, 255}, 40));
    EXPECT_TRUE(near(at(50, 30), {0, 0, 255, 255}, 40));
    // Grown past what its picture can show sharply, it is made again at once.
    disc.transform().setLocalScale({1.2f, 1.2f, 1});
    frame();
    EXPECT_EQ(stage.picturesMade(), made + 2);
    // At 1.2 the radius is 24 pixels and the top is at row 26, so row 27 is red only if the larger
    // size is drawn.
    EXPECT_TRUE(near(at(50, 27), {255, 0, 0, 255}, 40));
}

TEST_F(Drawing, APolygonFillsItsInsideOnly) {
    auto& tri = rt.scene().create("tri").addComponent<ShapeRenderer>();
    tri.setShape(Shape::polygon({{-4, -4}, {4, -4}, {-4, 4}}));
    tri.color = {0, 1, 0, 1};
    frame();
    // The corners fall on pixels (10, 90), (90, 90) and (10, 10). (20, 80) lies below the slanting
    // side, while (80, 20) is beyond it although still within the square around the triangle.
    EXPECT_TRUE(near(at(20, 80), {0, 255, 0, 255}));
    EXPECT_TRUE(near(at(80, 20), {0, 0, 255, 255}));
}

TEST_F(Drawing, ParticlesAreDrawnAndLiveTheirLifetime) {
    SceneObject& o = rt.scene().create("fx");
    auto& p = o.addComponent<ParticleSystem>();
    p.emissionRate = 0.0f;
    p.bursts = {{0.0f, 1}};
    p.startSpeedMin = p.startSpeedMax = 0.0f;
    p.startSizeMin = p.startSizeMax = 2.0f;
    p.startColor = p.endColor = {1, 1, 1, 1};
    p.duration = 0.1f;
    p.startLifetime = 0.15f;
    frame();
    EXPECT_TRUE(near(at(50, 50), {255, 255, 255, 255}, 20));
    frame();
    frame();
    frame();
    // Four frames of 0.05 s make 0.20 s, past both the duration of 0.1 and the lifetime of 0.15,
    // so neither emission nor a particle is left.
    EXPECT_FALSE(p.isAlive());
    EXPECT_TRUE(near(at(50, 50), {0, 0, 255, 255}));
}

TEST_F(Drawing, ParticlesStandStillAtTimeScaleZero) {
    auto& p = rt.scene().create("fx").addComponent<ParticleSystem>();
    p.emissionRate = 0.0f;
    p.bursts = {{0.0f, 1}};
    p.directionDegrees = 0.0f;
    p.spreadDegrees = 0.0f;
    p.startSpeedMin = p.startSpeedMax = 20.0f;  // two pixels per millisecond of frame
    p.startSizeMin = p.startSizeMax = 1.0f;
    p.startLifetime = 1.0f;
    frame();
    Time::setTimeScale(0.0f);
    frame();
    // Taken from a frame already drawn at scale zero, so that it is compared with frames made
    // under the same conditions.
    const std::vector<uint32_t> still = px;
    for (int i = 0; i < 10; ++i) frame();
    EXPECT_EQ(px, still);
    EXPECT_EQ(p.particleCount(), 1);
    Time::setTimeScale(1.0f);
    frame();
    // At 20 units a second a running frame of 0.05 s carries the dot 1 unit, 10 pixels, so the
    // picture must differ.
    EXPECT_NE(px, still);
}

TEST_F(Drawing, TheGuiPassLiesOverTheCamerasLowerDepthOnTop) {
    class Painter : public Behaviour {
    public:
        std::shared_ptr<Texture> tex = Texture::fromPixels("w", 1, 1, {0xFFFFFFFFu});
        // Rectangles are x, y, width and height in pixels from the top left: red covers 10 to 60,
        // green 40 to 90 and white 0 to 30. The calls are deliberately not in depth order, so
        // drawing them in call order would put white over red at (20, 20).
        void guiPass() override {
            Gui::setDepth(0);
            Gui::setColor({1, 0, 0, 1});
            Gui::drawTexture({10, 10, 50, 50}, tex);
            Gui::setDepth(-10);  // on top of the red, drawn before it
            Gui::setColor({0, 1, 0, 0.5f});
            Gui::drawTexture({40, 40, 50, 50}, tex);
            Gui::setDepth(5);  // under the red
            Gui::setColor({1, 1, 1, 1});
            Gui::drawTexture({0, 0, 30, 30}, tex);
        }
    };
    rt.scene().create("painter").addComponent<Painter>();
    sprite({0, 0, 0}, {10, 10}, {0, 0, 0, 1});  // the cameras' picture: black
    frame();
    EXPECT_TRUE(near(at(5, 5), {255, 255, 255, 255}));
    EXPECT_TRUE(near(at(20, 20), {255, 0, 0, 255}));
    EXPECT_TRUE(near(at(50, 50), {128, 128, 0, 255}, 10));  // half green over red
    EXPECT_TRUE(near(at(80, 80), {0, 128, 0, 255}, 10));    // half green over black
    EXPECT_TRUE(near(at(95, 5), {0, 0, 0, 255}));
}

TEST_F(Drawing, AGuiBoxIsADarkPanelWithItsTitleAtTheTop) {
    class Boxer : public Behaviour {
    public:
        void guiPass() override {
            Gui::box({10, 10, 80, 80}, "Debug");
            Gui::label({10, 50, 80, 30}, "fps 60");
        }
    };
    rt.scene().create("boxer").addComponent<Boxer>();
    sprite({0, 0, 0}, {10, 10}, {1, 1, 1, 1});
    frame();
    // The sprite behind is white, so a low red value here can only come from the panel.
    const Rgba p = at(50, 40);  // inside the panel, between the title and the label
    EXPECT_LT(p.r, 120);
    EXPECT_TRUE(near(at(5, 5), {255, 255, 255, 255}));  // outside the panel
    // The title's letters are light on the dark panel, in the top band.
    EXPECT_GT(countNear({255, 255, 255, 255}, 30, 12, 70, 34), 15);
    EXPECT_GT(countNear({255, 255, 255, 255}, 12, 52, 80, 76), 15);
}

TEST_F(Drawing, AGuiLabelStaysInsideItsRectangle) {
    class Labeller : public Behaviour {
    public:
        // Four lines are more than the 40 pixels of height are meant to hold; what does not fit
        // must be cut off and not run on below row 40.
        void guiPass() override { Gui::label({0, 0, 100, 40}, "one\ntwo\nthree\nfour"); }
    };
    rt.scene().create("labeller").addComponent<Labeller>();
    frame();
    EXPECT_GT(countNear({255, 255, 255, 255}, 0, 0, 100, 40), 15);
    EXPECT_EQ(countNear({255, 255, 255, 255}, 0, 40, 100, 100), 0);
}

TEST_F(Drawing, TextureOverrideAndSourceRectPickWhatIsShown) {
    SpriteRenderer& s = sprite({0, 0, 0}, {4, 4}, {1, 1, 1, 1});
    // Left half red, right half green.
    s.texture = Texture::fromPixels("halves", 2, 1, {0xFFFF0000u, 0xFF00FF00u});
    // Without smoothing between texels the red half cannot bleed into the green one when a single
    // texel is stretched over 40 pixels.
    s.texture->filter = TextureFilter::Point;
    // One texel wide, starting at column 1: only the green half is shown.
    s.sourceRect = Rect{1, 0, 1, 1};
    frame();
    EXPECT_TRUE(near(at(40, 50), {0, 255, 0, 255}));
    // The override is shown in place of texture, which stays set. Both its texels are yellow, so
    // the result is the same whichever part the source rectangle picks.
    s.setTextureOverride(Texture::fromPixels("yellow", 2, 1, {0xFFFFFF00u, 0xFFFFFF00u}));
    frame();
    EXPECT_TRUE(near(at(40, 50), {255, 255, 0, 255}));
}

TEST_F(Drawing, UnloadedTexturesComeBackWhenDrawn) {
    SpriteRenderer& s = sprite({0, 0, 0}, {4, 4}, {1, 1, 1, 1});
    // Shown at its own size, so that it is this texture that is drawn, not a copy fitted to it.
    s.texture = Texture::fromPixels("white", 40, 40, std::vector<uint32_t>(1600, 0xFFFFFFFFu));
    // A first frame gives the texture its device copy, so that unload() has something to drop. The
    // next frame has to make it again from the pixels.
    frame();
    s.texture->unload();
    EXPECT_EQ(s.texture->deviceTexture, nullptr);
    frame();
    EXPECT_TRUE(near(at(50, 50), {255, 255, 255, 255}));
    EXPECT_NE(s.texture->deviceTexture, nullptr);
}

TEST(DrawingAfterTheFact, RenderersMadeBeforeTheStagesAreFound) {
    Runtime rt;
    SceneObject& camObj = rt.scene().create("cam");
    camObj.transform().setPosition({0, 0, -10});
    camObj.addComponent<Camera>().backgroundColor = {0, 0, 0, 1};
    auto& s = rt.scene().create("s").addComponent<SpriteRenderer>();
    s.texture = Texture::fromPixels("w", 1, 1, {0xFFFFFFFFu});
    s.size = {20, 20};
    // The camera and the sprite exist before the stages do, so the draw stage has to find them in
    // the scene instead of hearing of them as they are added.
    ASSERT_TRUE(installStages(rt, {.draw = true, .width = 20, .height = 20}));
    rt.step(0.016f);
    std::vector<uint32_t> px;
    int w = 0, h = 0;
    ASSERT_TRUE(readScreen(rt, px, w, h));
    // Index 210 is row 10, column 10 of a picture 20 wide: 10 x 20 + 10. The mask leaves the alpha
    // byte out.
    EXPECT_EQ(px[210] & 0xFFFFFFu, 0xFFFFFFu);
}

}  // namespace
