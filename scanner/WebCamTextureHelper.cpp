// SPDX-License-Identifier: MIT
#include "scanner/WebCamTextureHelper.h"

#include "engine/log/Log.h"
#include "engine/object/Screen.h"

namespace scanner {

namespace {
// Keeps one camera texture in a function-local static slot, created when first asked for.
// ActiveTexture fills the slot through SetupBackfacingWebcam, and Reset empties it.
std::unique_ptr<engine::camera::WebCamTexture>& Active() {
    static std::unique_ptr<engine::camera::WebCamTexture> texture;
    return texture;
}
}  // namespace

// The pointer is borrowed: the slot keeps ownership, so it must not be deleted or used after
// Reset.
engine::camera::WebCamTexture* WebCamTextureHelper::ActiveTexture() {
    // A null result leaves the slot empty, so the next call lists the devices again.
    if (!Active()) Active() = SetupBackfacingWebcam(engine::camera::WebCamTexture::devices());
    return Active().get();
}

std::unique_ptr<engine::camera::WebCamTexture> WebCamTextureHelper::SetupBackfacingWebcam(
    const std::vector<engine::camera::WebCamDevice>& devices) {
    if (devices.empty()) {
        engine::Debug::LogError("No Webcams Found!");
        return nullptr;
    }
    for (const auto& device : devices) {
        if (!device.isFrontFacing) {
            return std::make_unique<engine::camera::WebCamTexture>(device.name, engine::Screen::width(),
                                                                   engine::Screen::height());
        }
    }
    // Devices exist but each faces the front; unlike the empty list, this is not logged.
    return nullptr;
}

void WebCamTextureHelper::Reset() {
    Active().reset();
}

}  // namespace scanner
