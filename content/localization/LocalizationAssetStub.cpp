// SPDX-License-Identifier: MIT
#include "content/localization/LocalizationAssetStub.h"

#include <mutex>

#include "content/localization/LocalizationSettings.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"

namespace content {
namespace {

// Serves the start-up texts from rows that hold one cell per language. A single column table ties
// each language tag to its JSON field and row member, and look-up, reading and writing all go
// through it, so they cannot disagree about the columns. The table object comes from the override
// when one is set and otherwise from the resources; the mutex guards only the override pointer.
std::mutex gMutex;
std::shared_ptr<LocalizationAssetStub> gOverride;

using Row = LocalizationAssetStub::LocalizationStubObj;

// The member pointer lets one loop reach the matching cell of whichever row it is applied to, as
// in row.*column.cell.
struct ColumnOf {
    const char* tag;
    const char* field;
    std::string Row::*cell;
};

const ColumnOf kColumns[] = {
    {"en", "EN", &Row::EN}, {"fr", "FR", &Row::FR},       {"it", "IT", &Row::IT}, {"de", "DE", &Row::DE},
    {"es", "ES", &Row::ES}, {"ptbr", "PTBR", &Row::PTBR}, {"ru", "RU", &Row::RU}, {"ja", "JA", &Row::JA},
};

}  // namespace

const std::string& Row::Column(std::string_view tag) const {
    for (const auto& column : kColumns)
        if (tag == column.tag) return this->*column.cell;
    return EN;
}

std::shared_ptr<LocalizationAssetStub> LocalizationAssetStub::instance() {
    {
        // The inner block releases the lock before the resource load, so a slow load does not hold
        // up SetInstance.
        std::lock_guard lock(gMutex);
        if (gOverride) return gOverride;
    }
    auto loaded = engine::Resources::Load<LocalizationAssetStub>(kResourceName);
    if (!loaded) {
        engine::Debug::LogError("Unable to find LocalizationAssetStub in the resources folder");
        return nullptr;
    }
    return *loaded;
}

void LocalizationAssetStub::SetInstance(std::shared_ptr<LocalizationAssetStub> stub) {
    std::lock_guard lock(gMutex);
    gOverride = std::move(stub);
}

std::string LocalizationAssetStub::MissingString(std::string_view resourceID) {
    return "MISSING STRING < " + std::string(resourceID) + " > ";
}

std::string LocalizationAssetStub::GetString(std::string_view resourceID) const {
    // A linear scan that compares ids exactly, case included; unlike the manager's look-up it does
    // not lower-case the id.
    for (const auto& row : localizationStubObjs)
        if (row.resourceID == resourceID)
            return row.Column(LocalizationSettings::instanceOrDefaults()->GetLanguageTag());
    return MissingString(resourceID);
}

void LocalizationAssetStub::ReadFields(const Json& json) {
    auto rows = json.find("localizationStubObjs");
    if (rows == json.end()) return;
    // Reached only when the JSON has the list, so an asset without it keeps its present rows.
    localizationStubObjs.clear();
    for (const auto& item : *rows) {
        Row row;
        ReadField(item, "resourceID", row.resourceID);
        for (const auto& column : kColumns) ReadField(item, column.field, row.*column.cell);
        localizationStubObjs.push_back(std::move(row));
    }
}

void LocalizationAssetStub::WriteFields(Json& json) const {
    Json rows = Json::array();
    for (const auto& row : localizationStubObjs) {
        Json item{{"resourceID", row.resourceID}};
        for (const auto& column : kColumns) item[column.field] = row.*column.cell;
        rows.push_back(std::move(item));
    }
    json["localizationStubObjs"] = std::move(rows);
}

}  // namespace content
