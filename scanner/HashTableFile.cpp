// SPDX-License-Identifier: MIT
#include "scanner/HashTableFile.h"

#include "engine/nrbf/Reader.h"
#include "engine/nrbf/Writer.h"

namespace scanner {

// The layout is written in the reader's and writer's own terms.
using namespace engine::nrbf;

namespace {

// Writes and reads the hash table as a .NET binary object stream: one root object whose four
// members refer to an array of labels and three arrays of byte arrays. Both directions take the
// member names from the same constants and both refuse hash arrays that don't match the labels in
// length. Writing hands out object ids before the objects themselves, because references precede
// what they point to.
constexpr const char* kHashArrayClass = "System.Byte[][]";
// The order matters: the writer pairs these names by position with its list of arrays, and the
// reader picks them by index. Changing it in one place alone would store hashes under the wrong
// name.
constexpr const char* kHashMembers[] = {"fullCardPHashes", "illustrationPHashes", "illustrationDHashes"};

void CheckLengths(std::size_t labels, std::size_t a, std::size_t b, std::size_t c) {
    if (a != labels || b != labels || c != labels)
        throw NrbfError("hash arrays hold " + std::to_string(a) + ", " + std::to_string(b) + " and " +
                        std::to_string(c) + " entries for " + std::to_string(labels) + " labels");
}

// Accepts only a one-dimensional array whose elements are themselves arrays. The member's name
// goes into each error text, so a refusal tells which array was at fault.
std::vector<std::vector<std::uint8_t>> ReadHashes(const ClassObject& root, const char* member) {
    const std::string what = std::string("hash table ") + member;
    const ArrayObject& outer = root.Member(member).AsArray(what);
    if (outer.lengths.size() != 1 || outer.IsPrimitive())
        throw NrbfError(what + ": expected a single-dimension array of byte arrays");
    std::vector<std::vector<std::uint8_t>> out;
    out.reserve(outer.elements.size());
    for (const Value& v : outer.elements) out.push_back(v.AsArray(what + " entry").Bytes(what + " entry"));
    return out;
}

}  // namespace

std::vector<std::uint8_t> WriteHashTable(const HashTableData& table, std::string_view libraryName) {
    // Checked before anything is written, since one count serves all four arrays below.
    CheckLengths(table.labels.size(), table.fullCardPHashes.size(), table.illustrationPHashes.size(),
                 table.illustrationDHashes.size());
    const std::vector<std::vector<std::uint8_t>>* hashes[] = {
        &table.fullCardPHashes, &table.illustrationPHashes, &table.illustrationDHashes};
    const auto count = static_cast<std::int32_t>(table.labels.size());

    Writer w;
    const std::int32_t rootId = w.NextId();
    w.Header(rootId);
    const std::int32_t libraryId = w.NextId();
    w.Library(libraryId, libraryName);
    ClassLayout layout{kHashTableClass, {{"labels", MemberType::StringArray()}}};
    for (const char* member : kHashMembers)
        layout.members.push_back({member, MemberType::SystemClass(kHashArrayClass)});
    w.Class(rootId, layout, libraryId);
    // These ids are reserved now because the root's member values, written next, are references to
    // arrays that follow later. The references must come in the layout's order, labels first.
    const std::int32_t labelsId = w.NextId();
    std::int32_t hashIds[3];
    for (std::int32_t& id : hashIds) id = w.NextId();
    w.Reference(labelsId);
    for (std::int32_t id : hashIds) w.Reference(id);

    w.ArrayOfStrings(labelsId, count);
    for (const std::string& label : table.labels) w.StringValue(label);
    // Ids of all the byte arrays, one hash kind after another. With 2 labels there are 6, and
    // entry 1 of the second kind sits at 1 * 2 + 1 = 3.
    std::vector<std::int32_t> innerIds;
    innerIds.reserve(3 * table.labels.size());
    for (int k = 0; k < 3; ++k) {
        w.Array(hashIds[k], count, MemberType::ArrayOf(PrimitiveType::Byte), BinaryArrayType::Jagged);
        for (std::int32_t i = 0; i < count; ++i) {
            innerIds.push_back(w.NextId());
            w.Reference(innerIds.back());
        }
    }
    // Walks the ids in the order they were handed out, so each byte array gets the id its outer
    // array already refers to.
    std::size_t next = 0;
    for (int k = 0; k < 3; ++k)
        for (const auto& hash : *hashes[k]) w.ArrayOfBytes(innerIds[next++], hash);
    w.End();
    return w.Take();
}

HashTableData ReadHashTable(std::span<const std::uint8_t> bytes) {
    const Stream stream = ReadStream(bytes);
    const ClassObject& root = stream.root.AsObject("hash table");
    // Tested before any member is looked up, so a stream of another class is reported as such and
    // not as a missing member.
    if (root.className() != kHashTableClass)
        throw NrbfError(std::string("hash table: expected class ") + kHashTableClass + ", found " +
                        root.className());
    HashTableData table;
    const ArrayObject& labels = root.Member("labels").AsArray("hash table labels");
    if (labels.lengths.size() != 1 || labels.IsPrimitive())
        throw NrbfError("hash table labels: expected a single-dimension array of strings");
    table.labels.reserve(labels.elements.size());
    for (const Value& v : labels.elements) table.labels.push_back(v.AsString("hash table label"));
    table.fullCardPHashes = ReadHashes(root, kHashMembers[0]);
    table.illustrationPHashes = ReadHashes(root, kHashMembers[1]);
    table.illustrationDHashes = ReadHashes(root, kHashMembers[2]);
    // Equal lengths are what lets callers use one index for all four arrays.
    CheckLengths(table.labels.size(), table.fullCardPHashes.size(), table.illustrationPHashes.size(),
                 table.illustrationDHashes.size());
    return table;
}

}  // namespace scanner
