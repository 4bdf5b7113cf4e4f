// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "content/network/StompMessage.h"

namespace content {

// The text form of a STOMP frame: the command line, "name:value" header lines, an empty line, the body
// and one NUL.
class StompMessageSerializer {
  public:
    static std::string Serialize(const StompMessage& message);
    // End-of-lines before the command (heart-beats between frames) are skipped. A header line splits at
    // its first colon. With a "content-length" the body is exactly that many bytes; without one it runs
    // to the first NUL, less any trailing CR and LF.
    static StompMessage Deserialize(std::string_view text);
    // The length of the whole frame that text starts with, its closing NUL included; none while the
    // frame is still incomplete.
    static std::optional<std::size_t> FrameLength(std::string_view text);
};

}  // namespace content
