/*
 * Names two of the numbered layers and defines the sorting layers, listed in drawing order from
 * back to front.
 */
#include "content/Layers.h"

#include "engine/scene/Layers.h"

namespace content {

void registerLayers() {
    engine::Layers::define(kLayerDoor, "Door");
    engine::Layers::define(kLayerSwipeControl, "SwipeControl");
    for (const char* name : {"Background", "Maze", "Player", "Particles", "HUD", "Menu", "Popup"})
        engine::SortingLayers::define(name);
}

}  // namespace content
