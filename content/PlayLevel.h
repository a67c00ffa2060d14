#pragma once

namespace engine {
class Runtime;
}

class clLevelRunner;

namespace content {

// The scene of a run straight into one level: what the start-up would make (the two cameras,
// the playfield, the sound and profile managers) and the runner that plays level `level`
// (0 to 15) again and again. Templates must be registered already.
clLevelRunner& buildPlayLevelScene(engine::Runtime& runtime, int level);

}  // namespace content
