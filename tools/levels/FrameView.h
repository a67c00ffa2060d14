#pragma once

#include <array>
#include <cstddef>
#include <vector>

namespace levels {

inline constexpr int kPlayTracks = 4;  // tracks 0 to 3; reaching track 4 wins

// What the piece would meet in one frame of a level on each track where it can stand: a door
// within reach above, one below, a barrier over it, and whether that barrier has only now come
// over the track (a piece that waits there is killed only then; one that arrives is killed by
// any barrier there). Frame 0 is the frame in which the level starts.
struct FrameView {
    std::array<bool, kPlayTracks> up{}, down{}, barrier{}, barrierArrives{};
};

using Views = std::vector<FrameView>;

// Fills in barrierArrives from barrier, frame by frame.
void markArrivals(Views& views);

}  // namespace levels
