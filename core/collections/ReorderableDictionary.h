// SPDX-License-Identifier: MIT
#pragma once

#include <any>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/collections/BaseReorderableCollection.h"
#include "core/collections/CollectionErrors.h"
#include "core/util/TypeName.h"

namespace Oxel::Collections::Reorderable {

// The storable form of one entry.
template <class TKey, class TValue>
class BaseReorderableKeyValuePair {
  public:
    TKey Key{};
    TValue Value{};
};

namespace Internal {

template <class TKey>
std::string KeyText(const TKey& key) {
    if constexpr (std::is_convertible_v<const TKey&, std::string>) {
        return std::string(key);
    } else if constexpr (std::is_floating_point_v<TKey>) {
        char buffer[64];
        auto result = std::to_chars(buffer, buffer + sizeof buffer, key);
        return std::string(buffer, result.ptr);
    } else if constexpr (std::is_integral_v<TKey>) {
        return std::to_string(key);
    } else {
        return core::TypeName<TKey>();
    }
}

}  // namespace Internal

// A map kept twice: a hash map for every run-time read and change, and an ordered list of key/value
// containers that is what gets stored. Duplicate stored keys are replaced through GetUniqueKey on load.
// Entries enumerate in insertion order until one is removed; a later add then takes the freed place, so
// an asset that is only loaded and read keeps its stored order.
template <class TKey, class TValue, class TContainer>
class ReorderableDictionary : public Internal::BaseReorderableCollection {
    static_assert(std::is_base_of_v<BaseReorderableKeyValuePair<TKey, TValue>, TContainer>);

    struct Slot {
        std::pair<TKey, TValue> entry;
        bool used = false;
    };

  public:
    using BKvp = BaseReorderableKeyValuePair<TKey, TValue>;
    using value_type = std::pair<TKey, TValue>;

    class const_iterator {
      public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = std::pair<TKey, TValue>;
        using difference_type = std::ptrdiff_t;
        using pointer = const value_type*;
        using reference = const value_type&;

        const_iterator() = default;
        reference operator*() const { return (*slots_)[index_].entry; }
        pointer operator->() const { return &(*slots_)[index_].entry; }
        const_iterator& operator++() {
            ++index_;
            Skip();
            return *this;
        }
        const_iterator operator++(int) {
            auto copy = *this;
            ++*this;
            return copy;
        }
        bool operator==(const const_iterator& o) const { return index_ == o.index_; }

      private:
        friend class ReorderableDictionary;
        const_iterator(const std::vector<Slot>* slots, std::size_t index) : slots_(slots), index_(index) {
            Skip();
        }
        void Skip() {
            while (index_ < slots_->size() && !(*slots_)[index_].used) ++index_;
        }
        const std::vector<Slot>* slots_ = nullptr;
        std::size_t index_ = 0;
    };

    // The stored form: meaningful between a save and the next load only.
    std::vector<TContainer> items;

    ReorderableDictionary() = default;
    virtual ~ReorderableDictionary() = default;

    int Count() const { return static_cast<int>(index_.size()); }
    bool IsReadOnly() const { return false; }

    const TValue& at(const TKey& key) const {
        auto it = index_.find(key);
        if (it == index_.end()) {
            throw KeyNotFoundError("The given key '" + Internal::KeyText(key) +
                                   "' was not present in the dictionary.");
        }
        return slots_[it->second].entry.second;
    }
    const TValue& operator[](const TKey& key) const { return at(key); }
    // The indexer's write: replaces the value of a present key, else adds the entry.
    void Set(const TKey& key, TValue value) {
        if (auto it = index_.find(key); it != index_.end()) {
            slots_[it->second].entry.second = std::move(value);
        } else {
            Insert(key, std::move(value));
        }
    }
    void Add(const TKey& key, TValue value) {
        if (index_.count(key)) {
            throw ArgumentError("An item with the same key has already been added. Key: " +
                                Internal::KeyText(key));
        }
        Insert(key, std::move(value));
    }
    bool ContainsKey(const TKey& key) const { return index_.count(key) > 0; }
    bool Contains(const value_type& pair) const {
        auto it = index_.find(pair.first);
        return it != index_.end() && slots_[it->second].entry.second == pair.second;
    }
    bool TryGetValue(const TKey& key, TValue& value) const {
        auto it = index_.find(key);
        if (it == index_.end()) {
            value = TValue{};
            return false;
        }
        value = slots_[it->second].entry.second;
        return true;
    }
    bool Remove(const TKey& key) {
        auto it = index_.find(key);
        if (it == index_.end()) return false;
        Slot& slot = slots_[it->second];
        slot.used = false;
        slot.entry = {};
        free_.push_back(it->second);
        index_.erase(it);
        return true;
    }
    [[noreturn]] void Remove(const value_type&) { throw NotImplementedError(); }
    [[noreturn]] void CopyTo(std::vector<value_type>&, int) const { throw NotImplementedError(); }
    void Clear() {
        slots_.clear();
        free_.clear();
        index_.clear();
    }
    std::vector<TKey> Keys() const {
        std::vector<TKey> out;
        for (const auto& [k, v] : *this) out.push_back(k);
        return out;
    }
    std::vector<TValue> Values() const {
        std::vector<TValue> out;
        for (const auto& [k, v] : *this) out.push_back(v);
        return out;
    }
    const_iterator begin() const { return const_iterator(&slots_, 0); }
    const_iterator end() const { return const_iterator(&slots_, slots_.size()); }

