// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace content {

// Cuts received text into whole STOMP frames: one WebSocket message may carry several frames, or part
// of one, and end-of-lines between frames are heart-beats.
class StompFrameReader {
  public:
    void Append(std::string_view text) { buffer_.append(text); }
    // The next whole frame's text, its closing NUL included.
    std::optional<std::string> Next();
    // Bytes held towards a frame not yet complete.
    std::size_t pending() const { return buffer_.size(); }
    void Clear() { buffer_.clear(); }

  private:
    std::string buffer_;
};

}  // namespace content
