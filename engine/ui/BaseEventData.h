// SPDX-License-Identifier: MIT
#pragma once

namespace engine {

class EventSystem;

// What every UI event carries: the event system that sent it, and whether a handler used it up.
class BaseEventData {
  public:
    explicit BaseEventData(EventSystem* system) : eventSystem_(system) {}
    virtual ~BaseEventData() = default;
    EventSystem* eventSystem() const { return eventSystem_; }
    bool used() const { return used_; }
    void Use() { used_ = true; }
    void Reset() { used_ = false; }

  private:
    EventSystem* eventSystem_;
    bool used_ = false;
};

}  // namespace engine
