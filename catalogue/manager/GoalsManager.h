// SPDX-License-Identifier: MIT
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/manager/CatalogueAssets.h"
#include "core/singletons/ManagerSingleton.h"

namespace catalogue {

// The goals offered to the user, in the order of the goals manifest.
class GoalsManager : public ManagerSingleton<GoalsManager> {
  public:
    static constexpr const char* kManifestAsset = "GoalsDataManifestNew";
    static constexpr const char* kResourcesPath = "GoalsData/";

    // None for an unknown name, and before the descriptions are read.
    std::shared_ptr<GoalInfo> GetGoal(const std::string& goalName) const;

    std::string goalsBundleName = "Goals";
    std::vector<std::shared_ptr<GoalInfo>> goals;
    std::optional<std::map<std::string, std::shared_ptr<GoalInfo>>> goalsByName;

    void Awake() override;

  protected:
    engine::Routine Initialize() override;
};

}  // namespace catalogue
