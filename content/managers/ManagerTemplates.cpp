#include "content/managers/ManagerTemplates.h"

#include "content/ads/AdsTemplates.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Runtime.h"
#include "src/audio/clSoundManager.h"
#include "src/persistence/clProfileManager.h"
#include "src/platform/clAdManager.h"

namespace content {
namespace {

// One music source and a pool for the effects. The busiest moment is a win: the hop, the goal,
// the victory screen's ticks as its three scores count up and a button tap, with the tails of
// the previous ones still ringing.
constexpr int kSoundManagerSources = 12;

void registerProfileManager(engine::Runtime& runtime) {
    runtime.templates().add("Managers/ProfileManager", [](engine::Scene& scene) -> engine::SceneObject& {
        engine::SceneObject& object = scene.create("ProfileManager");
        object.addComponent<clProfileManager>();
        return object;
    });
}

void registerSoundManager(engine::Runtime& runtime) {
    runtime.templates().add("Managers/SoundManager", [](engine::Scene& scene) -> engine::SceneObject& {
        engine::SceneObject& object = scene.create("SoundManager");
        for (int i = 0; i < kSoundManagerSources; ++i) object.addComponent<engine::AudioSource>();
        object.addComponent<clSoundManager>();
        return object;
    });
}

void registerAdManager(engine::Runtime& runtime) {
    runtime.templates().add("Managers/AdManager", [](engine::Scene& scene) -> engine::SceneObject& {
        engine::SceneObject& object = scene.create("AdManager");
        object.addComponent<clAdManager>();
        addAdsCover(object);
        return object;
    });
}

}  // namespace

void registerManagerTemplates(engine::Runtime& runtime) {
    registerAdManager(runtime);
    registerProfileManager(runtime);
    registerSoundManager(runtime);
}

}  // namespace content
