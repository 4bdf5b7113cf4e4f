// SPDX-License-Identifier: MIT
#pragma once

namespace engine {

// Gives each UI event its own one-method interface, so a component hears just the events whose
// interfaces it inherits; ExecuteEvents finds handlers by interface type and skips those that are
// not also an active, enabled Component.
class BaseEventData;
class PointerEventData;

// Components receive events by implementing these; the event system finds them on the hit object or
// its ancestors.
class IEventSystemHandler {
  public:
    // The interfaces below inherit this virtually, so a component with several of them holds one
    // copy of this base and converts to it without ambiguity.
    virtual ~IEventSystemHandler() = default;
};

class IPointerEnterHandler : public virtual IEventSystemHandler {
  public:
    virtual void OnPointerEnter(PointerEventData& eventData) = 0;
};
class IPointerExitHandler : public virtual IEventSystemHandler {
  public:
    virtual void OnPointerExit(PointerEventData& eventData) = 0;
};
class IPointerDownHandler : public virtual IEventSystemHandler {
  public:
    // Sent through ExecuteHierarchy, an event stops at the nearest object with a live handler,
    // whether or not that handler calls Use().
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};
class IPointerUpHandler : public virtual IEventSystemHandler {
  public:
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};
class IPointerClickHandler : public virtual IEventSystemHandler {
  public:
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};
class IInitializePotentialDragHandler : public virtual IEventSystemHandler {
  public:
    virtual void OnInitializePotentialDrag(PointerEventData& eventData) = 0;
};
class IBeginDragHandler : public virtual IEventSystemHandler {
  public:
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};
class IDragHandler : public virtual IEventSystemHandler {
  public:
    virtual void OnDrag(PointerEventData& eventData) = 0;
};
class IEndDragHandler : public virtual IEventSystemHandler {
  public:
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};
class ISelectHandler : public virtual IEventSystemHandler {
  public:
    // Execute deduces the data type from both its argument and this signature, so the argument
    // must be typed BaseEventData, not a class derived from it.
    virtual void OnSelect(BaseEventData& eventData) = 0;
};
class IDeselectHandler : public virtual IEventSystemHandler {
  public:
    virtual void OnDeselect(BaseEventData& eventData) = 0;
};

}  // namespace engine
