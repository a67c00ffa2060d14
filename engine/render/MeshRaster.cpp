#include "engine/render/MeshRaster.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {
namespace {

uint32_t toByte(float v) { return static_cast<uint32_t>(clamp01(v) * 255.0f + 0.5f); }

// x / 255, rounded, for x up to 255 * 255.
inline uint32_t div255(uint32_t x) { return (x + 128 + ((x + 128) >> 8)) >> 8; }

struct Paint {
    uint32_t r, g, b;  // 0..255
    float alpha;       // the colour's own, 0..1
    uint32_t opaque;   // the colour as a pixel, fully covering
};

inline uint32_t blend(uint32_t dst, const Paint& p, uint32_t a) {
    const uint32_t ia = 255 - a;
    const uint32_t r = div255(p.r * a + (dst >> 16 & 255) * ia);
    const uint32_t g = div255(p.g * a + (dst >> 8 & 255) * ia);
    const uint32_t b = div255(p.b * a + (dst & 255) * ia);
    const uint32_t da = a + div255((dst >> 24) * ia);
    return da << 24 | r << 16 | g << 8 | b;
}

// The smallest whole number not below v, without a call into the maths library.
inline int ceilToInt(float v) {
    const int i = static_cast<int>(v);
    return i + (static_cast<float>(i) < v ? 1 : 0);
}

// An edge walked downwards: where it crosses a line of pixel centres.
struct Edge {
    float x0, y0, slope;
    Edge(const MeshVertex& top, const MeshVertex& bottom)
        : x0(top.position.x),
          y0(top.position.y),
          slope(bottom.position.y > top.position.y
                    ? (bottom.position.x - top.position.x) / (bottom.position.y - top.position.y)
                    : 0.0f) {}
    float at(float y) const { return x0 + (y - y0) * slope; }
};

// Sorted by y, then x, so that an edge shared by two triangles is walked the same way in both.
bool above(const MeshVertex& a, const MeshVertex& b) {
    return a.position.y < b.position.y || (a.position.y == b.position.y && a.position.x < b.position.x);
}

// Coverage over the screen as a plane through the triangle's corners.
struct Plane {
    float c0, dcdx, dcdy, x0, y0;
    float at(float x, float y) const { return c0 + dcdx * (x - x0) + dcdy * (y - y0); }
};

void blendSpan(uint32_t* row, int x0, int x1, const Paint& p, float coverage, float step) {
    for (int x = x0; x < x1; ++x, coverage += step) {
        const uint32_t a = toByte(clamp01(coverage) * p.alpha);
        if (a == 255)
            row[x] = p.opaque;
        else if (a != 0)
            row[x] = blend(row[x], p, a);
    }
}

// The rows [from, to) between two edges; `Even` when the whole triangle has one coverage,
// `alpha` then being the colour's share at it.
template <bool Even>
void fillRows(const PixelTarget& t, int from, int to, const Edge& left, const Edge& right, const Paint& p,
              const Plane& plane, uint32_t alpha) {
    for (int y = from; y < to; ++y) {
        const float py = static_cast<float>(y) + 0.5f;
        const int x0 = std::max(t.clipX0, ceilToInt(left.at(py) - 0.5f));
        const int x1 = std::min(t.clipX1, ceilToInt(right.at(py) - 0.5f));
        if (x0 >= x1) continue;
        uint32_t* row = t.pixels + static_cast<ptrdiff_t>(y) * t.pitch;
        if constexpr (Even) {
            if (alpha == 255)
                std::fill(row + x0, row + x1, p.opaque);
            else
                for (int x = x0; x < x1; ++x) row[x] = blend(row[x], p, alpha);
        } else {
            blendSpan(row, x0, x1, p, plane.at(static_cast<float>(x0) + 0.5f, py), plane.dcdx);
        }
    }
}

void fillTriangle(const PixelTarget& t, MeshVertex v0, MeshVertex v1, MeshVertex v2, const Paint& p) {
    const Vec2 e1 = v1.position - v0.position, e2 = v2.position - v0.position;
    const float area = e1.x * e2.y - e2.x * e1.y;
    if (!(std::fabs(area) > 1e-6f)) return;
    const float c1 = v1.coverage - v0.coverage, c2 = v2.coverage - v0.coverage;
    const Plane plane{v0.coverage, (c1 * e2.y - c2 * e1.y) / area, (c2 * e1.x - c1 * e2.x) / area, v0.position.x,
                      v0.position.y};
    const bool even = c1 == 0.0f && c2 == 0.0f;
    const uint32_t alpha = toByte(clamp01(v0.coverage) * p.alpha);
    if (even && alpha == 0) return;
    if (above(v1, v0)) std::swap(v0, v1);
    if (above(v2, v1)) std::swap(v1, v2);
    if (above(v1, v0)) std::swap(v0, v1);
    const int yStart = std::max(t.clipY0, ceilToInt(v0.position.y - 0.5f));
    const int yEnd = std::min(t.clipY1, ceilToInt(v2.position.y - 0.5f));
    if (yStart >= yEnd) return;
    const int ySplit = std::clamp(ceilToInt(v1.position.y - 0.5f), yStart, yEnd);
    // The long edge v0-v2 lies on one side; v0-v1 then v1-v2 on the other.
    const bool longOnLeft = (v1.position.x - v0.position.x) * (v2.position.y - v0.position.y) -
                                (v2.position.x - v0.position.x) * (v1.position.y - v0.position.y) >
                            0.0f;
    const Edge longEdge(v0, v2), upper(v0, v1), lower(v1, v2);
    const auto rows = [&](int from, int to, const Edge& shortEdge) {
        const Edge& left = longOnLeft ? longEdge : shortEdge;
        const Edge& right = longOnLeft ? shortEdge : longEdge;
        if (even)
            fillRows<true>(t, from, to, left, right, p, plane, alpha);
        else
            fillRows<false>(t, from, to, left, right, p, plane, alpha);
    };
    rows(yStart, ySplit, upper);
    rows(ySplit, yEnd, lower);
}

}  // namespace

void fillMesh(const PixelTarget& target, std::span<const MeshVertex> vertices, std::span<const int> indices,
              Color color) {
    if (!target.pixels || color.a <= 0.0f || target.clipX0 >= target.clipX1 || target.clipY0 >= target.clipY1) return;
    const Paint paint{toByte(color.r), toByte(color.g), toByte(color.b), clamp01(color.a),
                      0xFF000000u | toByte(color.r) << 16 | toByte(color.g) << 8 | toByte(color.b)};
    const auto count = static_cast<int>(vertices.size());
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        const int a = indices[i], b = indices[i + 1], c = indices[i + 2];
        if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) continue;
        fillTriangle(target, vertices[static_cast<size_t>(a)], vertices[static_cast<size_t>(b)],
                     vertices[static_cast<size_t>(c)], paint);
    }
}

}  // namespace engine
