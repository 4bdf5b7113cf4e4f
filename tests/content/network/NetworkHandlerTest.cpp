// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "content/network/NetworkHandler.h"
#include "core/build/GameVersionInfo.h"
#include "engine/log/LogCapture.h"
#include "engine/object/GameObject.h"
#include "engine/routine/Runtime.h"
#include "tests/content/network/ContentTestServer.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TempResources.h"

namespace content {
namespace {

using engine::LogCapture;
using engine::Runtime;

// Checks how NetworkHandler decides whether the internet can be reached. CheckInternetConnection
// is a routine that asks for internetTestAddress, keeps the result in isConnected and passes it to
// a callback; InternetHealthCheck starts it once a period has passed. The tests run it against a
// loopback server whose gates hold an answer back until it is opened, which fixes the order of
// events. Nothing moves on unless the runtime is stepped, so a test steps until the routine has
// ended before it looks at the result.
class NetworkHandlerTest : public ::testing::Test {
  protected:
    NetworkHandlerTest() {
        server.Start();
        handler = &engine::GameObject::Create("NetworkHandler")->AddComponent<NetworkHandler>();
        // Lets the new handler start before a test uses it.
        runtime.Step();
    }

    // Runs one check of the address to its end; the callback's results in order.
    std::vector<bool> Check(const std::string& address) {
        // Collects each call, so comparing with a single value also proves that the callback ran
        // exactly once.
        std::vector<bool> results;
        handler->internetTestAddress = address;
        auto h =
            handler->StartRoutine(handler->CheckInternetConnection([&](bool ok) { results.push_back(ok); }));
        runtime.StepUntil([&] { return !runtime.routines().IsRunning(h); }, 100000);
        return results;
    }

