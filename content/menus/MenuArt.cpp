/*
 * Paints the menu pictures pixel by pixel in code. The shapes are signed distances in pixels,
 * negative inside, which coverage() turns into the alpha of a white pixel; the share card blends
 * its colours by the same kind of distance. Each picture goes through cached(), which looks it up
 * by a name built from its pixel sizes and paints it only when no live one is held. The cache does
 * not own the pictures: the callers' shared pointers keep them alive.
 */
#include "content/menus/MenuArt.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace content::menus {
namespace {

// Weak pointers let a picture go once its last user drops it; the expired entry stays under its
// name until it is painted again or the cache is cleared.
std::map<std::string, std::weak_ptr<engine::Texture>>& cache() {
    static std::map<std::string, std::weak_ptr<engine::Texture>> textures;
    return textures;
}

// At least one pixel, so a tiny or zero size still gives a picture that can be made.
int toPixels(float worldUnits) { return std::max(1, static_cast<int>(std::lround(worldUnits * kArtPixelsPerUnit))); }

// Signed distance from a pixel centre to a rounded rectangle centred in a w x h picture.
float roundedRectDistance(float px, float py, float w, float h, float r) {
    // How far the point lies beyond the rectangle shrunk by r on each side; negative means within
    // it on that axis.
    const float qx = std::fabs(px - 0.5f * w) - (0.5f * w - r);
    const float qy = std::fabs(py - 0.5f * h) - (0.5f * h - r);
    const float ox = std::max(qx, 0.0f);
    const float oy = std::max(qy, 0.0f);
    // The root measures outside the shrunk rectangle, the min term inside it, and taking r off
    // grows it back with round corners. For 10 x 10 with r 2, the centre gives -3 - 2 = -5 and the
    // corner about 0.83, outside.
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

// White with the coverage in alpha: one pixel of smooth edge, or `featherPx` of soft fall-off
// centred on the shape's border.
uint32_t coverage(float distance, float featherPx) {
    const float width = std::max(1.0f, featherPx);
    // Half covered on the border itself; at width 1 a pixel is full from -0.5 inwards and empty
    // from 0.5 outwards.
    const float a = std::clamp(0.5f - distance / width, 0.0f, 1.0f);
    const auto alpha = static_cast<uint32_t>(std::lround(a * 255.0f));
    // The colour stays white even at alpha 0, so smooth filtering does not pull a dark fringe into
    // the edge.
    return (alpha << 24) | 0x00FFFFFFu;
}

template <class Make>
std::shared_ptr<engine::Texture> cached(const std::string& name, Make make) {
    // A new name inserts an empty entry whose lock() gives null, just as an expired one does, so
    // both cases go on to paint.
    if (std::shared_ptr<engine::Texture> held = cache()[name].lock()) return held;
    std::shared_ptr<engine::Texture> made = make();
    made->filter = engine::TextureFilter::Smooth;
    cache()[name] = made;
    return made;
}

}  // namespace

std::shared_ptr<engine::Texture> MenuArt::roundedRect(engine::Vec2 size, float cornerRadius, float feather) {
    // Half the feather on each side, as the fall-off is centred on the border. A feather of 0
    // still makes toPixels() return 1, which the integer division turns into no pad. A width of 1
    // with a feather of 0.25 gives 128 + 2 * 16 = 160 pixels.
    const int pad = toPixels(feather) / 2;
    const int w = toPixels(size.x) + 2 * pad;
    const int h = toPixels(size.y) + 2 * pad;
    const float featherPx = feather * kArtPixelsPerUnit;
    // No more than half the shorter side, or the shrunk rectangle in roundedRectDistance() would
    // have a negative size.
    const float r = std::min({cornerRadius * kArtPixelsPerUnit, 0.5f * (w - 2 * pad), 0.5f * (h - 2 * pad)});
    char name[96];
    std::snprintf(name, sizeof name, "Menu/RoundedRect/%dx%d/r%d/f%d", w, h, static_cast<int>(r),
                  static_cast<int>(featherPx));
    return cached(name, [&] {
        std::vector<uint32_t> pixels(static_cast<size_t>(w) * h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // Measured against the inner shape: a feather fades out across the pad around it.
                const float d = roundedRectDistance(x + 0.5f - pad, y + 0.5f - pad, w - 2.0f * pad,
                                                    h - 2.0f * pad, r);
                pixels[static_cast<size_t>(y) * w + x] = coverage(d, featherPx);
            }
        return engine::Texture::fromPixels(name, w, h, std::move(pixels));
    });
}

std::shared_ptr<engine::Texture> MenuArt::circle(float radius) {
    // The diameter is rounded, not the radius, and c below is half of that, so the disc fills its
    // picture exactly.
    const int d = toPixels(2.0f * radius);
    const std::string name = "Menu/Circle/" + std::to_string(d);
    return cached(name, [&] {
        std::vector<uint32_t> pixels(static_cast<size_t>(d) * d);
        const float c = 0.5f * d;
        for (int y = 0; y < d; ++y)
            for (int x = 0; x < d; ++x) {
                const float dx = x + 0.5f - c;
                const float dy = y + 0.5f - c;
                pixels[static_cast<size_t>(y) * d + x] = coverage(std::sqrt(dx * dx + dy * dy) - c, 0.0f);
            }
        return engine::Texture::fromPixels(name, d, d, std::move(pixels));
    });
}

std::shared_ptr<engine::Texture> MenuArt::padlock(float height) {
    const int h = toPixels(height);
    const int w = std::max(1, static_cast<int>(std::lround(0.8f * h)));
    const std::string name = "Menu/Padlock/" + std::to_string(h);
    return cached(name, [&] {
        const float fw = static_cast<float>(w);
        const float fh = static_cast<float>(h);
        // Rows count downwards from the top: the body fills the part below bodyTop, the shackle
        // rises above it.
        const float bodyTop = 0.42f * fh;
        const float bodyH = fh - bodyTop;
        const float shackleR = 0.27f * fw;
        const float shackleHalf = 0.07f * fw;
        const float cx = 0.5f * fw;
        const float cy = 0.31f * fh;
        std::vector<uint32_t> pixels(static_cast<size_t>(w) * h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const float px = x + 0.5f;
                const float py = y + 0.5f;
                const float body = roundedRectDistance(px, py - bodyTop, fw, bodyH, 0.16f * fw);
                // The shackle: a half ring over the body, its two legs down into it.
                const float dx = px - cx;
                const float dy = py - cy;
                // The legs run 0.05 of the height into the body, so no seam shows where the two
                // shapes meet.
                const float shackle = py <= cy ? std::fabs(std::sqrt(dx * dx + dy * dy) - shackleR) - shackleHalf
                                               : std::max(std::fabs(std::fabs(dx) - shackleR) - shackleHalf,
                                                          py - bodyTop - 0.05f * fh);
                const float kx = px - cx;
                const float ky = py - (bodyTop + 0.45f * bodyH);
                const float keyhole = std::sqrt(kx * kx + ky * ky) - 0.09f * fw;
                // max() with the negated keyhole cuts it out of the body, and min() then joins the
                // shackle on.
                const float d = std::min(std::max(body, -keyhole), shackle);
                pixels[static_cast<size_t>(y) * w + x] = coverage(d, 0.0f);
            }
        return engine::Texture::fromPixels(name, w, h, std::move(pixels));
    });
}

std::shared_ptr<engine::Texture> MenuArt::shareCard() {
    constexpr int kSize = 512;
    return cached("Menu/ShareCard", [] {
        constexpr uint32_t kBackground = 0xFF292728u;
        constexpr uint32_t kRing = 0x00F7F2E8u;
        constexpr uint32_t kPiece = 0x00FA6B58u;
        const float c = 0.5f * kSize;
        const float radii[] = {200.0f, 152.0f, 108.0f, 66.0f};
        const float doors[] = {0.6f, 2.4f, 4.1f, 5.3f};  // radians
        std::vector<uint32_t> pixels(static_cast<size_t>(kSize) * kSize, kBackground);
        const auto blend = [](uint32_t under, uint32_t rgb, float a) {
            const auto mix = [&](int shift) {
                const float u = static_cast<float>((under >> shift) & 0xFF);
                const float o = static_cast<float>((rgb >> shift) & 0xFF);
                return static_cast<uint32_t>(std::lround(u + (o - u) * a)) << shift;
            };
            // The result is forced opaque, so the alpha byte of the ring and piece colours plays
            // no part.
            return 0xFF000000u | mix(16) | mix(8) | mix(0);
        };
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                const float dx = x + 0.5f - c;
                const float dy = y + 0.5f - c;
                const float r = std::sqrt(dx * dx + dy * dy);
                // Runs from 0 to two pi, starting at the left and passing the bottom at a quarter
                // turn, because dy grows downwards.
                const float angle = std::atan2(-dy, dx) + 3.14159265f;
                uint32_t& p = pixels[static_cast<size_t>(y) * kSize + x];
                for (int i = 0; i < 4; ++i) {
                    // remainder() takes the short way round, so angle 0.1 is about 1.08 from the
                    // door at 5.3, not 5.2. Times r it becomes a length along the ring, which
                    // makes each door 44 pixels wide whatever the ring's radius.
                    const float gap = std::fabs(std::remainder(angle - doors[i], 6.2831853f)) * r - 22.0f;
                    // A ring 14 pixels thick, with the door cut out wherever gap is negative.
                    const float d = std::max(std::fabs(r - radii[i]) - 7.0f, -gap);
                    p = blend(p, kRing, std::clamp(0.5f - d, 0.0f, 1.0f));
                }
                // The piece waits on the outer track, under the centre.
                const float pdy = dy - 230.0f;
                // Spans 214 to 246 pixels below the centre, clear of the outer ring's edge at 207
                // and within the half size of 256.
                p = blend(p, kPiece, std::clamp(0.5f - (std::sqrt(dx * dx + pdy * pdy) - 16.0f), 0.0f, 1.0f));
            }
        return engine::Texture::fromPixels("Menu/ShareCard", kSize, kSize, std::move(pixels));
    });
}

std::shared_ptr<engine::Texture> MenuArt::solid() {
    return cached("Menu/Solid", [] {
        return engine::Texture::fromPixels("Menu/Solid", 4, 4, std::vector<uint32_t>(16, 0xFFFFFFFFu));
    });
}

// Pictures still in use live on, but the next request for their name paints a second one.
void MenuArt::clearCache() { cache().clear(); }

}  // namespace content::menus
