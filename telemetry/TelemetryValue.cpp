// SPDX-License-Identifier: MIT
#include "telemetry/TelemetryValue.h"

#include <charconv>

namespace Oxel::Telemetry {

namespace {
// A telemetry value is rendered here in two forms, as log text and as JSON. Both functions visit
// the variant with one lambda per alternative, joined by this helper into a single overloaded
// callable.
template <class... F>
struct Overload : F... {
    using F::operator()...;
};
// Lets the compiler deduce the lambda types from the braced list.
template <class... F>
Overload(F...) -> Overload<F...>;
}  // namespace

std::string ToLogText(const TelemetryValue& value) {
    return std::visit(
        Overload{[](std::monostate) { return std::string(); }, [](const std::string& s) { return s; },
                 [](std::int64_t i) { return std::to_string(i); },
                 [](bool b) { return std::string(b ? "True" : "False"); },
                 [](const Guid& g) { return g.text; }, [](Verbosity v) { return VerbosityName(v); },
                 [](double d) {
                     // The shortest form of a double takes at most 24 characters, as in
                     // -1.7976931348623157e+308, so 32 suffice. to_chars writes no terminator,
                     // hence the string is built from the range.
                     char text[32];
                     const auto end = std::to_chars(text, text + sizeof text, d).ptr;
                     return std::string(text, end);
                 }},
        value);
}

nlohmann::ordered_json ToJson(const TelemetryValue& value) {
    using Json = nlohmann::ordered_json;
    return std::visit(
        Overload{[](std::monostate) { return Json(nullptr); }, [](const std::string& s) { return Json(s); },
                 [](std::int64_t i) { return Json(i); }, [](bool b) { return Json(b); },
                 [](const Guid& g) { return Json(g.text); },
                 [](Verbosity v) { return Json(static_cast<std::int32_t>(v)); },
                 [](double d) { return Json(d); }},
        value);
}

}  // namespace Oxel::Telemetry
