// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/camera/WebCamTexture.h"
#include "engine/packages/Asset.h"
#include "engine/routine/MonoBehaviour.h"
#include "engine/routine/WorkerPool.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "scanner/ClassifierHistory.h"
#include "scanner/Pair.h"
#include "scanner/TextureTools.h"

// The earlier camera preview: the last back-facing camera shown upright behind the screen, with its own
// vote over results and the pause while a detected card waits to be cleared.
class PhoneCamera : public engine::MonoBehaviour {
  public:
    using Texture2D = engine::packages::Texture2D;
    using Pixels = scanner::TextureTools::Pixels;
    using Probabilities = std::vector<scanner::Pair<std::string, float>>;

    // Every device that is not front-facing, in list order, makes a camera at the screen's size that
    // replaces backCamera; none are there when the list is empty.
    void SetupBackCamera(const std::vector<engine::camera::WebCamDevice>& devices);

    void AddCardScannedListener(scanner::ClassifierHistory::Listener listener);
    void CardDetected(const std::string& cardName, const std::vector<std::string>& otherOptions);
    void ReadyNextScan();
    // The first (label, probability) pair says "has card" with at least cardInFrameThreshold.
    bool isCardInFrame(const Probabilities& probabilities) const;

    // The centred square of the camera picture, of side min(width, height), into outputTexture.
    void TakeTextureSnap(Texture2D& outputTexture) const;
    void Scale(const Texture2D& texture, Texture2D& outputTexture, int imageSize) const;
    // Turns the pixels by rotateAmount degrees on a worker.
    std::shared_ptr<engine::WorkerTask<Pixels>> RotateAsync(Pixels pixels, int width, int height) const;
    // "snap.png" in the data folder; false, with the reason logged, when it could not be written.
    bool SaveToFile(const Texture2D& texture) const;
    void SetupCroppedTexture(int idx) {}
    void AllocateScaledTextures() {}
    void DEBUG_ForceScanCard() {}

    bool camAvailable = false;
    std::unique_ptr<engine::camera::WebCamTexture> backCamera;
    int rotateAmount = 90;
    bool waitingForClear = false;
    std::string lastDetectedCard;
    engine::Ref<engine::RawImage> background;
    engine::Ref<engine::AspectRatioFitter> fitter;
    scanner::ClassifierHistory classHistory;
    engine::Ref<engine::RectTransform> rotatedParent;
    float heightScalar = 1.2F;
    float cardInFrameThreshold = 0.9F;
    float cameraEnableDelay = 0.5F;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    engine::Routine EnableCamera();
    void FitToCamera();
    void ShowPicture();
    // The camera's picture as it is now, bottom row first; the texture is empty without a camera.
    Pixels CameraPixels() const;
    std::unique_ptr<Texture2D> Snapshot() const;

    engine::RoutineHandle enabling_;
    std::shared_ptr<Texture2D> shown_;
};
