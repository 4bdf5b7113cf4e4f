// SPDX-License-Identifier: MIT
#include "catalogue/manager/CardDatabase.h"

#include <algorithm>
#include <chrono>

#include "catalogue/data/CardDataRow.h"
#include "catalogue/data/CardDataTableRepository.h"
#include "catalogue/data/CardTableMoment.h"
#include "catalogue/manager/CardResultOrder.h"
#include "catalogue/manager/CatalogueLanguage.h"
#include "catalogue/manager/ReleaseManager.h"
#include "content/assets/AssetBundleManager.h"
#include "content/config/ConfigService.h"
#include "core/startup/LoadingCoordinator.h"
#include "engine/base/AsciiText.h"
#include "engine/log/Log.h"
#include "engine/routine/Routine.h"

namespace catalogue {
namespace {

using Clock = std::chrono::steady_clock;

// Loads the card catalogue at start-up and then answers look-ups and card queries from it.
// Initialize reads the manifest, then the series descriptions in turn, then starts one
// LoadSetAssets per set and waits for their shared counter to reach zero. Each of those loads the
// set's card table before its description, and then the tables of its alternate ids. The results
// meet in maps keyed by set id, which the look-ups and queries read. Worker searches first collect
// table pointers with GetRawDataTablesForAsyncQuery and then pass them to QueryAllAsync.
std::string Seconds(Clock::time_point since) {
    return std::to_string(std::chrono::duration<double>(Clock::now() - since).count());
}

bool EndsWith(const std::string& text, const char* suffix) {
    const std::size_t n = std::char_traits<char>::length(suffix);
    return text.size() >= n && text.compare(text.size() - n, n, suffix) == 0;
}

// Placeholder cards; the test respects case, so "_Ph" stays.
void RemovePlaceholderRows(DataTable& table) {
    const int column = table.ColumnIndex("cardID");
    // A table without this column has no ids to test and stays as it is.
    if (column < 0) return;
    const auto rows = table.Rows();
    // Goes from last to first, so that a removal leaves the positions of the rows still to be
    // visited unchanged.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        if (it->IsNull(column)) continue;
        const std::string id = it->Text(column);
        if (EndsWith(id, "_PH") || EndsWith(id, "_ph")) table.RemoveRow(*it);
    }
}

// Without a config service the list is empty, so no set counts as disabled.
std::string DisabledSets() {
    auto* config = content::ConfigService::instance();
    return config ? config->GetValue("disabledsets", "") : std::string();
}

}  // namespace

// --- loading

bool CardDatabase::IsHidden(const std::string& setId) {
    // The id is lower-cased before matching, so hidden patterns have to be written in lower case.
    return ReleaseManager::GetHiddenPatterns().Matches(engine::AsciiLower(setId));
}

// Decides whether a set may be shown now and which of its databases are out. The gate stays closed
// without a release manager, without releases, when the first release is still to come, or when
// the set is disabled. With three releases of which two are past, databases holds two names, at
// positions 0 and 1; those positions are the indices used for thumbnail packages.
CardDatabase::Gate CardDatabase::ReleaseGate(const std::string& setId) {
    Gate gate;
    auto* releases = ReleaseManager::instance();
    if (!releases) return gate;
    const core::DateTime now = core::LoadingCoordinator::GetDateTime();
    const auto all = releases->GetDatabaseReleasesForSet(setId);
    // The first release stands for the whole set: while its date is ahead, later entries are not
    // looked at.
    if (all.empty() || all.front().releaseDateUTC.dateTime > now) return gate;
    // An entry counts only with a comma behind it, the last one included: "ab,cd," turns off both
    // AB and CD.
    if (DisabledSets().find(engine::AsciiLower(setId) + ",") != std::string::npos) return gate;
    for (const auto& db : all)
        if (db.releaseDateUTC.dateTime <= now) gate.databases.push_back(db.cardDatabase);
    gate.released = true;
    return gate;
}

