// SPDX-License-Identifier: MIT
// Rich-text markup.
#include "engine/ui/RichText.h"
#include "fuzz/FuzzSupport.h"

// Gives the same input to the markup parser, tag stripper and colour parser; with no catch, any
// exception reaches the fuzzer.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    const auto text = fuzz::Text(data, size);
    (void)engine::RichText::Parse(text);
    (void)engine::RichText::StripTags(text);
    (void)engine::RichText::ParseColor(text);
    return 0;
}
