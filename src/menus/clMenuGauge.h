#pragma once

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

// Sets one axis of a sprite's scale from a value between 0 and 1: a bar that fills.
class clMenuGauge : public engine::Behaviour {
public:
    enum GAUGE_TYPE { HORIZONTAL = 0, VERTICAL = 1 };

    engine::Ref<engine::SceneObject> target;
    GAUGE_TYPE gaugeType = HORIZONTAL;
    float value = 0.0f;
    float scaleFull = 1.0f;
    float scaleEmpty = 0.0f;
    bool debugPingPongValue = false;

    void onCreate() override;
    void SetValue(float val);

private:
    void UpdateScale();

    engine::Ref<engine::SpriteRenderer> sprite;
};
