// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace catalogue::DataAccess {

// Decodes the code point at pos and moves pos past it. An ill-formed sequence (bad lead or
// continuation byte, overlong form, surrogate, above U+10FFFF, cut short) returns false and moves
// pos past the maximal bad prefix, as standard decoders do before substituting U+FFFD.
bool DecodeUtf8(std::string_view text, std::size_t& pos, char32_t& out);

std::string EncodeUtf8(char32_t c);
void AppendUtf8(std::string& out, char32_t c);

bool IsValidUtf8(std::string_view bytes);

// The text with every ill-formed sequence replaced by U+FFFD; returns the input unchanged when valid.
std::string ToValidUtf8(std::string_view bytes);

}  // namespace catalogue::DataAccess
