/*
 * Paints one level frame with plain SDL calls, its moving parts worked out from the time passed
 * in, so equal times give equal pictures. The constructor makes what stays the same between
 * frames: the font, the level number's texture and the soft dot's texture. Drawing then goes from
 * back to front, and rings and discs refill the same vertex and index vectors to reuse their
 * storage. The renderer is borrowed and must outlive the object, and ready() must be true before
 * the first draw, because the trail and the time use the dot and the font unchecked.
 */
#include "LevelPicture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace peer {
namespace {

// The game's numbers for level 1 on a 576 x 768 screen: 80 pixels a unit, the camera on the
// origin, the maze's centre half a unit above it.
constexpr float kPixelsPerUnit = 80.0f;
constexpr float kCentreX = 288.0f;
// Pixel y grows downward, so half a unit above the middle is 384 - 40 = 344.
constexpr float kCentreY = 384.0f - 0.5f * kPixelsPerUnit;
constexpr double kPi = 3.14159265358979323846;

// The radius runs to the middle of the band, in world units. The gap is the door's full width, and
// the start is how far clockwise from the right its centre stands at time zero.
struct Ring {
    float radius;
    float gapDegrees;
    float startDegrees;
};
constexpr Ring kRings[] = {{2.80f, 20.0f, 0.0f}, {2.10f, 24.0f, 300.0f}, {1.40f, 28.0f, 240.0f}, {0.70f, 36.0f, 180.0f}};
constexpr float kThickness = 0.12f;
// One full turn takes 6 seconds.
constexpr float kDegreesPerSecond = 60.0f;
constexpr int kSegments = 120;

constexpr SDL_Color kBackground{252, 95, 114, 255};
constexpr SDL_Color kRingColor{247, 242, 232, 255};
constexpr SDL_Color kFaint{255, 255, 255, 89};
constexpr SDL_Color kPieceEdge{26, 23, 28, 255};
constexpr SDL_Color kPiece{255, 255, 255, 255};
// Distances below the maze's centre: the first lies outside the largest ring, where the piece
// sits, and the others each lie just inside one of the three larger rings.
constexpr float kTracks[] = {3.5f, 2.65f, 1.95f, 1.25f};

// A world point, units from the maze's centre, to pixels.
SDL_FPoint toPixels(float x, float y) { return {kCentreX + x * kPixelsPerUnit, kCentreY - y * kPixelsPerUnit}; }

// Makes a white square whose alpha fades from the middle outward. The caller owns the texture,
// which is null if SDL fails.
SDL_Texture* makeDot(SDL_Renderer* renderer) {
    constexpr int size = 32;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    auto* px = static_cast<Uint32*>(s->pixels);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Pixel centres are mapped to -1..1, so column 0 becomes -0.969 and column 31 becomes
            // 0.969.
            const float dx = (x + 0.5f) / size * 2.0f - 1.0f, dy = (y + 0.5f) / size * 2.0f - 1.0f;
            // Alpha is full up to 0.4 of the radius and reaches zero at the rim; the clamp also
            // clears the corners, which lie beyond it.
            const float t = std::clamp((1.0f - std::sqrt(dx * dx + dy * dy)) / 0.6f, 0.0f, 1.0f);
            // A smoothstep curve softens both ends of the fade: t = 0.25 gives 0.156, an alpha of
            // 40.
            const auto a = static_cast<Uint32>(t * t * (3.0f - 2.0f * t) * 255.0f + 0.5f);
            // The pitch is in bytes and may include padding, so the row offset comes from it and
            // not from the width.
            px[y * (s->pitch / 4) + x] = a << 24 | 0xFFFFFFu;
        }
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, s);
    SDL_FreeSurface(s);
    if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
}

}  // namespace

