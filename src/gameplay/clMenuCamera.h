#pragma once

#include "engine/render/Camera.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

// The camera of the menus, on the scene object "MenuCamera". It widens its view on very tall
// screens.
class clMenuCamera : public engine::Behaviour {
public:
    enum class enAR { Square = 0, Wide = 1 };
    struct stViewSizeInfo {
        float pWidth = 0.0f;
        float pHeight = 0.0f;
    };

    static inline bool isIphoneX = false;
    bool pEnabled = false;
    engine::Ref<engine::Transform> pTransform;
    engine::Ref<engine::Camera> pCamera;
    stViewSizeInfo pViewSize;
    enAR pAR = enAR::Square;

    void onCreate() override;
    void beforeFirstStep() override;
    void mSetViewSize();
};
