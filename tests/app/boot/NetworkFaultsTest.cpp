// SPDX-License-Identifier: MIT
// The real boot scene with every real manager, over a real loopback server that fails one request of the
// start-up at a time: each failure ends where the user can see it (a start-up dialog, or a start-up that
// goes on with the failure logged), nothing damaged is kept, and once the server is well again a restart
// reaches "Start Game".
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "content/assets/AssetBundleManager.h"
#include "engine/packages/PackageCache.h"
#include "engine/packages/PackageChecks.h"
#include "engine/web/WebClient.h"
#include "tests/app/boot/BootTestSupport.h"
#include "tests/support/LoopbackServer.h"
#include "tools/contentgen/lib/ContentGen.h"
#include "ui/shell/PrivacyAndTOUManager.h"
#include "ui/shell/Restart.h"

namespace boot_test {
namespace {

enum class Fault { Refused, Slow, Stalled, ServerError, CutShort, Corrupted };

const char* FaultName(Fault fault) {
    switch (fault) {
        case Fault::Refused:
            return "refused";
        case Fault::Slow:
            return "slow";
        case Fault::Stalled:
            return "stalled";
        case Fault::ServerError:
            return "500";
        case Fault::CutShort:
            return "cutshort";
        case Fault::Corrupted:
            return "corrupted";
    }
    return "?";
}

std::optional<Fault> FaultFromName(const std::string& name) {
    for (Fault f :
         {Fault::Refused, Fault::Slow, Fault::Stalled, Fault::ServerError, Fault::CutShort, Fault::Corrupted})
        if (name == FaultName(f)) return f;
    return std::nullopt;
}

// A stall is noticed after this long without data; a slow answer pauses for a quarter of it between its
// pieces, so it takes longer in all than the limit yet is never idle for it.
constexpr double kStallSeconds = 1.0;
constexpr auto kSlowPause = std::chrono::milliseconds(250);
constexpr int kSlowPieces = 4;

// Serves a content tree; while sick, the one path it was told to fail answers with that fault.
class FaultyServer : public testing_web::LoopbackServer {
  public:
    explicit FaultyServer(fs::path root) : root_(std::move(root)) {
        // Bound but never listening: a connection to it is refused.
        refusing_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        ::bind(refusing_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::getsockname(refusing_, reinterpret_cast<sockaddr*>(&address), &length);
        refusingPort_ = ntohs(address.sin_port);
        auto handler = [this](const httplib::Request& req, httplib::Response& res) { Answer(req, res); };
        server.Get(R"(/(.*))", handler);
        server.Post(R"(/(.*))", handler);
        Start();
    }
    ~FaultyServer() {
        Heal();
        Stop();
        ::close(refusing_);
    }

    void Fail(const std::string& path, Fault fault) {
        std::lock_guard lock(mutex_);
        target_ = path;
        fault_ = fault;
        sick_ = true;
    }
    void Heal() {
        std::lock_guard lock(mutex_);
        sick_ = false;
        healed_.notify_all();
    }
    // Every path asked for, in order.
    std::vector<std::string> requests() const {
        std::lock_guard lock(mutex_);
        return requests_;
    }
    int faulted() const {
        std::lock_guard lock(mutex_);
        return faulted_;
    }
    std::string Base() const { return Url("/"); }

  private:
    void Answer(const httplib::Request& req, httplib::Response& res) {
        const std::string path = req.matches[1];
        std::optional<Fault> fault;
        {
            std::lock_guard lock(mutex_);
            requests_.push_back(path);
            if (sick_ && path == target_) {
                fault = fault_;
                ++faulted_;
            }
        }
        auto read = engine::FileIO::ReadAll(root_ / path);
        if (path.find("..") != std::string::npos || !read) {
            res.status = 404;
            return;
        }
        auto body = std::make_shared<std::string>(std::move(read.value()));
        if (!fault) {
            res.set_content(*body, "application/octet-stream");
            return;
        }
        switch (*fault) {
            case Fault::Refused:
                // The one request goes on to a port where nothing listens, so its connection is refused
                // while every other request is served.
                res.status = 307;
                res.set_header("Location", "http://127.0.0.1:" + std::to_string(refusingPort_) + "/" + path);
                return;
            case Fault::ServerError:
                res.status = 500;
                res.set_content("Internal Server Error", "text/plain");
                return;
            case Fault::Corrupted:
                if (!body->empty()) (*body)[body->size() / 2] ^= 0x20;
                res.set_content(*body, "application/octet-stream");
                return;
            case Fault::CutShort:
                // The length promises the whole body; the connection closes after half of it.
                res.set_content_provider(body->size(), "application/octet-stream",
                                         [body](size_t offset, size_t, httplib::DataSink& sink) {
                                             if (offset > 0) return false;
                                             sink.write(body->data(), body->size() / 2);
                                             return true;
                                         });
                return;
            case Fault::Stalled:
                res.set_content_provider(body->size(), "application/octet-stream",
                                         [this, body](size_t offset, size_t, httplib::DataSink& sink) {
                                             if (offset == 0) {
                                                 sink.write(body->data(), body->size() / 2);
                                                 return true;
                                             }
                                             WaitWhileSick({});
                                             return false;
                                         });
                return;
            case Fault::Slow:
                WaitWhileSick(kSlowPause);
                res.set_content_provider(
                    body->size(), "application/octet-stream",
                    [this, body](size_t offset, size_t, httplib::DataSink& sink) {
                        if (offset > 0) WaitWhileSick(kSlowPause);
                        const size_t piece = std::max<size_t>(1, body->size() / kSlowPieces + 1);
                        sink.write(body->data() + offset, std::min(piece, body->size() - offset));
                        return true;
                    });
                return;
        }
    }

    // Waits for the pause, or for good when none is given; a heal or the server's end cuts it short.
    void WaitWhileSick(std::optional<std::chrono::milliseconds> pause) {
        std::unique_lock lock(mutex_);
        if (pause)
            healed_.wait_for(lock, *pause, [&] { return !sick_; });
        else
            healed_.wait(lock, [&] { return !sick_; });
    }

    fs::path root_;
    int refusing_ = -1;
    int refusingPort_ = 0;
    mutable std::mutex mutex_;
    std::condition_variable healed_;
    std::string target_;
    Fault fault_ = Fault::ServerError;
    bool sick_ = false;
    int faulted_ = 0;
    std::vector<std::string> requests_;
};

// What a request's failure leads to.
struct Expected {
    // The start-up text key of the dialog; empty when start-up goes on to "Start Game".
    std::string dialog;
};

bool StartsWith(const std::string& text, const std::string& prefix) {
    return text.rfind(prefix, 0) == 0;
}

// Packages carry their hash and crc in the manifest; the other files have nothing to check them by.
bool IsPackage(const std::string& path) {
    return path != contentgen::kPingFile && !StartsWith(path, "Config/") && path != "manifestBin" &&
           !StartsWith(path, "legal/");
}

// The sample's request paths, classified as start-up uses them: the release schedule, the catalogue's
// manifest and each set's description are what their managers cannot start without; series
// descriptions and logos, card tables, goals, language tables, the hash table and the legal texts are
// not.
Expected ExpectedFor(const std::string& path, Fault fault) {
    if (fault == Fault::Slow) return {};
    if (path == contentgen::kPingFile) return {"ui_errornet"};
    if (StartsWith(path, "Config/")) return {"ui_errorserver"};
    if (path == "manifestBin") return {"ui_errorremoteassets"};
    if (path == "releasedateinfo" || path == "carddatamanifest" ||
        (StartsWith(path, "carddata_") && !StartsWith(path, "carddata_seriesinfo_")))
        return {"ui_error_init"};
    return {};
}

// The served tree and its server outlive the app's runtime, so that the app's connections close before
// the server waits for them to end.
struct ServedTree {
    engine::testing::TempFolder folder;
    FaultyServer server{folder.path()};
    fs::path Served() const { return folder.path(); }
};

class NetworkFaults : protected ServedTree, public BootTest {
  protected:
    NetworkFaults() {
        app::RegisterTemplates(runtime.world());
        writeConfig = false;
        contentgen::Options options;
        options.out = Served();
        options.baseUrl = server.Base();
        options.sets = 2;
        options.large = true;
        generated = contentgen::Generate(options);
        Oxel::Build::GameVersionInfo::instance()->OverrideActiveServerEnvValues("Sample", "S", "",
                                                                                server.Base());
        engine::WebClient::Current()->settings().stallTimeoutSeconds = kStallSeconds;
    }

