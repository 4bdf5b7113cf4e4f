// SPDX-License-Identifier: MIT
#include "engine/nrbf/Reader.h"

#include <algorithm>
#include <limits>
#include <string>
#include <unordered_map>

namespace engine::nrbf {
namespace {

// Decodes a binary record stream into a Stream of linked objects in one forward pass. Parser::Run
// checks the header, then reads records until the end marker; ReadObject picks the reader for a
// class, string or array, and members and elements come back through ReadItem, which may recurse
// into ReadObject. Each object is registered under its id as it is met, while references are only
// noted and are filled in after the last record, so they may point forward or form cycles. Lengths
// and counts are checked against the bytes left or the limits before storage is sized by them, and
// a broken rule throws NrbfError, which abandons the parse.
std::string At(std::size_t offset) {
    return " at offset " + std::to_string(offset);
}

// A null run inside an array stands for `nulls` elements; elsewhere it is an error.
struct Item {
    // Left null for a reference record too, until ResolveReferences fills the slot.
    Value value;
    std::int64_t nulls = 0;
    bool isNullRun = false;
};

// A slot to fill once all objects are known. It is kept as container and index, not as a pointer
// to the element, because an array's vector may reallocate while it grows.
struct PendingReference {
    std::vector<Value>* container;
    std::size_t index;
    std::int32_t id;
    std::size_t offset;
};

class Parser {
  public:
    // `offset` must not exceed the size of `bytes`, or the unsigned subtraction below wraps;
    // ReadStream checks this first. `bytes` and `limits` are not copied, so both must outlive the
    // parser.
    Parser(std::span<const std::uint8_t> bytes, std::size_t offset, const ReaderLimits& limits)
        : bytes_(bytes), pos_(offset), limits_(limits) {
        // Large tables hold an object every few dozen bytes; growing the id map step by step costs more
        // than the whole parse.
        objects_.reserve(std::min((bytes.size() - offset) / 16, limits.maxObjects));
    }

    // Can run once per parser, since it moves the stream out at the end. Errors about the header
    // name the offset where the stream starts.
    Stream Run() {
        const std::size_t start = pos_;
        if (ReadByte() != static_cast<std::uint8_t>(RecordType::SerializedStreamHeader))
            throw NrbfError("stream does not start with a header record" + At(start));
        // Kept as a number for now, because the root object's record comes later in the stream.
        const std::int32_t rootId = ReadInt32();
        stream_.headerId = ReadInt32();
        const std::int32_t major = ReadInt32();
        const std::int32_t minor = ReadInt32();
        if (major != 1 || minor != 0)
            throw NrbfError("unsupported format version " + std::to_string(major) + "." +
                            std::to_string(minor) + At(start));
        for (;;) {
            const std::size_t recordStart = pos_;
            const auto type = static_cast<RecordType>(ReadByte());
            // The position is now just past the marker, which is where a following stream in the
            // same buffer starts.
            if (type == RecordType::MessageEnd) break;
            if (type == RecordType::BinaryLibrary) {
                ReadLibrary(recordStart);
                continue;
            }
            // References, nulls and typed primitives need a slot to go into, and at the top level
            // there is none. The object's value is dropped after the read because Register has
            // already made it reachable by id.
            if (!DefinesObject(type))
                throw NrbfError("record type " + std::to_string(static_cast<int>(type)) +
                                " cannot stand at the top level" + At(recordStart));
            (void)ReadObject(type, recordStart);
        }
        // Must come after the loop: a reference may name an object defined in a later record.
        ResolveReferences();
        const auto root = objects_.find(rootId);
        if (root == objects_.end())
            throw NrbfError("root object " + std::to_string(rootId) + " is missing from the stream");
        stream_.root = root->second;
        // Values hold raw pointers into the stream's deques. Moving a deque hands over its
        // storage, so these pointers stay good in the returned Stream.
        return std::move(stream_);
    }

    // After Run, the offset of the first byte behind the stream.
    std::size_t position() const { return pos_; }

  private:
    // Used for top-level records and for nested ones in ReadItem, so both places accept the same
    // object records. A type listed here also needs a case in ReadObject.
    static bool DefinesObject(RecordType type) {
        switch (type) {
            case RecordType::ClassWithId:
            case RecordType::SystemClassWithMembers:
            case RecordType::ClassWithMembers:
            case RecordType::SystemClassWithMembersAndTypes:
            case RecordType::ClassWithMembersAndTypes:
            case RecordType::BinaryObjectString:
            case RecordType::BinaryArray:
            case RecordType::ArraySinglePrimitive:
            case RecordType::ArraySingleObject:
            case RecordType::ArraySingleString:
                return true;
            default:
                return false;
        }
    }

