// SPDX-License-Identifier: MIT
#include "ui/shell/PrivacyAndTOUManager.h"

#include <gtest/gtest.h>

#include <map>
#include <mutex>

#include "content/config/ConfigService.h"
#include "content/config/ConfigSetup.h"
#include "engine/files/AppFolders.h"
#include "engine/files/FileIO.h"
#include "engine/log/LogCapture.h"
#include "engine/object/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/routine/Runtime.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// Serves the legal texts by file name; a name without a text answers 404. POSTs are recorded.
class LegalServer : public testing_web::LoopbackServer {
  public:
    // Both routes catch whatever follows /legal/ as the file name and note the arrival as method
    // and name, such as "GET tou_en.txt". CountArrivals is asked for exactly these strings. The
    // routes are in place before Start, so no request can come too early.
    LegalServer() {
        server.Get(R"(/legal/(.+))", [this](const httplib::Request& req, httplib::Response& res) {
            Arrived("GET " + std::string(req.matches[1]));
            Answer(req.matches[1], res);
        });
        server.Post(R"(/legal/(.+))", [this](const httplib::Request& req, httplib::Response& res) {
            Arrived("POST " + std::string(req.matches[1]));
            {
                // The inner block releases the lock before Answer is called. Answer locks the same
                // mutex, and std::mutex is not recursive, so holding it across the call would
                // deadlock.
                std::lock_guard lock(mutex_);
                postBodies.push_back(req.body);
                postTypes.push_back(req.get_header_value("Content-Type"));
            }
            Answer(req.matches[1], res);
        });
        Start();
    }
    // May be called while the server runs: the handlers run on the server's threads and read
    // texts_ under the same lock.
    void Set(const std::string& file, const std::string& text) {
        std::lock_guard lock(mutex_);
        texts_[file] = text;
    }
    // Makes later requests for the file answer 404, which is how the tests bring about a failed
    // download.
    void Drop(const std::string& file) {
        std::lock_guard lock(mutex_);
        texts_.erase(file);
    }
    // Filled by the handlers under mutex_ but read by the tests without it, so read them only once
    // the routine has ended and no request is under way.
    std::vector<std::string> postBodies, postTypes;

  private:
    // Takes the lock itself; the caller must not hold it.
    void Answer(const std::string& file, httplib::Response& res) {
        std::lock_guard lock(mutex_);
        auto it = texts_.find(file);
        if (it == texts_.end()) {
            res.status = 404;
            return;
        }
        res.set_content(it->second, "text/plain");
    }
    std::mutex mutex_;
    std::map<std::string, std::string> texts_;
};

// Runs the manager against a local server and a temporary data folder. Tests change the cache
// files, the server's texts or the config entries first, then call Run and look at the files, the
// manager's fields and the log.
class LegalTest : public ::testing::Test {
  protected:
    LegalTest() {
        // Files and preferences are both redirected before any component exists, so nothing
        // touches the real folders.
        engine::AppFolders::SetDataFolderOverride(temp.path());
        engine::PlayerPrefs::ResetForTests(temp.path());
        server.Set("tou_en.txt", "Terms v2");
        server.Set("privacy_en.txt", "Privacy v2");
        config = &engine::GameObject::Create("ConfigService")->AddComponent<content::ConfigService>();
        config->configEntries["legal_date"] = "12/1/2026_9:00AM";
        // The paths are folders with a closing slash; the manager appends the file name, for
        // example tou_en.txt.
        config->configEntries["tou_path"] = server.Url("/legal/");
        config->configEntries["privacy_path"] = server.Url("/legal/");
        manager = &engine::GameObject::Create("Legal")->AddComponent<PrivacyAndTOUManager>();
        runtime.Step();
    }
    ~LegalTest() override {
        // Shut down first, while the overrides still hold, so that no object of the test runs
        // against the real data folder.
        runtime.Shutdown();
        // ConfigSetup outlives the test, so the switch set by the POST test has to be put back for
        // the others.
        if (auto setup = content::ConfigSetup::instance()) setup->useConfigService = false;
        engine::AppFolders::SetDataFolderOverride({});
        engine::PlayerPrefs::ResetForTests();
    }
    // The ASSERT leaves only this helper, not the test that called it, so the checks after Run are
    // still carried out when the routine does not finish.
    void Run() {
        auto handle = runtime.StartRoutine(manager->InitializeManager());
        ASSERT_TRUE(runtime.StepUntil([&] { return !runtime.routines().IsRunning(handle); }));
    }
    static std::string Read(const std::string& file) {
        return engine::FileIO::ReadAll(engine::AppFolders::DataFolder() / file).value();
    }
    static void Put(const std::string& file, const std::string& text) {
        ASSERT_TRUE(engine::FileIO::WriteAtomic(engine::AppFolders::DataFolder() / file, text).ok());
    }
    static bool Has(const std::string& file) { return fs::exists(engine::AppFolders::DataFolder() / file); }
    // Counts requests, not files, so each retry adds one; POSTs are left out.
    int Gets() const {
        return server.CountArrivals("GET tou_en.txt") + server.CountArrivals("GET privacy_en.txt");
    }

