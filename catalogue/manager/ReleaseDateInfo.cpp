// SPDX-License-Identifier: MIT
#include "catalogue/manager/ReleaseDateInfo.h"

#include <nlohmann/json.hpp>

#include "catalogue/manager/ReleaseDate.h"

namespace catalogue {
namespace {

using Json = nlohmann::json;

// Fields are matched exactly by name; a missing or null field keeps its empty value.
std::string TextField(const Json& object, const char* key, const std::string& where) {
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return {};
    if (!it->is_string()) throw ReleaseScheduleError(where + "\"" + key + "\" is not text");
    return it->get<std::string>();
}

// The result points into the given object and is valid only while that object lives unchanged.
// Null stands for a missing or null field, which callers treat as an empty list, while a value of
// another type throws.
const Json* ArrayField(const Json& object, const char* key, const std::string& where) {
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return nullptr;
    if (!it->is_array()) throw ReleaseScheduleError(where + "\"" + key + "\" is not an array");
    return &*it;
}

}  // namespace

ReleaseDateInfo::ReleaseDateInfo(IReleasesProvider* releasesProvider,
                                 std::shared_ptr<IReleaseDateInfoWriter> releaseDateInfoWriter)
    : releaseDateInfoWriter(std::move(releaseDateInfoWriter)) {
    // The provider is used only during construction and its pointer is not kept, so it may be a
    // local of the caller. What it throws passes through, and no object is made then.
    if (releasesProvider) releases = releasesProvider->GetReleasesData();
}

// All or nothing: the first bad entry throws and the releases read before it are dropped. The
// index in the message counts from 0.
std::vector<ReleaseDateInfo::ReleaseData> JsonReleasesProvider::GetReleasesData() {
    Json root;
    try {
        root = Json::parse(jsonText_);
    } catch (const Json::exception& e) {
        // A syntax error, or a number no double holds ("1e999").
        throw ReleaseScheduleError(std::string("Release schedule is not JSON: ") + e.what());
    }
    if (!root.is_object()) throw ReleaseScheduleError("Release schedule is not a JSON object");
    std::vector<ReleaseDateInfo::ReleaseData> out;
    const Json* releases = ArrayField(root, "releases", "Release schedule: ");
    if (!releases) return out;
    for (std::size_t i = 0; i < releases->size(); ++i) {
        const Json& release = (*releases)[i];
        const std::string where = "Release " + std::to_string(i) + ": ";
        if (!release.is_object()) throw ReleaseScheduleError(where + "not an object");
        ReleaseDateInfo::ReleaseData data;
        const std::string dateText = TextField(release, "releaseDateUTC", where);
        // A missing date arrives here as empty text, which does not parse, so the date is the one
        // field a release must have.
        auto date = ParseReleaseDate(dateText);
        if (!date) throw ReleaseScheduleError(where + "the date \"" + dateText + "\" does not parse");
        data.releaseDateUTC = UDateTime(*date);
        // Keeps the text as the schedule wrote it beside the parsed clock value, so it is set
        // after the assignment above, which replaces the whole object.
        data.releaseDateUTC._dateTime = dateText;
        if (const Json* dbs = ArrayField(release, "cardDatabases", where)) {
            for (const auto& db : *dbs) {
                if (!db.is_object()) throw ReleaseScheduleError(where + "a card database is not an object");
                data.cardDatabases.push_back(
                    {TextField(db, "seriesID", where), TextField(db, "databaseName", where)});
            }
        }
        if (const Json* bundles = ArrayField(release, "assetBundles", where)) {
            for (const auto& b : *bundles) {
                // A null inside the array is an error, unlike a null in place of the whole array.
                if (!b.is_string()) throw ReleaseScheduleError(where + "a package pattern is not text");
                data.assetBundles.push_back(b.get<std::string>());
            }
        }
        out.push_back(std::move(data));
    }
    return out;
}

// Uses ordered_json so that keys come out in the order they are set here; the plain json type
// would sort them by name. The dates are written as given, without a check, so a bad one shows
// only when the text is read back.
std::string WriteReleaseSchedule(const ReleaseDateInfo::SerializationWrapper& schedule) {
    using Ordered = nlohmann::ordered_json;
    // Starts as an array so that a schedule without releases is written as [] and not as null, as
    // are the databases below.
    Ordered releases = Ordered::array();
    for (const auto& release : schedule.releases) {
        Ordered databases = Ordered::array();
        for (const auto& db : release.cardDatabases)
            databases.push_back({{"seriesID", db.seriesID}, {"databaseName", db.databaseName}});
        Ordered entry;
        entry["releaseDateUTC"] = release.releaseDateUTC;
        entry["cardDatabases"] = std::move(databases);
        entry["assetBundles"] = release.assetBundles;
        releases.push_back(std::move(entry));
    }
    Ordered root;
    root["releases"] = std::move(releases);
    return root.dump(2);
}

}  // namespace catalogue
