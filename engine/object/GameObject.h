// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Transform.h"

namespace engine {

// Declares the node of the scene tree, with templates that look up components by type on one
// object, up through its ancestors or down through its subtree. Matching uses dynamic_cast, so
// asking for a base class also finds derived types, and components pending destroy are left out.
// The downward searches share Walk, whose visitor decides when to stop. Component's own lookups
// are defined at the end, where GameObject is complete, and forward to the owning object.
class Scene;

// A node of the scene tree: owns its components and its children. The first component is always its
// transform (a RectTransform once one is added).
class GameObject final : public Object {
  public:
    // Made in the scene being built, else the active scene; or under the given parent.
    static GameObject* Create(std::string name, GameObject* parent = nullptr);
    // Makes a root of the given scene without asking for a current World.
    static GameObject* Create(std::string name, Scene& scene);
    // The first active object of that name in any loaded scene.
    static GameObject* Find(std::string_view name);

    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // The object's own flag; it can be true while an inactive ancestor keeps the object off.
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);

    Scene* scene() const { return scene_; }
    GameObject* parent() const { return parent_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    GameObject* GetChild(int index) const;
    // Reparents; none makes it a root of its scene.
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    bool IsChildOf(const GameObject& ancestor) const;

    // The cast is unchecked and relies on the front slot holding a Transform. Don't keep the
    // reference across adding a Transform type, which replaces the component and retires the old
    // one.
    Transform& transform() const { return *static_cast<Transform*>(components_.front().get()); }

    // On an active object Awake can run before this returns, so what Awake needs must come through
    // the constructor arguments, not be set on the returned reference.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        // An object has one transform, so a Transform type takes over the front slot instead of
        // being appended.
        if constexpr (std::is_base_of_v<Transform, T>) {
            ReplaceTransform(std::move(component));
        } else {
            Attach(std::move(component));
        }
        return ref;
    }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsPendingDestroy()) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsPendingDestroy()) out.push_back(t);
        }
        return out;
    }
    // Self, then ancestors.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const {
        for (const GameObject* o = this; o; o = o->parent_) {
            // An inactive object is passed over without ending the climb, since an ancestor above
            // it may still be active.
            if (!includeInactive && !o->activeInHierarchy()) continue;
            if (auto* t = o->GetComponent<T>()) return t;
        }
        return nullptr;
    }
    // Results run from this object outwards, the nearest ancestor's components first.
    template <class T>
    std::vector<T*> GetComponentsInParent(bool includeInactive = false) const {
        std::vector<T*> out;
        for (const GameObject* o = this; o; o = o->parent_) {
            if (!includeInactive && !o->activeInHierarchy()) continue;
            for (auto* t : o->GetComponents<T>()) out.push_back(t);
        }
        return out;
    }
    // Self and descendants in hierarchy order (depth first, parents before children).
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        Walk(includeInactive, [&](const GameObject& o) {
            found = o.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        Walk(includeInactive, [&](const GameObject& o) {
            for (auto* t : o.GetComponents<T>()) out.push_back(t);
            return true;
        });
        return out;
    }

    // The raw list, including components that are pending destroy.
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }

  private:
    friend class World;
    friend class Scene;

    // Private, so that objects are made through Create, which also gives them their place in the
    // tree.
    explicit GameObject(std::string name);

    void Attach(std::unique_ptr<Component> component);
    std::vector<std::unique_ptr<GameObject>>* SiblingList() const;
    void SetSceneRecursive(Scene* scene);
    void ReplaceTransform(std::unique_ptr<Component> transform);

    // Visits self and descendants while the visitor returns true.
    template <class F>
    bool Walk(bool includeInactive, F&& visit) const {
        // True here means carry on: a skipped subtree must not stop the walk over its siblings.
        if (!includeInactive && !activeInHierarchy()) return true;
        // Descendants of a destroyed object aren't marked themselves, so the whole branch is cut
        // off here.
        if (IsPendingDestroy()) return true;
        if (!visit(*this)) return false;
        // The visitor must not add or remove children, as that would invalidate this loop.
        for (const auto& child : children_) {
            if (!child->Walk(includeInactive, visit)) return false;
        }
        return true;
    }

    std::string name_;
    bool activeSelf_ = true;
    Scene* scene_ = nullptr;
    // Not owning: the parent owns this object through its children_.
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::unique_ptr<GameObject>> children_;
};

// The owner is set only after a component has been constructed, so these lookups can't be used in
// a component's constructor.
template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return gameObject_->GetComponentInParent<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_->GetComponentsInChildren<T>(includeInactive);
}

}  // namespace engine
