#include "content/FirstScene.h"

#include "content/TitleArt.h"
#include "content/gameplay/GameplayTemplates.h"
#include "content/menus/MenuManagerObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Runtime.h"
#include "src/flow/clFades.h"
#include "src/flow/clLoader.h"
#include "src/flow/clSplashLoader.h"

namespace content {
namespace {

void buildSplash(engine::Scene& scene) {
    engine::SceneObject& splash = scene.create(kSplashName);
    auto& picture = splash.addComponent<engine::SpriteRenderer>();
    picture.texture = art::titleArt(kSplashPixels);
    picture.size = {kSplashSize, kSplashSize};
    picture.setSortingLayerName("Background");
    splash.addComponent<clSplashLoader>();
}

}  // namespace

void buildFirstScene(engine::Runtime& runtime) {
    engine::Scene& scene = runtime.scene();
    scene.instantiate(kMainCameraTemplate);
    scene.instantiate(kMenuCameraTemplate);
    // The menu manager's template looks for the menu camera, which exists now.
    scene.instantiate(kMenuManagerTemplate);
    buildSplash(scene);
    scene.create(kLoaderName).addComponent<clLoader>();
    // The fader draws from its first frame step on, one frame after the loader first asks for
    // this fade; started here, the loader's fade from black already covers the first picture.
    clFades::mFromBlack();
}

}  // namespace content
