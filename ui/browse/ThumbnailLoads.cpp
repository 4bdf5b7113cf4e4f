// SPDX-License-Identifier: MIT
#include "ui/browse/ThumbnailLoads.h"

#include <chrono>

#include "catalogue/manager/CardDatabase.h"
#include "catalogue/manager/CatalogueLanguage.h"
#include "content/assets/AssetBundleManager.h"
#include "core/startup/LoadingCoordinator.h"
#include "engine/device/BuildFlags.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "telemetry/TelemetryEvent.h"
#include "telemetry/TelemetryManagerWrapper.h"
#include "ui/browse/SetViewManager.h"

namespace {

using DownloadState = SetButtonActions::ThumbnailDownloadState;

// Loads the thumbnail packages of one set when its button is tapped, and keeps the outcome by set
// id rather than in the button. StartTap claims the set's running flag and starts Tap, which opens
// the set view if nothing is left to load and otherwise loads the packages one after another. A
// package that has to be downloaded gets a ProgressBarCallback, which writes the overall share
// into the shared state. State changes go to the registry first and then to whichever button is
// registered for the set at that moment, which may be none.
double SecondsSinceEpoch() {
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// The preference that marks a set as already reported to telemetry: "abc" gives "abc_loaded".
std::string LoadedKey(const std::string& setId) {
    return setId + "_loaded";
}

}  // namespace

namespace {

engine::GameObject* RegistryObject() {
    engine::MonoBehaviour* host = nullptr;
    if (auto* coordinator = core::LoadingCoordinator::instance()) host = coordinator->routineHost();
    if (host) return &host->gameObject();
    if (auto* database = catalogue::CardDatabase::instance()) return &database->gameObject();
    return nullptr;
}

}  // namespace

ThumbnailLoads* ThumbnailLoads::Find() {
    engine::GameObject* object = RegistryObject();
    return object ? object->GetComponent<ThumbnailLoads>() : nullptr;
}

ThumbnailLoads* ThumbnailLoads::Get() {
    if (ThumbnailLoads* found = Find()) return found;
    engine::GameObject* object = RegistryObject();
    // An object already marked for destruction gets no registry, since the component would go with
    // it.
    return object && !object->IsPendingDestroy() ? &object->AddComponent<ThumbnailLoads>() : nullptr;
}

// With ids A and B and newestIndex 1 the order is A0, B0, A1, B1; a negative newestIndex gives an
// empty list. The flags are a snapshot taken at the call.
std::vector<ThumbnailLoads::Package> ThumbnailLoads::PackagesOf(const catalogue::SetInfo& set,
                                                                int newestIndex) {
    std::vector<Package> out;
    auto* assets = content::AssetBundleManager::instance();
    const std::string lang = catalogue::CatalogueLanguage::Current();
    std::vector<std::string> ids{set.setId};
    ids.insert(ids.end(), set.setAlternateIds.begin(), set.setAlternateIds.end());
    for (int i = 0; i <= newestIndex; ++i) {
        for (const auto& id : ids) {
            Package p;
            p.name = catalogue::CardDatabase::ThumbnailPackageName(id, i, lang);
            // Without a bundle manager the flags stay false, so Tap treats the packages as not
            // existing.
            if (assets) {
                p.exists = assets->DoesAssetBundleExist(p.name);
                p.loaded = assets->IsAssetBundleLoaded(p.name, true);
                p.cached = assets->IsAssetBundleDownloaded(p.name, true);
            }
            out.push_back(std::move(p));
        }
    }
    return out;
}

SetButtonActions* ThumbnailLoads::ButtonOf(const std::string& setId) const {
    auto it = buttons.find(setId);
    return it == buttons.end() ? nullptr : it->second.get();
}

SetButtonParts* ThumbnailLoads::PartsOf(const std::string& setId) const {
    SetButtonActions* button = ButtonOf(setId);
    return button ? button->objAccess.get() : nullptr;
}

void ThumbnailLoads::SetButton(const std::string& setId, SetButtonActions& button) {
    buttons[setId] = &button;
}

// A rebuilt button may register before the old one goes, so the entry is erased only when it is
// dead or still points at the caller.
void ThumbnailLoads::ForgetButton(const std::string& setId, const SetButtonActions& button) {
    auto it = buttons.find(setId);
    if (it != buttons.end() && (!it->second || it->second.get() == &button)) buttons.erase(it);
}

// The button holds its own copy of the state, so both are written; without a button the registry's
// copy carries it alone.
void ThumbnailLoads::SetDownloadState(const std::string& setId, DownloadState state) {
    StateOf(setId).downloadState = state;
    if (SetButtonActions* button = ButtonOf(setId)) button->downloadState = state;
}

void ThumbnailLoads::SetPartialLoad(const std::string& setId) {
    StateOf(setId).partialLoad = true;
    if (SetButtonActions* button = ButtonOf(setId)) button->partialLoad = true;
}

bool ThumbnailLoads::StartTap(std::shared_ptr<catalogue::SetInfo> set, int newestIndex) {
    if (!set) return false;
    State& state = StateOf(set->setId);
    // A second tap while the set loads would start a second load of the same packages.
    if (state.running) return false;
    // Set before the routine starts, so that another tap is turned away at once; the guard inside
    // Tap clears it.
    state.running = true;
    StartRoutine(Tap(std::move(set), newestIndex));
    return true;
}

// A run that loads packages does not open the view itself: a later tap does, once they are loaded
// or the set is marked partial.
engine::Routine ThumbnailLoads::Tap(std::shared_ptr<catalogue::SetInfo> set, int newestIndex) {
    const std::string setId = set->setId;
    // Whatever ends this routine (a finished load, or a restart destroying its host) ends the run.
    struct Running {
        engine::Ref<ThumbnailLoads> loads;
        std::string setId;
        ~Running() {
            if (loads) loads->StateOf(setId).running = false;
        }
    } running{this, setId};

    // Packages that do not exist are ignored, so a set with none at all counts as loaded and opens
    // at once.
    bool allLoaded = true;
    for (const auto& p : PackagesOf(*set, newestIndex))
        if (p.exists && !p.loaded) allLoaded = false;
    const double start = SecondsSinceEpoch();

    if (allLoaded || StateOf(setId).partialLoad) {
        if (auto* view = SetViewManager::instance()) {
            view->OpenSubMenu(set);
            view->ExecuteQueryIfYoungsterEnabled();
        }
        if (!engine::PlayerPrefs::HasKey(LoadedKey(setId))) SendContentUpdate(setId, false, start);
        co_return;
    }

    // The packages to download rather than read from the cache; the progress runs over them.
    std::vector<Package> downloads;
    // Cached packages are still loaded below but get no progress callback: with 5 packages to
    // load, 2 of them cached, the bar runs over 3.
    for (const auto& p : PackagesOf(*set, newestIndex))
        if (p.exists && !p.loaded && !p.cached) downloads.push_back(p);
    int downloaded = 0;
    for (const auto& p : PackagesOf(*set, newestIndex)) {
        if (!p.exists || p.loaded) continue;
        auto* assets = content::AssetBundleManager::instance();
        if (!assets) break;
        content::WorkerProgress progress;
        if (!p.cached) {
            if (SetButtonParts* parts = PartsOf(setId)) parts->ThumbnailsDownloadingState();
            SetDownloadState(setId, SetButtonActions::TDS_DOWNLOADING);
            const int index = downloaded++;
            const int count = static_cast<int>(downloads.size());
            // The callback holds a Ref instead of a bare this, as the registry may be destroyed
            // while the download runs.
            engine::Ref<ThumbnailLoads> self(this);
            progress = [self, setId, index, count](std::shared_ptr<content::RestProgress> rest) {
                return ProgressBarCallback(self, setId, index, count, std::move(rest));
            };
        }
        // Awaiting each load in turn is what lets the progress formula count the earlier downloads
        // as finished.
        co_await assets->LoadAssetBundle(p.name, 0, std::move(progress), false);
    }

    int existing = 0;
    int missing = 0;
    // Asks for the flags afresh, because the earlier lists were taken before the loads.
    for (const auto& p : PackagesOf(*set, newestIndex)) {
        if (!p.exists) continue;
        ++existing;
        if (!p.loaded) ++missing;
    }
    // With 4 existing packages, 4 missing is a failure, 1 to 3 a partial load and 0 a full one.
    if (existing > 0 && missing == existing) {
        if (SetButtonParts* parts = PartsOf(setId))
            parts->DownloadFailedState();
        else
            SetButtonParts::OpenDownloadFailedDialog();
        SetDownloadState(setId, SetButtonActions::TDS_FAILED);
        co_await engine::NextFrame{};
    } else if (missing > 0) {
        if (engine::BuildFlags::IsDevelopmentBuild()) {
            if (SetButtonParts* parts = PartsOf(setId))
                parts->DownloadFailedState();
            else
                SetButtonParts::OpenDownloadFailedDialog();
            SetDownloadState(setId, SetButtonActions::TDS_FAILED);
        }
        SetPartialLoad(setId);
    }
    // Reads downloadState before the last line sets TDS_COMPLETE; in the other order a failure
    // would be reported as complete.
    if (!engine::PlayerPrefs::HasKey(LoadedKey(setId)))
        SendContentUpdate(setId, StateOf(setId).downloadState == SetButtonActions::TDS_FAILED, start);
    if (SetButtonParts* parts = PartsOf(setId)) parts->ThumbnailsFinishedActiveState(false);
    SetDownloadState(setId, SetButtonActions::TDS_COMPLETE);
}

engine::Routine ThumbnailLoads::ProgressBarCallback(engine::Ref<ThumbnailLoads> loads, std::string setId,
                                                    int index, int count,
                                                    std::shared_ptr<content::RestProgress> progress) {
    // Follows the download to its end, so that the fill moves while the package arrives.
    for (;;) {
        // Tested again after each frame's wait, since the registry can go away in between.
        if (!loads || !progress) co_return;
        const float current = progress->CurrentProgress();
        State& state = loads->StateOf(setId);
        if (!state.running) co_return;
        // Earlier downloads count as whole: the second of four (index 1) at half way gives (1 +
        // 0.5) / 4 = 0.375.
        state.progress = count > 0 ? (static_cast<float>(index) + current) / static_cast<float>(count) : 1.f;
        if (SetButtonParts* parts = loads->PartsOf(setId)) parts->SetDownloadProgress(state.progress);
        if (current >= 1) co_return;
        co_await engine::NextFrame{};
    }
}

void ThumbnailLoads::SendContentUpdate(const std::string& setId, bool failed, double startSeconds) {
    using namespace Oxel::Telemetry;
    auto data = std::make_shared<TelemetryData>();
    data->Set("set_name", Text(setId));
    data->Set("result", Text(failed ? "Failure" : "Complete"));
    data->Set("download_start_time", Number(startSeconds));
    data->Set("download_end_time", Number(SecondsSinceEpoch()));
    if (auto* wrapper = TelemetryManagerWrapper::instance(); wrapper && wrapper->Manager)
        wrapper->Manager->Send(std::make_shared<CustomEvent>("content-update", data, Verbosity::Verbose));
    // Written after either result, and also when there is no telemetry manager, so Tap's HasKey
    // tests do not report the set again.
    engine::PlayerPrefs::SetInt(LoadedKey(setId), 1);
    engine::PlayerPrefs::Save();
}
