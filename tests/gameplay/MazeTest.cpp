/*
 * Checks the maze on the real templates: that rings take their doors, barriers and speeds from the
 * level table, that they turn and wrap as they should, and that doors and barriers lie where a
 * piece on a track meets them. The tests that do without startLevel put a level number in
 * clGameData, instantiate "Maze" and step a frame before they look at its rings. No engine is
 * there to switch those rings on, so they stay where mSetParameters puts them, and rays can be
 * cast at an exact angle. Tests that go through all levels destroy one maze before making the
 * next.
 */
#include "PlayFixture.h"

#include <cmath>

#include "content/gameplay/MazeLayout.h"
#include "engine/physics/Physics2D.h"
#include "engine/scene/Layers.h"

namespace {

class Maze : public PlayFixture {};

TEST_F(Maze, LevelOneShowsDoorZeroOnEveryRingAndNoBarrier) {
    startLevel(0);
    for (int i = 0; i < 4; ++i) {
        const clCircle& r = ring(i);
        // Hidden doors and barriers stay in these lists and are only switched off, so the sizes
        // are the same whatever the level shows. The sizes are asserted first because the loops
        // below index by them.
        ASSERT_EQ(r.pDoors.size(), 4u);
        ASSERT_EQ(r.pBarriers.size(), 8u);
        for (int d = 0; d < 4; ++d) EXPECT_EQ(r.pDoors[static_cast<size_t>(d)]->activeSelf(), d == 0);
        for (const auto& b : r.pBarriers) EXPECT_FALSE(b->activeSelf());
    }
}

TEST_F(Maze, EveryLevelAppliesItsTableRow) {
    for (int level = 0; level < 16; ++level) {
        // The level must be set before the maze's first frame, in which the table's row reaches
        // the rings.
        clGameData::pProperties.pLevel = level;
        engine::SceneObject* m = rt.scene().instantiate("Maze");
        ASSERT_NE(m, nullptr);
        frame();
        const clMaze& maze = *m->getComponent<clMaze>();
        for (int i = 0; i < 4; ++i) {
            // The table goes by level, then by ring in the order of pCircles: cLEVELS[4][0] is
            // ring A of level 5.
            const clMaze::stCircle& row = clMaze::cLEVELS[static_cast<size_t>(level)][static_cast<size_t>(i)];
            const clCircle& r = *maze.pCircles[static_cast<size_t>(i)]->getComponent<clCircle>();
            EXPECT_EQ(r.pSpeed, row.pSpeed);
            for (int d = 0; d < 4; ++d) EXPECT_EQ(r.pDoors[static_cast<size_t>(d)]->activeSelf(), row.pDoors[static_cast<size_t>(d)]);
            for (int b = 0; b < 8; ++b)
                EXPECT_EQ(r.pBarriers[static_cast<size_t>(b)]->activeSelf(), row.pBarriers[static_cast<size_t>(b)]);
            if (i == 3) {
                for (bool shown : row.pBarriers) EXPECT_FALSE(shown);  // ring D never shows a barrier
            }
        }
        // The frame after destroy lets this maze go before the next one is made.
        rt.scene().destroy(*m);
        frame();
    }
}

TEST_F(Maze, BackgroundFollowsTheLevel) {
    startLevel(5);
    const engine::Camera* cam = clGameRefs::pMainCamera.pObject->getComponent<engine::Camera>();
    EXPECT_EQ(cam->backgroundColor, clMaze::cBACKGROUND_COLOR[5]);
    // mReset drops the level's colour for the camera's own, whatever level was played before.
    clGameRefs::pMainCamera.pScript->mReset();
    EXPECT_EQ(cam->backgroundColor, engine::Color::fromBytes(41, 39, 40, 255));
}

TEST_F(Maze, RingsStandAtTheirStartAnglesUntilTheLevelStarts) {
    clGameData::mReset();
    clGameData::pProperties.pLevel = 1;
    // A running game alone does not turn the rings: each must also be enabled, and nothing here
    // calls mEnabled(true). Half a second of frames must therefore leave the angles alone.
    clGameData::pGame.pRunning = true;
    engine::SceneObject* m = rt.scene().instantiate("Maze");
    frames(30);
    const clMaze& maze = *m->getComponent<clMaze>();
    const clCircle& a = *maze.pCircles[0]->getComponent<clCircle>();  // CW, start 300
    const clCircle& b = *maze.pCircles[1]->getComponent<clCircle>();  // CCW, start 180
    // pAngle carries no sign for the direction; the transform does. Clockwise 300 gives a rotation
    // of -300, counter-clockwise 180 stays 180.
    EXPECT_EQ(a.pAngle, 300.0f);
    EXPECT_NEAR(a.transform().rotation(), -300.0f, 1e-4);
    EXPECT_NEAR(b.transform().rotation(), 180.0f, 1e-4);
}

TEST(Circle, TurnsAndWrapsOnce) {
    engine::Runtime rt;
    // Game data is shared by all tests and no fixture resets it here, so the test restores it at
    // both ends.
    clGameData::mRestoreDefaults();
    clGameData::pGame.pRunning = true;
    auto& r = rt.scene().create("ring").addComponent<clCircle>();
    r.mSetParameters(30.0f * 60.0f, clMaze::cDIRECTION_CCW, 350.0f);  // 30 degrees in one 1/60 s frame
    r.mEnabled(true);
    rt.step(1.0f / 60.0f);
    // 1800 degrees a second for 1/60 s is 30 degrees; 350 + 30 = 380, which wraps to 20.
    EXPECT_NEAR(r.pAngle, 20.0f, 1e-3);
    EXPECT_NEAR(r.transform().rotation(), 20.0f, 1e-3);
    r.mSetParameters(10.0f, clMaze::cDIRECTION_CW, 300.0f);
    // No frame is stepped in between: mSetParameters must turn the transform itself, at once.
    EXPECT_NEAR(r.transform().rotation(), -300.0f, 1e-4);
    r.mSetParameters(10.0f, clMaze::cDIRECTION_CCW, 300.0f);
    EXPECT_NEAR(r.transform().rotation(), 300.0f, 1e-4);
    // The ring is still enabled, so only the stopped game can hold it still now.
    clGameData::pGame.pRunning = false;
    const float angle = r.pAngle;
    rt.step(1.0f / 60.0f);
    EXPECT_EQ(r.pAngle, angle);
    clGameData::mRestoreDefaults();
}

// The time a door's collider stays on the line of the piece's 0.75 ray as its ring turns at
// the fastest speed the level table gives that ring: long enough for a tap a tenth of a second
// early or late (13 frames at 60 a second), and as long as the gap is wide.
TEST_F(Maze, EveryDoorStaysInReachLongEnoughForATapOffByATenth) {
    clGameData::pProperties.pLevel = 0;
    engine::SceneObject* m = rt.scene().instantiate("Maze");
    m->transform().setPosition({0, 0.5f, 0});
    frame();
    clMaze& maze = *m->getComponent<clMaze>();
    const uint32_t doors = engine::Layers::mask("Door");
    for (int i = 0; i < 4; ++i) {
        float fastest = 0;
        // The highest speed in any level leaves the player the shortest time, so a door that
        // passes here is in reach at least as long everywhere.
        for (const auto& level : clMaze::cLEVELS) fastest = std::max(fastest, level[static_cast<size_t>(i)].pSpeed);
        clCircle& r = *maze.pCircles[static_cast<size_t>(i)]->getComponent<clCircle>();
        for (int k = 0; k < 4; ++k)  // only this ring has a door
            maze.pCircles[static_cast<size_t>(k)]->getComponent<clCircle>()->mSetDoor(k == i ? 0 : -1);
        const int slot = content::maze::kLayout[static_cast<size_t>(i)].slot;
        for (int side = 0; side < 2; ++side) {
            // From the track outside the ring looking in, and from the track inside looking out.
            if (slot == 3 && side == 1) continue;  // nobody looks out from the centre
            // Side 0 stands on track `slot` and looks up, towards the centre at y = 0.5; side 1
            // stands on track `slot + 1` and looks down, away from it.
            const engine::Vec2 from{0.0f, 0.5f - content::maze::kTrackRadius[static_cast<size_t>(slot + side)]};
            const engine::Vec2 dir{0.0f, side == 0 ? 1.0f : -1.0f};
            int hits = 0;
            const float step = 0.05f;
            for (float angle = 0; angle < 360; angle += step) {
                // The ring is placed by hand at some 7200 angles round the circle, with no frames
                // between, so the ray must find the door's collider at its new angle immediately.
                r.mSetParameters(fastest, clMaze::cDIRECTION_CCW, angle);
                if (engine::Physics2D::raycast(from, dir, 0.75f, doors)) ++hits;
            }
            // Hits times the step is the arc in degrees during which the ray meets the door;
            // divided by degrees a second it gives seconds. With 600 hits at 100 degrees a second,
            // that is 30 degrees and 0.3 s, above the 0.217 s asked for.
            const float window = hits * step / fastest;
            EXPECT_GE(window, 13.0f / 60.0f) << "ring " << i << " side " << side;
            EXPECT_NEAR(window, content::maze::kLayout[static_cast<size_t>(i)].gapDegrees / fastest, 0.01f);
        }
    }
}

TEST_F(Maze, ARayFromATrackReachesTheDoorsOfTheTwoRingsBesideItAndNoOther) {
    clGameData::pProperties.pLevel = 0;
    engine::SceneObject* m = rt.scene().instantiate("Maze");
    m->transform().setPosition({0, 0.5f, 0});
    frame();
    clMaze& maze = *m->getComponent<clMaze>();
    // Takes a ring's index and hides the fixture's ringAt, which takes a slot. The fixture's way
    // to a ring goes through the engine, which this test never makes.
    auto ringAt = [&](int k) -> clCircle& { return *maze.pCircles[static_cast<size_t>(k)]->getComponent<clCircle>(); };
    const uint32_t doors = engine::Layers::mask("Door");
    for (int shown = 0; shown < 4; ++shown) {
        // Only ring `shown` has a door, right on the piece's line; wide or narrow, it is the
        // gap of the layout.
        for (int k = 0; k < 4; ++k) {
            // Speed 0 and the angle that brings door 0 under the centre, where the rays below run.
            ringAt(k).mSetParameters(0, clMaze::cDIRECTION_CCW, angleForDoorBelow(k, 0));
            ringAt(k).mSetDoor(k == shown ? 0 : -1);
        }
        const int slot = content::maze::kLayout[static_cast<size_t>(shown)].slot;
        for (int t = 0; t < 5; ++t) {
            const engine::Vec2 from{0.0f, 0.5f - content::maze::kTrackRadius[static_cast<size_t>(t)]};
            const bool up = engine::Physics2D::raycast(from, {0, 1}, 0.75f, doors).has_value();
            const bool down = engine::Physics2D::raycast(from, {0, -1}, 0.75f, doors).has_value();
            // A ring in slot s lies between tracks s and s + 1. With slot 2, only the upward ray
            // from track 2 and the downward ray from track 3 may hit.
            EXPECT_EQ(up, slot == t) << "ring " << shown << " track " << t;
            EXPECT_EQ(down, slot == t - 1) << "ring " << shown << " track " << t;
        }
    }
}

// The levels stay games: in every level, each shown barrier reaches over one of the tracks 1 to
// 3 (its bar runs from one side of the track to the other), none comes near the outer track,
// where a piece that waits is safe, and no door's gap is wider than 45 degrees.
TEST_F(Maze, EveryShownBarrierSweepsATrackNoneTheOuterOneAndNoGapIsWide) {
    namespace maze = content::maze;
    const engine::Vec3 centre{0.0f, 0.5f, 0.0f};
    for (int level = 0; level < 16; ++level) {
        clGameData::pProperties.pLevel = level;
        engine::SceneObject* m = rt.scene().instantiate("Maze");
        m->transform().setPosition(centre);
        frame();
        const clMaze& mz = *m->getComponent<clMaze>();
        for (int i = 0; i < 4; ++i) {
            const clCircle& r = *mz.pCircles[static_cast<size_t>(i)]->getComponent<clCircle>();
            for (const auto& door : r.pDoors) {
                // Doors are measured whether shown or not. The widest point's angle from the
                // door's local x axis is doubled: a corner at 22.5 degrees means a gap of 45. For
                // a lopsided door this could only overstate the width.
                const auto& points = door->getComponent<engine::PolygonCollider2D>()->points;
                float widest = 0.0f;
                for (const auto& p : points)
                    widest = std::max(widest, 2.0f * std::fabs(std::atan2(p.y, p.x)) / engine::kDegToRad);
                EXPECT_LE(widest, 45.0f + 1e-3f) << "ring " << i;
            }
            for (const auto& b : r.pBarriers) {
                if (!b->activeSelf()) continue;
                const float half = 0.5f * b->getComponent<engine::BoxCollider2D>()->size.x;
                auto distance = [&](float along) {
                    // The bar's ends are taken through its transform, so the ring's turn and the
                    // maze's offset are counted in the distance from the centre.
                    const engine::Vec3 p = b->transform().transformPoint({along, 0, 0});
                    return std::hypot(p.x - centre.x, p.y - centre.y);
                };
                // Either end of the bar may be the inner one, hence the min and max.
                const float from = std::min(distance(-half), distance(half));
                const float to = std::max(distance(-half), distance(half));
                int swept = 0;
                for (int t = 1; t <= 3; ++t) {
                    const float track = maze::kTrackRadius[static_cast<size_t>(t)];
                    // Adds 1 when the bar covers the track with a piece's radius to spare on both
                    // sides, so a piece there cannot slip past an end.
                    swept += from < track - maze::kPieceRadius && to > track + maze::kPieceRadius;
                }
                // Exactly one: a bar that covers no track is no danger, and one that covers two
                // would also fail.
                EXPECT_EQ(swept, 1) << "level " << level + 1 << " ring " << i;
                // A piece waiting on the outer track must keep more than 0.1 between its rim and
                // the bar's outer end.
                EXPECT_LT(to + maze::kPieceRadius, maze::kTrackRadius[0] - 0.1f) << "level " << level + 1 << " ring " << i;
            }
        }
        rt.scene().destroy(*m);
        frame();
    }
}

}  // namespace
