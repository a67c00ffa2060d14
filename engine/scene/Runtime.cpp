/*
 * Runs the program frame by frame: step() moves the clocks on, then alternates the stages' hooks
 * with the scene's passes in one fixed order. stages_ owns the stages, while parts_ only indexes
 * some of them by key. Runtimes nest, each restoring the one that was current before it, so they
 * must be destroyed in reverse order.
 */
#include "engine/scene/Runtime.h"

#include <algorithm>

namespace engine {
namespace {
Runtime* currentRuntime = nullptr;
}

Runtime::Runtime() : previous_(currentRuntime), scene_(std::make_unique<Scene>(*this)) {
    currentRuntime = this;
}

Runtime::~Runtime() {
    // The scene goes first: its components unregister from the stages. Then the stages, the
    // last made first.
    scene_->clear();
    // parts_ holds bare pointers into stages_, so it empties first and findPart answers null while
    // the stages go.
    parts_.clear();
    while (!stages_.empty()) stages_.pop_back();
    currentRuntime = previous_;
}

Runtime& Runtime::current() { return *currentRuntime; }

Runtime* Runtime::currentOrNull() { return currentRuntime; }

void Runtime::addStage(std::unique_ptr<FrameStage> stage) { stages_.push_back(std::move(stage)); }

FrameStage* Runtime::findPart(const void* key) const {
    for (const auto& [partKey, part] : parts_)
        if (partKey == key) return part;
    return nullptr;
}

void Runtime::addPart(const void* key, std::unique_ptr<FrameStage> part) {
    parts_.emplace_back(key, part.get());
    addStage(std::move(part));
}

void Runtime::runHook(void (FrameStage::*hook)()) {
    // By index: a hook may make a part, which joins the stages at the end.
    for (size_t i = 0; i < stages_.size(); ++i) (stages_[i].get()->*hook)();
}

void Runtime::step(float realElapsed) {
    time_.advance(realElapsed);
    runHook(&FrameStage::collectInput);
    runHook(&FrameStage::beginFrame);
    runHook(&FrameStage::stepPhysics);
    scene_->runBeforeFirstSteps();
    scene_->runFrameSteps();
    runDueTasks();
    scene_->runAfterFrameSteps();
    runHook(&FrameStage::afterFrameSteps);
    // Follows the steps and tasks so that what they destroy is gone before draw; a destroy() from
    // the GUI pass waits for the next frame.
    scene_->runDestruction(time_.gameClock);
    runHook(&FrameStage::draw);
    scene_->runGuiPass();
    runHook(&FrameStage::gui);
    runHook(&FrameStage::present);
}

void Runtime::quit() {
    if (quitDone_) return;
    // Set before the handlers run, so a quit() from inside one returns at once.
    quitDone_ = true;
    scene_->runApplicationQuit();
    scene_->clear();
}

void Runtime::setApplicationPaused(bool paused) {
    if (paused == applicationPaused_ || quitDone_) return;
    applicationPaused_ = paused;
    scene_->runApplicationPause(paused);
}

void Runtime::runAfter(Behaviour& owner, float seconds, std::function<void()> task) {
    tasks_.push_back({Ref<Behaviour>(owner), time_.gameClock + seconds, std::move(task)});
}

void Runtime::runDueTasks() {
    if (tasks_.empty()) return;
    dueTasks_.clear();
    const double now = time_.gameClock;
    // Due tasks move to their own list because a running task may call runAfter and grow tasks_;
    // what it adds waits for the next frame.
    for (Task& t : tasks_)
        if (t.owner && t.due <= now) dueTasks_.push_back(std::move(t));
    std::erase_if(tasks_, [now](const Task& t) { return !t.run || !t.owner || t.due <= now; });
    for (Task& t : dueTasks_)
        if (t.owner) t.run();
    dueTasks_.clear();
}

void Runtime::reclaimMemory() {
    ++time_.memoryReclaimRequests;
    runHook(&FrameStage::reclaimMemory);
}

}  // namespace engine
