#pragma once

#include "engine/scene/Behaviour.h"

// On the splash picture of the first scene: it removes the picture in the first frame step that
// finds the loader gone, while the screen is still black.
class clSplashLoader : public engine::Behaviour {
public:
    static constexpr const char* cLOADER_NAME = "Loader";

    void frameStep() override;
};
