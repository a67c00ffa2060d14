/*
 * Steps a small menu world by hand and checks the colours, states and scales that come out. The
 * fader tests build one object, choose a start state and a style, and advance it in quarter
 * seconds, four of which make a full fade. The shadow tests watch a fader being driven by its
 * owner until the object is destroyed, and check how the shadow is moved under the manager. The
 * gauge tests set a value and read the scale of the object it drives.
 */
#include <gtest/gtest.h>

#include "content/menus/MenuTemplates.h"
#include "engine/platform/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "src/menus/clFadeShadow.h"
#include "src/menus/clMenuColorFader.h"
#include "src/menus/clMenuGauge.h"
#include "tests/menus/MenuTestKit.h"

namespace {

using engine::Color;

// Allows a small difference, since a blended colour is worked out in floating point and need not
// hit the written value exactly.
void expectColor(const Color& got, const Color& want) {
    EXPECT_NEAR(got.r, want.r, 1e-5f);
    EXPECT_NEAR(got.g, want.g, 1e-5f);
    EXPECT_NEAR(got.b, want.b, 1e-5f);
    EXPECT_NEAR(got.a, want.a, 1e-5f);
}

class ColorFader : public ::testing::Test {
protected:
    menutest::MenuWorld world;
    engine::SpriteRenderer* sprite = nullptr;

