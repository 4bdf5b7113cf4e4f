// SPDX-License-Identifier: MIT
#include "engine/nrbf/Writer.h"

namespace engine::nrbf {

// Builds a stream by appending to one byte buffer: a type byte opens a record and its fields
// follow, integers lowest byte first. Nothing already written is patched later, so the order of
// calls is the order of the stream. Ids come from the caller, except in StringValue, which draws
// them from the shared counter. The class methods and the string, object and general array methods
// write only the opening part, so the caller must follow them with the member values or elements.
void Writer::Little(std::uint64_t v, int size) {
    for (int i = 0; i < size; ++i) bytes_.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// The byte length goes first, seven bits at a time from the low end, with the high bit set while
// more follows. A length of 300 gives 0xAC 0x02; an empty string still writes a single zero byte.
void Writer::Text(std::string_view s) {
    std::uint64_t n = s.size();
    do {
        std::uint8_t b = n & 0x7F;
        n >>= 7;
        if (n) b |= 0x80;
        bytes_.push_back(b);
    } while (n);
    bytes_.insert(bytes_.end(), s.begin(), s.end());
}

void Writer::Header(std::int32_t rootId, std::int32_t headerId) {
    Record(RecordType::SerializedStreamHeader);
    Int32(rootId);
    Int32(headerId);
    Int32(1);
    Int32(0);
}

void Writer::Library(std::int32_t libraryId, std::string_view name) {
    Record(RecordType::BinaryLibrary);
    Int32(libraryId);
    Text(name);
}

// Writes what the type's tag alone can't say; types that reach the default case add no bytes.
void Writer::TypeInfo(const MemberType& type) {
    switch (type.binaryType) {
        case BinaryType::Primitive:
        case BinaryType::PrimitiveArray:
            bytes_.push_back(static_cast<std::uint8_t>(type.primitive));
            break;
        case BinaryType::SystemClass:
            Text(type.className);
            break;
        case BinaryType::Class:
            Text(type.className);
            Int32(type.libraryId);
            break;
        default:
            break;
    }
}

void Writer::ClassInfo(std::int32_t objectId, const ClassLayout& layout) {
    Int32(objectId);
    Text(layout.name);
    Int32(static_cast<std::int32_t>(layout.members.size()));
    for (const auto& member : layout.members) Text(member.first);
}

// Two passes, because the tags of all members come before the extra details of the first; merging
// the loops would interleave them and change the format.
void Writer::MemberTypes(const ClassLayout& layout) {
    for (const auto& member : layout.members)
        bytes_.push_back(static_cast<std::uint8_t>(member.second.binaryType));
    for (const auto& member : layout.members) TypeInfo(member.second);
}

void Writer::Class(std::int32_t objectId, const ClassLayout& layout, std::int32_t libraryId) {
    Record(RecordType::ClassWithMembersAndTypes);
    ClassInfo(objectId, layout);
    MemberTypes(layout);
    Int32(libraryId);
}

void Writer::SystemClass(std::int32_t objectId, const ClassLayout& layout) {
    Record(RecordType::SystemClassWithMembersAndTypes);
    ClassInfo(objectId, layout);
    MemberTypes(layout);
}

// Reuses the layout already written for the object metadataId, so no names or types are repeated
// and the values must follow in that layout's order.
void Writer::ClassWithId(std::int32_t objectId, std::int32_t metadataId) {
    Record(RecordType::ClassWithId);
    Int32(objectId);
    Int32(metadataId);
}

void Writer::String(std::int32_t objectId, std::string_view value) {
    Record(RecordType::BinaryObjectString);
    Int32(objectId);
    Text(value);
}

void Writer::StringValue(std::string_view value) {
    // The same string twice in a row costs no number; met again later it still takes one.
    if (lastString_ && lastString_->first == value) {
        Reference(lastString_->second);
        return;
    }
    // A number is used up even if the string turns out to be known. With the counter at 5, writing
    // "a", "b", "a" takes 5, 6 and 7, and the last call writes a reference to 5.
    const std::int32_t id = nextId_++;
    // For a known string emplace keeps the old entry, so the iterator gives the id its record was
    // written with, not the new one.
    const auto [it, isNew] = strings_.emplace(std::string(value), id);
    lastString_.emplace(std::string(value), it->second);
    if (isNew)
        String(id, value);
    else
        Reference(it->second);
}

void Writer::Reference(std::int32_t objectId) {
    Record(RecordType::MemberReference);
    Int32(objectId);
}

void Writer::Null() {
    Record(RecordType::ObjectNull);
}

void Writer::Nulls(std::int32_t count) {
    // Zero or a negative count writes nothing.
    if (count <= 0) return;
    if (count == 1) {
        Null();
    } else if (count < 256) {
        // Counts from 2 to 255 fit in one byte; 256 and up need the four-byte form.
        Record(RecordType::ObjectNullMultiple256);
        Byte(static_cast<std::uint8_t>(count));
    } else {
        Record(RecordType::ObjectNullMultiple);
        Int32(count);
    }
}

void Writer::ArrayOfInt32(std::int32_t objectId, std::span<const std::int32_t> values) {
    Record(RecordType::ArraySinglePrimitive);
    Int32(objectId);
    Int32(static_cast<std::int32_t>(values.size()));
    bytes_.push_back(static_cast<std::uint8_t>(PrimitiveType::Int32));
    for (std::int32_t v : values) Int32(v);
}

void Writer::ArrayOfBytes(std::int32_t objectId, std::span<const std::uint8_t> values) {
    Record(RecordType::ArraySinglePrimitive);
    Int32(objectId);
    Int32(static_cast<std::int32_t>(values.size()));
    bytes_.push_back(static_cast<std::uint8_t>(PrimitiveType::Byte));
    bytes_.insert(bytes_.end(), values.begin(), values.end());
}

void Writer::ArrayOfStrings(std::int32_t objectId, std::int32_t length) {
    Record(RecordType::ArraySingleString);
    Int32(objectId);
    Int32(length);
}

void Writer::ArrayOfObjects(std::int32_t objectId, std::int32_t length) {
    Record(RecordType::ArraySingleObject);
    Int32(objectId);
    Int32(length);
}

void Writer::Array(std::int32_t objectId, std::int32_t length, const MemberType& elementType,
                   BinaryArrayType kind) {
    Record(RecordType::BinaryArray);
    Int32(objectId);
    bytes_.push_back(static_cast<std::uint8_t>(kind));
    // One dimension, hence exactly one length after it.
    Int32(1);
    Int32(length);
    bytes_.push_back(static_cast<std::uint8_t>(elementType.binaryType));
    TypeInfo(elementType);
}

void Writer::End() {
    Record(RecordType::MessageEnd);
}

}  // namespace engine::nrbf
