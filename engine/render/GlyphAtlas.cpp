#include "engine/render/GlyphAtlas.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/render/Resample.h"

namespace engine {
namespace {

constexpr uint32_t kReplacement = 0xFFFD;

// The next code point of UTF-8 text; a broken sequence gives the replacement character.
uint32_t nextCodepoint(std::string_view text, size_t& at) {
    const auto byte = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
    const uint8_t lead = byte(at++);
    if (lead < 0x80) return lead;
    const int more = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
    if (more < 0 || lead >= 0xF8) return kReplacement;
    uint32_t cp = lead & (0x3Fu >> more);
    for (int i = 0; i < more; ++i) {
        if (at >= text.size() || (byte(at) & 0xC0) != 0x80) return kReplacement;
        cp = cp << 6 | (byte(at++) & 0x3Fu);
    }
    return cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF) ? kReplacement : cp;
}

// UTF-8 of one code point; its length.
int encode(uint32_t cp, char* out) {
    if (cp < 0x80) {
        out[0] = static_cast<char>(cp);
        return 1;
    }
    if (cp < 0x800) {
        out[0] = static_cast<char>(0xC0 | cp >> 6);
        out[1] = static_cast<char>(0x80 | (cp & 0x3F));
        return 2;
    }
    if (cp < 0x10000) {
        out[0] = static_cast<char>(0xE0 | cp >> 12);
        out[1] = static_cast<char>(0x80 | (cp >> 6 & 0x3F));
        out[2] = static_cast<char>(0x80 | (cp & 0x3F));
        return 3;
    }
    out[0] = static_cast<char>(0xF0 | cp >> 18);
    out[1] = static_cast<char>(0x80 | (cp >> 12 & 0x3F));
    out[2] = static_cast<char>(0x80 | (cp >> 6 & 0x3F));
    out[3] = static_cast<char>(0x80 | (cp & 0x3F));
    return 4;
}

}  // namespace

GlyphAtlas::GlyphAtlas(TTF_Font* font, int lineHeight, float stretch)
    : font_(font), lineHeight_(lineHeight), stretch_(stretch), texture_(Texture::fromPixels("glyphs", 0, 0, {})) {}

const GlyphAtlas::Glyph* GlyphAtlas::glyph(uint32_t codepoint) {
    auto it = glyphs_.find(codepoint);
    if (it == glyphs_.end()) {
        it = glyphs_.emplace(codepoint, Glyph{}).first;
        it->second.made = make(codepoint, it->second);
        // Its steps to and from the glyphs there are, measured now rather than when a new pair
        // first shows: measuring makes SDL_ttf allocate.
        if (it->second.made && codepoint < kAscii)
            for (const auto& [other, g] : glyphs_)
                if (g.made && other < kAscii) {
                    step(codepoint, it->second, other, g);
                    step(other, g, codepoint, it->second);
                }
    }
    return it->second.made ? &it->second : nullptr;
}

