/*
 * Builds a scene that goes straight into one level: cameras, sound, profile, playfield and last
 * the runner. The managers and the playfield are put into clGameRefs before the runner is created.
 * A template that yields no object is skipped, and its reference is left as it was.
 */
#include "content/PlayLevel.h"

#include <string>

#include "content/gameplay/GameplayTemplates.h"
#include "engine/scene/Runtime.h"
#include "src/audio/clSoundManager.h"
#include "src/flow/clLevelRunner.h"
#include "src/core/clGameDefs.h"
#include "src/core/clGameRefs.h"
#include "src/gameplay/clPlayfield.h"
#include "src/persistence/clProfileManager.h"

namespace content {
namespace {

// The name serves twice: after the path prefix it picks the template, and alone it becomes the
// object's name. The result is null if nothing was instantiated.
engine::SceneObject* manager(engine::Scene& scene, const char* name) {
    engine::SceneObject* o = scene.instantiate(std::string(clGameDefs::cPREFAB_MANAGER_PATH) + name);
    if (o) o->setName(name);
    return o;
}

}  // namespace

clLevelRunner& buildPlayLevelScene(engine::Runtime& runtime, int level) {
    engine::Scene& scene = runtime.scene();
    scene.instantiate(kMainCameraTemplate);
    scene.instantiate(kMenuCameraTemplate);
    if (engine::SceneObject* sound = manager(scene, clGameDefs::cPREFAB_MANAGER_SOUND_NAME)) {
        clGameRefs::pSoundManager = sound->getComponent<clSoundManager>();
        // The start-up loader takes one loading step a frame; here nothing waits on them.
        if (clSoundManager* s = clGameRefs::pSoundManager.get())
            while (!s->mLoadAudio()) {
            }
    }
    if (engine::SceneObject* profile = manager(scene, clGameDefs::cPREFAB_MANAGER_PROFILE_NAME))
        clGameRefs::pProfileManager = profile->getComponent<clProfileManager>();
    if (engine::SceneObject* playfield = scene.instantiate(clGameDefs::cPREFAB_PLAYFIELD_PATH)) {
        playfield->setName(clGameDefs::cPREFAB_PLAYFIELD_NAME);
        clGameRefs::pPlayfield.mAssign(*playfield);
    }
    auto& runner = scene.create("LevelRunner").addComponent<clLevelRunner>();
    // The level is set once addComponent has returned, so code running inside that call can't see
    // it yet.
    runner.pLevel = level;
    return runner;
}

}  // namespace content
