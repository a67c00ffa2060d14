/*
 * Paints the title picture in software. Positions and sizes are given in picture units, which
 * Picture turns into pixels, so the same constants serve any size. Shapes are tested pixel by
 * pixel against a distance function, the name arrives as a bitmap, and both end in one blend into
 * a buffer of float colours. Each layer covers what was painted before it, so the order of calls
 * is the stacking order: rings, goal, piece, name.
 */
#include "content/TitleArt.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/render/FontLibrary.h"
#include "engine/render/ShapeRaster.h"
#include "engine/render/ShapeRenderer.h"
#include "src/core/clGameDefs.h"

namespace content::art {
namespace {

using engine::Color;
using engine::Shape;
using engine::Vec2;

// The picture's own units: x right, y up, -1 to 1 across.
constexpr Color kBackground = clGameDefs::cBACKGROUND_COLOR_DEFAULT;
constexpr Color kRingColor{0.97f, 0.95f, 0.91f, 1.0f};  // the off-white of the rings in play
constexpr Color kPieceColor{1.0f, 0.76f, 0.22f, 1.0f};
constexpr Color kGoalColor{1.0f, 1.0f, 1.0f, 0.35f};

struct Ring {
    // Measured to the middle of the stroke: the outer ring's band runs from 0.5725 to 0.6275.
    float radius;
    float gapCentreDegrees;
    float gapDegrees;
};
// In the proportions of the maze's rings, their doors turned apart as if caught mid-turn; the
// outer door opens straight down, where the piece waits in play.
constexpr Ring kRings[] = {{0.60f, 270.0f, 34.0f}, {0.45f, 35.0f, 40.0f}, {0.30f, 155.0f, 50.0f}, {0.15f, 300.0f, 70.0f}};
constexpr float kRingThickness = 0.055f;
constexpr Vec2 kCentre{0.0f, 0.22f};
constexpr float kPieceRadius = 0.062f;
constexpr float kGoalRadius = 0.06f;

constexpr const char* kName = "Gyrolane";
constexpr const char* kNameFont = "Comfortaa-Bold";
constexpr float kNameLineHeight = 0.30f;
// The line box spans -0.85 to -0.55. The piece in the outer door reaches down to 0.22 - 0.60 -
// 0.062 = -0.442, so a larger or higher name soon touches it.
constexpr float kNameCentreY = -0.70f;

class Picture {
public:
    explicit Picture(int size) : size_(size), pixels_(static_cast<size_t>(size) * static_cast<size_t>(size), kBackground) {}

    // Lays `shape`, centred at `at`, over what is there, with edges smoothed over one pixel.
    void paint(const Shape& shape, Vec2 at, Color color) {
        const engine::Rect bounds = engine::shapeBounds(shape);
        const float pixel = 2.0f / static_cast<float>(size_);
        // The bounds grow by one pixel on each side, or the smoothed edge would be cut off.
        const int x0 = toPixelX(at.x + bounds.xMin() - pixel), x1 = toPixelX(at.x + bounds.xMax() + pixel);
        // Rows count downwards while y points up, so the shape's top edge gives the first row.
        const int y0 = toPixelY(at.y + bounds.yMax() + pixel), y1 = toPixelY(at.y + bounds.yMin() - pixel);
        for (int py = std::max(y0, 0); py <= std::min(y1, size_ - 1); ++py)
            for (int px = std::max(x0, 0); px <= std::min(x1, size_ - 1); ++px) {
                const Vec2 p{unitX(px) - at.x, unitY(py) - at.y};
                // Coverage falls from 1 at half a pixel inside the edge, through 0.5 on the edge
                // itself, to 0 at half a pixel outside.
                blend(px, py, color, engine::clamp01(0.5f - engine::shapeDistance(shape, p) / pixel));
            }
    }

    // Lays white-on-clear pixels (their alpha is the coverage) with their top-left corner at
    // (`left`, `top`) in pixels, tinted by `color`.
    void stamp(const std::vector<uint32_t>& argb, int width, int height, int left, int top, Color color) {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const int px = left + x, py = top + y;
                // A name wider than the picture gives a negative `left`; its overhang is dropped
                // here.
                if (px < 0 || py < 0 || px >= size_ || py >= size_) continue;
                const uint32_t alpha = argb[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] >> 24;
                blend(px, py, color, static_cast<float>(alpha) / 255.0f);
            }
    }

