// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "core/build/DateTime.h"

namespace engine {
class GameObject;
class MonoBehaviour;
}  // namespace engine

namespace core {

// What the managers, the scanner and the screens ask of the start-up coordinator. The coordinator sits
// above them all, so it implements this and registers itself when it wakes; includes point downward.
class LoadingCoordinator {
  public:
    virtual ~LoadingCoordinator() = default;

    // Shows the built-in start-up text of the key.
    virtual void SetLoadText(const std::string& loadText) = 0;
    virtual void AddLoadPercentage(float percentage) = 0;
    // The loading bar's step per manager.
    virtual float loadIncrement() const = 0;
    // The current scan id, read and renewed by the scanner.
    virtual std::string scanGuid() const = 0;
    virtual void SetScanGuid(std::string guid) = 0;
    // Host of routines that must outlive a screen; none while the coordinator is not there.
    virtual engine::MonoBehaviour* routineHost() = 0;
    // The consent popup's object, for the options screen; none when the scene has none.
    virtual engine::GameObject* consentPopup() = 0;

    // The registered coordinator, or none. Registering replaces; unregistering another one does nothing.
    static LoadingCoordinator* instance();
    static void Register(LoadingCoordinator* coordinator);
    static void Unregister(LoadingCoordinator* coordinator);

    // The current UTC time: the clock of release gating. The same with or without a coordinator.
    static DateTime GetDateTime();
    // Tests put a fixed time in place of the system clock; none goes back to it.
    static void SetDateTimeOverrideForTests(const DateTime* fixed);
};

// The calls lower layers make; each does nothing (or answers 0) while no coordinator is registered, so
// managers run alone in tests and tools.
void SetLoadText(const std::string& loadText);
void AddLoadPercentage(float percentage);
float LoadIncrement();

}  // namespace core