void CardDatabase::Awake() {
    // The asset types are registered before the base class wakes, so that they are known by the
    // time anything is loaded.
    RegisterCatalogueAssetTypes();
    ManagerSingleton::Awake();
}

engine::Routine CardDatabase::Initialize() {
    // Every wait can outlast this object or the bundle manager, so the references are tested again
    // after a wait before members are used.
    engine::Ref<CardDatabase> self(this);
    auto* bundles = content::AssetBundleManager::instance();
    if (!bundles) {
        SetInitializationFailure("Couldn't load cardDataManifest");
        co_return;
    }
    engine::Ref<content::AssetBundleManager> manager(bundles);
    const std::string manifestPackage = engine::AsciiLower(cardDataManifestName);
    co_await bundles->LoadAssetBundle(manifestPackage, 0, {}, false);
    if (!self || !manager) co_return;
    core::SetLoadText("ui_loadcarddata");
    cardDataManifest = manager->LoadAssetFromAssetBundle<CardDataManifest>(manifestPackage,
                                                                           cardDataManifestName, "CardData/");
    if (!cardDataManifest) {
        SetInitializationFailure("Couldn't load cardDataManifest");
        co_return;
    }
    seriesIdsInOrder.clear();
    // Starts with every series of the manifest in its order; those without a loaded set are taken
    // out again at the end.
    for (const auto& series : cardDataManifest->seriesToLoad) seriesIdsInOrder.push_back(series.seriesID);

    for (const auto& series : cardDataManifest->seriesToLoad) {
        const std::string package = "carddata_SeriesInfo_" + series.seriesID;
        co_await manager->LoadAssetBundle(package, 0, {}, false);
        if (!self || !manager) co_return;
        if (!manager->IsAssetBundleLoaded(package, true)) continue;
        auto info = manager->LoadAssetFromAssetBundle<SeriesInfo>(package, "SeriesInfo_" + series.seriesID,
                                                                  "CardData/SeriesInfos/");
        // A series without a description is only skipped here. It keeps its place in
        // seriesIdsInOrder, and its sets still load.
        if (!info) continue;
        co_await info->LoadLogo();
        if (!self) co_return;
        seriesInfosByName.emplace(series.seriesID, info);
    }

    for (const auto& series : cardDataManifest->seriesToLoad) {
        // Also keeps the division below from dividing by zero.
        if (series.setsToLoad.empty()) continue;
        // Each series is worth one load increment, shared evenly by its sets: with four sets, each
        // adds a quarter when it finishes.
        const float increment = core::LoadIncrement() / static_cast<float>(series.setsToLoad.size());
        for (const auto& set : series.setsToLoad)
            StartRoutine(LoadSetAssets(set, series.seriesID, increment));
    }
    while (self && LoadingAssets > 0) co_await engine::NextFrame{};
    if (!self) co_return;

    // Drops each series of which no set description was registered, so that screens show no empty
    // series. This has to follow the wait above, since setInfosByName is still filling until then.
    std::erase_if(seriesIdsInOrder, [&](const std::string& seriesId) {
        auto it = std::find_if(cardDataManifest->seriesToLoad.begin(), cardDataManifest->seriesToLoad.end(),
                               [&](const auto& s) { return s.seriesID == seriesId; });
        if (it == cardDataManifest->seriesToLoad.end()) return true;
        return std::none_of(it->setsToLoad.begin(), it->setsToLoad.end(),
                            [&](const std::string& set) { return setInfosByName.count(set) > 0; });
    });
    co_await engine::NextFrame{};
}

