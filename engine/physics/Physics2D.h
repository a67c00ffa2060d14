#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/FrameStage.h"
#include "engine/scene/Math.h"

namespace engine {

class PhysicsWorld;
class Runtime;

// A 2D collision shape that follows its scene object's world pose (position, rotation, scale).
// Colliders of inactive objects, and disabled ones, take part in nothing.
class Collider2D : public Component {
public:
    ~Collider2D() override;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // A trigger volume reports entries instead of blocking.
    bool isTrigger = false;
    Vec2 offset{};

protected:
    void onAttached() override;
    void onDetached() override;

private:
    friend class PhysicsWorld;
    bool enabled_ = true;
    void* shape_ = nullptr;  // owned by the physics world
};

class BoxCollider2D : public Collider2D {
public:
    Vec2 size{1.0f, 1.0f};
};

class CircleCollider2D : public Collider2D {
public:
    float radius = 0.5f;
};

// A convex polygon of at most 8 points, in the object's local units, counter-clockwise.
class PolygonCollider2D : public Collider2D {
public:
    std::vector<Vec2> points;
};

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vec2 point{};
    float distance = 0.0f;
};

constexpr uint32_t kAllLayers = 0xFFFFFFFFu;

// Queries against the colliders of the current runtime.
class Physics2D {
public:
    // The collider at a world point; where several overlap, the one nearest the viewer (lowest
    // world z). Null when there is none.
    static Collider2D* overlapPoint(Vec2 point, uint32_t layerMask = kAllLayers);
    // The first collider that a ray from `origin` along `direction` meets within `distance`.
    // A ray that starts inside a collider does not hit that collider.
    static std::optional<RaycastHit2D> raycast(Vec2 origin, Vec2 direction, float distance,
                                               uint32_t layerMask = kAllLayers);
};

// Box2D behind the colliders of one runtime, as its physics stage: shapes follow the transforms,
// queries are answered and trigger entries found once per frame.
class PhysicsWorld : public FrameStage {
public:
    // The world of that runtime, made with its first collider.
    static PhysicsWorld& of(Runtime& runtime);
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void add(Collider2D& collider);
    void remove(Collider2D& collider);

    // Frame step 2: poses follow their objects, trigger entries are delivered.
    void stepPhysics() override;

    Collider2D* overlapPoint(Vec2 point, uint32_t layerMask);
    std::optional<RaycastHit2D> raycast(Vec2 origin, Vec2 direction, float distance,
                                        uint32_t layerMask);

private:
    struct Impl;
    void syncAll();
    void deliverTriggers();
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