    std::vector<std::string> ErrorsFrom(std::size_t first) const {
        std::vector<std::string> out;
        for (std::size_t i = first; i < log.messages.size(); ++i)
            if (log.messages[i].type == engine::LogType::Error ||
                log.messages[i].type == engine::LogType::Exception)
                out.push_back(log.messages[i].text);
        return out;
    }
    // Counted as messages arrive: the log grows long, and this is asked every frame.
    int StartGames() {
        for (; counted_ < log.messages.size(); ++counted_)
            startGames_ += log.messages[counted_].text == "Start Game";
        return startGames_;
    }
    // Steps until start-up shows a dialog or finishes; the dialog, if any.
    ConfirmDialog* RunStartUp(int startGamesBefore) {
        StepUntil([&] { return !Dialogs().empty() || StartGames() > startGamesBefore; }, 100000);
        auto dialogs = Dialogs();
        return dialogs.empty() ? nullptr : dialogs.back();
    }

    // Every file that start-up keeps is whole: packages match their hash and the served bytes, the
    // manifest and the legal texts match what was served, and the legal date is there only with both texts.
    void ExpectNothingBadKept() {
        const fs::path data = temp.path() / "data";
        // Served files by name: packages are kept under their name alone.
        std::map<std::string, fs::path> served;
        for (const auto& entry : fs::recursive_directory_iterator(Served()))
            if (entry.is_regular_file()) served.emplace(entry.path().filename().string(), entry.path());
        auto sameAsServed = [&](const fs::path& kept, const std::string& name) {
            auto it = served.find(name);
            return it != served.end() &&
                   engine::FileIO::ReadAll(kept).value() == engine::FileIO::ReadAll(it->second).value();
        };
        const auto packages = engine::packages::PackageCache::Folder();
        if (fs::exists(packages))
            for (const auto& entry : fs::recursive_directory_iterator(packages)) {
                // A store still in flight on a worker is a temporary file, which the cache never reads.
                const std::string file = entry.path().filename().string();
                const auto hash = engine::packages::Hash128::Parse(file);
                if (!entry.is_regular_file() || !hash || hash->ToString() != file) continue;
                const std::string name = entry.path().parent_path().filename().string();
                EXPECT_EQ(engine::packages::Md5Hex(engine::FileIO::ReadAll(entry.path()).value()), file)
                    << "a damaged package is kept: " << entry.path();
                EXPECT_TRUE(sameAsServed(entry.path(), name))
                    << "the kept package is not the served one: " << name;
            }
        const fs::path manifest = data / content::AssetBundleManager::kCachedManifestFile;
        if (fs::exists(manifest)) {
            EXPECT_TRUE(sameAsServed(manifest, "manifestBin")) << "a damaged manifest is kept";
        }
        int legalTexts = 0;
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(data, ec)) {
            const std::string name = entry.path().filename().string();
            if (name.rfind("tou_", 0) != 0 && name.rfind("privacy_", 0) != 0) continue;
            ++legalTexts;
            EXPECT_TRUE(sameAsServed(entry.path(), name)) << "a damaged legal text is kept: " << name;
        }
        if (fs::exists(data / PrivacyAndTOUManager::kLastUpdateFile)) {
            EXPECT_EQ(legalTexts, 2) << "the legal date is kept without both texts";
        }
    }

