#pragma once

#include "FrameView.h"
#include "content/gameplay/MazeGeometry.h"

namespace levels {

// The views of a level worked out from a layout and the level table alone, without the engine:
// a ring's door is within reach while the line under the centre runs through its gap, and a
// barrier is over a track while its bar comes within the piece's radius of the piece there.
// Quick enough for the maze search to try a great many layouts; the engine's own views are what
// the level solver trusts.
Views modelViews(int level, const content::maze::Layout& layout, float frameTime, int frames);

}  // namespace levels
