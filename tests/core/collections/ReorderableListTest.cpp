// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <array>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "core/collections/ClosedCollections.h"

namespace Oxel::Collections::Reorderable {
namespace {

// Checks the list types through their typed calls, their std::any forms and a list nested in a
// list, with most weight on index limits, exact types and comparison by content.
TEST(ReorderableList, ListOperations) {
    IntList list;
    list.Add(1);
    list.Add(3);
    list.Insert(1, 2);
    EXPECT_EQ(list.ToArray(), (std::vector<std::int32_t>{1, 2, 3}));
    EXPECT_EQ(list.IndexOf(3), 2);
    EXPECT_EQ(list.IndexOf(9), -1);
    EXPECT_TRUE(list.Contains(2));
    EXPECT_TRUE(list.Remove(2));
    EXPECT_FALSE(list.Remove(2));
    list.RemoveAt(0);
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(list[0], 3);
    EXPECT_THROW(list[1], std::out_of_range);
    // With one element left, index 1 is already out of range for reading and index 2 for
    // inserting.
    EXPECT_THROW(list.Insert(list.Count() + 1, 0), std::out_of_range);
    EXPECT_FALSE(list.IsFixedSize());
    EXPECT_FALSE(list.IsReadOnly());
    // Elements are passed by reference, so the change stays in the list.
    list.ForEach([](std::int32_t& v) { v *= 10; });
    EXPECT_EQ(list[0], 30);
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
}

TEST(ReorderableList, CopyToChecksRoom) {
    StringList list;
    list.Add("a");
    list.Add("b");
    std::array<std::string, 3> target{"x", "y", "z"};
    list.CopyTo(target, 1);
    EXPECT_EQ(target, (std::array<std::string, 3>{"x", "a", "b"}));
    // Two elements fit from index 1 but not from index 2, where one slot is left.
    EXPECT_THROW(list.CopyTo(target, 2), std::out_of_range);
}

TEST(ReorderableList, UntypedAddReturnsIndexAndWrongTypeRaises) {
    StringList list;
    EXPECT_EQ(list.AddUntyped(std::string("a")), 0);
    EXPECT_EQ(list.AddUntyped(std::string("b")), 1);
    // The std::any must hold exactly std::string; a string_view is not converted.
    EXPECT_THROW(list.AddUntyped(std::string_view("b")), std::bad_any_cast);
    EXPECT_EQ(list.IndexOfUntyped(std::string("b")), 1);
    EXPECT_THROW(list.ContainsUntyped(1.5), std::bad_any_cast);
}

TEST(ReorderableList, ListOfListsComparesByContent) {
    IntList inner;
    inner.Add(4);
    IntListList outer;
    outer.Add(inner);
    EXPECT_TRUE(outer.Contains(inner));
    inner.Add(5);
    // inner is now {4, 5} while the element in outer is still {4}, so Add stored a copy.
    EXPECT_FALSE(outer.Contains(inner));
}

}  // namespace
}  // namespace Oxel::Collections::Reorderable
