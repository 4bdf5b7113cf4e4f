// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <ctime>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "engine/log/Log.h"
#include "engine/routine/MonoBehaviour.h"

namespace content {

// Copies the main thread's log messages into a file of this run in the data folder, and keeps the
// newest of them as a short text in memory.
class LoggingManager : public engine::MonoBehaviour {
  public:
    static constexpr std::size_t maxCharacters = 8000;
    // Log files of earlier runs beyond this many (this run's included) are removed at start.
    static constexpr std::size_t kKeptLogFiles = 10;

    using LocalClock = std::function<std::tm()>;

    // None, with "Failed to get Instance of type LoggingManager" logged, when none is registered.
    static LoggingManager* instance();

    void Awake() override;
    void OnDestroy() override;

    void HandleLog(const std::string& logString, const std::string& stackTrace, engine::LogType type);
    void AddToConsole(const std::string& logstr, const std::string& stackTrace, engine::LogType type);
    // Appends the entry and a blank line; the file is made by the first entry, readable by its owner only.
    void LogFile(const std::string& msg);

    // "yyyy.MM.dd_HH.mm.ss"
    static std::string FormatTime(const std::tm& time);
    // Exactly "Game_yyyy.MM.dd_HH.mm.ss.log".
    static bool IsLogFileName(std::string_view name);
    // Tests fix the local time; an empty clock goes back to the system's.
    static void SetLocalClock(LocalClock clock);

    // Off after a failed write, so that reporting the failure cannot fail again.
    bool fileLoggingEnabled() const { return fileLogging_; }

    bool dontDestroyOnLoad = true;
    std::filesystem::path logFilePath;
    std::string console;

  private:
    void RemoveOldLogFiles();

    int listenerId_ = 0;
    bool fileLogging_ = true;
    bool fileCreated_ = false;
};

}  // namespace content
