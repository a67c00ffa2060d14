#pragma once

#include <cstdint>

#include "engine/scene/Behaviour.h"

// The first behaviour that runs, on the root object "Loader" of the first scene. Behind a black
// screen that it fades away and back, it creates the long-lived managers, one load step per
// frame step, lets the sound manager load its clips, reads the device locale, then hands over to
// the game flow controller and destroys itself.
class clLoader : public engine::Behaviour {
public:
    enum class enPrgCtrl { Null = 0, Title = 1, Logo = 2 };
    enum class enTitleCtrl { Null = 0, FadeIn = 1, Load = 2, FadeOut = 3 };

    struct stLoadStep {
        int32_t pInner = 0;  // calls made within the current step
        int32_t pOuter = 0;  // the current load step, 0 to cLOAD_STEP_COUNT
    };

    static constexpr int32_t cLOAD_STEP_COUNT = 10;
    static constexpr int32_t cFONT_SIZE_DEFAULT = 60;  // kept for the record; nothing reads it

    enPrgCtrl pPrgCtrl = enPrgCtrl::Null;
    enTitleCtrl pTitleCtrl = enTitleCtrl::Null;
    stLoadStep pLoadStep;
    float pLogoTime = 0.0f;  // kept for the record; nothing reads it
    int32_t pAR = 0;         // kept for the record; nothing reads it

    void beforeFirstStep() override;
    void frameStep() override;

private:
    void mTitle();
    void mLoad();
    void mLoadAudio();
    void mCreateManagers();
    void mCreateProfileManager();
    void mCreatePlayfield();
    void mCreateGameManager();
    void mHandOver();
};
