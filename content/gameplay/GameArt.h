#pragma once

#include <memory>

#include "engine/render/Texture.h"

namespace content::art {

// The pause button: a soft dark rounded square with two light bars. Made once, shared.
std::shared_ptr<engine::Texture> pauseIcon();

}  // namespace content::art
