// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/routine/Routine.h"
#include "engine/web/WebRequest.h"

namespace content {

class RestWorkerBase;
class RestProgress;

using WorkerHandler = std::function<void(RestWorkerBase&)>;
using WorkerProgress = std::function<engine::Routine(std::shared_ptr<RestProgress>)>;

// One download: owns one web request at a time, tries it up to three times and reports its end through
// the completion callback. Held by shared pointer so that the routines stepping it keep it alive.
// Subclasses build the request; the protected hooks let them answer without sending, judge a try, set the
// waits between tries and act on the outcome.
class RestWorkerBase : public std::enable_shared_from_this<RestWorkerBase> {
  public:
    static constexpr int kTries = 3;

    virtual ~RestWorkerBase();

    virtual bool WasSuccessful() const { return !hasError; }
    virtual bool WasCanceled() const { return cancelRest; }
    virtual std::int64_t GetresponseCode() const { return www ? www->responseCode() : 0; }
    // Builds a fresh request into www.
    virtual void CreateWebRequest() = 0;
    // The downloaded bytes; none without a request.
    virtual const std::string* GetData() const { return www ? &www->data() : nullptr; }
    // The try loop: unless AnsweredWithoutSending, sends, judges the try with AcceptTry, waits
    // WaitAfterFailedTry and builds a fresh request, until a try is accepted, the tries are used up or
    // the worker is cancelled; then Sent.
    virtual engine::Routine Send();
    virtual void Cancel();

    // The current request's progress; between tries (no request) 0, and 1 once the worker has finished.
    float GetProgress() const;
    std::string GetError() const { return www ? www->error() : std::string(); }
    // Why the last try failed: the request's error, or what the worker found wrong with its answer.
    const std::string& failure() const { return failure_; }
    std::string GetWebURL() const { return www ? www->url() : std::string(); }
    // Starts the progress routine, when there is a factory, on the request queue's host.
    void SendProgressUpdates();
    void Handle();
    // Disposes the request and forgets it.
    void Clear();

    // Debugging dumps.
    std::string GetResponseStatus() const;
    std::string GetResponseBody() const;
    static std::string PrintByteArray(const std::string& bytes);

    std::shared_ptr<engine::WebRequest> www;
    WorkerHandler wwwCallback;
    WorkerProgress wwwPogress;
    bool hasError = false;
    bool cancelRest = false;
    bool isSending = false;
    int priority = 0;

  protected:
    RestWorkerBase() = default;

    // True when the worker has its answer before any try (a cached copy, say): nothing is sent.
    virtual bool AnsweredWithoutSending() { return false; }
    // Whether a finished try delivered what the worker needs, setting failure_ when not. By default a try
    // succeeds without a network error or an HTTP error status.
    virtual bool AcceptTry(const engine::WebRequest& request);
    // Seconds to wait after failed try tryIndex (from 0); none ends the tries. By default 0.5 s after the
    // first and 1.5 s after the second, and no wait after the last.
    virtual std::optional<float> WaitAfterFailedTry(int tryIndex) const;
    // Once the outcome is known (hasError set), before the completion callback.
    virtual void Sent() {}

    std::string failure_;

  private:
    void LogTry(const engine::WebRequest& request) const;

    bool finished_ = false;
};

}  // namespace content
