#pragma once

#include <cstdint>

#include "engine/scene/Component.h"
#include "engine/scene/Math.h"

namespace engine {

// Position, rotation about the viewing axis (degrees, counter-clockwise) and scale of a scene
// object, local to its parent. World values are composed from the chain of parents on demand.
class Transform : public Component {
public:
    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p);
    float localRotation() const { return localRotation_; }
    void setLocalRotation(float degrees);
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s);

    Vec3 position() const;
    void setPosition(Vec3 world);
    float rotation() const;
    void setRotation(float worldDegrees);
    // The world scale, read off the chain of parents (as exact as a rotated, scaled parent allows).
    Vec3 lossyScale() const;
    void translate(Vec3 delta) { setLocalPosition(localPosition_ + delta); }

    // Local-to-world map in the plane; z is composed separately (parent z + local z x parent z scale).
    Affine2 localToWorld() const;
    Vec3 transformPoint(Vec3 local) const;
    Vec3 inverseTransformPoint(Vec3 world) const;

    Transform* parent() const;
    void setParent(Transform* parent, bool keepWorldPosition = true);
    int childCount() const;
    Transform* child(int index) const;
    // The first direct child of that name.
    Transform* find(const char* name) const;

    // Bumped by every change of any transform, active flag, parent or collider switch: lets
    // physics skip its work when nothing moved.
    static uint64_t changeStamp() { return changeStamp_; }
    static void markChanged() { ++changeStamp_; }

private:
    float worldZ() const;
    float worldZScale() const;

    Vec3 localPosition_{};
    float localRotation_ = 0.0f;
    Vec3 localScale_{1.0f, 1.0f, 1.0f};
    static inline uint64_t changeStamp_ = 1;
};

}  // namespace engine
