#pragma once

namespace content {

// Layers (what each camera sees, what the physics queries ask for) and sorting layers (drawing
// order within a camera), from back to front.
//   layers: 0 Default (play), 5 UI (menus), 8 Door, 9 SwipeControl
//   sorting: Default, Background, Maze, Player, Particles, HUD, Menu, Popup
constexpr int kLayerUI = 5;
constexpr int kLayerDoor = 8;
constexpr int kLayerSwipeControl = 9;

void registerLayers();

}  // namespace content
