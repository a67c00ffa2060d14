#pragma once

#include <array>

// Where the maze's parts lie, in world units from the maze's centre. The piece's tracks are
// 3.5, 2.65, 1.95, 1.25 and 0 below the centre; ring k lies between tracks k and k + 1, so that a
// ring's door is the way from one track to the next.
//
// Angles are degrees counter-clockwise from +x in the ring's own frame. On every ring door d sits
// at 90 d and barrier b at 90 + 45 b: an even barrier shares its place with a door, and no level
// shows a barrier together with the door at its place. The door gaps and the track each ring's
// barriers sweep were chosen with the level solver (build/gyrolane-levels) so that all sixteen
// levels of the table can be won; with the doors of all rings in the same places, the first
// level's start angles line its four doors up one second apart.
namespace content::maze {

struct RingGeometry {
    float wallRadius;      // centre line of the drawn ring
    float doorInner;       // the door's collider spans these radii, strictly between the two tracks,
    float doorOuter;       // so that a 0.75 ray from either track reaches it and no other door. Its
                           // inner edge is straight and cuts in to doorInner x cos(gap / 2): still
                           // outside the inner track, and out of reach of the track inside that one
    float doorGapDegrees;  // the gap in the ring, and the door's angular width
    float barrierInner;    // a barrier reaches from the ring to one of the two tracks beside it,
    float barrierOuter;    // so that it sweeps over a piece waiting there
};

// Door gaps leave about a third of a second to tap at each ring's fastest speed in the level
// table (A 60, B 75, C 90, D 120 degrees a second): 0.33, 0.32, 0.31 and 0.30 s. Ring A's
// barriers reach out to track 0, ring B's in to track 2, ring C's out to track 2; ring D shows
// none in any level.
inline constexpr std::array<RingGeometry, 4> kRings{{
    {2.80f, 2.79f, 3.45f, 20.0f, 2.80f, 3.62f},
    {2.10f, 2.09f, 2.60f, 24.0f, 1.82f, 2.16f},
    {1.40f, 1.33f, 1.88f, 28.0f, 1.40f, 2.07f},
    {0.70f, 0.05f, 1.18f, 36.0f, 0.45f, 0.76f},
}};

inline constexpr float kWallThickness = 0.12f;
inline constexpr float kBarrierWidth = 0.12f;
inline constexpr float kPieceRadius = 0.1f;

inline float doorAngle(int d) { return 90.0f * static_cast<float>(d); }
inline float barrierAngle(int b) { return 90.0f + 45.0f * static_cast<float>(b); }

}  // namespace content::maze
