#pragma once

// Made by gyrolane-maze-search (tools/levels); run it again rather than editing by hand.
// On the maze's model a person's plan wins 16 of 16 levels; rank correlation of
// level number and seconds left -0.88; the person waits out a barrier in 8 levels.
#include "content/gameplay/MazeGeometry.h"

namespace content::maze {

// Rings A to D: slot, gap, the four doors, the eight barriers and the way each reaches.
inline constexpr Layout kLayout{{
    {0, 38.0f,
     {63.0f, 19.0f, 285.0f, 244.0f},
     {90.0f, 337.0f, 291.0f, 179.0f, 270.0f, 56.0f, 271.0f, 100.0f},
     {Reach::Inward, Reach::Inward, Reach::Inward, Reach::Inward, Reach::Inward, Reach::Inward, Reach::Inward, Reach::Inward}},
    {1, 43.0f,
     {92.0f, 48.0f, 155.0f, 120.0f},
     {90.0f, 285.0f, 14.0f, 344.0f, 270.0f, 241.0f, 265.0f, 200.0f},
     {Reach::Inward, Reach::Outward, Reach::Outward, Reach::Outward, Reach::Inward, Reach::Outward, Reach::Inward, Reach::Outward}},
    {2, 44.0f,
     {170.0f, 250.0f, 150.0f, 251.0f},
     {90.0f, 12.0f, 288.0f, 317.0f, 270.0f, 337.0f, 0.0f, 115.0f},
     {Reach::Outward, Reach::Inward, Reach::Inward, Reach::Inward, Reach::Outward, Reach::Inward, Reach::Outward, Reach::Inward}},
    {3, 45.0f,
     {145.0f, 268.0f, 180.0f, 312.0f},
     {90.0f, 135.0f, 180.0f, 225.0f, 270.0f, 315.0f, 0.0f, 45.0f},
     {Reach::Outward, Reach::Outward, Reach::Outward, Reach::Outward, Reach::Outward, Reach::Outward, Reach::Outward, Reach::Outward}},
}};

}  // namespace content::maze
