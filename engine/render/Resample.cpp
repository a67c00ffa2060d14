/*
 * Scales a rectangle of a picture to a new size, either by picking single pixels or by a filter
 * run along one axis at a time. For the filter, axisTaps works out once per new column and once
 * per new row which source pixels count and by how much. The first pass narrows or widens the
 * source rows into `wide`, and the second blends those rows into the output. Values stay
 * premultiplied floats from load to store, so rounding to bytes happens only at the end.
 */
#include "engine/render/Resample.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {
namespace {

struct Tap {
    int source;
    float weight;
};

// For each new pixel along one axis, the source pixels it takes and how much of each.
// Sources outside [lo, hi) are taken from its nearest end.
std::vector<std::vector<Tap>> axisTaps(float start, float length, int size, int lo, int hi) {
    std::vector<std::vector<Tap>> taps(static_cast<size_t>(size));
    // Source pixels per new pixel. Exactly 1 goes to the growing branch, where a whole-number
    // start gives f = 0 and each pixel is taken unchanged.
    const float scale = length / static_cast<float>(size);
    for (int i = 0; i < size; ++i) {
        std::vector<Tap>& t = taps[static_cast<size_t>(i)];
        if (scale > 1.0f) {
            // Shrinking: the box of source pixels under the new one.
            const float from = start + static_cast<float>(i) * scale, to = from + scale;
            // With start 0, length 5 and size 2 the scale is 2.5: new pixel 0 spans 0 to 2.5 and
            // takes pixels 0, 1 and 2 with widths 1, 1 and 0.5, which become 0.4, 0.4 and 0.2
            // after the division below.
            for (int s = static_cast<int>(std::floor(from)); s < static_cast<int>(std::ceil(to)); ++s) {
                const float w = std::min(to, static_cast<float>(s + 1)) - std::max(from, static_cast<float>(s));
                if (w > 0.0f) t.push_back({std::clamp(s, lo, hi - 1), w});
            }
        } else {
            // Growing: between the two nearest source centres.
            const float at = start + (static_cast<float>(i) + 0.5f) * scale - 0.5f;
            // The first centres can lie before the part, so this must round down, not towards
            // zero. Two pixels made four from start 0 give at = -0.25 for i = 0, so s = -1 and f =
            // 0.75, and both taps clamp to pixel 0.
            const int s = static_cast<int>(std::floor(at));
            const float f = at - static_cast<float>(s);
            t.push_back({std::clamp(s, lo, hi - 1), 1.0f - f});
            t.push_back({std::clamp(s + 1, lo, hi - 1), f});
        }
        float sum = 0.0f;
        for (const Tap& tap : t) sum += tap.weight;
        // Weights must add up to 1, or the result would change in brightness and opacity.
        for (Tap& tap : t) tap.weight /= sum > 0.0f ? sum : 1.0f;
    }
    return taps;
}

using Premultiplied = std::array<float, 4>;  // a, r * a, g * a, b * a

Premultiplied load(uint32_t p) {
    const float a = static_cast<float>(p >> 24) / 255.0f;
    return {a, static_cast<float>(p >> 16 & 255) * a, static_cast<float>(p >> 8 & 255) * a, static_cast<float>(p & 255) * a};
}

uint32_t store(const Premultiplied& v) {
    const float a = std::clamp(v[0], 0.0f, 1.0f);
    // Nothing is left to divide by at zero alpha, so the pixel becomes fully clear.
    if (a <= 0.0f) return 0u;
    // Dividing by alpha undoes load. Half opaque red and half clear sums to a = 0.5 and red 127.5,
    // which comes back as red 255 with alpha 128.
    const auto channel = [a](float c) { return static_cast<uint32_t>(std::clamp(c / a, 0.0f, 255.0f) + 0.5f); };
    return static_cast<uint32_t>(a * 255.0f + 0.5f) << 24 | channel(v[1]) << 16 | channel(v[2]) << 8 | channel(v[3]);
}

}  // namespace

void resamplePixels(std::span<const uint32_t> pixels, int pitch, Rect part, int width, int height, bool nearest,
                    std::vector<uint32_t>& out) {
    out.clear();
    // Only whole rows count; a partial last row is left out.
    const int rows = pitch > 0 ? static_cast<int>(pixels.size()) / pitch : 0;
    const int x0 = std::clamp(static_cast<int>(std::floor(part.x)), 0, std::max(pitch, 0));
    const int y0 = std::clamp(static_cast<int>(std::floor(part.y)), 0, rows);
    // The lower bound is x0, so a part lying wholly outside the picture gives an empty range,
    // caught below.
    const int x1 = std::clamp(static_cast<int>(std::ceil(part.xMax())), x0, std::max(pitch, 0));
    const int y1 = std::clamp(static_cast<int>(std::ceil(part.yMax())), y0, rows);
    if (width <= 0 || height <= 0 || x1 <= x0 || y1 <= y0) return;
    out.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    const auto at = [&](int x, int y) { return pixels[static_cast<size_t>(y) * static_cast<size_t>(pitch) + static_cast<size_t>(x)]; };
    // The scale comes from the part as asked, not as clipped, so places beyond the picture repeat
    // its edge pixels instead of stretching the rest.
    const float sx = part.width / static_cast<float>(width), sy = part.height / static_cast<float>(height);
    if (nearest) {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const int px = std::clamp(static_cast<int>(part.x + (static_cast<float>(x) + 0.5f) * sx), x0, x1 - 1);
                const int py = std::clamp(static_cast<int>(part.y + (static_cast<float>(y) + 0.5f) * sy), y0, y1 - 1);
                out[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] = at(px, py);
            }
        return;
    }
    const auto across = axisTaps(part.x, part.width, width, x0, x1);
    const auto down = axisTaps(part.y, part.height, height, y0, y1);
    // Across first, into one row of premultiplied pixels per source row used.
    std::vector<Premultiplied> wide(static_cast<size_t>(width) * static_cast<size_t>(y1 - y0));
    for (int y = y0; y < y1; ++y)
        for (int x = 0; x < width; ++x) {
            Premultiplied sum{};
            for (const Tap& t : across[static_cast<size_t>(x)]) {
                const Premultiplied p = load(at(t.source, y));
                for (size_t k = 0; k < 4; ++k) sum[k] += p[k] * t.weight;
            }
            wide[static_cast<size_t>(y - y0) * static_cast<size_t>(width) + static_cast<size_t>(x)] = sum;
        }
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            Premultiplied sum{};
            for (const Tap& t : down[static_cast<size_t>(y)]) {
                // Rows in `wide` start at y0; the clamp in axisTaps keeps this between 0 and y1 -
                // y0 - 1.
                const int row = t.source - y0;
                const Premultiplied& p = wide[static_cast<size_t>(row) * static_cast<size_t>(width) + static_cast<size_t>(x)];
                for (size_t k = 0; k < 4; ++k) sum[k] += p[k] * t.weight;
            }
            out[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] = store(sum);
        }
}

}  // namespace engine
