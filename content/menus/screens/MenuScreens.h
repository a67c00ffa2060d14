/*
 * Declares one function per menu screen; each takes the scene to build in and returns a screen's
 * object by reference, so all share one signature and can sit in one table of builders.
 */
#pragma once

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

// The builders of the screens' templates, one per screen.
namespace content::menus::screens {

engine::SceneObject& buildMainScreen(engine::Scene& scene);
engine::SceneObject& buildOptionsScreen(engine::Scene& scene);
engine::SceneObject& buildPauseScreen(engine::Scene& scene);
engine::SceneObject& buildTutorialScreen(engine::Scene& scene);
engine::SceneObject& buildLevelSelectScreen(engine::Scene& scene);
engine::SceneObject& buildVictoryScreen(engine::Scene& scene);
engine::SceneObject& buildGameOverScreen(engine::Scene& scene);

}  // namespace content::menus::screens
