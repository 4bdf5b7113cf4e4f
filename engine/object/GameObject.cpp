// SPDX-License-Identifier: MIT
#include "engine/object/GameObject.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/object/Scene.h"
#include "engine/object/World.h"

namespace engine {
using Siblings = std::vector<std::unique_ptr<GameObject>>;

// Builds and edits the tree of game objects. An object is normally owned by one sibling list, its
// parent's children or its scene's roots, while parent_ and scene_ are plain back pointers.
// SetParent and SetSiblingIndex move the owning pointer between or within those lists, then tell
// the transforms concerned that the hierarchy changed. Whatever changes the effective active
// state, or adds a component, is passed on to the current World, which runs the callbacks.
GameObject::GameObject(std::string name) : name_(std::move(name)) {
    auto transform = std::make_unique<Transform>();
    transform->gameObject_ = this;
    // Marked as if its callbacks had run, so the first wake-up finds nothing to call on the plain
    // transform.
    transform->awoken_ = transform->enableCalled_ = transform->started_ = true;
    // It must go in first, because transform() reads the front of components_.
    components_.push_back(std::move(transform));
}

// Components are popped from the back, so the transform in the front slot is the last to go.
GameObject::~GameObject() {
    // Children and components go before the object they point back to.
    children_.clear();
    while (!components_.empty()) components_.pop_back();
}

GameObject* GameObject::Create(std::string name, GameObject* parent) {
    std::unique_ptr<GameObject> object(new GameObject(std::move(name)));
    GameObject* raw = object.get();
    if (parent) {
        raw->parent_ = parent;
        raw->scene_ = parent->scene_;
        parent->children_.push_back(std::move(object));
        parent->transform().OnHierarchyChanged();
    } else {
        World* world = World::Current();
        Scene* scene = world ? world->constructionScene() : nullptr;
        if (!scene) return object.release();  // no world: the caller owns it (only in broken set-ups)
        raw->scene_ = scene;
        scene->roots_.push_back(std::move(object));
    }
    return raw;
}

GameObject* GameObject::Create(std::string name, Scene& scene) {
    std::unique_ptr<GameObject> object(new GameObject(std::move(name)));
    GameObject* raw = object.get();
    raw->scene_ = &scene;
    scene.roots_.push_back(std::move(object));
    return raw;
}

GameObject* GameObject::Find(std::string_view name) {
    World* world = World::Current();
    if (!world) return nullptr;
    for (Scene* scene : world->scenes()) {
        for (GameObject* root : scene->GetRootGameObjects()) {
            const GameObject* found = nullptr;
            // Inactive and pending subtrees are skipped, and returning false ends the walk at the
            // first match.
            root->Walk(false, [&](const GameObject& o) {
                if (o.name_ == name) found = &o;
                return found == nullptr;
            });
            if (found) return const_cast<GameObject*>(found);
        }
    }
    return nullptr;
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_) {
        if (!o->activeSelf_) return false;
    }
    return true;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    const bool parentActive = !parent_ || parent_->activeInHierarchy();
    activeSelf_ = active;
    // Under an inactive parent only the flag changes; the effective state stays off, and the
    // parent's own activation reaches this object later.
    if (!parentActive) return;
    if (World* world = World::Current()) {
        if (active) {
            world->OnActivated(*this);
        } else {
            world->OnDeactivated(*this);
        }
    }
}

GameObject* GameObject::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[index].get();
}

