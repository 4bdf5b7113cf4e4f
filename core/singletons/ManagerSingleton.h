// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "core/singletons/ManagerBase.h"
#include "core/util/SoleInstance.h"
#include "engine/object/Object.h"

// A manager reachable by its class: the first instance of T to wake registers itself. A later one loses
// its component and raises an error; a registered instance whose object has been destroyed counts as
// none, so that the instances of the next run register normally.
template <class T>
class ManagerSingleton : public ManagerBase {
  public:
    static T* instance() { return instance_.get(); }

  protected:
    // Subclasses that wake too call this first.
    void Awake() override { core::RegisterOrThrow(instance_, static_cast<T*>(this), "An instance of this "); }

  private:
    static inline engine::Ref<T> instance_;
};
