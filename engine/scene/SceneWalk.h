#pragma once

#include "engine/scene/Scene.h"

namespace engine {

// Calls `f` for every component of type T in the scene, inactive objects included; stages use
// it to pick up what was made before they were installed.
template <class T, class F>
void forEachComponent(const Scene& scene, F&& f) {
    struct Walker {
        F& f;
        void visit(SceneObject& o) {
            for (const auto& c : o.components())
                if (auto* t = dynamic_cast<T*>(c.get())) f(*t);
            for (SceneObject* child : o.children()) visit(*child);
        }
    } walker{f};
    for (SceneObject* root : scene.roots()) walker.visit(*root);
}

}  // namespace engine
