// SPDX-License-Identifier: MIT
#include "scanner/ImageDetectionPipeline.h"

#include <cstdlib>
#include <string>

#include "engine/device/Permissions.h"
#include "engine/log/Log.h"
#include "engine/time/FrameClock.h"
#include "scanner/ClassifyCard.h"
#include "scanner/WebCamTextureHelper.h"

namespace scanner {

// Runs the camera scanner: a coroutine loop repeatedly asks a worker to classify a frame, and
// Update supplies the pixels once that worker waits for them. Results go into classHistory, whose
// listener calls CardDetected; that pauses scanning until ReadyNextScan. Enabling starts the loop
// after a delay, and disabling stops the camera, the loop and the frame slot, which DelayedStart
// has to restart before a new loop can get frames. Worker and pipeline meet only in the slot and
// the awaited task.
void ImageDetectionPipeline::AddCardScannedListener(CardScannedListener listener) {
    classHistory.AddObjectClassifiedListener(std::move(listener));
}

// Holds back both new scans and history callbacks. It doesn't touch waitingForClear, so after a
// detection unpausing alone won't resume scanning; ReadyNextScan does both.
void ImageDetectionPipeline::SetScannerPause(bool isPaused) {
    scannerIsPaused_ = isPaused;
    if (isPaused) {
        classHistory.PauseCallbacks();
    } else {
        classHistory.ResumeCallbacks();
    }
    if (onPauseChanged) onPauseChanged(isPaused);
}

void ImageDetectionPipeline::ReadyNextScan() {
    // Cleared before the pause is lifted, so an onPauseChanged handler already sees the scanner
    // ready.
    waitingForClear = false;
    SetScannerPause(false);
    classHistory.ResumeCallbacks();
}

void ImageDetectionPipeline::LogFinalResults(const ResultList& results) {
    std::string text;
    for (const auto& r : results) text += std::to_string(r.Second) + ": " + r.First + "\n";
    engine::Debug::Log(text);
}

void ImageDetectionPipeline::Start() {
    StartRoutine(StartRoutineBody());
}

engine::Routine ImageDetectionPipeline::StartRoutineBody() {
    if (!videoTexture) videoTexture = WebCamTextureHelper::ActiveTexture();
    engine::Debug::Log("Start webcam");
    AddCardScannedListener(
        [this](const std::string& label, const std::vector<std::string>&) { CardDetected(label); });
    co_await engine::NextFrame{};
    hintAttractFirstPlay = false;
    co_await engine::NextFrame{};
}

void ImageDetectionPipeline::OnEnable() {
    engine::Debug::Log("webcam on enable");
    IsScannerAllowed = engine::Permissions::HasCameraPermission();
    StartRoutine(DelayedStart());
}

engine::Routine ImageDetectionPipeline::DelayedStart() {
    co_await engine::Seconds{cameraEnableDelay};
    // OnDisable leaves the flag set and the slot stopped. Both are reset before the loop starts,
    // or it would end at once or its worker would get no frame.
    killThread = false;
    slot_->Restart();
    StartRoutine(ClassifyLoop());
}

engine::Routine ImageDetectionPipeline::ClassifyLoop() {
    // A camera already playing means a loop runs: a second start keeps to that one.
    if (!videoTexture || videoTexture->isPlaying() || !IsScannerAllowed) co_return;
    videoTexture->Play();
    if (showTextureViewport) showTextureViewport(true);
    ++runningLoops_;
    // Lowers the count however the coroutine ends, including when it is destroyed while suspended.
    struct Count {
        int& loops;
        ~Count() { --loops; }
    } count{runningLoops_};
    while (!killThread && IsScannerAllowed) {
        // Waiting at the top means every continue below still pauses, so a paused scanner doesn't
        // spin.
        co_await engine::Seconds{0.1F};
        if (!IsScannerAllowed || !engine::Permissions::HasCameraPermission() || waitingForClear ||
            scannerIsPaused_)
            continue;
        auto task = ClassifyCard(true);
        co_await task;
        // The scanner may have been disabled during the wait; its late result is dropped and not
        // registered.
        if (killThread) break;
        if (task->failed() || !task->result() || task->result()->empty()) continue;
        LogFinalResults(*task->result());
        classHistory.RegisterClassification(*task->result());
    }
}

// The body captures copies of the slot and matcher and not this, so the worker never touches the
// pipeline's own members.
std::shared_ptr<engine::WorkerTask<std::optional<ResultList>>> ImageDetectionPipeline::ClassifyCard(
    bool logVerbose) {
    auto slot = slot_;
    auto matcher = hashMatcher;
    auto body = [slot, matcher, logVerbose]() -> std::optional<ResultList> {
        auto frame = slot->Take();
        // No frame comes when the slot is stopped during the wait; the loop treats that as nothing
        // to register.
        if (!frame) return std::nullopt;
        if (!matcher) {
            engine::Debug::LogError("Classify failed:\nException msg: no hash table\nStack Trace\n");
            return std::nullopt;
        }
        return ClassifyFrame(frame->pixels, frame->counterRotation, *matcher, logVerbose);
    };
    return engine::RunOnWorker(std::move(body));
}

void ImageDetectionPipeline::Update() {
    if (!videoTexture) return;
    if (scannerIsPaused_) {
        if (setHintActive) setHintActive(false);
        // Pausing restarts the count, so the hint needs a full hintAttractDelay of unpaused
        // scanning. Once shown, the flag keeps it from being raised again.
        scanTimer = 0;
    } else {
        scanTimer += engine::Time::deltaTime();
        if (scanTimer > hintAttractDelay && !hintAttractFirstPlay) {
            if (setHintActive) setHintActive(true);
            hintAttractFirstPlay = true;
        }
    }
    SnapshotSetup();
    if (!videoTexture->isPlaying()) return;
    // Pixels are copied only for a worker that waits for them.
    if (!slot_->WorkerWaiting()) return;
    videoTexture->GetPixels32(storedColors);
    slot_->PublishSwapping(storedColors, videoTexture->width(), videoTexture->height(),
                           -videoTexture->videoRotationAngle());
}

// Reports the texture to the viewport only when its upright size changes. A quarter turn swaps the
// sides: 1280 x 720 at 90 or -90 degrees counts as 720 x 1280.
void ImageDetectionPipeline::SnapshotSetup() {
    const int angle = std::abs(videoTexture->videoRotationAngle());
    const int w = angle == 90 ? videoTexture->height() : videoTexture->width();
    const int h = angle == 90 ? videoTexture->width() : videoTexture->height();
    if (w == snapshotWidth_ && h == snapshotHeight_) return;
    snapshotWidth_ = w;
    snapshotHeight_ = h;
    if (setViewportTexture) setViewportTexture(*videoTexture);
}

void ImageDetectionPipeline::CardDetected(const std::string& label) {
    engine::Debug::Log("CardDetected callback hit on " + label);
    // Keeps the loop from classifying the card still in view, even if the pause is lifted by other
    // means.
    waitingForClear = true;
    SetScannerPause(true);
    classHistory.PauseCallbacks();
    if (playCardScannedSound) playCardScannedSound();
}

void ImageDetectionPipeline::OnDisable() {
    engine::Debug::Log("stop webcam");
    if (videoTexture) videoTexture->Stop();
    if (showTextureViewport) showTextureViewport(false);
    // Set before the slot is stopped, so the loop finds it when the worker's end wakes it.
    killThread = true;
    // A worker waiting for a frame that will not come ends now, so the next loop meets no old worker.
    slot_->Stop();
}

void ImageDetectionPipeline::OnDestroy() {
    slot_->Stop();
}

// Acts only on return to the app, where the user may have granted the camera meanwhile. Only a
// change from refused to allowed starts a loop; a permission taken away ends the running loop
// through its own condition.
void ImageDetectionPipeline::OnApplicationPause(bool paused) {
    if (paused) return;
    const bool wasAllowed = IsScannerAllowed;
    IsScannerAllowed = engine::Permissions::HasCameraPermission();
    if (!wasAllowed && IsScannerAllowed) StartRoutine(DelayedStart());
}

}  // namespace scanner
