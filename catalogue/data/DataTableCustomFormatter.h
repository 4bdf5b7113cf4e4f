// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "catalogue/data/BinaryReader.h"
#include "catalogue/data/CellRead.h"
#include "catalogue/table/DataTable.h"

namespace catalogue::DataAccess {

// Reads the card table stream into a data table. Failures throw; no partial table is returned.
class DataTableCustomFormatter {
  public:
    static std::unique_ptr<DataTable> Deserialize(std::span<const std::uint8_t> inputData,
                                                  bool enableCompression);

    // One reader per column type name: marker 0 reads the value, 1 is null, any other marker is no
    // value (the column default, null).
    static CellRead<std::string> SystemStringBinaryReaderDelegate(BinaryReader& reader);
    static CellRead<bool> SystemBooleanBinaryReaderDelegate(BinaryReader& reader);
    static CellRead<std::uint8_t> SystemByteBinaryReaderDelegate(BinaryReader& reader);
    static CellRead<std::int8_t> SystemSByteBinaryReaderDelegate(BinaryReader& reader);
    static CellRead<char16_t> SystemCharBinaryReaderDelegate(BinaryReader& reader);
    static CellRead<std::int16_t> SystemInt16BinaryReaderDelegate(BinaryReader& reader);
    static CellRead<std::uint16_t> SystemUInt16BinaryReaderDelegate(BinaryReader& reader);
    static CellRead<std::int32_t> SystemInt32BinaryReaderDelegate(BinaryReader& reader);
    static CellRead<std::uint32_t> SystemUInt32BinaryReaderDelegate(BinaryReader& reader);
    static CellRead<std::int64_t> SystemInt64BinaryReaderDelegate(BinaryReader& reader);
    static CellRead<std::uint64_t> SystemUInt64BinaryReaderDelegate(BinaryReader& reader);
    static CellRead<float> SystemSingleBinaryReaderDelegate(BinaryReader& reader);
    static CellRead<double> SystemDoubleBinaryReaderDelegate(BinaryReader& reader);
    static CellRead<Decimal> SystemDecimalBinaryReaderDelegate(BinaryReader& reader);
    static CellRead<Guid> SystemGuidBinaryReaderDelegate(BinaryReader& reader);
    static CellRead<DateTime> SystemDateTimeBinaryReaderDelegate(BinaryReader& reader);
    static CellRead<TimeSpan> SystemTimeSpanBinaryReaderDelegate(BinaryReader& reader);
    static CellRead<std::vector<std::uint8_t>> SystemByteArrayBinaryReaderDelegate(BinaryReader& reader);

    // Value readers after a marker 0; the loader uses them to skip the copies the delegates make.
    static std::string_view ReadStringValue(BinaryReader& reader);
    static char16_t ReadCharValue(BinaryReader& reader);
    static Decimal ReadDecimalValue(BinaryReader& reader);
    static Guid ReadGuidValue(BinaryReader& reader);
    static DateTime ReadDateTimeValue(BinaryReader& reader);
    static std::span<const std::uint8_t> ReadByteArrayValue(BinaryReader& reader);
};

// The optional decompression step of the stream. No caller turns it on, and this build carries no
// decompressor: Decompress throws NotSupportedError.
class BufferedRealtimeCompressionEngine {
  public:
    static std::vector<std::uint8_t> Decompress(std::span<const std::uint8_t> bytes);
};

}  // namespace catalogue::DataAccess
