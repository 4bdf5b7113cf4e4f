// SPDX-License-Identifier: MIT
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "catalogue/data/CardDataPipelineTable.h"
#include "catalogue/data/DataRowWrapper.h"
#include "catalogue/manager/CatalogueAssets.h"
#include "catalogue/manager/SeriesInfo.h"
#include "catalogue/manager/SetInfo.h"
#include "core/singletons/ManagerSingleton.h"

namespace catalogue {

// The catalogue: series, sets and their card tables, loaded once at start-up through the release gate,
// and every card query of the screens and the scanner.
class CardDatabase : public ManagerSingleton<CardDatabase> {
  public:
    using ResultList = std::shared_ptr<const DataRowWrapperList>;
    struct RawTableAndSetID {
        DataTable* dataTable = nullptr;
        std::string setID;
    };

    // --- look-ups (main thread)
    // Logs a warning and returns none for an unknown id.
    std::shared_ptr<SetInfo> GetSetInfo(const std::string& setId) const;
    std::vector<std::shared_ptr<SetInfo>> GetAllSetInfos() const;
    std::vector<std::shared_ptr<SetInfo>> GetAllSetInfosInOrder() const;
    std::vector<std::string> GetAllSetIdsForSeries(const std::string& seriesID) const;
    // None in the place of a series whose description did not load.
    std::vector<std::shared_ptr<SeriesInfo>> GetSeriesInfosInOrder() const;
    std::shared_ptr<SeriesInfo> GetSeries(const std::string& seriesId) const;
    std::vector<std::shared_ptr<SetInfo>> GetAllSetInfosWithDownloadedThumbnails() const;
    int GetMostRecentSetIndexForSet(const std::string& setId) const;
    std::string GetSeriesIdFromSetId(const std::string& setId) const;

    // --- queries
    // None for an empty or unknown set. The same list object for the same set and query text every
    // time; query errors pass to the caller and cache nothing.
    ResultList QuerySet(const std::string& setName, const std::string& query);
    // All sets whose thumbnails are there, or those named in expansions; not cached.
    DataRowWrapperList QueryAll(const std::set<std::string>& expansions, const std::string& query);
    std::vector<RawTableAndSetID> GetRawDataTablesForAsyncQuery(const std::string& lang) const;
    // For a worker task: holds the card tables' read moment across the whole run.
    static DataRowWrapperList QueryAllAsync(const std::string& query,
                                            const std::vector<RawTableAndSetID>& rawTables);

    // Thumbnail package j of a set: "thumbs_" + id + "_" + j + "_" + lang, lower-cased.
    static std::string ThumbnailPackageName(const std::string& setId, int index, const std::string& lang);

    // --- state loaded at start-up
    std::string cardDataManifestName = "CardDataManifest";
    std::shared_ptr<CardDataManifest> cardDataManifest;
    std::vector<std::string> seriesIdsInOrder;
    std::map<std::string, std::shared_ptr<SeriesInfo>> seriesInfosByName;
    std::map<std::string, std::shared_ptr<SetInfo>> setInfosByName;
    std::map<std::string, std::shared_ptr<CardDataPipeline::CardDataTable>> tables;
    std::map<std::string, int> recentSetIndices;
    std::map<std::string, std::map<std::string, ResultList>> cachedQueriesBySet;
    int LoadingAssets = 0;

    // Routines of Initialize, public for the screens' tests.
    engine::Routine LoadSetAssets(std::string set, std::string seriesID, float setloadBarIncrement);
    engine::Routine LoadDatabase(std::string set, std::string seriesId);
    engine::Routine LoadSet(std::string set);

    void Awake() override;

  protected:
    engine::Routine Initialize() override;

  private:
    struct Gate {
        bool released = false;
        std::vector<std::string> databases;  // released database names, earliest first
    };
    static bool IsHidden(const std::string& setId);
    static Gate ReleaseGate(const std::string& setId);
    engine::Routine LoadSetAssetsSteps(std::string set, std::string seriesID, float increment);
    void RegisterSetInfo(const std::shared_ptr<SetInfo>& info);
    bool ThumbnailsPresent(const std::string& setId, int index, const std::string& lang) const;

    std::vector<std::shared_ptr<SetInfo>> setInfosInRegistrationOrder_;
};

}  // namespace catalogue
