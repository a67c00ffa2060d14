#include "engine/physics/Physics2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/platform/Log.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

constexpr float kMinExtent = 1e-4f;

uint64_t key(const Collider2D& c) {
    const Handle h = c.handle();
    return (static_cast<uint64_t>(h.generation) << 32) | h.index;
}

bool participates(const Collider2D& c) {
    return c.enabled() && c.sceneObject().activeInHierarchy();
}

b2Body* bodyOf(void* body) { return static_cast<b2Body*>(body); }

Collider2D* colliderOf(b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(f->GetBody()->GetUserData().pointer);
}

}  // namespace

Collider2D::~Collider2D() = default;

void Collider2D::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    Transform::markChanged();
}

void Collider2D::onAttached() { runtime().physics().add(*this); }

void Collider2D::onDetached() { runtime().physics().remove(*this); }

Collider2D* Physics2D::overlapPoint(Vec2 point, uint32_t layerMask) {
    Runtime* r = Runtime::currentOrNull();
    return r ? r->physics().overlapPoint(point, layerMask) : nullptr;
}

std::optional<RaycastHit2D> Physics2D::raycast(Vec2 origin, Vec2 direction, float distance,
                                               uint32_t layerMask) {
    Runtime* r = Runtime::currentOrNull();
    if (!r) return std::nullopt;
    return r->physics().raycast(origin, direction, distance, layerMask);
}

struct PhysicsWorld::Impl {
    struct Pair {
        uint64_t a, b;
        Collider2D* ca;
        Collider2D* cb;
        bool operator<(const Pair& o) const { return a != o.a ? a < o.a : b < o.b; }
        bool operator==(const Pair& o) const { return a == o.a && b == o.b; }
    };

    b2World world{b2Vec2(0.0f, 0.0f)};
    std::vector<Collider2D*> colliders;
    uint64_t syncedStamp = 0;
    std::vector<Pair> touching;  // sorted
    std::vector<Pair> found;
    std::vector<Pair> entered;

    void rebuildFixture(Collider2D& c, b2Body* body, Vec3 scale);
};

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::add(Collider2D& collider) {
    b2BodyDef def;
    def.type = b2_staticBody;
    def.enabled = false;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&collider);
    collider.body_ = impl_->world.CreateBody(&def);
    collider.syncedStamp_ = 0;
    collider.syncedScale_ = {0.0f, 0.0f, 0.0f};
    impl_->colliders.push_back(&collider);
    Transform::markChanged();
}

void PhysicsWorld::remove(Collider2D& collider) {
    if (collider.body_) impl_->world.DestroyBody(bodyOf(collider.body_));
    collider.body_ = nullptr;
    std::erase(impl_->colliders, &collider);
    std::erase_if(impl_->touching, [&](const Impl::Pair& p) { return p.ca == &collider || p.cb == &collider; });
}

void PhysicsWorld::Impl::rebuildFixture(Collider2D& c, b2Body* body, Vec3 scale) {
    while (b2Fixture* f = body->GetFixtureList()) body->DestroyFixture(f);
    const float sx = std::fabs(scale.x), sy = std::fabs(scale.y);
    const b2Vec2 center(c.offset.x * scale.x, c.offset.y * scale.y);
    b2FixtureDef fd;
    fd.isSensor = c.isTrigger;
    if (auto* box = dynamic_cast<BoxCollider2D*>(&c)) {
        b2PolygonShape shape;
        shape.SetAsBox(std::max(kMinExtent, 0.5f * box->size.x * sx),
                       std::max(kMinExtent, 0.5f * box->size.y * sy), center, 0.0f);
        fd.shape = &shape;
        body->CreateFixture(&fd);
    } else if (auto* circle = dynamic_cast<CircleCollider2D*>(&c)) {
        b2CircleShape shape;
        shape.m_p = center;
        shape.m_radius = std::max(kMinExtent, circle->radius * std::max(sx, sy));
        fd.shape = &shape;
        body->CreateFixture(&fd);
    } else if (auto* poly = dynamic_cast<PolygonCollider2D*>(&c)) {
        if (poly->points.size() < 3 || poly->points.size() > b2_maxPolygonVertices) {
            log("WARNING: a polygon collider needs 3 to 8 points: " + c.sceneObject().name());
            return;
        }
        b2Vec2 pts[b2_maxPolygonVertices];
        for (size_t i = 0; i < poly->points.size(); ++i)
            pts[i] = b2Vec2(poly->points[i].x * scale.x, poly->points[i].y * scale.y);
        b2PolygonShape shape;
        shape.Set(pts, static_cast<int32>(poly->points.size()));
        fd.shape = &shape;
        body->CreateFixture(&fd);
    }
}

