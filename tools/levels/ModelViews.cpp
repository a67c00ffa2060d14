#include "ModelViews.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Math.h"
#include "src/gameplay/clMaze.h"

namespace levels {
namespace {

namespace maze = content::maze;

// Degrees from `a` to `b`, between -180 and 180.
float difference(float a, float b) {
    float d = std::fmod(b - a, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d < -180.0f) d += 360.0f;
    return d;
}

// A piece on a track of this radius, straight under the centre, against a barrier whose ring
// has turned it to `degrees`.
bool touches(float trackRadius, float degrees, maze::Span span) {
    const float a = (270.0f - degrees) * engine::kDegToRad;  // the piece in the bar's own frame
    const float along = trackRadius * std::cos(a) - 0.5f * (span.from + span.to);
    const float across = trackRadius * std::sin(a);
    const float dx = std::max(std::fabs(along) - 0.5f * (span.to - span.from), 0.0f);
    const float dy = std::max(std::fabs(across) - 0.5f * maze::kBarrierWidth, 0.0f);
    const float reach = maze::kPieceRadius + 0.01f;
    return dx * dx + dy * dy < reach * reach;
}

struct RingNow {
    const clMaze::stCircle& row;
    const maze::RingLayout& layout;
    float angle;
    float rotation() const { return row.pDirection == clMaze::cDIRECTION_CCW ? angle : -angle; }
    // The ring turns as clCircle turns it: one step of speed x frame time, wrapped once.
    void turn(float frameTime) {
        angle += row.pSpeed * frameTime;
        if (angle >= 360.0f) angle -= 360.0f;
    }
};

void lookAt(const RingNow& ring, FrameView& v) {
    const int slot = ring.layout.slot;
    for (size_t d = 0; d < ring.row.pDoors.size(); ++d) {
        if (!ring.row.pDoors[d]) continue;
        const float off = difference(270.0f, ring.rotation() + ring.layout.doorDegrees[d]);
        if (std::fabs(off) >= 0.5f * ring.layout.gapDegrees) continue;
        v.up[static_cast<size_t>(slot)] = true;
        if (slot + 1 < kPlayTracks) v.down[static_cast<size_t>(slot + 1)] = true;
    }
    for (size_t b = 0; b < ring.row.pBarriers.size(); ++b) {
        if (!ring.row.pBarriers[b]) continue;
        const maze::Reach reach = ring.layout.barrierReach[b];
        const int track = maze::sweptTrack(slot, reach);
        if (track < 0 || track >= kPlayTracks) continue;
        if (touches(maze::kTrackRadius[static_cast<size_t>(track)], ring.rotation() + ring.layout.barrierDegrees[b],
                    maze::barrierSpan(slot, reach)))
            v.barrier[static_cast<size_t>(track)] = true;
    }
}

}  // namespace

Views modelViews(int level, const maze::Layout& layout, float frameTime, int frames) {
    const clMaze::Level& rows = clMaze::cLEVELS[static_cast<size_t>(level)];
    std::vector<RingNow> rings;
    for (size_t i = 0; i < rows.size(); ++i) rings.push_back({rows[i], layout[i], rows[i].pAngle});
    Views views(static_cast<size_t>(frames) + 1);
    for (auto& v : views) {
        for (const RingNow& r : rings) lookAt(r, v);
        for (RingNow& r : rings) r.turn(frameTime);
    }
    markArrivals(views);
    return views;
}

}  // namespace levels
