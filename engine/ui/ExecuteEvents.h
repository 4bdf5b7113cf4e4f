// SPDX-License-Identifier: MIT
#pragma once

#include <exception>
#include <vector>

#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

// Delivers an event to the handlers on an object, or on the nearest ancestor that has one.
class ExecuteEvents {
  public:
    // Calls every active and enabled handler on the target; true when there was one. A handler that
    // throws is logged and the others still run.
    template <class H, class D>
    static bool Execute(GameObject* target, D& eventData, void (H::*call)(D&)) {
        if (!target) return false;
        std::vector<Ref<Component>> handlers;
        for (H* h : Handlers<H>(*target)) handlers.emplace_back(dynamic_cast<Component*>(h));
        for (auto& ref : handlers) {
            Component* c = ref.get();
            if (!c || !c->isActiveAndEnabled()) continue;
            try {
                (dynamic_cast<H*>(c)->*call)(eventData);
            } catch (const std::exception& e) {
                Debug::LogException(e);
            } catch (...) {
                Debug::LogException(std::current_exception());
            }
        }
        return !handlers.empty();
    }

    // The target or its nearest ancestor with an active and enabled handler of the kind.
    template <class H>
    static GameObject* GetEventHandler(GameObject* root) {
        for (GameObject* o = root; o; o = o->parent()) {
            if (!Handlers<H>(*o).empty()) return o;
        }
        return nullptr;
    }

    template <class H>
    static bool CanHandleEvent(GameObject* object) {
        return object && !Handlers<H>(*object).empty();
    }

    // Delivers to the first object from the root upwards that handles it; returns that object.
    template <class H, class D>
    static GameObject* ExecuteHierarchy(GameObject* root, D& eventData, void (H::*call)(D&)) {
        GameObject* handler = GetEventHandler<H>(root);
        if (handler) Execute(handler, eventData, call);
        return handler;
    }

  private:
    template <class H>
    static std::vector<H*> Handlers(const GameObject& object) {
        std::vector<H*> out;
        // An object on its way out hears nothing more, though it lasts until the end of the frame.
        if (!object.activeInHierarchy() || object.IsPendingDestroy()) return out;
        for (H* h : object.GetComponents<H>()) {
            const auto* c = dynamic_cast<const Component*>(h);
            if (c && c->isActiveAndEnabled()) out.push_back(h);
        }
        return out;
    }
};

}  // namespace engine
