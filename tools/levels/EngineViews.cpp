/*
 * Samples a running level for the planners: it steps a LevelRun up to the start, then alternates
 * between looking at all tracks and stepping one frame. Doors are found with ray casts and
 * barriers with a distance test of their boxes, so no piece has to stand on a track to learn what
 * it would meet there.
 */
#include "EngineViews.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Physics2D.h"
#include "src/core/clGameData.h"
#include "src/gameplay/clCircle.h"
#include "src/gameplay/clEngine.h"
#include "src/gameplay/clMaze.h"
#include "src/gameplay/clPlayer.h"

namespace levels {
namespace {

constexpr float kRayLength = 0.75f;

// Does a piece of the template's size at this point touch a shown barrier of any ring? Box2D
// counts shapes as touching a hair before they meet (its polygon skin), and so does this test.
bool barrierOver(const clMaze& maze, engine::Vec2 piece) {
    const float reach = content::maze::kPieceRadius + 0.01f;
    for (const auto& ringObject : maze.pCircles) {
        const clCircle* ring = ringObject->getComponent<clCircle>();
        for (const auto& b : ring->pBarriers) {
            const engine::SceneObject* barrier = b.get();
            // An empty slot or a hidden barrier cannot touch the piece.
            if (!barrier || !barrier->activeInHierarchy()) continue;
            const auto* box = barrier->getComponent<engine::BoxCollider2D>();
            const engine::Vec3 local = barrier->transform().inverseTransformPoint({piece.x, piece.y, 0.0f});
            // Distance from the point to the box along each axis, 0 within its extent: with a half
            // width of 0.5, a local x of 0.7 gives dx = 0.2.
            const float dx = std::max(std::fabs(local.x) - 0.5f * box->size.x, 0.0f);
            const float dy = std::max(std::fabs(local.y) - 0.5f * box->size.y, 0.0f);
            if (dx * dx + dy * dy < reach * reach) return true;
        }
    }
    return false;
}

FrameView look(const clEngine& e) {
    const clMaze& maze = *e.pMaze.get();
    const clPlayer& piece = *e.pPlayer.get();
    const uint32_t doors = static_cast<uint32_t>(e.pLayerMask);
    FrameView v;
    for (size_t t = 0; t < kPlayTracks; ++t) {
        const engine::Vec2 at{0.0f, piece.pPosYOffset + piece.cTRACK_POSITION[t]};
        v.up[t] = engine::Physics2D::raycast(at, {0, 1}, kRayLength, doors).has_value();
        v.down[t] = engine::Physics2D::raycast(at, {0, -1}, kRayLength, doors).has_value();
        v.barrier[t] = barrierOver(maze, at);
    }
    return v;
}

}  // namespace

Views engineViews(int level, const RunOptions& options, int frames, const content::maze::Layout* layout) {
    LevelRun run(level, options, layout);
    Views views(1);
    while (run.frames() < LevelRun::kMaxFrames) {
        // Overwritten in each frame spent in Start, so views[0] ends as the look taken just before
        // the frame that starts the level.
        const clEngine* e = run.playEngine();
        if (e && e->pPrgCtrl == clEngine::enPrgCtrl::Start && e->pMaze) views[0] = look(*e);
        run.frame();
        if (e && e->pPrgCtrl == clEngine::enPrgCtrl::Process) break;
    }
    const clEngine* e = run.playEngine();
    // An empty result tells the caller that the level did not start within kMaxFrames.
    if (!e || e->pPrgCtrl != clEngine::enPrgCtrl::Process) return {};
    // Looking before stepping makes views[f] what level frame f will meet. The result holds frames
    // + 1 entries, frame 0 included.
    while (static_cast<int>(views.size()) <= frames) {
        clGameData::pProperties.pTime = 1e9f;  // the rings turn as long as we look
        views.push_back(look(*e));
        run.frame();
    }
    markArrivals(views);
    return views;
}

}  // namespace levels
