#include "src/flow/clSplashLoader.h"

#include "engine/platform/Trace.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

void clSplashLoader::onCreate() { engine::Trace::write("screen", sceneObject().name()); }

// A loader that destroys itself in this frame is still there until the frame ends, so the splash
// goes one frame step after it, never before.
void clSplashLoader::frameStep() {
    engine::Scene& scene = sceneObject().scene();
    if (!scene.findRoot(cLOADER_NAME)) scene.destroy(sceneObject());
}
