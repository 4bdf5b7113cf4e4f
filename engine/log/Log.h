// SPDX-License-Identifier: MIT
#pragma once

#include <exception>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

// Numbered as the phone engine numbers them; the type filter compares these numbers.
enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

const char* LogTypeName(LogType type);

using LogListener = std::function<void(const std::string& text, const std::string& stackTrace, LogType type)>;

// The engine log. Every message goes to standard error (one line each, with the level); those that pass
// the type filter also go to the listeners.
class Debug {
  public:
    static void Log(std::string_view text);
    static void LogWarning(std::string_view text);
    static void LogError(std::string_view text);
    static void LogException(std::string_view text, std::string_view stackTrace = {});
    static void LogException(const std::exception& e);
    static void LogException(std::exception_ptr e);
    static void Write(LogType type, std::string_view text, std::string_view stackTrace = {});

    // A main-thread listener sees only messages logged on the main thread; a threaded one sees all,
    // on the thread that logged them.
    static int AddListener(LogListener listener, bool threaded = false);
    // Returns once no other thread is still inside that listener, so its owner may go right after; so the
    // caller must not hold a lock that the listener takes.
    static void RemoveListener(int id);

    // Messages pass when their type is Exception or numbered at or below the filter (Log passes all).
    static void SetFilterLogType(LogType filter);
    static LogType FilterLogType();

    static void SetEchoToStderr(bool on);
    static bool EchoToStderr();

    static void MarkMainThread();
    static bool IsMainThread();
};

}  // namespace engine
