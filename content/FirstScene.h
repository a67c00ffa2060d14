#pragma once

namespace engine {
class Runtime;
}

namespace content {

// The named objects of the first scene.
inline constexpr const char* kLoaderName = "Loader";
inline constexpr const char* kSplashName = "Splash";
// The splash picture's side, in world units of the main camera: it fits the narrowest screen.
inline constexpr float kSplashSize = 5.2f;
inline constexpr int kSplashPixels = 512;

// The game's first scene: the two cameras, the "MenuManager" object, the splash picture that
// goes once the loader is gone, and the root "Loader" that starts everything else. Templates
// must be registered already.
void buildFirstScene(engine::Runtime& runtime);

}  // namespace content
