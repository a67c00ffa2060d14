// gyrolane-icons OUTDIR: the app's icon at the sizes of the hicolor icon theme, drawn from the
// title picture, as OUTDIR/NxN/apps/gyrolane.png.
#include <cstdio>
#include <filesystem>
#include <string>

#include "content/TitleArt.h"
#include "engine/platform/Log.h"
#include "engine/render/Texture.h"

namespace {

constexpr int kSizes[] = {16, 22, 24, 32, 48, 64, 128, 256, 512};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: gyrolane-icons OUTDIR\n");
        return 2;
    }
    for (const int size : kSizes) {
        const std::string sizeName = std::to_string(size) + "x" + std::to_string(size);
        const std::filesystem::path dir = std::filesystem::path(argv[1]) / sizeName / "apps";
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        const std::string file = (dir / "gyrolane.png").string();
        if (!engine::savePng(file, content::art::drawTitleArt(size), size, size)) {
            engine::log("ERROR: cannot write the icon " + file);
            return 1;
        }
    }
    return 0;
}
