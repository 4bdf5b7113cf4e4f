// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "content/network/NetworkHandler.h"
#include "content/network/RestHandler.h"
#include "content/network/RestMonitor.h"
#include "content/network/RestProgress.h"
#include "content/network/RestWorker.h"
#include "engine/log/LogCapture.h"
#include "engine/object/GameObject.h"
#include "engine/routine/Runtime.h"
#include "engine/web/WebClient.h"
#include "tests/content/network/ContentTestServer.h"

namespace content {
namespace {

using engine::LogCapture;
using engine::RoutineHandle;
using engine::Runtime;

// Runs queued REST workers against a local test server and checks slot limits, priorities,
// retries, cancelling, progress reports and the request log. The fixture tests share one path:
// build a worker whose callback fills an Outcome, start its routine through Queue, then step the
// runtime until that routine ends or a condition holds. Game time moves only while the runtime is
// stepped, so a test decides exactly what happens between two events. Requests under /hold stay
// unanswered until the test opens them by the last part of their path, which keeps slots occupied
// for as long as needed.
struct Outcome {
    int calls = 0;
    bool canceled = false;
    bool successful = false;
    std::string data;
};

class RestHandlerTest : public ::testing::Test {
  protected:
    // The server is started first because the tests build their URLs from it, and one frame is
    // stepped with the component in place before a test body begins.
    RestHandlerTest() {
        server.Start();
        engine::GameObject::Create("NetworkHandler")->AddComponent<NetworkHandler>();
        runtime.Step();
    }

    // The callback copies what it needs out of the worker, because the request is disposed once
    // the callback returns. It holds a reference to the Outcome, so the Outcome must live until
    // the routine has ended. Calls are counted rather than flagged, so that a second callback
    // would show up.
    std::shared_ptr<RestWorker> Worker(const std::string& path, Outcome& outcome, int priority = 0) {
        auto worker = RestWorker::Make(server.Url(path), false, [&outcome](RestWorkerBase& w) {
            ++outcome.calls;
            outcome.canceled = w.WasCanceled();
            outcome.successful = w.WasSuccessful();
            if (const std::string* data = w.GetData()) outcome.data = *data;
        });
        worker->priority = priority;
        return worker;
    }

    // Starts one routine per worker and returns its handle. The part up to the first wait runs
    // within this call: the progress test reads a value straight after it, without stepping a
    // frame.
    RoutineHandle Queue(RestHandler& handler, std::shared_ptr<RestWorkerBase> worker) {
        return runtime.StartRoutine(handler.QueueWorker(std::move(worker)));
    }

    // Gives back whether the condition came true. Callers wrap it in ASSERT_TRUE so that a test
    // stops there instead of checking half-finished state.
    bool Until(const std::function<bool()>& done) { return runtime.StepUntil(done, 100000); }
    // Says only that the routine is no longer running, not that the request succeeded; the Outcome
    // tells that.
    bool Ended(RoutineHandle h) {
        return Until([&] { return !runtime.routines().IsRunning(h); });
    }

