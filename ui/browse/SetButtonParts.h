// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <string>

#include "catalogue/manager/SetInfo.h"
#include "engine/audio/AudioSource.h"
#include "engine/object/GameObject.h"
#include "engine/object/Math.h"
#include "engine/routine/MonoBehaviour.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Image.h"

// The parts of one set button: logo, button art and set icon, the looks of its thumbnail packages
// (download, update, finished, failed) and the completion frame.
class SetButtonParts : public engine::MonoBehaviour {
  public:
    static constexpr const char* finishDownloadTrigger = "FinishDownload";
    static constexpr const char* beginDownloadTrigger = "BeginDownload";
    static constexpr const char* downloadFailedTrigger = "DownloadFailed";

    // Image with an aspect-ratio fitter.
    engine::Ref<engine::GameObject> logoObject;
    // Raw image.
    engine::Ref<engine::GameObject> buttonObject;
    engine::Ref<engine::GameObject> highlightObject;
    // Shown when a package has an update or a later release's package is missing.
    engine::Ref<engine::GameObject> updateIcon;
    engine::Ref<engine::Image> expansionIconObj;
    std::shared_ptr<catalogue::SetInfo> setInfo;
    std::string setID;
    engine::Ref<engine::Animator> downloadIcon;
    engine::Color activeColor = engine::Color::white();
    engine::Ref<engine::Image> downloadFill;
    engine::Ref<engine::GameObject> completeFrame;
    bool isLoaded = false;
    engine::AudioSource::Clip _startDownloadAudioClip;
    engine::RoutineHandle loadingCoroutine;

    // The button's set-up: pictures, layout, completion frame and thumbnail look. Runs on a long-lived
    // host and ends quietly when the button goes first.
    engine::Routine LoadSet(std::string setID, std::string seriesID);
    void SetCompleteFrame();
    void AdjustUI();
    void SetupThumbnailState();

    void ThumbnailsDownloadingState();
    // The downloading look without its sound: a button made again while its set downloads.
    void ShowDownloading();
    void ThumbnailsUpdateActiveState(bool immediate);
    void ThumbnailsFinishedActiveState(bool immediate);
    void DownloadFailedState();
    void SetDownloadProgress(float currentProgress);

    // The failed download's dialog.
    static void OpenDownloadFailedDialog();

    void OnEnable() override;

  private:
    engine::Routine LoadPictures();
    void ActiveLook();
};
