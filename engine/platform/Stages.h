#pragma once

namespace engine {

class Runtime;

struct StageOptions {
    // Draw the cameras and the GUI pass into an offscreen picture (headless) or the window.
    bool draw = false;
    // Open the mixer so that audio sources are heard; without it they keep their state silently.
    bool sound = false;
    int width = 576;
    int height = 768;
};

// Installs the presentation stages on a runtime: particles, audio sources, the GUI pass and,
// when asked, drawing and the mixer. Tests of logic call it with the defaults.
void installStages(Runtime& runtime, const StageOptions& options);

}  // namespace engine