// Rendered as SDL_ttf renders it within a line, then only its ink kept.
bool GlyphAtlas::make(uint32_t codepoint, Glyph& g) {
    if (TTF_GlyphMetrics32(font_, codepoint, &g.minX, &g.maxX, &g.minY, &g.maxY, &g.advance) != 0) return false;
    g.advance = layoutAdvance(codepoint, g);
    const int inkW = g.maxX - g.minX, inkH = g.maxY - g.minY;
    if (inkW <= 0 || inkH <= 0) return true;
    SDL_Surface* rendered = TTF_RenderGlyph32_Blended(font_, codepoint, SDL_Color{255, 255, 255, 255});
    SDL_Surface* s = rendered ? SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    if (rendered) SDL_FreeSurface(rendered);
    if (!s) return false;
    // Where the glyph picture has the ink: its start offsets, then the glyph's own bearings.
    const int inkX = std::max(0, -g.minX) + g.minX;
    const int inkY = std::max(0, g.maxY - TTF_FontAscent(font_)) + TTF_FontAscent(font_) - g.maxY;
    std::vector<uint32_t> ink(static_cast<size_t>(inkW) * static_cast<size_t>(inkH), 0u);
    SDL_LockSurface(s);
    for (int y = 0; y < inkH; ++y)
        for (int x = 0; x < inkW; ++x)
            if (x + inkX >= 0 && x + inkX < s->w && y + inkY >= 0 && y + inkY < s->h)
                ink[static_cast<size_t>(y * inkW + x)] =
                    static_cast<const uint32_t*>(s->pixels)[(y + inkY) * (s->pitch / 4) + x + inkX];
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    int w = inkW;
    if (stretch_ != 1.0f) {
        w = std::max(1, static_cast<int>(std::lround(static_cast<float>(inkW) * stretch_)));
        std::vector<uint32_t> narrowed;
        resamplePixels(ink, inkW, {0, 0, static_cast<float>(inkW), static_cast<float>(inkH)}, w, inkH, false, narrowed);
        ink.swap(narrowed);
    }
    g.source = place(w, inkH);
    const int sx = static_cast<int>(g.source.x), sy = static_cast<int>(g.source.y);
    for (int y = 0; y < inkH; ++y)
        std::copy_n(ink.begin() + static_cast<ptrdiff_t>(y) * w, w,
                    pixels_.begin() + static_cast<ptrdiff_t>(sy + y) * width_ + sx);
    texture_->setPixels(width_, height_, pixels_);
    return true;
}

// Shelves across the atlas, one per row of glyphs; the atlas grows downwards as they fill.
Rect GlyphAtlas::place(int width, int height) {
    constexpr int kGap = 1;
    if (width + kGap > width_) {
        // A glyph wider than the atlas: start again at that width, below what there is.
        const int wider = width + kGap;
        std::vector<uint32_t> grown(static_cast<size_t>(wider) * static_cast<size_t>(height_), 0u);
        for (int y = 0; y < height_; ++y)
            std::copy_n(pixels_.begin() + static_cast<ptrdiff_t>(y) * width_, width_,
                        grown.begin() + static_cast<ptrdiff_t>(y) * wider);
        pixels_.swap(grown);
        width_ = wider;
    }
    if (shelfX_ + width + kGap > width_) {
        shelfY_ += shelfHeight_ + kGap;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    shelfHeight_ = std::max(shelfHeight_, height);
    if (shelfY_ + shelfHeight_ > height_) {
        height_ = std::max({2 * height_, shelfY_ + shelfHeight_, 2 * lineHeight_});
        pixels_.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_), 0u);
    }
    const Rect r{static_cast<float>(shelfX_), static_cast<float>(shelfY_), static_cast<float>(width),
                 static_cast<float>(height)};
    shelfX_ += width + kGap;
    return r;
}

// SDL_ttf sets its lines with its shaper's advances, which need not be a glyph's own: the width
// of the glyph followed by a space tells it, a space's own being the width of one.
int GlyphAtlas::layoutAdvance(uint32_t codepoint, const Glyph& g) {
    int w = 0, h = 0;
    if (spaceAdvance_ < 0) spaceAdvance_ = TTF_SizeUTF8(font_, " ", &w, &h) == 0 ? w : 0;
    if (codepoint == ' ') return spaceAdvance_ > 0 ? spaceAdvance_ : g.advance;
    char text[6] = {};
    text[encode(codepoint, text)] = ' ';
    if (spaceAdvance_ <= 0 || TTF_SizeUTF8(font_, text, &w, &h) != 0) return g.advance;
    const int measured = w + std::min(0, g.minX) - spaceAdvance_;
    // Only when it is the space's advance that ends the pair.
    return measured + spaceAdvance_ >= g.maxX ? measured : g.advance;
}

