/*
 * Keeps an object's local placement and works out world values from it. No world value is cached:
 * each query climbs the parent chain through the scene object, which owns the hierarchy, so cost
 * grows with depth. The world setters convert to local values and end in the local setters, where
 * the shared change stamp is raised.
 */
#include "engine/scene/Transform.h"

#include <cmath>
#include <cstring>

#include "engine/scene/SceneObject.h"

namespace engine {

void Transform::setLocalPosition(Vec3 p) {
    localPosition_ = p;
    ++changeStamp_;
}

void Transform::setLocalRotation(float degrees) {
    localRotation_ = degrees;
    ++changeStamp_;
}

void Transform::setLocalScale(Vec3 s) {
    localScale_ = s;
    ++changeStamp_;
}

Affine2 Transform::localToWorld() const {
    const Affine2 local =
        Affine2::trs(localPosition_.xy(), localRotation_, {localScale_.x, localScale_.y});
    const Transform* p = parent();
    return p ? p->localToWorld() * local : local;
}

float Transform::worldZScale() const {
    const Transform* p = parent();
    return p ? p->worldZScale() * localScale_.z : localScale_.z;
}

float Transform::worldZ() const {
    const Transform* p = parent();
    // The local z is stretched by the parent's scale before the parent's z is added: a parent at z
    // 10 with z scale 2 puts a child of local z 3 at 16.
    return p ? p->worldZ() + localPosition_.z * p->worldZScale() : localPosition_.z;
}

Vec3 Transform::position() const {
    const Affine2 m = localToWorld();
    return {m.tx, m.ty, worldZ()};
}

void Transform::setPosition(Vec3 world) {
    const Transform* p = parent();
    if (!p) {
        setLocalPosition(world);
        return;
    }
    const Vec2 local = p->localToWorld().inverse().apply(world.xy());
    const float zs = p->worldZScale();
    // A parent flattened to z scale 0 has no inverse, so the local z falls back to 0 instead of
    // dividing by zero.
    const float z = zs != 0.0f ? (world.z - p->worldZ()) / zs : 0.0f;
    setLocalPosition({local.x, local.y, z});
}

float Transform::rotation() const {
    const Transform* p = parent();
    return p ? p->rotation() + localRotation_ : localRotation_;
}

// Angles simply add along the chain and are not wrapped: with the parent at 30 degrees, asking for
// 90 stores 60.
void Transform::setRotation(float worldDegrees) {
    const Transform* p = parent();
    setLocalRotation(p ? worldDegrees - p->rotation() : worldDegrees);
}

Vec3 Transform::lossyScale() const {
    const Affine2 m = localToWorld();
    // Undo the world rotation; what is left on the diagonal is the scale.
    const float r = -rotation() * kDegToRad;
    const float cs = std::cos(r), sn = std::sin(r);
    // Only the two diagonal terms are worked out, so the skew that a rotated child gets from an
    // unevenly scaled parent does not show in the result.
    const float sx = cs * m.a - sn * m.b;
    const float sy = sn * m.c + cs * m.d;
    return {sx, sy, worldZScale()};
}

Vec3 Transform::transformPoint(Vec3 local) const {
    const Vec2 p = localToWorld().apply(local.xy());
    return {p.x, p.y, worldZ() + local.z * worldZScale()};
}

Vec3 Transform::inverseTransformPoint(Vec3 world) const {
    const Vec2 p = localToWorld().inverse().apply(world.xy());
    const float zs = worldZScale();
    return {p.x, p.y, zs != 0.0f ? (world.z - worldZ()) / zs : 0.0f};
}

Transform* Transform::parent() const {
    SceneObject* p = sceneObject().parent();
    return p ? &p->transform() : nullptr;
}

void Transform::setParent(Transform* parent, bool keepWorldPosition) {
    sceneObject().setParent(parent ? &parent->sceneObject() : nullptr, keepWorldPosition);
}

int Transform::childCount() const {
    return static_cast<int>(sceneObject().children().size());
}

Transform* Transform::child(int index) const {
    const auto& kids = sceneObject().children();
    // An index out of range gives null, so callers can probe without checking childCount first.
    if (index < 0 || index >= static_cast<int>(kids.size())) return nullptr;
    return &kids[static_cast<size_t>(index)]->transform();
}

Transform* Transform::find(const char* name) const {
    SceneObject* c = sceneObject().findChild(name);
    return c ? &c->transform() : nullptr;
}

}  // namespace engine
