// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <memory>
#include <vector>

namespace Oxel::Pools {

// A last-in-first-out pool of shared objects, pre-filled at construction. An object that reports itself
// equal to none (as a destroyed engine object would) is dropped when it comes up.
template <class T>
class Pool {
  public:
    explicit Pool(int size) {
        if (size < 0) return;
        _pool.reserve(static_cast<std::size_t>(size));
        for (int i = 0; i < size; ++i) _pool.push_back(std::make_shared<T>());
    }

    std::shared_ptr<T> Obtain() {
        while (!_pool.empty()) {
            std::shared_ptr<T> value = std::move(_pool.back());
            _pool.pop_back();
            if (Usable(value)) return value;
        }
        return std::make_shared<T>();
    }

    // An object already pooled is not added twice.
    void Recycle(std::shared_ptr<T> value) {
        if (std::find(_pool.begin(), _pool.end(), value) != _pool.end()) return;
        _pool.push_back(std::move(value));
    }

    int Count() const { return static_cast<int>(_pool.size()); }

  private:
    static bool Usable(const std::shared_ptr<T>& value) {
        if (!value) return false;
        if constexpr (requires(const T& t) { t == nullptr; }) {
            return !(*value == nullptr);
        } else {
            return true;
        }
    }

    std::vector<std::shared_ptr<T>> _pool;
};

}  // namespace Oxel::Pools
