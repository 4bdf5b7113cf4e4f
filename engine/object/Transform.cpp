// SPDX-License-Identifier: MIT
#include "engine/object/Transform.h"

#include "engine/object/GameObject.h"

namespace engine {
namespace {
// Derives world position, rotation and scale by climbing the parents, since only local values are
// stored. TransformPoint goes from local to world space and InverseTransformPoint goes back. The
// local setters ignore equal values and otherwise call OnTransformChanged, while hierarchy calls
// are handed to the owning GameObject.
Vector3 SafeInverse(Vector3 s) {
    // An axis scaled to zero maps back to 0 instead of dividing by zero.
    auto inv = [](float v) { return v == 0 ? 0.f : 1.f / v; };
    return {inv(s.x), inv(s.y), inv(s.z)};
}
}  // namespace

void Transform::SetLocalPosition(Vector3 p) {
    if (localPosition_ == p) return;
    localPosition_ = p;
    OnTransformChanged();
}

void Transform::SetLocalRotation(Quaternion q) {
    if (localRotation_ == q) return;
    localRotation_ = q;
    OnTransformChanged();
}

void Transform::SetLocalScale(Vector3 s) {
    if (localScale_ == s) return;
    localScale_ = s;
    OnTransformChanged();
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    // Scale comes first, then rotation, then the offset: with scale 2 and position x 5, local x 3
    // becomes 11.
    const Vector3 inParent = localRotation_ * Vector3::Scale(localScale_, local) + localPosition_;
    const Transform* p = parent();
    return p ? p->TransformPoint(inParent) : inParent;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    const Transform* p = parent();
    // Ancestors are undone first, from the root down, and then this level in reverse order: 11
    // becomes (11 - 5) / 2 = 3.
    const Vector3 inParent = p ? p->InverseTransformPoint(world) : world;
    return Vector3::Scale(SafeInverse(localScale_), localRotation_.Inverse() * (inParent - localPosition_));
}

Vector3 Transform::position() const {
    const Transform* p = parent();
    return p ? p->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vector3 world) {
    const Transform* p = parent();
    SetLocalPosition(p ? p->InverseTransformPoint(world) : world);
}

Quaternion Transform::rotation() const {
    const Transform* p = parent();
    return p ? p->rotation() * localRotation_ : localRotation_;
}

Vector3 Transform::lossyScale() const {
    const Transform* p = parent();
    // Rotations between the levels are ignored, so this is approximate under rotated parents with
    // uneven scale.
    return p ? Vector3::Scale(p->lossyScale(), localScale_) : localScale_;
}

Transform* Transform::parent() const {
    GameObject* p = gameObject().parent();
    return p ? &p->transform() : nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    gameObject().SetParent(parent ? &parent->gameObject() : nullptr, worldPositionStays);
}

int Transform::childCount() const {
    return gameObject().childCount();
}

Transform* Transform::GetChild(int index) const {
    GameObject* child = gameObject().GetChild(index);
    return child ? &child->transform() : nullptr;
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (int i = 0; i < current->childCount(); ++i) {
            Transform* child = current->GetChild(i);
            // The first child of that name is taken for good; a later sibling with the same name
            // isn't tried if the rest of the path fails.
            if (child->name() == part) {
                next = child;
                break;
            }
        }
        if (!next) return nullptr;
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    // An empty path gives this transform itself.
    return const_cast<Transform*>(current);
}

int Transform::GetSiblingIndex() const {
    return gameObject().GetSiblingIndex();
}
void Transform::SetSiblingIndex(int index) {
    gameObject().SetSiblingIndex(index);
}
void Transform::SetAsFirstSibling() {
    SetSiblingIndex(0);
}
void Transform::SetAsLastSibling() {
    // Far beyond a real child count; GameObject::SetSiblingIndex clamps it to the last place.
    SetSiblingIndex(1 << 30);
}

}  // namespace engine