    // --- bytes -------------------------------------------------------------------------------------

    std::size_t Left() const { return bytes_.size() - pos_; }

    // Compares with what is left rather than adding to the position, so a huge `n` can't overflow.
    // Together with the check in ReadString this keeps the position at or below the end, which
    // Left depends on.
    void Need(std::size_t n) {
        if (n > Left())
            throw NrbfError("stream ends early: " + std::to_string(n) + " bytes needed" + At(pos_) + ", " +
                            std::to_string(Left()) + " left");
    }

    std::uint8_t ReadByte() {
        Need(1);
        return bytes_[pos_++];
    }

    // Assembles the value byte by byte, lowest first, so the result doesn't depend on the host's
    // byte order. The bytes 2C 01 give 0x012C = 300; FF FF read as std::int16_t gives -1.
    template <typename T>
    T ReadLittle() {
        Need(sizeof(T));
        std::uint64_t v = 0;
        for (std::size_t i = 0; i < sizeof(T); ++i)
            v |= static_cast<std::uint64_t>(bytes_[pos_ + i]) << (8 * i);
        pos_ += sizeof(T);
        return static_cast<T>(v);
    }

    std::int32_t ReadInt32() { return ReadLittle<std::int32_t>(); }

    // A negative count must stop here, because callers cast the result to std::size_t, where -1
    // would become a huge number.
    std::int32_t ReadCount(const char* what) {
        const std::size_t at = pos_;
        const std::int32_t n = ReadInt32();
        if (n < 0) throw NrbfError(std::string("negative ") + what + " " + std::to_string(n) + At(at));
        return n;
    }

    // The length comes first, seven bits per byte with the lowest group leading, and a set top bit
    // means another byte follows. AC 02 gives 0x2C + (2 << 7) = 300.
    std::string ReadString() {
        const std::size_t at = pos_;
        std::uint32_t length = 0;
        for (int i = 0;; ++i) {
            const std::uint8_t b = ReadByte();
            // The fifth byte may hold three bits at most, so the length stays below 2^31. The mask
            // includes the continuation bit, so a sixth byte is never read.
            if (i == 4 && (b & 0xF8) != 0) throw NrbfError("string length is out of range" + At(at));
            length |= static_cast<std::uint32_t>(b & 0x7F) << (7 * i);
            if ((b & 0x80) == 0) break;
        }
        // Checked before the string is built, so a false length can't cause a large allocation.
        if (length > Left())
            throw NrbfError("string of " + std::to_string(length) + " bytes" + At(at) +
                            " runs past the end (" + std::to_string(Left()) + " bytes left)");
        std::string s(reinterpret_cast<const char*>(bytes_.data() + pos_), length);
        pos_ += length;
        return s;
    }

    // One UTF-8 encoded character, as the format stores Char values.
    std::uint64_t ReadChar() {
        // The lead byte gives the number of continuation bytes and the top bits of the code point;
        // each continuation byte adds six bits. E2 82 AC goes from 2 to 130 to 0x20AC.
        const std::size_t at = pos_;
        const std::uint8_t lead = ReadByte();
        int extra = 0;
        std::uint32_t cp = lead;
        if (lead >= 0xF0 && lead < 0xF8) {
            extra = 3;
            cp = lead & 0x07;
        } else if (lead >= 0xE0) {
            extra = lead < 0xF0 ? 2 : -1;
            cp = lead & 0x0F;
        } else if (lead >= 0xC0) {
            extra = 1;
            cp = lead & 0x1F;
        } else if (lead >= 0x80) {
            // 80 to BF are continuation bytes and can't start a character.
            extra = -1;
        }
        if (extra < 0) throw NrbfError("invalid UTF-8 character" + At(at));
        for (int i = 0; i < extra; ++i) {
            const std::uint8_t b = ReadByte();
            if ((b & 0xC0) != 0x80) throw NrbfError("invalid UTF-8 character" + At(at));
            cp = (cp << 6) | (b & 0x3F);
        }
        return cp;
    }

