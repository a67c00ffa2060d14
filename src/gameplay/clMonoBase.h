#pragma once

#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Math.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

// Base behaviour of the rings and the piece.
class clMonoBase : public engine::Behaviour {
public:
    int pID = 0;
    int pType = 0;

    virtual void mDefaults(int aType, int aID);
    virtual void mReset();
    void onCreate() override;

    void mEnabled(bool aEnabled) { pEnabled = aEnabled; }
    bool mIsEnabled() const { return pEnabled; }

protected:
    // Spawns the particle effect "Particles/PAR_" + aParticle in the playfield's particle folder.
    void mFireParticle(const std::string& aParticle, engine::Vec3 aPosition);

    bool pEnabled = false;
    engine::Ref<engine::Transform> pTransform;
    float pDeltaTime = 0.0f;
};
