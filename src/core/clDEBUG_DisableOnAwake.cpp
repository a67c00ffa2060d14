/*
 * Deactivates the owning scene object, not just this behaviour, from the creation callback.
 */
#include "src/core/clDEBUG_DisableOnAwake.h"

#include "engine/scene/SceneObject.h"

void clDEBUG_DisableOnAwake::onCreate() { sceneObject().setActive(false); }
