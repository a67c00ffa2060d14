#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Ref.h"

namespace engine {
class SceneObject;
class Texture;
}  // namespace engine

// Destroys scene objects after a delay, then releases the textures they showed, except those
// that a newly created object has rescued. A plain object: it does nothing unless its owner
// calls Process once per frame step. Each entry advances at most one state per call.
class clObjectShredder {
public:
    static constexpr int TARGET_STATE_WAIT = 0;
    static constexpr int TARGET_STATE_DESTROY_INSTANCE = 1;
    static constexpr int TARGET_STATE_UNLOAD_RESOURCE = 2;
    static constexpr int TARGET_STATE_REMOVE_ENTRY = 3;

    struct stTargetObject {
        std::string objectName;  // for reference only
        engine::Ref<engine::SceneObject> theInstance;
        float shredDelay = 0.0f;
        float elapsedTime = 0.0f;
        int currentState = TARGET_STATE_WAIT;
        bool doUnload = false;
    };

    using TextureList = std::vector<std::shared_ptr<engine::Texture>>;

    void RegisterForDestruction(const std::string& name, engine::SceneObject& instance, float theDelay,
                                bool doUnload);
    void Process();
    // Keeps every texture that t's descendants show from being released.
    void DoRescueTextures(engine::SceneObject& t);
    // Keeps the last waiting texture of that exact name from being released.
    void SingleRescueTextureByName(const std::string& textName);

    const std::vector<stTargetObject>& mGetShredList() const { return shredList; }
    const TextureList& mGetTextureShredList() const { return textureShredList; }

private:
    // Descendants only, depth-first in child order: the root of the walk is not examined.
    static void mCollectTextures(const engine::SceneObject& aRoot, TextureList& aInto);
    void DumpAllTextures(const engine::SceneObject& aRoot) { mCollectTextures(aRoot, textureShredList); }
    void RescueTextures(const engine::SceneObject& aRoot) { mCollectTextures(aRoot, textureRescueList); }
    void mStep(stTargetObject& aEntry, bool& aFoundRemovable);

    std::vector<stTargetObject> shredList;
    TextureList textureShredList;  // may hold one texture more than once
    TextureList textureRescueList;  // scratch: empty between calls
};
