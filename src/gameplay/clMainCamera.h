#pragma once

#include "engine/render/Camera.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Math.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

// The camera of the playing field and the HUD: requests the frame rate, fits its view to the
// screen's aspect and owns the background colour.
class clMainCamera : public engine::Behaviour {
public:
    struct stViewSize {
        float pWidth = 0.0f;
        float pHeight = 0.0f;
        void mSetCurrent(float aOrthographicSize, float aAspectRatio) {
            pHeight = 2.0f * aOrthographicSize;
            pWidth = 2.0f * aOrthographicSize * aAspectRatio;
        }
    };
    struct stAperture {
        float pFront = 0.0f;
        float pBack = 0.0f;
    };

    const engine::Vec3 cDEFAULT_POS{0.0f, 0.0f, -10.0f};
    bool pEnabled = false;
    engine::Ref<engine::Transform> pTransform;
    float pOffsetX = 0.0f;
    float pScaleHeight = 0.0f;
    int pChangeColorIdx = 0;
    stViewSize pViewSize;
    stAperture pAperture;
    float pAR = 0.0f;
    engine::Ref<engine::Camera> pCamera;

    void onCreate() override;
    void beforeFirstStep() override;

    void mApplyQualitySettings();
    void mReset();
    void mChangeBackground(engine::Color aColor);

    // The camera on the scene object registered as the main camera, or null before there is one.
    static engine::Camera* mRegisteredCamera();

    // The orthographic size chosen for an aspect, or `aDefault` below 0.45.
    static float mFitSize(float aAspect, float aDefault);
};
