#pragma once

#include <string>

#include "engine/scene/Math.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

class clMenuPositionComponent;

namespace content::menus {

// Where a screen waits while it is not shown. Screens lie in the menus' design box (MenuLayout.h);
// these places are off every supported screen.
namespace offstage {
constexpr engine::Vec3 kLeft{-8.0f, 0.0f, 0.0f};
constexpr engine::Vec3 kRight{8.0f, 0.0f, 0.0f};
constexpr engine::Vec3 kAbove{0.0f, 12.0f, 0.0f};
}  // namespace offstage

// The frame every screen is built in: a root on the menus' layer that carries the main pivot
// (the spring and the position animator that carry the whole screen in from `hidden` and back),
// and an empty "Content" node under it for what the screen shows. The screen's own behaviour
// goes on the root.
struct ScreenFrame {
    engine::SceneObject& root;
    clMenuPositionComponent& pivot;
    engine::SceneObject& content;
};
ScreenFrame buildScreenFrame(engine::Scene& scene, std::string name, engine::Vec3 hidden);

}  // namespace content::menus
