// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <mutex>

#include "content/config/ConfigService.h"
#include "content/config/ConfigSetup.h"
#include "content/config/WebConfigWriter.h"
#include "core/build/GameVersionInfo.h"
#include "engine/log/LogCapture.h"
#include "engine/object/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/routine/Runtime.h"
#include "engine/web/FileUrl.h"
#include "engine/web/WebClient.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TempResources.h"

namespace content {
namespace {

namespace fs = std::filesystem;
using engine::LogCapture;
using testing_content::TempResources;

// Checks how the configuration address is built, how its JSON becomes text entries, and how the
// service loads it over loopback HTTP and from file URLs. The address comes from ConfigSetup and
// the active server environment; the service fetches it, parses the "data" object and answers
// GetValue from the entries. The loading tests steer it through the GameVersionInfo override,
// which is shared state reached through instance(), so whoever sets it has to clear it again. Both
// loading fixtures run the routine through LoadToEnd, which also measures the waits between tries.
struct PathCase {
    const char* versionOverride;
    const char* abbreviation;
    bool fromFilesystem;
    const char* expected;
};

TEST(ConfigSetupPath, FollowsTheEnvironmentAndVersion) {
    // The version appears twice, with dots in the folder and underscores in the file name: 1.4.2
    // gives "1.4.2/ConfigProd_1_4_2.json". An override is trimmed first, and one of blanks alone
    // counts as none. The "s3" prefix needs exactly "P3", since "p3" does not get it. A path from
    // the filesystem leaves out the Config and version folders.
    const PathCase cases[] = {
        {"", "P", false, "http://h/c/Config/1.4.2/ConfigProd_1_4_2.json"},
        {" 2.0.1 ", "P", false, "http://h/c/Config/2.0.1/ConfigProd_2_0_1.json"},
        {"   ", "P", false, "http://h/c/Config/1.4.2/ConfigProd_1_4_2.json"},
        {"", "P3", false, "http://h/c/Config/1.4.2/s3ConfigProd_1_4_2.json"},
        {"", "p3", false, "http://h/c/Config/1.4.2/ConfigProd_1_4_2.json"},
        {"", "P", true, "http://h/c/ConfigProd_1_4_2.json"},
    };
    LogCapture log;
    for (const auto& c : cases) {
        ConfigSetup setup;
        setup.versionOverride = c.versionOverride;
        const ConfigSetup::BuildParts build{"http://h/c/", c.abbreviation, "Prod", "1.4.2", "Card Collector"};
        EXPECT_EQ(setup.GetConfigPath(c.fromFilesystem, build), c.expected)
            << c.versionOverride << c.abbreviation;
    }
    // The message shows the trimmed version first and the raw override last, which is why blanks
    // surround the second 2.0.1.
    EXPECT_TRUE(
        log.Contains("Version Number After Override : 2.0.1 displayVer: Card Collector override:  2.0.1 "));
}

TEST(ConfigSetupPath, ReadsTheActiveEnvironmentOfTheBuildSettings) {
    TempResources resources;
    LogCapture log;
    auto setup = ConfigSetup::instance();
    ASSERT_NE(setup, nullptr);
    EXPECT_EQ(setup->GetConfigPath(false), "http://127.0.0.1:1/Config/1.4.2/ConfigTest_1_4_2.json");
    auto info = Oxel::Build::GameVersionInfo::instance();
    info->OverrideActiveServerEnvValues("Test", "T", "", "file:///srv/content/");
    // The same setup object gives the new address, so the environment is read at each call and not
    // kept from the first.
    EXPECT_EQ(setup->GetConfigPath(false), "file:///srv/content/Config/1.4.2/ConfigTest_1_4_2.json");
    info->ClearOverrideActiveServer();
}

TEST(ConfigSetupPath, MissingAssetIsLogged) {
    TempResources resources(false);
    LogCapture log;
    EXPECT_EQ(ConfigSetup::instance(), nullptr);
    EXPECT_TRUE(log.Contains("Unable to find ConfigSetup in the resources folder"));
}

class ConfigParseTest : public ::testing::Test {
  protected:
    ConfigParseTest() {
        // The object is made in the constructor's body, when the runtime member already exists.
        // The fixture holds a plain pointer and never deletes the service itself.
        service = &engine::GameObject::Create("ConfigService")->AddComponent<ConfigService>();
    }
    engine::Runtime runtime;
    ConfigService* service = nullptr;
};

TEST_F(ConfigParseTest, ValuesKeepTheirTextAndKeysAreLowerCased) {
    ASSERT_TRUE(service->ParseConfig(R"({"version": 3, "data": {
        "ContentPath": "http://x/", "manifestVersion": 12, "big": 123456789012345678901234567890,
        "ratio": 1.50, "exp": 1E3, "negative": -7, "searchdisable": true, "scannerdisable": false,
        "nothing": null, "list": [1, "a"], "nested": {"k": 1}, "empty": ""}})"));
    // Numbers keep the text they had in the JSON: 1.50 does not become 1.5, and the 30-digit
    // value, too large for 64 bits, loses nothing. Booleans become "True" and "False", and lists
    // and objects become compact JSON.
    const std::pair<const char*, const char*> expected[] = {
        {"contentpath", "http://x/"},
        {"manifestversion", "12"},
        {"big", "123456789012345678901234567890"},
        {"ratio", "1.50"},
        {"exp", "1E3"},
        {"negative", "-7"},
        {"searchdisable", "True"},
        {"scannerdisable", "False"},
        {"list", "[1,\"a\"]"},
        {"nested", "{\"k\":1}"},
        {"empty", ""},
    };
    for (const auto& [key, value] : expected) EXPECT_EQ(service->GetValue(key, "default"), value) << key;
    // A null makes no entry, so the default is returned; the empty string does make one and is
    // returned as it is.
    EXPECT_EQ(service->GetValue("nothing", "default"), "default");
    EXPECT_EQ(service->configEntries.count("version"), 0u);
    // Twelve keys stand in "data" and eleven entries are expected, the null being the one left
    // out. The size check would also catch a stray entry that no lookup asks for.
    EXPECT_EQ(service->configEntries.size(), std::size(expected));
}

TEST_F(ConfigParseTest, MissingDataGivesNoEntriesAndNoError) {
    // All four are valid JSON without an object under "data". The result says whether the text
    // could be parsed, not whether it held any entries.
    const char* texts[] = {R"({"other": {"a": "b"}})", R"({"data": "text"})", "[1, 2]", "{}"};
    for (const char* text : texts) {
        EXPECT_TRUE(service->ParseConfig(text)) << text;
        EXPECT_TRUE(service->configEntries.empty()) << text;
    }
}

TEST_F(ConfigParseTest, TextThatIsNotJsonAddsNothing) {
    std::string error;
    EXPECT_FALSE(service->ParseConfig("<html><body>Sign in to the network</body></html>", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(service->configEntries.empty());
    // The pair "a" is complete before the text breaks off, yet it must not appear: entries are
    // added only once the whole text has been parsed. The error argument may be left out.
    EXPECT_FALSE(service->ParseConfig(R"({"data": {"a": "1", "b": )"));
    EXPECT_TRUE(service->configEntries.empty());
}

TEST_F(ConfigParseTest, KeysEqualButForCaseKeepTheLaterWithAWarning) {
    LogCapture log;
    ASSERT_TRUE(service->ParseConfig(R"({"data": {"BcMsg": "first", "bcmsg": "second"}})"));
    EXPECT_EQ(service->GetValue("bcmsg", ""), "second");
    // The warning names the lower-cased key and the earlier spelling that it replaces.
    EXPECT_TRUE(log.Contains("Config key \"bcmsg\" repeats \"BcMsg\" but for case; the later value is kept"));
}

TEST_F(ConfigParseTest, EarlierEntriesStay) {
    ASSERT_TRUE(service->ParseConfig(R"({"data": {"a": "1", "b": "old"}})"));
    // Parsing merges into the entries already there: "b" is replaced, and "a" stays although the
    // second text lacks it.
    ASSERT_TRUE(service->ParseConfig(R"({"data": {"b": "new"}})"));
    EXPECT_EQ(service->GetValue("a", ""), "1");
    EXPECT_EQ(service->GetValue("b", ""), "new");
}

TEST_F(ConfigParseTest, PlatformKeyWinsInAnyCase) {
    // A platform key is the platform name, an underscore and the plain key. It wins over the plain
    // key only for the current platform, and the case of neither the stored nor the asked key
    // matters.
    ASSERT_TRUE(service->ParseConfig(
        R"({"data": {"Android_ContentPath": "android", "contentpath": "plain", "linuxplayer_tou": "linux",
        "tou": "plain tou", "iphoneplayer_privacy": "ios", "privacy": "plain privacy"}})"));
    EXPECT_EQ(service->GetValue("contentpath", "d"), "plain");
    // The platform name has not been set yet, so this expects the tests to run as "linuxplayer";
    // the android and iphoneplayer keys are passed over.
    EXPECT_EQ(service->GetValue("tou", "d"), "linux");
    EXPECT_EQ(service->GetValue("TOU", "d"), "linux");
    EXPECT_EQ(service->GetValue("privacy", "d"), "plain privacy");
    EXPECT_EQ(service->GetValue("missing", "d"), "d");
    service->platformName = "android";
    for (const char* key : {"contentpath", "ContentPath", "CONTENTPATH"}) {
        EXPECT_EQ(service->GetValue(key, "d"), "android") << key;
    }
    service->platformName = "iphoneplayer";
    EXPECT_EQ(service->GetValue("privacy", "d"), "ios");
}

TEST_F(ConfigParseTest, KeptAcrossSceneLoadsUnlessSwitchedOff) {
    EXPECT_EQ(service->gameObject().scene(), &runtime.world().dontDestroyOnLoadScene());
    // The fixture's service has to be gone first, because a second one beside it would be
    // destroyed.
    engine::Destroy(service->gameObject());
    runtime.Step();
    auto* go = engine::GameObject::Create("Scene config");
    // The object is inactive while the component is added, so the flag can be set before
    // activation acts on it.
    go->SetActive(false);
    auto& local = go->AddComponent<ConfigService>();
    local.dontDestroyOnLoad = false;
    go->SetActive(true);
    EXPECT_NE(go->scene(), &runtime.world().dontDestroyOnLoadScene());
}

TEST_F(ConfigParseTest, SecondServiceIsDestroyed) {
    auto* second = &engine::GameObject::Create("Other")->AddComponent<ConfigService>();
    // The reference is taken before the step, which destroys the component that the plain pointer
    // names.
    engine::Ref<ConfigService> ref(second);
    runtime.Step();
    EXPECT_FALSE(ref.alive());
    EXPECT_EQ(ConfigService::instance(), service);
    engine::Destroy(service->gameObject());
    runtime.Step();
    LogCapture log;
    // The lookup comes before the log check because it is what writes the message.
    EXPECT_EQ(ConfigService::instance(), nullptr);
    EXPECT_TRUE(log.Contains("Failed to get Instance of type ConfigService"));
}

// Runs LoadWebConfig to its end. Returns the game seconds it spent with no request in flight (its waits),
// which, unlike the whole time, does not depend on how fast the requests were.
double LoadToEnd(engine::Runtime& runtime, ConfigService& service) {
    engine::WebClient::Current();  // its step runs before the hook below
    engine::RoutineHandle h;
    int idleFrames = 0;
    // A frame counts as idle when the routine is running but no request is active. The handle is
    // captured by reference because it is assigned only after the hook is in place.
    const int hook = runtime.AddHook(engine::FramePhase::BeforeUpdate, [&] {
        if (runtime.routines().IsRunning(h) && engine::WebClient::Current()->activeCount() == 0) ++idleFrames;
    });
    h = service.StartRoutine(service.LoadWebConfig());
    EXPECT_TRUE(runtime.StepUntil([&] { return !runtime.routines().IsRunning(h); }, 100000));
    // The hook refers to locals of this function, so it must not outlive the call.
    runtime.RemoveHook(hook);
    // Idle frames are turned into game seconds: at 60 frames a second, 90 idle frames give 1.5.
    return idleFrames * runtime.clock().FrameLength();
}

// The configuration served over loopback HTTP, with scripted answers.
class ConfigLoadTest : public ::testing::Test {
  protected:
    ConfigLoadTest() {
        server.server.Get(R"(/Config/.*)", [this](const httplib::Request& req, httplib::Response& res) {
            server.Arrived(req.path);
            server.Left();
            std::pair<int, std::string> answer;
            {
                // The handler runs on a thread of the server, so taking an answer is done under
                // the lock.
                std::lock_guard lock(mutex);
                answer = answers.front();
                // The last answer stays in the queue and serves every later request, so a single
                // 404 is enough for three tries. The queue must not be empty when a request
                // arrives, so Answer comes before Load.
                if (answers.size() > 1) answers.pop_front();
            }
            // Status 0 stands for a server that takes the request and does not reply: no test here
            // opens this gate.
            if (answer.first == 0) server.WaitForGate("never");
            res.status = answer.first;
            res.set_content(answer.second, "application/json");
        });
        server.Start();
        // The override needs the server's address, so it is set after the start and before any
        // load asks for the path.
        Oxel::Build::GameVersionInfo::instance()->OverrideActiveServerEnvValues("Test", "T", "",
                                                                                server.Url("/"));
        service = &engine::GameObject::Create("ConfigService")->AddComponent<ConfigService>();
        url = server.Url("/Config/1.4.2/ConfigTest_1_4_2.json");
    }
    ~ConfigLoadTest() override { Oxel::Build::GameVersionInfo::instance()->ClearOverrideActiveServer(); }

    void Answer(std::initializer_list<std::pair<int, std::string>> list) { answers.assign(list); }
    double Load() { return LoadToEnd(runtime, *service); }

    TempResources resources;
    testing_web::LoopbackServer server;
    // Members are destroyed in reverse order, so the runtime goes before the server it sends
    // requests to.
    engine::Runtime runtime;
    ConfigService* service = nullptr;
    std::string url;
    std::mutex mutex;
    std::deque<std::pair<int, std::string>> answers;
    const std::string good = R"({"data": {"contentpath": "http://content/", "manifestVersion": 4}})";
};

TEST_F(ConfigLoadTest, LoadsTheFileOfTheActiveEnvironment) {
    LogCapture log;
    Answer({{200, good}});
    Load();
    EXPECT_FALSE(service->HasError());
    EXPECT_EQ(service->urlEndpoint, url);
    EXPECT_EQ(service->GetValue("contentpath", ""), "http://content/");
    // The key is asked for in mixed case although entries are stored in lower case.
    EXPECT_EQ(service->GetValue("manifestVersion", "-1"), "4");
    EXPECT_TRUE(log.Contains("ConfigSetup" + url));
    EXPECT_EQ(server.CountArrivals("/Config/1.4.2/ConfigTest_1_4_2.json"), 1);
}

TEST_F(ConfigLoadTest, FailureThenSuccessLoadsWithoutWaiting) {
    LogCapture log;
    // The second try follows the first failure at once, so hardly any idle time may be counted.
    Answer({{500, "oops"}, {200, good}});
    const double waited = Load();
    EXPECT_FALSE(service->HasError());
    EXPECT_EQ(service->GetValue("contentpath", ""), "http://content/");
    EXPECT_LE(waited, 4 * runtime.clock().FrameLength());  // a wait of 0.5 s would be 30 frames
    EXPECT_TRUE(log.Contains("Error downloading config at " + url + " : HTTP/1.1 500 Internal Server Error"));
}

TEST_F(ConfigLoadTest, ThreeFailuresWaitZeroHalfAndOneSecond) {
    LogCapture log;
    Answer({{404, "missing"}});
    const double waited = Load();
    EXPECT_TRUE(service->HasError());
    EXPECT_TRUE(service->configEntries.empty());
    EXPECT_EQ(server.arrivals().size(), 3u);
    // The waits follow the failures: 0 s after the first, 0.5 s after the second and 1 s after the
    // third, 1.5 s in all. Four frames are allowed for the steps between requests.
    EXPECT_NEAR(waited, 1.5, 4 * runtime.clock().FrameLength());
    EXPECT_EQ(log.Count(engine::LogType::Error), 3);
}

TEST_F(ConfigLoadTest, PageThatIsNotJsonFailsEveryTry) {
    LogCapture log;
    // Status 200 alone is not success. A page that cannot be parsed counts as a failed try and is
    // repeated like an HTTP error.
    Answer({{200, "<html>Please sign in to this network</html>"}});
    Load();
    EXPECT_TRUE(service->HasError());
    EXPECT_TRUE(service->configEntries.empty());
    EXPECT_EQ(server.arrivals().size(), 3u);
    EXPECT_TRUE(log.ContainsSubstring("Error parsing config at " + url + " : "));
}

TEST_F(ConfigLoadTest, SilentServerTimesOut) {
    LogCapture log;
    // The short limit keeps three timed-out tries quick.
    service->requestTimeout = 0.2;
    Answer({{0, ""}});
    Load();
    EXPECT_TRUE(service->HasError());
    EXPECT_EQ(server.arrivals().size(), 3u);
}

TEST_F(ConfigLoadTest, MissingConfigSetupIsAnError) {
    fs::remove(resources.dir / "ConfigSetup.json");
    // Removing the file is not enough if the asset was loaded before, so the loaded resources are
    // dropped as well.
    engine::Resources::UnloadAll();
    // The override is set again after the unload, so that any request still made would go to this
    // server and show up in its arrivals.
    Oxel::Build::GameVersionInfo::instance()->OverrideActiveServerEnvValues("Test", "T", "", server.Url("/"));
    LogCapture log;
    Load();
    EXPECT_TRUE(service->HasError());
    EXPECT_TRUE(log.Contains("Unable to find ConfigSetup in the resources folder"));
    EXPECT_TRUE(server.arrivals().empty());
}

class ConfigFileLoadTest : public ::testing::Test {
  protected:
    ConfigFileLoadTest() {
        tree = resources.dir / "tree";
        file = tree / "Config" / "1.4.2" / "ConfigTest_1_4_2.json";
        // Only the folders are made. The file itself stays missing until a test writes it.
        fs::create_directories(file.parent_path());
        Oxel::Build::GameVersionInfo::instance()->OverrideActiveServerEnvValues(
            "Test", "T", "", "file://" + tree.string() + "/");
        service = &engine::GameObject::Create("ConfigService")->AddComponent<ConfigService>();
    }
    ~ConfigFileLoadTest() override { Oxel::Build::GameVersionInfo::instance()->ClearOverrideActiveServer(); }

    double Load() { return LoadToEnd(runtime, *service); }

    TempResources resources;
    engine::Runtime runtime;
    fs::path tree;
    fs::path file;
    ConfigService* service = nullptr;
};

TEST_F(ConfigFileLoadTest, LaterSuccessfulTryClearsTheError) {
    // The file turns up just after the first try failed.
    LogCapture log;
    // The listener runs as the error is logged, which places the new file between the first and
    // second tries. Comparing rfind from position 0 with 0 tests for a prefix, and the check for
    // the file keeps it from being written twice.
    const int id =
        engine::Debug::AddListener([&](const std::string& text, const std::string&, engine::LogType) {
            if (text.rfind("Error downloading config: ", 0) == 0 && !fs::exists(file)) {
                std::ofstream(file) << R"({"data": {"consent_version": "2"}})";
            }
        });
    Load();
    // The listener captures locals of the test, so it is removed before they go out of scope.
    engine::Debug::RemoveListener(id);
    EXPECT_FALSE(service->HasError());
    EXPECT_EQ(service->GetValue("consent_version", "0"), "2");
    // One logged error together with no final error shows that the first try failed and the second
    // cleared the flag.
    EXPECT_EQ(log.Count(engine::LogType::Error), 1);
}

TEST_F(ConfigFileLoadTest, MissingFileFailsThreeTimesWithoutWaiting) {
    LogCapture log;
    const double waited = Load();
    EXPECT_TRUE(service->HasError());
    // Unlike the HTTP case with its 1.5 s of waits, failed file reads are repeated without a
    // pause.
    EXPECT_LE(waited, 4 * runtime.clock().FrameLength());
    EXPECT_EQ(log.Count(engine::LogType::Error), 3);
    EXPECT_TRUE(log.ContainsSubstring("Error downloading config: "));
}

TEST_F(ConfigFileLoadTest, WhatTheWriterWritesIsWhatTheServiceLoads) {
    // The blank in the folder name makes the path go through the conversion to a file URL and
    // back.
    const fs::path other = resources.dir / "written tree";
    fs::create_directories(other);
    const std::string base = engine::FileUrlFromPath(other);
    Oxel::Build::GameVersionInfo::instance()->OverrideActiveServerEnvValues("Test", "T", "", base);
    nlohmann::ordered_json entries;
    entries["contentpath"] = base;
    entries["manifestVersion"] = 1;
    entries["bcdismiss"] = "";
    LogCapture log;
    const auto written = WriteWebConfig(other, entries);
    ASSERT_TRUE(written.ok()) << written.error;
    EXPECT_EQ(written.file, other / "Config" / "1.4.2" / "ConfigTest_1_4_2.json");
    Load();
    EXPECT_FALSE(service->HasError());
    EXPECT_EQ(service->GetValue("contentpath", ""), base);
    EXPECT_EQ(service->GetValue("manifestversion", "-1"), "1");
    // The empty "bcdismiss" counts as an entry too, which makes three.
    EXPECT_EQ(service->configEntries.size(), 3u);
}

}  // namespace
}  // namespace content
