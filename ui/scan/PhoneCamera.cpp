// SPDX-License-Identifier: MIT
#include "ui/scan/PhoneCamera.h"

#include <algorithm>
#include <cstring>

#include "engine/device/Permissions.h"
#include "engine/files/AppFolders.h"
#include "engine/files/FileIO.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Screen.h"

namespace {

using engine::packages::Color32;
// Runs a camera preview and offers tools for working on its picture. Start picks the device and
// hooks CardDetected to the classifier history, while OnEnable starts the camera after a delay and
// OnDisable stops it. In between, Update fits the image to the camera's rotation and shape and
// copies new pictures into shown_. A detected card pauses the history's callbacks until
// ReadyNextScan. The pixel copy relies on Color32 being exactly four bytes.
static_assert(sizeof(Color32) == 4, "camera bytes are read as RGBA32 pixels");

}  // namespace

void PhoneCamera::SetupBackCamera(const std::vector<engine::camera::WebCamDevice>& devices) {
    if (devices.empty()) {
        camAvailable = false;
        return;
    }
    // Unlike the scan screen's camera, the last back-facing device is the one kept.
    for (const auto& device : devices) {
        if (device.isFrontFacing) continue;
        // Each assignment destroys the camera made for the device before it.
        backCamera = std::make_unique<engine::camera::WebCamTexture>(device.name, engine::Screen::width(),
                                                                     engine::Screen::height());
    }
    camAvailable = backCamera != nullptr;
}

void PhoneCamera::Start() {
    // This replaces whatever was set earlier, so another angle has to be assigned after Start.
    rotateAmount = 90;
    // The history is a member of this component, so the captured pointer does not need the
    // component to outlive some other object.
    AddCardScannedListener([this](const std::string& label, const std::vector<std::string>& otherOptions) {
        CardDetected(label, otherOptions);
    });
    SetupBackCamera(engine::camera::WebCamTexture::devices());
}

void PhoneCamera::OnEnable() {
    enabling_ = StartRoutine(EnableCamera());
}

engine::Routine PhoneCamera::EnableCamera() {
    co_await engine::Seconds{cameraEnableDelay};
    // Checked after the wait, so a camera made by Start in the meantime is found. If permission is
    // still missing the routine ends, and the next attempt comes with the next OnEnable.
    if (!backCamera || backCamera->isPlaying() || !engine::Permissions::HasCameraPermission()) co_return;
    backCamera->Play();
    if (engine::RawImage* image = background.get()) {
        image->gameObject().SetActive(true);
        // Fills the image at once, without waiting for the next Update.
        ShowPicture();
    }
}

void PhoneCamera::OnDisable() {
    // A camera switched on after the preview was switched off would run unseen.
    StopRoutine(enabling_);
    if (backCamera && backCamera->isPlaying()) backCamera->Stop();
    if (engine::RawImage* image = background.get()) {
        image->SetTexture(nullptr);
        image->gameObject().SetActive(false);
    }
    // ShowPicture gives the image a texture just when it makes a new one. Dropping the old one
    // here forces that on the next enable; otherwise the image would keep the null texture set
    // above.
    shown_.reset();
}

void PhoneCamera::Update() {
    if (!camAvailable) return;
    // Repeated on each update because the camera's angle, mirroring and size can change while it
    // runs.
    FitToCamera();
    ShowPicture();
}

void PhoneCamera::FitToCamera() {
    if (!backCamera) return;
    const int angle = backCamera->videoRotationAngle();
    // The height test avoids a division by zero. A 1280 by 720 picture gives about 1.78.
    if (engine::AspectRatioFitter* aspect = fitter.get(); aspect && backCamera->height() > 0)
        aspect->SetAspectRatio(static_cast<float>(backCamera->width()) /
                               static_cast<float>(backCamera->height()));
    if (engine::RawImage* image = background.get())
        image->transform().SetLocalScale(backCamera->videoVerticallyMirrored() ? engine::Vector3{1, -1, 1}
                                                                               : engine::Vector3{1, 1, 1});
    engine::RectTransform* parent = rotatedParent.get();
    if (!parent) return;
    // The minus applies before the remainder, so 90 gives -90 and takes the turned layout, while 0
    // and 360 both give 0 and take the plain one.
    if (-angle % 360 != 0) {
        parent->SetAnchorMin({0.5F, 0});
        parent->SetAnchorMax({0.5F, 1});
        parent->SetLocalRotation(engine::Quaternion::Euler(0, 0, static_cast<float>(-angle)));
        // After a quarter turn the parent's width runs along the screen's height, so the width is
        // taken from that height: 1920 times the default 1.2 gives 2304. The height part of the
        // size is kept.
        parent->SetSizeDelta(
            {heightScalar * static_cast<float>(engine::Screen::height()), parent->sizeDelta().y});
    } else {
        parent->SetAnchorMin({0, 0});
        parent->SetAnchorMax({1, 1});
        parent->SetSizeDelta({0, 0});
    }
}

