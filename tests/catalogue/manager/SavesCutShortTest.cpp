// SPDX-License-Identifier: MIT
// Saves cut short by a crash: a second process saves the collection and the preferences in a loop, says
// on a pipe where each save starts and ends, and is killed at a point drawn from its own progress (a save
// number, then a number of file events inside that save). After every kill each file must read back as
// the last completed save or the one in flight, whole, and the ever-owned file never behind the owned one.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "catalogue/manager/OwnedCardsFile.h"
#include "catalogue/manager/PlayerCardsOwned.h"
#include "engine/files/AppFolders.h"
#include "engine/files/FileIO.h"
#include "engine/log/LogCapture.h"
#include "engine/object/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/routine/Runtime.h"
#include "tests/support/TempFolder.h"

namespace catalogue_manager_test {
namespace {

namespace fs = std::filesystem;
using BySet = catalogue::PlayerCardsOwned::BySet;

// The long run sets these; the default is the short form that every test run does.
constexpr const char* kKillsVariable = "CC_SAVE_KILLS";
constexpr const char* kSeedVariable = "CC_SAVE_SEED";
constexpr int kDefaultKills = 100;
// A child that is never killed stops after this many saves.
constexpr int kSavesPerChild = 40;
const char* const kSets[] = {"alp1", "brv2", "cyn3"};

// Save number k's owned cards: the collection grows and shrinks from save to save, so that the files
// change size both ways.
BySet OwnedAt(int k) {
    BySet owned;
    const int count = (k * 37) % 160;
    for (int i = 0; i < count; ++i) owned[kSets[i % 3]].insert((i * 7 + k) % 200);
    return owned;
}

std::string PaddingAt(int k) {
    return std::string(static_cast<std::size_t>((k * 131) % 3000), static_cast<char>('a' + k % 26));
}

// Every card owned in saves 1 to k: what the ever-owned file holds after save k.
class EverOwned {
  public:
    const BySet& At(int k) {
        while (static_cast<int>(states_.size()) <= k) {
            BySet next = states_.back();
            for (const auto& [set, cards] : OwnedAt(static_cast<int>(states_.size())))
                next[set].insert(cards.begin(), cards.end());
            states_.push_back(std::move(next));
        }
        return states_[static_cast<std::size_t>(k)];
    }

  private:
    std::vector<BySet> states_{BySet{}};
};

BySet ToMap(const catalogue::OwnedCardsData& data) {
    BySet map;
    for (const auto& [set, cards] : data)
        if (!cards.empty()) map[set].insert(cards.begin(), cards.end());
    return map;
}

BySet WithoutEmptySets(const BySet& map) {
    BySet out;
    for (const auto& [set, cards] : map)
        if (!cards.empty()) out[set] = cards;
    return out;
}

// A file not yet written holds nothing; a damaged one is reported by the reader's exception.
BySet ReadCollection(const fs::path& path) {
    if (!fs::exists(path)) return {};
    const std::string bytes = engine::FileIO::ReadAll(path).value();
    if (bytes.empty()) return {};
    return ToMap(catalogue::ReadOwnedCards(
        std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size())));
}

void Report(int fd, char kind, int k) {
    const std::string text = std::string(1, kind) + " " + std::to_string(k) + "\n";
    (void)!::write(fd, text.data(), text.size());
}

// The second process: the app's store and preferences, loaded from the folder as a start-up does, then
// saves first, first + 1, ... each reported on `fd` when it starts and when it has ended.
[[noreturn]] void SaveInALoop(const fs::path& data, int first, int fd) {
    engine::Runtime runtime;
    engine::AppFolders::SetDataFolderOverride(data);
    engine::PlayerPrefs::ResetForTests(data);
    auto& store = engine::GameObject::Create("PlayerCardsOwned")->AddComponent<catalogue::PlayerCardsOwned>();
    auto handle = runtime.StartRoutine(store.InitializeManager());
    if (!runtime.StepUntil([&] { return !runtime.routines().IsRunning(handle); }, 1000)) ::_exit(2);
    // Loads the preferences file, as the app's first look-up does.
    (void)engine::PlayerPrefs::GetInt("saveNumber");
    for (int k = first; k < first + kSavesPerChild; ++k) {
        const BySet target = OwnedAt(k);
        for (const auto& [set, cards] : BySet(store.CardsOwnedBySet))
            for (int card : cards)
                if (!target.count(set) || !target.at(set).count(card)) store.RemoveAcquiredCard(set, card);
        for (const auto& [set, cards] : target)
            for (int card : cards) store.AcquireCard(set, card);
        engine::PlayerPrefs::SetInt("saveNumber", k);
        engine::PlayerPrefs::SetString("padding", PaddingAt(k));
        Report(fd, 'B', k);
        const bool saved = store.SaveCardsOwned();
        const bool prefsSaved = engine::PlayerPrefs::Save();
        Report(fd, saved && prefsSaved ? 'E' : 'X', k);
    }
    ::_exit(0);
}

struct Progress {
    std::optional<int> lastCompleted;
    std::optional<int> inFlight;
};

struct Child {
    pid_t pid = 0;
    int progress = -1;
};

// A fork rather than a new program, so that a round starts in milliseconds; the test has started no
// thread by then.
Child SpawnChild(const fs::path& data, int first) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return {};
    Child child;
    child.pid = ::fork();
    if (child.pid == 0) {
        ::close(fds[0]);
        SaveInALoop(data, first, fds[1]);
    }
    ::close(fds[1]);
    if (child.pid < 0) {
        ::close(fds[0]);
        return {};
    }
    child.progress = fds[0];
    return child;
}

