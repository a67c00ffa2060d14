/*
 * Keeps one Box2D shape for each attached collider and answers point, ray and trigger queries from
 * a b2DynamicTree, with no Box2D world or bodies behind it. Colliders mark a change when they are
 * added, enabled or disabled, and syncAll brings shapes and tree up to date once Transform's
 * change stamp differs from the last one seen. Point and ray queries call syncAll themselves and
 * so need no physics step first. Trigger entries are found and delivered in stepPhysics alone, by
 * comparing this step's overlapping pairs with those of the step before.
 */
#include "engine/physics/Physics2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/platform/Log.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

constexpr float kMinExtent = 1e-4f;

// Without a world there is no collider to find.
PhysicsWorld* currentWorld() {
    Runtime* r = Runtime::currentOrNull();
    return r ? r->partIfMade<PhysicsWorld>() : nullptr;
}

// Generation in the high half, index in the low half: generation 2 and index 5 give
// 0x0000000200000005. A reused index with a new generation therefore counts as a different
// collider, and pairs sort without relying on addresses.
uint64_t key(const Collider2D& c) {
    const Handle h = c.handle();
    return (static_cast<uint64_t>(h.generation) << 32) | h.index;
}

bool participates(const Collider2D& c) {
    return c.enabled() && c.sceneObject().activeInHierarchy();
}

// A layer outside 0 to 31 matches no mask, not even kAllLayers; the range test must come first,
// since a shift by 32 or more is undefined. Layer 3 needs bit 0x8.
bool layerIn(const Collider2D& c, uint32_t mask) {
    const int layer = c.sceneObject().layer();
    return layer >= 0 && layer < 32 && (mask & (1u << layer)) != 0;
}

// The scale is worked out through sine and cosine and so carries rounding noise; an exact
// comparison would rebuild shapes whenever an object turns. The tolerance is 1e-5 up to size 1 and
// grows with it beyond: 0.001 at a scale of 100.
bool sameScale(Vec3 a, Vec3 b) {
    auto near = [](float x, float y) { return std::fabs(x - y) <= 1e-5f * std::max(1.0f, std::fabs(x)); };
    return near(a.x, b.x) && near(a.y, b.y);
}

}  // namespace

// What the world keeps of one collider: its shape in world units around the object's position,
// its world pose and its place in the tree (-1 while it takes part in nothing).
struct ColliderShape {
    Collider2D* collider = nullptr;
    b2PolygonShape polygon;
    b2CircleShape circle;
    // Points at polygon or circle in this same object, or is null while no usable shape is built.
    // A copied or moved ColliderShape would point into the old one.
    const b2Shape* shape = nullptr;
    b2Transform xf;
    // The scale the shape was last built with, which sync compares with the current one.
    Vec3 scale{0.0f, 0.0f, 0.0f};
    float z = 0.0f;
    int proxy = -1;
};

Collider2D::~Collider2D() = default;

void Collider2D::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Without this the stamp would stay the same and syncAll would skip the collider's entry into
    // the tree or its removal.
    Transform::markChanged();
}

void Collider2D::onAttached() { PhysicsWorld::of(runtime()).add(*this); }

void Collider2D::onDetached() { PhysicsWorld::of(runtime()).remove(*this); }

Collider2D* Physics2D::overlapPoint(Vec2 point, uint32_t layerMask) {
    PhysicsWorld* world = currentWorld();
    return world ? world->overlapPoint(point, layerMask) : nullptr;
}

std::optional<RaycastHit2D> Physics2D::raycast(Vec2 origin, Vec2 direction, float distance,
                                               uint32_t layerMask) {
    PhysicsWorld* world = currentWorld();
    if (!world) return std::nullopt;
    return world->raycast(origin, direction, distance, layerMask);
}

struct PhysicsWorld::Impl {
    // One overlap, whichever side found it: the smaller key goes first, and comparison uses the
    // keys alone. The pointers only serve to reach the colliders afterwards.
    struct Pair {
        uint64_t a, b;
        Collider2D* ca;
        Collider2D* cb;
        bool operator<(const Pair& o) const { return a != o.a ? a < o.a : b < o.b; }
        bool operator==(const Pair& o) const { return a == o.a && b == o.b; }
    };

