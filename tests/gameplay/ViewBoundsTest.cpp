// Everything that can kill the piece must be seen: every ring, door and barrier of every level,
// turned any way, and the piece on every track, lie wholly inside the view at every supported
// aspect, from 9:20 phones (0.45) to 3:4 tablets (0.75).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "content/Content.h"
#include "content/gameplay/GameplayTemplates.h"
#include "engine/input/Input.h"
#include "engine/scene/Screen.h"
#include "engine/host/Stages.h"
#include "engine/physics/Physics2D.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/scene/Runtime.h"
#include "src/core/clGameData.h"
#include "src/core/clGameRefs.h"
#include "src/gameplay/clCircle.h"
#include "src/gameplay/clMainCamera.h"
#include "src/gameplay/clMaze.h"
#include "src/gameplay/clPlayer.h"

namespace {

using engine::SceneObject;
using engine::Vec2;

// World points that bound a circle of this local radius about a local centre.
void addCircle(const engine::Transform& t, Vec2 centre, float radius, std::vector<Vec2>& out) {
    // The radius is measured in world units, as the distance between the transformed centre and a
    // transformed edge point, so the object's scale is in it. Only the local x axis is sampled,
    // which is right as long as a circle's object is scaled alike on both axes.
    const Vec2 c = t.transformPoint({centre.x, centre.y, 0}).xy();
    const Vec2 edge = t.transformPoint({centre.x + radius, centre.y, 0}).xy();
    const float r = std::hypot(edge.x - c.x, edge.y - c.y);
    // The view is an upright rectangle, so a circle lies inside it exactly when its four extreme
    // points along the world axes do. They are taken in world space, after the transform, so
    // turning the object doesn't move them off the extremes.
    for (Vec2 d : {Vec2{r, 0}, Vec2{-r, 0}, Vec2{0, r}, Vec2{0, -r}}) out.push_back({c.x + d.x, c.y + d.y});
}

// Adds the four transformed corners. A box and the view are both convex, so corners inside mean
// the whole box is inside, whatever its angle. For centre {0, 0} and size {2, 1} the local corners
// are (±1, ±0.5).
void addBox(const engine::Transform& t, Vec2 centre, Vec2 size, std::vector<Vec2>& out) {
    for (float sx : {-0.5f, 0.5f})
        for (float sy : {-0.5f, 0.5f})
            out.push_back(t.transformPoint({centre.x + sx * size.x, centre.y + sy * size.y, 0}).xy());
}

// The world points that bound what an object draws and what it collides with.
void addOutline(const SceneObject& o, std::vector<Vec2>& out) {
    const engine::Transform& t = o.transform();
    for (const auto* s : o.getComponents<engine::ShapeRenderer>()) {
        const engine::Shape& shape = s->shape();
        switch (shape.kind) {
            case engine::Shape::Kind::Circle:
            case engine::Shape::Kind::Annulus: addCircle(t, {0, 0}, shape.radius, out); break;
            // The square corners are used and the rounding ignored, which makes the check slightly
            // strict but never too lax.
            case engine::Shape::Kind::RoundedRect: addBox(t, {0, 0}, shape.size, out); break;
            case engine::Shape::Kind::Polygon:
                for (Vec2 p : shape.points) out.push_back(t.transformPoint({p.x, p.y, 0}).xy());
                break;
        }
    }
    // Offsets are in local space and go in as the centre, so they turn and scale with the object.
    for (const auto* c : o.getComponents<engine::BoxCollider2D>()) addBox(t, c->offset, c->size, out);
    for (const auto* c : o.getComponents<engine::CircleCollider2D>()) addCircle(t, c->offset, c->radius, out);
    for (const auto* c : o.getComponents<engine::PolygonCollider2D>())
        for (Vec2 p : c->points) out.push_back(t.transformPoint({p.x + c->offset.x, p.y + c->offset.y, 0}).xy());
}

// An inactive object ends the walk, so nothing below it is counted either.
void addShown(const SceneObject& o, std::vector<Vec2>& out) {
    if (!o.activeInHierarchy()) return;
    addOutline(o, out);
    for (const SceneObject* c : o.children()) addShown(*c, out);
}

struct Screen {
    int width, height;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// Screen; failures then name the size instead of raw bytes.
void PrintTo(const Screen& s, std::ostream* os) { *os << s.width << "x" << s.height; }

class ViewBounds : public ::testing::TestWithParam<Screen> {
protected:
    // The static game state is reset first because it outlives a single test. The screen size has
    // to be set before the step, or the camera would fit its view to another aspect.
    void SetUp() override {
        clGameRefs::mClear();
        clGameData::mRestoreDefaults();
        engine::Log::setQuiet(true);
        engine::installStages(rt, {});
        content::registerAll(rt);
        engine::Screen::of(rt).setSize(GetParam().width, GetParam().height);
        rt.scene().instantiate(content::kMainCameraTemplate);
        rt.step(1.0f / 60.0f);  // the camera fits its view
    }
    void TearDown() override {
        engine::Log::setQuiet(false);
        clGameRefs::mClear();
        clGameData::mRestoreDefaults();
    }
    engine::Runtime rt;
};

TEST_P(ViewBounds, EveryRingDoorBarrierAndThePieceLieInsideTheView) {
    // Needs SetUp to have instantiated the camera template, since the pointer is dereferenced
    // unchecked.
    const engine::Camera& camera = *clMainCamera::mRegisteredCamera();
    const float halfHeight = camera.orthographicSize;
    const float halfWidth = halfHeight * camera.aspect();
    // Compares with the world origin, so it holds for an unrotated camera centred there. With a
    // half height of 10 and an aspect of 0.45, x may reach 4.5 either way.
    auto inside = [&](Vec2 p) { return std::fabs(p.x) <= halfWidth && std::fabs(p.y) <= halfHeight; };
    for (int level = 0; level < 16; ++level) {
        // Set before the maze is instantiated and stepped, because the maze takes its row from
        // this level.
        clGameData::pProperties.pLevel = level;
        SceneObject* m = rt.scene().instantiate("Maze");
        SceneObject* piece = rt.scene().instantiate("Characters/Player");
        m->transform().setPosition({0, 0.5f, 0});
        rt.step(1.0f / 60.0f);  // the maze applies the level's row
        const clMaze& maze = *m->getComponent<clMaze>();
        int outside = 0;
        // Tries 0, 3, ... 357 degrees, 120 poses with all rings at the same angle. No step runs in
        // between, so the rings don't move on from the angle just set.
        for (float angle = 0; angle < 360; angle += 3) {
            for (const auto& ring : maze.pCircles) {
                clCircle& r = *ring->getComponent<clCircle>();
                r.mSetParameters(r.pSpeed, clMaze::cDIRECTION_CCW, angle);
            }
            std::vector<Vec2> points;
            addShown(*m, points);
            for (Vec2 p : points) outside += !inside(p);
        }
        clPlayer& player = *piece->getComponent<clPlayer>();
        for (int track = 0; track < 5; ++track) {
            player.pTrack = track;
            // The same 0.5 as the maze's height, so the tracks are measured from the maze's
            // centre.
            piece->transform().setPosition({0, 0.5f + player.cTRACK_POSITION[static_cast<size_t>(track)], 0});
            std::vector<Vec2> points;
            addShown(*piece, points);
            for (Vec2 p : points) outside += !inside(p);
        }
        // Counts stray points over all angles and tracks, giving one message per level instead of
        // thousands.
        EXPECT_EQ(outside, 0) << "level " << level + 1 << " at " << GetParam().width << "x" << GetParam().height;
        rt.scene().destroy(*m);
        rt.scene().destroy(*piece);
        rt.step(1.0f / 60.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Aspects, ViewBounds,
                         ::testing::Values(Screen{450, 1000},    // 0.45, the narrowest
                                           Screen{600, 1300},    // 0.4615
                                           Screen{500, 1000},    // 0.50
                                           Screen{555, 1000},    // 0.555, between two bands
                                           Screen{540, 960},     // 0.5625
                                           Screen{580, 1000},    // 0.58
                                           Screen{600, 1000},    // 0.60
                                           Screen{600, 960},     // 0.625
                                           Screen{640, 1000},    // 0.64
                                           Screen{640, 960},     // 0.667
                                           Screen{700, 1000},    // 0.70
                                           Screen{768, 1024}));  // 0.75

}  // namespace