    // Null and String are refused by default because ReadPrimitiveBits has no value to read for
    // them.
    PrimitiveType ReadPrimitiveType(bool allowStringAndNull = false) {
        const std::size_t at = pos_;
        const auto t = static_cast<PrimitiveType>(ReadByte());
        if (!IsValidPrimitive(t) ||
            (!allowStringAndNull && (t == PrimitiveType::Null || t == PrimitiveType::String)))
            throw NrbfError("unknown primitive type " + std::to_string(static_cast<int>(t)) + At(at));
        return t;
    }

    // Reads an untyped primitive; Decimal text goes to `decimal`.
    std::uint64_t ReadPrimitiveBits(PrimitiveType type, std::string* decimal) {
        // `decimal` must point to a string when the type is Decimal; the other types don't touch
        // it.
        switch (type) {
            case PrimitiveType::Boolean:
            case PrimitiveType::Byte:
                return ReadByte();
            case PrimitiveType::SByte:
                // Sign-extended to 64 bits, as are Int16 and Int32 below, so that Primitive can
                // read any signed type with one cast. The byte FE is stored as 0xFFFFFFFFFFFFFFFE,
                // which is -2.
                return static_cast<std::uint64_t>(
                    static_cast<std::int64_t>(static_cast<std::int8_t>(ReadByte())));
            case PrimitiveType::Char:
                return ReadChar();
            case PrimitiveType::Decimal:
                *decimal = ReadString();
                return 0;
            case PrimitiveType::Int16:
                return static_cast<std::uint64_t>(static_cast<std::int64_t>(ReadLittle<std::int16_t>()));
            case PrimitiveType::Int32:
                return static_cast<std::uint64_t>(static_cast<std::int64_t>(ReadLittle<std::int32_t>()));
            case PrimitiveType::UInt16:
                return ReadLittle<std::uint16_t>();
            case PrimitiveType::UInt32:
            // A Single stays a bit pattern in the low half of the word; converting it to a number
            // here would break Primitive::AsDouble.
            case PrimitiveType::Single:
                return ReadLittle<std::uint32_t>();
            case PrimitiveType::Int64:
            case PrimitiveType::UInt64:
            case PrimitiveType::Double:
            case PrimitiveType::TimeSpan:
            case PrimitiveType::DateTime:
                return ReadLittle<std::uint64_t>();
            default:
                throw NrbfError("primitive type " + std::to_string(static_cast<int>(type)) + " has no value" +
                                At(pos_));
        }
    }

    Primitive ReadPrimitive(PrimitiveType type) {
        Primitive p;
        p.type = type;
        if (type == PrimitiveType::Decimal) {
            // The Primitive only views its Decimal text, so the string needs an owner that keeps
            // it at a fixed address. The stream's deque does so even for short strings stored
            // inside the string object itself.
            std::string& text = stream_.NewText();
            p.bits = ReadPrimitiveBits(type, &text);
            p.decimal = text;
        } else {
            p.bits = ReadPrimitiveBits(type, nullptr);
        }
        return p;
    }

    // --- bookkeeping --------------------------------------------------------------------------------

    void CountObject() {
        // Called before the stream creates the object, so the limit also bounds what gets
        // allocated.
        if (++objectCount_ > limits_.maxObjects)
            throw NrbfError("more than " + std::to_string(limits_.maxObjects) + " objects" + At(pos_));
    }

    // One running total for the whole stream: declared member names, the member values of objects
    // that reuse metadata, and the elements of non-primitive arrays all add to it.
    void CountElements(std::size_t n) {
        elementCount_ += n;
        if (elementCount_ > limits_.maxElements)
            throw NrbfError("more than " + std::to_string(limits_.maxElements) + " values" + At(pos_));
    }

    // emplace leaves an existing entry alone and reports false, so a second definition is an error
    // and can't redirect references to the first.
    void Register(std::int32_t id, Value value, std::size_t at) {
        if (!objects_.emplace(id, std::move(value)).second)
            throw NrbfError("object id " + std::to_string(id) + " is defined twice" + At(at));
    }

    // Bounds the recursion, and with it the call stack. Class members and non-primitive arrays
    // each take a level; strings and primitive arrays don't, as they contain no records.
    struct DepthGuard {
        explicit DepthGuard(Parser& p) : parser(p) {
            if (++parser.depth_ > parser.limits_.maxDepth)
                throw NrbfError("records nested deeper than " + std::to_string(parser.limits_.maxDepth) +
                                At(parser.pos_));
        }
        ~DepthGuard() { --parser.depth_; }
        Parser& parser;
    };