    // Fails `path` with `fault`, checks what start-up did, heals the server and restarts.
    void RunCase(const std::string& path, Fault fault) {
        SCOPED_TRACE(std::string(FaultName(fault)) + " " + path);
        ASSERT_EQ(generated, "");
        const Expected expected = ExpectedFor(path, fault);
        server.Fail(path, fault);
        Boot();
        ConfirmDialog* dialog = RunStartUp(0);
        EXPECT_GT(server.faulted(), 0) << "start-up never asked for " << path;
        if (expected.dialog.empty()) {
            ASSERT_EQ(dialog, nullptr) << "unexpected dialog: " << TextOf(*dialog);
            ASSERT_EQ(StartGames(), 1);
            if (fault == Fault::Slow) {
                EXPECT_EQ(ErrorsFrom(0), std::vector<std::string>{}) << "a slow answer must succeed";
            } else {
                const auto errors = ErrorsFrom(0);
                const std::string name = fs::path(path).filename().string();
                EXPECT_TRUE(
                    std::any_of(errors.begin(), errors.end(),
                                [&](const std::string& e) { return e.find(name) != std::string::npos; }))
                    << "the failure of " << path << " is not logged";
            }
        } else {
            ASSERT_NE(dialog, nullptr) << "no dialog";
            EXPECT_EQ(TextOf(*dialog), Stub(expected.dialog));
            EXPECT_EQ(ButtonsOf(*dialog),
                      (std::vector<std::string>{Stub("ui_retry"), CardCollectorManager::kDebugProceed}));
            EXPECT_EQ(StartGames(), 0);
        }
        ExpectNothingBadKept();

        server.Heal();
        const std::size_t healedAt = log.messages.size();
        engine::Ref<CardCollectorManager> first(coordinator);
        if (dialog)
            Press(*dialog, Stub("ui_retry"));
        else
            (void)runtime.world().LoadScene(kRestartScene, engine::LoadSceneMode::Single);
        ASSERT_TRUE(StepUntil([&] { return !first && CardCollectorManager::instance() != nullptr; }));
        coordinator = CardCollectorManager::instance();
        const int before = StartGames();
        ConfirmDialog* after = RunStartUp(before);
        ASSERT_EQ(after, nullptr) << "after the server is well again: " << TextOf(*after);
        EXPECT_EQ(StartGames(), before + 1);
        EXPECT_EQ(ErrorsFrom(healedAt), std::vector<std::string>{});
        ExpectNothingBadKept();
    }

