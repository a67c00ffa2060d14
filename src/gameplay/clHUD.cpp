/*
 * Lays out the time and level labels for the screen's shape, refreshes them from clGameData and
 * turns the pause button into a notification. The layout is chosen once, before the first step;
 * afterwards the play engine calls mUpdateValues as its clock runs, while frameStep only polls the
 * button.
 */
#include "src/gameplay/clHUD.h"

#include <cstdio>

#include "engine/scene/SceneObject.h"
#include "src/audio/clSoundManager.h"
#include "src/core/clAuxFunctions.h"
#include "src/core/clNotificationCenter.h"
#include "src/core/clGameData.h"
#include "src/core/clGameDefs.h"
#include "src/core/clGameRefs.h"
#include "src/gameplay/clMainCamera.h"

void clHUD::onCreate() {
    pCamera = clMainCamera::mRegisteredCamera();
}

int clHUD::mAspectClass(float a) {
    if (a >= 0.75f) return 0;
    if (a >= 0.66f && a <= 0.67f) return 1;
    if (a >= 0.62f && a <= 0.63f) return 2;
    if (a >= 0.60f && a <= 0.61f) return 3;
    if (a >= 0.58f && a <= 0.59f) return 4;
    if (a >= 0.56f && a <= 0.57f) return 5;
    if (a >= 0.46f && a <= 0.55f) return 6;
    return 0;
}

void clHUD::mPlace(clEntry& aEntry, const stElement& aLayout) {
    if (engine::Transform* t = aEntry.pTransform.get()) {
        const engine::Vec3 at = t->position();
        // Only x and y come from the layout; z is kept so the element's depth does not change.
        t->setPosition({aLayout.pPosition.x, aLayout.pPosition.y, at.z});
        t->setLocalScale({aLayout.pScale.x, aLayout.pScale.y, 1.0f});
    }
    if (engine::TextLabel* label = aEntry.pValue.get()) {
        label->setFilter(engine::TextureFilter::Point);
        label->sortingOrder = -1;
        label->setText("0");
    }
    aEntry.pNumber = 0;
}

void clHUD::beforeFirstStep() {
    const engine::Camera* camera = pCamera.get();
    // Without a camera, 0.75 selects layout 0.
    const int layout = mAspectClass(camera ? camera->aspect() : 0.75f);
    mPlace(pTime, cELEMENT_SCORE[static_cast<size_t>(layout)]);
    mPlace(pLevel, cELEMENT_LEVEL[static_cast<size_t>(layout)]);
    if (clButton* button = pBtPause.pScript.get())
        button->mOnEvent = [this](clButton::enControlState aState) { mBtnPause(aState); };
    // Must follow mPlace, which sets both labels to "0".
    mUpdateValues();
    pPrgCtrl = enPrgCtrl::Input;
    pEnabled = true;
}

void clHUD::frameStep() {
    // The button is not polled while the game is paused, so it can start a pause but not end one.
    if (!pEnabled || clGameData::pPaused || pPrgCtrl != enPrgCtrl::Input) return;
    if (clButton* button = pBtPause.pScript.get()) button->mInput();
}

void clHUD::mUpdateValues() {
    const float seconds = clGameData::pProperties.pTime;
    pTime.pNumber = static_cast<int32_t>(seconds);
    char text[32];
    // Pads with zeros to five characters: 7.5 shows as "07.50", while 123.4 widens to "123.40".
    std::snprintf(text, sizeof text, "%05.2f", static_cast<double>(seconds));
    if (engine::TextLabel* label = pTime.pValue.get()) label->setText(text);

    // The stored level counts from 0 and the shown one from 1.
    pLevel.pNumber = clGameData::pProperties.pLevel + 1;
    if (engine::TextLabel* label = pLevel.pValue.get()) label->setText(clAuxFunctions::mFormatValue(pLevel.pNumber, 2));
}

void clHUD::mBtnPause(clButton::enControlState aState) {
    switch (aState) {
        // The pause comes on release, the click sound already on press; sliding a finger off in
        // between gives the sound without the pause.
        case clButton::enControlState::Up: clNotificationCenter::PostNotification(this, "NTF_PAUSE"); break;
        case clButton::enControlState::Down:
            if (clSoundManager* sound = clGameRefs::pSoundManager.get()) sound->mPlaySound(clGameDefs::cSOUND_CLICK_TAP);
            break;
        case clButton::enControlState::Null: break;
    }
}
