// SPDX-License-Identifier: MIT
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/routine/Runtime.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/GraphicRaycaster.h"

namespace engine {
namespace {
// Keeps the enabled event systems in a shared list, in the order they were enabled, and lets the
// front one process input each frame. Each system adds its own BeforeUpdate hook, and the hook
// checks that its system is the current one before it does any work. When the front system is
// disabled it leaves the list, and the next one takes over without further setup.
std::vector<EventSystem*>& Systems() {
    static std::vector<EventSystem*> systems;
    return systems;
}
}  // namespace

EventSystem* EventSystem::current() {
    auto& all = Systems();
    return all.empty() ? nullptr : all.front();
}

void EventSystem::SetSelectedGameObject(GameObject* selected) {
    BaseEventData data(this);
    SetSelectedGameObject(selected, data);
}

void EventSystem::SetSelectedGameObject(GameObject* selected, BaseEventData& eventData) {
    // A select or deselect handler that changes the selection again would recurse without end.
    if (selecting_) {
        Debug::LogError("Attempting to select " + (selected ? selected->name() : std::string("nothing")) +
                        " while already selecting an object.");
        return;
    }
    selecting_ = true;
    // Selecting the object that is already selected sends no events, but still passes through the
    // guard above.
    if (selected_.get() != selected) {
        ExecuteEvents::Execute(selected_.get(), eventData, &IDeselectHandler::OnDeselect);
        // Changed between the two calls: the deselect handler still sees the old object as
        // selected, and the select handler sees the new one.
        selected_ = selected;
        ExecuteEvents::Execute(selected, eventData, &ISelectHandler::OnSelect);
    }
    selecting_ = false;
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPoint) const {
    World* world = World::Current();
    return world ? GraphicRaycaster::RaycastAll(*world, screenPoint) : std::vector<RaycastResult>{};
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    auto it = module_.lastHit_.find(pointerId);
    // A pointer can have an entry whose last position hit nothing, so finding it is not enough.
    return it != module_.lastHit_.end() && it->second.isValid();
}

const PointerEventData* EventSystem::GetPointerData(int pointerId) const {
    return module_.Find(pointerId);
}

void EventSystem::Process() {
    // Comes before the module so that pointers are processed with this frame's input.
    Input::BeginFrame();
    module_.Process(*this);
}

void EventSystem::OnEnable() {
    Systems().push_back(this);
    Runtime* runtime = Runtime::Current();
    if (!runtime || hookId_) return;
    Ref<EventSystem> self(this);
    hookId_ = runtime->AddHook(FramePhase::BeforeUpdate, [self] {
        // The hook holds a Ref and looks the system up at each call, since it may be gone by then.
        EventSystem* system = self.get();
        if (system && system == current() && system->isActiveAndEnabled()) system->Process();
    });
}

void EventSystem::OnDisable() {
    std::erase(Systems(), this);
    if (Runtime* runtime = Runtime::Current(); runtime && hookId_) runtime->RemoveHook(hookId_);
    hookId_ = 0;
    module_.Clear();
}

}  // namespace engine
