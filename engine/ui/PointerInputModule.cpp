// SPDX-License-Identifier: MIT
#include "engine/ui/PointerInputModule.h"

#include <algorithm>

#include "engine/time/FrameClock.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ExecuteEvents.h"

namespace engine {
namespace {

// Keeps one event record per finger and drives it through press, move, drag and release. For each
// touch, Process refreshes the record and its raycast, handles press or release, and only for a
// finger still down goes on to hover and drag. The handlers found at the press are stored in the
// record, and later steps compare against them or send to them. Hover state is a chain of objects
// from the one hit up through its parents.
constexpr float kMultiClickSeconds = 0.3f;

// Returns the nearest shared ancestor, which may be a or b itself. Null means that one is missing
// or the trees are separate, and callers then walk all the way to the top.
GameObject* FindCommonRoot(GameObject* a, GameObject* b) {
    if (!a || !b) return nullptr;
    for (GameObject* x = a; x; x = x->parent()) {
        for (GameObject* y = b; y; y = y->parent()) {
            if (x == y) return x;
        }
    }
    return nullptr;
}

bool ShouldStartDrag(Vector2 pressPosition, Vector2 position, float threshold, bool useThreshold) {
    if (!useThreshold) return true;
    const Vector2 d = pressPosition - position;
    // Compares squares to avoid a square root. With a threshold of 10, a move of (6, 8) gives 36 +
    // 64 = 100 and starts the drag.
    return d.x * d.x + d.y * d.y >= threshold * threshold;
}

}  // namespace

void PointerInputModule::Process(EventSystem& system) {
    // Held by value, so handlers called in the loop cannot change the list being walked.
    const std::vector<Touch> touches = Input::touches();
    for (const Touch& touch : touches) {
        const bool pressed = touch.phase == TouchPhase::Began;
        const bool released = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
        PointerEventData& data = GetTouchData(system, touch, pressed);
        ProcessPress(system, data, pressed, released);
        if (!released) {
            ProcessMove(data);
            ProcessDrag(system, data);
        } else {
            // The release has already sent the exit events, so hover and drag are skipped and the
            // record goes; data dangles from here on.
            pointers_.erase(touch.fingerId);
        }
    }
}

void PointerInputModule::Clear() {
    // Drops the records without sending up, exit or end-drag events.
    pointers_.clear();
    lastHit_.clear();
}

const PointerEventData* PointerInputModule::Find(int pointerId) const {
    auto it = pointers_.find(pointerId);
    // The pointer is borrowed and lasts until that finger lifts or Clear runs; an untracked id
    // gives null.
    return it == pointers_.end() ? nullptr : it->second.get();
}

PointerEventData& PointerInputModule::GetTouchData(EventSystem& system, const Touch& touch, bool pressed) {
    auto& slot = pointers_[touch.fingerId];
    if (!slot) {
        slot = std::make_unique<PointerEventData>(&system);
        slot->pointerId = touch.fingerId;
        // Seeding the position makes the first delta zero even when a touch is first seen in a
        // phase other than Began.
        slot->position = touch.position;
    }
    PointerEventData& data = *slot;
    data.Reset();
    if (pressed) data.position = touch.position;
    data.delta = pressed ? Vector2{} : touch.position - data.position;
    data.position = touch.position;
    data.button = PointerEventData::InputButton::Left;
    const auto hits = system.RaycastAll(data.position);
    // Only the first hit counts. With no hit, an empty result replaces the old one, so the pointer
    // is over nothing.
    data.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
    lastHit_[touch.fingerId] = data.pointerCurrentRaycast;
    return data;
}

void PointerInputModule::ProcessPress(EventSystem& system, PointerEventData& data, bool pressed,
                                      bool released) {
    GameObject* over = data.pointerCurrentRaycast.gameObject.get();
    if (pressed) {
        data.eligibleForClick = true;
        data.delta = {};
        data.dragging = false;
        data.useDragThreshold = true;
        data.pressPosition = data.position;
        data.pointerPressRaycast = data.pointerCurrentRaycast;
        // A press elsewhere than the selection's handler deselects it.
        if (ExecuteEvents::GetEventHandler<ISelectHandler>(over) != system.currentSelectedGameObject()) {
            system.SetSelectedGameObject(nullptr, data);
        }
        if (data.pointerEnter.get() != over) {
            HandlePointerExitAndEnter(data, over);
            data.pointerEnter = over;
        }
        GameObject* newPressed =
            ExecuteEvents::ExecuteHierarchy(over, data, &IPointerDownHandler::OnPointerDown);
        // Remembered at the press so that the release can check whether the finger is still over
        // the same handler.
        GameObject* newClick = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
        // Nothing took the press: the click handler counts as pressed.
        if (!newPressed) newPressed = newClick;
        const float now = Time::unscaledTime();
        if (newPressed && newPressed == data.lastPress() && now - data.clickTime < kMultiClickSeconds) {
            ++data.clickCount;
        } else {
            data.clickCount = 1;
        }
        data.clickTime = now;
        data.SetPointerPress(newPressed);
        data.rawPointerPress = over;
        data.pointerClick = newClick;
        // The drag target is fixed here; a finger that later slides off it keeps dragging it.
        data.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(over);
        if (data.pointerDrag) {
            ExecuteEvents::Execute(data.pointerDrag.get(), data,
                                   &IInitializePotentialDragHandler::OnInitializePotentialDrag);
        }
    }
    if (released) {
        ExecuteEvents::Execute(data.pointerPress(), data, &IPointerUpHandler::OnPointerUp);
        GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
        GameObject* pressedClick = data.pointerClick.get();
        // A click needs the same handler at press and release. Dragging an object other than the
        // pressed one clears the eligibility, while dragging the pressed object itself leaves it,
        // so that can still end in a click.
        if (pressedClick && pressedClick == clickHandler && data.eligibleForClick) {
            ExecuteEvents::Execute(pressedClick, data, &IPointerClickHandler::OnPointerClick);
        }
        // A potential drag that never passed the threshold gets no end event.
        if (data.pointerDrag && data.dragging) {
            ExecuteEvents::Execute(data.pointerDrag.get(), data, &IEndDragHandler::OnEndDrag);
        }
        data.eligibleForClick = false;
        data.SetPointerPress(nullptr);
        data.rawPointerPress = nullptr;
        data.pointerClick = nullptr;
        data.dragging = false;
        data.pointerDrag = nullptr;
        // A lifted finger hovers over nothing.
        HandlePointerExitAndEnter(data, nullptr);
        data.pointerEnter = nullptr;
    }
}

void PointerInputModule::ProcessMove(PointerEventData& data) {
    HandlePointerExitAndEnter(data, data.pointerCurrentRaycast.gameObject.get());
}

void PointerInputModule::ProcessDrag(EventSystem& system, PointerEventData& data) {
    if (!data.IsPointerMoving() || !data.pointerDrag) return;
    if (!data.dragging &&
        ShouldStartDrag(data.pressPosition, data.position, static_cast<float>(system.pixelDragThreshold()),
                        data.useDragThreshold)) {
        // The handler runs before the flag is set, so it still sees dragging as false; the first
        // OnDrag follows in the same call.
        ExecuteEvents::Execute(data.pointerDrag.get(), data, &IBeginDragHandler::OnBeginDrag);
        data.dragging = true;
    }
    if (!data.dragging) return;
    // Once dragging, the pressed object no longer gets its up or click.
    if (data.pointerPress() != data.pointerDrag.get()) {
        ExecuteEvents::Execute(data.pointerPress(), data, &IPointerUpHandler::OnPointerUp);
        data.eligibleForClick = false;
        data.SetPointerPress(nullptr);
        data.rawPointerPress = nullptr;
    }
    // Checked again, because the handlers called above may have destroyed the target.
    if (data.pointerDrag) ExecuteEvents::Execute(data.pointerDrag.get(), data, &IDragHandler::OnDrag);
}

void PointerInputModule::HandlePointerExitAndEnter(PointerEventData& data, GameObject* newEnterTarget) {
    if (!newEnterTarget || !data.pointerEnter) {
        // Iterates over a copy, since an exit handler may cause the record's own list to change.
        const auto hovered = data.hovered;
        for (const auto& h : hovered)
            ExecuteEvents::Execute(h.get(), data, &IPointerExitHandler::OnPointerExit);
        data.hovered.clear();
        if (!newEnterTarget) {
            data.pointerEnter = nullptr;
            return;
        }
    }
    if (data.pointerEnter.get() == newEnterTarget) return;
    // Moving from one button to a sibling under the same panel sends exit to the first and enter
    // to the second; the panel, as common root, gets neither because the pointer never left it.
    GameObject* commonRoot = FindCommonRoot(data.pointerEnter.get(), newEnterTarget);
    if (GameObject* old = data.pointerEnter.get()) {
        for (GameObject* o = old; o && o != commonRoot; o = o->parent()) {
            ExecuteEvents::Execute(o, data, &IPointerExitHandler::OnPointerExit);
            // Also sweeps out references to objects that no longer exist.
            std::erase_if(data.hovered, [o](const Ref<GameObject>& h) { return h.get() == o || !h; });
        }
    }
    data.pointerEnter = newEnterTarget;
    // Enter events go from the target upwards, stopping below the common root.
    for (GameObject* o = newEnterTarget; o && o != commonRoot; o = o->parent()) {
        ExecuteEvents::Execute(o, data, &IPointerEnterHandler::OnPointerEnter);
        data.hovered.emplace_back(o);
    }
}

}  // namespace engine
