#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "engine/render/FontLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "engine/render/Texture.h"
#include "src/platform/ads/clAdViews.h"
#include "tests/screens/ScreenKit.h"

namespace {

using engine::Vec2;

struct Box {
    float left, bottom, right, top;
    bool inside(const Box& o, float slack = 0.0f) const {
        return left >= o.left - slack && right <= o.right + slack && bottom >= o.bottom - slack && top <= o.top + slack;
    }
    bool overlaps(const Box& o) const { return left < o.right && o.left < right && bottom < o.top && o.bottom < top; }
};
std::ostream& operator<<(std::ostream& out, const Box& b) {
    return out << "[" << b.left << ", " << b.bottom << " .. " << b.right << ", " << b.top << "]";
}

// The world box of a local rectangle of an object (no rotation in the menus).
Box worldBox(const engine::SceneObject& o, Vec2 centre, Vec2 size) {
    const engine::Affine2 m = o.transform().localToWorld();
    const Vec2 a = m.apply({centre.x - 0.5f * size.x, centre.y - 0.5f * size.y});
    const Vec2 b = m.apply({centre.x + 0.5f * size.x, centre.y + 0.5f * size.y});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

// Where a label's text lies, measured with the font it is drawn with.
Box textBox(engine::FontLibrary& fonts, const engine::TextLabel& label) {
    constexpr int kLine = 64;
    int w = 0;
    int h = 0;
    std::vector<uint32_t> pixels;
    EXPECT_TRUE(fonts.render(label.font(), kLine, label.text(), engine::FontLibrary::Align::Center, w, h, pixels));
    const float unit = label.characterSize() / kLine;
    const Vec2 size{w * unit, h * unit};
    const int column = static_cast<int>(label.anchor) % 3;
    const int row = static_cast<int>(label.anchor) / 3;
    const Vec2 centre{column == 0 ? 0.5f * size.x : column == 2 ? -0.5f * size.x : 0.0f,
                      row == 0 ? -0.5f * size.y : row == 2 ? 0.5f * size.y : 0.0f};
    return worldBox(label.sceneObject(), centre, size);
}

template <class F>
void walk(engine::SceneObject& o, F&& f) {
    if (!o.activeInHierarchy()) return;
    f(o);
    for (engine::SceneObject* c : o.children()) walk(*c, f);
}

struct Aspect {
    const char* name;
    int width;
    int height;
};
constexpr Aspect kAspects[] = {{"0.45", 486, 1080}, {"0.5625", 540, 960}, {"0.75", 720, 960}};

struct Screen {
    int index;
    const char* name;
};
constexpr Screen kScreens[] = {
    {clMenuManager::SUB_IDX_MAIN_MENU, "main"},       {clMenuManager::SUB_IDX_OPTIONS, "options"},
    {clMenuManager::SUB_IDX_GAME_OVER, "game over"},  {clMenuManager::SUB_IDX_VICTORY, "victory"},
    {clMenuManager::SUB_IDX_TUTORIAL, "tutorial"},    {clMenuManager::SUB_IDX_PAUSE, "pause"},
    {clMenuManager::SUB_IDX_LEVEL_SELECT, "level select"}};

// Every screen at the narrowest, a middle and the widest supported aspect: every text and every
// button on the screen, no two buttons over each other (by their colliders), every label's text
// inside the sprite of the object it lies on (a button's face, a card), and no button in the
// strip at the bottom that the banner advert covers.
TEST(ScreenLayout, EveryScreenFitsEverySupportedAspect) {
    for (const Aspect& aspect : kAspects)
        for (const Screen& s : kScreens) {
            SCOPED_TRACE(std::string(s.name) + " at " + aspect.name);
            screentest::ScreenWorld world(aspect.width, aspect.height);
            // The longest texts each screen can show: the last level won, big scores.
            clGameData::pProperties.pLevel = 15;
            clGameData::pProperties.pTime = 29.99f;
            world.profile->mSetAllLevelsUnlocked();
            for (int level = 0; level < 15; ++level) {
                world.profile->mSetLevel(level);
                world.profile->mSetLevelScore(2999);
            }
            world.profile->mSetLevelLocked(15);
            world.showFirst(s.index);
            world.steps(120);
            ASSERT_TRUE(world.screenIsAtRest());

            const float halfHeight = world.menuCamera->orthographicSize;
            const float halfWidth = halfHeight * world.menuCamera->aspect();
            const Box view{-halfWidth, -halfHeight, halfWidth, halfHeight};
            const float bannerTop = -halfHeight + 2.0f * halfHeight * cBANNER_HEIGHT_FRACTION;
            engine::FontLibrary fonts;
            std::vector<std::pair<std::string, Box>> buttons;
            int labels = 0;
            walk(world.menus->pSubMenu->sceneObject(), [&](engine::SceneObject& o) {
                if (const auto* box = o.getComponent<engine::BoxCollider2D>(); box && box->enabled()) {
                    const Box b = worldBox(o, box->offset, box->size);
                    EXPECT_TRUE(b.inside(view)) << o.name() << " " << b;
                    EXPECT_GT(b.bottom, bannerTop) << o.name() << " lies in the banner's strip";
                    buttons.emplace_back(o.name(), b);
                }
                const auto* label = o.getComponent<engine::TextLabel>();
                if (!label || label->text().empty() || !label->enabled) return;
                // A locked level's number is parked far out of sight on purpose.
                if (std::fabs(o.transform().position().x) >= 1000.0f) return;
                ++labels;
                const Box t = textBox(fonts, *label);
                EXPECT_TRUE(t.inside(view)) << o.name() << " '" << label->text() << "' " << t;
                if (const auto* under = o.parent() ? o.parent()->getComponent<engine::SpriteRenderer>() : nullptr) {
                    const Box face = worldBox(*o.parent(), {}, under->size);
                    EXPECT_TRUE(t.inside(face, 0.01f))
                        << o.name() << " '" << label->text() << "' " << t << " outside " << o.parent()->name() << face;
                }
            });
            EXPECT_GE(buttons.size(), 1u);
            EXPECT_GE(labels, 1);
            for (size_t i = 0; i < buttons.size(); ++i)
                for (size_t j = i + 1; j < buttons.size(); ++j)
                    EXPECT_FALSE(buttons[i].second.overlaps(buttons[j].second))
                        << buttons[i].first << " " << buttons[i].second << " and " << buttons[j].first << " "
                        << buttons[j].second;
        }
}

}  // namespace