// The background shows a copy of the camera picture, refreshed when the camera has a new one.
void PhoneCamera::ShowPicture() {
    engine::RawImage* image = background.get();
    if (!image || !backCamera || !backCamera->isPlaying()) return;
    // The first picture is copied even if the camera reports no update this frame, so a new
    // texture does not wait for one.
    if (shown_ && !backCamera->didUpdateThisFrame()) return;
    // The pixel array has to match the texture's size, so a change in the camera's size calls for
    // a new texture; otherwise the same one is refilled in place.
    if (!shown_ || shown_->width() != backCamera->width() || shown_->height() != backCamera->height()) {
        shown_ = std::make_shared<Texture2D>("PhoneCamera", backCamera->width(), backCamera->height());
        image->SetTexture(shown_);
    }
    shown_->SetPixels32(CameraPixels());
}

PhoneCamera::Pixels PhoneCamera::CameraPixels() const {
    const std::vector<std::uint8_t> bytes = backCamera->GetPixels32();
    // Integer division drops an incomplete last pixel, and the copy is bounded by the result: 10
    // bytes would give 2 pixels and copy 8. There must be a camera here, which both callers check.
    Pixels pixels(bytes.size() / sizeof(Color32));
    std::memcpy(pixels.data(), bytes.data(), pixels.size() * sizeof(Color32));
    return pixels;
}

std::unique_ptr<PhoneCamera::Texture2D> PhoneCamera::Snapshot() const {
    // Callers get an empty 0 by 0 texture instead of null, so TakeTextureSnap can read its size
    // without a check.
    if (!backCamera) return std::make_unique<Texture2D>("PhoneCamera", 0, 0);
    auto texture = std::make_unique<Texture2D>("PhoneCamera", backCamera->width(), backCamera->height());
    texture->SetPixels32(CameraPixels());
    return texture;
}

void PhoneCamera::AddCardScannedListener(scanner::ClassifierHistory::Listener listener) {
    // These listeners share the history that CardDetected pauses, so they too wait for
    // ReadyNextScan.
    classHistory.AddObjectClassifiedListener(std::move(listener));
}

void PhoneCamera::CardDetected(const std::string& cardName, const std::vector<std::string>&) {
    engine::Debug::Log("CardDetected callback hit on " + cardName);
    lastDetectedCard = cardName;
    // The flag and the pause belong together, and ReadyNextScan undoes both.
    waitingForClear = true;
    classHistory.PauseCallbacks();
}

void PhoneCamera::ReadyNextScan() {
    waitingForClear = false;
    classHistory.ResumeCallbacks();
}

bool PhoneCamera::isCardInFrame(const Probabilities& probabilities) const {
    // The empty test guards front(). With the default threshold a first pair of "has card" and 0.9
    // passes and 0.89 fails; a "has card" further down the list is not looked at.
    return !probabilities.empty() && probabilities.front().First == "has card" &&
           probabilities.front().Second >= cardInFrameThreshold;
}

void PhoneCamera::TakeTextureSnap(Texture2D& outputTexture) const {
    const std::unique_ptr<Texture2D> picture = Snapshot();
    // The shorter side gives the largest square that fits: 1280 by 720 yields 720 by 720, placed
    // by the Center option.
    const auto side = static_cast<float>(std::min(picture->width(), picture->height()));
    scanner::TextureTools::CropWithRect(*picture, {0, 0, side, side},
                                        scanner::TextureTools::RectOptions::Center, 0, 0, outputTexture);
}

void PhoneCamera::Scale(const Texture2D& texture, Texture2D& outputTexture, int) const {
    scanner::TextureTools::scaled(texture, outputTexture, scanner::TextureTools::FilterMode::Bilinear);
}

std::shared_ptr<engine::WorkerTask<PhoneCamera::Pixels>> PhoneCamera::RotateAsync(Pixels pixels, int width,
                                                                                  int height) const {
    // The angle is copied and the pixels are moved into the task, so the worker does not touch
    // this component, which may change or be destroyed meanwhile.
    const int angle = rotateAmount;
    return engine::RunOnWorker([pixels = std::move(pixels), width, height, angle] {
        return scanner::TextureTools::RotateImageMatrix(pixels, width, height, angle);
    });
}

bool PhoneCamera::SaveToFile(const Texture2D& texture) const {
    const std::string png = texture.EncodeToPNG();
    // Returns before the write, so an existing snap.png is left as it was.
    if (png.empty()) {
        engine::Debug::LogError("Snapshot not saved: the texture has no picture");
        return false;
    }
    // The name is fixed, so each successful save replaces the last snapshot.
    const auto status = engine::FileIO::WriteAtomic(engine::AppFolders::DataFolder() / "snap.png", png);
    if (!status) {
        engine::Debug::LogError("Snapshot not saved: " + status.error());
        return false;
    }
    return true;
}
