#include "engine/scene/Runtime.h"

#include <algorithm>

#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"

namespace engine {
namespace {
Runtime* currentRuntime = nullptr;
}

Runtime::Runtime()
    : previous_(currentRuntime),
      physics_(std::make_unique<PhysicsWorld>()),
      scene_(std::make_unique<Scene>(*this)) {
    currentRuntime = this;
}

Runtime::~Runtime() {
    // The scene goes first: its components unregister from the stages and the physics.
    scene_->clear();
    stages_.clear();
    currentRuntime = previous_;
}

Runtime& Runtime::current() { return *currentRuntime; }

Runtime* Runtime::currentOrNull() { return currentRuntime; }

void Runtime::addStage(std::unique_ptr<FrameStage> stage) { stages_.push_back(std::move(stage)); }

void Runtime::step(float realElapsed) {
    time_.advance(realElapsed);
    input_.beginFrame();
    for (auto& s : stages_) s->beginFrame();
    physics_->step();
    scene_->runBeforeFirstSteps();
    scene_->runFrameSteps();
    runDueTasks();
    scene_->runAfterFrameSteps();
    for (auto& s : stages_) s->afterFrameSteps();
    scene_->runDestruction(time_.gameClock);
    for (auto& s : stages_) s->draw();
    scene_->runGuiPass();
    for (auto& s : stages_) s->gui();
    for (auto& s : stages_) s->present();
}

void Runtime::quit() {
    if (quitDone_) return;
    quitDone_ = true;
    scene_->runApplicationQuit();
    scene_->clear();
}

void Runtime::addCamera(Camera& camera) { cameras_.push_back(&camera); }

const std::vector<Camera*>& Runtime::cameras() const {
    // Depths may change at any time; an insertion sort keeps creation order among equals and
    // allocates nothing.
    for (size_t i = 1; i < cameras_.size(); ++i)
        for (size_t j = i; j > 0 && cameras_[j - 1]->depth > cameras_[j]->depth; --j)
            std::swap(cameras_[j - 1], cameras_[j]);
    return cameras_;
}

void Runtime::removeCamera(Camera& camera) { std::erase(cameras_, &camera); }

void Runtime::runAfter(Behaviour& owner, float seconds, std::function<void()> task) {
    tasks_.push_back({Ref<Behaviour>(owner), time_.gameClock + seconds, std::move(task)});
}

void Runtime::runDueTasks() {
    if (tasks_.empty()) return;
    dueTasks_.clear();
    const double now = time_.gameClock;
    for (Task& t : tasks_)
        if (t.owner && t.due <= now) dueTasks_.push_back(std::move(t));
    std::erase_if(tasks_, [now](const Task& t) { return !t.run || !t.owner || t.due <= now; });
    for (Task& t : dueTasks_)
        if (t.owner) t.run();
    dueTasks_.clear();
}

void Runtime::reclaimMemory() {
    ++time_.memoryReclaimRequests;
    for (auto& s : stages_) s->reclaimMemory();
}

}  // namespace engine
