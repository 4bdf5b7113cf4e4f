// SPDX-License-Identifier: MIT
#include "catalogue/manager/GoalsManager.h"

#include "catalogue/manager/CatalogueLanguage.h"
#include "content/assets/AssetBundleManager.h"
#include "core/startup/LoadingCoordinator.h"
#include "engine/base/AsciiText.h"
#include "engine/log/Log.h"
#include "engine/routine/Routine.h"

namespace catalogue {

// Loads the goal descriptions from an asset bundle and publishes them twice: as a lookup by name
// and as the ordered list offered to the user. Awake registers the asset types before the base
// class wakes, and Initialize loads the bundle, fills the lookup and then picks the list through
// it. The lookup stays unset until the descriptions are read, so a null goal means either an
// unknown name or a load that has not delivered.
std::shared_ptr<GoalInfo> GoalsManager::GetGoal(const std::string& goalName) const {
    if (!goalsByName) return nullptr;
    auto it = goalsByName->find(goalName);
    return it == goalsByName->end() ? nullptr : it->second;
}

void GoalsManager::Awake() {
    RegisterCatalogueAssetTypes();
    ManagerSingleton::Awake();
}

engine::Routine GoalsManager::Initialize() {
    engine::Ref<GoalsManager> self(this);
    const std::string package = engine::AsciiLower(goalsBundleName);
    auto* bundles = content::AssetBundleManager::instance();
    if (!bundles) co_return;
    engine::Ref<content::AssetBundleManager> manager(bundles);
    co_await bundles->LoadAssetBundle(package, 0, {}, false);
    // Either object may have been destroyed while the routine was suspended, so both references
    // are tested before any member is touched.
    if (!self || !manager) co_return;
    core::SetLoadText("ui_loadgoal");
    auto manifest =
        manager->LoadAssetFromAssetBundle<GoalsDataManifest>(package, kManifestAsset, kResourcesPath);
    auto all = manager->LoadAssetsOfTypeFromAssetBundle<GoalInfo>(package, kResourcesPath);
    if (!all) co_return;

    std::map<std::string, std::shared_ptr<GoalInfo>> byName;
    // The map sorts by name, so the bundle's own order is kept apart for the case without a
    // manifest.
    std::vector<std::shared_ptr<GoalInfo>> inPackageOrder;
    for (const auto& goal : *all) {
        if (!goal) continue;
        // The first description of a name wins; the screens look goals up by name, so a second one
        // could never be reached.
        if (!byName.emplace(goal->goalName, goal).second) {
            engine::Debug::LogWarning("Duplicate goal in bundle, the first one is kept: " + goal->goalName);
            continue;
        }
        inPackageOrder.push_back(goal);
    }
    // Must happen before the manifest is walked, because GetGoal reads this member and returns
    // null while it is unset.
    goalsByName = std::move(byName);

    if (!manifest) {
        if (!inPackageOrder.empty()) {
            engine::Debug::LogWarning(std::string("Couldn't find goals manifest ") + kManifestAsset +
                                      "; offering every goal of the bundle");
            goals = inPackageOrder;
        }
    } else {
        for (const auto& name : manifest->goalsToLoad) {
            if (auto goal = GetGoal(name))
                goals.push_back(goal);
            else
                engine::Debug::LogWarning("Couldn't find goal in bundle. Specified by manifest: " + name);
        }
    }
    co_await engine::NextFrame{};
}

}  // namespace catalogue