// How far the second glyph of a pair starts from the first. SDL_ttf sets each glyph on a whole
// pixel from the one before, by advance, kerning and the hinter's side bearings, none of which
// it tells apart; the width it gives the pair tells the sum, when the pair's ink and advance
// end with the second glyph as they do in most text. Otherwise the advance and kerning.
int GlyphAtlas::step(uint32_t previous, const Glyph& before, uint32_t codepoint, const Glyph& after) {
    const bool ascii = previous < kAscii && codepoint < kAscii;
    if (ascii && asciiSteps_.empty()) asciiSteps_.assign(kAscii * kAscii, kUnknownStep);
    int* known = ascii ? &asciiSteps_[previous * kAscii + codepoint] : nullptr;
    if (known && *known != kUnknownStep) return *known;
    const uint64_t key = uint64_t{previous} << 32 | codepoint;
    if (!ascii)
        if (auto it = steps_.find(key); it != steps_.end()) return it->second;
    int s = before.advance + TTF_GetFontKerningSizeGlyphs32(font_, previous, codepoint);
    char pair[9] = {};
    const int n = encode(previous, pair);
    encode(codepoint, pair + n);
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font_, pair, &w, &h) == 0) {
        const int left = std::min(0, before.minX), right = std::max(after.maxX, after.advance);
        const int measured = w + left - right;
        if (measured + after.minX >= left && measured + right >= before.maxX)
            s = measured;
    }
    if (known)
        *known = s;
    else
        steps_.emplace(key, s);
    return s;
}

// The glyphs of one line as SDL_ttf sets them: whole pixels apart by advance and kerning, the
// line's picture starting at its leftmost ink; its width.
int GlyphAtlas::layoutLine(std::string_view line, int top, std::vector<Placed>& glyphs) {
    const size_t first = glyphs.size();
    const int ascent = TTF_FontAscent(font_);
    int pen = 0, minX = 0, maxX = 0, minY = 0, advance = 0;
    uint32_t previous = 0;
    const Glyph* before = nullptr;
    for (size_t at = 0; at < line.size();) {
        const uint32_t cp = nextCodepoint(line, at);
        const Glyph* g = glyph(cp);
        if (!g) return -1;
        if (before) pen += step(previous, *before, cp, *g);
        minX = std::min(minX, pen + g->minX);
        maxX = std::max(maxX, pen + g->maxX);
        minY = std::min(minY, ascent - g->maxY);
        if (g->source.width > 0) glyphs.push_back({g->source, pen + g->minX, ascent - g->maxY});
        advance = g->advance;
        previous = cp;
        before = g;
    }
    maxX = std::max(maxX, pen + advance);
    if (!before) return 0;
    for (size_t i = first; i < glyphs.size(); ++i) {
        Placed& p = glyphs[i];
        p.x = static_cast<int>(std::lround(static_cast<float>(p.x - minX) * stretch_));
        p.y += top - minY;
    }
    return static_cast<int>(std::lround(static_cast<float>(maxX - minX) * stretch_));
}

bool GlyphAtlas::layout(std::string_view text, FontLibrary::Align align, std::vector<Placed>& glyphs, int& width,
                        int& height) {
    glyphs.clear();
    lines_.clear();
    width = 0;
    int count = 0;
    for (size_t start = 0;; ++count) {
        const size_t end = text.find('\n', start);
        const size_t first = glyphs.size();
        const int w = layoutLine(text.substr(start, end == std::string_view::npos ? end : end - start),
                                 count * lineHeight_, glyphs);
        if (w < 0) return false;
        lines_.push_back({first, w});
        width = std::max(width, w);
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    height = width > 0 ? lineHeight_ * (count + 1) : 0;
    for (size_t l = 0; l < lines_.size(); ++l) {
        const int free = width - lines_[l].width;
        const int shift = align == FontLibrary::Align::Left ? 0 : align == FontLibrary::Align::Center ? free / 2 : free;
        const size_t last = l + 1 < lines_.size() ? lines_[l + 1].firstGlyph : glyphs.size();
        for (size_t i = lines_[l].firstGlyph; i < last; ++i) glyphs[i].x += shift;
    }
    // Like the picture, nothing below its last line.
    for (Placed& p : glyphs) p.source.height = std::min(p.source.height, static_cast<float>(height - p.y));
    std::erase_if(glyphs, [](const Placed& p) { return p.source.height <= 0.0f; });
    return true;
}

}  // namespace engine
