#pragma once

#include <climits>
#include <cstdint>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/FontLibrary.h"
#include "engine/render/Texture.h"
#include "engine/scene/Math.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

// The glyphs of one font at one size, each rendered once into a shared picture, for text that
// changes often: a new number is laid out from glyphs already made and makes no new picture.
class GlyphAtlas {
public:
    // `stretch` widens (above 1) or narrows the glyphs, for text shown wider than its font.
    GlyphAtlas(TTF_Font* font, int lineHeight, float stretch);

    // A glyph's place: its part of the atlas (pixels) and where that goes in the text's picture.
    struct Placed {
        Rect source;
        int x = 0, y = 0;
    };
    // Lays `text` out as FontLibrary::render makes its picture: the same width and height, each
    // glyph where that picture has it. False when a glyph cannot be made.
    bool layout(std::string_view text, FontLibrary::Align align, std::vector<Placed>& glyphs, int& width,
                int& height);
    const std::shared_ptr<Texture>& texture() const { return texture_; }

private:
    struct Glyph {
        bool made = false;
        int minX = 0, maxX = 0, minY = 0, maxY = 0;
        int advance = 0;  // as SDL_ttf sets it in a line
        Rect source;  // the glyph's ink in the atlas
    };
    struct Line {
        size_t firstGlyph;
        int width;
    };
    const Glyph* glyph(uint32_t codepoint);
    int step(uint32_t previous, const Glyph& before, uint32_t codepoint, const Glyph& after);
    int layoutAdvance(uint32_t codepoint, const Glyph& g);
    bool make(uint32_t codepoint, Glyph& g);
    Rect place(int width, int height);
    int layoutLine(std::string_view line, int top, std::vector<Placed>& glyphs);

    TTF_Font* font_;
    int lineHeight_;
    float stretch_;
    std::unordered_map<uint32_t, Glyph> glyphs_;
    // Steps between glyphs by pair of code points: a table for plain ASCII text, which numbers
    // are, so that a new pair makes nothing; a map for the rest.
    static constexpr int kAscii = 128;
    static constexpr int kUnknownStep = INT32_MIN;
    std::vector<int> asciiSteps_;
    int spaceAdvance_ = -1;  // measured when first needed
    std::unordered_map<uint64_t, int> steps_;
    std::shared_ptr<Texture> texture_;
    std::vector<uint32_t> pixels_;
    int width_ = 256, height_ = 0;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
    std::vector<Line> lines_;
};

}  // namespace engine
