#pragma once

#include "engine/scene/Behaviour.h"

// Switches its scene object off as soon as it is created, so that objects meant only for
// diagnosis can stay in templates without showing.
class clDEBUG_DisableOnAwake : public engine::Behaviour {
public:
    void onCreate() override;
};
