// SPDX-License-Identifier: MIT
// Storage of one data table column; internal to the table and its filter evaluator.
#pragma once

#include <atomic>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "catalogue/table/ColumnType.h"
#include "catalogue/table/TextComparison.h"

namespace catalogue {

inline bool IsTextType(ColumnType t) {
    return t == ColumnType::String;
}
inline bool IsVariableWidth(ColumnType t) {
    return t == ColumnType::String || t == ColumnType::ByteArray;
}
inline bool IsWideType(ColumnType t) {
    return t == ColumnType::Decimal || t == ColumnType::Guid;
}

struct DataColumnStore {
    DataColumnStore(std::string n, ColumnType t) : name(std::move(n)), type(t) {
        if (IsVariableWidth(t)) offsets.push_back(0);
    }

    std::string name;
    ColumnType type;
    std::uint32_t count = 0;  // cells stored

    // Fixed-width cells: the value's bytes in one word (two for Decimal and Guid), read and written
    // with atomic word access so that a reader outside a query never sees a torn value.
    std::vector<std::uint64_t> words;
    // Text and byte strings: the bytes of all cells, cell i being chars[offsets[i], offsets[i + 1]).
    std::string chars;
    std::vector<std::uint32_t> offsets;
    std::vector<std::uint8_t> nulls;

    // Built once, on first need, from text cells (which never change after loading).
    mutable std::once_flag foldOnce;
    mutable std::string fold;
    mutable std::vector<std::uint32_t> foldOffsets;
    mutable std::once_flag keyOnce;
    mutable std::atomic<bool> keysReady{false};
    mutable std::string keys;
    mutable std::vector<std::uint32_t> keyOffsets;

    bool IsNull(std::uint32_t row) const {
        return std::atomic_ref<const std::uint8_t>(nulls[row]).load(std::memory_order_acquire) != 0;
    }
    std::string_view TextAt(std::uint32_t row) const {
        return std::string_view(chars).substr(offsets[row], offsets[row + 1] - offsets[row]);
    }
    std::uint64_t WordAt(std::size_t i) const {
        return std::atomic_ref<const std::uint64_t>(words[i]).load(std::memory_order_relaxed);
    }
    template <class T>
    T ValueAt(std::uint32_t row) const {
        static_assert(sizeof(T) <= 8);
        std::uint64_t w = WordAt(row);
        T v;
        std::memcpy(static_cast<void*>(&v), &w, sizeof(T));
        return v;
    }

  private:
    // One derived text per cell, all in one buffer, built by whichever reader needs it first. With
    // reuse, cells that repeat a text (format codes, rarities, types) copy its result.
    template <class Make>
    void BuildOnce(std::once_flag& once, std::string& buffer, std::vector<std::uint32_t>& offsets, bool reuse,
                   Make make) const {
        std::call_once(once, [&] {
            std::string out;
            std::vector<std::uint32_t> offs;
            offs.reserve(count + 1);
            offs.push_back(0);
            std::unordered_map<std::string_view, std::pair<std::uint32_t, std::uint32_t>> seen;
            std::string copy;
            std::uint32_t hits = 0;
            for (std::uint32_t r = 0; r < count; ++r) {
                if (!nulls[r]) {
                    std::string_view text = TextAt(r);
                    // A column whose first cells hardly repeat is not worth the look-ups.
                    if (reuse && r == 32 && hits < 8) reuse = false;
                    auto it = reuse ? seen.find(text) : seen.end();
                    if (it != seen.end()) {
                        copy.assign(out, it->second.first, it->second.second);
                        out += copy;
                        ++hits;
                    } else {
                        std::size_t start = out.size();
                        make(text, out);
                        if (reuse)
                            seen.emplace(text, std::pair<std::uint32_t, std::uint32_t>(
                                                   static_cast<std::uint32_t>(start),
                                                   static_cast<std::uint32_t>(out.size() - start)));
                    }
                }
                offs.push_back(static_cast<std::uint32_t>(out.size()));
            }
            buffer = std::move(out);
            offsets = std::move(offs);
        });
    }

  public:
    void EnsureFold(const TextComparison& cmp) const {
        // Folding is about as cheap as looking for a repeat, so every cell is folded.
        BuildOnce(foldOnce, fold, foldOffsets, false,
                  [&](std::string_view t, std::string& out) { cmp.AppendFold(t, out); });
    }
    std::string_view FoldAt(std::uint32_t row) const {
        return std::string_view(fold).substr(foldOffsets[row], foldOffsets[row + 1] - foldOffsets[row]);
    }

    // unique: the cells are known to differ (a key column), so looking for repeats is wasted.
    void EnsureKeys(const TextComparison& cmp, bool unique = false) const {
        BuildOnce(keyOnce, keys, keyOffsets, !unique,
                  [&](std::string_view t, std::string& out) { cmp.AppendSortKey(t, out); });
        keysReady.store(true, std::memory_order_release);
    }
    std::string_view KeyAt(std::uint32_t row) const {
        return std::string_view(keys).substr(keyOffsets[row], keyOffsets[row + 1] - keyOffsets[row]);
    }
};

}  // namespace catalogue
