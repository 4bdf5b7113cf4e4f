// SPDX-License-Identifier: MIT
#include "tools/contentserve/lib/ContentServer.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/TempFolder.h"
#include "tools/contentserve/lib/ServeOptions.h"
#include "tools/contentserve/lib/WebConfigRebase.h"

namespace {

namespace fs = std::filesystem;
using contentserve::ContentServer;
using engine::testing::WriteText;

// One command line and the exact error it must give. The name becomes part of the test's name, so
// it has to be unique in the table and made of letters and digits.
struct OptionsCase {
    const char* name;
    std::vector<std::string> args;
    const char* error;  // empty: accepted
};

class ServeOptionsTable : public ::testing::TestWithParam<OptionsCase> {};

// Compares the whole message, so rewording an error in the parser means changing the table too. An
// accepted line is one whose error is empty.
TEST_P(ServeOptionsTable, AcceptsOrNamesTheFault) {
    const auto parsed = contentserve::ParseServeOptions(GetParam().args);
    EXPECT_EQ(parsed.error, GetParam().error);
}

// The rows sit at the edges of what is taken: port 0 is accepted and 65536 is one past the largest
// port number. The folder may stand between options, as in ThrottledAndDelayed. A rate of 0 is
// refused here, although the server tests pass 0 straight to the constructor.
INSTANTIATE_TEST_SUITE_P(
    Cases, ServeOptionsTable,
    ::testing::Values(
        OptionsCase{"FolderAndPort", {"tree", "--port", "8080"}, ""},
        OptionsCase{"AnyFreePort", {"tree", "--port", "0"}, ""},
        OptionsCase{"ThrottledAndDelayed", {"--kbps", "512", "tree", "--delay-ms", "80", "--port", "1"}, ""},
        OptionsCase{"NoFolder", {"--port", "1"}, "the content folder DIR is required"},
        OptionsCase{"NoPort", {"tree"}, "--port P is required"},
        OptionsCase{"TwoFolders", {"a", "b", "--port", "1"}, "one content folder only, not also 'b'"},
        OptionsCase{"PortTooLarge", {"tree", "--port", "65536"}, "--port does not take '65536'"},
        OptionsCase{"ZeroKbps", {"tree", "--port", "1", "--kbps", "0"}, "--kbps does not take '0'"},
        OptionsCase{
            "NegativeDelay", {"tree", "--port", "1", "--delay-ms", "-5"}, "--delay-ms does not take '-5'"},
        OptionsCase{"MissingValue", {"tree", "--port"}, "--port needs a value"},
        OptionsCase{"Unknown", {"tree", "--port", "1", "--fast"}, "unknown option '--fast'"}),
    [](const auto& info) { return std::string(info.param.name); });

// The three numbers differ, so a value stored in the wrong field would show.
TEST(ServeOptions, ReadsEveryValue) {
    const auto parsed =
        contentserve::ParseServeOptions({"tree", "--port", "0", "--kbps", "64", "--delay-ms", "7"});
    // Stops here on an error, since the options mean something only when the line was accepted.
    ASSERT_EQ(parsed.error, "");
    EXPECT_EQ(parsed.options.root, "tree");
    EXPECT_EQ(parsed.options.port, 0);
    EXPECT_EQ(parsed.options.kbps, 64);
    EXPECT_EQ(parsed.options.delayMs, 7);
}

// A tree with a file at the top, one in a folder, and a secret beside the tree that no path may reach.
class ContentServerTest : public ::testing::Test {
  protected:
    ContentServerTest() {
        tree = temp / "tree";
        WriteText(tree / "ping.txt", "ok\n");
        WriteText(tree / "Config" / "1.0.0" / "config.json", "{\"data\":{}}");
        std::string bytes;
        // The cast keeps the low eight bits. As 7 is odd, the bytes run through all 256 values
        // before repeating (i = 256 gives 1792, which is 0 again), so zeros and line breaks are in
        // the file and a text-mode or zero-terminated copy would be noticed.
        for (int i = 0; i < 20000; ++i) bytes += static_cast<char>(i * 7);
        WriteText(tree / "packages" / "thumbs_alp1_0_en", bytes);
        package = bytes;
        WriteText(temp / "secret.txt", "secret");
        // The link's own path lies inside the tree and only its target is outside, so comparing
        // path text alone would not tell it apart from a served file.
        fs::create_symlink(temp / "secret.txt", tree / "link.txt");
    }