// An object counts as a child of itself, which is how SetParent also refuses to put an object
// under itself.
bool GameObject::IsChildOf(const GameObject& ancestor) const {
    for (const GameObject* o = this; o; o = o->parent_) {
        if (o == &ancestor) return true;
    }
    return false;
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    if (parent && parent->IsChildOf(*this)) {
        Debug::LogError("Cannot parent '" + name_ + "' under its own descendant '" + parent->name_ + "'");
        return;
    }
    // Both values depend on the present ancestors, so they are read before the move.
    const Vector3 worldPosition = transform().position();
    const bool wasActive = activeInHierarchy();
    // The list has to be looked up while parent_ still names the old parent.
    Siblings* from = SiblingList();
    if (!from) return;
    auto it = std::find_if(from->begin(), from->end(), [this](const auto& p) { return p.get() == this; });
    // Ownership is taken before the slot is erased; erasing first would delete this object.
    std::unique_ptr<GameObject> self = std::move(*it);
    from->erase(it);
    GameObject* oldParent = parent_;
    parent_ = parent;
    Scene* scene = parent ? parent->scene_ : scene_;
    if (parent) {
        parent->children_.push_back(std::move(self));
    } else {
        scene->roots_.push_back(std::move(self));
    }
    if (scene != scene_) SetSceneRecursive(scene);
    // Only the position is kept; local rotation and scale stay, so the world ones may change. An
    // object at world x 10 moved under an unrotated, unscaled root at x 4 ends with local x 6.
    if (worldPositionStays) transform().SetPosition(worldPosition);
    if (oldParent) oldParent->transform().OnHierarchyChanged();
    if (parent) parent->transform().OnHierarchyChanged();
    transform().OnHierarchyChanged();

    const bool isActive = activeInHierarchy();
    // Callbacks run only when the move changed the effective state, such as an active object going
    // under an inactive parent.
    if (World* world = World::Current(); world && wasActive != isActive) {
        if (isActive) {
            world->OnActivated(*this);
        } else {
            world->OnDeactivated(*this);
        }
    }
}

int GameObject::GetSiblingIndex() const {
    const Siblings* siblings = SiblingList();
    if (!siblings) return 0;
    for (size_t i = 0; i < siblings->size(); ++i) {
        if ((*siblings)[i].get() == this) return static_cast<int>(i);
    }
    return 0;
}

void GameObject::SetSiblingIndex(int index) {
    Siblings* siblings = SiblingList();
    if (!siblings) return;
    const int current = GetSiblingIndex();
    const int last = static_cast<int>(siblings->size()) - 1;
    // Out-of-range indexes go to the nearest end, which SetAsLastSibling relies on.
    index = std::clamp(index, 0, last);
    if (index == current) return;
    auto self = std::move((*siblings)[current]);
    siblings->erase(siblings->begin() + current);
    // The index counts positions after the removal: moving A to 2 in A B C leaves B C, then gives
    // B C A.
    siblings->insert(siblings->begin() + index, std::move(self));
    if (parent_) parent_->transform().OnHierarchyChanged();
    transform().OnHierarchyChanged();
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    // The owner must be set before the World hears of the component, since Awake may run during
    // that call.
    component->gameObject_ = this;
    Component& ref = *component;
    components_.push_back(std::move(component));
    if (World* world = World::Current()) world->OnComponentAdded(ref);
}

void GameObject::ReplaceTransform(std::unique_ptr<Component> replacement) {
    auto* next = static_cast<Transform*>(replacement.get());
    const Transform& old = transform();
    // The local values carry over, so the object stays where it was when its transform type
    // changes.
    next->localPosition_ = old.localPosition_;
    next->localRotation_ = old.localRotation_;
    next->localScale_ = old.localScale_;
    next->gameObject_ = this;
    std::unique_ptr<Component> previous = std::move(components_.front());
    components_.front() = std::move(replacement);
    World* world = World::Current();
    // A walk may still hold the old transform this frame.
    if (world) {
        // The World keeps the old transform until the next flush; without a World it is deleted
        // when this method returns.
        world->Retire(std::move(previous));
        world->OnComponentAdded(*next);
    }
}

// The list that owns this object, or null when it has neither a parent nor a scene.
Siblings* GameObject::SiblingList() const {
    if (parent_) return &parent_->children_;
    return scene_ ? &scene_->roots_ : nullptr;
}

void GameObject::SetSceneRecursive(Scene* scene) {
    scene_ = scene;
    for (auto& child : children_) child->SetSceneRecursive(scene);
}

}  // namespace engine