    // Declared before the runtime, so it is destroyed after it, and routines never outlive the
    // server they talk to.
    testing_web::ContentTestServer server;
    Runtime runtime;
};

// Seven workers compete for five slots. The five held ones fill them, and the last two wait in the
// queue, the high one ahead of the low one although it was queued later.
TEST_F(RestHandlerTest, AtMostFiveSendAndAHigherPriorityPassesTheQueue) {
    RestHandler handler(5);
    Outcome outcomes[7];
    std::vector<RoutineHandle> handles;
    for (int i = 0; i < 5; ++i)
        handles.push_back(Queue(handler, Worker("/hold/a" + std::to_string(i), outcomes[i])));
    handles.push_back(Queue(handler, Worker("/hold/low", outcomes[5], 0)));
    auto high = Worker("/hold/high", outcomes[6], 1);
    handles.push_back(Queue(handler, high));

    // Waits until all five requests have reached the server; before that, the counts below could
    // be low for lack of time.
    ASSERT_TRUE(Until([&] { return server.active() == 5; }));
    // Extra frames give a sixth request the time to arrive if the limit did not hold.
    runtime.StepFrames(30);
    EXPECT_EQ(server.active(), 5);
    EXPECT_EQ(handler.workersActive().size(), 5u);
    ASSERT_EQ(handler.workersQueue().size(), 2u);
    EXPECT_EQ(handler.workersQueue()[0], high);

    // Frees exactly one slot. Afterwards a1 to a4 and the high one are sending, which is five
    // again, so the low one has to go on waiting.
    server.Open("a0");
    ASSERT_TRUE(Until([&] { return outcomes[0].calls == 1; }));
    // The slot goes to the high one in the frame it frees.
    EXPECT_TRUE(high->isSending);
    ASSERT_TRUE(Until([&] { return server.CountArrivals("high") == 1; }));
    EXPECT_EQ(server.CountArrivals("low"), 0);

    server.OpenAll();
    for (auto h : handles) ASSERT_TRUE(Ended(h));
    // The peak over the whole run, including the frames in which slots changed hands.
    EXPECT_EQ(server.maxActive(), 5);
    for (const auto& o : outcomes) {
        EXPECT_EQ(o.calls, 1);
        EXPECT_TRUE(o.successful);
        EXPECT_EQ(o.data, "held");
    }
    EXPECT_TRUE(handler.workersActive().empty());
    EXPECT_TRUE(handler.workersQueue().empty());
}

// With a single slot, a request can leave only after the one before it has finished, so the order
// of arrival at the server is the order in which the handler started them.
TEST_F(RestHandlerTest, EqualPrioritiesStartInQueueOrder) {
    RestHandler handler(1);
    Outcome outcomes[4];
    std::vector<RoutineHandle> handles;
    for (int i = 0; i < 4; ++i)
        handles.push_back(Queue(handler, Worker("/ok/w" + std::to_string(i), outcomes[i])));
    for (auto h : handles) ASSERT_TRUE(Ended(h));
    EXPECT_EQ(server.arrivals(), (std::vector<std::string>{"w0", "w1", "w2", "w3"}));
    EXPECT_EQ(server.maxActive(), 1);
}

// Notes when each request was built and when each one was seen to have failed, on the game clock.
struct TryTimes {
    // The two lists pair up by index: failed[i] belongs to the request built at created[i].
    std::vector<double> created;
    std::vector<double> failed;
};

// Notes the time at each CreateWebRequest and then lets the base class do the work. Make causes
// the first entry, and each retry adds another because it builds a new request.
class TimedWorker : public RestWorker {
  public:
    static std::shared_ptr<TimedWorker> Make(std::string uri, TryTimes& times) {
        std::shared_ptr<TimedWorker> worker(new TimedWorker(std::move(uri), times));
        // Called on the finished object: a virtual call made from a base constructor would not
        // reach the override, and the first time would go unrecorded.
        worker->CreateWebRequest();
        return worker;
    }
    void CreateWebRequest() override {
        times_.created.push_back(engine::Time::timeAsDouble());
        RestWorker::CreateWebRequest();
    }

