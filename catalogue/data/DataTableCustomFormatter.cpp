// SPDX-License-Identifier: MIT
#include "catalogue/data/DataTableCustomFormatter.h"

#include <algorithm>

#include "catalogue/data/Errors.h"
#include "catalogue/data/Utf8.h"

namespace catalogue::DataAccess {
namespace {

// Reads a binary card table into a DataTable. The stream holds the table name, the columns with
// their type names, a row count and then the cells row by row, each cell led by a marker byte.
// Deserialize picks one loader per column and runs the loaders in column order, writing straight
// into the table. The public delegates read the same cell format but return a CellRead, and both
// paths share the value readers. Nothing marks where a cell ends, so each reader must consume
// exactly its own bytes.
constexpr std::uint8_t kValueMarker = 0;
// Other marker values are treated in two ways: the delegates report NoValue, while the table
// loaders store a null.
constexpr std::uint8_t kNullMarker = 1;

// Reads the marker; true when a value follows.
template <class T>
bool ReadMarker(BinaryReader& reader, CellRead<T>& out) {
    // The marker is consumed in either case. When no value follows, out is already final and the
    // caller must read nothing more.
    const std::uint8_t marker = reader.ReadByte();
    if (marker == kValueMarker) return true;
    out = marker == kNullMarker ? CellRead<T>::Null() : CellRead<T>::None();
    return false;
}

template <class T>
CellRead<T> ReadFixed(BinaryReader& reader) {
    CellRead<T> cell;
    // A null cell is its marker alone, with no padding for the absent value.
    if (ReadMarker(reader, cell)) cell = CellRead<T>::Of(reader.ReadLittleEndian<T>());
    return cell;
}

template <class T, class F>
CellRead<T> ReadWith(BinaryReader& reader, F readValue) {
    CellRead<T> cell;
    // readValue runs only after a value marker, so it never has to deal with nulls.
    if (ReadMarker(reader, cell)) cell = CellRead<T>::Of(T(readValue(reader)));
    return cell;
}

// Any 64-bit tick count is accepted, negative ones included, unlike in ReadDateTimeValue.
TimeSpan ReadTimeSpan(BinaryReader& reader) {
    return TimeSpan{reader.ReadLittleEndian<std::int64_t>()};
}

// Loads one cell straight into the table, without the delegates' copies.
using CellLoader = void (*)(BinaryReader&, DataTable&, int);

template <class T>
void LoadFixed(BinaryReader& reader, DataTable& table, int column) {
    // For an Int32 column the bytes 00 05 00 00 00 load 5 and use five bytes; a single 01 loads a
    // null and uses one.
    const std::uint8_t marker = reader.ReadByte();
    if (marker == kValueMarker)
        table.LoadValue<T>(column, reader.ReadLittleEndian<T>());
    else
        table.LoadNull(column);
}

// The value reader is a template argument, not a parameter, so that each instantiation has the
// plain CellLoader signature.
template <class T, T (*Read)(BinaryReader&)>
void LoadWith(BinaryReader& reader, DataTable& table, int column) {
    const std::uint8_t marker = reader.ReadByte();
    if (marker == kValueMarker)
        table.LoadValue<T>(column, Read(reader));
    else
        table.LoadNull(column);
}

// Any non-zero byte counts as true, which is why Boolean does not go through LoadFixed.
void LoadBoolean(BinaryReader& reader, DataTable& table, int column) {
    const std::uint8_t marker = reader.ReadByte();
    if (marker == kValueMarker)
        table.LoadValue<bool>(column, reader.ReadByte() != 0);
    else
        table.LoadNull(column);
}

void LoadString(BinaryReader& reader, DataTable& table, int column) {
    const std::uint8_t marker = reader.ReadByte();
    if (marker != kValueMarker) {
        table.LoadNull(column);
        return;
    }
    const std::string_view bytes = DataTableCustomFormatter::ReadStringValue(reader);
    // Valid text, the usual case, is loaded without an intermediate string; only malformed bytes
    // pay for a repaired copy.
    if (IsValidUtf8(bytes))
        table.LoadString(column, bytes);
    else
        table.LoadString(column, ToValidUtf8(bytes));
}

void LoadByteArray(BinaryReader& reader, DataTable& table, int column) {
    const std::uint8_t marker = reader.ReadByte();
    if (marker == kValueMarker)
        table.LoadBytes(column, DataTableCustomFormatter::ReadByteArrayValue(reader));
    else
        table.LoadNull(column);
}

// Called once per column, so the switch on the type is not repeated for each cell.
CellLoader LoaderFor(ColumnType type) {
    switch (type) {
        case ColumnType::String:
            return &LoadString;
        case ColumnType::Boolean:
            return &LoadBoolean;
        case ColumnType::Byte:
        // A card category is stored as one byte, so it shares the Byte loader.
        case ColumnType::CardCategory:
            return &LoadFixed<std::uint8_t>;
        case ColumnType::SByte:
            return &LoadFixed<std::int8_t>;
        case ColumnType::Char:
            return &LoadWith<char16_t, &DataTableCustomFormatter::ReadCharValue>;
        case ColumnType::Int16:
            return &LoadFixed<std::int16_t>;
        case ColumnType::UInt16:
            return &LoadFixed<std::uint16_t>;
        case ColumnType::Int32:
            return &LoadFixed<std::int32_t>;
        case ColumnType::UInt32:
            return &LoadFixed<std::uint32_t>;
        case ColumnType::Int64:
            return &LoadFixed<std::int64_t>;
        case ColumnType::UInt64:
            return &LoadFixed<std::uint64_t>;
        case ColumnType::Single:
            return &LoadFixed<float>;
        case ColumnType::Double:
            return &LoadFixed<double>;
        case ColumnType::Decimal:
            return &LoadWith<Decimal, &DataTableCustomFormatter::ReadDecimalValue>;
        case ColumnType::Guid:
            return &LoadWith<Guid, &DataTableCustomFormatter::ReadGuidValue>;
        case ColumnType::DateTime:
            return &LoadWith<DateTime, &DataTableCustomFormatter::ReadDateTimeValue>;
        case ColumnType::TimeSpan:
            return &LoadWith<TimeSpan, &ReadTimeSpan>;
        case ColumnType::ByteArray:
            return &LoadByteArray;
    }
    // Reached only by a type without a case above. Deserialize calls the pointer without checking
    // it, so each type that ColumnTypeFromName can return needs a case.
    return nullptr;
}

}  // namespace

// Returns the raw bytes unvalidated; LoadString and the string delegate each make them valid UTF-8
// in their own way.
std::string_view DataTableCustomFormatter::ReadStringValue(BinaryReader& reader) {
    return reader.ReadStringBytes();
}

char16_t DataTableCustomFormatter::ReadCharValue(BinaryReader& reader) {
    // One UTF-16 unit written as UTF-8: at most three bytes; the lead byte says how many.
    const std::uint8_t lead = reader.ReadByte();
    if (lead < 0x80) return lead;
    // Lead C3 asks for one more byte and E2 for two. Continuation bytes and C0 or C1 cannot start
    // a character, and F0 upwards would need two UTF-16 units, so these give 0 and are refused.
    const std::size_t extra = lead >= 0xE0 && lead <= 0xEF ? 2 : (lead >= 0xC2 && lead <= 0xDF ? 1 : 0);
    if (extra == 0) throw StreamFormatError("A System.Char cell does not hold one UTF-8 encoded character.");
    const auto rest = reader.ReadBytes(extra);
    std::string bytes(1, static_cast<char>(lead));
    bytes.append(reinterpret_cast<const char*>(rest.data()), rest.size());
    std::size_t pos = 0;
    char32_t c;
    // The bytes must form one character and leave nothing over: C3 A8 decodes to U+00E8 with pos
    // at 2.
    if (!DecodeUtf8(bytes, pos, c) || pos != bytes.size())
        throw StreamFormatError("A System.Char cell does not hold one UTF-8 encoded character.");
    // Three UTF-8 bytes reach U+FFFF at most, so the cast loses nothing.
    return static_cast<char16_t>(c);
}

Decimal DataTableCustomFormatter::ReadDecimalValue(BinaryReader& reader) {
    Decimal d;
    d.lo = reader.ReadLittleEndian<std::uint32_t>();
    d.mid = reader.ReadLittleEndian<std::uint32_t>();
    d.hi = reader.ReadLittleEndian<std::uint32_t>();
    d.flags = reader.ReadLittleEndian<std::uint32_t>();
    // The mask lets through only the sign in bit 31 and the scale in bits 16 to 23. With lo = 1234
    // and flags = 0x00020000 the scale is 2 and the value 12.34; flags = 0x001D0000 means scale 29
    // and is refused.
    if ((d.flags & ~0x80FF0000u) != 0 || d.Scale() > 28)
        throw ArgumentError(
            "Decimal byte array constructor requires an array of length four containing valid decimal "
            "bytes.");
    return d;
}

Guid DataTableCustomFormatter::ReadGuidValue(BinaryReader& reader) {
    Guid g;
    // The first three fields are little-endian and the last eight bytes keep their order, so a
    // stream starting 33 22 11 00 55 44 77 66 reads as 00112233-4455-6677.
    g.data1 = reader.ReadLittleEndian<std::uint32_t>();
    g.data2 = reader.ReadLittleEndian<std::uint16_t>();
    g.data3 = reader.ReadLittleEndian<std::uint16_t>();
    const auto tail = reader.ReadBytes(8);
    std::copy(tail.begin(), tail.end(), g.data4.begin());
    return g;
}

DateTime DataTableCustomFormatter::ReadDateTimeValue(BinaryReader& reader) {
    const auto ticks = reader.ReadLittleEndian<std::int64_t>();
    // Both ends of the range are allowed.
    if (ticks < 0 || ticks > DateTime::kMaxTicks)
        throw ArgumentOutOfRangeError(
            "Ticks must be between DateTime.MinValue.Ticks and DateTime.MaxValue.Ticks. (Parameter 'ticks')",
            "ticks");
    return DateTime{ticks};
}

std::span<const std::uint8_t> DataTableCustomFormatter::ReadByteArrayValue(BinaryReader& reader) {
    const std::int32_t length = reader.ReadInt32();
    // Checked before the cast to size_t, which would turn -1 into a huge length. Zero is valid and
    // gives an empty array, distinct from a null cell.
    if (length < 0)
        throw ArgumentOutOfRangeError("Non-negative number required. (Parameter 'count')", "count");
    // A length beyond the stream's end fails instead of returning the bytes that are there.
    return reader.ReadBytes(static_cast<std::size_t>(length));
}

CellRead<std::string> DataTableCustomFormatter::SystemStringBinaryReaderDelegate(BinaryReader& reader) {
    // Malformed UTF-8 is repaired rather than refused, as in LoadString.
    return ReadWith<std::string>(reader, [](BinaryReader& r) { return ToValidUtf8(ReadStringValue(r)); });
}
CellRead<bool> DataTableCustomFormatter::SystemBooleanBinaryReaderDelegate(BinaryReader& reader) {
    return ReadWith<bool>(reader, [](BinaryReader& r) { return r.ReadByte() != 0; });
}
CellRead<std::uint8_t> DataTableCustomFormatter::SystemByteBinaryReaderDelegate(BinaryReader& reader) {
    return ReadFixed<std::uint8_t>(reader);
}
CellRead<std::int8_t> DataTableCustomFormatter::SystemSByteBinaryReaderDelegate(BinaryReader& reader) {
    return ReadFixed<std::int8_t>(reader);
}
CellRead<char16_t> DataTableCustomFormatter::SystemCharBinaryReaderDelegate(BinaryReader& reader) {
    return ReadWith<char16_t>(reader, &ReadCharValue);
}
CellRead<std::int16_t> DataTableCustomFormatter::SystemInt16BinaryReaderDelegate(BinaryReader& reader) {
    return ReadFixed<std::int16_t>(reader);
}
CellRead<std::uint16_t> DataTableCustomFormatter::SystemUInt16BinaryReaderDelegate(BinaryReader& reader) {
    return ReadFixed<std::uint16_t>(reader);
}
CellRead<std::int32_t> DataTableCustomFormatter::SystemInt32BinaryReaderDelegate(BinaryReader& reader) {
    return ReadFixed<std::int32_t>(reader);
}
CellRead<std::uint32_t> DataTableCustomFormatter::SystemUInt32BinaryReaderDelegate(BinaryReader& reader) {
    return ReadFixed<std::uint32_t>(reader);
}
CellRead<std::int64_t> DataTableCustomFormatter::SystemInt64BinaryReaderDelegate(BinaryReader& reader) {
    return ReadFixed<std::int64_t>(reader);
}
CellRead<std::uint64_t> DataTableCustomFormatter::SystemUInt64BinaryReaderDelegate(BinaryReader& reader) {
    return ReadFixed<std::uint64_t>(reader);
}
CellRead<float> DataTableCustomFormatter::SystemSingleBinaryReaderDelegate(BinaryReader& reader) {
    return ReadFixed<float>(reader);
}
CellRead<double> DataTableCustomFormatter::SystemDoubleBinaryReaderDelegate(BinaryReader& reader) {
    return ReadFixed<double>(reader);
}
CellRead<Decimal> DataTableCustomFormatter::SystemDecimalBinaryReaderDelegate(BinaryReader& reader) {
    return ReadWith<Decimal>(reader, &ReadDecimalValue);
}
CellRead<Guid> DataTableCustomFormatter::SystemGuidBinaryReaderDelegate(BinaryReader& reader) {
    return ReadWith<Guid>(reader, &ReadGuidValue);
}
CellRead<DateTime> DataTableCustomFormatter::SystemDateTimeBinaryReaderDelegate(BinaryReader& reader) {
    return ReadWith<DateTime>(reader, &ReadDateTimeValue);
}
CellRead<TimeSpan> DataTableCustomFormatter::SystemTimeSpanBinaryReaderDelegate(BinaryReader& reader) {
    return ReadWith<TimeSpan>(reader, &ReadTimeSpan);
}
CellRead<std::vector<std::uint8_t>> DataTableCustomFormatter::SystemByteArrayBinaryReaderDelegate(
    BinaryReader& reader) {
    return ReadWith<std::vector<std::uint8_t>>(reader, [](BinaryReader& r) {
        const auto bytes = ReadByteArrayValue(r);
        // Copied because the span refers to bytes the reader supplied, while the returned cell has
        // to own its data.
        return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
    });
}

std::unique_ptr<DataTable> DataTableCustomFormatter::Deserialize(std::span<const std::uint8_t> inputData,
                                                                 bool enableCompression) {
    // Declared outside the if because inputData, and then the reader, refer to this buffer for the
    // rest of the call.
    std::vector<std::uint8_t> decompressed;
    if (enableCompression) {
        decompressed = BufferedRealtimeCompressionEngine::Decompress(inputData);
        inputData = decompressed;
    }
    BinaryReader reader(inputData);
    auto table = std::make_unique<DataTable>();

    const auto name = SystemStringBinaryReaderDelegate(reader);
    // The name is a full cell with its own marker. A null is an error, but an unknown marker
    // leaves no value and gives an empty name.
    if (name.state == CellState::Null) throw InvalidCastError("System.DBNull", "System.String");
    table->SetTableName(name.value.value_or(std::string()));

    const std::int32_t columnCount = reader.ReadInt32();
    std::vector<CellLoader> loaders;
    for (std::int32_t c = 0; c < columnCount; ++c) {
        // Column and type names are bare strings without a marker byte.
        const std::string columnName = ToValidUtf8(reader.ReadStringBytes());
        const std::string_view typeName = reader.ReadStringBytes();
        const auto type = ColumnTypeFromName(typeName);
        if (!type)
            throw ArgumentOutOfRangeError(
                "The \"" + ToValidUtf8(typeName) +
                "\" type is not supported by this formatter during the deserialization "
                "of a DataTable object.");
        table->AddColumn(columnName, *type);
        // Kept in step with AddColumn, so a loader's index is also its column's index.
        loaders.push_back(LoaderFor(*type));
    }

    // A negative count reads no rows, as a counting loop does.
    const std::int32_t rowCount = reader.ReadInt32();
    if (rowCount <= 0) return table;
    // This also keeps the division below from having a zero divisor.
    if (loaders.empty()) throw StreamFormatError("A card table stream without columns cannot hold rows.");
    // Every cell takes at least its marker byte: reserve only for rows whose bytes can be there.
    table->Reserve(
        std::min<std::size_t>(static_cast<std::size_t>(rowCount), reader.Remaining() / loaders.size()));
    for (std::int32_t r = 0; r < rowCount; ++r) {
        // Cells are stored row by row and can be found only by reading those before them, so the
        // loaders must run in column order.
        for (std::size_t c = 0; c < loaders.size(); ++c) loaders[c](reader, *table, static_cast<int>(c));
        table->EndRow();
    }
    return table;
}

// Throws for any input, so Deserialize with enableCompression set fails before it reads the
// stream.
std::vector<std::uint8_t> BufferedRealtimeCompressionEngine::Decompress(std::span<const std::uint8_t>) {
    throw NotSupportedError("Compressed card table streams are not supported.");
}

}  // namespace catalogue::DataAccess