    // Members are destroyed in reverse order, so the runtime goes before the log, the server and
    // the folder that its objects use.
    engine::testing::TempFolder temp;
    LegalServer server;
    engine::LogCapture log;
    engine::Runtime runtime;
    content::ConfigService* config = nullptr;
    PrivacyAndTOUManager* manager = nullptr;
};

TEST_F(LegalTest, AFreshInstallDownloadsBothTextsAndDatesTheDownload) {
    Run();
    EXPECT_EQ(Read("tou_en.txt"), "Terms v2");
    EXPECT_EQ(Read("privacy_en.txt"), "Privacy v2");
    // The stored date is the legal date from the config, not the time of the download, rewritten
    // with two-digit months and days and a 24-hour clock.
    EXPECT_EQ(Read("lastUpdate.txt"), "12/01/2026 09:00:00");
    EXPECT_EQ(manager->termsOfUse, "Terms v2");
    EXPECT_EQ(manager->privacy, "Privacy v2");
    EXPECT_TRUE(manager->SuccessfulInit());
}

TEST_F(LegalTest, ACurrentCacheIsReadWithoutDownloading) {
    config->configEntries["legal_date"] = "";
    Put("lastUpdate.txt", "01/08/2019 09:42:00");
    Put("tou_en.txt", "Terms v1");
    Put("privacy_en.txt", "Privacy v1");
    Run();
    EXPECT_EQ(Gets(), 0);
    EXPECT_EQ(manager->termsOfUse, "Terms v1");
    EXPECT_EQ(manager->privacy, "Privacy v1");
}

// The legal date is later than the stored one, so both cached texts are replaced although they are
// present. Gets is 2: one request for each text and no retry.
TEST_F(LegalTest, ALaterLegalDateDownloadsAgainAndRewritesTheDate) {
    Put("lastUpdate.txt", "01/08/2019 09:42:00");
    Put("tou_en.txt", "Terms v1");
    Put("privacy_en.txt", "Privacy v1");
    Run();
    EXPECT_EQ(Gets(), 2);
    EXPECT_EQ(Read("tou_en.txt"), "Terms v2");
    EXPECT_EQ(Read("lastUpdate.txt"), "12/01/2026 09:00:00");
}

// The stored date equals the legal date, so the missing privacy text alone causes the download.
// Both texts are fetched again, not just the missing one, hence 2.
TEST_F(LegalTest, MissingTextsOfTheLanguageAreDownloadedEvenWhenTheDateIsCurrent) {
    Put("lastUpdate.txt", "12/01/2026 09:00:00");
    Put("tou_en.txt", "Terms v1");
    Run();
    EXPECT_EQ(Gets(), 2);
    EXPECT_EQ(manager->privacy, "Privacy v2");
}

TEST_F(LegalTest, APartialSuccessWritesTheTextThatArrivedOnly) {
    Put("lastUpdate.txt", "01/08/2019 09:42:00");
    server.Drop("privacy_en.txt");
    Run();
    EXPECT_EQ(Read("tou_en.txt"), "Terms v2");
    EXPECT_FALSE(Has("privacy_en.txt"));
    // The date moves on only when both texts have arrived. With the old one kept, the legal date
    // is still later, so the next start tries again.
    EXPECT_EQ(Read("lastUpdate.txt"), "01/08/2019 09:42:00");
    EXPECT_TRUE(log.Contains("PrivacyAndTOUManager: Privacy could not be downloaded: (" +
                             server.Url("/legal/privacy_en.txt") + ")"));
    EXPECT_TRUE(log.ContainsSubstring("Error downloading config: "));
    // The start-up goes on: the missing text is empty, and the manager still succeeds.
    EXPECT_EQ(manager->privacy, "");
    EXPECT_TRUE(manager->SuccessfulInit());
}

