// SPDX-License-Identifier: MIT
#include "engine/log/Log.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {
namespace {

struct Entry {
    int id;
    LogListener listener;
    bool threaded;
};

struct LogState {
    std::mutex mutex;
    std::condition_variable idle;
    std::vector<Entry> listeners;
    // Listener calls under way, so that a removal can wait for those on other threads.
    std::vector<std::pair<int, std::thread::id>> inFlight;
    int nextId = 1;
    std::atomic<int> filter{static_cast<int>(LogType::Log)};
    std::atomic<bool> echo{true};
    // Workers read it while a runtime marks its thread.
    std::atomic<std::thread::id> mainThread{std::this_thread::get_id()};
};

LogState& State() {
    static LogState state;
    return state;
}

bool Passes(LogType type) {
    return type == LogType::Exception || static_cast<int>(type) <= State().filter.load();
}

}  // namespace

const char* LogTypeName(LogType type) {
    switch (type) {
        case LogType::Error:
            return "Error";
        case LogType::Assert:
            return "Assert";
        case LogType::Warning:
            return "Warning";
        case LogType::Log:
            return "Log";
        case LogType::Exception:
            return "Exception";
    }
    return "Log";
}

void Debug::Write(LogType type, std::string_view text, std::string_view stackTrace) {
    auto& state = State();
    const std::string message(text);
    // Standard error is the process's console and shows every message; the type filter decides what the
    // app's own log handling (its listeners: the log file, the console text) is given.
    if (state.echo.load()) {
        std::fprintf(stderr, "[%s] %s\n", LogTypeName(type), message.c_str());
    }
    if (!Passes(type)) return;
    const std::string trace(stackTrace);
    const bool onMain = IsMainThread();
    std::vector<int> targets;
    {
        std::lock_guard lock(state.mutex);
        for (const auto& entry : state.listeners) {
            if (entry.threaded || onMain) targets.push_back(entry.id);
        }
    }
    // Called outside the lock so that a listener may log or change the listeners; one removed meanwhile
    // is skipped, and its removal waits for a call already running on another thread.
    const auto self = std::this_thread::get_id();
    for (int id : targets) {
        LogListener listener;
        {
            std::lock_guard lock(state.mutex);
            auto it = std::find_if(state.listeners.begin(), state.listeners.end(),
                                   [id](const Entry& e) { return e.id == id; });
            if (it == state.listeners.end()) continue;
            listener = it->listener;
            state.inFlight.emplace_back(id, self);
        }
        try {
            listener(message, trace, type);
        } catch (...) {
            // A failing listener must not take the log down with it; nothing sensible to report to.
        }
        {
            std::lock_guard lock(state.mutex);
            auto it = std::find(state.inFlight.begin(), state.inFlight.end(), std::make_pair(id, self));
            if (it != state.inFlight.end()) state.inFlight.erase(it);
        }
        state.idle.notify_all();
    }
}

void Debug::Log(std::string_view text) {
    Write(LogType::Log, text);
}
void Debug::LogWarning(std::string_view text) {
    Write(LogType::Warning, text);
}
void Debug::LogError(std::string_view text) {
    Write(LogType::Error, text);
}
void Debug::LogException(std::string_view text, std::string_view stackTrace) {
    Write(LogType::Exception, text, stackTrace);
}
void Debug::LogException(const std::exception& e) {
    Write(LogType::Exception, e.what());
}

void Debug::LogException(std::exception_ptr e) {
    try {
        std::rethrow_exception(e);
    } catch (const std::exception& ex) {
        LogException(ex);
    } catch (...) {
        LogException("unknown exception");
    }
}

int Debug::AddListener(LogListener listener, bool threaded) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    const int id = state.nextId++;
    state.listeners.push_back({id, std::move(listener), threaded});
    return id;
}

void Debug::RemoveListener(int id) {
    auto& state = State();
    std::unique_lock lock(state.mutex);
    std::erase_if(state.listeners, [id](const Entry& e) { return e.id == id; });
    // A call on this thread is the caller itself (a listener removing itself): waiting would never end.
    const auto self = std::this_thread::get_id();
    state.idle.wait(lock, [&] {
        return std::none_of(state.inFlight.begin(), state.inFlight.end(),
                            [&](const auto& call) { return call.first == id && call.second != self; });
    });
}

void Debug::SetFilterLogType(LogType filter) {
    State().filter = static_cast<int>(filter);
}
LogType Debug::FilterLogType() {
    return static_cast<LogType>(State().filter.load());
}
void Debug::SetEchoToStderr(bool on) {
    State().echo = on;
}
bool Debug::EchoToStderr() {
    return State().echo.load();
}
void Debug::MarkMainThread() {
    State().mainThread = std::this_thread::get_id();
}
bool Debug::IsMainThread() {
    return std::this_thread::get_id() == State().mainThread.load();
}

}  // namespace engine
