// SPDX-License-Identifier: MIT
#include "content/network/StompFrameReader.h"

#include "content/network/StompMessageSerializer.h"

namespace content {

// Turns appended text into frames, one for each call of Next; callers repeat the call until it
// returns none, and an incomplete frame stays in buffer_ for the next Append.
std::optional<std::string> StompFrameReader::Next() {
    const auto start = buffer_.find_first_not_of("\r\n");
    if (start == std::string::npos) {
        buffer_.clear();
        return std::nullopt;
    }
    buffer_.erase(0, start);
    const auto length = StompMessageSerializer::FrameLength(buffer_);
    if (!length) return std::nullopt;
    std::string frame = buffer_.substr(0, *length);
    buffer_.erase(0, *length);
    return frame;
}

}  // namespace content
