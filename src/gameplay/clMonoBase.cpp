/*
 * Supplies empty hooks for derived classes and a shared way to spawn particle effects.
 */
#include "src/gameplay/clMonoBase.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "src/core/clGameDefs.h"
#include "src/core/clGameRefs.h"
#include "src/gameplay/clPlayfield.h"

void clMonoBase::mDefaults(int /*aType*/, int /*aID*/) {}

void clMonoBase::mReset() {}

// A derived class that overrides onCreate must call this one too, or set pTransform itself.
void clMonoBase::onCreate() { pTransform = &transform(); }

void clMonoBase::mFireParticle(const std::string& aParticle, engine::Vec3 aPosition) {
    if (aParticle.empty()) return;
    engine::SceneObject* particle =
        sceneObject().scene().instantiate(std::string(clGameDefs::cPREFAB_PARTICLE_PATH) + aParticle);
    if (!particle) return;
    particle->setName(aParticle);
    engine::Transform* folder = nullptr;
    // Without a playfield the folder stays null and the effect gets no parent, so
    // clPlayfield::mReset, which destroys the children of that folder, will not remove it.
    if (clPlayfield* playfield = clGameRefs::pPlayfield.pScript.get())
        folder = playfield->mGetParentFolder(clGameDefs::cGAME_ELEMENT_PARTICLE);
    particle->transform().setParent(folder);
    particle->transform().setPosition(aPosition);
}
