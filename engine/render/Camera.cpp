/*
 * Maps between screen pixels and world units for an orthographic view centred on the camera's
 * position. Both conversions share pixelsPerUnit() and are inverses of each other. Attaching
 * enters the camera in the runtime's CameraList, which holds bare pointers, so detaching has to
 * take it out.
 */
#include "engine/render/Camera.h"

#include "engine/render/CameraList.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Screen.h"

namespace engine {

Camera::~Camera() = default;

void Camera::onAttached() { CameraList::of(runtime()).add(*this); }

void Camera::onDetached() { CameraList::of(runtime()).remove(*this); }

float Camera::aspect() const {
    const Screen& screen = Screen::of(runtime());
    return static_cast<float>(screen.width()) / static_cast<float>(screen.height());
}

float Camera::pixelsPerUnit() const {
    // A zero or negative size would divide by zero or mirror the view. With size 5 and a height of
    // 1000, a unit covers 100 pixels.
    const float size = orthographicSize > 0.0f ? orthographicSize : 1e-6f;
    return static_cast<float>(Screen::of(runtime()).height()) / (2.0f * size);
}

Vec3 Camera::screenToWorldPoint(Vec3 screen) const {
    const Screen& size = Screen::of(runtime());
    const Vec3 eye = transform().position();
    const float ppu = pixelsPerUnit();
    return {eye.x + (screen.x - 0.5f * static_cast<float>(size.width())) / ppu,
            eye.y + (screen.y - 0.5f * static_cast<float>(size.height())) / ppu, eye.z + screen.z};
}

Vec3 Camera::worldToScreenPoint(Vec3 world) const {
    const Screen& screen = Screen::of(runtime());
    const Vec3 eye = transform().position();
    const float ppu = pixelsPerUnit();
    return {(world.x - eye.x) * ppu + 0.5f * static_cast<float>(screen.width()),
            (world.y - eye.y) * ppu + 0.5f * static_cast<float>(screen.height()), world.z - eye.z};
}

}  // namespace engine
