#include "engine/render/ShapeMesh.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {
namespace {

// How far a chord may stray from its arc, in screen pixels: half of it inside, half outside.
constexpr float kChordError = 0.2f;

Vec2 polar(float radius, float radians) { return {radius * std::cos(radians), radius * std::sin(radians)}; }

struct Arcs {
    float pixelsPerUnit;
    float half;  // half the edge strip's width, in local units
    // The angle one chord may span on a circle of this radius, in radians.
    float step(float radius) const {
        const float tolerance = kChordError / pixelsPerUnit;
        if (radius <= tolerance) return 0.5f * kPi;
        return std::clamp(2.0f * std::acos(1.0f - tolerance / radius), 0.5f * kDegToRad, 0.5f * kPi);
    }
    // Where a point of a chord of that angle goes so that the chord straddles its arc.
    static float straddle(float radius, float chordAngle) {
        return radius + 0.5f * radius * (1.0f - std::cos(0.5f * chordAngle));
    }
};

// Parts narrower than a pixel keep the ink they have: a part `width` across, its edge strips
// spread over it, peaks at this coverage.
float faint(float width, float half) { return 2.0f * width / (width + 2.0f * half); }

// The same for a disc: its inside coverage, the edge strip round it included.
float discCoverage(float radius, float half) {
    if (radius <= half) return 3.0f * radius * radius / ((radius + half) * (radius + half));
    return radius * radius / (radius * radius + half * half / 3.0f);
}

// One ring of stations out from the centre: its radius and the coverage there.
struct Station {
    float radius;
    float coverage;
};

// Outer edge strip, the band, inner edge strip; a band that reaches within half a pixel of the
// centre has no inner edge, and one thinner than a pixel is a faint line.
std::vector<Station> radialStations(float outer, float inner, float half) {
    std::vector<Station> s{{outer + half, 0.0f}};
    if (inner <= half) {
        s.push_back({std::max(outer - half, 0.0f), outer >= 2.0f * half ? 1.0f : discCoverage(outer, half)});
        s.push_back({0.0f, s.back().coverage});
        return s;
    }
    if (outer - inner >= 2.0f * half) {
        s.push_back({outer - half, 1.0f});
        s.push_back({inner + half, 1.0f});
    } else {
        const float mid = 0.5f * (outer + inner);
        s.push_back({mid, faint(outer - inner, half)});
    }
    s.push_back({inner - half, 0.0f});
    return s;
}

// The parts of the circle left between the gaps, as [from, to] in degrees (to > from); one
// whole turn (from == to - 360) when there is no gap.
std::vector<std::pair<float, float>> visibleArcs(const std::vector<ArcGap>& gaps) {
    std::vector<std::pair<float, float>> cut;
    for (const ArcGap& g : gaps) {
        if (!(g.widthDegrees > 0.0f)) continue;
        if (g.widthDegrees >= 360.0f) return {};
        float from = std::fmod(g.centerDegrees - 0.5f * g.widthDegrees, 360.0f);
        if (from < 0.0f) from += 360.0f;
        cut.emplace_back(from, from + g.widthDegrees);
    }
    if (cut.empty()) return {{0.0f, 360.0f}};
    std::sort(cut.begin(), cut.end());
    std::vector<std::pair<float, float>> merged{cut.front()};
    for (size_t i = 1; i < cut.size(); ++i) {
        if (cut[i].first <= merged.back().second) merged.back().second = std::max(merged.back().second, cut[i].second);
        else merged.push_back(cut[i]);
    }
    // A gap running past a whole turn swallows the start of the first ones.
    while (merged.size() > 1 && merged.back().second >= merged.front().first + 360.0f) {
        merged.front().second = std::max(merged.front().second, merged.back().second - 360.0f);
        merged.front().first = merged.back().first - 360.0f;
        merged.pop_back();
    }
    if (merged.front().second - merged.front().first >= 360.0f) return {};
    std::vector<std::pair<float, float>> arcs;
    for (size_t i = 0; i < merged.size(); ++i) {
        const float to = i + 1 < merged.size() ? merged[i + 1].first : merged.front().first + 360.0f;
        if (to > merged[i].second) arcs.emplace_back(merged[i].second, to);
    }
    return arcs;
}

// A station around the ring: an angle and, at a cut end, how far (local units, towards larger
// angles) the straight edge line it lies on is from the end's radius.
struct Around {
    float radians;
    float offset;
    float coverage;
};

void addGrid(const std::vector<Station>& radial, const std::vector<Around>& around, bool closed, float chord,
             std::vector<MeshVertex>& vertices, std::vector<int>& indices) {
    const int first = static_cast<int>(vertices.size());
    const int across = static_cast<int>(radial.size());
    for (const Around& a : around)
        for (const Station& r : radial) {
            const float coverage = std::min(r.coverage, a.coverage);
            // On a cut end's edge line; a radius the line does not reach takes its point nearest
            // the centre.
            if (std::fabs(a.offset) >= r.radius && a.offset != 0.0f) {
                vertices.push_back({polar(std::fabs(a.offset), a.radians + std::copysign(0.5f * kPi, a.offset)), coverage});
                continue;
            }
            const float angle = a.radians + (a.offset != 0.0f ? std::asin(a.offset / r.radius) : 0.0f);
            vertices.push_back({polar(Arcs::straddle(r.radius, chord), angle), coverage});
        }
    const int count = static_cast<int>(around.size());
    const int spans = closed ? count : count - 1;
    for (int k = 0; k < spans; ++k) {
        const int here = first + k * across, next = first + ((k + 1) % count) * across;
        for (int j = 0; j + 1 < across; ++j)
            indices.insert(indices.end(), {here + j, next + j, next + j + 1, here + j, next + j + 1, here + j + 1});
    }
}

bool buildAnnulus(const Shape& s, const Arcs& arcs, std::vector<MeshVertex>& vertices, std::vector<int>& indices) {
    const float outer = std::max(s.radius, s.innerRadius), inner = std::max(0.0f, std::min(s.radius, s.innerRadius));
    if (!(outer > 0.0f) || outer <= inner) return false;
    const std::vector<Station> radial = radialStations(outer, inner, arcs.half);
    const float chord = arcs.step(outer + arcs.half);
    const std::vector<std::pair<float, float>> visible = visibleArcs(s.gaps);
    if (visible.empty()) return false;
    if (visible.size() == 1 && visible[0].second - visible[0].first >= 360.0f) {
        const int n = std::max(3, static_cast<int>(std::ceil(2.0f * kPi / chord)));
        std::vector<Around> around;
        for (int k = 0; k < n; ++k) around.push_back({2.0f * kPi * static_cast<float>(k) / static_cast<float>(n), 0.0f, 1.0f});
        addGrid(radial, around, true, 2.0f * kPi / static_cast<float>(n), vertices, indices);
        return true;
    }
    // The smallest radius with a width decides how far in from a cut end the band is whole.
    float nearest = outer;
    for (const Station& r : radial)
        if (r.radius > arcs.half) nearest = std::min(nearest, r.radius);
    const float endSpread = std::asin(std::min(1.0f, arcs.half / nearest));
    const float middle = 0.5f * (outer + inner);
    for (const auto& [fromDeg, toDeg] : visible) {
        const float from = fromDeg * kDegToRad, to = toDeg * kDegToRad;
        std::vector<Around> around;
        int n = 1;
        const float length = (to - from) * middle;
        if (length < 2.0f * arcs.half) {
            // Narrower than a pixel: a faint sliver.
            const float centre = 0.5f * (from + to);
            around = {{from, -arcs.half, 0.0f}, {centre, 0.0f, faint(length, arcs.half)}, {to, arcs.half, 0.0f}};
        } else {
            around.push_back({from, -arcs.half, 0.0f});
            around.push_back({from, arcs.half, 1.0f});
            n = std::max(1, static_cast<int>(std::ceil((to - from) / chord)));
            for (int k = 1; k < n; ++k) {
                const float a = from + (to - from) * static_cast<float>(k) / static_cast<float>(n);
                if (a > from + endSpread && a < to - endSpread) around.push_back({a, 0.0f, 1.0f});
            }
            around.push_back({to, -arcs.half, 1.0f});
            around.push_back({to, arcs.half, 0.0f});
        }
        addGrid(radial, around, false, (to - from) / static_cast<float>(n), vertices, indices);
    }
    return true;
}

// A convex outline, counter-clockwise: each point's place just inside the edge strip (full
// coverage) and just outside it (none).
struct EdgePoint {
    Vec2 inside;
    Vec2 outside;
};

void addFan(const std::vector<EdgePoint>& outline, float insideCoverage, std::vector<MeshVertex>& vertices,
            std::vector<int>& indices) {
    if (outline.size() < 3) return;
    Vec2 centre;
    for (const EdgePoint& p : outline) centre = centre + p.inside;
    centre = centre / static_cast<float>(outline.size());
    const int first = static_cast<int>(vertices.size());
    vertices.push_back({centre, insideCoverage});
    for (const EdgePoint& p : outline) {
        vertices.push_back({p.inside, insideCoverage});
        vertices.push_back({p.outside, 0.0f});
    }
    const int n = static_cast<int>(outline.size());
    for (int i = 0; i < n; ++i) {
        const int in = first + 1 + 2 * i, out = in + 1;
        const int nextIn = first + 1 + 2 * ((i + 1) % n), nextOut = nextIn + 1;
        indices.insert(indices.end(), {first, in, nextIn, in, out, nextOut, in, nextOut, nextIn});
    }
}

bool buildCircle(float radius, const Arcs& arcs, std::vector<MeshVertex>& vertices, std::vector<int>& indices) {
    if (!(radius > 0.0f)) return false;
    const float chord = arcs.step(radius + arcs.half);
    const int n = std::max(6, static_cast<int>(std::ceil(2.0f * kPi / chord)));
    const float angle = 2.0f * kPi / static_cast<float>(n);
    const float in = std::max(radius - arcs.half, 0.0f), out = radius + arcs.half;
    std::vector<EdgePoint> outline;
    for (int k = 0; k < n; ++k) {
        const float a = angle * static_cast<float>(k);
        outline.push_back({polar(Arcs::straddle(in, angle), a), polar(Arcs::straddle(out, angle), a)});
    }
    addFan(outline, discCoverage(radius, arcs.half), vertices, indices);
    return true;
}

bool buildRoundedRect(const Shape& s, const Arcs& arcs, std::vector<MeshVertex>& vertices, std::vector<int>& indices) {
    const float hx = 0.5f * std::fabs(s.size.x), hy = 0.5f * std::fabs(s.size.y);
    if (!(hx > 0.0f) || !(hy > 0.0f)) return false;
    const float h = arcs.half;
    const float corner = std::clamp(s.cornerRadius, 0.0f, std::min(hx, hy));
    const float chord = arcs.step(corner + h);
    const int perCorner = std::max(2, static_cast<int>(std::ceil(0.5f * kPi / chord)));
    const Vec2 signs[] = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}};
    std::vector<EdgePoint> outline;
    for (int c = 0; c < 4; ++c) {
        const Vec2 sign = signs[c];
        const Vec2 centre{sign.x * (hx - corner), sign.y * (hy - corner)};
        // Inside the strip the corner is still round while its radius is over half a pixel;
        // then it is the inner rectangle's own corner.
        const Vec2 sharp{sign.x * std::max(hx - h, 0.0f), sign.y * std::max(hy - h, 0.0f)};
        for (int k = 0; k <= perCorner; ++k) {
            const float a = (0.5f * static_cast<float>(c) + 0.5f * static_cast<float>(k) / static_cast<float>(perCorner)) * kPi;
            const Vec2 dir = polar(1.0f, a);
            const float step = 0.5f * kPi / static_cast<float>(perCorner);
            const Vec2 inside = corner > h ? centre + dir * Arcs::straddle(corner - h, step) : sharp;
            outline.push_back({inside, centre + dir * Arcs::straddle(corner + h, step)});
        }
    }
    const float narrow = std::min(hx, hy);
    addFan(outline, narrow >= h ? 1.0f : faint(2.0f * narrow, h), vertices, indices);
    return true;
}

float cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
Vec2 normalized(Vec2 v) {
    const float l = v.length();
    return l > 0.0f ? v / l : Vec2{};
}

bool buildPolygon(const Shape& s, const Arcs& arcs, std::vector<MeshVertex>& vertices, std::vector<int>& indices) {
    std::vector<Vec2> pts;
    for (Vec2 p : s.points)
        if (pts.empty() || (p - pts.back()).length() > 1e-6f) pts.push_back(p);
    while (pts.size() > 1 && (pts.front() - pts.back()).length() <= 1e-6f) pts.pop_back();
    if (pts.size() < 3) return false;
    float area = 0.0f;
    for (size_t i = 0; i < pts.size(); ++i) area += cross(pts[i], pts[(i + 1) % pts.size()]);
    if (std::fabs(area) < 1e-9f) return false;
    if (area < 0.0f) std::reverse(pts.begin(), pts.end());
    const size_t n = pts.size();
    for (size_t i = 0; i < n; ++i)
        if (cross(pts[(i + 1) % n] - pts[i], pts[(i + 2) % n] - pts[(i + 1) % n]) < -1e-7f) return false;
    const float h = arcs.half;
    std::vector<EdgePoint> outline;
    for (size_t i = 0; i < n; ++i) {
        const Vec2 p = pts[i];
        const Vec2 inEdge = normalized(p - pts[(i + n - 1) % n]), outEdge = normalized(pts[(i + 1) % n] - p);
        const Vec2 n1{inEdge.y, -inEdge.x}, n2{outEdge.y, -outEdge.x};  // outward normals
        // The inner strip edge meets at the mitred corner, kept close for a very sharp one.
        const float miter = std::max(1.0f + n1.x * n2.x + n1.y * n2.y, 0.25f);
        const Vec2 inside = p - (n1 + n2) * (h / miter);
        // Outside, the strip goes round the corner.
        const float turn = std::atan2(cross(n1, n2), n1.x * n2.x + n1.y * n2.y);
        const int steps = std::max(1, static_cast<int>(std::ceil(std::fabs(turn) / (0.25f * kPi))));
        const float start = std::atan2(n1.y, n1.x);
        for (int k = 0; k <= steps; ++k)
            outline.push_back({inside, p + polar(h, start + turn * static_cast<float>(k) / static_cast<float>(steps))});
    }
    addFan(outline, 1.0f, vertices, indices);
    return true;
}

}  // namespace

bool buildShapeMesh(const Shape& shape, float pixelsPerUnit, std::vector<MeshVertex>& vertices,
                    std::vector<int>& indices) {
    vertices.clear();
    indices.clear();
    if (!(pixelsPerUnit > 0.0f) || !std::isfinite(pixelsPerUnit)) return false;
    const Arcs arcs{pixelsPerUnit, 0.5f / pixelsPerUnit};
    bool made = false;
    switch (shape.kind) {
        case Shape::Kind::Annulus: made = buildAnnulus(shape, arcs, vertices, indices); break;
        case Shape::Kind::Circle: made = buildCircle(shape.radius, arcs, vertices, indices); break;
        case Shape::Kind::RoundedRect: made = buildRoundedRect(shape, arcs, vertices, indices); break;
        case Shape::Kind::Polygon: made = buildPolygon(shape, arcs, vertices, indices); break;
    }
    if (!made) {
        vertices.clear();
        indices.clear();
    }
    return made;
}

}  // namespace engine
