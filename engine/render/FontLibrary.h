#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/render/Texture.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

class GlyphAtlas;

// The fonts of the assets' fonts folder, opened once per size, and text made into pictures.
class FontLibrary {
public:
    FontLibrary();
    ~FontLibrary();  // out of line: GlyphAtlas is complete there
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    enum class Align { Left, Center, Right };
    // White text on transparent pixels, lines split at '\n', each `lineHeight` pixels apart.
    // False (logged once per font) when the font cannot be opened; an empty text gives an
    // empty picture.
    bool render(const std::string& font, int lineHeight, std::string_view text, Align align,
                int& width, int& height, std::vector<uint32_t>& argb);
    // The glyphs of a font at one line height, made once each, for text that changes often;
    // `stretch` is how much wider than the font the text is shown. Null when the font cannot be
    // opened. It lives until clear().
    GlyphAtlas* atlas(const std::string& font, int lineHeight, float stretch);
    void clear();

private:
    TTF_Font* open(const std::string& font, int lineHeight);

    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
    std::map<std::tuple<std::string, int, int>, std::unique_ptr<GlyphAtlas>> atlases_;
    std::set<std::string> missing_;
    bool ready_ = false;
};

}  // namespace engine
