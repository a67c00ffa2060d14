#pragma once

#include <array>

// Where the maze's parts lie, in world units from the maze's centre. The piece's tracks are
// 3.5, 2.65, 1.95, 1.25 and 0 below the centre; ring k lies between tracks k and k + 1, so a
// door is the way from one track to the next.
namespace content::maze {

struct RingGeometry {
    float wallRadius;      // centre line of the drawn ring
    float doorInner;       // the door's collider spans these radii, strictly between the two tracks,
    float doorOuter;       // so that a 0.75 ray from either track reaches it and no other door
    float doorGapDegrees;  // the gap in the ring, and the door's angular width
    float barrierInner;    // a barrier reaches from the ring in to the track inside it, so that it
    float barrierOuter;    // sweeps over a piece waiting there
};

// Door gaps leave at least 0.15 s to tap at each ring's fastest speed in the level table
// (A 60, B 75, C 90, D 120 degrees a second): 0.25, 0.24, 0.23 and 0.225 s.
inline constexpr std::array<RingGeometry, 4> kRings{{
    {2.80f, 2.72f, 3.45f, 15.0f, 2.50f, 2.86f},
    {2.10f, 2.02f, 2.60f, 18.0f, 1.82f, 2.16f},
    {1.40f, 1.30f, 1.88f, 21.0f, 1.12f, 1.46f},
    {0.70f, 0.05f, 1.18f, 27.0f, 0.45f, 0.76f},
}};

inline constexpr float kWallThickness = 0.12f;
inline constexpr float kBarrierWidth = 0.22f;
inline constexpr float kPieceRadius = 0.1f;

// Door d of a ring sits at 270 + 90 d degrees (door 0 under the centre, where the piece starts);
// barrier b at 45 b degrees, so that door d shares its place with barrier (2 d + 6) mod 8, which
// no level shows together with that door.
inline float doorAngle(int d) { return 270.0f + 90.0f * static_cast<float>(d); }
inline float barrierAngle(int b) { return 45.0f * static_cast<float>(b); }

}  // namespace content::maze