    clMenuColorFader& make(clMenuColorFader::STATE initial, clMenuColorFader::STYLE style, Color in = {1, 1, 1, 1},
                           Color out = {1, 1, 1, 0}, bool lerpRgb = false) {
        // The fields are set inside the builder because the fader already acts on them while the
        // object is built: some tests read the start colour before the first step.
        engine::SceneObject& o = world.build([&](engine::SceneObject& root) {
            // This grey is neither end of any fade here, so a test can tell whether the fader has
            // written to the sprite at all.
            root.addComponent<engine::SpriteRenderer>().color = {0.3f, 0.3f, 0.3f, 0.3f};
            auto& f = root.addComponent<clMenuColorFader>();
            f.initialState = initial;
            f.style = style;
            f.fadedInColor = in;
            f.fadedOutColor = out;
            f.lerpRgb = lerpRgb;
        });
        sprite = o.getComponent<engine::SpriteRenderer>();
        return *o.getComponent<clMenuColorFader>();
    }
    void quarter(int n = 1) { world.steps(n, 0.25f); }
};

TEST_F(ColorFader, AlphaOnlyBlendNeverShowsTheFadedOutHue) {
    auto& f = make(clMenuColorFader::STATE_IDLE, clMenuColorFader::STYLE_DEFAULT, {1, 0, 0, 1}, {0, 0, 1, 0});
    // An idle fader leaves the sprite's own colour alone until a fade is asked for.
    expectColor(sprite->color, {0.3f, 0.3f, 0.3f, 0.3f});
    f.FadeOut(false);
    quarter(2);
    // Halfway out, alpha is 0.5, while red, green and blue are those of the faded-in colour. The
    // blue of the other end never enters.
    expectColor(sprite->color, {1, 0, 0, 0.5f});
}

TEST_F(ColorFader, LerpRgbBlendsEveryChannel) {
    auto& f = make(clMenuColorFader::STATE_IDLE, clMenuColorFader::STYLE_DEFAULT, {1, 0, 0, 1}, {0, 0, 1, 0}, true);
    f.FadeIn(false);
    quarter(1);
    // A quarter of the way from blue to red: red is 0.25, blue is 1 - 0.25 = 0.75 and alpha is
    // 0.25.
    expectColor(sprite->color, {0.25f, 0, 0.75f, 0.25f});
}

TEST_F(ColorFader, CreatedFadingInGoesFromClearToOpaqueThenIdles) {
    auto& f = make(clMenuColorFader::STATE_FADE_IN, clMenuColorFader::STYLE_DEFAULT);
    // Starting in a fade puts the sprite at the opposite end at once, before any step.
    expectColor(sprite->color, {1, 1, 1, 0});
    quarter(3);
    // Three quarters of the fade leave it running; the fourth step both reaches the end and makes
    // the fader idle.
    EXPECT_FALSE(f.IsIdle());
    quarter(1);
    expectColor(sprite->color, {1, 1, 1, 1});
    EXPECT_TRUE(f.IsIdle());
    quarter(2);
    expectColor(sprite->color, {1, 1, 1, 1});
}

TEST_F(ColorFader, CreatedFadingOutStartsFadedIn) {
    make(clMenuColorFader::STATE_FADE_OUT, clMenuColorFader::STYLE_DEFAULT);
    expectColor(sprite->color, {1, 1, 1, 1});
    quarter(1);
    expectColor(sprite->color, {1, 1, 1, 0.75f});
}

TEST_F(ColorFader, LoopOnceEndsIdleAtTheFadedOutColour) {
    auto& f = make(clMenuColorFader::STATE_IDLE, clMenuColorFader::STYLE_LOOP_ONCE);
    f.FadeIn(false);
    quarter(4);
    expectColor(sprite->color, {1, 1, 1, 1});
    // The far end is only half of this style's path, so the fader is still busy here. Four more
    // steps bring it back and end it.
    EXPECT_FALSE(f.IsIdle());
    quarter(4);
    expectColor(sprite->color, {1, 1, 1, 0});
    EXPECT_TRUE(f.IsIdle());
}

TEST_F(ColorFader, LoopKeepsGoing) {
    auto& f = make(clMenuColorFader::STATE_FADE_IN, clMenuColorFader::STYLE_LOOP);
    quarter(4);
    quarter(2);
    // Four steps reach full alpha and two lead back down: 1 - 2 * 0.25 = 0.5.
    expectColor(sprite->color, {1, 1, 1, 0.5f});
    // This makes 16 steps, two whole rounds, so the check falls just where a fader that stops
    // after a round would be idle.
    quarter(10);
    EXPECT_FALSE(f.IsIdle());
}

TEST_F(ColorFader, SetFadedInLastsOneStepDuringAFade) {
    auto& f = make(clMenuColorFader::STATE_FADE_OUT, clMenuColorFader::STYLE_DEFAULT);
    quarter(1);
    // The setter paints the sprite but leaves the running fade's progress alone. The first step
    // had reached 0.75, so the next gives 0.5, as if nothing had been set in between.
    f.SetFadedOut();
    expectColor(sprite->color, {1, 1, 1, 0});
    EXPECT_EQ(f.currentState, clMenuColorFader::STATE_FADE_OUT);
    quarter(1);
    expectColor(sprite->color, {1, 1, 1, 0.5f});
}

TEST_F(ColorFader, DebugRequestsStartFades) {
    auto& f = make(clMenuColorFader::STATE_IDLE, clMenuColorFader::STYLE_DEFAULT);
    // The step that sees the flag clears it, starts the fade and already moves it by a quarter,
    // which is why alpha is 0.75 and not 1 afterwards.
    f.DEBUG_FADE_OUT_REQUEST = true;
    quarter(1);
    EXPECT_FALSE(f.DEBUG_FADE_OUT_REQUEST);
    EXPECT_EQ(f.currentState, clMenuColorFader::STATE_FADE_OUT);
    expectColor(sprite->color, {1, 1, 1, 0.75f});
}

TEST_F(ColorFader, FadesATextLabelWhenThereIsNoSprite) {
    // No field is set here, so the defaults alone must start a fade; two quarter steps put alpha
    // at 0.5.
    engine::SceneObject& o = world.build([](engine::SceneObject& root) {
        root.addComponent<engine::TextLabel>();
        root.addComponent<clMenuColorFader>();
    });
    world.steps(2, 0.25f);
    expectColor(o.getComponent<engine::TextLabel>()->color, {1, 1, 1, 0.5f});
}

TEST_F(ColorFader, ReportsAMissingTarget) {
    engine::LogCapture log;
    world.build([](engine::SceneObject& root) { root.addComponent<clMenuColorFader>(); });
    // The report comes while the object is built. The steps that follow check that the fader can
    // go on running with nothing to paint.
    EXPECT_TRUE(log.contains("ERROR: No sprite or Textmesh found!"));
    world.steps(5, 0.25f);
}

TEST(FadeShadow, AskedToLeaveWhileFadingInFadesFullyInThenOutThenGoes) {
    menutest::MenuWorld world;
    world.addMenuManager();
    engine::SceneObject* object = world.rt.scene().instantiate(content::kSubMenuShadowTemplate);
    ASSERT_NE(object, nullptr);
    // The reference turns false when the object is destroyed. The plain pointers beside it cannot
    // show that, so they are read only while it holds.
    engine::Ref<engine::SceneObject> shadowObject = object;
    auto* shadow = object->getComponent<clFadeShadow>();
    auto* sprite = object->getComponent<engine::SpriteRenderer>();
    // The full darkness is read from the template's own fader, so the test does not depend on a
    // particular value.
    const float dim = shadow->fader->fadedInColor.a;
    EXPECT_GT(dim, 0.0f);
    EXPECT_EQ(sprite->color.a, 0.0f);
    // Asked before the first step, while alpha is still 0, so the shadow has the whole fade-in
    // ahead of it.
    shadow->RequestfadeOut();

    float peak = 0.0f;
    float last = 1.0f;
    int fadeOutEndedAt = -1;
    int goneAt = -1;
    // The limit of 100 steps ends the loop if the shadow never goes; goneAt then stays at -1 and
    // the last check fails.
    for (int i = 0; i < 100 && goneAt < 0; ++i) {
        world.step(0.05f);
        // This must come before the reads below, since the sprite and the shadow are gone together
        // with their object.
        if (!shadowObject) {
            goneAt = i;
            break;
        }
        peak = std::max(peak, sprite->color.a);
        last = sprite->color.a;
        if (fadeOutEndedAt < 0 && shadow->currentState == clFadeShadow::STATE_WAIT_DIE) fadeOutEndedAt = i;
        // Until the full darkness has been reached, the request has to wait and the fade-out must
        // not have begun.
        if (peak < dim) {
            EXPECT_NE(shadow->currentState, clFadeShadow::STATE_FADE_OUT);
        }
    }
    EXPECT_FLOAT_EQ(peak, dim);
    ASSERT_GE(fadeOutEndedAt, 0);
    EXPECT_EQ(last, 0.0f);
    // Destroyed 0.1 s after the fade-out ended: two steps of 0.05 s.
    EXPECT_EQ(goneAt, fadeOutEndedAt + 2);
}

TEST(FadeShadow, MovesUnderTheMenuManagerKeepingItsPlace) {
    menutest::MenuWorld world;
    world.addMenuManager();
    // The manager is placed away from the origin so that a change of parent that kept the local
    // position would shift the shadow by (1, 2, 0) and be noticed.
    world.manager->transform().setPosition({1, 2, 0});
    engine::SceneObject* object = world.rt.scene().instantiate(content::kPopupShadowTemplate);
    object->transform().translate({0, 0, -6});
    const engine::Vec3 before = object->transform().position();
    world.step();
    EXPECT_EQ(object->parent(), &world.manager->sceneObject());
    EXPECT_EQ(object->transform().position(), before);
}

TEST(MenuGauge, ClampsItsValueIntoTheScaleRange) {
    menutest::MenuWorld world;
    struct Row {
        clMenuGauge::GAUGE_TYPE type;
        float value;
        engine::Vec3 scale;
    };
    const Row rows[] = {
        {clMenuGauge::HORIZONTAL, 1.5f, {1.0f, 3.0f, 4.0f}},
        {clMenuGauge::HORIZONTAL, -1.0f, {0.2f, 3.0f, 4.0f}},
        {clMenuGauge::HORIZONTAL, 0.5f, {0.6f, 3.0f, 4.0f}},
        {clMenuGauge::VERTICAL, 0.25f, {2.0f, 0.4f, 4.0f}},
    };
    // The value is held to 0..1 and then mapped onto the range from scaleEmpty to scaleFull: 0.5
    // gives 0.2 + 0.8 * 0.5 = 0.6, and 0.25 gives 0.4. Values of 1.5 and -1 end at 1.0 and 0.2.
    // The result replaces the scale on the gauge's axis and is not multiplied by the old one.
    for (const Row& r : rows) {
        engine::SceneObject& o = world.build([&](engine::SceneObject& root) {
            // Three different factors show which axis was written and that the other two were
            // kept.
            root.transform().setLocalScale({2, 3, 4});
            root.addComponent<engine::SpriteRenderer>();
            auto& g = root.addComponent<clMenuGauge>();
            g.gaugeType = r.type;
            g.scaleEmpty = 0.2f;
            g.scaleFull = 1.0f;
        });
        auto& gauge = *o.getComponent<clMenuGauge>();
        world.step();
        EXPECT_EQ(o.transform().localScale(), (engine::Vec3{2, 3, 4})) << "only SetValue scales";
        gauge.SetValue(r.value);
        const engine::Vec3 s = o.transform().localScale();
        EXPECT_NEAR(s.x, r.scale.x, 1e-6f) << r.value;
        EXPECT_NEAR(s.y, r.scale.y, 1e-6f) << r.value;
        EXPECT_EQ(s.z, r.scale.z);
        EXPECT_GE(gauge.value, 0.0f);
        EXPECT_LE(gauge.value, 1.0f);
    }
}

TEST(MenuGauge, ScalesItsTargetAndReportsAMissingSprite) {
    menutest::MenuWorld world;
    engine::SceneObject& bar = world.rt.scene().create("Bar");
    bar.addComponent<engine::SpriteRenderer>();
    // The gauge's own object has no sprite; the target supplies it, and the target is what gets
    // scaled.
    engine::SceneObject& o = world.build([&](engine::SceneObject& root) { root.addComponent<clMenuGauge>().target = &bar; });
    o.getComponent<clMenuGauge>()->SetValue(0.5f);
    EXPECT_FLOAT_EQ(bar.transform().localScale().x, 0.5f);

    engine::LogCapture log;
    engine::SceneObject& bare = world.build([](engine::SceneObject& root) { root.addComponent<clMenuGauge>(); });
    EXPECT_TRUE(log.contains(
        "ERROR: No target sprite assigned, or the gameobject does not have a sprite renderer component!"));
    // Without a sprite to drive, setting a value must leave the object's scale as it was.
    bare.getComponent<clMenuGauge>()->SetValue(0.5f);
    EXPECT_EQ(bare.transform().localScale().x, 1.0f);
}

}  // namespace
