#pragma once

#include "FrameView.h"
#include "LevelRun.h"

namespace levels {

// Plays the level untouched on the real play engine with the clock held off, and records at the
// end of each frame what the next frame's controls and physics will find: the ray casts of the
// play engine from each track, and the barriers' trigger volumes against a piece there. `frames`
// views after the start.
Views engineViews(int level, const RunOptions& options, int frames, const content::maze::Layout* layout = nullptr);

}  // namespace levels
