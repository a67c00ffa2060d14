#pragma once

#include <functional>
#include <string>

#include "content/Layers.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/Runtime.h"
#include "src/gameplay/clGameRefs.h"

namespace menutest {

// A runtime with a portrait screen and an orthographic camera, as the menus see them.
class MenuWorld {
public:
    engine::Runtime rt;
    engine::SceneObject* cameraObject = nullptr;
    engine::Camera* camera = nullptr;

    explicit MenuWorld(int width = 768, int height = 1024) {
        clGameRefs::mClear();
        content::registerLayers();
        rt.input().setScreenSize(width, height);
        cameraObject = &rt.scene().create("MenuCamera");
        cameraObject->transform().setPosition({0.0f, 0.0f, -10.0f});
        camera = &cameraObject->addComponent<engine::Camera>();
        camera->orthographicSize = 5.0f;
    }
    ~MenuWorld() { clGameRefs::mClear(); }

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
    void touchDown(engine::Vec2 world, int id = 1) { rt.input().touchDown(id, screenOf(world)); }
    void touchMove(engine::Vec2 world, int id = 1) { rt.input().touchMove(id, screenOf(world)); }
    void touchUp(engine::Vec2 world, int id = 1) { rt.input().touchUp(id, screenOf(world)); }

private:
    int builds_ = 0;
};

}  // namespace menutest
