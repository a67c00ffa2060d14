/*
 * Builds the object that carries the menu manager and, if asked for, the popup manager beside it.
 * The registered template finds the camera, creates the root and hands both to buildMenuManager(),
 * which fills in the template names and links the components.
 */
#include "content/menus/MenuManagerObject.h"

#include "content/menus/MenuTemplates.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "src/menus/clMenuManager.h"
#include "src/menus/popups/clPopupManager.h"

namespace content {

std::vector<std::string> subMenuNames() {
    // Indexed by SUB_IDX_MAIN_MENU, _OPTIONS, _GAME_OVER, _VICTORY, _TUTORIAL, _PAUSE, _LEVEL_SELECT.
    return {"SubMain", "SubOptions", "SubGameOver", "SubVictory", "SubTutorial", "SubPause", "SubLevelSelect"};
}

void buildMenuManager(engine::SceneObject& root, engine::Camera* menuCamera, const MenuManagerSetup& setup) {
    auto& menus = root.addComponent<clMenuManager>();
    menus.pSubMenus = setup.subMenus;
    menus.SubMenuShadowPrefab = kSubMenuShadowTemplate;
    menus.pMenuCameraObject = menuCamera;
    if (!setup.withPopupManager) return;
    auto& popups = root.addComponent<clPopupManager>();
    popups.pPopupDefinitions = popupDefinitions();
    popups.pShadowPrefab = kPopupShadowTemplate;
    // The menu manager points to a component on its own root, so the two belong to the same
    // object.
    menus.pPopupManager = &popups;
}

void registerMenuManagerTemplate(engine::TemplateRegistry& templates) {
    templates.add(kMenuManagerTemplate, [](engine::Scene& scene) -> engine::SceneObject& {
        // Looked up at each build, not at registration: the scene must already hold MenuCamera by
        // then, or the manager gets a null camera.
        engine::Camera* camera = nullptr;
        if (engine::SceneObject* cameraObject = scene.find("MenuCamera"))
            camera = cameraObject->getComponent<engine::Camera>();
        engine::SceneObject& root = scene.create(kMenuManagerName);
        buildMenuManager(root, camera);
        return root;
    });
}

}  // namespace content
