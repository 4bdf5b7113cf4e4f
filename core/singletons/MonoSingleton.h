// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "core/util/SoleInstance.h"
#include "engine/object/Object.h"
#include "engine/routine/MonoBehaviour.h"

// A screen controller reachable by its class; registers as ManagerSingleton does, without the manager base.
template <class T>
class MonoSingleton : public engine::MonoBehaviour {
  public:
    static T* instance() { return instance_.get(); }

  protected:
    // Subclasses that wake too call this first.
    void Awake() override { core::RegisterOrThrow(instance_, static_cast<T*>(this), "An instance of type "); }

  private:
    static inline engine::Ref<T> instance_;
};