// The texts are fetched one after the other, so the first request for the privacy text marks the
// moment the manager gave up on the terms. The routine is started here and not through Run so that
// the clock can be read at that moment.
TEST_F(LegalTest, ThreeFailedGetsWaitAtLeastOneAndAHalfSecondsThenGiveUp) {
    server.Drop("tou_en.txt");
    const double start = runtime.clock().time();
    auto handle = runtime.StartRoutine(manager->InitializeManager());
    ASSERT_TRUE(runtime.StepUntil([&] { return server.CountArrivals("GET privacy_en.txt") > 0; }));
    EXPECT_GE(runtime.clock().time() - start, 1.5);
    EXPECT_EQ(server.CountArrivals("GET tou_en.txt"), 3);
    ASSERT_TRUE(runtime.StepUntil([&] { return !runtime.routines().IsRunning(handle); }));
    // The retries are counted per text: the privacy text succeeds at once and is asked for only
    // once.
    EXPECT_EQ(server.CountArrivals("GET privacy_en.txt"), 1);
    EXPECT_TRUE(log.Contains("PrivacyAndTOUManager: TOU could not be downloaded: (" +
                             server.Url("/legal/tou_en.txt") + ")"));
}

// Nothing is logged as a download error, which sets this case apart from a 404. Still the terms
// are requested three times and neither their file nor the date is written, while the privacy text
// is stored as usual.
TEST_F(LegalTest, AnAnswerWithoutTextIsTriedAgainLikeAFailure) {
    server.Set("tou_en.txt", "");
    Run();
    EXPECT_EQ(server.CountArrivals("GET tou_en.txt"), 3);
    EXPECT_FALSE(Has("tou_en.txt"));
    EXPECT_FALSE(Has("lastUpdate.txt"));
    EXPECT_FALSE(log.ContainsSubstring("Error downloading config: "));
    EXPECT_EQ(Read("privacy_en.txt"), "Privacy v2");
}

// A failed download does not hold up the start: SuccessfulInit is true even with nothing to show.
// The absent date file leaves the next start to try again.
TEST_F(LegalTest, NeitherDownloadedNorCachedLeavesEmptyTextsAndStillSucceeds) {
    server.Drop("tou_en.txt");
    server.Drop("privacy_en.txt");
    Run();
    EXPECT_EQ(manager->termsOfUse, "");
    EXPECT_EQ(manager->privacy, "");
    EXPECT_TRUE(manager->SuccessfulInit());
    EXPECT_FALSE(Has("lastUpdate.txt"));
    EXPECT_TRUE(log.ContainsSubstring("PrivacyAndTOUManager: no text at "));
}

// The log quotes the bad value together with the expected form and the default. As there is no
// cache, the texts are downloaded all the same and the default date is the one stored.
TEST_F(LegalTest, AMalformedLegalDateFallsBackToTheDefaultDate) {
    config->configEntries["legal_date"] = "next tuesday";
    Run();
    EXPECT_TRUE(log.Contains(
        "PrivacyAndTOUManager: legal_date \"next tuesday\" is not a date of the form M/d/yyyy_h:mmtt; using "
        "1/8/2019_9:42AM"));
    EXPECT_EQ(Read("lastUpdate.txt"), "01/08/2019 09:42:00");
    EXPECT_TRUE(manager->SuccessfulInit());
}

// A stored date that cannot be read counts as out of date, not as an error. Both texts are fetched
// and the file is overwritten with a proper date, so the next start can compare again.
TEST_F(LegalTest, AMalformedLastUpdateFetchesTheTextsAgain) {
    Put("lastUpdate.txt", "garbage");
    Put("tou_en.txt", "Terms v1");
    Put("privacy_en.txt", "Privacy v1");
    Run();
    EXPECT_EQ(Gets(), 2);
    EXPECT_EQ(Read("lastUpdate.txt"), "12/01/2026 09:00:00");
    EXPECT_TRUE(log.ContainsSubstring("holds no date; fetching the texts again"));
}

TEST_F(LegalTest, ThePostVariantSendsTheAccessKeyOnceForEachText) {
    auto setup = content::ConfigSetup::instance();
    ASSERT_TRUE(setup);
    // This switch makes the manager send POST requests with the access key as JSON in place of
    // plain GETs.
    setup->useConfigService = true;
    setup->clientTypeAccessKey = "key-1";
    server.Drop("privacy_en.txt");
    Run();
    EXPECT_EQ(server.CountArrivals("POST tou_en.txt"), 1);
    // The text was dropped, so this request fails, yet it is sent once only; a failing GET would
    // be sent three times.
    EXPECT_EQ(server.CountArrivals("POST privacy_en.txt"), 1);
    ASSERT_EQ(server.postBodies.size(), 2u);
    EXPECT_EQ(server.postBodies[0], R"({"clientTypeAccessKey":"key-1"})");
    EXPECT_EQ(server.postTypes[0], "application/json");
    EXPECT_EQ(Read("tou_en.txt"), "Terms v2");
    EXPECT_TRUE(log.ContainsSubstring("Error downloading tou/privacy (" +
                                      server.Url("/legal/privacy_en.txt") + ": "));
}

}  // namespace