LevelPicture::LevelPicture(SDL_Renderer* renderer, const std::string& fontPath) : renderer_(renderer) {
    if (TTF_WasInit() == 0) TTF_Init();
    // A line of 40 pixels, as the game's HUD shows it here.
    font_ = TTF_OpenFont(fontPath.c_str(), 40);
    if (font_) {
        // A font's line is usually not as tall as its point size, so the size is scaled by the
        // measured line: a skip of 50 at size 40 reopens it at 1600 / 50 = 32.
        const int skip = TTF_FontLineSkip(font_);
        TTF_CloseFont(font_);
        font_ = TTF_OpenFont(fontPath.c_str(), 40 * 40 / std::max(skip, 1));
    }
    // Returning here leaves the dot null as well, and ready() reports false.
    if (!font_) {
        std::fprintf(stderr, "peer: cannot open %s: %s\n", fontPath.c_str(), TTF_GetError());
        return;
    }
    if (SDL_Surface* s = TTF_RenderUTF8_Blended(font_, "01", SDL_Color{255, 255, 255, 255})) {
        level_ = SDL_CreateTextureFromSurface(renderer_, s);
        SDL_FreeSurface(s);
    }
    dot_ = makeDot(renderer_);
}

// SDL frees a renderer's textures along with it, so this must run before the renderer is
// destroyed. Declaring the canvas before the picture ensures that.
LevelPicture::~LevelPicture() {
    if (dot_) SDL_DestroyTexture(dot_);
    if (level_) SDL_DestroyTexture(level_);
    if (font_) TTF_CloseFont(font_);
}

void LevelPicture::draw(double seconds) {
    SDL_SetRenderDrawColor(renderer_, kBackground.r, kBackground.g, kBackground.b, 255);
    SDL_RenderClear(renderer_);
    // Shapes without a texture follow the renderer's blend mode, so the faint marks need blending
    // for their alpha to count. The opaque rings and piece go without it.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    drawDisc(0.0f, 0.0f, 0.22f, kFaint);
    for (float track : kTracks) drawDisc(0.0f, -track, 0.045f, kFaint);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    for (int ring = 0; ring < 4; ++ring) drawRing(ring, seconds);
    // The dark disc shows as a rim 0.025 units, or 2 pixels, wide around the white one.
    drawDisc(0.0f, -3.5f, 0.125f, kPieceEdge);
    drawDisc(0.0f, -3.5f, 0.1f, kPiece);
    drawTrail(seconds);
    drawTime(seconds);
    drawHud();
}

// The band between the two radii, from one side of the door's gap round to the other, turned
// clockwise by the time.
void LevelPicture::drawRing(int ring, double seconds) {
    const Ring& r = kRings[ring];
    // Angles grow anticlockwise on screen because toPixels flips y, hence the minus for a
    // clockwise turn. Ring 1 after 1 s: 300 + 60 = 360, which wraps to 0, so its gap is centred on
    // the right and the band runs from 12 to 348 degrees.
    const double angle = -std::fmod(r.startDegrees + kDegreesPerSecond * seconds, 360.0);
    const double from = (angle + 0.5 * r.gapDegrees) * kPi / 180.0;
    const double sweep = (360.0 - r.gapDegrees) * kPi / 180.0;
    const float outer = r.radius + 0.5f * kThickness, inner = r.radius - 0.5f * kThickness;
    vertices_.clear();
    indices_.clear();
    for (int i = 0; i <= kSegments; ++i) {
        const double a = from + sweep * i / kSegments;
        const auto c = static_cast<float>(std::cos(a)), s = static_cast<float>(std::sin(a));
        vertices_.push_back({toPixels(outer * c, outer * s), kRingColor, {0, 0}});
        vertices_.push_back({toPixels(inner * c, inner * s), kRingColor, {0, 0}});
        // The last step only adds the closing pair of points: 121 pairs bound 120 pieces.
        if (i == kSegments) break;
        const int o = 2 * i;
        // Even indices are outer points and odd ones inner, so two triangles fill the piece
        // between this pair and the next.
        indices_.insert(indices_.end(), {o, o + 1, o + 2, o + 1, o + 3, o + 2});
    }
    SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                       static_cast<int>(indices_.size()));
}

