// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <any>
#include <functional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/collections/BaseReorderableCollection.h"

namespace Oxel::Collections::Reorderable {

// A list that the engine stores as it stands; the wrapper exists so that editors can reorder it.
template <class T>
class ReorderableList : public Internal::BaseReorderableCollection {
  public:
    // The elements themselves, open to direct access; changes made here bypass the index checks of
    // the methods below.
    std::vector<T> items;

    int Count() const { return static_cast<int>(items.size()); }
    bool IsFixedSize() const { return false; }
    bool IsReadOnly() const { return false; }

    // Checked rejects a negative index while it is still signed, before the conversion to the
    // unsigned type that at() takes.
    const T& operator[](int index) const { return items.at(Checked(index)); }
    T& operator[](int index) { return items.at(Checked(index)); }
    void Add(T item) { items.push_back(std::move(item)); }
    void Clear() { items.clear(); }
    bool Contains(const T& item) const { return IndexOf(item) >= 0; }
    // Needs room for the whole list from index onward: three items at index 2 fit a span of five
    // but throw for a span of four. The check precedes any write, so a failure leaves the array
    // untouched.
    void CopyTo(std::span<T> array, int index) const {
        if (index < 0 || static_cast<std::size_t>(index) + items.size() > array.size()) {
            throw std::out_of_range("Destination array was not long enough.");
        }
        // Copying from a snapshot keeps the result right even if the span overlaps this list's own
        // storage.
        auto copy = ToArray();
        std::copy(copy.begin(), copy.end(), array.begin() + index);
    }
    // The action may change elements in place but must not add or remove any, as that would
    // invalidate the loop's iterators.
    void ForEach(const std::function<void(T&)>& action) {
        for (auto& item : items) action(item);
    }
    // Gives the first equal element's position, or -1 when there is none.
    int IndexOf(const T& item) const {
        auto it = std::find(items.begin(), items.end(), item);
        return it == items.end() ? -1 : static_cast<int>(it - items.begin());
    }
    void Insert(int index, T item) {
        // An index equal to Count() is allowed and appends, unlike in RemoveAt, where it throws.
        if (index < 0 || index > Count())
            throw std::out_of_range("Index must be within the bounds of the List.");
        items.insert(items.begin() + index, std::move(item));
    }
    // Removes the first match only: taking 4 out of 4, 7, 4 leaves 7, 4.
    bool Remove(const T& item) {
        const int at = IndexOf(item);
        if (at < 0) return false;
        items.erase(items.begin() + at);
        return true;
    }
    void RemoveAt(int index) { items.erase(items.begin() + Checked(index)); }
    std::vector<T> ToArray() const { return items; }

    friend bool operator==(const ReorderableList& a, const ReorderableList& b) { return a.items == b.items; }

    auto begin() { return items.begin(); }
    auto end() { return items.end(); }
    auto begin() const { return items.begin(); }
    auto end() const { return items.end(); }

    // The untyped list forms; an argument of another type raises std::bad_any_cast.
    int AddUntyped(const std::any& item) {
        // The held type must be exactly T; a string literal stored in the any does not pass for a
        // std::string.
        Add(std::any_cast<const T&>(item));
        return Count() - 1;
    }
    bool ContainsUntyped(const std::any& item) const { return Contains(std::any_cast<const T&>(item)); }
    int IndexOfUntyped(const std::any& item) const { return IndexOf(std::any_cast<const T&>(item)); }
    void InsertUntyped(int index, const std::any& item) { Insert(index, std::any_cast<const T&>(item)); }
    void RemoveUntyped(const std::any& item) { Remove(std::any_cast<const T&>(item)); }
    // The result holds a copy, so changing it does not alter the list.
    std::any GetUntyped(int index) const { return (*this)[index]; }
    void SetUntyped(int index, const std::any& item) { (*this)[index] = std::any_cast<const T&>(item); }

  private:
    int Checked(int index) const {
        if (index < 0 || index >= Count()) {
            throw std::out_of_range(
                "Index was out of range. Must be non-negative and less than the size of the "
                "collection.");
        }
        return index;
    }
};

}  // namespace Oxel::Collections::Reorderable
