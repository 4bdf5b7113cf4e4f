// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Result.h"
#include "engine/camera/CameraSource.h"
#include "engine/camera/WebCamDevices.h"

namespace engine::camera {

struct CameraSourceSpec {
    enum class Kind { Device, Image, Video, Folder, Synthetic };
    Kind kind = Kind::Device;
    std::string path;     // device, file or folder
    std::string cardKey;  // synthetic
};

// Reads a --camera value: a device path or index, an image, a video, a folder, or "synthetic:CARDKEY".
// Fails when it names nothing usable.
Result<CameraSourceSpec> ParseCameraSource(std::string_view text);

// Whether the name ends like a picture file (png, jpg, bmp, ...).
bool IsImagePath(std::string_view path);

// The card picture for a card key: RGBA top row first; empty when there is none.
using CardImageProvider = std::function<cv::Mat(const std::string& cardKey)>;

// Makes the camera list hold the one source named by text.
// The provider resolves synthetic card keys; without one, or when it has nothing, the key is read as
// an image file.
Result<void> UseCameraSource(const std::string& text, CardImageProvider provider = {});
// Back to the devices of the device folder.
void ResetCameraSource();

// The cameras the app may open: the chosen source, else the capture devices.
std::vector<WebCamDevice> CameraDevices();

// Opens what a device entry names; fails when it cannot be made.
Result<std::unique_ptr<CameraSource>> MakeCameraSource(const WebCamDevice& device, int requestedWidth,
                                                       int requestedHeight);

}  // namespace engine::camera