  private:
    TimedWorker(std::string uri, TryTimes& times) : RestWorker(std::move(uri)), times_(times) {}
    // A reference, so the TryTimes must outlive the worker.
    TryTimes& times_;
};

TEST_F(RestHandlerTest, ThreeFailedTriesWaitHalfThenOneAndAHalfSeconds) {
    LogCapture log;
    RestHandler handler(5);
    TryTimes times;
    const std::string url = server.Url("/status/500");
    auto worker = TimedWorker::Make(url, times);
    int calls = 0;
    bool successful = true;
    worker->wwwCallback = [&](RestWorkerBase& w) {
        ++calls;
        successful = w.WasSuccessful();
    };
    // Right after the web client's own step, in the frame in which the worker's routine sees the failure.
    engine::WebClient::Current();
    runtime.AddHook(engine::FramePhase::BeforeUpdate, [&] {
        // The size comparison notes each failure once. After the first, both lists hold one entry
        // and the condition stays false until the retry adds a second creation time. Between tries
        // there is no request, hence the null check.
        if (worker->www && worker->www->IsDone() && times.failed.size() < times.created.size()) {
            times.failed.push_back(engine::Time::timeAsDouble());
        }
    });
    ASSERT_TRUE(Ended(Queue(handler, worker)));
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(successful);
    EXPECT_TRUE(worker->hasError);
    EXPECT_EQ(server.CountArrivals("/status/500"), 3);
    ASSERT_EQ(times.created.size(), 3u);
    // Only the first two failures are followed by a wait, so the third need not have been seen by
    // the hook.
    ASSERT_GE(times.failed.size(), 2u);
    // A wait can end only on a frame, so it may overshoot by up to one frame length; the small
    // extra term absorbs rounding.
    const double frame = runtime.clock().FrameLength();
    EXPECT_NEAR(times.created[1] - times.failed[0], 0.5, frame + 1e-6);
    EXPECT_NEAR(times.created[2] - times.failed[1], 1.5, frame + 1e-6);
    EXPECT_TRUE(
        log.Contains("<color=cyan>Request failed: " + url + " : HTTP/1.1 500 Internal Server Error</color>"));
    // One warning for three failed tries: the failure is logged for the request as a whole, not
    // per try.
    EXPECT_EQ(log.Count(engine::LogType::Warning), 1);
}

// The server fails the first request and answers the second, hence two arrivals but a single
// callback. The error of the first try must not remain in hasError.
TEST_F(RestHandlerTest, OneFailureThenSuccessReportsSuccess) {
    RestHandler handler(5);
    Outcome outcome;
    auto worker = Worker("/flaky/f?fail=1", outcome);
    ASSERT_TRUE(Ended(Queue(handler, worker)));
    EXPECT_EQ(outcome.calls, 1);
    EXPECT_TRUE(outcome.successful);
    EXPECT_FALSE(worker->hasError);
    EXPECT_EQ(outcome.data, "ok");
    EXPECT_EQ(server.CountArrivals("f"), 2);
    EXPECT_EQ(worker->www, nullptr);  // disposed after the callback
}

TEST_F(RestHandlerTest, StalledServerFailsEveryTryInsteadOfHangingForEver) {
    LogCapture log;
    // The path is never opened, so only this limit can end a try. A stall is then retried like an
    // error status, which gives three arrivals.
    engine::WebClient::Current()->settings().stallTimeoutSeconds = 0.1;
    RestHandler handler(5);
    Outcome outcome;
    ASSERT_TRUE(Ended(Queue(handler, Worker("/hold/stall", outcome))));
    EXPECT_EQ(outcome.calls, 1);
    EXPECT_FALSE(outcome.successful);
    EXPECT_EQ(server.CountArrivals("stall"), 3);
    EXPECT_TRUE(log.ContainsSubstring("Stalled: no data received for 0.1 seconds"));
}

TEST_F(RestHandlerTest, CanceledWhileQueuedSendsNothing) {
    RestHandler handler(1);
    Outcome first, second;
    auto h1 = Queue(handler, Worker("/hold/c1", first));
    auto worker = Worker("/ok/c2", second);
    auto h2 = Queue(handler, worker);
    ASSERT_TRUE(Until([&] { return server.active() == 1; }));
    // Canceled while c1 still holds the only slot, so the worker is already canceled when its turn
    // comes. Its callback still runs once, but no request goes out.
    worker->Cancel();
    server.Open("c1");
    ASSERT_TRUE(Ended(h1));
    ASSERT_TRUE(Ended(h2));
    EXPECT_EQ(second.calls, 1);
    EXPECT_TRUE(second.canceled);
    EXPECT_FALSE(second.successful);
    EXPECT_EQ(server.CountArrivals("c2"), 0);
}

TEST_F(RestHandlerTest, CancelDuringATryAbortsItWithoutRetry) {
    RestHandler handler(5);
    Outcome outcome;
    auto worker = Worker("/hold/t1", outcome);
    auto h = Queue(handler, worker);
    ASSERT_TRUE(Until([&] { return server.active() == 1; }));
    worker->Cancel();
    ASSERT_TRUE(Ended(h));
    // Longer than both retry waits together, 0.5 + 1.5 = 2 seconds, so a retry would have reached
    // the server by now.
    runtime.StepSeconds(3);
    EXPECT_EQ(outcome.calls, 1);
    EXPECT_TRUE(outcome.canceled);
    EXPECT_FALSE(outcome.successful);
    EXPECT_EQ(server.CountArrivals("t1"), 1);
}

TEST_F(RestHandlerTest, CancelDuringTheWaitStopsTheNextTry) {
    LogCapture log;
    RestHandler handler(5);
    Outcome outcome;
    auto worker = Worker("/status/503", outcome);
    auto h = Queue(handler, worker);
    // Sending without a request object marks the gap between two tries: the failed request is gone
    // and the next one is not yet built.
    ASSERT_TRUE(Until([&] { return worker->isSending && worker->www == nullptr; }));
    worker->Cancel();
    ASSERT_TRUE(Ended(h));
    EXPECT_TRUE(outcome.canceled);
    EXPECT_EQ(server.CountArrivals("/status/503"), 1);
}

TEST_F(RestHandlerTest, StoppedWaitingRoutineLeavesTheQueue) {
    RestHandler handler(1);
    Outcome first, stopped, third;
    auto h1 = Queue(handler, Worker("/hold/s1", first));
    auto h2 = Queue(handler, Worker("/ok/s2", stopped));
    ASSERT_TRUE(Until([&] { return server.active() == 1; }));
    // Stopping the routine differs from canceling the worker: the entry leaves the queue at once
    // and its callback never runs. The third worker then shows that the freed slot goes to the
    // next live entry.
    runtime.routines().Stop(h2);
    EXPECT_TRUE(handler.workersQueue().empty());
    auto h3 = Queue(handler, Worker("/ok/s3", third));
    server.Open("s1");
    ASSERT_TRUE(Ended(h1));
    ASSERT_TRUE(Ended(h3));
    EXPECT_EQ(third.calls, 1);
    EXPECT_EQ(stopped.calls, 0);
    EXPECT_EQ(server.CountArrivals("s2"), 0);
}

// Records one value per frame and ends after recording the first that reaches 1. The progress
// object is taken by value and so lives in the coroutine, but the list is a reference and must
// outlive the routine.
engine::Routine WatchProgress(std::shared_ptr<RestProgress> progress, std::vector<float>& seen) {
    while (true) {
        const float p = progress->CurrentProgress();
        seen.push_back(p);
        if (p >= 1.0f) co_return;
        co_await engine::NextFrame{};
    }
}

TEST_F(RestHandlerTest, ProgressRoutineStartsAtQueueTimeAndEndsAtOne) {
    RestHandler handler(5);
    std::vector<float> seen;
    Outcome outcome;
    auto worker = Worker("/hold/p", outcome);
    worker->wwwPogress = [&seen](std::shared_ptr<RestProgress> p) {
        return WatchProgress(std::move(p), seen);
    };
    auto h = Queue(handler, worker);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front(), 0.0f);
    server.Open("p");
    ASSERT_TRUE(Ended(h));
    // The watcher is a routine of its own, so the worker's end does not imply that it has seen the
    // final value.
    ASSERT_TRUE(Until([&] { return !seen.empty() && seen.back() >= 1.0f; }));
    // With no request to ask, progress reads as complete, so a watcher like the one above would
    // end instead of looping.
    EXPECT_EQ(RestProgress(nullptr).CurrentProgress(), 1.0f);
}

TEST_F(RestHandlerTest, StopAllWorkersCancelsQueuedAndActive) {
    RestHandler handler(1);
    Outcome active, queued;
    auto h1 = Queue(handler, Worker("/hold/x1", active));
    auto h2 = Queue(handler, Worker("/ok/x2", queued));
    ASSERT_TRUE(Until([&] { return server.active() == 1; }));
    // Since x1 is never opened, only the cancel can end the first routine. The queued worker is
    // canceled too, so the slot that comes free does not start it.
    handler.StopAllWorkers();
    ASSERT_TRUE(Ended(h1));
    ASSERT_TRUE(Ended(h2));
    EXPECT_TRUE(active.canceled);
    EXPECT_TRUE(queued.canceled);
    EXPECT_EQ(server.CountArrivals("x2"), 0);
}

TEST_F(RestHandlerTest, RequestLogKeepsNothingUnlessSwitchedOn) {
    auto& monitor = Oxel::NetworkSystem::RestMonitor::Instance();
    // The monitor is one shared instance, so records left by another test would spoil the count.
    monitor.Reset();
    RestHandler handler(5);
    Outcome outcome;
    ASSERT_TRUE(Ended(Queue(handler, Worker("/ok/m1", outcome))));
    EXPECT_EQ(monitor.count(), 0);

    LogCapture log;
    monitor.isEnabled = true;
    monitor.verboseLogging = true;
    // With room for a single record, the one request below is enough to bring out the warning
    // about a full monitor.
    monitor.maxCount = 1;
    ASSERT_TRUE(Ended(Queue(handler, Worker("/ok/m2", outcome))));
    // The settings are put back before the next ASSERT, because a failing ASSERT leaves the test
    // at once and the changed values would carry over to later tests.
    monitor.isEnabled = false;
    monitor.verboseLogging = false;
    monitor.maxCount = 2048;
    ASSERT_EQ(monitor.count(), 1);
    const auto& record = monitor.records()[0];
    EXPECT_EQ(record.requestUrl, server.Url("/ok/m2"));
    EXPECT_EQ(record.requestDomain, "127.0.0.1");
    EXPECT_EQ(record.requestMethod, "GET");
    EXPECT_EQ(record.responseCode, "200");
    EXPECT_EQ(record.responseSize, 2);
    EXPECT_TRUE(log.ContainsSubstring("[RestRequestData url:" + server.Url("/ok/m2") +
                                      ", domain:127.0.0.1 method:GET, time:"));
    EXPECT_TRUE(log.Contains("Rest Monitor Is Full.  Consider Dispatching Queue."));
    monitor.Reset();
}

// Each UTF-16 unit counts two bytes on top of a fixed 28: ten characters give 20, one gives 2,
// three give 6, and the surrogate pair gives 4, so 60 in all.
TEST(RestRequestData, SizeCountsUtf16BytesOfTheTexts) {
    Oxel::NetworkSystem::RestRequestData empty;
    EXPECT_EQ(empty.SizeOf(), 28);
    Oxel::NetworkSystem::RestRequestData record;
    record.requestUrl = "http://h/\xC3\xA9";  // 10 characters, one of them two UTF-8 bytes
    record.requestDomain = "h";
    record.requestMethod = "GET";
    record.responseError = "\xF0\x9F\x98\x80";  // one character outside the BMP: a surrogate pair
    EXPECT_EQ(record.SizeOf(), 28 + 20 + 2 + 6 + 4);
}

// User info, port and the brackets of an IPv6 address are dropped, and a query ends the host just
// as a slash does. An address without a host or a scheme gives an empty text.
TEST(UriHost, TakesTheHostOutOfAnAddress) {
    const std::pair<const char*, const char*> cases[] = {
        {"http://example.org/a/b", "example.org"},
        {"https://user@host:8080/x", "host"},
        {"http://[::1]:99/", "::1"},
        {"file:///tmp/a.json", ""},
        {"no scheme", ""},
        {"http://h?q=1", "h"},
    };
    for (const auto& [url, host] : cases) EXPECT_EQ(Oxel::NetworkSystem::UriHost(url), host) << url;
}

TEST(RestWorkerDumps, TextForms) {
    // The length is passed explicitly, and the byte 0xFF must print as 255, not as a negative
    // number.
    EXPECT_EQ(RestWorkerBase::PrintByteArray(std::string("\x01\xff", 2)), "new byte[] { 1, 255, }");
    // Never queued, so no response exists: the status text falls back to code 0 and Fail, and the
    // body is empty.
    auto worker = RestWorker::Make("http://127.0.0.1:1/", false, {});
    EXPECT_EQ(worker->GetResponseStatus(), "Response code = 0\nFail\n\n");
    EXPECT_EQ(worker->GetResponseBody(), "Response Body = ");
}

}  // namespace
}  // namespace content