    // --- records ------------------------------------------------------------------------------------

    void ReadLibrary(std::size_t at) {
        // Library ids have a map of their own, so a library and an object may use the same number.
        const std::int32_t id = ReadInt32();
        std::string name = ReadString();
        if (!libraries_.emplace(id, std::move(name)).second)
            throw NrbfError("library id " + std::to_string(id) + " is defined twice" + At(at));
    }

    // A library must be read before the class that names it: unlike object references, this lookup
    // isn't postponed.
    const std::string& Library(std::int32_t id, std::size_t at) {
        const auto it = libraries_.find(id);
        if (it == libraries_.end()) throw NrbfError("unknown library id " + std::to_string(id) + At(at));
        return it->second;
    }

    // Reads only the extra data that follows a kind byte, which the caller has already consumed;
    // `at` is that byte's offset. Four kinds have no extra data.
    MemberType ReadTypeInfo(BinaryType type, std::size_t at) {
        MemberType m;
        m.binaryType = type;
        switch (type) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray:
                m.primitive = ReadPrimitiveType();
                break;
            case BinaryType::SystemClass:
                m.className = ReadString();
                break;
            case BinaryType::Class:
                m.className = ReadString();
                m.libraryId = ReadInt32();
                break;
            case BinaryType::String:
            case BinaryType::Object:
            case BinaryType::ObjectArray:
            case BinaryType::StringArray:
                break;
            default:
                throw NrbfError("unknown member type " + std::to_string(static_cast<int>(type)) + At(at));
        }
        return m;
    }

    // The object id goes out separately because it belongs to this one object, while the metadata
    // may be shared by many.
    std::shared_ptr<ClassMetadata> ReadClassInfo(std::int32_t& objectId) {
        auto meta = std::make_shared<ClassMetadata>();
        objectId = ReadInt32();
        meta->name = ReadString();
        const std::size_t countAt = pos_;
        const std::int32_t count = ReadCount("member count");
        // Every member name takes at least its length byte.
        if (static_cast<std::size_t>(count) > Left())
            throw NrbfError("member count " + std::to_string(count) + At(countAt) + " runs past the end");
        // Counted before the names are reserved, so the element limit applies to the declaration
        // as well.
        CountElements(static_cast<std::size_t>(count));
        meta->memberNames.reserve(static_cast<std::size_t>(count));
        for (std::int32_t i = 0; i < count; ++i) meta->memberNames.push_back(ReadString());
        return meta;
    }

    // The kind bytes of all members come first, then the extra data in the same order, hence two
    // loops. For an Int32 member followed by a String member the bytes are 0, 1, 8: two kinds,
    // then the primitive type of the first.
    void ReadMemberTypes(ClassMetadata& meta) {
        const std::size_t n = meta.memberNames.size();
        Need(n);
        const std::size_t kindsAt = pos_;
        std::vector<BinaryType> kinds(n);
        for (std::size_t i = 0; i < n; ++i) kinds[i] = static_cast<BinaryType>(ReadByte());
        meta.memberTypes.reserve(n);
        for (std::size_t i = 0; i < n; ++i) meta.memberTypes.push_back(ReadTypeInfo(kinds[i], kindsAt + i));
        meta.hasMemberTypes = true;
    }

    // The type byte has been read already; `at` is its offset and is used in messages.
    Value ReadObject(RecordType type, std::size_t at) {
        switch (type) {
            case RecordType::ClassWithId:
            case RecordType::SystemClassWithMembers:
            case RecordType::ClassWithMembers:
            case RecordType::SystemClassWithMembersAndTypes:
            case RecordType::ClassWithMembersAndTypes:
                return ReadClass(type, at);
            case RecordType::BinaryObjectString: {
                CountObject();
                StringObject& s = stream_.NewString();
                s.id = ReadInt32();
                s.value = ReadString();
                // A pointer into the stream's deque, so it stays valid as more strings are added.
                Value v(&s);
                Register(s.id, v, at);
                return v;
            }
            case RecordType::BinaryArray:
                return ReadBinaryArray(at);
            case RecordType::ArraySinglePrimitive:
            case RecordType::ArraySingleObject:
            case RecordType::ArraySingleString:
                return ReadSingleArray(type, at);
            default:
                throw NrbfError("record type " + std::to_string(static_cast<int>(type)) +
                                " is not an object" + At(at));
        }
    }

