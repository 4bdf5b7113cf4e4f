// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/routine/Runtime.h"
#include "engine/web/WebClient.h"
#include "engine/web/WebRequest.h"
#include "tests/support/LoopbackServer.h"

namespace engine {
namespace {

using testing_web::LoopbackServer;
namespace fs = std::filesystem;

// Runs real web requests against a local HTTP server and checks what the caller gets to see:
// result, status, headers, body, progress and error text. The fixture registers its handlers,
// starts the server on its own thread, and the tests step the runtime until a request is done.
// Some handlers wait at named gates, which lets a test hold an answer back and look at a request
// in flight. Further tests cover timeouts, aborting, awaiting from a routine and sending with no
// runtime at all.
class WebRequestTest : public ::testing::Test {
  protected:
    WebRequestTest() {
        auto& s = server.server;
        s.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
            res.set_header("X-Answer", "42");
            res.set_content("hello world", "text/plain");
        });
        s.Get(R"(/status/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            // The pattern lets only digits through, so the conversion always has a number to read.
            res.status = std::stoi(req.matches[1]);
            res.set_content("status body", "text/plain");
        });
        s.Get("/empty",
              [](const httplib::Request&, httplib::Response& res) { res.set_content("", "text/plain"); });
        s.Get("/redirect",
              [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/hello"); });
        s.Get("/redirect-file", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("file:///etc/hostname");
        });
        // Promises 100 bytes, sends 40 and closes.
        s.Get("/truncated", [](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(100, "application/octet-stream",
                                     [](size_t offset, size_t, httplib::DataSink& sink) {
                                         // Called again at offset 40, the provider gives up, which
                                         // closes the connection with 60 of the promised bytes
                                         // missing.
                                         if (offset > 0) return false;
                                         sink.write(std::string(40, 'x').data(), 40);
                                         return true;
                                     });
        });
        // Sends half of its 100 bytes, then nothing until the gate "rest" opens.
        s.Get("/half", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(100, "application/octet-stream",
                                     [this](size_t offset, size_t, httplib::DataSink& sink) {
                                         // The first call, at offset 0, sends 50 bytes at once;
                                         // the second, at 50, waits for the gate and then
                                         // completes the 100.
                                         if (offset == 50) server.WaitForGate("rest");
                                         sink.write(std::string(50, 'y').data(), 50);
                                         return true;
                                     });
        });
        s.Get("/hold", [this](const httplib::Request&, httplib::Response& res) {
            // Reported before the wait, so the server's active count tells a test how many
            // requests are being held.
            server.Arrived("/hold");
            server.WaitForGate("hold");
            server.Left();
            res.set_content("late", "text/plain");
        });
        s.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            // Joins type, extra header and body with bars, so one comparison covers all three.
            res.set_content(
                req.get_header_value("Content-Type") + "|" + req.get_header_value("X-Extra") + "|" + req.body,
                "text/plain");
        });
        // Comes after all handlers, as the server expects them to be in place before it listens.
        server.Start();
    }

    // False means the limit was reached with the request still open, so callers assert on it
    // before looking at the result.
    bool Finish(const std::shared_ptr<WebRequest>& request) {
        return runtime.StepUntil([&] { return request->IsDone(); }, 50000);
    }

    // Declared before the runtime and so destroyed after it. Its destructor opens every gate,
    // which lets handlers still waiting there return before the thread is joined.
    LoopbackServer server;
    Runtime runtime;
};

TEST_F(WebRequestTest, GetDeliversBodyStatusAndHeaders) {
    auto request = WebRequest::Get(server.Url("/hello"))->Send();
    ASSERT_TRUE(Finish(request));
    EXPECT_EQ(request->result(), WebRequest::Result::Success);
    EXPECT_EQ(request->responseCode(), 200);
    EXPECT_EQ(request->data(), "hello world");
    EXPECT_EQ(request->downloadedBytes(), 11u);
    // The server sent "X-Answer"; header names are found regardless of case.
    EXPECT_EQ(request->GetResponseHeader("x-answer"), "42");
    EXPECT_EQ(request->error(), "");
    EXPECT_FLOAT_EQ(request->downloadProgress(), 1.0f);
}

// The error is the whole expected text, which is empty for a success.
struct StatusCase {
    int status;
    WebRequest::Result result;
    const char* error;
};

TEST_F(WebRequestTest, StatusCodesOfFourHundredAndAboveAreHttpErrors) {
    const StatusCase cases[] = {
        {200, WebRequest::Result::Success, ""},
        {202, WebRequest::Result::Success, ""},
        {201, WebRequest::Result::Success, ""},
        {400, WebRequest::Result::ProtocolError, "HTTP/1.1 400 Bad Request"},
        {404, WebRequest::Result::ProtocolError, "HTTP/1.1 404 Not Found"},
        {500, WebRequest::Result::ProtocolError, "HTTP/1.1 500 Internal Server Error"},
        {503, WebRequest::Result::ProtocolError, "HTTP/1.1 503 Service Unavailable"},
    };
    for (const auto& c : cases) {
        // Adds the status to any failure message, since all cases share the same lines.
        SCOPED_TRACE(c.status);
        auto request = WebRequest::Get(server.Url("/status/" + std::to_string(c.status)))->Send();
        ASSERT_TRUE(Finish(request));
        EXPECT_EQ(request->result(), c.result);
        EXPECT_EQ(request->responseCode(), c.status);
        EXPECT_EQ(request->error(), c.error);
        // An answer with an error status still arrived, so it counts as a protocol error and not
        // as a network error.
        EXPECT_FALSE(request->isNetworkError());
    }
}