engine::Routine CardDatabase::LoadSetAssets(std::string set, std::string seriesID,
                                            float setloadBarIncrement) {
    engine::Ref<CardDatabase> self(this);
    // Raised before the first wait, so that Initialize counts this set as pending from the moment
    // its routine runs.
    ++LoadingAssets;
    const auto started = Clock::now();
    engine::Debug::Log("loading card database " + set + "-" + seriesID);
    // A set whose loading fails (a damaged card table, say) is left out, and the count always comes
    // back down, so that start-up never waits for it.
    bool ok = static_cast<bool>(co_await LoadDatabase(set, seriesID));
    if (!self) co_return;
    // The description is tried only after the table step succeeded. A hidden or unreleased set is
    // no failure: both steps return early for it and simply register nothing.
    if (ok) ok = static_cast<bool>(co_await LoadSet(set));
    if (!self) co_return;
    if (ok) {
        if (auto info = GetSetInfo(set)) {
            // A copy, so the loop does not depend on the description staying unchanged across the
            // waits inside it.
            const auto alternates = info->setAlternateIds;
            for (const auto& alternate : alternates) {
                const bool alternateOk = static_cast<bool>(co_await LoadDatabase(alternate, seriesID));
                if (!self) co_return;
                if (!alternateOk) {
                    // Removes whatever the failed load had already stored. Only the alternate
                    // goes; the main set and its other alternates stay.
                    tables.erase(alternate);
                    recentSetIndices.erase(alternate);
                    engine::Debug::LogError("Couldn't load card table " + alternate + " of set " + set +
                                            ": it is left out");
                }
            }
        }
    } else {
        // Undoes every trace of the set, because the table may have been stored before a later
        // step failed.
        tables.erase(set);
        recentSetIndices.erase(set);
        if (auto it = setInfosByName.find(set); it != setInfosByName.end()) {
            // The map and the ordered list hold the same descriptions and must change together, or
            // GetSetInfo would still find the set.
            std::erase(setInfosInRegistrationOrder_, it->second);
            setInfosByName.erase(it);
        }
        engine::Debug::LogError("Couldn't load set " + set + ": it is left out");
    }
    const auto setStarted = Clock::now();
    engine::Debug::Log("loading Set info " + set + "-" + seriesID);
    core::AddLoadPercentage(setloadBarIncrement);
    engine::Debug::Log("Finished Loading " + set + "-" + seriesID + "\n dbTime=" + Seconds(started) +
                       " setTime=" + Seconds(setStarted));
    // Reached by failed sets too; a path that skipped it while this object lives would keep
    // Initialize waiting forever.
    --LoadingAssets;
}

