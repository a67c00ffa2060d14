/*
 * Moves its object once, before the first step, to the right edge of the camera's view at the
 * height of the HUD's level number; without a HUD on the parent, or without that label, it stays
 * put.
 */
#include "content/gameplay/PausePlacement.h"

#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "src/gameplay/clHUD.h"

namespace content {

void PausePlacement::beforeFirstStep() {
    engine::SceneObject* hudObject = sceneObject().parent();
    const clHUD* hud = hudObject ? hudObject->getComponent<clHUD>() : nullptr;
    const engine::Transform* level = hud ? hud->pLevel.pTransform.get() : nullptr;
    if (!level) return;
    const engine::Camera* camera = hud->pCamera.get();
    const engine::Vec3 at = transform().position();
    // Half the view's width less the margin, for a camera centred on x 0: half height 5 at aspect
    // 0.5 gives 2.5 - 0.42 = 2.08.
    const float x = camera ? camera->orthographicSize * camera->aspect() - kMargin : at.x;
    transform().setPosition({x, level->position().y, at.z});
}

}  // namespace content
