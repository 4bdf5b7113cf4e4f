// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace content {

// One STOMP frame. Headers keep the order in which each name was first set; every constructor sets
// "content-length" to the body's length in bytes.
class StompMessage {
  public:
    using HeaderList = std::vector<std::pair<std::string, std::string>>;

    explicit StompMessage(std::string command);
    StompMessage(std::string command, std::string body);
    StompMessage(std::string command, std::string body, HeaderList headers);

    // The value, or the empty text when the header is absent.
    std::string operator[](std::string_view name) const;
    bool Has(std::string_view name) const;
    // Replaces the value in place, or appends the header.
    void Set(std::string_view name, std::string value);
    static void Set(HeaderList& headers, std::string_view name, std::string value);

    HeaderList Headers;
    std::string Body;
    std::string Command;
};

}  // namespace content
