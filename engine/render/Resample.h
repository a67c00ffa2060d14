#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/scene/Math.h"

namespace engine {

// A part of a picture (pixels 0xAARRGGBB, rows from the top, `pitch` pixels apart; `part` in
// pixels) made `width` x `height`: each new pixel the average of the area it covers when
// smaller, taken between its neighbours when larger, with alpha weighed in so that transparent
// pixels lend no colour. With `nearest`, the nearest pixel instead, for pictures meant to stay
// sharp. Nothing (an empty result) for an empty part or size.
void resamplePixels(std::span<const uint32_t> pixels, int pitch, Rect part, int width, int height, bool nearest,
                    std::vector<uint32_t>& out);

}  // namespace engine
