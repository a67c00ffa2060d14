/*
 * Two nested state machines drive start-up: the title phase fades in, loads and fades out, and
 * inside its load phase a step counter picks what to create next. Each frame step does at most one
 * piece of work. The created objects are published through clGameRefs, where later steps and other
 * code find them. The game manager comes last of these, so the others have had their turn before
 * it is started in the hand-over.
 */
#include "src/flow/clLoader.h"

#include <string>

#include "engine/platform/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "src/audio/clSoundManager.h"
#include "src/core/clGameData.h"
#include "src/core/clGameDefs.h"
#include "src/core/clGameRefs.h"
#include "src/flow/clFades.h"
#include "src/flow/clGameManager.h"
#include "src/gameplay/clPlayfield.h"
#include "src/persistence/clProfileManager.h"
#include "src/platform/clAdManager.h"

namespace {

// Instantiates `aPath` and names the instance `aName`; null, logged, when there is no such template.
engine::SceneObject* create(engine::Scene& aScene, const std::string& aPath, const std::string& aName) {
    engine::SceneObject* object = aScene.instantiate(aPath);
    if (!object) {
        engine::log("ERROR: cannot create " + aName + ": there is no template " + aPath);
        return nullptr;
    }
    object->setName(aName);
    engine::log("Start-up: " + aName + " created");
    return object;
}

// A manager from "Managers/" + `aName`, and its behaviour.
template <class T>
T* createManager(engine::Scene& aScene, const char* aName) {
    // The template path and the instance name both come from `aName`, so a manager's template must
    // be named like the manager itself.
    engine::SceneObject* object = create(aScene, std::string(clGameDefs::cPREFAB_MANAGER_PATH) + aName, aName);
    return object ? object->getComponent<T>() : nullptr;
}

}  // namespace

// Nothing runs until this sets the phases, since both start as Null and frameStep acts only on
// Title.
void clLoader::beforeFirstStep() {
    pPrgCtrl = enPrgCtrl::Title;
    pTitleCtrl = enTitleCtrl::FadeIn;
    pLoadStep = stLoadStep{};
}

void clLoader::frameStep() {
    if (pPrgCtrl == enPrgCtrl::Title) mTitle();
}

void clLoader::mTitle() {
    switch (pTitleCtrl) {
        case enTitleCtrl::FadeIn:
            // The fade is called again on every frame step and advances the phase only once it
            // returns false.
            if (!clFades::mFromBlack()) pTitleCtrl = enTitleCtrl::Load;
            break;
        case enTitleCtrl::Load:
            mLoad();
            break;
        case enTitleCtrl::FadeOut:
            if (!clFades::mToBlack()) mHandOver();
            break;
        case enTitleCtrl::Null:
            break;
    }
}

void clLoader::mLoad() {
    // Steps 3, 5, 6 and 7 have no case of their own: they fall to the default and simply let a
    // frame step pass.
    switch (pLoadStep.pOuter) {
        case 0:
            mCreateManagers();
            break;
        case 1:
            // Stays on this step until the sound manager has loaded everything.
            mLoadAudio();
            // Returns instead of breaking because mLoadAudio moves the counter itself. With the
            // shared increment as well, the counter would go from 1 to 3 and step 2, the game data
            // and the profile manager, would be skipped.
            return;
        case 2:
            clGameData::mInitiate();
            mCreateProfileManager();
            break;
        case 4:
            mCreatePlayfield();
            break;
        case 8:
            mCreateGameManager();
            break;
        case 9:
            // The increment below still runs and leaves the counter at 10, which is
            // cLOAD_STEP_COUNT, the case that does nothing.
            pTitleCtrl = enTitleCtrl::FadeOut;
            break;
        case cLOAD_STEP_COUNT:
            return;
        default:
            break;
    }
    ++pLoadStep.pOuter;
}

void clLoader::mCreateManagers() {
    engine::Scene& scene = sceneObject().scene();
    clGameRefs::pAdManager = createManager<clAdManager>(scene, clGameDefs::cPREFAB_MANAGER_AD_NAME);
    clGameRefs::pSoundManager = createManager<clSoundManager>(scene, clGameDefs::cPREFAB_MANAGER_SOUND_NAME);
}

// Called once per frame step while step 1 lasts; pInner counts these calls and returns to 0 when
// the step is over.
void clLoader::mLoadAudio() {
    clSoundManager* sound = clGameRefs::pSoundManager.get();
    ++pLoadStep.pInner;
    // Without a sound manager there is nothing to wait for: the game goes on silent.
    if (sound && !sound->mLoadAudio()) return;
    pLoadStep.pInner = 0;
    ++pLoadStep.pOuter;
    if (sound) engine::log("Start-up: music and sounds loaded");
}

void clLoader::mCreateProfileManager() {
    clGameRefs::pProfileManager =
        createManager<clProfileManager>(sceneObject().scene(), clGameDefs::cPREFAB_MANAGER_PROFILE_NAME);
}

void clLoader::mCreatePlayfield() {
    engine::SceneObject* playfield =
        create(sceneObject().scene(), clGameDefs::cPREFAB_PLAYFIELD_PATH, clGameDefs::cPREFAB_PLAYFIELD_NAME);
    // When the template is missing the reference is left as it was, and loading goes on.
    if (playfield) clGameRefs::pPlayfield.mAssign(*playfield);
}

void clLoader::mCreateGameManager() {
    clGameRefs::pGameManager = createManager<clGameManager>(sceneObject().scene(), clGameDefs::cPREFAB_MANAGER_GAME_NAME);
}

void clLoader::mHandOver() {
    engine::log("Start-up: done");
    // The game manager is started before the loader asks for its own destruction. Without a game
    // manager the loader still goes away, but nothing is started.
    if (clGameManager* game = clGameRefs::pGameManager.get()) game->mStart();
    pPrgCtrl = enPrgCtrl::Null;
    pTitleCtrl = enTitleCtrl::Null;
    sceneObject().scene().destroy(sceneObject());
}
