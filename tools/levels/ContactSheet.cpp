/*
 * Plays each level headless in its own LevelRun, reads the last drawn frame back as a tile, and
 * copies the tiles into one grid that is saved as a PNG. The first level that cannot be drawn ends
 * the work, and then no picture is written.
 */
#include "ContactSheet.h"

#include <cstdint>
#include <cstdio>
#include <vector>

#include "LevelRun.h"
#include "engine/host/Stages.h"
#include "engine/platform/Log.h"
#include "engine/render/Texture.h"
#include "src/core/clGameDefs.h"

namespace levels {
namespace {

constexpr int kColumns = 4;
constexpr int kTileWidth = 216;  // 216 x 480: aspect 0.45
constexpr int kTileHeight = 480;
constexpr int kGutter = 8;
constexpr uint32_t kSheetColor = 0xFF1A181Au;
// One second at the default frame time of 0.0166667 s.
constexpr int kFramesIntoLevel = 60;

bool drawLevel(int level, std::vector<uint32_t>& pixels) {
    RunOptions options;
    options.width = kTileWidth;
    options.height = kTileHeight;
    options.draw = true;
    LevelRun run(level, options);
    if (!run.runToStart()) return false;
    for (int i = 0; i < kFramesIntoLevel; ++i) run.frame();
    int w = 0, h = 0;
    // The size must match exactly, because writeContactSheet indexes the tile by kTileWidth and
    // kTileHeight.
    return engine::readScreen(run.runtime(), pixels, w, h) && w == kTileWidth && h == kTileHeight;
}

}  // namespace

bool writeContactSheet(const std::string& path) {
    constexpr int levels = clGameDefs::cNUMBER_OF_LEVELS;
    // Rounded up, so that a last row that is not full still gets its place: 13 levels would take
    // (13 + 3) / 4 = 4 rows.
    constexpr int rows = (levels + kColumns - 1) / kColumns;
    constexpr int width = kColumns * kTileWidth + (kColumns + 1) * kGutter;
    constexpr int height = rows * kTileHeight + (rows + 1) * kGutter;
    std::vector<uint32_t> sheet(static_cast<size_t>(width * height), kSheetColor);
    engine::Log::setQuiet(true);
    for (int level = 0; level < levels; ++level) {
        std::vector<uint32_t> tile;
        if (!drawLevel(level, tile)) {
            engine::Log::setQuiet(false);
            std::fprintf(stderr, "gyrolane-levels: level %d could not be drawn\n", level + 1);
            return false;
        }
        // Level index 5 falls in column 1, row 1: x0 = 8 + 224 = 232 and y0 = 8 + 488 = 496.
        const int x0 = kGutter + (level % kColumns) * (kTileWidth + kGutter);
        const int y0 = kGutter + (level / kColumns) * (kTileHeight + kGutter);
        for (int y = 0; y < kTileHeight; ++y)
            for (int x = 0; x < kTileWidth; ++x)
                sheet[static_cast<size_t>((y0 + y) * width + x0 + x)] = tile[static_cast<size_t>(y * kTileWidth + x)];
    }
    engine::Log::setQuiet(false);
    if (engine::savePng(path, sheet, width, height)) return true;
    std::fprintf(stderr, "gyrolane-levels: cannot write %s\n", path.c_str());
    return false;
}

}  // namespace levels
