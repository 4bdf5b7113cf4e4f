// SPDX-License-Identifier: MIT
#include "content/logging/LoggingManager.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <system_error>
#include <vector>

#include "engine/files/AppFolders.h"
#include "engine/files/FileIO.h"
#include "engine/object/Object.h"
#include "engine/object/World.h"

namespace content {
namespace {

// Copies engine log messages to a file and to an in-memory text with the newest first. Awake
// registers the instance, names this run's file, clears out old ones and only then adds the
// listener, since writing needs logFilePath. From there a message passes through HandleLog, which
// stamps the time, AddToConsole, which marks the level, and LogFile, which appends it. OnDestroy
// removes the listener and gives up the registration.
engine::Ref<LoggingManager> gInstance;

std::mutex gClockMutex;
LoggingManager::LocalClock gClock;

std::tm LocalNow() {
    {
        std::lock_guard lock(gClockMutex);
        // The clock runs with the lock held, so it must not call SetLocalClock, which takes the
        // same mutex.
        if (gClock) return gClock();
    }
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    return local;
}

// Does no bounds check: the caller must make sure that from + count lies within the text.
bool Digits(std::string_view text, std::size_t from, std::size_t count) {
    for (std::size_t i = from; i < from + count; ++i)
        if (text[i] < '0' || text[i] > '9') return false;
    return true;
}

// One entry longer than the bound was cut through: drop a character left without all its bytes.
void DropCutCharacter(std::string& text) {
    // Steps back over UTF-8 continuation bytes (10xxxxxx) until start - 1 is the lead byte, whose
    // value tells how many bytes the character needs. "a" followed by E2 82 has two of three
    // bytes, so it is cut back to "a".
    std::size_t start = text.size();
    while (start > 0 && (static_cast<unsigned char>(text[start - 1]) & 0xC0) == 0x80) --start;
    if (start == 0) return;
    const auto lead = static_cast<unsigned char>(text[start - 1]);
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    if (text.size() - (start - 1) < length) text.resize(start - 1);
}

}  // namespace

LoggingManager* LoggingManager::instance() {
    if (!gInstance) {
        engine::Debug::LogError("Failed to get Instance of type LoggingManager");
        return nullptr;
    }
    return gInstance.get();
}

void LoggingManager::SetLocalClock(LocalClock clock) {
    std::lock_guard lock(gClockMutex);
    gClock = std::move(clock);
}

std::string LoggingManager::FormatTime(const std::tm& time) {
    char buffer[32];
    // Fields of fixed width, from year down to second, make the alphabetical order of the names
    // their order in time.
    std::strftime(buffer, sizeof buffer, "%Y.%m.%d_%H.%M.%S", &time);
    return buffer;
}

bool LoggingManager::IsLogFileName(std::string_view name) {
    // Game_yyyy.MM.dd_HH.mm.ss.log
    static constexpr std::string_view kPattern = "Game_0000.00.00_00.00.00.log";
    if (name.size() != kPattern.size()) return false;
    for (std::size_t i = 0; i < name.size(); ++i) {
        // A 0 in the pattern stands for any digit. Only the shape is tested, so a month of 99
        // passes.
        if (kPattern[i] == '0') {
            if (!Digits(name, i, 1)) return false;
        } else if (name[i] != kPattern[i]) {
            return false;
        }
    }
    return true;
}

void LoggingManager::Awake() {
    // A second manager leaves before it adds a listener, so messages are not recorded twice.
    if (gInstance && gInstance.get() != this) {
        engine::Destroy(this);
        return;
    }
    gInstance = this;
    if (dontDestroyOnLoad) engine::DontDestroyOnLoad(gameObject());
    logFilePath = engine::AppFolders::DataFolder() / ("Game_" + FormatTime(LocalNow()) + ".log");
    RemoveOldLogFiles();
    // If Awake runs again, the old listener is replaced and not joined by another.
    if (listenerId_ != 0) engine::Debug::RemoveListener(listenerId_);
    engine::Ref<LoggingManager> self(this);
    listenerId_ = engine::Debug::AddListener(
        [self](const std::string& text, const std::string& stackTrace, engine::LogType type) {
            if (auto* manager = self.get()) manager->HandleLog(text, stackTrace, type);
        });
}

void LoggingManager::OnDestroy() {
    if (listenerId_ != 0) engine::Debug::RemoveListener(listenerId_);
    listenerId_ = 0;
    // Only the registered manager clears the reference; a duplicate being destroyed leaves the
    // first one in place.
    if (gInstance.get() == this) gInstance.reset();
}

void LoggingManager::RemoveOldLogFiles() {
    std::error_code ec;
    std::vector<std::string> names;
    // With ec, a folder that cannot be opened gives an empty loop and no exception.
    for (const auto& entry : std::filesystem::directory_iterator(logFilePath.parent_path(), ec)) {
        const std::string name = entry.path().filename().string();
        if (name == logFilePath.filename().string() || !IsLogFileName(name)) continue;
        std::error_code typeError;
        // is_regular_file follows links, so the separate is_symlink test is what leaves a link
        // with a matching name alone.
        if (entry.is_regular_file(typeError) && !entry.is_symlink(typeError)) names.push_back(name);
    }
    // The time stamp reads in order, so the newest names sort last.
    std::sort(names.begin(), names.end());
    // One place is reserved for this run's file, which is skipped above. With 12 older files, 9
    // stay and the first 3 in the sorted list are removed.
    const std::size_t keep = kKeptLogFiles - 1;
    if (names.size() <= keep) return;
    for (std::size_t i = 0; i + keep < names.size(); ++i) {
        if (auto removed = engine::FileIO::Delete(logFilePath.parent_path() / names[i]); !removed)
            engine::Debug::LogWarning("Could not remove an old log file: " + removed.error());
    }
}

void LoggingManager::HandleLog(const std::string& logString, const std::string& stackTrace,
                               engine::LogType type) {
    AddToConsole("{" + FormatTime(LocalNow()) + "}\n" + logString, stackTrace, type);
}

void LoggingManager::AddToConsole(const std::string& logstr, const std::string& stackTrace,
                                  engine::LogType type) {
    std::string entry;
    switch (type) {
        case engine::LogType::Error:
        case engine::LogType::Assert:
        case engine::LogType::Exception:
            // Only this group carries the stack trace; warnings and plain messages drop it.
            entry = "<color=red>ERROR: </color>" + logstr + "\n" + stackTrace;
            break;
        case engine::LogType::Warning:
            entry = "<color=yellow>WARNING: </color>" + logstr;
            break;
        case engine::LogType::Log:
            entry = "<color=white>LOG: </color>" + logstr;
            break;
    }
    LogFile(entry);
    // New entries go in front, so cutting the end below removes the oldest text.
    console = entry + "\n" + console;
    if (console.size() <= maxCharacters) return;
    console.resize(maxCharacters);
    // Ends the text at a line break, so the line that was cut through goes as a whole.
    if (auto lastLine = console.rfind('\n'); lastLine != std::string::npos) {
        console.resize(lastLine);
        return;
    }
    DropCutCharacter(console);
}

void LoggingManager::LogFile(const std::string& msg) {
    if (!fileLogging_) return;
    std::string error;
    if (!fileCreated_) {
        // Creating the file here sets the owner-only mode before any text is in it, and O_NOFOLLOW
        // refuses a symbolic link at that name. The descriptor is closed again because Append
        // works by path.
        const int fd =
            ::open(logFilePath.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd < 0)
            error = "Cannot create " + logFilePath.string() + ": " + std::strerror(errno);
        else
            ::close(fd);
        fileCreated_ = fd >= 0;
    }
    // Skipped when creation failed, so the first error is the one reported.
    if (error.empty())
        if (auto appended = engine::FileIO::Append(logFilePath, msg + "\n\n"); !appended)
            error = appended.error();
    if (error.empty()) return;
    // Off first: the error below comes back through this handler.
    fileLogging_ = false;
    engine::Debug::LogError("Log file writing stopped: " + error);
}

}  // namespace content
