// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <type_traits>

namespace engine {

class Object;

// Shared by an object and every Ref to it; cleared when the object is deleted.
struct LifeToken {
    Object* object = nullptr;
    bool pendingDestroy = false;
};

// Base of engine objects (game objects and components).
class Object {
  public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    int GetInstanceID() const { return instanceId_; }
    // True from Destroy until the object is deleted at the end of the frame.
    bool IsPendingDestroy() const { return token_->pendingDestroy; }
    const std::shared_ptr<LifeToken>& lifeToken() const { return token_; }

  protected:
    Object();

  private:
    std::shared_ptr<LifeToken> token_;
    int instanceId_;
};

// A weak reference: reads as none once its object has been destroyed.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : ptr_(object) {
        if (object) token_ = static_cast<const Object*>(object)->lifeToken();
    }
    Ref(T& object) : Ref(&object) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const { return token_ && token_->object ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    // The phone engine's liveness test: an object counts as none once it has been deleted.
    bool alive() const { return get() != nullptr; }
    void reset() {
        token_.reset();
        ptr_ = nullptr;
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

  private:
    std::shared_ptr<LifeToken> token_;
    T* ptr_ = nullptr;
};

// Deferred: the object (with its children) goes at the end of the frame.
void Destroy(Object* object);
inline void Destroy(Object& object) {
    Destroy(&object);
}

}  // namespace engine
