// SPDX-License-Identifier: MIT
#include "engine/nrbf/Graph.h"

#include <bit>
#include <limits>

namespace engine::nrbf {
namespace {

// Typed access to a decoded object graph, where a request that doesn't match the stored type ends
// in an NrbfError instead of a silent conversion. A caller starts from a Value, asks for the kind
// it expects, then goes on to members by name or array elements by index. Numbers of all widths
// sit in one 64-bit word, signed ones sign-extended, and the primitive type decides how that word
// is read back. References and pointers handed out lead into objects the Stream owns, so they must
// not outlive it.
bool IsSigned(PrimitiveType t) {
    return t == PrimitiveType::SByte || t == PrimitiveType::Int16 || t == PrimitiveType::Int32 ||
           t == PrimitiveType::Int64 || t == PrimitiveType::TimeSpan || t == PrimitiveType::DateTime;
}

// Char and Boolean are in this group, so the integer accessors accept them as plain numbers.
bool IsUnsigned(PrimitiveType t) {
    return t == PrimitiveType::Byte || t == PrimitiveType::UInt16 || t == PrimitiveType::UInt32 ||
           t == PrimitiveType::UInt64 || t == PrimitiveType::Char || t == PrimitiveType::Boolean;
}

// Marked noreturn so that the accessors below can end in this call without a return value.
[[noreturn]] void WrongType(const Primitive& p, const char* wanted) {
    throw NrbfError(std::string("expected ") + wanted + ", found " + PrimitiveTypeName(p.type));
}

}  // namespace

bool Primitive::AsBool() const {
    if (type != PrimitiveType::Boolean) WrongType(*this, "Boolean");
    return bits != 0;
}

// A signed type is cast straight back because its bits were sign-extended. An unsigned one must
// fit: a UInt64 of 2^63 throws, while 2^63 - 1 passes.
std::int64_t Primitive::AsInt64() const {
    if (IsSigned(type)) return static_cast<std::int64_t>(bits);
    if (IsUnsigned(type) && bits <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
        return static_cast<std::int64_t>(bits);
    WrongType(*this, "a signed integer");
}

// A signed value passes when it isn't negative: Int32 5 gives 5, Int32 -1 throws.
std::uint64_t Primitive::AsUInt64() const {
    if (IsUnsigned(type)) return bits;
    if (IsSigned(type) && static_cast<std::int64_t>(bits) >= 0) return bits;
    WrongType(*this, "an unsigned integer");
}

// A Single uses the low 32 bits and is widened: 0x3F800000 becomes 1.0.
double Primitive::AsDouble() const {
    if (type == PrimitiveType::Double) return std::bit_cast<double>(bits);
    if (type == PrimitiveType::Single) return std::bit_cast<float>(static_cast<std::uint32_t>(bits));
    WrongType(*this, "Single or Double");
}

const char* KindName(Value::Kind kind) {
    switch (kind) {
        case Value::Kind::Null:
            return "null";
        case Value::Kind::Primitive:
            return "a primitive";
        case Value::Kind::String:
            return "a string";
        case Value::Kind::Object:
            return "a class object";
        case Value::Kind::Array:
            return "an array";
    }
    return "unknown";
}

namespace {

[[noreturn]] void WrongKind(std::string_view what, const char* wanted, Value::Kind found) {
    throw NrbfError(std::string(what) + ": expected " + wanted + ", found " + KindName(found));
}

}  // namespace

// The kind is compared first so that a mismatch raises NrbfError with `what` in its text, not
// std::bad_variant_access from std::get.
const Primitive& Value::AsPrimitive(std::string_view what) const {
    if (kind() != Kind::Primitive) WrongKind(what, "a primitive", kind());
    return std::get<Primitive>(data_);
}

const std::string& Value::AsString(std::string_view what) const {
    if (kind() != Kind::String) WrongKind(what, "a string", kind());
    return std::get<const StringObject*>(data_)->value;
}

const ClassObject& Value::AsObject(std::string_view what) const {
    if (kind() != Kind::Object) WrongKind(what, "a class object", kind());
    return *std::get<const ClassObject*>(data_);
}

const ArrayObject& Value::AsArray(std::string_view what) const {
    if (kind() != Kind::Array) WrongKind(what, "an array", kind());
    return *std::get<const ArrayObject*>(data_);
}

// Exact type match, unlike Primitive::AsInt64: an Int16 throws here even though its value would
// fit.
std::int32_t Value::AsInt32(std::string_view what) const {
    const Primitive& p = AsPrimitive(what);
    if (p.type != PrimitiveType::Int32)
        throw NrbfError(std::string(what) + ": expected Int32, found " + PrimitiveTypeName(p.type));
    return static_cast<std::int32_t>(p.bits);
}

std::uint32_t Value::AsUInt32(std::string_view what) const {
    const Primitive& p = AsPrimitive(what);
    if (p.type != PrimitiveType::UInt32)
        throw NrbfError(std::string(what) + ": expected UInt32, found " + PrimitiveTypeName(p.type));
    return static_cast<std::uint32_t>(p.bits);
}

std::int32_t Value::ObjectId() const {
    switch (kind()) {
        case Kind::String:
            return std::get<const StringObject*>(data_)->id;
        case Kind::Object:
            return std::get<const ClassObject*>(data_)->id;
        case Kind::Array:
            return std::get<const ArrayObject*>(data_)->id;
        default:
            return 0;
    }
}

// Linear search in declaration order, so the first of two equal names wins. The second bound keeps
// the index valid while `values` holds fewer entries than there are names.
const Value* ClassObject::Find(std::string_view member) const {
    const auto& names = metadata->memberNames;
    for (std::size_t i = 0; i < names.size() && i < values.size(); ++i)
        if (names[i] == member) return &values[i];
    return nullptr;
}

const Value& ClassObject::Member(std::string_view member) const {
    const Value* v = Find(member);
    if (!v) throw NrbfError("class " + className() + " has no member " + std::string(member));
    return *v;
}

// The bounds-checked at() throws std::out_of_range, not NrbfError, for a bad index. A Decimal's
// text is a view into this array's `decimals` and is valid only as long as that string.
Primitive ArrayObject::PrimitiveAt(std::size_t i) const {
    Primitive p;
    p.type = elementType.primitive;
    p.bits = primitives.at(i);
    if (p.type == PrimitiveType::Decimal) p.decimal = decimals.at(i);
    return p;
}

// Each element occupies a 64-bit word in `primitives`, so the copy narrows every word to one byte.
std::vector<std::uint8_t> ArrayObject::Bytes(std::string_view what) const {
    if (!IsPrimitive() || elementType.primitive != PrimitiveType::Byte)
        throw NrbfError(std::string(what) + ": expected an array of Byte");
    return std::vector<std::uint8_t>(primitives.begin(), primitives.end());
}

std::vector<std::int32_t> ArrayObject::Int32s(std::string_view what) const {
    if (!IsPrimitive() || elementType.primitive != PrimitiveType::Int32)
        throw NrbfError(std::string(what) + ": expected an array of Int32");
    std::vector<std::int32_t> out;
    out.reserve(primitives.size());
    // The cast keeps the low 32 bits, which undoes the sign extension: 0xFFFFFFFFFFFFFFFF becomes
    // -1.
    for (std::uint64_t b : primitives) out.push_back(static_cast<std::int32_t>(b));
    return out;
}

}  // namespace engine::nrbf
