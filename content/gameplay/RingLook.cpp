/*
 * Draws the ring as an annulus with a gap for each of up to four doors whose object is active, and
 * builds a new shape only when that set of doors changes.
 */
#include "content/gameplay/RingLook.h"

#include <vector>

#include "engine/scene/SceneObject.h"
#include "src/gameplay/clCircle.h"

namespace content {

void RingLook::refresh() {
    const clCircle* ring = getComponent<clCircle>();
    engine::ShapeRenderer* shape = getComponent<engine::ShapeRenderer>();
    if (!ring || !shape) return;
    std::array<bool, 4> shown{};
    for (size_t d = 0; d < ring->pDoors.size() && d < shown.size(); ++d)
        if (const engine::SceneObject* door = ring->pDoors[d].get()) shown[d] = door->activeSelf();
    // drawn_ forces the first drawing even with no door shown, since shownDoors_ starts all false.
    // A later change of radius or gapDegrees alone does not redraw.
    if (drawn_ && shown == shownDoors_) return;
    shownDoors_ = shown;
    drawn_ = true;
    std::vector<engine::ArcGap> gaps;
    for (size_t d = 0; d < shown.size(); ++d)
        if (shown[d]) gaps.push_back({doorDegrees[d], gapDegrees});
    shape->setShape(engine::Shape::annulus(radius + 0.5f * thickness, radius - 0.5f * thickness, std::move(gaps)));
}

}  // namespace content
