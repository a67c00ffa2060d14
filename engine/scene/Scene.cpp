/*
 * Keeps the scene's objects and decides when their behaviours' moments run. objects_ owns; roots_,
 * behaviours_ and the other lists hold bare pointers or Refs that must be cleaned before the
 * objects go. A behaviour is created once its object is active and no template is being built,
 * then started, and only then stepped. Destruction is marked at any time but carried out in
 * runDestruction, or at once by clear().
 */
#include "engine/scene/Scene.h"

#include <algorithm>

#include "engine/scene/Runtime.h"

namespace engine {

void TemplateRegistry::add(std::string path, TemplateBuilder builder) {
    // A second template under the same path replaces the first.
    builders_[std::move(path)] = std::move(builder);
}

bool TemplateRegistry::has(std::string_view path) const { return find(path) != nullptr; }

const TemplateBuilder* TemplateRegistry::find(std::string_view path) const {
    auto it = builders_.find(path);
    return it == builders_.end() ? nullptr : &it->second;
}

Scene::Scene(Runtime& runtime) : runtime_(runtime) {}

Scene::~Scene() { clear(); }

SceneObject& Scene::create(std::string name, SceneObject* parent) {
    objects_.push_back(std::make_unique<SceneObject>(*this, std::move(name)));
    SceneObject& object = *objects_.back();
    // Each object starts as a root, even with a parent given: setParent takes a parentless object
    // out of roots_ through detachFromParent.
    roots_.push_back(&object);
    if (parent) object.setParent(parent, false);
    return object;
}

SceneObject* Scene::instantiate(std::string_view path) {
    const TemplateBuilder* builder = runtime_.templates().find(path);
    if (!builder) return nullptr;
    // Counts depth, as a builder may instantiate other templates; onCreate waits until the
    // outermost builder has returned and the public fields are set.
    ++instantiating_;
    SceneObject& root = (*builder)(*this);
    --instantiating_;
    const size_t slash = path.rfind('/');
    root.setName(std::string(slash == std::string_view::npos ? path : path.substr(slash + 1)));
    if (instantiating_ == 0) {
        std::vector<SceneObject*> pending;
        // Swapped out first because an onCreate may instantiate again and fill pendingCreate_
        // anew.
        pending.swap(pendingCreate_);
        for (SceneObject* o : pending) {
            // An object below another pending one is skipped, since createPending walks down from
            // the top. With A and its child B both pending, only A is passed on, and A's
            // behaviours are created before B's.
            bool nested = false;
            for (SceneObject* p = o->parent(); p && !nested; p = p->parent())
                nested = std::find(pending.begin(), pending.end(), p) != pending.end();
            if (!nested) createPending(*o);
        }
    }
    return &root;
}

// Creates the behaviours of an active subtree, parents before children. An inactive object is left
// alone until setActive or setParent brings it here through objectActivated. The loops go by index
// because onCreate may add components or children, and created_ is set before the call so that no
// behaviour is created twice.
void Scene::createPending(SceneObject& top) {
    if (!top.activeInHierarchy()) return;
    for (size_t i = 0; i < top.components_.size(); ++i) {
        auto* b = dynamic_cast<Behaviour*>(top.components_[i].get());
        if (b && !b->created_) {
            b->created_ = true;
            b->onCreate();
        }
    }
    for (size_t i = 0; i < top.children_.size(); ++i) {
        SceneObject* child = top.children_[i];
        if (child->activeSelf()) createPending(*child);
    }
}

// Outside a builder, onCreate runs before addComponent returns; inside one, only the object is
// noted, once however many behaviours it gets.
void Scene::componentAttached(SceneObject& object, Behaviour* behaviour) {
    if (!behaviour) return;
    if (instantiating_ > 0) {
        if (std::find(pendingCreate_.begin(), pendingCreate_.end(), &object) == pendingCreate_.end())
            pendingCreate_.push_back(&object);
        return;
    }
    if (object.activeInHierarchy() && !behaviour->created_) {
        behaviour->created_ = true;
        behaviour->onCreate();
    }
}

void Scene::objectActivated(SceneObject& object) {
    if (instantiating_ > 0) {
        if (std::find(pendingCreate_.begin(), pendingCreate_.end(), &object) == pendingCreate_.end())
            pendingCreate_.push_back(&object);
        return;
    }
    createPending(object);
}

void Scene::registerBehaviour(Behaviour& b) { behaviours_.push_back(&b); }

void Scene::unregisterBehaviour(Behaviour& b) {
    auto it = std::find(behaviours_.begin(), behaviours_.end(), &b);
    // Nulled, not erased, so that a pass walking behaviours_ by index skips no neighbour;
    // runDestruction removes the nulls.
    if (it != behaviours_.end()) *it = nullptr;
}

void Scene::addRoot(SceneObject& object) { roots_.push_back(&object); }

void Scene::removeRoot(SceneObject& object) { std::erase(roots_, &object); }

void Scene::destroy(SceneObject& object) {
    // Only the object itself is marked here; runDestruction extends the mark to its subtree.
    object.markedForDestruction_ = true;
    anyMarked_ = true;
}

void Scene::destroy(SceneObject& object, float seconds) {
    if (seconds <= 0.0f) {
        destroy(object);
        return;
    }
    // Due in game time, so a time scale of 0 holds it back. The Ref lets the entry lapse if the
    // object goes earlier.
    timedDestroys_.push_back({Ref<SceneObject>(object), runtime_.time().gameClock + seconds});
}

SceneObject* Scene::findRoot(std::string_view name) const {
    for (SceneObject* r : roots_)
        if (r->name() == name && r->activeSelf()) return r;
    return nullptr;
}

namespace {
SceneObject* findIn(SceneObject& o, std::string_view name) {
    if (!o.activeSelf()) return nullptr;
    if (o.name() == name) return &o;
    for (SceneObject* c : o.children())
        if (SceneObject* f = findIn(*c, name)) return f;
    return nullptr;
}
}  // namespace

SceneObject* Scene::find(std::string_view name) const {
    if (SceneObject* r = findRoot(name)) return r;
    for (SceneObject* r : roots_)
        if (SceneObject* f = findIn(*r, name)) return f;
    return nullptr;
}

void Scene::runBeforeFirstSteps() {
    // The size is read anew each turn, so a behaviour created by another's beforeFirstStep still
    // gets its own in this pass.
    for (size_t i = 0; i < behaviours_.size(); ++i) {
        Behaviour* b = behaviours_[i];
        if (b && b->created_ && !b->started_ && b->sceneObject().activeInHierarchy()) {
            b->started_ = true;
            b->beforeFirstStep();
        }
    }
}

void Scene::runFrameSteps() {
    // The count is fixed up front: behaviours made during the pass are not started yet and wait
    // for the next frame.
    const size_t n = behaviours_.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = behaviours_[i];
        if (b && b->started_ && b->sceneObject().activeInHierarchy()) b->frameStep();
    }
}

