/*
 * Checks the pictures that are drawn in code for the menus by reading the alpha of chosen pixels,
 * and follows a saved picture from disk into the newsfeed popup. The shape tests cover corners,
 * soft borders and the sharing of equal pictures. The popup test points the process's data
 * directory at a folder of its own, so its steps of saving, stepping, removing and restoring
 * depend on their order.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "content/menus/MenuArt.h"
#include "engine/platform/Files.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "src/menus/popups/clPopupManager.h"
#include "src/menus/popups/clPopupNewsfeed.h"
#include "tests/menus/MenuTestKit.h"

namespace {

using content::menus::kArtPixelsPerUnit;
using content::menus::MenuArt;

// Alpha is the top byte of a pixel, and the rows lie one after another. The coordinates are not
// checked, so they must be inside the picture.
uint32_t alphaAt(const engine::Texture& t, int x, int y) {
    return t.pixels()[static_cast<size_t>(y) * t.width() + x] >> 24;
}

TEST(MenuArt, RoundedRectHasSmoothEdgesAndRoundCorners) {
    auto t = MenuArt::roundedRect({2.0f, 1.0f}, 0.25f);
    ASSERT_EQ(t->width(), static_cast<int>(2.0f * kArtPixelsPerUnit));
    ASSERT_EQ(t->height(), static_cast<int>(kArtPixelsPerUnit));
    EXPECT_EQ(alphaAt(*t, t->width() / 2, t->height() / 2), 255u);
    EXPECT_EQ(alphaAt(*t, 0, 0), 0u) << "the corner is cut away";
    EXPECT_EQ(alphaAt(*t, t->width() / 2, 0), 255u) << "the straight edges fill the picture";
    int partial = 0;
    const int r = static_cast<int>(0.25f * kArtPixelsPerUnit);
    // Only the r by r square at one corner is counted, because the arc lies there. More than r
    // partial pixels means more than one for each row on average.
    for (int y = 0; y < r; ++y)
        for (int x = 0; x < r; ++x) partial += alphaAt(*t, x, y) > 0 && alphaAt(*t, x, y) < 255;
    EXPECT_GT(partial, r) << "the corner's arc is anti-aliased";
    // Even a fully clear corner pixel is white, so filtering between neighbours brings no dark rim
    // into the edge.
    EXPECT_EQ(t->pixels()[0] & 0x00FFFFFFu, 0x00FFFFFFu) << "white, so that renderers tint it";
}

TEST(MenuArt, FeatherFadesAcrossTheBorder) {
    auto t = MenuArt::roundedRect({1.0f, 1.0f}, 0.1f, 0.5f);
    // Half of the feather lies outside the shape on each side, so the picture is 1 + 2 * 0.25 =
    // 1.5 units wide.
    EXPECT_EQ(t->width(), static_cast<int>(1.5f * kArtPixelsPerUnit));
    EXPECT_LE(alphaAt(*t, 0, t->height() / 2), 3u);
    const uint32_t border = alphaAt(*t, static_cast<int>(0.25f * kArtPixelsPerUnit), t->height() / 2);
    // The shape's nominal edge is 0.25 units in, at the middle of the feather, where alpha is
    // about half of 255.
    EXPECT_NEAR(static_cast<int>(border), 128, 3);
    EXPECT_EQ(alphaAt(*t, t->width() / 2, t->height() / 2), 255u);
}

TEST(MenuArt, SharedWhileShownAndMadeAgainAfterwards) {
    auto a = MenuArt::circle(0.5f);
    auto b = MenuArt::circle(0.5f);
    // This compares pointers: both calls must return the same object, not just equal pixels.
    EXPECT_EQ(a, b);
    EXPECT_EQ(alphaAt(*a, a->width() / 2, a->height() / 2), 255u);
    EXPECT_EQ(alphaAt(*a, 0, 0), 0u);
    EXPECT_NE(MenuArt::circle(0.25f), a);
    const std::string name = a->name();
    a.reset();
    b.reset();
    // Both holders have let go by now. The name is compared because a new picture could happen to
    // get the old address.
    EXPECT_EQ(MenuArt::circle(0.5f)->name(), name);
    EXPECT_EQ(MenuArt::solid()->width(), 4);
}

TEST(NewsfeedPopup, ShowsTheSavedPictureWhenThereIsOne) {
    // The directory setting is shared by the whole process, so it is put back at the end; later
    // tests would otherwise look in a deleted folder.
    const std::string previous = engine::files::dataDirectory();
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "gyro_newsfeed_test";
    std::filesystem::create_directories(dir);
    engine::files::setDataDirectory(dir.string());
    const std::vector<uint32_t> picture(16 * 16, 0xFF3366CCu);
    // PNG data goes under a .jpg name here, so loading must go by the content and not by the
    // ending.
    ASSERT_TRUE(engine::savePng((dir / "newsfeed.jpg").string(), picture, 16, 16));
    {
        // The inner scope ends the world before the directory is switched back and the folder
        // removed.
        menutest::MenuWorld world;
        world.addIdleMenuManager();
        const int id = world.popups->RequestPopupYesNo(clPopupManager::POPUP_ID_NEWSFEED, "", "", "", "", "");
        auto* popup = dynamic_cast<clPopupNewsfeed*>(world.popups->GetPopupInstanceByID(id));
        ASSERT_NE(popup, nullptr);
        // The picture is not there when the popup is created; the first step brings it.
        EXPECT_FALSE(popup->newsFeedImage->textureOverride());
        world.step();
        ASSERT_TRUE(popup->newsFeedImage->textureOverride());
        EXPECT_EQ(popup->newsFeedImage->textureOverride()->width(), 16);

        std::shared_ptr<engine::Texture> target = MenuArt::roundedRect({1.0f, 1.0f}, 0.1f);
        clPopupNewsfeed::mApplyProfilePicture(*target);
        // Applying to a texture replaces its size as well as its pixels.
        EXPECT_EQ(target->width(), 16);
        EXPECT_EQ(target->pixels()[0], 0xFF3366CCu);

        // With the file gone, applying to a renderer must leave it without an override.
        std::filesystem::remove(dir / "newsfeed.jpg");
        engine::SpriteRenderer& untouched = world.rt.scene().create("Plain").addComponent<engine::SpriteRenderer>();
        clPopupNewsfeed::mApplyProfilePicture(untouched);
        EXPECT_FALSE(untouched.textureOverride());
    }
    engine::files::setDataDirectory(previous);
    std::filesystem::remove_all(dir);
}

}  // namespace