    // Declared before the runtime, so the server is still there while the runtime and its requests
    // are taken down.
    testing_web::ContentTestServer server;
    Runtime runtime;
    NetworkHandler* handler = nullptr;
};

TEST_F(NetworkHandlerTest, NotConnectedBeforeAnyCheck) {
    EXPECT_FALSE(handler->IsConnectedToInternet());
    // The timer begins at a full period, so the first periodic check does not have to wait for
    // one.
    EXPECT_FLOAT_EQ(handler->internetTestTime, handler->internetTestFrequency);
}

TEST_F(NetworkHandlerTest, AnswerWithBytesCountsAsConnected) {
    EXPECT_EQ(Check(server.Url("/ok/ping")), std::vector<bool>{true});
    EXPECT_TRUE(handler->IsConnectedToInternet());
    EXPECT_FALSE(handler->inNetCheck);
    // A finished check leaves the timer at 0, so a whole period passes before the next periodic
    // one.
    EXPECT_EQ(handler->internetTestTime, 0);
}

// Both an error-free status and a body are needed: /empty has no bytes, while the /status answers
// have the body "failed" and still count as not connected.
TEST_F(NetworkHandlerTest, EmptyErrorOrMissingAnswersCountAsNotConnected) {
    const std::string cases[] = {"/empty", "/status/404", "/status/500"};
    for (const auto& path : cases) {
        SCOPED_TRACE(path);
        LogCapture log;
        // Set beforehand, so that the false below shows the check clearing an earlier success.
        handler->isConnected = true;
        EXPECT_EQ(Check(server.Url(path)), std::vector<bool>{false});
        EXPECT_FALSE(handler->IsConnectedToInternet());
        EXPECT_TRUE(log.Contains("<color=cyan> Unable to ping " + server.Url(path) + " </color>"));
    }
}

TEST_F(NetworkHandlerTest, SlowAnswerTimesOutAsNotConnected) {
    LogCapture log;
    // The gate "slow" is never opened, so only the timeout can end this check.
    handler->internetTestTimeout = 0.2;
    EXPECT_EQ(Check(server.Url("/hold/slow")), std::vector<bool>{false});
}

TEST_F(NetworkHandlerTest, TwoChecksBothCallBackAndTheLastToFinishWins) {
    LogCapture log;
    std::vector<bool> first, second;
    handler->internetTestAddress = server.Url("/holdempty/g");
    auto h1 = handler->StartRoutine(handler->CheckInternetConnection([&](bool ok) { first.push_back(ok); }));
    // The first check has already taken its address by now, so the change affects only the second.
    handler->internetTestAddress = server.Url("/ok/fast");
    auto h2 = handler->StartRoutine(handler->CheckInternetConnection([&](bool ok) { second.push_back(ok); }));
    ASSERT_TRUE(runtime.StepUntil([&] { return !runtime.routines().IsRunning(h2); }, 100000));
    EXPECT_TRUE(handler->IsConnectedToInternet());
    // Opened only after the second check has ended, so the older check finishes last. Its empty
    // body then replaces the newer success.
    server.Open("g");
    ASSERT_TRUE(runtime.StepUntil([&] { return !runtime.routines().IsRunning(h1); }, 100000));
    EXPECT_EQ(first, std::vector<bool>{false});
    EXPECT_EQ(second, std::vector<bool>{true});
    EXPECT_FALSE(handler->IsConnectedToInternet());
}

TEST_F(NetworkHandlerTest, FileAddressesCountByTheirBytes) {
    namespace fs = std::filesystem;
    engine::testing::TempFolder folder;
    const fs::path dir = folder.path();
    // The temporary stream closes at the end of the statement, so the two bytes are in the file
    // before the check reads it.
    std::ofstream(dir / "ping.txt") << "ok";
    LogCapture log;
    EXPECT_EQ(Check("file://" + (dir / "ping.txt").string()), std::vector<bool>{true});
    EXPECT_EQ(Check("file://" + dir.string() + "/"), std::vector<bool>{false});
    EXPECT_EQ(Check("file://" + (dir / "missing.txt").string()), std::vector<bool>{false});
}

TEST_F(NetworkHandlerTest, CallbackStillRunsWhenTheHandlerGoesMidCheck) {
    std::vector<bool> results;
    handler->internetTestAddress = server.Url("/hold/gone");
    // Started on the runtime and not on the handler, so that it goes on when the handler is
    // destroyed.
    auto h = runtime.StartRoutine(handler->CheckInternetConnection([&](bool ok) { results.push_back(ok); }));
    // Waits until the server holds the request, so the handler really goes in the middle of the
    // check.
    ASSERT_TRUE(runtime.StepUntil([&] { return server.active() == 1; }, 100000));
    engine::Destroy(handler->gameObject());
    runtime.Step();
    server.Open("gone");
    ASSERT_TRUE(runtime.StepUntil([&] { return !runtime.routines().IsRunning(h); }, 100000));
    // The body "held" has bytes, so the result is true although no handler is left to keep it.
    EXPECT_EQ(results, std::vector<bool>{true});
}

TEST_F(NetworkHandlerTest, AddressWithoutSchemeIsAskedOfTheContentServer) {
    testing_content::TempResources resources;
    auto info = Oxel::Build::GameVersionInfo::instance();
    ASSERT_NE(info, nullptr);
    // Makes the loopback server the active content server, so "ping" resolves to its /ok/ping.
    info->OverrideActiveServerEnvValues("Test", "T", "", server.Url("/ok/"));
    handler->internetTestAddress = "ping";
    EXPECT_EQ(handler->ResolvedTestAddress(), server.Url("/ok/ping"));
    std::vector<bool> results;
    auto h = handler->StartRoutine(handler->CheckInternetConnection([&](bool ok) { results.push_back(ok); }));
    ASSERT_TRUE(runtime.StepUntil([&] { return !runtime.routines().IsRunning(h); }, 100000));
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_EQ(server.CountArrivals("ping"), 1);
    info->ClearOverrideActiveServer();
    // An address with a scheme is used as it stands. It is only resolved here, and no request is
    // sent to it.
    handler->internetTestAddress = "https://example.org/";
    EXPECT_EQ(handler->ResolvedTestAddress(), "https://example.org/");
}

TEST_F(NetworkHandlerTest, PeriodicCheckRunsOnceThePeriodHasPassed) {
    handler->internetTestAddress = server.Url("/ok/periodic");
    handler->internetTestFrequency = 1;
    // Replaces the starting value, with which a check would be due at once.
    handler->internetTestTime = 0;
    auto tick = runtime.AddHook(engine::FramePhase::AfterLateUpdate, [&] { handler->InternetHealthCheck(); });
    runtime.StepSeconds(0.9);
    EXPECT_EQ(server.CountArrivals("periodic"), 0);
    ASSERT_TRUE(runtime.StepUntil([&] { return handler->IsConnectedToInternet(); }, 100000));
    // The hook goes on calling while the answer is awaited; a count of one shows that those calls
    // started no second check.
    EXPECT_EQ(server.CountArrivals("periodic"), 1);
    runtime.RemoveHook(tick);
}

TEST_F(NetworkHandlerTest, SecondHandlerIsDestroyedAndTheFirstStays) {
    auto* second = &engine::GameObject::Create("Other")->AddComponent<NetworkHandler>();
    // The component is destroyed in the next step, so its life is watched through a Ref and the
    // raw pointer is not used again.
    engine::Ref<NetworkHandler> ref(second);
    runtime.Step();
    EXPECT_FALSE(ref.alive());
    EXPECT_EQ(NetworkHandler::instance(), handler);
}

TEST_F(NetworkHandlerTest, MissingInstanceIsLogged) {
    engine::Destroy(handler->gameObject());
    runtime.Step();
    LogCapture log;
    EXPECT_EQ(NetworkHandler::instance(), nullptr);
    // The message says NetworkManager and not the name of the class, so a search of the log needs
    // that text.
    EXPECT_TRUE(log.Contains("Failed to get Instance of type NetworkManager"));
}

}  // namespace
}  // namespace content