    // Floor, not a plain cast, keeps a height just above the picture at row -1 instead of pulling
    // it into row 0. The result can lie outside the picture (y = -1 gives size_), so callers have
    // to clip.
    int toPixelY(float y) const { return static_cast<int>(std::floor((1.0f - y) * 0.5f * static_cast<float>(size_))); }

    std::vector<uint32_t> argb() const {
        std::vector<uint32_t> out(pixels_.size());
        const auto byte = [](float v) { return static_cast<uint32_t>(std::lround(engine::clamp01(v) * 255.0f)); };
        for (size_t i = 0; i < pixels_.size(); ++i)
            out[i] = 0xFF000000u | byte(pixels_[i].r) << 16 | byte(pixels_[i].g) << 8 | byte(pixels_[i].b);
        return out;
    }

private:
    int toPixelX(float x) const { return static_cast<int>(std::floor((x + 1.0f) * 0.5f * static_cast<float>(size_))); }
    float unitX(int px) const { return (static_cast<float>(px) + 0.5f) / static_cast<float>(size_) * 2.0f - 1.0f; }
    float unitY(int py) const { return 1.0f - (static_cast<float>(py) + 0.5f) / static_cast<float>(size_) * 2.0f; }

    // Moves the pixel towards `color` by coverage times alpha: the goal's 0.35 takes a fully
    // covered pixel 35% of the way to white. The indices are not checked here; paint clamps them
    // and stamp skips those outside.
    void blend(int px, int py, Color color, float coverage) {
        const float a = coverage * color.a;
        if (a <= 0.0f) return;
        Color& c = pixels_[static_cast<size_t>(py) * static_cast<size_t>(size_) + static_cast<size_t>(px)];
        c.r += (color.r - c.r) * a;
        c.g += (color.g - c.g) * a;
        c.b += (color.b - c.b) * a;
    }

    int size_;
    std::vector<Color> pixels_;
};

void paintRings(Picture& picture) {
    for (const Ring& ring : kRings)
        picture.paint(Shape::annulus(ring.radius + 0.5f * kRingThickness, ring.radius - 0.5f * kRingThickness,
                                     {{ring.gapCentreDegrees, ring.gapDegrees}}),
                      kCentre, kRingColor);
    picture.paint(Shape::circle(kGoalRadius), kCentre, kGoalColor);
    // 270 degrees puts the piece straight below the centre, at (0, 0.22 - 0.60) = (0, -0.38), in
    // the middle of the outer ring's stroke.
    const float doorward = kRings[0].gapCentreDegrees * engine::kDegToRad;
    const Vec2 piece{kCentre.x + kRings[0].radius * std::cos(doorward), kCentre.y + kRings[0].radius * std::sin(doorward)};
    picture.paint(Shape::circle(kPieceRadius), piece, kPieceColor);
}

void paintName(Picture& picture, int size) {
    engine::FontLibrary fonts;
    // The picture is 2 units high, hence the half: at size 512 the line is 76.8, rounded to 77
    // pixels.
    const int lineHeight = std::max(2, static_cast<int>(std::lround(kNameLineHeight * 0.5f * static_cast<float>(size))));
    int width = 0, height = 0;
    std::vector<uint32_t> text;
    if (!fonts.render(kNameFont, lineHeight, kName, engine::FontLibrary::Align::Center, width, height, text)) return;
    picture.stamp(text, width, height, (size - width) / 2, picture.toPixelY(kNameCentreY) - height / 2, kRingColor);
}

}  // namespace

std::vector<uint32_t> drawTitleArt(int size) {
    size = std::max(size, 1);
    Picture picture(size);
    paintRings(picture);
    paintName(picture, size);
    return picture.argb();
}

std::shared_ptr<engine::Texture> titleArt(int size) {
    // Clamped here as well as in drawTitleArt, because the texture's width and height must match
    // the number of pixels returned.
    size = std::max(size, 1);
    return engine::Texture::fromPixels("title_art", size, size, drawTitleArt(size));
}

}  // namespace content::art
