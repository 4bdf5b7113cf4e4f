// SPDX-License-Identifier: MIT
#include "telemetry/TelemetryManager.h"

#include <cstdio>
#include <ctime>
#include <exception>

#include "core/util/Guid.h"
#include "engine/log/Log.h"
#include "engine/routine/Routine.h"
#include "engine/routine/Runtime.h"

namespace Oxel::Telemetry {

namespace {

// Events go from the sender to the endpoints through the code below. Send filters an event, stamps
// metadata into its shared data map, logs it and starts Deliver, which calls the endpoints one
// after another on the engine's runtime. Update feeds due queued events into the same path. The
// owner name is one static string shared by every manager in the process, and it decides whether
// server-only events pass.
std::string& Owner() {
    static std::string owner = "Server";
    return owner;
}

// Callers are already dealing with a failure, so an exception from a logger goes to the engine log
// and not back to them.
void WriteFailure(const OrderedMap<TelemetryManager::Logger>& loggers, const std::string& failure) {
    try {
        WriteLog(loggers, "TelemetryManager Send function: " + failure);
    } catch (const std::exception& e) {
        engine::Debug::LogException(e);
    }
}

// Holds copies of the endpoints and loggers, so that a manager destroyed mid-delivery leaves it sound.
engine::Routine Deliver(std::string eventName, TelemetryDataPtr data,
                        std::vector<std::shared_ptr<IEndpoint>> senders,
                        OrderedMap<TelemetryManager::Logger> loggers) {
    for (const auto& sender : senders) {
        EndpointTaskPtr task;
        std::string failure;
        try {
            task = sender->SendEvent(eventName, data);
        } catch (const std::exception& e) {
            failure = e.what();
        }
        // Either kind of failure ends the whole delivery: the endpoints after this one don't
        // receive the event.
        if (!failure.empty() || !task) {
            WriteFailure(loggers, failure.empty() ? "the endpoint returned no task" : failure);
            co_return;
        }
        // A task that is already done needs no wait, so the next endpoint is called in the same
        // step.
        if (!task->IsDone()) co_await task;
    }
}

}  // namespace

void WriteLog(const OrderedMap<TelemetryManager::Logger>& loggers, const std::string& text) {
    std::exception_ptr first;
    for (const auto& [name, logger] : loggers) {
        try {
            // Catching per logger lets the remaining ones still receive the text when one throws.
            if (logger) logger(text);
        } catch (...) {
            if (!first) first = std::current_exception();
        }
    }
    if (first) std::rethrow_exception(first);
}

const std::string& TelemetryManager::ManagerOwner() {
    return Owner();
}

void TelemetryManager::SetManagerOwner(std::string owner) {
    Owner() = std::move(owner);
}

TelemetryManager::TelemetryManager(std::string applicationVersion, Logger defaultLogger,
                                   std::shared_ptr<IEndpoint> endpoint, GetConfigOverride overrideSource) {
    // Without a source, or when it returns none, the map stays empty and priority alone decides in
    // EventIsValidToSend.
    if (overrideSource) configVerbosityOverride_ = overrideSource().value_or(ConfigOverride{});
    if (!defaultLogger) throw core::ArgumentNullError("Default Logger must not be null");
    Loggers.Set("Default", std::move(defaultLogger));
    sessionId_ = Guid{core::NewGuidText()};
    applicationVersion_ = std::move(applicationVersion);
    if (!endpoint) throw core::ArgumentNullError("eventSender must not be null");
    eventSenders.push_back(endpoint);
    LoggingVerbosityBar = Verbosity::Verbose;

    WriteLog(Loggers,
             "TelemetryManager.ctor() sessionId " + sessionId_.text + "\nTelemetryManager.ctor() eventId " +
                 std::to_string(eventId_) + "\nTelemetryManager.ctor() eventSender " + endpoint->TypeName() +
                 "\nTelemetryManager.ctor() applicationVersion " + applicationVersion_ +
                 "\nTelemetryManager.ctor() metadataCallbacks Oxel.Telemetry.OrderedMap<MetadataCallback>" +
                 "\nTelemetryManager.ctor() eventVerbosityBar " + VerbosityName(eventVerbosityBar_) +
                 "\nTelemetryManager.ctor() loggingVerbosityBar " + VerbosityName(LoggingVerbosityBar));
}

void TelemetryManager::SetEventVerbosityBar(Verbosity bar) {
    if (bar == eventVerbosityBar_) return;
    // The bar must change before Send, which judges the new event against it. That event has
    // priority Quiet (0), so it passes even the lowest named bar unless an override blocks it.
    eventVerbosityBar_ = bar;
    auto data = std::make_shared<TelemetryData>();
    data->Set("Verbosity", TelemetryValue(bar));
    Send(std::make_shared<CustomEvent>("VerbosityChanged", data, Verbosity::Quiet));
}

bool TelemetryManager::EventIsValidToSend(const TelemetryEvent* event) const {
    if (!event) return false;
    if (event->IsServerOnlyEvent() && ManagerOwner() != "Server") return false;
    // An override entry for the name decides alone, in both directions, but it can't readmit a
    // server-only event rejected above.
    if (auto it = configVerbosityOverride_.find(event->Name()); it != configVerbosityOverride_.end())
        return it->second;
    // With the bar at Normal (1), a Quiet (0) or Normal event passes and a Verbose (2) one is
    // dropped.
    return static_cast<std::int32_t>(event->EventPriorityLevel) <=
           static_cast<std::int32_t>(eventVerbosityBar_);
}

std::string TelemetryManager::FormatTimeStamp(std::chrono::system_clock::time_point time) {
    using namespace std::chrono;
    const auto ms = duration_cast<milliseconds>(time.time_since_epoch()).count();
    std::time_t seconds = static_cast<std::time_t>(ms / 1000);
    int millis = static_cast<int>(ms % 1000);
    // Division truncates toward zero, so times before 1970 leave a negative remainder. For -1 ms,
    // seconds is 0 and millis is -1; borrowing a second gives -1 and 999, printed as
    // 1969-12-31T23:59:59.999+00:00.
    if (millis < 0) {
        millis += 1000;
        --seconds;
    }
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[96];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03d+00:00", utc.tm_year + 1900,
                  utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, millis);
    return text;
}

