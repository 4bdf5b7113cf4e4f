// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

#include "core/commands/ICommand.h"
#include "core/commands/ICoroutineCommand.h"

namespace Commands {

// The pool and id counter of one closed command type. Last in, first out; never pre-filled.
template <class T>
class CommandPool {
  public:
    explicit CommandPool(std::size_t reserve) { pooled_.reserve(reserve); }

    // The most recently pooled object, else none.
    std::shared_ptr<T> Take() {
        if (pooled_.empty()) return nullptr;
        auto value = std::move(pooled_.back());
        pooled_.pop_back();
        return value;
    }
    bool Holds(const T* value) const {
        return std::any_of(pooled_.begin(), pooled_.end(),
                           [value](const auto& p) { return p.get() == value; });
    }
    void Put(std::shared_ptr<T> value) { pooled_.push_back(std::move(value)); }
    // Clears the object and pools it, unless it is pooled already.
    void Return(T& object) {
        if (Holds(&object)) return;
        object.ClearState();
        Put(object.shared_from_this());
    }
    int Count() const { return static_cast<int>(pooled_.size()); }
    std::int32_t NextId() { return ids_++; }

  private:
    std::vector<std::shared_ptr<T>> pooled_;
    std::int32_t ids_ = 0;
};

// What a command of either kind holds between Obtain and Recycle.
template <class Callable, class... Args>
class CommandState {
  public:
    void ClearState() {
        callable_ = nullptr;
        args_ = {};
        followupCommand_.reset();
        followUpCoroutine_.reset();
    }

  protected:
    void Init(Callable callable, Args... args) {
        callable_ = std::move(callable);
        args_ = std::tuple<Args...>(std::move(args)...);
    }
    template <class Next>
    static Next Link(Next& slot, Next next) {
        slot = next;
        return next;
    }

    Callable callable_;
    std::tuple<Args...> args_{};
    std::shared_ptr<ICommand> followupCommand_;
    std::shared_ptr<ICoroutineCommand> followUpCoroutine_;
};

}  // namespace Commands
