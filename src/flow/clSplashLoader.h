#pragma once

#include "engine/scene/Behaviour.h"

// On the splash picture of the first scene: it removes the picture in the first frame step that
// finds the loader gone, while the screen is still black.
class clSplashLoader : public engine::Behaviour {
public:
    static constexpr const char* cLOADER_NAME = "Loader";

    // The splash is the first thing shown: a "screen" line of the trace, as the menus' screens.
    void onCreate() override;
    void frameStep() override;
};
