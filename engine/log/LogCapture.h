// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

#include "engine/log/Log.h"

namespace engine {

// Records every message while it lives; tests use it to check expected errors by their text.
class LogCapture {
  public:
    struct Message {
        std::string text;
        LogType type;
    };

    explicit LogCapture(bool quiet = true) : quiet_(quiet), echoBefore_(Debug::EchoToStderr()) {
        if (quiet_) Debug::SetEchoToStderr(false);
        id_ = Debug::AddListener(
            [this](const std::string& text, const std::string&, LogType type) {
                std::lock_guard lock(mutex_);
                messages.push_back({text, type});
            },
            true);
    }
    ~LogCapture() {
        Debug::RemoveListener(id_);
        // Nested captures hand back whatever the outer one set.
        if (quiet_) Debug::SetEchoToStderr(echoBefore_);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    bool Contains(const std::string& text) const {
        std::lock_guard lock(mutex_);
        return std::any_of(messages.begin(), messages.end(),
                           [&](const Message& m) { return m.text == text; });
    }
    bool ContainsSubstring(const std::string& part) const {
        std::lock_guard lock(mutex_);
        return std::any_of(messages.begin(), messages.end(),
                           [&](const Message& m) { return m.text.find(part) != std::string::npos; });
    }
    int Count(LogType type) const {
        std::lock_guard lock(mutex_);
        return static_cast<int>(std::count_if(messages.begin(), messages.end(),
                                              [&](const Message& m) { return m.type == type; }));
    }
    std::vector<std::string> Texts() const {
        std::lock_guard lock(mutex_);
        std::vector<std::string> out;
        for (const auto& m : messages) out.push_back(m.text);
        return out;
    }

    // Read the field directly only once the code under test is quiet; the methods above lock.
    std::vector<Message> messages;

  private:
    mutable std::mutex mutex_;
    bool quiet_;
    bool echoBefore_;
    int id_ = 0;
};

}  // namespace engine
