/*
 * Draws the pause button's picture from distance functions, with smoothed edges and no image file,
 * and shares one texture among its users for as long as one of them holds it.
 */
#include "content/gameplay/GameArt.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace content::art {
namespace {

// Signed distance to a rounded box centred at the origin (negative inside).
float roundedBox(float x, float y, float halfW, float halfH, float radius) {
    // Moves the corner's circle centre to the origin. With half-sizes 0.92 and radius 0.32, a
    // point at x = 0.92, y = 0 gives qx = 0.32, qy = -0.6 and so distance 0.
    const float qx = std::fabs(x) - halfW + radius;
    const float qy = std::fabs(y) - halfH + radius;
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

uint32_t pack(float r, float g, float b, float a) {
    auto byte = [](float v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return byte(a) << 24 | byte(r) << 16 | byte(g) << 8 | byte(b);
}

}  // namespace

std::shared_ptr<engine::Texture> pauseIcon() {
    // A weak reference does not keep the texture alive: once the last user lets go, the next call
    // draws it again.
    static std::weak_ptr<engine::Texture> made;
    if (auto t = made.lock()) return t;
    constexpr int size = 128;
    std::vector<uint32_t> pixels(size * size);
    for (int py = 0; py < size; ++py) {
        for (int px = 0; px < size; ++px) {
            // Units of the icon: -1 to 1 across; one pixel is 2 / size.
            const float x = (static_cast<float>(px) + 0.5f) / size * 2.0f - 1.0f;
            const float y = (static_cast<float>(py) + 0.5f) / size * 2.0f - 1.0f;
            const float aa = 2.0f / size;
            const float panel = std::clamp(0.5f - roundedBox(x, y, 0.92f, 0.92f, 0.32f) / aa, 0.0f, 1.0f);
            // The bars are centred at -0.26 and 0.26 and cover 0.15 to 0.37 on either side; max
            // joins them into one mask.
            const float bars = std::max(std::clamp(0.5f - roundedBox(x + 0.26f, y, 0.11f, 0.42f, 0.08f) / aa, 0.0f, 1.0f),
                                        std::clamp(0.5f - roundedBox(x - 0.26f, y, 0.11f, 0.42f, 0.08f) / aa, 0.0f, 1.0f));
            const float shade = 0.12f + 0.86f * bars;
            // The panel is 55% opaque and the bars fully so; multiplying by `panel` clears the
            // rounded corners.
            pixels[static_cast<size_t>(py * size + px)] = pack(shade, shade, shade * 0.98f, panel * (0.55f + 0.45f * bars));
        }
    }
    auto texture = engine::Texture::fromPixels("hud_pause", size, size, std::move(pixels));
    made = texture;
    return texture;
}

}  // namespace content::art
