// SPDX-License-Identifier: MIT
// STOMP frames as they arrive: the received text cut into frames (in two messages, split where the
// first byte says), each frame read.
#include <algorithm>

#include "content/network/StompFrameReader.h"
#include "content/network/StompMessageSerializer.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    if (size == 0) return 0;
    const auto text = fuzz::Text(data + 1, size - 1);
    const std::size_t cut = std::min<std::size_t>(data[0], text.size());
    content::StompFrameReader reader;
    for (const auto part : {text.substr(0, cut), text.substr(cut)}) {
        reader.Append(part);
        while (auto frame = reader.Next()) (void)content::StompMessageSerializer::Deserialize(*frame);
    }
    (void)content::StompMessageSerializer::FrameLength(text);
    return 0;
}
