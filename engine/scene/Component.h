#pragma once

#include "engine/scene/Ref.h"

namespace engine {

class SceneObject;
class Transform;
class Runtime;

// Anything attached to a scene object: transforms, behaviours, renderers, colliders, cameras,
// audio sources. The scene object owns its components; they go with it.
class Component : public Object {
public:
    ~Component() override = default;

    SceneObject& sceneObject() const { return *owner_; }
    Transform& transform() const;
    Runtime& runtime() const;

    template <class T>
    T* getComponent() const;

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
