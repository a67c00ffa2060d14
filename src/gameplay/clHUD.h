#pragma once

#include <array>

#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Math.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "src/gameplay/clButton.h"

// The time left and the level number in the top band, and the pause button.
class clHUD : public engine::Behaviour {
public:
    enum class enPrgCtrl { Null = 0, Input = 1 };
    enum class enAligment { Null = 0, Left = 1, Right = 2, Top = 3, Bottom = 4 };

    struct stElement {
        engine::Vec2 pPosition;
        engine::Vec2 pScale;
        stElement(float aX, float aY, float aScaleX, float aScaleY) : pPosition(aX, aY), pScale(aScaleX, aScaleY) {}
    };
    struct clEntry {
        engine::Ref<engine::Transform> pTransform;
        engine::Ref<engine::TextLabel> pValue;
        int32_t pNumber = 0;
    };
    struct clBtPause {
        engine::Ref<engine::Transform> pTransform;
        engine::Ref<engine::SpriteRenderer> pRenderer;
        engine::Ref<clButton> pScript;
    };

    const std::array<stElement, 7> cELEMENT_SCORE{{{-3.19f, 4.5f, 1, 1}, {-2.93f, 4.5f, 1, 1}, {-2.93f, 4.7f, 1, 2},
                                                   {-2.93f, 4.9f, 1, 2}, {-2.93f, 4.9f, 1, 2}, {-2.93f, 5.15f, 1, 2},
                                                   {-2.83f, 6.15f, 1, 2}}};
    const std::array<stElement, 7> cELEMENT_LEVEL{{{2.0f, 4.5f, 1, 1}, {1.68f, 4.5f, 1, 1}, {0.5f, 4.7f, 1, 2},
                                                   {0.0f, 4.9f, 1, 2}, {0.0f, 4.9f, 1, 2}, {1.68f, 5.15f, 1, 2},
                                                   {1.58f, 6.15f, 1, 2}}};
    // The pause button's places by class; nothing reads them: the template places the button.
    const std::array<stElement, 6> cELEMENT_PAUSE{{{2.75f, 4.5f, 1, 1}, {2.75f, 4.5f, 1, 1}, {2.75f, 4.7f, 1, 1},
                                                   {2.75f, 4.9f, 1, 1}, {2.75f, 4.9f, 1, 1}, {2.75f, 5.15f, 1, 1}}};

    bool pEnabled = false;
    enPrgCtrl pPrgCtrl = enPrgCtrl::Null;
    engine::Ref<engine::Camera> pCamera;
    clEntry pTime;         // set in the template
    clEntry pLevel;        // set in the template
    clBtPause pBtPause;    // set in the template

    void onCreate() override;
    void beforeFirstStep() override;
    void frameStep() override;

    void mEnabled(bool aEnabled) { pEnabled = aEnabled; }
    void mUpdateValues();
    void mBtnPause(clButton::enControlState aState);

    // The layout class of an aspect ratio (width / height), 0 to 6.
    static int mAspectClass(float aAspect);

private:
    static void mPlace(clEntry& aEntry, const stElement& aLayout);
};
