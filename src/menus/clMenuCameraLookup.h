#pragma once

#include "engine/render/Camera.h"
#include "src/gameplay/clMainCamera.h"
#include "src/menus/clMenuManager.h"

// The camera a menu element reads: the game's main camera when asked, else the menu manager's
// menu camera. Null when the one asked for is not there.
inline engine::Camera* mLookupMenuCamera(bool useGameCamera) {
    if (useGameCamera) return clMainCamera::mRegisteredCamera();
    clMenuManager* manager = clMenuManager::GetInstance();
    return manager ? manager->pMenuCameraObject.get() : nullptr;
}