TEST_F(WebRequestTest, ErrorBodyIsKept) {
    auto request = WebRequest::Get(server.Url("/status/404"))->Send();
    ASSERT_TRUE(Finish(request));
    EXPECT_TRUE(request->isHttpError());
    EXPECT_EQ(request->data(), "status body");
}

TEST_F(WebRequestTest, BodyCutShortIsANetworkError) {
    auto request = WebRequest::Get(server.Url("/truncated"))->Send();
    ASSERT_TRUE(Finish(request));
    EXPECT_TRUE(request->isNetworkError());
    // 100 bytes promised less 40 sent.
    EXPECT_NE(request->error().find("transfer closed with 60 bytes remaining to read"), std::string::npos)
        << request->error();
}

TEST_F(WebRequestTest, EmptyBodySucceedsWithNoBytes) {
    auto request = WebRequest::Get(server.Url("/empty"))->Send();
    ASSERT_TRUE(Finish(request));
    EXPECT_EQ(request->result(), WebRequest::Result::Success);
    EXPECT_EQ(request->downloadedBytes(), 0u);
}

TEST_F(WebRequestTest, RedirectIsFollowedAndOnlyTheFinalHeadersRemain) {
    auto request = WebRequest::Get(server.Url("/redirect"))->Send();
    ASSERT_TRUE(Finish(request));
    EXPECT_EQ(request->result(), WebRequest::Result::Success);
    EXPECT_EQ(request->responseCode(), 200);
    EXPECT_EQ(request->data(), "hello world");
    // The first answer did carry a Location header. An empty string is what a missing header
    // gives, so the headers of the redirect were dropped.
    EXPECT_EQ(request->GetResponseHeader("Location"), "");
}

TEST_F(WebRequestTest, RedirectToALocalFileIsRefused) {
    auto request = WebRequest::Get(server.Url("/redirect-file"))->Send();
    ASSERT_TRUE(Finish(request));
    // The server itself was reached; it is the step from http to a file address that fails the
    // request.
    EXPECT_TRUE(request->isNetworkError());
    EXPECT_EQ(request->data(), "");
}

TEST_F(WebRequestTest, StalledServerFailsAfterTheStallTimeout) {
    // Set before sending, so the short limit is in force for this request; the same number turns
    // up in the error text.
    WebClient::Current()->settings().stallTimeoutSeconds = 0.2;
    auto request = WebRequest::Get(server.Url("/hold"))->Send();
    ASSERT_TRUE(Finish(request));
    EXPECT_TRUE(request->isNetworkError());
    EXPECT_EQ(request->error(), "Stalled: no data received for 0.2 seconds");
    // Only a lower bound, as the upper one would depend on how busy the machine is.
    EXPECT_GE(request->elapsedSeconds(), 0.2);
}

TEST_F(WebRequestTest, StallInTheMiddleOfABodyFailsToo) {
    WebClient::Current()->settings().stallTimeoutSeconds = 0.2;
    auto request = WebRequest::Get(server.Url("/half"))->Send();
    ASSERT_TRUE(Finish(request));
    EXPECT_EQ(request->error(), "Stalled: no data received for 0.2 seconds");
    // The half that came before the stall is still counted, though the request failed.
    EXPECT_EQ(request->downloadedBytes(), 50u);
}

TEST_F(WebRequestTest, TotalTimeoutEndsASlowAnswer) {
    auto request = WebRequest::Get(server.Url("/hold"));
    // Get and Send are split here because the limit has to be set before the request goes out. The
    // stall limit is left alone, so it is the total time that ends this one.
    request->SetTimeout(0.2);
    request->Send();
    ASSERT_TRUE(Finish(request));
    EXPECT_TRUE(request->isNetworkError());
    EXPECT_NE(request->error().find("timed out"), std::string::npos) << request->error();
}

TEST_F(WebRequestTest, ProgressFollowsTheBytesReceived) {
    auto request = WebRequest::Get(server.Url("/half"))->Send();
    // Waits for a byte count and not for the end. The server sends no more until the gate opens,
    // so the half-way state holds still for the checks below.
    ASSERT_TRUE(runtime.StepUntil([&] { return request->downloadedBytes() == 50; }, 50000));
    EXPECT_FALSE(request->IsDone());
    EXPECT_FLOAT_EQ(request->downloadProgress(), 0.5f);
    // Lets the second half go; without it the request could not succeed.
    server.Open("rest");
    ASSERT_TRUE(Finish(request));
    EXPECT_EQ(request->result(), WebRequest::Result::Success);
    EXPECT_EQ(request->downloadedBytes(), 100u);
}

