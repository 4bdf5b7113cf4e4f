// SPDX-License-Identifier: MIT
#pragma once

#include <stdexcept>
#include <string>

#include "core/util/TypeName.h"
#include "engine/object/GameObject.h"
#include "engine/object/Object.h"
#include "engine/object/World.h"

namespace core {

// For classes with one registered instance, kept as a weak reference so that a destroyed one counts as
// none. True when `waking` may register: nothing live is registered, or it is itself.
template <class T>
bool MayRegister(const engine::Ref<T>& registered, const T* waking) {
    return !registered || registered.get() == waking;
}

// Registers `waking`, or destroys the component alone and raises prefix + class name + " singleton
// already exists." when another instance is live.
template <class T>
void RegisterOrThrow(engine::Ref<T>& registered, T* waking, const char* prefix) {
    if (!MayRegister(registered, waking)) {
        engine::Destroy(waking);
        throw std::runtime_error(prefix + TypeName<T>() + " singleton already exists.");
    }
    registered = waking;
}

// The registered host, made first (on a new object of that name, kept across scene loads) when none is.
template <class T>
T* HostOnItsOwnObject(engine::Ref<T>& registered, const char* objectName) {
    if (!registered) {
        auto* object = engine::GameObject::Create(objectName);
        registered = &object->AddComponent<T>();
        engine::DontDestroyOnLoad(*object);
    }
    return registered.get();
}

// Registers a waking host and keeps it across scene loads, or destroys the loser's whole object.
template <class T>
void RegisterHostOrDestroyObject(engine::Ref<T>& registered, T* waking) {
    if (!MayRegister(registered, waking)) {
        engine::Destroy(&waking->gameObject());
        return;
    }
    registered = waking;
    engine::DontDestroyOnLoad(waking->gameObject());
}

}  // namespace core
