/*
 * Maintains one node's components and its links in the hierarchy, and tells the scene when
 * something may need creating. A parentless object is listed in the scene's roots_, any other in
 * its parent's children_, and detachFromParent and setParent keep the two in step. Whenever an
 * object turns from inactive to active in the hierarchy, objectActivated lets waiting behaviours
 * be created.
 */
#include "engine/scene/SceneObject.h"

#include "engine/scene/Behaviour.h"
#include "engine/scene/Scene.h"

namespace engine {

SceneObject::SceneObject(Scene& scene, std::string name) : scene_(scene), name_(std::move(name)) {
    // The Transform skips attach(), so its owner is set by hand and the scene is not told of it.
    auto t = std::make_unique<Transform>();
    transform_ = t.get();
    t->owner_ = this;
    components_.push_back(std::move(t));
}

// Removed from the back, so the Transform, first in, is the last to go.
SceneObject::~SceneObject() {
    while (!components_.empty()) components_.pop_back();
}

bool SceneObject::activeInHierarchy() const {
    for (const SceneObject* o = this; o; o = o->parent_)
        if (!o->activeSelf_) return false;
    return true;
}

void SceneObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    const bool was = activeInHierarchy();
    activeSelf_ = active;
    Transform::markChanged();
    // Switching on a child under an inactive parent reports nothing; activating the parent later
    // reaches the child through createPending.
    if (!was && activeInHierarchy()) scene_.objectActivated(*this);
}

void SceneObject::detachFromParent() {
    if (parent_) {
        auto& siblings = parent_->children_;
        std::erase(siblings, this);
        parent_ = nullptr;
    } else {
        scene_.removeRoot(*this);
    }
}

void SceneObject::setParent(SceneObject* parent, bool keepWorldPosition) {
    if (parent == parent_) return;
    for (SceneObject* p = parent; p; p = p->parent_)
        if (p == this) return;  // would make a loop
    const bool wasActive = activeInHierarchy();
    // The world pose is read before the links change, as it is put back under the new parent.
    const Vec3 worldPos = transform_->position();
    const float worldRot = transform_->rotation();
    const Vec3 worldScale = transform_->lossyScale();

    detachFromParent();
    parent_ = parent;
    if (parent)
        parent->children_.push_back(this);
    else
        scene_.addRoot(*this);

    if (keepWorldPosition) {
        transform_->setPosition(worldPos);
        transform_->setRotation(worldRot);
        if (parent) {
            const Vec3 ps = parent->transform().lossyScale();
            // Local scale is world scale over the parent's: 6 under a parent of 2 gives 3. A
            // parent scale of 0 leaves the world value undivided.
            auto div = [](float a, float b) { return b != 0.0f ? a / b : a; };
            transform_->setLocalScale({div(worldScale.x, ps.x), div(worldScale.y, ps.y),
                                       div(worldScale.z, ps.z)});
        } else {
            transform_->setLocalScale(worldScale);
        }
    } else {
        transform_->setLocalPosition(transform_->localPosition());
    }
    if (!wasActive && activeInHierarchy()) scene_.objectActivated(*this);
}

SceneObject* SceneObject::findChild(std::string_view name) const {
    for (SceneObject* c : children_)
        if (c->name_ == name) return c;
    return nullptr;
}

void SceneObject::attach(std::unique_ptr<Component> component) {
    Component* c = component.get();
    // Owner and list entry are in place before onAttached, so the hook can already use the object.
    c->owner_ = this;
    components_.push_back(std::move(component));
    c->onAttached();
    scene_.componentAttached(*this, dynamic_cast<Behaviour*>(c));
}

const std::vector<std::unique_ptr<Component>>& componentsOf(const SceneObject& object) {
    return object.components();
}

void SceneObject::sendMessage(std::string_view name, const MessageArg& arg) {
    // By index, since a handler may add components. The active flag is not consulted: behaviours
    // on an inactive object answer too.
    for (size_t i = 0; i < components_.size(); ++i) {
        auto* b = dynamic_cast<Behaviour*>(components_[i].get());
        if (!b) continue;
        const MessageTable* table = b->messages();
        if (!table) continue;
        if (const MessageHandler* h = table->find(name)) h->call(*b, arg);
    }
}

}  // namespace engine