    b2DynamicTree tree;
    std::vector<std::unique_ptr<ColliderShape>> shapes;
    uint64_t syncedStamp = 0;
    std::vector<Pair> touching;  // sorted
    std::vector<Pair> found;
    std::vector<Pair> entered;

    static ColliderShape& of(const Collider2D& c) { return *static_cast<ColliderShape*>(c.shape_); }
    void sync(ColliderShape& s);
    void buildShape(ColliderShape& s, Vec3 scale);
    void leaveTree(ColliderShape& s) {
        if (s.proxy >= 0) tree.DestroyProxy(s.proxy);
        s.proxy = -1;
    }
};

PhysicsWorld& PhysicsWorld::of(Runtime& runtime) { return runtime.part<PhysicsWorld>(); }

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}

// Defined here because unique_ptr needs the complete Impl to destroy it.
PhysicsWorld::~PhysicsWorld() = default;

// Only the record is made here. The shape is built in the next syncAll, so size, radius or points
// may still be set after attaching.
void PhysicsWorld::add(Collider2D& collider) {
    auto s = std::make_unique<ColliderShape>();
    s->collider = &collider;
    collider.shape_ = s.get();
    impl_->shapes.push_back(std::move(s));
    Transform::markChanged();
}

void PhysicsWorld::remove(Collider2D& collider) {
    if (!collider.shape_) return;
    Impl& m = *impl_;
    // The tree keeps a bare pointer to the ColliderShape, so its entry must go before the shape is
    // freed.
    m.leaveTree(Impl::of(collider));
    std::erase_if(m.shapes, [&](const std::unique_ptr<ColliderShape>& s) { return s->collider == &collider; });
    collider.shape_ = nullptr;
    // Pairs hold bare collider pointers too. Erasing keeps the rest in order, which the next
    // set_difference relies on.
    std::erase_if(m.touching, [&](const Impl::Pair& p) { return p.ca == &collider || p.cb == &collider; });
}

// Builds the shape in world units around the object's position, leaving rotation to s.xf. Extents
// use the absolute scale while the centre keeps its sign, so a mirrored object moves its offset to
// the other side: size 2, offset 0.5 and scale -3 give a half width of 3 and a centre at -1.5.
void PhysicsWorld::Impl::buildShape(ColliderShape& s, Vec3 scale) {
    Collider2D& c = *s.collider;
    const float sx = std::fabs(scale.x), sy = std::fabs(scale.y);
    const b2Vec2 center(c.offset.x * scale.x, c.offset.y * scale.y);
    s.shape = nullptr;
    if (auto* box = dynamic_cast<BoxCollider2D*>(&c)) {
        s.polygon.SetAsBox(std::max(kMinExtent, 0.5f * box->size.x * sx),
                           std::max(kMinExtent, 0.5f * box->size.y * sy), center, 0.0f);
        s.shape = &s.polygon;
    } else if (auto* circle = dynamic_cast<CircleCollider2D*>(&c)) {
        s.circle.m_p = center;
        // A Box2D circle cannot become an ellipse, so the larger axis decides: radius 0.5 at scale
        // (2, 3) becomes 1.5.
        s.circle.m_radius = std::max(kMinExtent, circle->radius * std::max(sx, sy));
        s.shape = &s.circle;
    } else if (auto* poly = dynamic_cast<PolygonCollider2D*>(&c)) {
        // The shape stays null, which keeps the collider out of the tree, and the next sync tries
        // again.
        if (poly->points.size() < 3 || poly->points.size() > b2_maxPolygonVertices) {
            log("WARNING: a polygon collider needs 3 to 8 points: " + c.sceneObject().name());
            return;
        }
        b2Vec2 pts[b2_maxPolygonVertices];
        for (size_t i = 0; i < poly->points.size(); ++i)
            pts[i] = b2Vec2((poly->points[i].x + c.offset.x) * scale.x, (poly->points[i].y + c.offset.y) * scale.y);
        // Set works out the convex hull itself, so the reversed winding of a mirrored scale does
        // no harm.
        s.polygon.Set(pts, static_cast<int32>(poly->points.size()));
        s.shape = &s.polygon;
    }
    s.scale = scale;
}

