#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/Texture.h"

namespace content::art {

// The game's title picture, `size` pixels square (0xAARRGGBB, rows from the top), drawn afresh
// at any size: four bold off-white rings around the centre, each with its door gap, the bright
// piece slipping through the outer ring's door, and the name "Gyrolane" under them, flat on the
// game's background colour. It is the splash picture, and the picture the app's icon is made
// from. Without the game's font the name is left out (and the font's absence logged).
std::vector<uint32_t> drawTitleArt(int size);

// The same picture as a texture.
std::shared_ptr<engine::Texture> titleArt(int size);

}  // namespace content::art
