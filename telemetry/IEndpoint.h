// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <string>

#include "telemetry/TelemetryValue.h"

namespace Oxel::Telemetry {

// Completes when an endpoint is done with one event; a routine can co_await it.
struct EndpointTask {
    bool done = false;
    bool IsDone() const { return done; }
};
using EndpointTaskPtr = std::shared_ptr<EndpointTask>;

inline EndpointTaskPtr CompletedTask() {
    auto task = std::make_shared<EndpointTask>();
    task->done = true;
    return task;
}

// Delivers events somewhere. An endpoint that reports its own failures completes its task normally; one
// that throws from SendEvent ends that event's delivery.
class IEndpoint {
  public:
    virtual ~IEndpoint() = default;
    virtual EndpointTaskPtr SendEvent(const std::string& eventName, const TelemetryDataPtr& data) = 0;
    // How the manager's start-up log names it.
    virtual std::string TypeName() const = 0;
};

// A deferred event that the manager's Update fires when it says so.
class IQueuedTelemetryEvent {
  public:
    virtual ~IQueuedTelemetryEvent() = default;
    virtual bool ShouldIFireNow() = 0;
    virtual bool ShouldIStayInQueueAfterFiring() = 0;
};

}  // namespace Oxel::Telemetry