// Brings one collider's shape, pose and tree entry in line with its object; those that take no
// part leave the tree and keep their built shape for later.
void PhysicsWorld::Impl::sync(ColliderShape& s) {
    const Transform& t = s.collider->transform();
    const Affine2 m = t.localToWorld();
    const float degrees = t.rotation();
    const float r = degrees * kDegToRad;
    const float cs = std::cos(r), sn = std::sin(r);
    // Undo the world rotation; what is left on the diagonal is the world scale.
    const Vec3 scale{cs * m.a + sn * m.b, -sn * m.c + cs * m.d, 1.0f};
    const bool flat = std::fabs(scale.x) < kMinExtent || std::fabs(scale.y) < kMinExtent;
    if (!participates(*s.collider) || flat) {
        leaveTree(s);
        return;
    }
    // Position and rotation go into s.xf below, so moving or turning an object does not rebuild
    // its shape.
    if (!s.shape || !sameScale(scale, s.scale)) buildShape(s, scale);
    if (!s.shape) {
        leaveTree(s);
        return;
    }
    s.xf.Set(b2Vec2(m.tx, m.ty), r);
    s.z = t.position().z;
    b2AABB box;
    s.shape->ComputeAABB(&box, s.xf, 0);
    // The tree stores the address of s. It stays valid because shapes holds each one through a
    // unique_ptr, even when the vector grows.
    if (s.proxy < 0)
        s.proxy = tree.CreateProxy(box, &s);
    else
        tree.MoveProxy(s.proxy, box, b2Vec2(0.0f, 0.0f));
}

void PhysicsWorld::syncAll() {
    const uint64_t stamp = Transform::changeStamp();
    if (stamp == impl_->syncedStamp) return;
    // There is one stamp for all colliders, so a single change syncs every one. It is stored
    // before the loop, and a change made during the loop would be picked up by the next call.
    impl_->syncedStamp = stamp;
    for (auto& s : impl_->shapes) impl_->sync(*s);
}

void PhysicsWorld::stepPhysics() {
    syncAll();
    deliverTriggers();
}

// Tells of a pair once, in the first step it overlaps. If one step finds AB and the next finds AB
// and AC, the second reports only AC; AB is reported again only after a step without it.
void PhysicsWorld::deliverTriggers() {
    Impl& m = *impl_;
    m.found.clear();
    struct Query {
        b2DynamicTree* tree;
        ColliderShape* self;
        std::vector<Impl::Pair>* out;
        bool QueryCallback(int proxy) {
            auto* other = static_cast<ColliderShape*>(tree->GetUserData(proxy));
            // Colliders of one object do not trigger each other. Returning true just lets the tree
            // go on to the next candidate.
            if (other == self || &other->collider->sceneObject() == &self->collider->sceneObject()) return true;
            if (!b2TestOverlap(self->shape, 0, other->shape, 0, self->xf, other->xf)) return true;
            const uint64_t ka = key(*self->collider), kb = key(*other->collider);
            // Two overlapping triggers find each other from both sides. With the smaller key first
            // both results are equal, and the unique step below keeps one.
            if (ka < kb)
                out->push_back({ka, kb, self->collider, other->collider});
            else
                out->push_back({kb, ka, other->collider, self->collider});
            return true;
        }
    };
    for (auto& s : m.shapes) {
        if (!s->collider->isTrigger || s->proxy < 0) continue;
        Query q{&m.tree, s.get(), &m.found};
        // The tree's boxes are wider than the shapes, so this yields candidates only;
        // b2TestOverlap decides.
        m.tree.Query(&q, m.tree.GetFatAABB(s->proxy));
    }
    // set_difference needs both lists in the same order, and touching is the sorted list of the
    // step before.
    std::sort(m.found.begin(), m.found.end());
    m.found.erase(std::unique(m.found.begin(), m.found.end()), m.found.end());
    m.entered.clear();
    std::set_difference(m.found.begin(), m.found.end(), m.touching.begin(), m.touching.end(),
                        std::back_inserter(m.entered));
    m.touching.swap(m.found);

    auto tell = [](Collider2D& receiver, Collider2D& other) {
        SceneObject& o = receiver.sceneObject();
        // An index with the size read afresh still works when a behaviour adds a component in its
        // callback, where an iterator could be left dangling.
        for (size_t i = 0; i < o.components().size(); ++i) {
            auto* b = dynamic_cast<Behaviour*>(o.components()[i].get());
            // Activity is asked again for each behaviour, since an earlier callback may have
            // switched the object off.
            if (b && b->hasBeenCreated() && o.activeInHierarchy()) b->onTriggerEnter(other);
        }
    };
    for (const Impl::Pair& p : m.entered) {
        tell(*p.ca, *p.cb);
        tell(*p.cb, *p.ca);
    }
}

