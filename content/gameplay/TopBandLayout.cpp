/*
 * Places the HUD's time, level number and pause button in the top band of the camera's view, once,
 * before the first step. Each label is measured as a box and moved only along the axis where that
 * box leaves the band; then the button takes its corner, and the number shifts left if the two
 * would meet. It starts from the places the labels already have, so the HUD must have laid them
 * out before.
 */
#include "content/gameplay/TopBandLayout.h"

#include <algorithm>

#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/TextLabel.h"
#include "engine/scene/SceneObject.h"
#include "src/gameplay/clHUD.h"

namespace content {
namespace {

struct Band {
    float left, right, bottom, top;
};

struct Box {
    float x, y;                  // the transform's place: the label's left middle
    float width, halfHeight;
};

Box labelBox(const clHUD::clEntry& entry, float width) {
    const engine::Transform& t = *entry.pTransform.get();
    const engine::TextLabel* label = entry.pValue.get();
    // The width and height constants are measured at character size 0.5, so size 1 doubles the
    // box.
    const float size = label ? label->characterSize() / 0.5f : 1.0f;
    const engine::Vec3 at = t.position();
    const engine::Vec3 scale = t.localScale();
    return {at.x, at.y, width * size * scale.x, 0.5f * TopBandLayout::kLabelHeight * size * scale.y};
}

// Into the screen and into the band, where the class's place leaves it outside.
void fit(engine::Transform& t, const Box& box, const Band& band) {
    const bool acrossFits = box.x >= band.left + TopBandLayout::kEdgeMargin && box.x + box.width <= band.right;
    const bool upFits = box.y - box.halfHeight >= band.bottom && box.y + box.halfHeight <= band.top;
    const float x = acrossFits ? box.x : band.left + TopBandLayout::kEdgeMargin;
    const float y = upFits ? box.y : 0.5f * (band.bottom + band.top);
    t.setPosition({x, y, t.position().z});
}

}  // namespace

void TopBandLayout::beforeFirstStep() {
    engine::SceneObject* hudObject = sceneObject().parent();
    clHUD* hud = hudObject ? hudObject->getComponent<clHUD>() : nullptr;
    const engine::Camera* camera = hud ? hud->pCamera.get() : nullptr;
    engine::Transform* time = hud ? hud->pTime.pTransform.get() : nullptr;
    engine::Transform* level = hud ? hud->pLevel.pTransform.get() : nullptr;
    if (!camera || !time || !level) return;
    const float halfHeight = camera->orthographicSize;
    const float halfWidth = halfHeight * camera->aspect();
    const engine::Vec3 centre = camera->transform().position();
    // With the centre at 0 and a half height of 6, the band runs from 4 to 6, a sixth of the 12
    // units in view.
    const Band band{centre.x - halfWidth, centre.x + halfWidth, centre.y + halfHeight * (2.0f / 3.0f),
                    centre.y + halfHeight};

    fit(*time, labelBox(hud->pTime, kTimeWidth), band);
    fit(*level, labelBox(hud->pLevel, kLevelWidth), band);

    const auto* collider = getComponent<engine::BoxCollider2D>();
    const float rest = collider ? 0.5f * collider->size.x * transform().localScale().x : 0.3f;
    const float pressed = rest * (1.0f + kPressedGrowth);
    const float x = band.right - kButtonMargin;
    // Reads the height that fit() has just settled. Clamping by the pressed half size, 0.36 for a
    // rest of 0.3, keeps the grown button inside the band too.
    const float y = std::clamp(level->position().y, band.bottom + pressed, band.top - pressed);
    transform().setPosition({x, y, transform().position().z});

    // Measured again, because fit() may have moved the number.
    const Box number = labelBox(hud->pLevel, kLevelWidth);
    // With the band's right edge at 3 and pressed 0.36, x is 2.58 and the number must end by 2.10,
    // so it starts at 1.57 at most.
    const float clearOf = x - pressed - kButtonGap;
    if (number.x + number.width > clearOf)
        level->setPosition({clearOf - number.width, number.y, level->position().z});
}

}  // namespace content
