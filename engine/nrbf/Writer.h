// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/nrbf/NrbfTypes.h"

namespace engine::nrbf {

// A class's name and members in the order they are written.
struct ClassLayout {
    std::string name;
    std::vector<std::pair<std::string, MemberType>> members;
};

// Writes one stream record by record. Ids come from one counter, advanced the way the .NET serialiser
// advances its own (every object, library and string it meets takes a number, even one met before),
// so that our streams match its bytes.
class Writer {
  public:
    std::int32_t NextId() {
        lastString_.reset();
        return nextId_++;
    }
    // A negative id for a value-type object written inline, from the same counter.
    std::int32_t NextInlineId() { return -NextId(); }

    void Header(std::int32_t rootId, std::int32_t headerId = -1);
    void Library(std::int32_t libraryId, std::string_view name);
    void Class(std::int32_t objectId, const ClassLayout& layout, std::int32_t libraryId);
    void SystemClass(std::int32_t objectId, const ClassLayout& layout);
    void ClassWithId(std::int32_t objectId, std::int32_t metadataId);
    void String(std::int32_t objectId, std::string_view value);
    // A string value: its record the first time, a reference to it afterwards.
    void StringValue(std::string_view value);
    void Reference(std::int32_t objectId);
    void Null();
    void Nulls(std::int32_t count);  // a run of null array elements, in the shortest record

    // Bare values of members declared primitive.
    void Int32(std::int32_t v) { Little(static_cast<std::uint32_t>(v), 4); }
    void UInt32(std::uint32_t v) { Little(v, 4); }
    void Byte(std::uint8_t v) { bytes_.push_back(v); }

    void ArrayOfInt32(std::int32_t objectId, std::span<const std::int32_t> values);
    void ArrayOfBytes(std::int32_t objectId, std::span<const std::uint8_t> values);
    void ArrayOfStrings(std::int32_t objectId, std::int32_t length);
    void ArrayOfObjects(std::int32_t objectId, std::int32_t length);
    // A one-dimensional array of any element type; its elements follow as records. Arrays of arrays are
    // Jagged.
    void Array(std::int32_t objectId, std::int32_t length, const MemberType& elementType,
               BinaryArrayType kind = BinaryArrayType::Single);
    void End();

    const std::vector<std::uint8_t>& bytes() const { return bytes_; }
    std::vector<std::uint8_t> Take() { return std::move(bytes_); }

  private:
    void Record(RecordType type) { bytes_.push_back(static_cast<std::uint8_t>(type)); }
    void Little(std::uint64_t v, int size);
    void Text(std::string_view s);
    void TypeInfo(const MemberType& type);
    void ClassInfo(std::int32_t objectId, const ClassLayout& layout);
    void MemberTypes(const ClassLayout& layout);

    std::vector<std::uint8_t> bytes_;
    std::int32_t nextId_ = 1;
    std::unordered_map<std::string, std::int32_t> strings_;
    std::optional<std::pair<std::string, std::int32_t>> lastString_;
};

}  // namespace engine::nrbf
