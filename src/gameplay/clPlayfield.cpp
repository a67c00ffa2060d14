/*
 * Hands out the parent folder for each kind of game object and empties the particle folder on
 * reset.
 */
#include "src/gameplay/clPlayfield.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "src/core/clGameDefs.h"

void clPlayfield::onCreate() { pTransform = &transform(); }

// The result can also be null for a known kind, when its folder is not set in the template, so
// callers have to allow for that.
engine::Transform* clPlayfield::mGetParentFolder(int aType) const {
    switch (aType) {
        case clGameDefs::cGAME_ELEMENT_PLAYER: return pFolder.pPlayers.get();
        case clGameDefs::cGAME_ELEMENT_PIECE: return pFolder.pPieces.get();
        case clGameDefs::cGAME_ELEMENT_ITEM: return pFolder.pItems.get();
        case clGameDefs::cGAME_ELEMENT_ENEMY: return pFolder.pEnemies.get();
        case clGameDefs::cGAME_ELEMENT_PARTICLE: return pFolder.pParticles.get();
        default: return nullptr;
    }
}

void clPlayfield::mReset() {
    engine::Transform* particles = pFolder.pParticles.get();
    if (!particles) return;
    // Only the children go; the folder itself stays, ready for the effects that
    // clMonoBase::mFireParticle puts there next.
    for (engine::SceneObject* child : particles->sceneObject().children()) sceneObject().scene().destroy(*child);
}

void clPlayfield::mEnabled(bool aEnabled) { sceneObject().setActive(aEnabled); }