int NumberFromEnvironment(const char* name, int fallback) {
    const char* text = std::getenv(name);
    return text && *text ? std::atoi(text) : fallback;
}

// Which of the candidate save numbers a file's content is; empty when it is none of them.
template <class ContentAt>
std::set<int> Matches(const std::set<int>& candidates, const ContentAt& contentAt, const BySet& found) {
    std::set<int> out;
    for (int k : candidates)
        if (WithoutEmptySets(contentAt(k)) == found) out.insert(k);
    return out;
}

class SavesCutShortRun {
  public:
    SavesCutShortRun(fs::path data, unsigned seed) : data_(std::move(data)), random_(seed) {}

    // One child, killed where the draw says; then every file is checked.
    void Round() {
        const int target = next_ + std::uniform_int_distribution<int>(0, 4)(random_);
        // Kills between two saves as well as inside one.
        const bool atEnd = std::uniform_int_distribution<int>(0, 4)(random_) == 0;
        const int eventsIntoSave = std::uniform_int_distribution<int>(0, 10)(random_);

        const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        ASSERT_GE(watch, 0);
        ASSERT_GE(::inotify_add_watch(watch, data_.c_str(), IN_CREATE | IN_CLOSE_WRITE | IN_MOVED_TO), 0);
        Child child = SpawnChild(data_, next_);
        ASSERT_GT(child.pid, 0) << "could not start the saving process";
        ASSERT_GE(child.progress, 0);

        Progress progress;
        std::string pending;
        bool counting = false;
        int events = 0;
        bool killed = false;
        bool ended = false;
        auto kill = [&] {
            if (!killed) ::kill(child.pid, SIGKILL);
            killed = true;
        };
        while (!ended) {
            pollfd fds[2] = {{child.progress, POLLIN, 0}, {watch, POLLIN, 0}};
            if (::poll(fds, 2, -1) < 0) {
                if (errno == EINTR) continue;
                break;
            }
            if (fds[1].revents & POLLIN) {
                char buffer[4096];
                for (ssize_t n; (n = ::read(watch, buffer, sizeof buffer)) > 0;) {
                    for (char* p = buffer; p < buffer + n;) {
                        auto* event = reinterpret_cast<inotify_event*>(p);
                        if (counting) ++events;
                        p += sizeof(inotify_event) + event->len;
                    }
                }
                if (counting && !atEnd && events >= eventsIntoSave) kill();
            }
            if (fds[0].revents & (POLLIN | POLLHUP)) {
                char buffer[256];
                const ssize_t n = ::read(child.progress, buffer, sizeof buffer);
                if (n <= 0) {
                    ended = true;
                    break;
                }
                pending.append(buffer, static_cast<std::size_t>(n));
                for (std::size_t eol; (eol = pending.find('\n')) != std::string::npos;) {
                    std::istringstream line(pending.substr(0, eol));
                    pending.erase(0, eol + 1);
                    char kind = 0;
                    int k = 0;
                    line >> kind >> k;
                    if (kind == 'B') {
                        progress.inFlight = k;
                        if (k == target) {
                            counting = true;
                            if (!atEnd && eventsIntoSave == 0) kill();
                        }
                    } else if (kind == 'E') {
                        progress.lastCompleted = k;
                        progress.inFlight.reset();
                        if (k == target) kill();
                    } else {
                        ADD_FAILURE() << "the saving process reports a failed save " << k;
                    }
                }
            }
        }
        int status = 0;
        ::waitpid(child.pid, &status, 0);
        ::close(child.progress);
        ::close(watch);
        if (!killed) {
            ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the saving process failed";
        }
        ASSERT_FALSE(::testing::Test::HasFailure());
        Check(progress);
    }

