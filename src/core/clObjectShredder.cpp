/*
 * Destroys registered scene objects after a delay and, on request, unloads textures afterwards.
 * Each entry is a small state machine: wait, destroy, optionally unload, then remove. Process has
 * to be called repeatedly, as it moves each entry by at most one state per call. The textures to
 * unload sit in a single list shared by the entries, and the rescue methods take textures off it
 * before the unload step comes.
 */
#include "src/core/clObjectShredder.h"

#include <algorithm>

#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"

void clObjectShredder::RegisterForDestruction(const std::string& name, engine::SceneObject& instance,
                                              float theDelay, bool doUnload) {
    // The object is held through a reference that can become empty, so it may be destroyed
    // elsewhere during the delay. DumpAllTextures runs now, at registration, while the object
    // still exists.
    shredList.push_back({name, &instance, theDelay, 0.0f, TARGET_STATE_WAIT, doUnload});
    if (doUnload) DumpAllTextures(instance);
}

// Walks the descendants depth first and appends to aInto without clearing it. The root's own
// sprite renderer is not looked at, and a texture used by two sprites is appended twice.
void clObjectShredder::mCollectTextures(const engine::SceneObject& aRoot, TextureList& aInto) {
    for (const engine::SceneObject* child : aRoot.children()) {
        if (const auto* sprite = child->getComponent<engine::SpriteRenderer>())
            if (sprite->texture) aInto.push_back(sprite->texture);
        mCollectTextures(*child, aInto);
    }
}

void clObjectShredder::DoRescueTextures(engine::SceneObject& t) {
    textureRescueList.clear();
    RescueTextures(t);
    // Runs from the end so that an erase shifts only entries already visited. Textures are matched
    // by identity, not by name, and repeated entries of a rescued texture all go.
    for (size_t i = textureShredList.size(); i-- > 0;)
        if (std::find(textureRescueList.begin(), textureRescueList.end(), textureShredList[i]) !=
            textureRescueList.end())
            textureShredList.erase(textureShredList.begin() + static_cast<std::ptrdiff_t>(i));
    textureRescueList.clear();
}

// Takes off one entry per call, the match nearest the end of the list; a texture listed twice
// stays listed once. An unknown name changes nothing.
void clObjectShredder::SingleRescueTextureByName(const std::string& textName) {
    for (size_t i = textureShredList.size(); i-- > 0;) {
        if (textureShredList[i] && textureShredList[i]->name() == textName) {
            textureShredList.erase(textureShredList.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
    }
}

// With a delay of 0 and no unload, the first call ends the wait, the second destroys the object
// and the third erases the entry; unloading adds one call.
void clObjectShredder::Process() {
    if (shredList.empty()) return;
    bool foundRemovable = false;
    for (size_t i = shredList.size(); i-- > 0;) mStep(shredList[i], foundRemovable);
    if (!foundRemovable) return;
    // Erasing waits until all entries have been stepped. It also takes entries that reached the
    // remove state during this same call.
    for (size_t i = shredList.size(); i-- > 0;)
        if (shredList[i].currentState == TARGET_STATE_REMOVE_ENTRY)
            shredList.erase(shredList.begin() + static_cast<std::ptrdiff_t>(i));
}

void clObjectShredder::mStep(stTargetObject& aEntry, bool& aFoundRemovable) {
    switch (aEntry.currentState) {
    case TARGET_STATE_WAIT:
        // Game time: while paused the frame time is 0 and nothing leaves the wait.
        aEntry.elapsedTime += engine::Time::frameTime();
        // A delay of 0 or less passes on the first step, even with a frame time of 0.
        if (aEntry.elapsedTime >= aEntry.shredDelay) {
            aEntry.currentState = TARGET_STATE_DESTROY_INSTANCE;
            aEntry.elapsedTime = 0.0f;
        }
        break;
    case TARGET_STATE_DESTROY_INSTANCE:
        // The reference is empty if something else destroyed the object first; the entry still
        // moves on, so its textures are unloaded all the same.
        if (engine::SceneObject* instance = aEntry.theInstance.get()) instance->scene().destroy(*instance);
        aEntry.currentState = aEntry.doUnload ? TARGET_STATE_UNLOAD_RESOURCE : TARGET_STATE_REMOVE_ENTRY;
        break;
    case TARGET_STATE_UNLOAD_RESOURCE:
        // The list belongs to the whole shredder, not to this entry: the first entry to get here
        // unloads everything in it and leaves it empty for the others.
        for (size_t i = textureShredList.size(); i-- > 0;)
            if (textureShredList[i]) textureShredList[i]->unload();
        textureShredList.clear();
        aEntry.currentState = TARGET_STATE_REMOVE_ENTRY;
        break;
    case TARGET_STATE_REMOVE_ENTRY:
        aFoundRemovable = true;
        break;
    default:
        break;
    }
}