    Value ReadClass(RecordType type, std::size_t at) {
        CountObject();
        ClassObject& obj = stream_.NewClass();
        if (type == RecordType::ClassWithId) {
            obj.id = ReadInt32();
            const std::size_t metaAt = pos_;
            const std::int32_t metadataId = ReadInt32();
            // Metadata is stored under the id of the object that brought it, so this id names an
            // earlier class object, not a separate class number.
            const auto it = metadata_.find(metadataId);
            if (it == metadata_.end())
                throw NrbfError("class record reuses the metadata of unknown object " +
                                std::to_string(metadataId) + At(metaAt));
            obj.metadata = it->second;
            // The record is short but creates a value per member, so these count towards the limit
            // each time metadata is reused.
            CountElements(obj.metadata->memberNames.size());
        } else {
            std::int32_t id = 0;
            auto meta = ReadClassInfo(id);
            obj.id = id;
            meta->systemClass = type == RecordType::SystemClassWithMembers ||
                                type == RecordType::SystemClassWithMembersAndTypes;
            if (type == RecordType::SystemClassWithMembersAndTypes ||
                type == RecordType::ClassWithMembersAndTypes)
                ReadMemberTypes(*meta);
            // The library id comes after the member types, so this has to follow ReadMemberTypes.
            // System class records carry no library id.
            if (!meta->systemClass) {
                const std::size_t libAt = pos_;
                meta->libraryName = Library(ReadInt32(), libAt);
            }
            obj.metadata = meta;
        }
        // Stored before the members are read, because a nested object may reuse this metadata, as
        // when a list node contains the next node. An object that reuses metadata is entered too,
        // so later records can name either id.
        if (!metadata_.emplace(obj.id, obj.metadata).second)
            throw NrbfError("object id " + std::to_string(obj.id) + " is defined twice" + At(at));
        Value self(&obj);
        // Registering before the members are read means that a nested object with the same id is
        // the one reported as the duplicate.
        Register(obj.id, self, at);

        const ClassMetadata& meta = *obj.metadata;
        DepthGuard guard(*this);
        const std::size_t n = meta.memberNames.size();
        // Sized once up front. Pending references keep a pointer to this vector, which holds
        // because the object sits in a deque and doesn't move when nested objects are created.
        obj.values.resize(n);
        for (std::size_t i = 0; i < n; ++i) {
            // A member declared as primitive is stored as its bare value with no record type byte.
            // Without declared types every member is a record, so it goes through ReadItem.
            if (meta.hasMemberTypes && meta.memberTypes[i].binaryType == BinaryType::Primitive) {
                obj.values[i] = Value(ReadPrimitive(meta.memberTypes[i].primitive));
                continue;
            }
            const std::size_t itemAt = pos_;
            Item item = ReadItem(obj.values, i);
            // A run covers several slots, while each member needs a value of its own.
            if (item.isNullRun) throw NrbfError("a run of nulls stands for a class member" + At(itemAt));
            obj.values[i] = std::move(item.value);
        }
        return self;
    }

    // A member value or array element written as a record of its own.
    Item ReadItem(std::vector<Value>& container, std::size_t index) {
        // Loops because library records may come before the actual item; they fill no slot.
        for (;;) {
            const std::size_t at = pos_;
            const auto type = static_cast<RecordType>(ReadByte());
            switch (type) {
                case RecordType::BinaryLibrary:
                    ReadLibrary(at);
                    continue;
                case RecordType::MemberPrimitiveTyped: {
                    const PrimitiveType pt = ReadPrimitiveType();
                    return {Value(ReadPrimitive(pt))};
                }
                case RecordType::MemberReference: {
                    const std::int32_t id = ReadInt32();
                    // Noted even if the target is already known, so that backward and forward
                    // references take the same path. The slot stays null until then.
                    pending_.push_back({&container, index, id, at});
                    return {};
                }
                case RecordType::ObjectNull:
                    return {};
                case RecordType::ObjectNullMultiple256:
                    // The count is a single byte here and a 32-bit integer in the next case. Both
                    // leave it to the caller to decide whether the run fits.
                    return {Value(), ReadByte(), true};
                case RecordType::ObjectNullMultiple:
                    return {Value(), ReadCount("null count"), true};
                default:
                    if (DefinesObject(type)) return {ReadObject(type, at)};
                    throw NrbfError("unknown or misplaced record type " +
                                    std::to_string(static_cast<int>(type)) + At(at));
            }
        }
    }

