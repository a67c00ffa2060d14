#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// Where the maze's parts lie, in world units from the maze's centre, and the shape of a layout:
// which ring lies where and where its doors and barriers sit. The layout itself is found by the
// maze search (tools/levels) and kept in MazeLayout.h.
//
// The piece's tracks are 3.5, 2.65, 1.95, 1.25 and 0 below the centre. A ring lies in one of
// four slots, slot k between tracks k and k + 1, so that its door is the way from one track to
// the next. Everything that can kill the piece stays within 3.06 of the centre, the visible
// half-width at the narrowest screen (aspect 0.45, orthographic size 6.8): no barrier can reach
// the outer track, 3.5 out, so a piece that waits there is safe.
namespace content::maze {

inline constexpr int kTracks = 5;
inline constexpr std::array<float, kTracks> kTrackRadius{3.5f, 2.65f, 1.95f, 1.25f, 0.0f};
inline constexpr int kSlots = 4;

// What a slot's ring is made of. The door's collider spans doorInner to doorOuter: a wedge whose
// inner edge is straight and so cuts in to doorInner x cos(gap / 2). Both must lie strictly
// between the two tracks beside the slot, within reach of a 0.75 ray from each of them and out of
// reach from every other track, for gaps up to kMaxGapDegrees. A barrier runs from the wall's
// centre line to its tip, over the track inside the slot (inward) or outside it (outward);
// 0 where no track can be reached that way.
struct SlotGeometry {
    float wallRadius;
    float doorInner;
    float doorOuter;
    float inwardTip;
    float outwardTip;
};

inline constexpr std::array<SlotGeometry, kSlots> kSlotGeometry{{
    {2.92f, 2.94f, 3.02f, 2.45f, 0.0f},
    {2.27f, 2.20f, 2.58f, 1.75f, 2.82f},
    {1.57f, 1.40f, 1.85f, 1.05f, 2.12f},
    {0.70f, 0.30f, 1.15f, 0.0f, 1.42f},
}};

inline constexpr float kWallThickness = 0.12f;
inline constexpr float kBarrierWidth = 0.12f;
inline constexpr float kPieceRadius = 0.15f;
inline constexpr float kMaxGapDegrees = 45.0f;
// The half-width of the view at the narrowest supported screen, which everything that can kill
// the piece keeps inside.
inline constexpr float kVisibleHalfWidth = 6.8f * 0.45f;

enum class Reach : uint8_t { Inward, Outward };

// One ring's part of the layout. Angles are degrees counter-clockwise from +x in the ring's own
// frame.
struct RingLayout {
    int slot;
    float gapDegrees;                      // the door's gap in the drawn ring and its collider's width
    std::array<float, 4> doorDegrees;      // the centre of each door object
    std::array<float, 8> barrierDegrees;   // where each barrier object stands on the ring
    std::array<Reach, 8> barrierReach;     // which track beside the ring it sweeps
};

// Rings A to D, in the order of clMaze's circles.
using Layout = std::array<RingLayout, 4>;

// The radial span of a barrier of this slot that reaches this way.
struct Span {
    float from;
    float to;
};
constexpr Span barrierSpan(int slot, Reach reach) {
    const SlotGeometry& g = kSlotGeometry[static_cast<std::size_t>(slot)];
    const float tip = reach == Reach::Inward ? g.inwardTip : g.outwardTip;
    return tip < g.wallRadius ? Span{tip, g.wallRadius} : Span{g.wallRadius, tip};
}

// The track a barrier of this slot sweeps when it reaches this way.
constexpr int sweptTrack(int slot, Reach reach) { return reach == Reach::Inward ? slot + 1 : slot; }

// Everything of a slot that can kill the piece, or that it hops through, stays inside the
// narrowest view (a corner of a bar, a door's collider with Box2D's skin of 0.01), and no bar
// comes within the piece's reach of the outer track.
constexpr bool keepsInside(const SlotGeometry& g) {
    const float reach = kVisibleHalfWidth - 0.01f;
    const float corner = 0.5f * kBarrierWidth;
    const float farthest = g.outwardTip > g.wallRadius ? g.outwardTip : g.wallRadius;
    return g.doorOuter < reach && g.wallRadius + 0.5f * kWallThickness < reach &&
           farthest * farthest + corner * corner < reach * reach && farthest + kPieceRadius < kTrackRadius[0];
}
static_assert(keepsInside(kSlotGeometry[0]) && keepsInside(kSlotGeometry[1]) && keepsInside(kSlotGeometry[2]) &&
              keepsInside(kSlotGeometry[3]));

}  // namespace content::maze