TEST_F(WebRequestTest, AbortEndsARequestInFlight) {
    auto request = WebRequest::Get(server.Url("/hold"))->Send();
    // Once the handler has reported in, the request has truly reached the server, so the abort
    // meets it in flight and not still on its way out.
    ASSERT_TRUE(runtime.StepUntil([&] { return server.active() == 1; }, 50000));
    request->Abort();
    // No frame runs in between: Abort itself completes the request.
    EXPECT_TRUE(request->IsDone());
    EXPECT_TRUE(request->isNetworkError());
    EXPECT_EQ(request->error(), "Request aborted");
    EXPECT_EQ(WebClient::Current()->activeCount(), 0);
}

TEST_F(WebRequestTest, AbortAllEndsEveryRequestInFlight) {
    auto first = WebRequest::Get(server.Url("/hold"))->Send();
    auto second = WebRequest::Get(server.Url("/hold"))->Send();
    // Both have to be held at the same moment, so this also needs the client to run two requests
    // to one server side by side.
    ASSERT_TRUE(runtime.StepUntil([&] { return server.active() == 2; }, 50000));
    WebClient::Current()->AbortAll();
    for (const auto& request : {first, second}) {
        EXPECT_TRUE(request->IsDone());
        EXPECT_EQ(request->error(), "Request aborted");
    }
    // Neither request may remain in the client's count, or it would seem busy with work that is
    // over.
    EXPECT_EQ(WebClient::Current()->activeCount(), 0);
}

TEST_F(WebRequestTest, AbortBeforeSendFailsTheSend) {
    auto request = WebRequest::Get(server.Url("/hello"));
    request->Abort();
    request->Send();
    // Send returns with the request already done, without a single frame.
    EXPECT_TRUE(request->IsDone());
    EXPECT_EQ(request->error(), "Request aborted");
}

TEST_F(WebRequestTest, PostSendsBodyContentTypeAndHeaders) {
    auto request = WebRequest::Post(server.Url("/echo"), "{\"a\":1}", "application/json");
    request->SetRequestHeader("X-Extra", "yes");
    request->Send();
    ASSERT_TRUE(Finish(request));
    EXPECT_EQ(request->data(), "application/json|yes|{\"a\":1}");
}

TEST_F(WebRequestTest, RefusedConnectionIsANetworkError) {
    // A port that was free a moment ago and has nothing listening now.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // Zeroed, so the port is 0 and bind picks a free one; the call after it reads back which.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    // The port is stored in network byte order and must be converted before it goes into the
    // address.
    const int port = ntohs(addr.sin_port);
    ::close(fd);
    auto request = WebRequest::Get("http://127.0.0.1:" + std::to_string(port) + "/")->Send();
    ASSERT_TRUE(Finish(request));
    EXPECT_TRUE(request->isNetworkError());
    // No answer ever came, so there is no status to report.
    EXPECT_EQ(request->responseCode(), 0);
}

// The request is taken by value, so the routine keeps it alive while suspended. The string is only
// referred to and must outlive the routine.
Routine AwaitRequest(std::shared_ptr<WebRequest> request, std::string& out) {
    co_await request;
    out = request->data();
}

TEST_F(WebRequestTest, PumpingBetweenFramesFinishesARequestWithoutAFrame) {
    // What a paced frame does with the rest of its budget: the answer is there before the next frame.
    auto request = WebRequest::Get(server.Url("/hello"))->Send();
    WebClient* client = WebClient::Current();
    ASSERT_NE(client, nullptr);
    const auto frame = runtime.clock().frameCount();
    // Pump returns true while there is still work, so the loop ends when the request does; the
    // count of 5000 keeps a failure from looping for ever.
    for (int i = 0; i < 5000 && client->Pump(std::chrono::milliseconds(2)); ++i) {
    }
    EXPECT_TRUE(request->IsDone());
    EXPECT_EQ(request->data(), "hello world");
    // The answer came through Pump alone, as no frame was run.
    EXPECT_EQ(runtime.clock().frameCount(), frame);
    // With nothing left in flight, Pump reports that there is no more to wait for.
    EXPECT_FALSE(client->Pump(std::chrono::milliseconds(2)));
}

TEST_F(WebRequestTest, RoutineCanAwaitARequest) {
    std::string body;
    auto request = WebRequest::Get(server.Url("/hello"))->Send();
    auto handle = runtime.StartRoutine(AwaitRequest(request, body));
    // Waits for the routine and not for the request, since the body is copied only after the
    // routine has resumed.
    ASSERT_TRUE(runtime.StepUntil([&] { return !runtime.routines().IsRunning(handle); }, 50000));
    EXPECT_EQ(body, "hello world");
}

TEST(WebRequestWithoutRuntime, SendFailsCleanly) {
    // There is no fixture here, and so no runtime to step. Send must fail the request on the spot,
    // or nothing would ever finish it.
    auto request = WebRequest::Get("http://127.0.0.1:1/")->Send();
    EXPECT_TRUE(request->IsDone());
    EXPECT_EQ(request->error(), "No runtime to send web requests on");
}

}  // namespace
}  // namespace engine
