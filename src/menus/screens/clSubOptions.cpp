/*
 * Applies the settings buttons to the sound manager and the profile, and tints the button faces
 * from what the sound manager reports. Setting presses arrive through the message table and end in
 * a private change method. Presses of the tutorial reset also feed a counter, which the frame step
 * compares with the unlock threshold. The managers are looked up at each use, and a missing one
 * skips the work that needs it.
 */
#include "src/menus/screens/clSubOptions.h"

#include "src/core/clGameDefs.h"
#include "src/menus/popups/clPopupManager.h"
#include "src/menus/screens/clScreenLinks.h"
#include "src/settings.h"

const engine::MessageTable* clSubOptions::messages() const {
    // Built on the first call and kept for the program's life, so the returned pointer stays
    // valid.
    static const engine::MessageTable table{
        engine::handler("NTF_SOUND_BTN", &clSubOptions::NTF_SOUND_BTN),
        engine::handler("NTF_MUSIC_BTN", &clSubOptions::NTF_MUSIC_BTN),
        engine::handler("NTF_BACK_BTN_PRESSED", &clSubOptions::NTF_BACK_BTN_PRESSED),
        engine::handler("NTF_RESET_TUTORIAL_BTN", &clSubOptions::NTF_RESET_TUTORIAL_BTN),
    };
    return &table;
}

void clSubOptions::beforeFirstStep() {
    pCheatCount = 0;
    if (engine::TextLabel* credit = txtCopyright.get()) credit->setText(cCREDIT_LINE);
    SetSfxState();
    SetMusicState();
}

void clSubOptions::SpringInComponents() {
    if (clMenuPositionComponent* pivot = pMainPivot.get()) pivot->SpringToShowingPosition(0.0f);
    AttachShadow();
}

void clSubOptions::SpringOutComponents() {
    if (clMenuPositionComponent* pivot = pMainPivot.get()) pivot->SpringToHiddenPosition(0.0f);
    RemoveShadow();
}

void clSubOptions::NTF_BACK_BTN_PRESSED() {
    if (clMenuManager* menus = mScreenMenuManager()) menus->RequestMenuIndex(clMenuManager::SUB_IDX_MAIN_MENU);
}

void clSubOptions::NTF_RESET_TUTORIAL_BTN() {
    // The flag is set and saved before the popup manager is looked up, so a missing one costs only
    // the confirmation.
    mChangeTutorialSetting();
    clMenuManager* menus = mScreenMenuManager();
    if (clPopupManager* popups = menus ? menus->pPopupManager.get() : nullptr)
        popups->RequestPopupOK(clPopupManager::POPUP_ID_OK_A, cTUTORIAL_CAPTION, cTUTORIAL_MESSAGE, cTUTORIAL_BUTTON,
                               "");
}

void clSubOptions::SetSfxState() {
    const clSoundManager* sound = mScreenSound();
    // Without a sound manager the button takes the off colour.
    mTint(btnSfx, sound && sound->mGetSoundCapabilities());
}

void clSubOptions::SetMusicState() {
    const clSoundManager* sound = mScreenSound();
    mTint(btnMusic, sound && sound->mGetMusicCapabilities());
}

void clSubOptions::mTint(const engine::Ref<engine::SpriteRenderer>& aButton, bool aOn) const {
    if (engine::SpriteRenderer* face = aButton.get()) face->color = aOn ? soundColorOnState : soundColorOffState;
}

void clSubOptions::mChangeMusicSetting() {
    pCheatCount = 0;
    clSoundManager* sound = mScreenSound();
    if (!sound) return;
    sound->mSetMusicCapabilities(true);
    SetMusicState();
    if (sound->mGetMusicCapabilities())
        sound->mPlayMusic(clGameDefs::cMUSIC_DEFAULT, true, 0);
    else
        sound->mStopMusic();
}

void clSubOptions::mChangeSoundSetting() {
    pCheatCount = 0;
    // Runs first, so one press of the sound button covers music as well as effects.
    mChangeMusicSetting();
    clSoundManager* sound = mScreenSound();
    if (!sound) return;
    sound->mSetSoundCapabilities(true);
    SetSfxState();
    if (sound->mGetSoundCapabilities())
        sound->mPlaySound(clGameDefs::cSOUND_CLICK_TAP);
    else
        sound->mStopSound();
}

void clSubOptions::mChangeTutorialSetting() {
    pCheatCount += 1;
    if (clProfileManager* profile = mScreenProfile()) {
        profile->mSetTutorial(true);
        profile->mSaveData();
    }
}

void clSubOptions::mCheatMode() {
    // Tested from the frame step, so the unlock does not happen inside the handler of the deciding
    // press.
    if (pCheatCount != settings::cUNLOCK_ALL_LEVELS_PRESS_COUNT) return;
    // Zeroed at once, or the next frame would unlock and save again.
    pCheatCount = 0;
    if (clProfileManager* profile = mScreenProfile()) {
        // Undoes the true that the reset presses stored on the way here.
        profile->mSetTutorial(false);
        profile->mSetAllLevelsUnlocked();
        profile->mSaveData();
    }
}
