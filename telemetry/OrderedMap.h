// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace Oxel::Telemetry {

// A map that keeps its keys in the order first added; setting an existing key replaces the value in place.
// Event data and tags are small, and their order is part of what goes on the wire.
template <class V>
class OrderedMap {
  public:
    using Entry = std::pair<std::string, V>;

    void Set(const std::string& key, V value) {
        if (V* found = Find(key)) {
            *found = std::move(value);
            return;
        }
        entries_.emplace_back(key, std::move(value));
    }
    V* Find(const std::string& key) {
        auto it =
            std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.first == key; });
        return it == entries_.end() ? nullptr : &it->second;
    }
    const V* Find(const std::string& key) const { return const_cast<OrderedMap*>(this)->Find(key); }
    bool Contains(const std::string& key) const { return Find(key) != nullptr; }
    bool Remove(const std::string& key) {
        auto it =
            std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.first == key; });
        if (it == entries_.end()) return false;
        entries_.erase(it);
        return true;
    }

    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

  private:
    std::vector<Entry> entries_;
};

}  // namespace Oxel::Telemetry
