// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <climits>
#include <regex>
#include <string>
#include <vector>

#include "core/collections/ClosedCollections.h"

namespace Oxel::Collections::Reorderable {
namespace {

// Fills a dictionary's serialized items list by hand, loads it with OnAfterDeserialize and checks
// how repeated keys are replaced, when loading gives up and what the map holds afterwards. Store
// only replaces items; the map does not see the entries until OnAfterDeserialize runs. StoredKeys
// goes the other way, from the map back to items. The later tests leave the list alone and call
// the typed and untyped operations directly.
template <class Map>
void Store(
    Map& map,
    const std::vector<std::pair<typename Map::value_type::first_type, typename Map::value_type::second_type>>&
        entries) {
    map.items.clear();
    for (const auto& [key, value] : entries) {
        typename Map::Kvp kvp;
        kvp.Key = key;
        kvp.Value = value;
        map.items.push_back(kvp);
    }
}

// Calls OnBeforeSerialize first, which rewrites items from the map's present content, so the keys
// come back in stored order and whatever Store had put there is replaced.
template <class Map>
auto StoredKeys(Map& map) {
    map.OnBeforeSerialize();
    std::vector<typename Map::value_type::first_type> keys;
    for (const auto& kvp : map.items) keys.push_back(kvp.Key);
    return keys;
}

TEST(ReorderableDictionary, DuplicateStringKeyBecomesGuidInSecondPlace) {
    String2StringMap map;
    Store(map, {{"a", "1"}, {"a", "2"}, {"b", "3"}});
    map.OnAfterDeserialize();

    ASSERT_EQ(map.Count(), 3);
    const auto keys = StoredKeys(map);
    ASSERT_EQ(keys.size(), 3u);
    EXPECT_EQ(keys[0], "a");
    // The replacement key cannot be known beforehand, so only its form is checked. regex_match has
    // to cover the whole string, which also fixes the length at 32.
    EXPECT_TRUE(std::regex_match(keys[1], std::regex("[0-9a-f]{32}"))) << keys[1];
    EXPECT_EQ(keys[2], "b");
    EXPECT_EQ(map.at("a"), "1");
    EXPECT_EQ(map.at(keys[1]), "2");
    EXPECT_EQ(map.at("b"), "3");
    EXPECT_EQ(map.items[1].Value, "2");
}

TEST(ReorderableDictionary, RepairedIntKeyCollidesAgainAndMovesOn) {
    Int2StringMap map;
    // Entries load in order. The second 1 becomes 2, which is still free at that point; the stored
    // 2 then finds its key taken and becomes 3, so "z" ends up under a key it was not saved with.
    Store(map, {{1, "x"}, {1, "y"}, {2, "z"}});
    map.OnAfterDeserialize();
    EXPECT_EQ(StoredKeys(map), (std::vector<std::int32_t>{1, 2, 3}));
    EXPECT_EQ(map.at(2), "y");
    EXPECT_EQ(map.at(3), "z");
}

TEST(ReorderableDictionary, IntKeyRepairWrapsAtLargestInt) {
    Int2StringMap map;
    // The key after 2147483647 is -2147483648. Plain signed addition would be undefined behaviour
    // here, so the repair has to keep this wrap explicit.
    Store(map, {{INT_MAX, "x"}, {INT_MAX, "y"}});
    map.OnAfterDeserialize();
    EXPECT_EQ(StoredKeys(map), (std::vector<std::int32_t>{INT_MAX, INT_MIN}));
}

TEST(ReorderableDictionary, FloatKeyRepairMultipliesByATenth) {
    Float2StringMap map;
    // 5 times 0.1f rounds to exactly 0.5f, so comparing the floats for equality is sound.
    Store(map, {{5.0f, "x"}, {5.0f, "y"}});
    map.OnAfterDeserialize();
    EXPECT_EQ(StoredKeys(map), (std::vector<float>{5.0f, 0.5f}));
}

TEST(ReorderableDictionary, KeyThatHundredReplacementsCannotFreeRaisesAndKeepsEarlierEntries) {
    Float2StringMap map;
    // Zero times a tenth is still zero, so each replacement collides again until the limit is
    // reached. The 1 stands before the failing entry and the 2 after it, to show where loading
    // stops.
    Store(map, {{1.0f, "one"}, {0.0f, "x"}, {0.0f, "y"}, {2.0f, "two"}});
    try {
        map.OnAfterDeserialize();
        FAIL() << "no error";
    } catch (const ArgumentError& e) {
        // The message carries the full type name and the last key tried, with 0.0f printed as 0.
        EXPECT_EQ(std::string(e.what()),
                  "Make sure the GetUniqueKey method has been implemented properly for type "
                  "Oxel::Collections::Reorderable::Float2StringMap.\n"
                  "Attempted to add an existing key to the dictionary: 0.");
    }
    // A failed load is not rolled back: 1 and the first 0 stay, and the 2 is not reached.
    EXPECT_EQ(map.Count(), 2);
    EXPECT_TRUE(map.ContainsKey(1.0f));
    EXPECT_TRUE(map.ContainsKey(0.0f));
    EXPECT_FALSE(map.ContainsKey(2.0f));
}

TEST(ReorderableDictionary, IntKeyGivesUpAfterExactlyHundredReplacements) {
    // Keys 1..101 are taken; the second 1 walks 2, 3, ... and stops at 101 after 100 replacements.
    std::vector<std::pair<std::int32_t, std::string>> entries;
    for (int k = 1; k <= 101; ++k) entries.push_back({k, "v"});
    // The repeated 1 must come last, when the keys it could move to are already in the map.
    entries.push_back({1, "dup"});
    Int2StringMap map;
    Store(map, entries);
    try {
        map.OnAfterDeserialize();
        FAIL() << "no error";
    } catch (const ArgumentError& e) {
        EXPECT_NE(std::string(e.what()).find("Attempted to add an existing key to the dictionary: 101."),
                  std::string::npos)
            << e.what();
    }
    // All 101 distinct entries were loaded before the repeated one failed.
    EXPECT_EQ(map.Count(), 101);

    // With one free key within reach, the repair succeeds.
    entries.erase(entries.begin() + 100);  // drops key 101
    // Keys 1 to 100 and the repeated 1 remain. The hundredth replacement gives 1 + 100 = 101, now
    // free, so the last permitted attempt still counts. The same map is loaded again after its
    // failure.
    Store(map, entries);
    map.OnAfterDeserialize();
    EXPECT_EQ(map.at(101), "dup");
}

TEST(ReorderableDictionary, LoadReplacesEarlierEntries) {
    String2IntMap map;
    map.Add("old", 1);
    Store(map, {{"new", 2}});
    map.OnAfterDeserialize();
    // Loading clears the map first and does not merge, so "old" is gone.
    EXPECT_EQ(map.Count(), 1);
    EXPECT_FALSE(map.ContainsKey("old"));
}

TEST(ReorderableDictionary, TypedOperationsFollowMapSemantics) {
    String2IntMap map;
    map.Add("a", 1);
    EXPECT_THROW(map.Add("a", 2), ArgumentError);
    EXPECT_THROW(map.at("missing"), KeyNotFoundError);
    // Set overwrites an existing key and adds a missing one, where Add throws on an existing key.
    map.Set("a", 5);
    map.Set("b", 6);
    EXPECT_EQ(map["a"], 5);
    int value = -1;
    EXPECT_TRUE(map.TryGetValue("b", value));
    EXPECT_EQ(value, 6);
    EXPECT_FALSE(map.TryGetValue("c", value));
    // A failed lookup overwrites the output with 0; the 6 from the call before does not survive.
    EXPECT_EQ(value, 0);
    EXPECT_TRUE(map.Contains({"a", 5}));
    // The key matches but the value is now 5, and Contains compares both.
    EXPECT_FALSE(map.Contains({"a", 1}));
    EXPECT_TRUE(map.Remove("a"));
    EXPECT_FALSE(map.Remove("a"));
    EXPECT_EQ(map.Count(), 1);
    EXPECT_FALSE(map.IsReadOnly());
    // The pair type is written out to choose the overload that takes an entry, which throws even
    // though this entry is present.
    EXPECT_THROW(map.Remove(std::pair<std::string, std::int32_t>{"b", 6}), NotImplementedError);
    std::vector<std::pair<std::string, std::int32_t>> out;
    EXPECT_THROW(map.CopyTo(out, 0), NotImplementedError);
    map.Clear();
    EXPECT_EQ(map.Count(), 0);
}

TEST(ReorderableDictionary, EnumeratesInAddOrderAndReusesARemovedPlace) {
    String2IntMap map;
    map.Add("c", 3);
    map.Add("a", 1);
    map.Add("b", 2);
    EXPECT_EQ(map.Keys(), (std::vector<std::string>{"c", "a", "b"}));
    map.Remove("a");
    // "d" takes the place "a" left between "c" and "b" and is not put at the end.
    map.Add("d", 4);
    EXPECT_EQ(map.Keys(), (std::vector<std::string>{"c", "d", "b"}));
    EXPECT_EQ(map.Values(), (std::vector<std::int32_t>{3, 4, 2}));
    EXPECT_EQ(StoredKeys(map), (std::vector<std::string>{"c", "d", "b"}));

    // The place freed last is taken first.
    String2IntMap other;
    other.Add("x", 1);
    other.Add("y", 2);
    other.Add("z", 3);
    // Removing x frees the first place and removing z the third. p takes the third, freed last,
    // and q the first, which gives q, y, p.
    other.Remove("x");
    other.Remove("z");
    other.Add("p", 4);
    other.Add("q", 5);
    EXPECT_EQ(other.Keys(), (std::vector<std::string>{"q", "y", "p"}));
}

TEST(ReorderableDictionary, UntypedFormsCheckKeyAndType) {
    String2BoolMap map;
    map.AddUntyped(std::string("on"), true);
    EXPECT_TRUE(map.ContainsUntyped(std::string("on")));
    // A key of another type simply is not found, while an empty std::any counts as a null key and
    // throws.
    EXPECT_FALSE(map.ContainsUntyped(42));
    EXPECT_THROW(map.ContainsUntyped(std::any{}), ArgumentNullError);
    try {
        map.ContainsUntyped(std::any{});
    } catch (const ArgumentNullError& e) {
        EXPECT_EQ(e.ParamName(), "key");
    }
    EXPECT_EQ(std::any_cast<bool>(map.GetUntyped(std::string("on"))), true);
    // A missing key gives an empty std::any here, where at throws.
    EXPECT_FALSE(map.GetUntyped(std::string("off")).has_value());
    map.SetUntyped(std::string("on"), false);
    EXPECT_FALSE(map.at("on"));
    // any_cast wants the exact type, so the int 3 is not converted to bool. The count of 1 below
    // shows that nothing was added.
    EXPECT_THROW(map.AddUntyped(std::string("x"), 3), std::bad_any_cast);
    map.RemoveUntyped(7);  // another type: nothing removed
    EXPECT_EQ(map.Count(), 1);
    map.RemoveUntyped(std::string("on"));
    EXPECT_EQ(map.Count(), 0);
}

}  // namespace
}  // namespace Oxel::Collections::Reorderable
