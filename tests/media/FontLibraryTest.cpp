#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "engine/platform/Log.h"
#include "engine/platform/Resources.h"
#include "engine/render/FontLibrary.h"

using namespace engine;

namespace {

// A font the assets do not hold, or hold in a file that is no font: one line, naming each file
// that was tried and what was wrong with it; later texts in that font fail quietly.
TEST(FontLibraryLog, AFontThatCannotBeOpenedNamesTheFilesTried) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("gyro-fonts-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "fonts");
    std::ofstream(dir / "fonts" / "Broken.otf") << "not a font";
    Resources::setAssetsDirectory(dir.string());
    const std::string fonts = Resources::assetsDirectory() + "fonts/";
    const struct {
        const char* font;
        std::string said;
    } cases[] = {
        {"Nowhere", "ERROR: cannot open the font Nowhere: " + fonts + "Nowhere.ttf does not exist; " + fonts +
                        "Nowhere.otf does not exist"},
        {"Broken", "ERROR: cannot open the font Broken: " + fonts + "Broken.ttf does not exist; " + fonts + "Broken.otf: "},
    };
    FontLibrary library;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.font);
        LogCapture log;
        Log::setQuiet(true);
        int w = 0, h = 0;
        std::vector<uint32_t> argb;
        EXPECT_FALSE(library.render(c.font, 20, "Play", FontLibrary::Align::Left, w, h, argb));
        EXPECT_FALSE(library.render(c.font, 30, "Again", FontLibrary::Align::Left, w, h, argb));
        Log::setQuiet(false);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0].rfind(c.said, 0), 0u) << log.lines()[0];
    }
    Resources::setAssetsDirectory("");
    std::filesystem::remove_all(dir);
}

}  // namespace