    void ReadPrimitiveElements(ArrayObject& array, std::size_t count, std::size_t at) {
        // A size of 0 marks a variable-length type, whose values take at least one byte each.
        const int size = PrimitiveSize(array.elementType.primitive);
        const std::size_t minSize = size == 0 ? 1 : static_cast<std::size_t>(size);
        // Dividing avoids an overflow in count * size. With 100 bytes left, 25 Int32 elements pass
        // and 26 throw before anything is allocated.
        if (count > Left() / minSize)
            throw NrbfError("array of " + std::to_string(count) + " " +
                            PrimitiveTypeName(array.elementType.primitive) + " elements" + At(at) +
                            " runs past the end (" + std::to_string(Left()) + " bytes left)");
        array.primitives.resize(count);
        const bool decimal = array.elementType.primitive == PrimitiveType::Decimal;
        // Kept parallel to `primitives`, whose word is 0 for each Decimal.
        if (decimal) array.decimals.resize(count);
        for (std::size_t i = 0; i < count; ++i)
            array.primitives[i] =
                ReadPrimitiveBits(array.elementType.primitive, decimal ? &array.decimals[i] : nullptr);
    }

    void ReadItemElements(ArrayObject& array, std::size_t count, std::size_t at) {
        // Comes before the reserve, so an array over the limit is refused before it takes memory.
        CountElements(count);
        // Null runs let few bytes stand for many elements, so reserve only what the bytes could hold.
        array.elements.reserve(std::min(count, Left()));
        DepthGuard guard(*this);
        while (array.elements.size() < count) {
            const std::size_t itemAt = pos_;
            const std::size_t index = array.elements.size();
            // The slot is added before the read and is still the last one afterwards, because
            // nested records fill containers of their own.
            array.elements.emplace_back();
            Item item = ReadItem(array.elements, index);
            if (!item.isNullRun) {
                array.elements.back() = std::move(item.value);
                continue;
            }
            // A run replaces the slot added for a single item. With 5 elements and 2 already read,
            // a run of 3 takes the size from 2 to 5; a run of 4 or of 0 throws.
            array.elements.pop_back();
            if (item.nulls < 1 || static_cast<std::size_t>(item.nulls) > count - index)
                throw NrbfError("run of " + std::to_string(item.nulls) + " nulls" + At(itemAt) +
                                " does not fit the array's " + std::to_string(count - index) +
                                " open elements");
            array.elements.resize(index + static_cast<std::size_t>(item.nulls));
        }
    }

    // Requires the element type to be set, since it decides which of the array's two stores is
    // filled.
    void ReadElements(ArrayObject& array, std::size_t count, std::size_t at) {
        if (array.IsPrimitive())
            ReadPrimitiveElements(array, count, at);
        else
            ReadItemElements(array, count, at);
    }

    Value ReadSingleArray(RecordType type, std::size_t at) {
        CountObject();
        ArrayObject& array = stream_.NewArray();
        array.id = ReadInt32();
        const std::int32_t length = ReadCount("array length");
        array.lengths = {length};
        if (type == RecordType::ArraySinglePrimitive)
            array.elementType = MemberType::Of(ReadPrimitiveType());
        else if (type == RecordType::ArraySingleString)
            array.elementType = MemberType::String();
        else
            array.elementType = MemberType::Object();
        // Registered before its elements are read, so an element that reuses the array's id is
        // reported as a duplicate.
        Value self(&array);
        Register(array.id, self, at);
        ReadElements(array, static_cast<std::size_t>(length), at);
        return self;
    }

