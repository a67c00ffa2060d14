/*
 * Draws a shape by asking, at the centre of each pixel, how far that point is from the shape's
 * edge. shapeDistance picks the formula for the shape's kind, and rasterizeShape turns the signed
 * result into alpha, with half coverage exactly on the edge. The picture's area is given by the
 * caller; shapeBounds works out a shape's extent separately from the same fields.
 */
#include "engine/render/ShapeRaster.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

float circleDistance(float radius, Vec2 p) { return p.length() - radius; }

// Positive outside the wedge of a gap, measured across its nearer straight edge.
float gapDistance(const ArcGap& gap, Vec2 p, float rho) {
    const float angle = std::atan2(p.y, p.x) / kDegToRad;
    // The difference is brought to the shorter way round: a point at -170 degrees and a gap
    // centred on 170 give -340, which becomes 20.
    float offset = std::fmod(angle - gap.centerDegrees, 360.0f);
    if (offset > 180.0f) offset -= 360.0f;
    if (offset < -180.0f) offset += 360.0f;
    const float beyondEdge = std::fabs(offset) - 0.5f * gap.widthDegrees;
    // More than a quarter turn from the straight edge, the nearest point of that edge is the
    // centre, so the distance is rho itself; the sine would shrink again.
    if (beyondEdge >= 90.0f) return rho;
    if (beyondEdge <= -90.0f) return -rho;
    // For a gap 60 degrees wide, a point 60 degrees from its centre line at rho = 2 is 30 degrees
    // beyond the edge, so 2 * sin(30) = 1.
    return rho * std::sin(beyondEdge * kDegToRad);
}

float annulusDistance(const Shape& s, Vec2 p) {
    const float rho = p.length();
    float d = std::max(rho - s.radius, s.innerRadius - rho);
    // Negated, the gap's distance is positive inside the wedge, so taking the larger value cuts
    // the wedge out of the band.
    for (const ArcGap& gap : s.gaps)
        if (gap.widthDegrees > 0.0f) d = std::max(d, -gapDistance(gap, p, rho));
    return d;
}

float roundedRectDistance(const Shape& s, Vec2 p) {
    // A radius over half the shorter side would push the corner centres past each other.
    const float r = std::clamp(s.cornerRadius, 0.0f, 0.5f * std::min(s.size.x, s.size.y));
    const float qx = std::fabs(p.x) - (0.5f * s.size.x - r);
    const float qy = std::fabs(p.y) - (0.5f * s.size.y - r);
    const float outside = Vec2{std::max(qx, 0.0f), std::max(qy, 0.0f)}.length();
    // Only one of the first two terms is non-zero: the first beyond the corner centres, the second
    // within them. A 2 x 2 square with r = 0.5 has qx = qy = 0.5 at (1, 1), giving 0.707 - 0.5 =
    // 0.207 outside.
    return outside + std::min(std::max(qx, qy), 0.0f) - r;
}

float segmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a, ap = p - a;
    const float len2 = ab.x * ab.x + ab.y * ab.y;
    // The clamp keeps the nearest point on the segment; one of zero length counts as the point a.
    const float t = len2 > 0.0f ? std::clamp((ap.x * ab.x + ap.y * ab.y) / len2, 0.0f, 1.0f) : 0.0f;
    return (ap - ab * t).length();
}

// Distance to the nearest edge, negative inside (even-odd rule, so any simple polygon works).
float polygonDistance(const Shape& s, Vec2 p) {
    const auto& pts = s.points;
    if (pts.size() < 3) return std::numeric_limits<float>::max();
    float d = std::numeric_limits<float>::max();
    bool inside = false;
    for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
        const Vec2 a = pts[j], b = pts[i];
        d = std::min(d, segmentDistance(p, a, b));
        // Counts edges crossed by a ray going right from p. The strict comparisons count a corner
        // shared by two edges consistently, and a horizontal edge fails the first test, so the
        // division never has a zero divisor.
        if ((b.y > p.y) != (a.y > p.y) && p.x < (a.x - b.x) * (p.y - b.y) / (a.y - b.y) + b.x)
            inside = !inside;
    }
    return inside ? -d : d;
}

}  // namespace

Rect shapeBounds(const Shape& s) {
    switch (s.kind) {
        case Shape::Kind::Circle:
        case Shape::Kind::Annulus:
            // Gaps are not considered, so a cut annulus still gets the whole square.
            return {-s.radius, -s.radius, 2.0f * s.radius, 2.0f * s.radius};
        case Shape::Kind::RoundedRect:
            return {-0.5f * s.size.x, -0.5f * s.size.y, s.size.x, s.size.y};
        case Shape::Kind::Polygon: {
            if (s.points.empty()) return {};
            float x0 = s.points[0].x, x1 = x0, y0 = s.points[0].y, y1 = y0;
            for (Vec2 p : s.points) {
                x0 = std::min(x0, p.x);
                x1 = std::max(x1, p.x);
                y0 = std::min(y0, p.y);
                y1 = std::max(y1, p.y);
            }
            return {x0, y0, x1 - x0, y1 - y0};
        }
    }
    return {};
}

float shapeDistance(const Shape& s, Vec2 p) {
    switch (s.kind) {
        case Shape::Kind::Circle: return circleDistance(s.radius, p);
        case Shape::Kind::Annulus: return annulusDistance(s, p);
        case Shape::Kind::RoundedRect: return roundedRectDistance(s, p);
        case Shape::Kind::Polygon: return polygonDistance(s, p);
    }
    return 1.0f;
}

void rasterizeShape(const Shape& shape, Rect b, int width, int height, std::vector<uint32_t>& argb,
                    float edgePixels) {
    // Cleared before the checks, so an empty area still yields a transparent picture of the asked
    // size.
    argb.assign(static_cast<size_t>(std::max(width, 0)) * static_cast<size_t>(std::max(height, 0)), 0u);
    if (width <= 0 || height <= 0 || b.width <= 0.0f || b.height <= 0.0f) return;
    const float unitsPerPixelX = b.width / static_cast<float>(width);
    const float unitsPerPixelY = b.height / static_cast<float>(height);
    // The coarser axis sets the fade's width when pixels are not square, and the floor of 0.5
    // keeps the divisor above zero.
    const float pixelsPerUnit = 1.0f / (std::max(unitsPerPixelX, unitsPerPixelY) * std::max(edgePixels, 0.5f));
    for (int y = 0; y < height; ++y) {
        const float ly = b.yMax() - (static_cast<float>(y) + 0.5f) * unitsPerPixelY;
        for (int x = 0; x < width; ++x) {
            const float lx = b.xMin() + (static_cast<float>(x) + 0.5f) * unitsPerPixelX;
            // At 10 pixels per unit, a point 0.03 inside has distance -0.03 and coverage 0.5 + 0.3
            // = 0.8, so alpha 204.
            const float coverage = clamp01(0.5f - shapeDistance(shape, {lx, ly}) * pixelsPerUnit);
            const auto alpha = static_cast<uint32_t>(coverage * 255.0f + 0.5f);
            argb[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] =
                (alpha << 24) | 0x00FFFFFFu;
        }
    }
}

}  // namespace engine
