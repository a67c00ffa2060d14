/*
 * Registers this camera for the rest of the game, then sizes its view to the screen. onCreate
 * finds the engine camera that beforeFirstStep and mChangeBackground work on, and both do nothing
 * without it. Others reach it through clGameRefs or mRegisteredCamera.
 */
#include "src/gameplay/clMainCamera.h"

#include <sstream>

#include "engine/platform/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "src/core/clGameData.h"
#include "src/core/clGameDefs.h"
#include "src/core/clGameRefs.h"

void clMainCamera::onCreate() {
    mApplyQualitySettings();
    pTransform = &transform();
    pCamera = getComponent<engine::Camera>();
    clGameRefs::pMainCamera.mAssign(sceneObject());
}

engine::Camera* clMainCamera::mRegisteredCamera() {
    const engine::SceneObject* main = clGameRefs::pMainCamera.pObject.get();
    return main ? main->getComponent<engine::Camera>() : nullptr;
}

float clMainCamera::mFitSize(float aAspect, float aDefault) {
    // Each test that holds overrides the ones before it.
    float size = aDefault;
    // An aspect of 0.5 passes only this test and gets 6.8; at 0.5625 the next one holds too and
    // gives 5.68.
    if (aAspect >= 0.45f) size = 6.8f;
    if (aAspect >= 0.56f) size = 5.68f;
    if (aAspect >= 0.58f) size = 5.4f;
    if (aAspect >= 0.6f) size = 5.33f;
    // The one test with an upper bound: 0.625 gets 5.12, while 0.64 keeps the 5.33 of the test
    // before.
    if (aAspect >= 0.62f && aAspect <= 0.63f) size = 5.12f;
    if (aAspect >= 0.66f) size = 4.8f;
    return size;
}

void clMainCamera::beforeFirstStep() {
    engine::Camera* camera = pCamera.get();
    if (!camera) return;
    const float aspect = camera->aspect();
    camera->orthographicSize = mFitSize(aspect, camera->orthographicSize);
    std::ostringstream line;
    line << "pCamera.aspect: " << aspect;
    engine::log(line.str());
    pAR = aspect / clGameDefs::cASPECT_RATIO;
    pScaleHeight = (pAR - 1.0f) * 2.0f;
    // Must come after orthographicSize is assigned, so that the fitted view is stored: an aspect
    // of 0.5 gives height 13.6 and width 6.8.
    pViewSize.mSetCurrent(camera->orthographicSize, aspect);
    pAperture.pFront = pAperture.pBack = pViewSize.pWidth;
    pEnabled = true;
}

void clMainCamera::mApplyQualitySettings() {
    clGameData::pQuality = clGameData::enGameQuality::High;
    engine::Time::setTargetFrameRate(clGameDefs::cTARGET_FRAME_RATE);
}

void clMainCamera::mReset() { mChangeBackground(clGameDefs::cBACKGROUND_COLOR_DEFAULT); }

void clMainCamera::mChangeBackground(engine::Color aColor) {
    if (engine::Camera* camera = pCamera.get()) camera->backgroundColor = aColor;
}
