#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Math.h"
#include "engine/scene/Ref.h"

// Full-screen coloured veils in the GUI pass, one per GUI depth, whose opacity runs from a begin
// to an end value. Callers poll mFade every frame step until it answers false. The fader makes
// itself ("ScreenFader") on first use and removes itself once it has no fade left.
class clScreenFader : public engine::Behaviour {
public:
    enum class enFadeState { Null = 0, Fading = 1, Done = 2 };

    struct stFadeGUIAlpha {
        float pBegin = 0.0f;
        float pCurrent = 0.0f;
        float pEnd = 0.0f;
    };
    struct stFadeGUI {
        int32_t pDepth = 0;
        stFadeGUIAlpha pAlpha;
    };
    struct stFade {
        bool pEnabled = false;
        enFadeState pSate = enFadeState::Null;
        float pDuration = 0.0f;
        float pFrequency = 0.0f;
        float pTime = 0.0f;
        std::shared_ptr<engine::Texture> pTexture;
        stFadeGUI pGUI;
    };
    struct stTexture {
        engine::Color pColor;
        std::shared_ptr<engine::Texture> pT2D;
    };

    static constexpr int cTEXTURE_WIDTH = 128;
    static constexpr int cTEXTURE_HEIGHT = 128;
    static constexpr int cTEXTURE_SIZE = cTEXTURE_WIDTH * cTEXTURE_HEIGHT;
    // The step of a frame while the time scale is 0, so that fades still run in the pause.
    static constexpr float cPAUSED_STEP = 0.016f;
    static constexpr const char* cOBJECT_NAME = "ScreenFader";

    bool pEnabled = false;

    // Starts, polls, restarts or ends the fade at aGUIDepth. True: the fade runs (or was just
    // started or restarted), call again next frame step. False: the fade is over.
    static bool mFade(int32_t aGUIDepth, engine::Color aColor, float aAlphaBegin, float aAlphaEnd,
                      float aDuration, bool aKillWhenDone);
    // Removes the fade at aGUIDepth at once, if there is one.
    static void mFadeKill(int32_t aGUIDepth);

    const std::vector<stFade>& mGetFadeList() const { return pFadeList; }
    const std::vector<stTexture>& mGetTextureList() const { return pTextureList; }

    void onCreate() override;
    void beforeFirstStep() override;
    void frameStep() override;
    void guiPass() override;
    void onApplicationQuit() override;

private:
    static clScreenFader& Instance();
    // The live fader, if any, without making one.
    static clScreenFader* mFindLive();
    std::shared_ptr<engine::Texture> mGetTexture(engine::Color aColor);
    void mAddFade(int32_t aGUIDepth, engine::Color aColor, float aAlphaBegin, float aAlphaEnd, float aDuration);
    static void mUpdateFade(stFade& fade, float aAlphaBegin, float aAlphaEnd, float aDuration);
    void mDelFade(int32_t aGUIDepth);
    static void mAdvance(stFade& fade, float aStep);
    // 1 / aDuration; 0 for a duration that is not positive (such a fade ends at its first step).
    static float mFrequency(float aDuration);

    static inline engine::Ref<clScreenFader> pInstance{};
    std::vector<stFade> pFadeList;
    std::vector<stTexture> pTextureList;  // never pruned while the fader lives
};
