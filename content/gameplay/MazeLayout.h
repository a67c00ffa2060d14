#pragma once

// Made by gyrolane-maze-search (tools/levels); run it again rather than editing by hand.
// On the play engine a person's plan wins 16 of 16 levels; rank correlation of
// level number and seconds left -0.88; the person waits out a barrier in 8 levels.
#include "content/gameplay/MazeGeometry.h"

namespace content::maze {

// Rings A to D: slot, gap, the four doors, the eight barriers and the way each reaches.
inline constexpr Layout kLayout{{
    {0, 40.0f,
     {3.0f, 3.0f, 312.0f, 269.0f},
     {90.0f, 304.0f, 43.0f, 214.0f, 270.0f, 120.0f, 95.0f, 181.0f},
     {Reach::Inward, Reach::Inward, Reach::Inward, Reach::Inward,
      Reach::Inward, Reach::Inward, Reach::Inward, Reach::Inward}},
    {1, 44.0f,
     {92.0f, 48.0f, 214.0f, 96.0f},
     {90.0f, 255.0f, 150.0f, 343.0f, 270.0f, 282.0f, 185.0f, 142.0f},
     {Reach::Inward, Reach::Outward, Reach::Outward, Reach::Outward,
      Reach::Inward, Reach::Outward, Reach::Inward, Reach::Outward}},
    {2, 43.0f,
     {173.0f, 247.0f, 149.0f, 269.0f},
     {90.0f, 1.0f, 301.0f, 331.0f, 270.0f, 21.0f, 0.0f, 119.0f},
     {Reach::Outward, Reach::Inward, Reach::Outward, Reach::Inward,
      Reach::Outward, Reach::Inward, Reach::Outward, Reach::Inward}},
    {3, 45.0f,
     {142.0f, 266.0f, 180.0f, 328.0f},
     {90.0f, 135.0f, 180.0f, 225.0f, 270.0f, 315.0f, 0.0f, 45.0f},
     {Reach::Outward, Reach::Outward, Reach::Outward, Reach::Outward,
      Reach::Outward, Reach::Outward, Reach::Outward, Reach::Outward}},
}};

}  // namespace content::maze