// A fan of 32 triangles around vertex 0. The last rim point repeats the first to close the circle.
void LevelPicture::drawDisc(float x, float y, float radius, SDL_Color color) {
    constexpr int sides = 32;
    vertices_.clear();
    indices_.clear();
    vertices_.push_back({toPixels(x, y), color, {0, 0}});
    for (int i = 0; i <= sides; ++i) {
        const double a = 2.0 * kPi * i / sides;
        vertices_.push_back({toPixels(x + radius * static_cast<float>(std::cos(a)), y + radius * static_cast<float>(std::sin(a))),
                             color, {0, 0}});
        if (i > 0) indices_.insert(indices_.end(), {0, i, i + 1});
    }
    SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                       static_cast<int>(indices_.size()));
}

// Ten soft dots drifting from the piece and fading, as a hop leaves behind.
void LevelPicture::drawTrail(double seconds) {
    constexpr int dots = 10;
    constexpr double life = 0.45;
    for (int k = 0; k < dots; ++k) {
        // Ages are staggered by 0.045 s. A dot wraps back to the piece just as its alpha reaches
        // zero, so the jump doesn't show.
        const double age = std::fmod(seconds + k * life / dots, life);
        const double heading = 2.0 * kPi * k / dots;
        const double travel = (0.05 + 0.033 * k) * age;
        const float size = static_cast<float>(0.19 * (1.0 - 0.7 * age / life)) * kPixelsPerUnit;
        const SDL_FPoint at = toPixels(static_cast<float>(travel * std::cos(heading)),
                                       static_cast<float>(-3.5 + travel * std::sin(heading)));
        const SDL_FRect dst{at.x - 0.5f * size, at.y - 0.5f * size, size, size};
        SDL_SetTextureAlphaMod(dot_, static_cast<Uint8>(178.0 * (1.0 - age / life)));
        SDL_RenderCopyF(renderer_, dot_, nullptr, &dst);
    }
}

void LevelPicture::drawTime(double seconds) {
    char text[16];
    // Padding to five characters keeps the width of the text steady in digits: 9.5 s left reads
    // "09.50". After 30 s it stays at "00.00".
    std::snprintf(text, sizeof text, "%05.2f", std::max(0.0, 30.0 - seconds));
    SDL_Surface* s = TTF_RenderUTF8_Blended(font_, text, SDL_Color{255, 255, 255, 255});
    if (!s) return;
    if (SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, s)) {
        SDL_SetTextureAlphaMod(t, 242);
        const SDL_Rect dst{33, 24 - s->h / 2, s->w, s->h};
        SDL_RenderCopy(renderer_, t, nullptr, &dst);
        SDL_DestroyTexture(t);
    }
    SDL_FreeSurface(s);
}

void LevelPicture::drawHud() {
    if (level_) {
        int w = 0, h = 0;
        SDL_QueryTexture(level_, nullptr, nullptr, &w, &h);
        SDL_SetTextureAlphaMod(level_, 242);
        const SDL_Rect dst{448, 24 - h / 2, w, h};
        SDL_RenderCopy(renderer_, level_, nullptr, &dst);
    }
    // The pause button: a dark square with two light bars.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    // The bars are centred on the button, at x 542 and y 24, the same height as both texts.
    SDL_SetRenderDrawColor(renderer_, 31, 31, 30, 140);
    const SDL_Rect button{518, 0, 48, 48};
    SDL_RenderFillRect(renderer_, &button);
    SDL_SetRenderDrawColor(renderer_, 250, 250, 245, 255);
    const SDL_Rect bars[] = {{531, 14, 5, 20}, {548, 14, 5, 20}};
    SDL_RenderFillRects(renderer_, bars, 2);
}

}  // namespace peer
