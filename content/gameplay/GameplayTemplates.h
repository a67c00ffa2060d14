#pragma once

#include "content/gameplay/MazeGeometry.h"

namespace engine {
class Runtime;
}

namespace content {

// The templates of play: "Engine", "Maze", "Characters/Player", "Playfield", "HUD", the three
// particle effects, and the two cameras of the first scene.
void registerGameplayTemplates(engine::Runtime& runtime);
// "Maze" built with this layout in place of the game's own (MazeLayout.h); the maze search tries
// its candidates on the real play engine this way.
void registerMazeTemplate(engine::Runtime& runtime, const maze::Layout& layout);

inline constexpr const char* kMainCameraTemplate = "Cameras/MainCamera";
inline constexpr const char* kMenuCameraTemplate = "Cameras/MenuCamera";
// The menu camera sees 10.24 world units from top to bottom: a hundred pixels a unit on the
// reference screen of 768 x 1024.
inline constexpr float kMenuCameraSize = 5.12f;

}  // namespace content
