#pragma once

#include <functional>
#include <string>

#include <vector>

#include "content/Layers.h"
#include "content/menus/MenuManagerObject.h"
#include "content/menus/MenuTemplates.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Screen.h"
#include "src/core/clNotification.h"
#include "src/core/clNotificationCenter.h"
#include "src/core/clGameRefs.h"
#include "src/menus/clMenuManager.h"
#include "src/menus/clSwipeControl.h"
#include "src/menus/popups/clPopupManager.h"

namespace menutest {

// The menu camera's half height in the game.
constexpr float kMenuCameraSize = 5.12f;

// A runtime with a portrait screen and an orthographic menu camera, with the menu templates.
class MenuWorld {
public:
    engine::Runtime rt;
    engine::SceneObject* cameraObject = nullptr;
    engine::Camera* camera = nullptr;
    clMenuManager* manager = nullptr;
    clPopupManager* popups = nullptr;

    explicit MenuWorld(int width = 768, int height = 1024) {
        clGameRefs::mClear();
        // A carousel of an earlier run is gone: this clears its grip.
        clSwipeControl::SwipeControlHasInputLock();
        content::registerLayers();
        content::registerMenuTemplates(rt);
        engine::Screen::of(rt).setSize(width, height);
        cameraObject = &rt.scene().create("MenuCamera");
        cameraObject->transform().setPosition({0.0f, 0.0f, -10.0f});
        camera = &cameraObject->addComponent<engine::Camera>();
        camera->orthographicSize = kMenuCameraSize;
    }
    ~MenuWorld() { clGameRefs::mClear(); }

    // The "MenuManager" object of the first scene: the menu manager with its popup manager.
    clMenuManager& addMenuManager(std::vector<std::string> subMenus = {}, bool withPopupManager = true) {
        engine::SceneObject& root = build(
            [&](engine::SceneObject& o) {
                content::buildMenuManager(o, camera, {.subMenus = std::move(subMenus), .withPopupManager = withPopupManager});
            },
            "MenuManager");
        manager = root.getComponent<clMenuManager>();
        popups = root.getComponent<clPopupManager>();
        return *manager;
    }
    // The menu manager initialised and idle with no screen, its popup manager ready.
    clMenuManager& addIdleMenuManager(std::vector<std::string> subMenus = {}) {
        addMenuManager(std::move(subMenus));
        step();
        manager->initializationMenuIndex = clMenuManager::SUB_IDX_NONE;
        manager->Initialize();
        step();
        return *manager;
    }

    // Registers `builder` as a template and instantiates it, so that its fields are set before
    // the behaviours' creation moments run, as with every menu template.
    engine::SceneObject& build(const std::function<void(engine::SceneObject&)>& builder,
                               const std::string& name = "Widget") {
        const std::string path = "Tests/" + name + std::to_string(++builds_);
        rt.templates().add(path, [name, builder](engine::Scene& scene) -> engine::SceneObject& {
            engine::SceneObject& root = scene.create(name);
            builder(root);
            return root;
        });
        return *rt.scene().instantiate(path);
    }

    void step(float dt = 1.0f / 60.0f) { rt.step(dt); }
    void steps(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) rt.step(dt);
    }

    // Screen pixels of a world point, for feeding touches.
    engine::Vec2 screenOf(engine::Vec2 world) const { return camera->worldToScreenPoint({world, 0.0f}).xy(); }
    void touchDown(engine::Vec2 world, int id = 1) { engine::InputState::of(rt).touchDown(id, screenOf(world)); }
    void touchMove(engine::Vec2 world, int id = 1) { engine::InputState::of(rt).touchMove(id, screenOf(world)); }
    void touchUp(engine::Vec2 world, int id = 1) { engine::InputState::of(rt).touchUp(id, screenOf(world)); }

private:
    int builds_ = 0;
};

}  // namespace menutest
