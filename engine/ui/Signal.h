// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace engine {

// An event with two listener lists: persistent ones, bound when the scene is built, and ones added in
// code. Persistent listeners run first. Removing all listeners removes only the code-added ones.
template <class... Args>
class Signal {
  public:
    using Listener = std::function<void(Args...)>;

    int AddListener(Listener listener) { return Add(runtime_, std::move(listener)); }
    void RemoveListener(int id) {
        std::erase_if(runtime_, [id](const Entry& e) { return e.id == id; });
    }
    void RemoveAllListeners() { runtime_.clear(); }

    int AddPersistentListener(Listener listener) { return Add(persistent_, std::move(listener)); }
    int GetPersistentEventCount() const { return static_cast<int>(persistent_.size()); }
    int GetListenerCount() const { return static_cast<int>(runtime_.size()); }

    // Listeners may add or remove listeners; the ones present when it starts run.
    void Invoke(Args... args) const {
        std::vector<Entry> due = persistent_;
        due.insert(due.end(), runtime_.begin(), runtime_.end());
        for (const Entry& e : due) e.listener(args...);
    }

  private:
    struct Entry {
        int id;
        Listener listener;
    };
    int Add(std::vector<Entry>& list, Listener listener) {
        const int id = nextId_++;
        list.push_back({id, std::move(listener)});
        return id;
    }

    std::vector<Entry> persistent_;
    std::vector<Entry> runtime_;
    int nextId_ = 1;
};

}  // namespace engine
