#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

// Parent folders for the game's objects; particles live in its particle folder.
class clPlayfield : public engine::Behaviour {
public:
    struct clTransform {
        engine::Ref<engine::Transform> pPlayers;
        engine::Ref<engine::Transform> pPieces;
        engine::Ref<engine::Transform> pItems;
        engine::Ref<engine::Transform> pEnemies;
        engine::Ref<engine::Transform> pParticles;
    };

    engine::Ref<engine::Transform> pTransform;
    clTransform pFolder;  // set in the "Playfield" template

    void onCreate() override;
    // The folder for a kind of element (cGAME_ELEMENT_*), or null for any other kind.
    engine::Transform* mGetParentFolder(int aType) const;
    // Destroys every particle now in the particle folder.
    void mReset();
    void mEnabled(bool aEnabled);
};
