// SPDX-License-Identifier: MIT
#include "ui/browse/SetButtonActions.h"

#include "catalogue/manager/CardDatabase.h"
#include "ui/browse/ThumbnailLoads.h"

// Connects a set button to the thumbnail loads, whose states are kept by set id and can outlast
// the button. Start registers the button, a tap hands its set to StartTap, and OnDestroy withdraws
// it. downloadState holds the button's view of the load, so that the look can be drawn again when
// the button is re-enabled.
void SetButtonActions::Start() {
    objAccess = GetComponent<SetButtonParts>();
    started_ = true;
    if (objAccess)
        if (ThumbnailLoads* loads = ThumbnailLoads::Get()) loads->SetButton(objAccess->setID, *this);
}

void SetButtonActions::GoToSubmenu() {
    SetButtonParts* parts = objAccess.get();
    // setInfo is null until LoadSet has found the set, so earlier taps do nothing.
    if (!parts || !parts->setInfo) return;
    auto* database = catalogue::CardDatabase::instance();
    ThumbnailLoads* loads = ThumbnailLoads::Get();
    if (!database || !loads) return;
    loads->StartTap(parts->setInfo, database->GetMostRecentSetIndexForSet(parts->setID));
}

void SetButtonActions::AdoptLoadState() {
    SetButtonParts* parts = objAccess ? objAccess.get() : GetComponent<SetButtonParts>();
    ThumbnailLoads* loads = ThumbnailLoads::Find();
    if (!parts || !loads) return;
    auto found = loads->states.find(parts->setID);
    if (found == loads->states.end()) return;
    const ThumbnailLoads::State& state = found->second;
    downloadState = state.downloadState;
    partialLoad = state.partialLoad;
    // The silent downloading look is used because the load is already under way; a failed state is
    // taken over without changing the look or opening the dialog.
    if (downloadState == TDS_DOWNLOADING) {
        parts->ShowDownloading();
        parts->SetDownloadProgress(state.progress);
    } else if (downloadState == TDS_COMPLETE) {
        parts->ThumbnailsFinishedActiveState(true);
    }
}

void SetButtonActions::OnEnable() {
    // The first enable comes with the button's making; later ones bring its look back.
    if (started_) RestoreLook();
}

void SetButtonActions::RestoreLook() {
    SetButtonParts* parts = objAccess.get();
    if (!parts) return;
    switch (downloadState) {
        case TDS_DOWNLOADING:
            parts->ThumbnailsDownloadingState();
            break;
        case TDS_COMPLETE:
            parts->ThumbnailsFinishedActiveState(true);
            break;
        case TDS_FAILED:
            parts->DownloadFailedState();
            break;
        case TDS_IDLE:
            break;
    }
}

void SetButtonActions::OnDestroy() {
    // The direct lookup also works for a button destroyed before Start filled objAccess.
    SetButtonParts* parts = GetComponent<SetButtonParts>();
    if (!parts) return;
    if (auto* loads = ThumbnailLoads::Find()) loads->ForgetButton(parts->setID, *this);
}
