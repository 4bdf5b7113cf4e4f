// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "core/build/DateTime.h"
#include "engine/resources/SerializationCallbackReceiver.h"

// A date-time that the serialiser can store: kept as text, read back into the value after loading.
class UDateTime : public engine::SerializationCallbackReceiver {
  public:
    core::DateTime dateTime = core::MinDateTime();
    // The stored text; a holder made from a value has none until it is stored.
    std::string _dateTime;

    UDateTime() = default;
    UDateTime(core::DateTime value) : dateTime(value) {}
    operator core::DateTime() const { return dateTime; }

    void OnBeforeSerialize() override;
    // Text that does not parse gives the minimum date-time.
    void OnAfterDeserialize() override;

    // Year, month and day, "_", hour and minute: 20210305_0709.
    std::string ToS3String() const;
};

// The stored form is the text alone; reading it runs the after-load step.
void to_json(nlohmann::ordered_json& json, const UDateTime& value);
void from_json(const nlohmann::ordered_json& json, UDateTime& value);

namespace Oxel::Build {

// The same holder again, as a type of its own for the build namespace's users.
class UDateTime : public ::UDateTime {
  public:
    using ::UDateTime::UDateTime;
};

}  // namespace Oxel::Build
