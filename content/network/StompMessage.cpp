// SPDX-License-Identifier: MIT
#include "content/network/StompMessage.h"

#include <algorithm>

namespace content {

// Holds a frame as a command, a body and an ordered header list, with the shorter constructors
// delegating to the full one. Lookup is a linear, case-sensitive search, and both forms of Set
// share one routine so that parsing can fill a bare list under the same rule.
StompMessage::StompMessage(std::string command) : StompMessage(std::move(command), std::string()) {}

StompMessage::StompMessage(std::string command, std::string body)
    : StompMessage(std::move(command), std::move(body), HeaderList{}) {}

StompMessage::StompMessage(std::string command, std::string body, HeaderList headers)
    : Headers(std::move(headers)), Body(std::move(body)), Command(std::move(command)) {
    // Runs after the headers are in place, so a length passed in by the caller is overwritten. It
    // reads the member Body because the parameter has been moved from.
    Set("content-length", std::to_string(Body.size()));
}

std::string StompMessage::operator[](std::string_view name) const {
    auto it = std::find_if(Headers.begin(), Headers.end(), [&](const auto& h) { return h.first == name; });
    return it == Headers.end() ? std::string() : it->second;
}

bool StompMessage::Has(std::string_view name) const {
    return std::any_of(Headers.begin(), Headers.end(), [&](const auto& h) { return h.first == name; });
}

void StompMessage::Set(std::string_view name, std::string value) {
    Set(Headers, name, std::move(value));
}

void StompMessage::Set(HeaderList& headers, std::string_view name, std::string value) {
    auto it = std::find_if(headers.begin(), headers.end(), [&](const auto& h) { return h.first == name; });
    if (it == headers.end()) {
        headers.emplace_back(std::string(name), std::move(value));
    } else {
        it->second = std::move(value);
    }
}

}  // namespace content
