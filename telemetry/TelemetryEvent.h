// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>

#include "telemetry/TelemetryValue.h"
#include "telemetry/Verbosity.h"

namespace Oxel::Telemetry {

// A named usage event. Its data map is shared, so metadata stamped on send lands in the sender's map too.
class TelemetryEvent {
  public:
    virtual ~TelemetryEvent() = default;

    virtual std::string Name() const = 0;
    bool IsServerOnlyEvent() const { return isServerOnlyEvent_; }

    TelemetryDataPtr Data = std::make_shared<TelemetryData>();
    Verbosity EventPriorityLevel = Verbosity::Verbose;

  protected:
    bool isServerOnlyEvent_ = false;
};

// An event named by its sender.
class CustomEvent : public TelemetryEvent {
  public:
    CustomEvent(std::string name, TelemetryDataPtr data, Verbosity priority);
    CustomEvent(std::string name, Verbosity priority, TelemetryDataPtr data);

    std::string Name() const override { return name_; }

  private:
    std::string name_;
};

// Defined for senders that report an action's outcome; the app sends none.
class ActionTakenEvent : public TelemetryEvent {
  public:
    ActionTakenEvent(const std::optional<std::string>& action, bool response,
                     const std::optional<std::string>& responseMessage,
                     const std::optional<std::string>& targetId, Verbosity priority);

    std::string Name() const override { return "ActionTaken"; }
};

}  // namespace Oxel::Telemetry
