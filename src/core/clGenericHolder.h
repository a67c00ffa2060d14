#pragma once

#include "engine/render/Renderer.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

// One registered scene object of the registry. It refers to the object and does not own it.
template <class T>
class clGenericHolder {
public:
    engine::Ref<engine::SceneObject> pObject;
    engine::Ref<engine::Transform> pTransform;
    engine::Ref<engine::Renderer> pMeshRender;
    // The engine has no animation component, so this stays null.
    engine::Ref<engine::Component> pAnimation;
    engine::Ref<T> pScript;

    void mAssign(engine::SceneObject& aObject) {
        pObject = &aObject;
        pTransform = &aObject.transform();
        pMeshRender = aObject.getComponent<engine::Renderer>();
        pAnimation = nullptr;
        pScript = aObject.getComponent<T>();
    }
};
