#pragma once

#include <cstdint>

#include "engine/scene/Component.h"
#include "engine/scene/Math.h"

namespace engine {

// An orthographic camera looking along +z from its object's position. It sees a band of
// 2 x orthographicSize world units in height and as wide as the screen's aspect makes it.
class Camera : public Component {
public:
    ~Camera() override;

    float orthographicSize = 5.0f;
    Color backgroundColor{0.0f, 0.0f, 0.0f, 1.0f};
    uint32_t cullingMask = 0xFFFFFFFFu;
    // Cameras draw in increasing depth; the first clears the screen with its background colour
    // when clearWithBackground is set, the others draw over it.
    int depth = 0;
    bool clearWithBackground = true;

    // Screen width / height.
    float aspect() const;
    // Screen pixels (origin bottom-left) to world; the result's z is the camera's z + screen.z.
    Vec3 screenToWorldPoint(Vec3 screen) const;
    Vec3 worldToScreenPoint(Vec3 world) const;
    float pixelsPerUnit() const;

protected:
    void onAttached() override;
    void onDetached() override;
};

}  // namespace engine
