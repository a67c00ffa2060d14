/*
 * Tests 2D collider queries and trigger entries on scenes built in code. Point and ray queries are
 * asked directly after a change to the scene, with no frame step between, and must already see it.
 * Trigger entries are reported while the runtime steps, so those tests move objects, call frame()
 * and then read the counts kept by EntryCounter.
 */
#include <gtest/gtest.h>

#include "engine/physics/Physics2D.h"
#include "engine/scene/Runtime.h"

using namespace engine;

namespace {

class Physics : public ::testing::Test {
protected:
    Runtime rt;
    void frame() { rt.step(1.0f / 60.0f); }
    // The position is local to the parent, and equals the world position only when no parent is
    // given. The collider is returned; its object is reached through sceneObject().
    BoxCollider2D& box(const char* name, Vec3 at, Vec2 size, SceneObject* parent = nullptr) {
        SceneObject& o = rt.scene().create(name, parent);
        o.transform().setLocalPosition(at);
        auto& c = o.addComponent<BoxCollider2D>();
        c.size = size;
        return c;
    }
};

TEST_F(Physics, PointQueryReturnsTheColliderNearestTheViewer) {
    // Half widths are 2, 1 and 1.5, so (0.5, 0.5) lies in all three boxes and x = 1.8 in the back
    // one alone. Among boxes that share a point the smallest z wins, here -2.
    BoxCollider2D& back = box("back", {0, 0, 5}, {4, 4});
    BoxCollider2D& front = box("front", {0, 0, -2}, {2, 2});
    BoxCollider2D& middle = box("middle", {0, 0, 0}, {3, 3});
    middle.sceneObject().setLayer(8);
    EXPECT_EQ(Physics2D::overlapPoint({0.5f, 0.5f}), &front);
    EXPECT_EQ(Physics2D::overlapPoint({1.8f, 0}), &back);  // outside the front box
    // The mask has one bit per layer; bit 8 admits only the middle box, though the front one is
    // nearer.
    EXPECT_EQ(Physics2D::overlapPoint({0.5f, 0.5f}, 1u << 8), &middle);
    EXPECT_EQ(Physics2D::overlapPoint({9, 9}), nullptr);

    front.setEnabled(false);  // takes effect at the next query, not the next frame
    EXPECT_EQ(Physics2D::overlapPoint({0.5f, 0.5f}), &middle);
    middle.sceneObject().setActive(false);
    EXPECT_EQ(Physics2D::overlapPoint({0.5f, 0.5f}), &back);
    back.transform().setLocalScale({0, 0, 1});  // scaled away: nothing left to touch
    EXPECT_EQ(Physics2D::overlapPoint({0.5f, 0.5f}), nullptr);
}

TEST_F(Physics, RaysFollowChildrenOfARotatingParent) {
    SceneObject& ring = rt.scene().create("ring");
    ring.transform().setLocalPosition({0, 0.5f, 0});
    BoxCollider2D& door = box("door", {0, -3.5f, 0}, {0.4f, 0.3f}, &ring);  // world y -3
    door.sceneObject().setLayer(8);
    const Vec2 piece{0, -3.5f};
    // Casts anew at each call, so every check sees the ring's rotation of that moment.
    auto up = [&] { return Physics2D::raycast(piece, {0, 1}, 0.75f, 1u << 8); };

    ASSERT_TRUE(up().has_value());
    EXPECT_EQ(up()->collider, &door);
    // The door is 0.3 high around y = -3, so its lower edge is at -3.15, which is 0.35 above the
    // start at -3.5.
    EXPECT_NEAR(up()->distance, 0.35f, 1e-4);
    EXPECT_FALSE(Physics2D::raycast(piece, {0, 1}, 0.75f, 1u << 3).has_value());  // other layers

    ring.transform().setLocalRotation(90);  // the door swings away to the side
    EXPECT_FALSE(up().has_value());
    // Half a turn carries the door from 3.5 below the ring's centre to 3.5 above it, at y = 4, far
    // beyond the ray's reach of 0.75.
    ring.transform().setLocalRotation(180);
    EXPECT_FALSE(up().has_value());
    ring.transform().setLocalRotation(360);
    EXPECT_TRUE(up().has_value());
    // A ray that starts inside a collider does not hit it.
    EXPECT_FALSE(Physics2D::raycast({0, -3.0f}, {0, 1}, 0.75f, 1u << 8).has_value());
}

class EntryCounter : public Behaviour {
public:
    int entries = 0;
    std::string lastTag;
    void onTriggerEnter(Collider2D& other) override {
        ++entries;
        lastTag = other.sceneObject().tag();
    }
};

TEST_F(Physics, TriggerEntryIsReportedOncePerContactToBothObjects) {
    BoxCollider2D& barrier = box("barrier", {0, 0, 0}, {1, 1});
    barrier.isTrigger = true;
    barrier.sceneObject().setTag("Barrier");
    auto& barrierCounter = barrier.sceneObject().addComponent<EntryCounter>();
    SceneObject& piece = rt.scene().create("piece");
    piece.transform().setLocalPosition({5, 0, 0});
    piece.addComponent<CircleCollider2D>().radius = 0.2f;
    piece.setTag("Player");
    auto& pieceCounter = piece.addComponent<EntryCounter>();

    frame();
    EXPECT_EQ(pieceCounter.entries, 0);
    // The box ends at x = 0.5 and the circle now reaches back to 0.6 - 0.2 = 0.4, so they overlap
    // by 0.1.
    piece.transform().setLocalPosition({0.6f, 0, 0});
    frame();
    // The second step finds the same contact still there and must not report it again.
    frame();
    EXPECT_EQ(pieceCounter.entries, 1);
    EXPECT_EQ(pieceCounter.lastTag, "Barrier");
    EXPECT_EQ(barrierCounter.entries, 1);
    EXPECT_EQ(barrierCounter.lastTag, "Player");

    // Hidden objects take part in nothing; shown again inside the volume, they enter anew.
    piece.setActive(false);
    frame();
    EXPECT_EQ(pieceCounter.entries, 1);
    piece.setActive(true);
    frame();
    EXPECT_EQ(pieceCounter.entries, 2);

    // One step outside ends the contact, so coming back counts as a new entry.
    piece.transform().setLocalPosition({5, 0, 0});
    frame();
    piece.transform().setLocalPosition({0, 0, 0});
    frame();
    EXPECT_EQ(pieceCounter.entries, 3);
}

TEST_F(Physics, InactiveObjectGetsNoTriggerEntry) {
    BoxCollider2D& barrier = box("barrier", {0, 0, 0}, {1, 1});
    barrier.isTrigger = true;
    SceneObject& piece = rt.scene().create("piece");
    piece.addComponent<CircleCollider2D>();
    auto& counter = piece.addComponent<EntryCounter>();
    // Both objects sit at the origin and would overlap, so only the inactive state keeps the count
    // at zero.
    piece.setActive(false);
    frame();
    frame();
    EXPECT_EQ(counter.entries, 0);
}

TEST_F(Physics, TriggerSweepingOverAStillColliderEnters) {
    SceneObject& ring = rt.scene().create("ring");
    BoxCollider2D& barrier = box("barrier", {0, -3, 0}, {0.3f, 0.6f}, &ring);
    barrier.isTrigger = true;
    SceneObject& piece = rt.scene().create("piece");
    piece.transform().setLocalPosition({-3, 0, 0});
    piece.addComponent<CircleCollider2D>().radius = 0.15f;
    auto& counter = piece.addComponent<EntryCounter>();
    int frames = 0;
    for (float angle = 0; angle < 360; angle += 3, ++frames) {
        // Each step turns the ring by 3 degrees, which moves the barrier about 0.16 along its
        // circle of radius 3. It reaches the piece at (-3, 0) when the angle is 90 and overlaps it
        // for several frames, yet this is one entry. The piece itself never moves.
        ring.transform().setLocalRotation(-angle);  // clockwise, as a ring turns
        frame();
    }
    EXPECT_EQ(counter.entries, 1);
}

}  // namespace