// Loads the newest released card table that is available, then the thumbnail packages up to that
// release. The early returns leave the set without a table but do not report a failure.
engine::Routine CardDatabase::LoadDatabase(std::string set, std::string /*seriesId*/) {
    engine::Ref<CardDatabase> self(this);
    if (IsHidden(set)) co_return;
    core::SetLoadText("ui_loadcardset");
    const Gate gate = ReleaseGate(set);
    if (!gate.released) co_return;
    auto* bundles = content::AssetBundleManager::instance();
    if (!bundles) co_return;
    engine::Ref<content::AssetBundleManager> manager(bundles);
    const std::string lang = CatalogueLanguage::Current();
    // Searches from the newest release back to the oldest. With two databases out, i starts at 1;
    // if that package does not load, 0 is tried, and the set then works with the older table.
    int i = static_cast<int>(gate.databases.size()) - 1;
    std::string package;
    for (; i >= 0; --i) {
        package = engine::AsciiLower(FillLanguage("db_" + gate.databases[static_cast<std::size_t>(i)], lang));
        co_await manager->LoadAssetBundle(package, 0, {}, false);
        if (!self || !manager) co_return;
        if (manager->IsAssetBundleLoaded(package, true)) break;
    }
    // The loop ran past 0, so no released database could be loaded.
    if (i < 0) co_return;
    const std::string assetName = FillLanguage(gate.databases[static_cast<std::size_t>(i)], lang);
    auto asset = manager->LoadAssetFromAssetBundle<engine::packages::TextAsset>(
        package, assetName, "CardData/Databases/" + lang + "/");
    if (!asset) {
        engine::Debug::LogError("Couldn't find card table " + assetName + " in " + package);
        co_return;
    }
    const auto& bytes = asset->bytes();
    auto table = std::make_shared<CardDataPipeline::CardDataTable>(
        std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    // Done before the table is stored, so no query can ever see a placeholder card.
    RemovePlaceholderRows(table->dataTable());
    tables.emplace(set, table);
    // Stores the release that really loaded, not the newest one out. ThumbnailsPresent checks
    // packages 0 to this index, so a set that fell back to an older table is not held up by newer
    // thumbnails.
    recentSetIndices.emplace(set, i);
    for (int j = 0; j <= i; ++j) {
        const std::string thumbs = ThumbnailPackageName(set, j, lang);
        // Only packages already on the device are loaded; start-up does not fetch thumbnails.
        if (!manager->IsAssetBundleDownloaded(thumbs, true)) continue;
        co_await manager->LoadAssetBundle(thumbs, 0, {}, false);
        if (!self || !manager) co_return;
    }
}

engine::Routine CardDatabase::LoadSet(std::string set) {
    engine::Ref<CardDatabase> self(this);
    if (IsHidden(set)) co_return;
    auto* bundles = content::AssetBundleManager::instance();
    if (!bundles) co_return;
    engine::Ref<content::AssetBundleManager> manager(bundles);
    const std::string package = "carddata_" + set;
    if (!manager->IsAssetBundleLoaded(package, true))
        co_await manager->LoadAssetBundle(package, 0, {}, false);
    if (!self || !manager) co_return;
    auto info = manager->LoadAssetFromAssetBundle<SetInfo>(package, set, "CardData/SetInfos/");
    if (!info) {
        SetInitializationFailure("Couldn't load set: carddata_" + set);
        co_return;
    }
    // The gate is asked for the id inside the description, which is also the key it is registered
    // under, not for the name passed in.
    const Gate gate = ReleaseGate(info->setId);
    if (!gate.released) co_return;
    RegisterSetInfo(info);
    // emplace keeps an index LoadDatabase has already stored, so a fallback to an older table is
    // not overwritten with the newest release.
    recentSetIndices.emplace(info->setId, static_cast<int>(gate.databases.size()) - 1);
}

void CardDatabase::RegisterSetInfo(const std::shared_ptr<SetInfo>& info) {
    // The first description of an id wins. A repeat changes neither the map nor the list, which
    // keeps the two in step.
    if (setInfosByName.emplace(info->setId, info).second) setInfosInRegistrationOrder_.push_back(info);
}

// --- look-ups

std::shared_ptr<SetInfo> CardDatabase::GetSetInfo(const std::string& setId) const {
    // An alternate id leads to its main set: if X lists XA as an alternate, asking for XA returns
    // X. The first match in registration order is taken.
    for (const auto& info : setInfosInRegistrationOrder_) {
        if (info->setId == setId) return info;
        if (std::find(info->setAlternateIds.begin(), info->setAlternateIds.end(), setId) !=
            info->setAlternateIds.end())
            return info;
    }
    engine::Debug::LogWarning("Warning: Tried to fetch set (" + setId +
                              "), but it wasn't found. Returning null.");
    return nullptr;
}

std::vector<std::shared_ptr<SetInfo>> CardDatabase::GetAllSetInfos() const {
    return setInfosInRegistrationOrder_;
}

std::vector<std::string> CardDatabase::GetAllSetIdsForSeries(const std::string& seriesID) const {
    std::vector<std::string> out;
    if (!cardDataManifest) return out;
    for (const auto& series : cardDataManifest->seriesToLoad) {
        if (series.seriesID != seriesID) continue;
        for (const auto& set : series.setsToLoad)
            if (setInfosByName.count(set) && tables.count(set)) out.push_back(set);
        break;
    }
    return out;
}

std::vector<std::shared_ptr<SetInfo>> CardDatabase::GetAllSetInfosInOrder() const {
    std::vector<std::shared_ptr<SetInfo>> out;
    for (const auto& seriesId : seriesIdsInOrder)
        for (const auto& set : GetAllSetIdsForSeries(seriesId)) out.push_back(setInfosByName.at(set));
    return out;
}

std::vector<std::shared_ptr<SeriesInfo>> CardDatabase::GetSeriesInfosInOrder() const {
    std::vector<std::shared_ptr<SeriesInfo>> out;
    for (const auto& seriesId : seriesIdsInOrder) {
        auto it = seriesInfosByName.find(seriesId);
        // The empty entry keeps the result aligned, position by position, with seriesIdsInOrder.
        out.push_back(it == seriesInfosByName.end() ? nullptr : it->second);
    }
    return out;
}

std::shared_ptr<SeriesInfo> CardDatabase::GetSeries(const std::string& seriesId) const {
    auto it = seriesInfosByName.find(seriesId);
    return it == seriesInfosByName.end() ? nullptr : it->second;
}

std::vector<std::shared_ptr<SetInfo>> CardDatabase::GetAllSetInfosWithDownloadedThumbnails() const {
    std::vector<std::shared_ptr<SetInfo>> out;
    auto* bundles = content::AssetBundleManager::instance();
    if (!bundles) return out;
    const std::string lang = engine::AsciiLower(CatalogueLanguage::Current());
    for (const auto& info : GetAllSetInfosInOrder()) {
        auto index = recentSetIndices.find(info->setId);
        if (index == recentSetIndices.end()) continue;
        for (int j = 0; j <= index->second; ++j) {
            // One loaded package, in the current language or in English, is enough here, whereas
            // ThumbnailsPresent asks for all of them in one language.
            if (bundles->IsAssetBundleLoaded(ThumbnailPackageName(info->setId, j, lang), true) ||
                bundles->IsAssetBundleLoaded(ThumbnailPackageName(info->setId, j, "en"), true)) {
                out.push_back(info);
                break;
            }
        }
    }
    return out;
}

int CardDatabase::GetMostRecentSetIndexForSet(const std::string& setId) const {
    auto it = recentSetIndices.find(setId);
    // -1 means that no release of the set is known; valid indices start at 0.
    return it == recentSetIndices.end() ? -1 : it->second;
}

std::string CardDatabase::GetSeriesIdFromSetId(const std::string& setId) const {
    if (!cardDataManifest) return {};
    // Reads the manifest alone, so it also answers for sets that were hidden or failed to load. An
    // alternate id is found only if the manifest lists it itself.
    for (const auto& series : cardDataManifest->seriesToLoad)
        if (std::find(series.setsToLoad.begin(), series.setsToLoad.end(), setId) != series.setsToLoad.end())
            return series.seriesID;
    return {};
}

// --- queries

std::string CardDatabase::ThumbnailPackageName(const std::string& setId, int index, const std::string& lang) {
    return engine::AsciiLower("thumbs_" + setId + "_" + std::to_string(index) + "_" + lang);
}

bool CardDatabase::ThumbnailsPresent(const std::string& setId, int index, const std::string& lang) const {
    auto* bundles = content::AssetBundleManager::instance();
    if (!bundles) return false;
    // Index 2 requires packages 0, 1 and 2, each either loaded or downloaded. A negative index
    // requires none and gives true.
    for (int j = 0; j <= index; ++j) {
        const std::string name = ThumbnailPackageName(setId, j, lang);
        if (!bundles->IsAssetBundleLoaded(name, true) && !bundles->IsAssetBundleDownloaded(name, true))
            return false;
    }
    return true;
}

CardDatabase::ResultList CardDatabase::QuerySet(const std::string& setName, const std::string& query) {
    if (setName.empty()) return nullptr;
    auto table = tables.find(setName);
    if (table == tables.end()) return nullptr;
    // Created only once the set is known to have a table, so unknown names add nothing to the
    // cache.
    auto& bySet = cachedQueriesBySet[setName];
    if (auto cached = bySet.find(query); cached != bySet.end()) return cached->second;

    // If this throws, the emplace below is not reached, and the same query runs afresh next time.
    DataRowWrapperList rows = table->second->Select(query);
    // GetSetInfo turns an alternate id into its main set. Without this test, a query on XA would
    // resolve to X and append the rows of XA a second time.
    if (!EndsWith(setName, "A") && !EndsWith(setName, "R")) {
        if (auto info = GetSetInfo(setName)) {
            for (const auto& alternate : info->setAlternateIds) {
                auto alt = tables.find(alternate);
                if (alt == tables.end()) continue;
                auto more = alt->second->Select(query);
                rows.insert(rows.end(), std::make_move_iterator(more.begin()),
                            std::make_move_iterator(more.end()));
            }
        }
    }
    CardResultOrder::DropUnparsableAndSort(rows);
    // The list is shared between the cache and all callers, hence const: a caller that wants to
    // change it has to copy it.
    auto list = std::make_shared<const DataRowWrapperList>(std::move(rows));
    bySet.emplace(query, list);
    return list;
}

DataRowWrapperList CardDatabase::QueryAll(const std::set<std::string>& expansions, const std::string& query) {
    DataRowWrapperList out;
    const std::string lang = engine::AsciiLower(CatalogueLanguage::Current());
    for (const auto& [setId, table] : tables) {
        // An empty expansions set means no restriction. Naming a set does not waive the thumbnail
        // test below.
        if (!expansions.empty() && !expansions.count(setId)) continue;
        auto index = recentSetIndices.find(setId);
        if (index == recentSetIndices.end() || !ThumbnailsPresent(setId, index->second, lang)) continue;
        try {
            // Alternates have their own entries in tables and are reached by this loop, so they
            // are not looked up as in QuerySet.
            auto rows = table->Select(query);
            out.insert(out.end(), std::make_move_iterator(rows.begin()), std::make_move_iterator(rows.end()));
        } catch (const std::exception& e) {
            engine::Debug::LogError(setId + "Query exception: " + e.what());
        }
    }
    CardResultOrder::DropUnparsableAndSort(out);
    return out;
}

std::vector<CardDatabase::RawTableAndSetID> CardDatabase::GetRawDataTablesForAsyncQuery(
    const std::string& lang) const {
    std::vector<RawTableAndSetID> out;
    for (const auto& [setId, table] : tables) {
        auto index = recentSetIndices.find(setId);
        if (index == recentSetIndices.end() ||
            !ThumbnailsPresent(setId, index->second, engine::AsciiLower(lang)))
            continue;
        // The pointer is borrowed: the table belongs to the tables map, and its entry has to
        // outlive the search that uses it.
        out.push_back({&table->dataTable(), setId});
    }
    return out;
}

DataRowWrapperList CardDatabase::QueryAllAsync(const std::string& query,
                                               const std::vector<RawTableAndSetID>& rawTables) {
    DataRowWrapperList out;
    DataAccess::CardTableMoment::Read moment;
    for (const auto& entry : rawTables) {
        if (!entry.dataTable) continue;
        try {
            // Looked up per table, since each table has its own column layout. Without the column,
            // all rows of that table are left out.
            const int number = entry.dataTable->ColumnIndex("EN Card #");
            for (const DataRow& row : entry.dataTable->Select(query)) {
                if (number < 0 || row.IsNull(number) ||
                    entry.dataTable->GetColumnType(number) != ColumnType::String)
                    continue;
                // Blank numbers are left out here as everywhere else: they never parse.
                if (DataAccess::IsWhiteSpaceOnly(row.Text(number))) continue;
                out.push_back(std::make_shared<DataRowWrapper>(row));
            }
        } catch (const std::exception& e) {
            engine::Debug::LogError(entry.setID + "Query exception in QueryAllAsync: " + e.what());
        }
    }
    CardResultOrder::DropUnparsableAndSort(out);
    return out;
}

}  // namespace catalogue
