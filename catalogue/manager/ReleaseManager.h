// SPDX-License-Identifier: MIT
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/manager/HiddenCardPatterns.h"
#include "catalogue/manager/ReleaseDateInfo.h"
#include "core/singletons/ManagerSingleton.h"
#include "engine/packages/Asset.h"

namespace catalogue {

// The release schedule: which card tables of a set are released, and which names belong to releases
// still to come.
class ReleaseManager : public ManagerSingleton<ReleaseManager> {
  public:
    static constexpr const char* kPackageName = "releasedateinfo";
    static constexpr const char* kAssetName = "releaseDateInfo";
    static constexpr const char* kResourcesPath = "CardData/ReleaseDateInfo/";

    struct CardDatabaseAndReleaseDate {
        UDateTime releaseDateUTC;
        std::string cardDatabase;
    };

    // The parsed schedule, made on first use; throws ReleaseScheduleError for a schedule that does not
    // read (Initialize has reported that already).
    const ReleaseDateInfo& releaseDateInfo();
    // Earliest first; equal dates keep file order.
    std::vector<CardDatabaseAndReleaseDate> GetDatabaseReleasesForSet(const std::string& seriesID);
    // The patterns of releases later than now, last release first, "{0}" filled in with the language.
    static std::vector<std::string> GetHiddenCardIDs();
    // The same patterns compiled, for matching; empty without a manager.
    static HiddenCardPatterns GetHiddenPatterns();

    std::shared_ptr<engine::packages::TextAsset> releaseDateJSON;

  protected:
    engine::Routine Initialize() override;

  private:
    std::vector<std::string> HiddenCardIDs();
    std::shared_ptr<const HiddenCardPattern> Compiled(const std::string& pattern);
    // Compiles the patterns of every release, so that an invalid one is logged once, at load.
    void CompileAllPatterns();

    std::optional<ReleaseDateInfo> rdi_;
    std::mutex patternsMutex_;
    std::map<std::string, std::shared_ptr<const HiddenCardPattern>> compiled_;
};

}  // namespace catalogue
