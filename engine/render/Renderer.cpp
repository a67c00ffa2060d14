/*
 * Puts a renderer on the runtime's draw stage when it is attached and takes it off when detached,
 * doing nothing if there is no such stage.
 */
#include "engine/render/Renderer.h"

#include "engine/render/DrawStage.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Runtime.h"

namespace engine {

Renderer::~Renderer() = default;

void Renderer::setSortingLayerName(std::string_view name) { sortingLayer = SortingLayers::id(name); }

void Renderer::onAttached() {
    if (auto* stage = runtime().stage<DrawStage>()) stage->add(*this);
}

void Renderer::onDetached() {
    if (auto* stage = runtime().stage<DrawStage>()) stage->remove(*this);
}

}  // namespace engine
