/*
 * Watches clMenuCamera::isIphoneX each frame step, shifts the cover once when it is set, and
 * clears enabled either then or after cWATCH_TIME.
 */
#include "src/platform/clAdsCover.h"

#include <cmath>

#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "src/gameplay/clMenuCamera.h"

void clAdsCover::frameStep() {
    if (!enabled) return;
    if (clMenuCamera::isIphoneX) {
        if (engine::SceneObject* cover = adsCover.get()) {
            // Down along the cover's own vertical axis, however it is turned.
            engine::Transform& t = cover->transform();
            // The rotation is in degrees: 0 shifts the cover by (0, -0.75), 90 by (0.75, 0).
            const float turn = t.rotation() * engine::kDegToRad;
            t.setPosition(t.position() + engine::Vec3{std::sin(turn), -std::cos(turn), 0.0f} * cTALL_SCREEN_SHIFT);
        }
        enabled = false;
        return;
    }
    elapsedTime += engine::Time::frameTime();
    if (elapsedTime > cWATCH_TIME) enabled = false;
}