void Scene::runAfterFrameSteps() {
    const size_t n = behaviours_.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = behaviours_[i];
        if (b && b->started_ && b->sceneObject().activeInHierarchy()) b->afterFrameSteps();
    }
}

void Scene::runGuiPass() {
    const size_t n = behaviours_.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = behaviours_[i];
        if (b && b->started_ && b->sceneObject().activeInHierarchy()) b->guiPass();
    }
}

void Scene::runApplicationQuit() {
    const size_t n = behaviours_.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = behaviours_[i];
        // Asks for created_, not started_, so a behaviour that has not had its first step hears
        // this too.
        if (b && b->created_ && b->sceneObject().activeInHierarchy()) b->onApplicationQuit();
    }
}

void Scene::runApplicationPause(bool paused) {
    const size_t n = behaviours_.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = behaviours_[i];
        if (b && b->created_ && b->sceneObject().activeInHierarchy()) b->onApplicationPause(paused);
    }
}

void Scene::collectSubtree(SceneObject& object, std::vector<SceneObject*>& out) {
    for (SceneObject* c : object.children_) collectSubtree(*c, out);
    out.push_back(&object);
}

void Scene::runDestruction(double gameClock) {
    if (!timedDestroys_.empty()) {
        for (TimedDestroy& t : timedDestroys_)
            if (SceneObject* o = t.object.get(); o && t.due <= gameClock) destroy(*o);
        std::erase_if(timedDestroys_, [gameClock](const TimedDestroy& t) {
            return !t.object || t.due <= gameClock;
        });
    }
    if (!anyMarked_) return;
    anyMarked_ = false;

    doomed_.clear();
    for (const auto& o : objects_) {
        if (!o->markedForDestruction_) continue;
        // A marked object under a marked ancestor is left to that ancestor's subtree; otherwise it
        // would be collected, and its components detached, twice. With A and its child B both
        // marked, doomed_ becomes B, A.
        bool ancestorMarked = false;
        for (SceneObject* p = o->parent_; p && !ancestorMarked; p = p->parent_)
            ancestorMarked = p->markedForDestruction_;
        if (!ancestorMarked) collectSubtree(*o, doomed_);
    }
    // Every onDetached runs while all the doomed objects still exist, so components can reach each
    // other.
    for (SceneObject* o : doomed_) {
        o->markedForDestruction_ = true;
        for (auto& c : o->components_) c->onDetached();
    }
    for (SceneObject* o : doomed_) {
        // Only the top of a doomed subtree is cut from its surviving parent or from roots_; links
        // inside it vanish with both ends.
        if (!o->parent_ || !o->parent_->markedForDestruction_) o->detachFromParent();
    }
    std::erase(behaviours_, nullptr);
    std::erase_if(objects_, [](const std::unique_ptr<SceneObject>& o) {
        return o->markedForDestruction_;
    });
    doomed_.clear();
}

// Leaves the scene empty and usable, so the repeated calls from quit() and the destructors find
// nothing to do.
void Scene::clear() {
    for (const auto& o : objects_) o->markedForDestruction_ = true;
    for (const auto& o : objects_)
        for (auto& c : o->components_) c->onDetached();
    roots_.clear();
    behaviours_.clear();
    pendingCreate_.clear();
    timedDestroys_.clear();
    // Children first, so that no object outlives what it points at.
    while (!objects_.empty()) objects_.pop_back();
    anyMarked_ = false;
}

}  // namespace engine
