/*
 * Declares the options screen, whose buttons reach the private change methods through short
 * handlers while the frame step polls for the unlock. The press counter is the state these two
 * paths share.
 */
#pragma once

#include <cstdint>

#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "engine/scene/Ref.h"
#include "src/menus/clMenuPositionComponent.h"
#include "src/menus/clSubMenu.h"

// The options: music, sound (music and effects together), the tutorial reset and the credit
// line. Pressing the tutorial reset often enough in a row unlocks every level.
class clSubOptions : public clSubMenu {
public:
    static constexpr const char* cCREDIT_LINE = "Gyrolane \xC2\xA9 2015  \xC2\xB7  v1.1";
    static constexpr const char* cTUTORIAL_CAPTION = "Tutorial";
    static constexpr const char* cTUTORIAL_MESSAGE = "The tutorial will show\nnext time you\nplay the game!";
    static constexpr const char* cTUTORIAL_BUTTON = "Ok";

    engine::Ref<clMenuPositionComponent> pMainPivot;
    // Rises by one per tutorial reset press and goes back to zero on a sound or music press,
    // before the first step and once the unlock fires.
    int32_t pCheatCount = 0;
    engine::Ref<engine::SpriteRenderer> btnMusic;
    engine::Ref<engine::SpriteRenderer> btnSfx;
    engine::Ref<engine::TextLabel> txtCopyright;
    engine::Color soundColorOnState{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Color soundColorOffState{0.5f, 0.5f, 0.5f, 1.0f};

    void beforeFirstStep() override;
    void frameStep() override { mCheatMode(); }
    void SpringInComponents() override;
    void SpringOutComponents() override;
    void RegisterObservers() override { AddObserversOfOwnNames(); }
    void UnRegisterObservers() override { RemoveObserversOfOwnNames(); }
    const engine::MessageTable* messages() const override;

    void NTF_SOUND_BTN() { mChangeSoundSetting(); }
    void NTF_MUSIC_BTN() { mChangeMusicSetting(); }
    void NTF_BACK_BTN_PRESSED();
    void NTF_RESET_TUTORIAL_BTN();

    void SetSfxState();
    void SetMusicState();

private:
    void mChangeSoundSetting();
    void mChangeMusicSetting();
    void mChangeTutorialSetting();
    void mCheatMode();
    void mTint(const engine::Ref<engine::SpriteRenderer>& aButton, bool aOn) const;
};