    Value ReadBinaryArray(std::size_t at) {
        CountObject();
        ArrayObject& array = stream_.NewArray();
        array.id = ReadInt32();
        const std::size_t typeAt = pos_;
        const std::uint8_t kind = ReadByte();
        if (kind > static_cast<std::uint8_t>(BinaryArrayType::RectangularOffset))
            throw NrbfError("unknown array kind " + std::to_string(kind) + At(typeAt));
        array.arrayType = static_cast<BinaryArrayType>(kind);
        const std::size_t rankAt = pos_;
        const std::int32_t rank = ReadInt32();
        const bool multi = array.arrayType == BinaryArrayType::Rectangular ||
                           array.arrayType == BinaryArrayType::RectangularOffset;
        // Only the rectangular kinds may have more than one dimension; a jagged array is a
        // one-dimensional array whose elements are arrays.
        if (rank < 1 || rank > 32 || (!multi && rank != 1))
            throw NrbfError("array rank " + std::to_string(rank) + " is out of range" + At(rankAt));
        std::uint64_t total = 1;
        for (std::int32_t i = 0; i < rank; ++i) {
            const std::int32_t n = ReadCount("array length");
            array.lengths.push_back(n);
            total *= static_cast<std::uint64_t>(n);
            // Tested after each factor. Both operands are then below 2^31, so the product stays
            // below 2^62 and can't wrap in 64 bits. Lengths 3 and 4 give 12 elements; a length of
            // 0 gives an empty array.
            if (total > std::numeric_limits<std::int32_t>::max())
                throw NrbfError("array of more than 2^31 elements" + At(at));
        }
        const bool offsets = array.arrayType == BinaryArrayType::SingleOffset ||
                             array.arrayType == BinaryArrayType::JaggedOffset ||
                             array.arrayType == BinaryArrayType::RectangularOffset;
        // The lower bounds form a block of their own after all the lengths, so they can't be read
        // in the loop above. They may be negative and don't change the element count.
        if (offsets)
            for (std::int32_t i = 0; i < rank; ++i) array.lowerBounds.push_back(ReadInt32());
        const std::size_t elemAt = pos_;
        array.elementType = ReadTypeInfo(static_cast<BinaryType>(ReadByte()), elemAt);
        Value self(&array);
        Register(array.id, self, at);
        ReadElements(array, static_cast<std::size_t>(total), at);
        return self;
    }

    void ResolveReferences() {
        // By now every vector has its final size, so the stored index is valid. Only pointers are
        // written, so an object may refer to itself or to one that contains it.
        for (const PendingReference& ref : pending_) {
            const auto it = objects_.find(ref.id);
            if (it == objects_.end())
                throw NrbfError("reference to missing object " + std::to_string(ref.id) + At(ref.offset));
            (*ref.container)[ref.index] = it->second;
        }
    }

    std::span<const std::uint8_t> bytes_;
    std::size_t pos_;
    // A reference, not a copy: the caller's limits must live as long as the parser.
    const ReaderLimits& limits_;
    Stream stream_;
    // Every object by id; the values point into `stream_`, which owns the objects.
    std::unordered_map<std::int32_t, Value> objects_;
    std::unordered_map<std::int32_t, std::shared_ptr<const ClassMetadata>> metadata_;
    std::unordered_map<std::int32_t, std::string> libraries_;
    std::vector<PendingReference> pending_;
    std::size_t objectCount_ = 0;
    std::size_t elementCount_ = 0;
    int depth_ = 0;
};

}  // namespace

// `offset` moves past the stream only on success; if the parse throws, it keeps its old value.
Stream ReadStream(std::span<const std::uint8_t> bytes, std::size_t& offset, const ReaderLimits& limits) {
    if (offset > bytes.size())
        throw NrbfError("stream offset " + std::to_string(offset) + " is past the end");
    Parser parser(bytes, offset, limits);
    Stream s = parser.Run();
    offset = parser.position();
    return s;
}

// Bytes after the end marker are left unread and are no error here.
Stream ReadStream(std::span<const std::uint8_t> bytes, const ReaderLimits& limits) {
    std::size_t offset = 0;
    return ReadStream(bytes, offset, limits);
}

// Reads streams that lie back to back. One failure throws and discards those already read, so the
// caller gets all `count` streams or none; a count of 0 gives an empty vector.
std::vector<Stream> ReadStreams(std::span<const std::uint8_t> bytes, std::size_t count,
                                const ReaderLimits& limits) {
    if (count > limits.maxStreams)
        throw NrbfError("more than " + std::to_string(limits.maxStreams) + " streams asked for");
    std::vector<Stream> out;
    out.reserve(count);
    std::size_t offset = 0;
    for (std::size_t i = 0; i < count; ++i) {
        // Tells a missing stream, named by its number counted from 1, from one that is cut short,
        // which fails inside ReadStream with a byte offset.
        if (offset == bytes.size())
            throw NrbfError("stream " + std::to_string(i + 1) + " of " + std::to_string(count) +
                            " is missing");
        out.push_back(ReadStream(bytes, offset, limits));
    }
    return out;
}

}  // namespace engine::nrbf