    void Check(const Progress& progress) {
        for (const auto& entry : fs::directory_iterator(data_))
            ASSERT_EQ(entry.path().filename().string().find(".damaged"), std::string::npos)
                << "a reader found a damaged file: " << entry.path();

        auto candidates = [&](int found) {
            std::set<int> out{progress.lastCompleted.value_or(found)};
            if (progress.inFlight) out.insert(*progress.inFlight);
            return out;
        };
        BySet owned, ever;
        try {
            owned = ReadCollection(data_ / "owned.bin");
            ever = ReadCollection(data_ / "permOwned.bin");
        } catch (const std::exception& e) {
            FAIL() << "a torn owned-cards file: " << e.what();
        }
        const auto ownedIs = Matches(candidates(ownedAt_), OwnedAt, owned);
        const auto everIs = Matches(
            candidates(everAt_), [&](int k) { return ever_.At(k); }, ever);
        ASSERT_FALSE(ownedIs.empty()) << "owned.bin is neither the last completed save nor the one in flight";
        ASSERT_FALSE(everIs.empty())
            << "permOwned.bin is neither the last completed save nor the one in flight";
        ASSERT_GE(*everIs.rbegin(), *ownedIs.begin()) << "permOwned.bin is behind owned.bin";
        for (const auto& [set, cards] : owned)
            for (int card : cards)
                ASSERT_TRUE(ever.count(set) && ever.at(set).count(card))
                    << "owned card " << set << " " << card << " was never owned";

        const auto prefsPath = data_ / engine::PlayerPrefs::kFileName;
        int prefsIs = 0;
        if (fs::exists(prefsPath)) {
            const auto json =
                nlohmann::json::parse(engine::FileIO::ReadAll(prefsPath).value(), nullptr, false);
            ASSERT_FALSE(json.is_discarded()) << "a torn preferences file";
            prefsIs = json.value("saveNumber", 0);
            ASSERT_EQ(json.value("padding", std::string()), PaddingAt(prefsIs)) << "save " << prefsIs;
        }
        ASSERT_TRUE(candidates(prefsAt_).count(prefsIs))
            << "the preferences hold save " << prefsIs
            << ", neither the last completed save nor the one in flight";

        ownedAt_ = *ownedIs.rbegin();
        everAt_ = *everIs.rbegin();
        prefsAt_ = prefsIs;
        // A save cut short is done again: the cards ever owned then stay those of saves 1 to k.
        next_ = progress.inFlight ? *progress.inFlight : progress.lastCompleted.value_or(next_ - 1) + 1;
    }

    int ownedAt() const { return ownedAt_; }

  private:
    fs::path data_;
    std::mt19937 random_;
    EverOwned ever_;
    int next_ = 1;
    int ownedAt_ = 0;
    int everAt_ = 0;
    int prefsAt_ = 0;
};

TEST(SavesCutShort, EveryFileReadsAsAWholeSave) {
    const int kills = NumberFromEnvironment(kKillsVariable, kDefaultKills);
    const auto seed = static_cast<unsigned>(NumberFromEnvironment(kSeedVariable, std::random_device{}()));
    SCOPED_TRACE("rerun with " + std::string(kSeedVariable) + "=" + std::to_string(seed));
    engine::testing::TempFolder temp;
    const fs::path data = temp.path() / "data";
    fs::create_directories(data);
    SavesCutShortRun run(data, seed);
    for (int i = 0; i < kills; ++i) {
        SCOPED_TRACE("kill " + std::to_string(i + 1));
        run.Round();
        if (::testing::Test::HasFatalFailure() || ::testing::Test::HasFailure()) return;
    }

    // The app's own start-up reads what the last kill left, without an error.
    engine::LogCapture log;
    engine::Runtime runtime;
    engine::AppFolders::SetDataFolderOverride(data);
    engine::PlayerPrefs::ResetForTests(data);
    auto& store = engine::GameObject::Create("PlayerCardsOwned")->AddComponent<catalogue::PlayerCardsOwned>();
    auto handle = runtime.StartRoutine(store.InitializeManager());
    ASSERT_TRUE(runtime.StepUntil([&] { return !runtime.routines().IsRunning(handle); }, 1000));
    EXPECT_TRUE(store.SuccessfulInit());
    EXPECT_EQ(WithoutEmptySets(store.CardsOwnedBySet), WithoutEmptySets(OwnedAt(run.ownedAt())));
    EXPECT_FALSE(log.ContainsSubstring("damaged"));
    runtime.Shutdown();
    engine::AppFolders::SetDataFolderOverride({});
    engine::PlayerPrefs::ResetForTests();
}

}  // namespace
}  // namespace catalogue_manager_test
