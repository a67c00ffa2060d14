/*
 * Shows a value as the length of a bar: SetValue clamps and stores it, and UpdateScale applies it
 * to the sprite that onCreate looked up.
 */
#include "src/menus/clMenuGauge.h"

#include "engine/platform/Log.h"
#include "engine/scene/SceneObject.h"

void clMenuGauge::onCreate() {
    if (!target) target = &sceneObject();
    sprite = target->getComponent<engine::SpriteRenderer>();
    if (!sprite)
        engine::log("ERROR: No target sprite assigned, or the gameobject does not have a sprite renderer component!");
}

void clMenuGauge::SetValue(float val) {
    value = engine::clamp01(val);
    UpdateScale();
}

void clMenuGauge::UpdateScale() {
    engine::SpriteRenderer* bar = sprite.get();
    if (!bar) return;
    // With scaleEmpty 0.2 and scaleFull 1, a value of 0.5 gives 0.2 + 0.8 * 0.5 = 0.6.
    const float s = scaleEmpty + (scaleFull - scaleEmpty) * value;
    engine::Transform& t = bar->transform();
    engine::Vec3 scale = t.localScale();
    if (gaugeType == HORIZONTAL)
        scale.x = s;
    else
        scale.y = s;
    t.setLocalScale(scale);
}
