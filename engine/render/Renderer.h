#pragma once

#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/Math.h"

namespace engine {

// Base of everything a camera draws. Cameras draw the renderers of the layers in their mask,
// sorted by sorting layer, then sorting order, then depth (farther first).
class Renderer : public Component {
public:
    ~Renderer() override;

    bool enabled = true;
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    int sortingLayer = 0;  // an id of SortingLayers
    int sortingOrder = 0;
    void setSortingLayerName(std::string_view name);

protected:
    void onAttached() override;
    void onDetached() override;

private:
    friend class DrawStage;
    int drawSlot_ = -1;  // place in the draw stage's list, -1 when not listed
};

}  // namespace engine
