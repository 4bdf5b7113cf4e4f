// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>

#include "catalogue/data/Errors.h"

namespace catalogue::DataAccess {

// A little-endian cursor over a byte string. Every read checks the bytes are there before it
// touches them, so a cut or lying stream fails with an error instead of reading past the end.
class BinaryReader {
  public:
    explicit BinaryReader(std::span<const std::uint8_t> bytes) : data_(bytes.data()), size_(bytes.size()) {}

    std::size_t Remaining() const { return size_ - pos_; }
    std::size_t Position() const { return pos_; }

    std::uint8_t ReadByte() {
        Need(1);
        return data_[pos_++];
    }

    template <class T>
    T ReadLittleEndian() {
        Need(sizeof(T));
        T value;
        std::memcpy(&value, data_ + pos_, sizeof(T));  // the platforms we build for are little-endian
        pos_ += sizeof(T);
        return value;
    }

    std::int32_t ReadInt32() { return ReadLittleEndian<std::int32_t>(); }

    std::span<const std::uint8_t> ReadBytes(std::size_t count) {
        Need(count);
        std::span<const std::uint8_t> out(data_ + pos_, count);
        pos_ += count;
        return out;
    }

    // A length in 7-bit groups, least significant first; at most five bytes, as for any int32.
    std::int32_t Read7BitEncodedInt();

    // A length-prefixed UTF-8 string, returned as its raw bytes.
    std::string_view ReadStringBytes();

  private:
    void Need(std::size_t count) const {
        if (count > size_ - pos_) throw StreamFormatError("Unable to read beyond the end of the stream.");
    }

    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

}  // namespace catalogue::DataAccess