    // The untyped dictionary forms; a value of the wrong type raises std::bad_any_cast.
    void AddUntyped(const std::any& key, const std::any& value) {
        Add(std::any_cast<const TKey&>(RequireKey(key)), std::any_cast<const TValue&>(value));
    }
    bool ContainsUntyped(const std::any& key) const {
        const auto* typed = std::any_cast<TKey>(&RequireKey(key));
        return typed && ContainsKey(*typed);
    }
    void RemoveUntyped(const std::any& key) {
        if (const auto* typed = std::any_cast<TKey>(&RequireKey(key))) Remove(*typed);
    }
    std::any GetUntyped(const std::any& key) const {
        const auto* typed = std::any_cast<TKey>(&RequireKey(key));
        if (!typed || !ContainsKey(*typed)) return {};
        return at(*typed);
    }
    void SetUntyped(const std::any& key, const std::any& value) {
        Set(std::any_cast<const TKey&>(RequireKey(key)), std::any_cast<const TValue&>(value));
    }

    // Before the map is stored: the list becomes the map's entries in enumeration order.
    virtual void OnBeforeSerialize() {
        items.clear();
        for (const auto& [key, value] : *this) {
            TContainer container;
            container.Key = key;
            container.Value = value;
            items.push_back(std::move(container));
        }
    }

    // After the list was loaded: the map is rebuilt from it, each duplicate key replaced (at most 100
    // times per entry). The containers keep their old keys until the next save rewrites them.
    virtual void OnAfterDeserialize() {
        Clear();
        for (const auto& container : items) {
            TKey key = container.Key;
            for (int replacements = 0; ContainsKey(key) && replacements < kMaxReplacements; ++replacements) {
                key = GetUniqueKey(key);
            }
            if (ContainsKey(key)) {
                throw ArgumentError(
                    "Make sure the GetUniqueKey method has been implemented properly for type " +
                    core::DemangledName(typeid(*this)) +
                    ".\nAttempted to add an existing key to the dictionary: " + Internal::KeyText(key) + ".");
            }
            Insert(key, container.Value);
        }
    }

  protected:
    static constexpr int kMaxReplacements = 100;

    // A replacement for a key that is already present.
    virtual TKey GetUniqueKey(const TKey& duplicateKey) = 0;

    static std::string GetUniqueKeyString() { return GenerateUniqueStringID(); }
    // Wraps at the largest int, as unchecked 32-bit arithmetic does.
    static std::int32_t GetUniqueKeyInt(std::int32_t key) {
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(key) + 1u);
    }
    static float GetUniqueKeyFloat(float key) { return key * 0.1f; }
    static std::string GenerateUniqueStringID();

  private:
    static const std::any& RequireKey(const std::any& key) {
        if (!key.has_value()) throw ArgumentNullError("key");
        return key;
    }

    void Insert(const TKey& key, TValue value) {
        std::size_t at;
        if (!free_.empty()) {
            at = free_.back();
            free_.pop_back();
        } else {
            at = slots_.size();
            slots_.emplace_back();
        }
        slots_[at].entry = {key, std::move(value)};
        slots_[at].used = true;
        index_.emplace(key, at);
    }

    std::vector<Slot> slots_;
    std::vector<std::size_t> free_;
    std::unordered_map<TKey, std::size_t> index_;
};

namespace Internal {
std::string GenerateUniqueStringID();
}

template <class TKey, class TValue, class TContainer>
std::string ReorderableDictionary<TKey, TValue, TContainer>::GenerateUniqueStringID() {
    return Internal::GenerateUniqueStringID();
}

}  // namespace Oxel::Collections::Reorderable
