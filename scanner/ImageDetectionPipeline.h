// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/camera/WebCamTexture.h"
#include "engine/routine/MonoBehaviour.h"
#include "engine/routine/Routine.h"
#include "engine/routine/WorkerPool.h"
#include "scanner/ClassifierHistory.h"
#include "scanner/FrameSlot.h"
#include "scanner/HashMatcher.h"

namespace scanner {

// The scan screen's driver: while enabled it keeps the camera running and, every 100 ms of engine
// time, hands one fresh camera frame to a worker that finds, hashes and ranks the card; the result is
// voted on the main thread, and an announced card pauses scanning until ReadyNextScan.
class ImageDetectionPipeline : public engine::MonoBehaviour {
  public:
    using CardScannedListener = ClassifierHistory::Listener;

    void AddCardScannedListener(CardScannedListener listener);
    void SetScannerPause(bool isPaused);
    void ReadyNextScan();
    void ToggleWaitingForClear() { waitingForClear = !waitingForClear; }
    std::shared_ptr<engine::WorkerTask<std::optional<ResultList>>> ClassifyCard(bool logVerbose);
    static void LogFinalResults(const ResultList& results);

    bool scannerIsPaused() const { return scannerIsPaused_; }
    bool isWaitingForClear() const { return waitingForClear; }
    // Loops running now: at most one.
    int runningLoops() const { return runningLoops_; }

    ClassifierHistory classHistory;
    float cameraEnableDelay = 0.5F;
    float hintAttractDelay = 10.0F;
    // The shared camera, WebCamTextureHelper's unless set before Start; none leaves the screen without a
    // picture.
    engine::camera::WebCamTexture* videoTexture = nullptr;
    std::shared_ptr<const HashMatcher> hashMatcher;
    bool IsScannerAllowed = true;
    // The scan toggle follows the pause (on means paused), and the scanned sound plays on announcement.
    std::function<void(bool paused)> onPauseChanged;
    std::function<void()> playCardScannedSound;
    // The hint button's attract animation ("Active"), played once per start after unpaused scanning.
    std::function<void(bool active)> setHintActive;
    // The camera picture: shown when the loop starts the camera, hidden when the screen is left.
    std::function<void(bool shown)> showTextureViewport;
    // Hands the camera to the picture again whenever the snapshot size changes.
    std::function<void(engine::camera::WebCamTexture& texture)> setViewportTexture;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;

  private:
    engine::Routine StartRoutineBody();
    engine::Routine DelayedStart();
    engine::Routine ClassifyLoop();
    void CardDetected(const std::string& label);
    void SnapshotSetup();

    std::shared_ptr<FrameSlot> slot_ = std::make_shared<FrameSlot>();
    std::vector<std::uint8_t> storedColors;
    bool killThread = false;
    bool waitingForClear = false;
    bool scannerIsPaused_ = true;
    bool hintAttractFirstPlay = false;
    float scanTimer = 0;
    int runningLoops_ = 0;
    int snapshotWidth_ = -1;
    int snapshotHeight_ = -1;
};

}  // namespace scanner
