// SPDX-License-Identifier: MIT
#include "telemetry/datadog/DataDogPayloadBuilder.h"

#include "telemetry/datadog/GeneralFloatText.h"

namespace Oxel::DataDog {

namespace {

// Bytes of the UTF-8 sequence at `at`; a byte that starts no valid sequence counts as one character.
size_t SequenceLength(const std::string& text, size_t at) {
    // The high bits of the lead byte give the length: 0xC3 shifted right by 5 is 0x6, so two
    // bytes.
    const auto lead = static_cast<unsigned char>(text[at]);
    size_t length = lead < 0x80           ? 1
                    : (lead >> 5) == 0x6  ? 2
                    : (lead >> 4) == 0xE  ? 3
                    : (lead >> 3) == 0x1E ? 4
                                          : 1;
    // A sequence cut off by the end of the text counts byte by byte, which keeps the caller's
    // position within the text.
    if (at + length > text.size()) return 1;
    for (size_t i = 1; i < length; ++i) {
        // Continuation bytes have the form 10xxxxxx.
        if ((static_cast<unsigned char>(text[at + i]) & 0xC0) != 0x80) return 1;
    }
    return length;
}

}  // namespace

nlohmann::ordered_json DataDogPayload::ToJson() const {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["title"] = title;
    json["text"] = text;
    json["tags"] = tags;
    return json;
}

std::string DataDogPayload::ToJsonText() const {
    // The -1 asks for no line breaks or indentation, and false leaves non-ASCII characters
    // unescaped.
    return ToJson().dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::string DataDogPayloadBuilder::FormatDataDogField(const std::optional<std::string>& value,
                                                      int maxLength) {
    if (!value) return {};
    const std::string& text = *value;
    size_t at = 0;
    // `at` counts bytes and `count` characters. With "aéb" and a limit of 2, `at` goes 0, 1, 3 and
    // the cut keeps the three bytes of "aé". A text of exactly maxLength characters ends the loop
    // first and is returned whole.
    for (int count = 0; at < text.size(); ++count) {
        if (count == maxLength) return text.substr(0, at);
        at += SequenceLength(text, at);
    }
    return text;
}

std::vector<std::string> DataDogPayloadBuilder::ConvertToDataDogTags(const Analytics::AnalyticsEvent& event,
                                                                     int maxTagLength) {
    std::vector<std::string> tags;
    // The map pointers are public and may be null, in which case that group gives no tags.
    if (event.StringTags) {
        // The limit applies to the value alone, so a tag can be longer than maxTagLength by its
        // name and the colon.
        for (const auto& [name, value] : *event.StringTags)
            tags.push_back(name + ":" + FormatDataDogField(value, maxTagLength));
    }
    if (event.FloatTags) {
        for (const auto& [name, value] : *event.FloatTags)
            tags.push_back(name + ":" + FormatDataDogField(GeneralFloatText(value), maxTagLength));
    }
    return tags;
}

DataDogPayload DataDogPayloadBuilder::BuildDataDogPayload(const Analytics::AnalyticsEvent& event,
                                                          int maxFieldLength) const {
    // The values must stay in the member order of DataDogPayload: title, text, tags.
    return {FormatDataDogField(event.EventName, maxFieldLength),
            FormatDataDogField(event.EventMessage, maxFieldLength),
            ConvertToDataDogTags(event, maxFieldLength)};
}

}  // namespace Oxel::DataDog
