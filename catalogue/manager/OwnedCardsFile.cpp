// SPDX-License-Identifier: MIT
#include "catalogue/manager/OwnedCardsFile.h"

#include <string_view>
#include <unordered_set>

#include "engine/nrbf/NrbfTypes.h"
#include "engine/nrbf/Reader.h"
#include "engine/nrbf/Writer.h"

namespace catalogue {

// The layout is written in the reader's and writer's own terms.
using namespace engine::nrbf;

namespace {

// Turns the owned cards into an NRBF stream and back. The writer emits the dictionary, its
// comparer, the array of pairs, the lists and last the item arrays; objects are referred to by id
// before their own records appear, so ids drawn in one pass must be used in the same order by the
// next. The reader walks the parsed objects from the root, checking class names, duplicate keys
// and list sizes on the way, and throws NrbfError at the first thing that does not fit.
const std::string kLib = std::string(", ") + kSystemLibrary;
const std::string kListName = "System.Collections.Generic.List`1[[System.Int32" + kLib + "]]";
const std::string kPairName =
    "System.Collections.Generic.KeyValuePair`2[[System.String" + kLib + "],[" + kListName + kLib + "]]";
const std::string kDictionaryName =
    "System.Collections.Generic.Dictionary`2[[System.String" + kLib + "],[" + kListName + kLib + "]]";
const char* const kComparerName = "System.Collections.Generic.InternalStringComparer";

// The bucket counts a dictionary grows through: the smallest prime of the table at least twice the count.
constexpr std::int32_t kPrimes[] = {
    3,       7,       11,      17,      23,      29,     37,      47,      59,      71,      89,
    107,     131,     163,     197,     239,     293,    353,     431,     521,     631,     761,
    919,     1103,    1327,    1597,    1931,    2333,   2801,    3371,    4049,    4861,    5839,
    7013,    8419,    10103,   12143,   14591,   17519,  21023,   25229,   30293,   36353,   43627,
    52361,   62851,   75431,   90523,   108631,  130363, 156437,  187751,  225307,  270371,  324449,
    389357,  467237,  560689,  672827,  807403,  968897, 1162687, 1395263, 1674319, 2009191, 2411033,
    2893249, 3471899, 4166287, 4999559, 5999471, 7199369};

// Trial division by odd numbers up to the square root; the 64-bit type keeps d * d from
// overflowing for candidates in the 32-bit range.
bool IsPrime(std::int64_t n) {
    if ((n & 1) == 0) return n == 2;
    for (std::int64_t d = 3; d * d <= n; d += 2)
        if (n % d == 0) return false;
    return true;
}

std::int32_t GetPrime(std::int64_t min) {
    for (std::int32_t p : kPrimes)
        if (p >= min) return p;
    // Past the end of the table the search goes on over odd numbers only, which is why the start
    // is forced odd.
    for (std::int64_t n = min | 1; n < 0x7FFFFFFF; n += 2)
        if (IsPrime(n) && (n - 1) % 101 != 0) return static_cast<std::int32_t>(n);
    return static_cast<std::int32_t>(min);
}

// Replays the growth of a dictionary filled one entry at a time instead of taking a prime for the
// final count. Eight entries start with size 3, grow at count 3 to GetPrime(6) = 7 and at count 7
// to GetPrime(14) = 17, so the result is 17.
std::int32_t BucketCount(std::size_t entries) {
    if (entries == 0) return 0;
    std::int32_t size = GetPrime(0);
    for (std::size_t count = 0; count < entries; ++count)
        if (static_cast<std::size_t>(size) == count) size = GetPrime(2 * static_cast<std::int64_t>(count));
    return size;
}

// The name up to its type arguments, so that streams from other library versions still match.
std::string_view BaseName(std::string_view name) {
    // Without a bracket find gives npos, and substr then keeps the whole name.
    return name.substr(0, name.find('['));
}

// Compares the base name only, so the type arguments are not checked here; wrong contents show up
// when the members are read.
const ClassObject& ExpectClass(const Value& v, std::string_view base, std::string_view what) {
    const ClassObject& o = v.AsObject(what);
    if (BaseName(o.className()) != base)
        throw NrbfError(std::string(what) + ": expected class " + std::string(base) + ", found " +
                        o.className());
    return o;
}

}  // namespace

std::vector<std::uint8_t> WriteOwnedCards(const OwnedCardsData& sets) {
    const auto count = static_cast<std::int32_t>(sets.size());
    Writer w;
    const std::int32_t rootId = w.NextId();
    w.Header(rootId);
    ClassLayout dictionary{kDictionaryName,
                           {{"Version", MemberType::Of(PrimitiveType::Int32)},
                            {"Comparer", MemberType::SystemClass(kComparerName)},
                            {"HashSize", MemberType::Of(PrimitiveType::Int32)}}};
    // An empty dictionary leaves this member out of its layout altogether, and ReadOwnedCards
    // takes the absence as no sets.
    if (count > 0) dictionary.members.push_back({"KeyValuePairs", MemberType::SystemClass(kPairName + "[]")});
    w.SystemClass(rootId, dictionary);
    // Both ids are drawn before their records are written, because the root's members refer to
    // them first.
    const std::int32_t comparerId = w.NextId();
    const std::int32_t pairsId = count > 0 ? w.NextId() : 0;
    w.Int32(count);  // a fresh dictionary changed once per entry added
    w.Reference(comparerId);
    w.Int32(BucketCount(sets.size()));
    if (count > 0) w.Reference(pairsId);

    w.SystemClass(comparerId, {kComparerName, {}});
    if (count == 0) {
        w.End();
        return w.Take();
    }

    w.Array(pairsId, count, MemberType::SystemClass(kPairName));
    const ClassLayout pair{kPairName,
                           {{"key", MemberType::String()}, {"value", MemberType::SystemClass(kListName)}}};
    // Filled while the pairs are written: each pair only refers to its list, and the list records
    // follow once the whole array is done.
    std::vector<std::int32_t> listIds;
    listIds.reserve(sets.size());
    std::int32_t pairMetadataId = 0;
    for (const auto& [key, numbers] : sets) {
        const std::int32_t pairId = w.NextInlineId();
        // The first pair carries the full class layout and later pairs name it by that pair's id;
        // 0 means that no layout has been written yet.
        if (pairMetadataId == 0) {
            w.SystemClass(pairId, pair);
            pairMetadataId = pairId;
        } else {
            w.ClassWithId(pairId, pairMetadataId);
        }
        w.StringValue(key);
        listIds.push_back(w.NextId());
        w.Reference(listIds.back());
    }

    const ClassLayout list{kListName,
                           {{"_items", MemberType::ArrayOf(PrimitiveType::Int32)},
                            {"_size", MemberType::Of(PrimitiveType::Int32)},
                            {"_version", MemberType::Of(PrimitiveType::Int32)}}};
    // Lists without numbers share the one empty item array, as lists copied from empty sets do.
    std::vector<std::int32_t> itemIds;
    std::int32_t emptyItemsId = 0;
    for (std::size_t i = 0; i < sets.size(); ++i) {
        // As with the pairs, the first list record defines the layout that the others refer to.
        if (i == 0)
            w.SystemClass(listIds[i], list);
        else
            w.ClassWithId(listIds[i], listIds[0]);
        const bool empty = sets[i].second.empty();
        std::int32_t itemsId = empty && emptyItemsId != 0 ? emptyItemsId : 0;
        if (itemsId == 0) {
            itemsId = w.NextId();
            itemIds.push_back(itemsId);
            if (empty) emptyItemsId = itemsId;
        } else {
            // The id is drawn and dropped, so a list sharing the empty array uses up as many ids
            // as one with its own.
            w.NextId();
        }
        w.Reference(itemsId);
        w.Int32(static_cast<std::int32_t>(sets[i].second.size()));
        w.Int32(0);
    }
    // Walks the sets in the same order as the list pass, so that next stays in step with itemIds.
    // Lists {1,2}, {}, {}, {5} give three ids: one for {1,2}, one shared empty array and one for
    // {5}. The second empty list is therefore skipped here without advancing next.
    std::size_t next = 0;
    bool emptyWritten = false;
    for (const auto& [key, numbers] : sets) {
        if (numbers.empty()) {
            if (emptyWritten) continue;
            emptyWritten = true;
        }
        w.ArrayOfInt32(itemIds[next++], numbers);
    }
    w.End();
    return w.Take();
}

OwnedCardsData ReadOwnedCards(std::span<const std::uint8_t> bytes) {
    const Stream stream = ReadStream(bytes);
    const ClassObject& root =
        ExpectClass(stream.root, "System.Collections.Generic.Dictionary`2", "owned cards dictionary");
    OwnedCardsData out;
    const Value* pairs = root.Find("KeyValuePairs");
    if (!pairs || pairs->IsNull()) return out;
    const ArrayObject& array = pairs->AsArray("owned cards pairs");
    // The loop below needs a flat run of objects, so arrays of primitives and arrays of several
    // dimensions are refused first.
    if (array.lengths.size() != 1 || array.IsPrimitive())
        throw NrbfError("owned cards pairs: expected a single-dimension array of pairs");
    out.reserve(array.elements.size());
    std::unordered_set<std::string> keys;
    for (const Value& element : array.elements) {
        const ClassObject& pair =
            ExpectClass(element, "System.Collections.Generic.KeyValuePair`2", "owned cards pair");
        const std::string& key = pair.Member("key").AsString("owned cards key");
        // Keys are compared exactly: "A1" twice is an error, while "A1" and "a1" pass as two sets.
        if (!keys.insert(key).second) throw NrbfError("owned cards: set " + key + " appears twice");
        const ClassObject& list = ExpectClass(pair.Member("value"), "System.Collections.Generic.List`1",
                                              "owned cards of set " + key);
        const std::vector<std::int32_t> items =
            list.Member("_items").AsArray("owned cards items").Int32s("owned cards items");
        // The item array is the list's storage and may be longer than the list: four items with
        // size 3 hold three card numbers and one spare slot.
        const std::int32_t size = list.Member("_size").AsInt32("owned cards list size");
        // Must be checked before the copy below, whose end iterator would otherwise leave the
        // array.
        if (size < 0 || static_cast<std::size_t>(size) > items.size())
            throw NrbfError("owned cards of set " + key + ": size " + std::to_string(size) +
                            " does not fit " + std::to_string(items.size()) + " items");
        out.emplace_back(key, std::vector<std::int32_t>(items.begin(), items.begin() + size));
    }
    return out;
}

}  // namespace catalogue
