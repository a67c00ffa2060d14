/*
 * Turns font names and line heights into open SDL_ttf fonts, and text into ARGB pixels. Both
 * render() and atlas() get their font through open(), which keeps each one by name and height, so
 * SDL_ttf reads a file only on the first request. Atlases borrow those font pointers, so clear()
 * ends the life of both together.
 */
#include "engine/render/FontLibrary.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>

#include "engine/platform/Log.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/platform/Resources.h"

namespace engine {

FontLibrary::FontLibrary() {
    ready_ = TTF_Init() == 0;
    if (!ready_) log(std::string("ERROR: cannot start the font renderer: ") + TTF_GetError());
}

FontLibrary::~FontLibrary() {
    // Fonts have to be closed while SDL_ttf is still running, so this comes before TTF_Quit.
    clear();
    if (ready_) TTF_Quit();
}

void FontLibrary::clear() {
    // Atlases go first because they hold pointers to the fonts closed next. Names in missing_
    // stay, so a font that failed once is not tried again after a clear.
    atlases_.clear();
    for (auto& [key, font] : fonts_) TTF_CloseFont(font);
    fonts_.clear();
}

namespace {

// Point sizes are em sizes: the font is opened again at the one whose line skip is the height
// asked for.
TTF_Font* openAtLineHeight(const std::string& path, int lineHeight) {
    TTF_Font* f = TTF_OpenFont(path.c_str(), lineHeight);
    if (!f) return nullptr;
    const int skip = TTF_FontLineSkip(f);
    // Line skip grows roughly in proportion to point size: if 20 is asked for and size 20 skips
    // 24, then 20 * 20 / 24 rounds to 17. Rounding can leave the final skip slightly off the
    // height asked for.
    const int wanted = static_cast<int>(std::lround(double(lineHeight) * lineHeight / std::max(skip, 1)));
    if (skip != lineHeight && wanted > 0) {
        TTF_CloseFont(f);
        f = TTF_OpenFont(path.c_str(), wanted);
    }
    return f;
}

}  // namespace

TTF_Font* FontLibrary::open(const std::string& font, int lineHeight) {
    const auto key = std::make_pair(font, lineHeight);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    // A failure is remembered by name alone, so it also stops other sizes of that font; sizes
    // already open were found above.
    if (!ready_ || missing_.count(font)) return nullptr;
    // Inside the Android package (no assets directory) files cannot be looked for, only opened.
    const bool lookFirst = !Resources::assetsDirectory().empty();
    std::string failures;
    for (const char* ext : {".ttf", ".otf"}) {
        const std::string path = Resources::assetsDirectory() + "fonts/" + font + ext;
        std::error_code ec;
        if (lookFirst && !std::filesystem::is_regular_file(path, ec)) {
            failures += (failures.empty() ? "" : "; ") + path + " does not exist";
            continue;
        }
        if (TTF_Font* f = openAtLineHeight(path, lineHeight)) {
            fonts_.emplace(key, f);
            return f;
        }
        // A file that exists but does not open still lets the next extension be tried.
        failures += (failures.empty() ? "" : "; ") + path + ": " + TTF_GetError();
    }
    missing_.insert(font);
    log("ERROR: cannot open the font " + font + ": " + failures);
    return nullptr;
}

GlyphAtlas* FontLibrary::atlas(const std::string& font, int lineHeight, float stretch) {
    lineHeight = std::clamp(lineHeight, 2, 1024);
    // Stretches are told apart to a 64th, so that a scale that wavers a little keeps its atlas.
    const int sixtyFourths = std::clamp(static_cast<int>(std::lround(stretch * 64.0f)), 1, 64 * 64);
    const auto key = std::make_tuple(font, lineHeight, sixtyFourths);
    if (auto it = atlases_.find(key); it != atlases_.end()) return it->second.get();
    TTF_Font* f = open(font, lineHeight);
    if (!f) return nullptr;
    // The atlas gets the rounded stretch, so that callers sharing it agree: 0.8 becomes 51/64,
    // about 0.797.
    return atlases_.emplace(key, std::make_unique<GlyphAtlas>(f, lineHeight, sixtyFourths / 64.0f)).first->second.get();
}

bool FontLibrary::render(const std::string& font, int lineHeight, std::string_view text, Align align,
                         int& width, int& height, std::vector<uint32_t>& argb) {
    TTF_Font* f = open(font, std::clamp(lineHeight, 2, 1024));
    if (!f) return false;
    const int skip = lineHeight;
    std::vector<SDL_Surface*> lines;
    width = 0;
    size_t start = 0;
    while (true) {
        const size_t end = text.find('\n', start);
        const std::string line(text.substr(start, end == std::string_view::npos ? end : end - start));
        SDL_Surface* s = nullptr;
        if (!line.empty()) {
            SDL_Surface* rendered = TTF_RenderUTF8_Blended(f, line.c_str(), SDL_Color{255, 255, 255, 255});
            if (rendered) {
                s = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
                SDL_FreeSurface(rendered);
            }
        }
        if (s) width = std::max(width, s->w);
        // A blank or failed line is kept as null, so that the lines after it stay on their own
        // rows.
        lines.push_back(s);
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    // Text whose lines all gave no surface, such as "\n\n", becomes a 0 by 0 picture and still
    // counts as success.
    height = width > 0 ? skip * static_cast<int>(lines.size()) : 0;
    argb.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0u);
    for (size_t i = 0; i < lines.size(); ++i) {
        SDL_Surface* s = lines[i];
        if (!s) continue;
        // In a picture 100 wide, a line of 41 starts at 0, 29 or 59.
        const int x0 = align == Align::Left ? 0 : align == Align::Center ? (width - s->w) / 2 : width - s->w;
        const int y0 = static_cast<int>(i) * skip;
        SDL_LockSurface(s);
        // Rows are copied one at a time because the surface's pitch may exceed its width; the
        // bound on y cuts off what would fall below the last line.
        for (int y = 0; y < s->h && y0 + y < height; ++y)
            std::memcpy(argb.data() + static_cast<size_t>(y0 + y) * static_cast<size_t>(width) + static_cast<size_t>(x0),
                        static_cast<const uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch,
                        static_cast<size_t>(s->w) * 4);
        SDL_UnlockSurface(s);
        SDL_FreeSurface(s);
    }
    return true;
}

}  // namespace engine
