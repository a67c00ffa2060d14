#include "engine/render/Camera.h"

#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"

namespace engine {

Camera::~Camera() = default;

void Camera::onAttached() { runtime().addCamera(*this); }

void Camera::onDetached() { runtime().removeCamera(*this); }

float Camera::aspect() const {
    const InputState& in = runtime().input();
    return static_cast<float>(in.screenWidth()) / static_cast<float>(in.screenHeight());
}

float Camera::pixelsPerUnit() const {
    const float size = orthographicSize > 0.0f ? orthographicSize : 1e-6f;
    return static_cast<float>(runtime().input().screenHeight()) / (2.0f * size);
}

Vec3 Camera::screenToWorldPoint(Vec3 screen) const {
    const InputState& in = runtime().input();
    const Vec3 eye = transform().position();
    const float ppu = pixelsPerUnit();
    return {eye.x + (screen.x - 0.5f * static_cast<float>(in.screenWidth())) / ppu,
            eye.y + (screen.y - 0.5f * static_cast<float>(in.screenHeight())) / ppu, eye.z + screen.z};
}

Vec3 Camera::worldToScreenPoint(Vec3 world) const {
    const InputState& in = runtime().input();
    const Vec3 eye = transform().position();
    const float ppu = pixelsPerUnit();
    return {(world.x - eye.x) * ppu + 0.5f * static_cast<float>(in.screenWidth()),
            (world.y - eye.y) * ppu + 0.5f * static_cast<float>(in.screenHeight()), world.z - eye.z};
}

}  // namespace engine
