#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/scene/FrameStage.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"

namespace engine {

// One program run: the scene, time, templates, delayed tasks, and the frame stages. It knows the
// frame's order and nothing of what the stages do; step() runs one frame. While it lives it is
// the current runtime that the static facades (Time, Input, ...) read.
class Runtime {
public:
    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& current();
    static Runtime* currentOrNull();

    Scene& scene() { return *scene_; }
    TimeState& time() { return time_; }
    TemplateRegistry& templates() { return templates_; }

    void addStage(std::unique_ptr<FrameStage> stage);
    template <class T>
    T* stage() const {
        for (const auto& s : stages_)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }
    // The stage of type T that every runtime has, made on first use (given the runtime when T
    // takes it): the input state, the screen, the physics world, the camera list. A runtime
    // with no installed stages still has them.
    template <class T>
    T& part() {
        static_assert(std::is_base_of_v<FrameStage, T>);
        if (FrameStage* made = findPart(&PartKey<T>::key)) return static_cast<T&>(*made);
        std::unique_ptr<T> p;
        if constexpr (std::is_constructible_v<T, Runtime&>) p = std::make_unique<T>(*this);
        else p = std::make_unique<T>();
        T& part = *p;
        addPart(&PartKey<T>::key, std::move(p));
        return part;
    }
    // That part if it was made, else null.
    template <class T>
    T* partIfMade() const {
        return static_cast<T*>(findPart(&PartKey<T>::key));
    }

    // One whole frame, `realElapsed` seconds after the previous one.
    void step(float realElapsed);
    // The application-quit moment for every behaviour; then the scene is cleared.
    void quit();
    // The host tells that the application lost the player (true) or has them again (false):
    // the application-pause moment for every behaviour, once for each change.
    void setApplicationPaused(bool paused);
    bool applicationPaused() const { return applicationPaused_; }
    // Asks the program's loop to end after this frame (Escape, closing the window).
    void requestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // Delayed tasks on the frame loop, in game time, owned by a behaviour.
    void runAfter(Behaviour& owner, float seconds, std::function<void()> task);
    size_t pendingTaskCount() const { return tasks_.size(); }

    void reclaimMemory();

private:
    template <class T>
    struct PartKey {
        static constexpr char key = 0;  // its address tells the parts apart
    };
    FrameStage* findPart(const void* key) const;
    void addPart(const void* key, std::unique_ptr<FrameStage> part);
    void runHook(void (FrameStage::*hook)());
    void runDueTasks();

    struct Task {
        Ref<Behaviour> owner;
        double due;
        std::function<void()> run;
    };

    Runtime* previous_ = nullptr;
    TimeState time_;
    TemplateRegistry templates_;
    std::unique_ptr<Scene> scene_;
    std::vector<std::unique_ptr<FrameStage>> stages_;
    std::vector<std::pair<const void*, FrameStage*>> parts_;
    std::vector<Task> tasks_;
    std::vector<Task> dueTasks_;
    bool quitRequested_ = false;
    bool quitDone_ = false;
    bool applicationPaused_ = false;
};

}  // namespace engine