    // Makes a new client for each request, so threads can call it side by side and no connection
    // is kept between calls. The result is false only when no answer came at all; a 404 still
    // counts as an answer.
    httplib::Result Get(ContentServer& server, const std::string& path) {
        httplib::Client client("127.0.0.1", server.port());
        return client.Get(path.c_str());
    }

    engine::testing::TempFolder temp;
    fs::path tree;
    // The bytes written to the package file, kept to compare with what the server sends.
    std::string package;
};

TEST_F(ContentServerTest, ServesTheFilesOfTheTreeAndRecordsThem) {
    // The values are folder, port, kbps and delay. Port 0 takes any free port, and port() tells
    // which one it became.
    ContentServer server({tree, 0, 0, 0});
    // The error, the port and the base address are all read before Start, because the constructor
    // already takes the port.
    ASSERT_EQ(server.error(), "");
    EXPECT_EQ(server.BaseUrl(), "http://127.0.0.1:" + std::to_string(server.port()) + "/");
    server.Start();
    auto ping = Get(server, "/ping.txt");
    ASSERT_TRUE(ping);
    EXPECT_EQ(ping->status, 200);
    EXPECT_EQ(ping->body, "ok\n");
    auto config = Get(server, "/Config/1.0.0/config.json");
    ASSERT_TRUE(config);
    EXPECT_EQ(config->get_header_value("Content-Type"), "application/json");
    auto binary = Get(server, "/packages/thumbs_alp1_0_en");
    ASSERT_TRUE(binary);
    EXPECT_EQ(binary->body, package);
    // The record keeps the order of the requests, which is fixed here because each one is answered
    // before the next is sent.
    EXPECT_EQ(server.served(), (std::vector<std::string>{"/ping.txt", "/Config/1.0.0/config.json",
                                                         "/packages/thumbs_alp1_0_en"}));
}

TEST_F(ContentServerTest, AWebConfigurationNamesTheServerInPlaceOfTheTreesFolder) {
    // The three addresses cover the cases of the rewrite: equal to the tree's folder, starting
    // with it, and merely containing it.
    WriteText(tree / "Config" / "1.0.0" / "web.json",
              "{\"data\":{\"contentpath\":\"file:///t/\",\"tou_path\":\"file:///t/legal/\","
              "\"support\":\"https://example.org/file:///t/\",\"manifestVersion\":\"1\"}}");
    ContentServer server({tree, 0, 0, 0});
    server.Start();
    auto answer = Get(server, "/Config/1.0.0/web.json");
    ASSERT_TRUE(answer);
    const auto json = nlohmann::json::parse(answer->body);
    EXPECT_EQ(json["data"]["contentpath"], server.BaseUrl());
    EXPECT_EQ(json["data"]["tou_path"], server.BaseUrl() + "legal/");
    EXPECT_EQ(json["data"]["support"], "https://example.org/file:///t/") << "only values that start with it";
    EXPECT_EQ(json["data"]["manifestVersion"], "1");
    // Other JSON files, and text that is no JSON, are served as they are.
    EXPECT_EQ(Get(server, "/Config/1.0.0/config.json")->body, "{\"data\":{}}");
    // A tree in a folder below the root is there; an address set on purpose stays.
    WriteText(tree / "sub" / "Config" / "1.0.0" / "web.json", "{\"data\":{\"contentpath\":\"file:///s/\"}}");
    // Written while the server is running, so the answers below also show that files are looked up
    // at the time of the request.
    WriteText(tree / "http" / "Config" / "1.0.0" / "web.json",
              "{\"data\":{\"contentpath\":\"http://127.0.0.1:1/http/\"}}");
    EXPECT_EQ(nlohmann::json::parse(Get(server, "/sub/Config/1.0.0/web.json")->body)["data"]["contentpath"],
              server.BaseUrl() + "sub/");
    // Compares the raw body, not parsed JSON, so even a change of spacing or key order would fail.
    EXPECT_EQ(Get(server, "/http/Config/1.0.0/web.json")->body,
              "{\"data\":{\"contentpath\":\"http://127.0.0.1:1/http/\"}}");
    // Both inputs give no result instead of throwing: the first does not parse, and the second is
    // valid JSON but an array, with no "data" to look in.
    EXPECT_EQ(contentserve::RebaseWebConfig("not json", "http://x/"), std::nullopt);
    EXPECT_EQ(contentserve::RebaseWebConfig("[1]", "http://x/"), std::nullopt);
}

TEST_F(ContentServerTest, AnswersNothingOutsideTheTreeNorFolders) {
    ContentServer server({tree, 0, 0, 0});
    server.Start();
    // In order: a file that does not exist, the root, a folder, a step above the root, the same
    // step taken from inside a real folder, the step written as percent codes ("%2e" is a dot),
    // and the link that leads out.
    for (const char* path : {"/missing", "/", "/packages", "/../secret.txt", "/packages/../../secret.txt",
                             "/%2e%2e/secret.txt", "/link.txt"}) {
        auto answer = Get(server, path);
        ASSERT_TRUE(answer) << path;
        EXPECT_EQ(answer->status, 404) << path;
        // Three of the paths contain "secret" themselves, so an error page that repeated the
        // requested path would fail here as well.
        EXPECT_EQ(answer->body.find("secret"), std::string::npos) << path;
    }
    // Refused requests leave no trace in the record, so served() can be read as the list of files
    // really handed out.
    EXPECT_TRUE(server.served().empty());
}

TEST_F(ContentServerTest, HeadGivesTheLengthWithoutTheBody) {
    ContentServer server({tree, 0, 0, 0});
    server.Start();
    httplib::Client client("127.0.0.1", server.port());
    auto head = client.Head("/packages/thumbs_alp1_0_en");
    ASSERT_TRUE(head);
    EXPECT_EQ(head->status, 200);
    // The length is that of the full file, 20000, although no byte of it is sent.
    EXPECT_EQ(head->get_header_value("Content-Length"), std::to_string(package.size()));
    EXPECT_TRUE(head->body.empty());
}

TEST_F(ContentServerTest, ThrottledAndDelayedAnswersArriveWhole) {
    // A fast line and a short delay: the answer's bytes are what matters here, not its time.
    ContentServer server({tree, 0, 100000, 5});
    server.Start();
    std::vector<std::thread> clients;
    // Sized before the threads start and not resized afterwards. Each thread writes its own
    // element, so no lock is needed.
    std::vector<std::string> bodies(4);
    for (std::size_t i = 0; i < bodies.size(); ++i)
        clients.emplace_back([&, i] {
            // A request without an answer leaves its body empty, which then fails the comparison
            // with the package.
            if (auto answer = Get(server, "/packages/thumbs_alp1_0_en")) bodies[i] = answer->body;
        });
    // All threads are joined before the bodies are read and before the server goes away.
    for (auto& c : clients) c.join();
    for (const auto& body : bodies) EXPECT_EQ(body, package);
}

TEST_F(ContentServerTest, RefusesAFolderThatIsNotThereAndAPortInUse) {
    ContentServer missing({temp / "nothing", 0, 0, 0});
    // The constructor does not throw for a bad folder; it reports through error(), which callers
    // must check before Start.
    EXPECT_EQ(missing.error(), (temp / "nothing").string() + " is not a folder");
    ContentServer first({tree, 0, 0, 0});
    ASSERT_EQ(first.error(), "");
    // The first server holds its port although it was never started, so the second one fails while
    // being constructed.
    ContentServer second({tree, first.port(), 0, 0});
    EXPECT_EQ(second.error(), "cannot listen on 127.0.0.1:" + std::to_string(first.port()));
}

TEST_F(ContentServerTest, StopsWhetherStartedOrNot) {
    ContentServer never({tree, 0, 0, 0});
    // Stop has to return even though there is no running server to wait for.
    never.Stop();
    ContentServer started({tree, 0, 0, 0});
    started.Start();
    // Shows that the server was answering, so the failed request after Stop is due to the stop.
    ASSERT_TRUE(Get(started, "/ping.txt"));
    started.Stop();
    EXPECT_FALSE(Get(started, "/ping.txt"));
}

}  // namespace
