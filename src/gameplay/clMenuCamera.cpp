/*
 * Registers the menu camera and measures its view, then enlarges the view if the main camera
 * reports a tall, narrow screen. onCreate has to run first, as mSetViewSize returns at once
 * without pCamera.
 */
#include "src/gameplay/clMenuCamera.h"

#include "engine/platform/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "src/core/clGameRefs.h"
#include "src/gameplay/clMainCamera.h"

void clMenuCamera::onCreate() {
    pTransform = &transform();
    pCamera = getComponent<engine::Camera>();
    // The object is looked up by name in the scene; if none is found, the registered menu camera
    // is left unchanged.
    if (engine::SceneObject* named = sceneObject().scene().find("MenuCamera")) clGameRefs::pMenuCamera.mAssign(*named);
}

void clMenuCamera::beforeFirstStep() { mSetViewSize(); }

void clMenuCamera::mSetViewSize() {
    engine::Camera* camera = pCamera.get();
    if (!camera) return;
    pViewSize.pHeight = 2.0f * camera->orthographicSize;
    pViewSize.pWidth = pViewSize.pHeight * camera->aspect();
    const engine::Camera* mainCamera = clMainCamera::mRegisteredCamera();
    if (!mainCamera) return;
    const float aspect = mainCamera->aspect();
    // Both ends count. 1125 by 2436 pixels gives about 0.462 and matches; 9:16, at 0.5625, does
    // not.
    if (aspect >= 0.46f && aspect <= 0.51f) {
        isIphoneX = true;
        engine::log("iPhone X detected");
        camera->orthographicSize = 5.6f;
    }
}
