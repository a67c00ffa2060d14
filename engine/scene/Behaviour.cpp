/*
 * Registers a behaviour with its object's scene while attached, and passes delayed tasks to the
 * runtime along with their behaviour.
 */
#include "engine/scene/Behaviour.h"

#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"

namespace engine {

void Behaviour::onAttached() { sceneObject().scene().registerBehaviour(*this); }

void Behaviour::onDetached() { sceneObject().scene().unregisterBehaviour(*this); }

void Behaviour::runAfter(float seconds, std::function<void()> task) {
    runtime().runAfter(*this, seconds, std::move(task));
}

}  // namespace engine
