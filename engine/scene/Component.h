#pragma once

#include <memory>
#include <vector>

#include "engine/scene/Ref.h"

namespace engine {

class SceneObject;
class Transform;
class Runtime;
class Component;

// The components of a scene object, in their order on it.
const std::vector<std::unique_ptr<Component>>& componentsOf(const SceneObject& object);

// Anything attached to a scene object: transforms, behaviours, renderers, colliders, cameras,
// audio sources. The scene object owns its components; they go with it.
class Component : public Object {
public:
    ~Component() override = default;

    SceneObject& sceneObject() const { return *owner_; }
    Transform& transform() const;
    Runtime& runtime() const;

    // The first component of type T on the same scene object, or null.
    template <class T>
    T* getComponent() const {
        for (const auto& c : componentsOf(*owner_))
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }

protected:
    // Called once the component sits on its scene object, before any moment of a behaviour:
    // engine parts register themselves here with the runtime.
    virtual void onAttached() {}
    // Called when the scene object is destroyed, before any component of it is deleted.
    virtual void onDetached() {}

private:
    friend class SceneObject;
    friend class Scene;
    SceneObject* owner_ = nullptr;
};

}  // namespace engine