void TelemetryManager::AddMetadata(TelemetryData& data, std::chrono::system_clock::time_point time) {
    data.Set("SessionId", TelemetryValue(sessionId_));
    // Incremented before use, so the first stamped event gets 1. Events rejected by the filter use
    // up no number.
    ++eventId_;
    data.Set("EventOrderedId", Integer(eventId_));
    data.Set("TimeStampUTC", Text(FormatTimeStamp(time)));
    data.Set("Version", Text(applicationVersion_));
    // Callbacks run last, so one registered under a built-in key such as "Version" replaces that
    // value. An empty callback yields a none value.
    for (const auto& [key, callback] : MetadataCallbacks)
        data.Set(key, callback ? callback() : TelemetryValue());
}

std::string TelemetryManager::LogText(const TelemetryEvent& event) const {
    if (LoggingVerbosityBar == Verbosity::Quiet) return {};
    std::string text = "[Telemetry] Sending event " + event.Name() + "\n";
    if (LoggingVerbosityBar == Verbosity::Verbose) {
        for (const auto& [key, value] : *event.Data)
            text += "[Telemetry]     " + key + ": " + ToLogText(value) + "\n";
    }
    return text;
}

void TelemetryManager::Send(const std::shared_ptr<TelemetryEvent>& event) {
    if (!EventIsValidToSend(event.get())) return;
    try {
        if (!event->Data) event->Data = std::make_shared<TelemetryData>();
        // Stamping precedes logging so that a Verbose log shows the metadata too. Sending the same
        // event again overwrites the stamps in place.
        AddMetadata(*event->Data, now());
        // A std::exception from a logger reaches the catch below, so the event is then not
        // delivered.
        WriteLog(Loggers, LogText(*event));
        auto* runtime = engine::Runtime::Current();
        if (!runtime) throw std::runtime_error("no runtime to deliver the event on");
        // The first step runs here, so the first endpoint is called within this call.
        runtime->StartRoutine(Deliver(event->Name(), event->Data, eventSenders, Loggers));
    } catch (const std::exception& e) {
        WriteFailure(Loggers, e.what());
    }
}

void TelemetryManager::Update() {
    std::vector<std::shared_ptr<IQueuedTelemetryEvent>> fired;
    // Iterating over a copy lets callbacks change eventQueue during the loop without invalidating
    // it.
    const auto queue = eventQueue;
    for (const auto& queued : queue) {
        if (!queued || !queued->ShouldIFireNow()) continue;
        // A queued object that isn't a TelemetryEvent casts to null, which Send ignores; it still
        // leaves the queue if it doesn't ask to stay.
        Send(std::dynamic_pointer_cast<TelemetryEvent>(queued));
        if (!queued->ShouldIStayInQueueAfterFiring()) fired.push_back(queued);
    }
    for (const auto& done : fired) std::erase(eventQueue, done);
}

}  // namespace Oxel::Telemetry