void PhysicsWorld::syncAll() {
    const uint64_t stamp = Transform::changeStamp();
    if (stamp == impl_->syncedStamp) return;
    impl_->syncedStamp = stamp;
    for (Collider2D* c : impl_->colliders) {
        b2Body* body = bodyOf(c->body_);
        const Transform& t = c->transform();
        const Vec3 scale = t.lossyScale();
        const bool flat = std::fabs(scale.x) < kMinExtent || std::fabs(scale.y) < kMinExtent;
        const bool on = participates(*c) && !flat;
        if (!on) {
            if (body->IsEnabled()) body->SetEnabled(false);
            continue;
        }
        if (!(scale == c->syncedScale_) || body->GetFixtureList() == nullptr) {
            impl_->rebuildFixture(*c, body, scale);
            c->syncedScale_ = scale;
        }
        const Vec3 p = t.position();
        body->SetTransform(b2Vec2(p.x, p.y), t.rotation() * kDegToRad);
        if (!body->IsEnabled()) body->SetEnabled(true);
    }
}

void PhysicsWorld::step() {
    syncAll();
    deliverTriggers();
}

void PhysicsWorld::deliverTriggers() {
    Impl& m = *impl_;
    m.found.clear();
    for (Collider2D* c : m.colliders) {
        if (!c->isTrigger) continue;
        b2Body* body = bodyOf(c->body_);
        if (!body->IsEnabled()) continue;
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
            struct Query : b2QueryCallback {
                b2Fixture* self;
                Collider2D* selfCollider;
                std::vector<Impl::Pair>* out;
                bool ReportFixture(b2Fixture* other) override {
                    Collider2D* oc = colliderOf(other);
                    if (other->GetBody() == self->GetBody() ||
                        &oc->sceneObject() == &selfCollider->sceneObject())
                        return true;
                    if (!b2TestOverlap(self->GetShape(), 0, other->GetShape(), 0,
                                       self->GetBody()->GetTransform(), other->GetBody()->GetTransform()))
                        return true;
                    const uint64_t ka = key(*selfCollider), kb = key(*oc);
                    if (ka < kb)
                        out->push_back({ka, kb, selfCollider, oc});
                    else
                        out->push_back({kb, ka, oc, selfCollider});
                    return true;
                }
            } query;
            query.self = f;
            query.selfCollider = c;
            query.out = &m.found;
            m.world.QueryAABB(&query, f->GetAABB(0));
        }
    }
    std::sort(m.found.begin(), m.found.end());
    m.found.erase(std::unique(m.found.begin(), m.found.end()), m.found.end());
    m.entered.clear();
    std::set_difference(m.found.begin(), m.found.end(), m.touching.begin(), m.touching.end(),
                        std::back_inserter(m.entered));
    m.touching.swap(m.found);

    for (const Impl::Pair& p : m.entered) {
        auto tell = [](Collider2D& receiver, Collider2D& other) {
            SceneObject& o = receiver.sceneObject();
            for (size_t i = 0; i < o.components().size(); ++i) {
                auto* b = dynamic_cast<Behaviour*>(o.components()[i].get());
                if (b && b->hasBeenCreated() && o.activeInHierarchy()) b->onTriggerEnter(other);
            }
        };
        tell(*p.ca, *p.cb);
        tell(*p.cb, *p.ca);
    }
}

Collider2D* PhysicsWorld::overlapPoint(Vec2 point, uint32_t layerMask) {
    syncAll();
    struct Query : b2QueryCallback {
        b2Vec2 p;
        uint32_t mask;
        Collider2D* best = nullptr;
        float bestZ = 0.0f;
        bool ReportFixture(b2Fixture* f) override {
            Collider2D* c = colliderOf(f);
            const int layer = c->sceneObject().layer();
            if (layer < 0 || layer > 31 || !(mask & (1u << layer))) return true;
            if (!participates(*c) || !f->TestPoint(p)) return true;
            const float z = c->transform().position().z;
            if (!best || z < bestZ) {
                best = c;
                bestZ = z;
            }
            return true;
        }
    } query;
    query.p = b2Vec2(point.x, point.y);
    query.mask = layerMask;
    b2AABB box;
    box.lowerBound = b2Vec2(point.x - 1e-4f, point.y - 1e-4f);
    box.upperBound = b2Vec2(point.x + 1e-4f, point.y + 1e-4f);
    impl_->world.QueryAABB(&query, box);
    return query.best;
}

std::optional<RaycastHit2D> PhysicsWorld::raycast(Vec2 origin, Vec2 direction, float distance,
                                                  uint32_t layerMask) {
    const float len = direction.length();
    if (len <= 0.0f || distance <= 0.0f) return std::nullopt;
    syncAll();
    struct Cast : b2RayCastCallback {
        uint32_t mask;
        std::optional<RaycastHit2D> hit;
        float total = 0.0f;
        float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2&, float fraction) override {
            Collider2D* c = colliderOf(f);
            const int layer = c->sceneObject().layer();
            if (layer < 0 || layer > 31 || !(mask & (1u << layer)) || !participates(*c)) return -1.0f;
            hit = RaycastHit2D{c, {point.x, point.y}, fraction * total};
            return fraction;
        }
    } cast;
    cast.mask = layerMask;
    cast.total = distance;
    const Vec2 end = origin + direction * (distance / len);
    impl_->world.RayCast(&cast, b2Vec2(origin.x, origin.y), b2Vec2(end.x, end.y));
    return cast.hit;
}

}  // namespace engine