Collider2D* PhysicsWorld::overlapPoint(Vec2 point, uint32_t layerMask) {
    syncAll();
    struct Query {
        b2DynamicTree* tree;
        b2Vec2 p;
        uint32_t mask;
        ColliderShape* best = nullptr;
        bool QueryCallback(int proxy) {
            auto* s = static_cast<ColliderShape*>(tree->GetUserData(proxy));
            if (!layerIn(*s->collider, mask) || !participates(*s->collider)) return true;
            if (!s->shape->TestPoint(s->xf, p)) return true;
            // At equal z the first one visited stays, and the tree's order of visiting is not
            // fixed.
            if (!best || s->z < best->z) best = s;
            return true;
        }
    } q{&impl_->tree, b2Vec2(point.x, point.y), layerMask};
    b2AABB box;
    // The small box only picks candidates; TestPoint then uses the exact point.
    box.lowerBound = b2Vec2(point.x - 1e-4f, point.y - 1e-4f);
    box.upperBound = b2Vec2(point.x + 1e-4f, point.y + 1e-4f);
    impl_->tree.Query(&q, box);
    return q.best ? q.best->collider : nullptr;
}

std::optional<RaycastHit2D> PhysicsWorld::raycast(Vec2 origin, Vec2 direction, float distance,
                                                  uint32_t layerMask) {
    const float len = direction.length();
    // A zero direction has no course to follow, and the division by len below relies on this test.
    if (len <= 0.0f || distance <= 0.0f) return std::nullopt;
    syncAll();
    struct Cast {
        b2DynamicTree* tree;
        uint32_t mask;
        float total;
        std::optional<RaycastHit2D> hit;
        float RayCastCallback(const b2RayCastInput& input, int proxy) {
            auto* s = static_cast<ColliderShape*>(tree->GetUserData(proxy));
            // Returning the current maxFraction leaves the ray as long as it was and so ignores
            // this collider.
            if (!layerIn(*s->collider, mask) || !participates(*s->collider)) return input.maxFraction;
            b2RayCastOutput out;
            if (!s->shape->RayCast(&out, input, s->xf, 0)) return input.maxFraction;
            const b2Vec2 p = input.p1 + out.fraction * (input.p2 - input.p1);
            // The fraction is a share of the whole ray: 0.4 of a distance of 10 is 4. Because each
            // hit shortens the ray, a later hit replaces this one only when it is no farther away.
            hit = RaycastHit2D{s->collider, {p.x, p.y}, out.fraction * total};
            return out.fraction;  // keep looking for a nearer one
        }
    } cast{&impl_->tree, layerMask, distance, std::nullopt};
    // The direction need not have length 1: (3, 4) with distance 10 ends at origin + (6, 8).
    const Vec2 end = origin + direction * (distance / len);
    b2RayCastInput input;
    input.p1 = b2Vec2(origin.x, origin.y);
    input.p2 = b2Vec2(end.x, end.y);
    input.maxFraction = 1.0f;
    impl_->tree.RayCast(&cast, input);
    return cast.hit;
}

}  // namespace engine
