#pragma once

namespace engine {
class Runtime;
}

namespace content {

// Registers every object template of the game with the runtime, and the game's layers and
// sorting layers.
void registerAll(engine::Runtime& runtime);

}  // namespace content
