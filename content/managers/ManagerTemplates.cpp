#include "content/managers/ManagerTemplates.h"

#include <string>

#include "content/ads/AdsTemplates.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Runtime.h"
#include "src/audio/clSoundManager.h"
#include "src/flow/clGameManager.h"
#include "src/persistence/clProfileManager.h"
#include "src/platform/clAdManager.h"

namespace content {
namespace {

// One music source and a pool for the effects. The busiest moment is a win: the hop, the goal,
// the victory screen's ticks as its three scores count up and a button tap, with the tails of
// the previous ones still ringing.
constexpr int kSoundManagerSources = 12;

// A manager template: the manager's behaviour alone on the root, named after the manager.
template <class T>
void registerPlainManager(engine::Runtime& runtime, const char* name) {
    runtime.templates().add(std::string("Managers/") + name, [name](engine::Scene& scene) -> engine::SceneObject& {
        engine::SceneObject& object = scene.create(name);
        object.addComponent<T>();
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
    registerSoundManager(runtime);
    registerPlainManager<clProfileManager>(runtime, "ProfileManager");
    registerPlainManager<clGameManager>(runtime, "GameManager");
}

}  // namespace content
