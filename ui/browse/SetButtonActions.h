// SPDX-License-Identifier: MIT
#pragma once

#include <memory>

#include "engine/object/Object.h"
#include "engine/routine/MonoBehaviour.h"
#include "ui/browse/SetButtonParts.h"

// What a set button does when tapped: opens the set view when the set's thumbnail packages are there,
// else loads the missing ones (see ThumbnailLoads).
class SetButtonActions : public engine::MonoBehaviour {
  public:
    enum ThumbnailDownloadState { TDS_IDLE = 0, TDS_DOWNLOADING = 1, TDS_COMPLETE = 2, TDS_FAILED = 3 };

    // Some, not all, packages failed: a tap opens the set view with what is there.
    bool partialLoad = false;
    engine::Ref<SetButtonParts> objAccess;
    ThumbnailDownloadState downloadState = TDS_IDLE;

    // Bound to the button's click.
    void GoToSubmenu();

    // Takes the state of a load of its set that outlived an earlier button of the set.
    void AdoptLoadState();

    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

  private:
    void RestoreLook();
    bool started_ = false;
};
