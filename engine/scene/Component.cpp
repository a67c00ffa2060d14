/*
 * Reaches the transform and runtime through owner_, so the component must be attached first.
 */
#include "engine/scene/Component.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace engine {

Transform& Component::transform() const { return owner_->transform(); }

Runtime& Component::runtime() const { return owner_->scene().runtime(); }

}  // namespace engine
