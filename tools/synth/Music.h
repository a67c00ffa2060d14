#pragma once

#include "tools/synth/Effects.h"

namespace synth {

// The menu music: a calm loop in C major, 12 bars at 80 beats a minute (36 s), stereo: a warm
// pad, a round bass and a plucked arpeggio with echoes. Every note is rendered into a circular
// buffer, so the tails of the last bar ring on into the first and the loop has no seam.
Clip renderMusic();

}  // namespace synth