    std::string generated;

  private:
    std::size_t counted_ = 0;
    int startGames_ = 0;
};

struct Case {
    const char* path;
    Fault fault;
};

class NetworkFaultCases : public NetworkFaults, public ::testing::WithParamInterface<Case> {};

TEST_P(NetworkFaultCases, EndsAsTheUserCanSeeKeepsNothingBadAndRetryStartsTheGame) {
    RunCase(GetParam().path, GetParam().fault);
}

std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
    std::string name = std::string(FaultName(info.param.fault)) + "_" + info.param.path;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

// Each outcome and each fault at least once; scripts/faults runs every request with every fault.
INSTANTIATE_TEST_SUITE_P(
    OneRequestAtATime, NetworkFaultCases,
    ::testing::Values(Case{"ping.txt", Fault::Refused}, Case{"ping.txt", Fault::Stalled},
                      Case{"Config/1.0.0/ConfigSample_1_0_0.json", Fault::ServerError},
                      Case{"manifestBin", Fault::CutShort}, Case{"carddatamanifest", Fault::Corrupted},
                      Case{"releasedateinfo", Fault::Stalled},
                      Case{"localization/localization_en", Fault::ServerError},
                      Case{"hashes", Fault::CutShort}, Case{"legal/tou_en.txt", Fault::Refused},
                      Case{"db_alp1_en", Fault::Corrupted}, Case{"manifestBin", Fault::Slow},
                      Case{"carddata_alp1", Fault::Slow}),
    CaseName);

// A healthy start-up; with CC_FAULTS_REQUESTS set it writes the paths it asked for to that file, one a
// line, for the long run to fail one at a time.
TEST_F(NetworkFaults, AHealthyStartUpReachesStartGameWithoutAnError) {
    ASSERT_EQ(generated, "");
    Boot();
    ASSERT_EQ(RunStartUp(0), nullptr);
    EXPECT_EQ(StartGames(), 1);
    EXPECT_EQ(ErrorsFrom(0), std::vector<std::string>{});
    ExpectNothingBadKept();
    if (const char* file = std::getenv("CC_FAULTS_REQUESTS")) {
        std::ofstream out(file);
        std::set<std::string> seen;
        for (const auto& path : server.requests())
            if (seen.insert(path).second) out << path << "\n";
    }
}

// The long run's case: CC_FAULT_PATH failed with CC_FAULT_KIND.
TEST_F(NetworkFaults, TheCaseTheEnvironmentNames) {
    const char* path = std::getenv("CC_FAULT_PATH");
    const char* kind = std::getenv("CC_FAULT_KIND");
    if (!path || !kind) GTEST_SKIP() << "run by scripts/faults";
    const auto fault = FaultFromName(kind);
    ASSERT_TRUE(fault) << "no fault named " << kind;
    if (*fault == Fault::Corrupted && !IsPackage(path)) GTEST_SKIP() << path << " has no check to fail";
    RunCase(path, *fault);
}

}  // namespace
}  // namespace boot_test
