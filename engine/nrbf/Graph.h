// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/nrbf/NrbfTypes.h"

namespace engine::nrbf {

struct StringObject;
struct ClassObject;
struct ArrayObject;

// One primitive value: integers, bool, char (code point) and tick counts in bits; Single and Double as
// their bit patterns; Decimal views the text the stream holds (owned by the Stream).
struct Primitive {
    PrimitiveType type = PrimitiveType::Null;
    std::uint64_t bits = 0;
    std::string_view decimal;

    bool AsBool() const;
    std::int64_t AsInt64() const;    // any signed or unsigned integer type that fits
    std::uint64_t AsUInt64() const;  // any integer type that is not negative
    double AsDouble() const;         // Single or Double
};

// A member value or array element: null, a primitive, or an object of the graph (references resolved).
class Value {
  public:
    enum class Kind { Null, Primitive, String, Object, Array };

    Value() = default;
    explicit Value(Primitive p) : data_(std::move(p)) {}
    explicit Value(const StringObject* s) : data_(s) {}
    explicit Value(const ClassObject* o) : data_(o) {}
    explicit Value(const ArrayObject* a) : data_(a) {}

    Kind kind() const { return static_cast<Kind>(data_.index()); }
    bool IsNull() const { return kind() == Kind::Null; }

    // Each throws NrbfError naming `what` when the value is of another kind.
    const Primitive& AsPrimitive(std::string_view what = "value") const;
    const std::string& AsString(std::string_view what = "value") const;
    const ClassObject& AsObject(std::string_view what = "value") const;
    const ArrayObject& AsArray(std::string_view what = "value") const;
    std::int32_t AsInt32(std::string_view what = "value") const;
    std::uint32_t AsUInt32(std::string_view what = "value") const;

    // Identity of the object behind the value, 0 for null and primitives; lets walkers spot cycles.
    std::int32_t ObjectId() const;

  private:
    std::variant<std::monostate, Primitive, const StringObject*, const ClassObject*, const ArrayObject*>
        data_;
};

const char* KindName(Value::Kind kind);

struct StringObject {
    std::int32_t id = 0;
    std::string value;
};

// Member names and types as a class record declares them; several objects may share one.
struct ClassMetadata {
    std::string name;
    std::string libraryName;  // empty for system classes
    bool systemClass = false;
    bool hasMemberTypes = false;
    std::vector<std::string> memberNames;
    std::vector<MemberType> memberTypes;  // empty unless hasMemberTypes
};

struct ClassObject {
    std::int32_t id = 0;
    std::shared_ptr<const ClassMetadata> metadata;
    std::vector<Value> values;  // in the order of metadata->memberNames

    const std::string& className() const { return metadata->name; }
    const std::string& libraryName() const { return metadata->libraryName; }
    const std::vector<std::string>& memberNames() const { return metadata->memberNames; }
    // Null when the class has no such member.
    const Value* Find(std::string_view member) const;
    // Throws NrbfError naming the class and the member when it is missing.
    const Value& Member(std::string_view member) const;
};

struct ArrayObject {
    std::int32_t id = 0;
    BinaryArrayType arrayType = BinaryArrayType::Single;
    std::vector<std::int32_t> lengths;      // one per dimension
    std::vector<std::int32_t> lowerBounds;  // one per dimension in offset arrays, else empty (all zero)
    MemberType elementType;
    // Elements in row-major order: primitive arrays fill `primitives`, every other array `elements`.
    std::vector<Value> elements;
    std::vector<std::uint64_t> primitives;  // bits as in Primitive
    std::vector<std::string> decimals;      // Decimal arrays only, parallel to `primitives`

    bool IsPrimitive() const { return elementType.binaryType == BinaryType::Primitive; }
    std::size_t size() const { return IsPrimitive() ? primitives.size() : elements.size(); }
    Primitive PrimitiveAt(std::size_t i) const;
    // Copies of a primitive array's elements; throw NrbfError when the element type differs.
    std::vector<std::uint8_t> Bytes(std::string_view what = "array") const;
    std::vector<std::int32_t> Int32s(std::string_view what = "array") const;
};

// One decoded stream: the root value and the objects it owns.
class Stream {
  public:
    Stream() = default;
    Stream(Stream&&) = default;
    Stream& operator=(Stream&&) = default;
    Stream(const Stream&) = delete;
    Stream& operator=(const Stream&) = delete;

    Value root;
    std::int32_t headerId = 0;
    std::size_t objectCount() const { return strings_.size() + classes_.size() + arrays_.size(); }

    StringObject& NewString() { return strings_.emplace_back(); }
    ClassObject& NewClass() { return classes_.emplace_back(); }
    ArrayObject& NewArray() { return arrays_.emplace_back(); }
    std::string& NewText() { return texts_.emplace_back(); }

  private:
    // Deques keep element addresses stable, so values can point at objects while the stream grows.
    std::deque<StringObject> strings_;
    std::deque<ClassObject> classes_;
    std::deque<ArrayObject> arrays_;
    std::deque<std::string> texts_;
};

}  // namespace engine::nrbf
