#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace engine {

class Runtime;
class Scene;

// An object template: builds a hierarchy and sets the public fields of its behaviours. The
// "on creation" moments run after the builder returns.
using TemplateBuilder = std::function<SceneObject&(Scene&)>;

// Templates under their resource paths ("Maze", "Menus/SubMenus/Main").
class TemplateRegistry {
public:
    void add(std::string path, TemplateBuilder builder);
    bool has(std::string_view path) const;
    const TemplateBuilder* find(std::string_view path) const;

private:
    std::map<std::string, TemplateBuilder, std::less<>> builders_;
};

// Owns every scene object and runs the behaviours' moments. One per runtime.
class Scene {
public:
    explicit Scene(Runtime& runtime);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Runtime& runtime() const { return runtime_; }

    // A new, empty, active object (a root unless a parent is given).
    SceneObject& create(std::string name, SceneObject* parent = nullptr);
    // Builds the template at `path` and names its root after the path's last part. Null, and no
    // message, for an unknown path: the caller says what that means.
    SceneObject* instantiate(std::string_view path);

    // Marks the object, with its subtree, for destruction at the end of this frame.
    void destroy(SceneObject& object);
    // Destroys it once `seconds` of game time have passed.
    void destroy(SceneObject& object, float seconds);

    const std::vector<SceneObject*>& roots() const { return roots_; }
    // First root of that name that is active, or null.
    SceneObject* findRoot(std::string_view name) const;
    // First active object of that name anywhere, roots first, then depth-first.
    SceneObject* find(std::string_view name) const;
    // First behaviour of that type on an active object.
    template <class T>
    T* findComponent() const {
        for (Behaviour* b : behaviours_)
            if (b && b->sceneObject().activeInHierarchy())
                if (auto* t = dynamic_cast<T*>(b)) return t;
        return nullptr;
    }
    size_t objectCount() const { return objects_.size(); }

    // The frame's behaviour moments, called by the runtime in the frame order.
    void runBeforeFirstSteps();
    void runFrameSteps();
    void runAfterFrameSteps();
    void runGuiPass();
    void runApplicationQuit();
    void runApplicationPause(bool paused);
    // Destroys what is marked, and what was scheduled and is due at `gameClock`.
    void runDestruction(double gameClock);
    // Destroys everything, at once (the end of a run).
    void clear();

private:
    friend class SceneObject;
    friend class Behaviour;
    void registerBehaviour(Behaviour& b);
    void unregisterBehaviour(Behaviour& b);
    void componentAttached(SceneObject& object, Behaviour* behaviour);
    void objectActivated(SceneObject& object);
    void createPending(SceneObject& top);
    void addRoot(SceneObject& object);
    void removeRoot(SceneObject& object);
    void collectSubtree(SceneObject& object, std::vector<SceneObject*>& out);

    struct TimedDestroy {
        Ref<SceneObject> object;
        double due;
    };

    Runtime& runtime_;
    std::vector<std::unique_ptr<SceneObject>> objects_;
    std::vector<SceneObject*> roots_;
    std::vector<Behaviour*> behaviours_;  // creation order; null once destroyed
    std::vector<SceneObject*> pendingCreate_;  // objects built while instantiating
    std::vector<SceneObject*> doomed_;         // scratch list of the destruction step
    std::vector<TimedDestroy> timedDestroys_;
    int instantiating_ = 0;
    bool anyMarked_ = false;
};

}  // namespace engine
