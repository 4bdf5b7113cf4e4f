// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

namespace engine::camera {

struct WebCamDevice {
    std::string name;
    bool isFrontFacing = false;
    // What the texture opens: a device path, a file, a folder or "synthetic:KEY".
    std::string source;
};

// The folder scanned for video* capture devices; "/dev" unless a test points it elsewhere.
void SetDeviceFolder(std::string folder);
const std::string& DeviceFolder();

// Video capture devices of the device folder in number order, named by the driver's card name.
std::vector<WebCamDevice> ListVideoDevices();
// The driver's card name of a capture device; empty when it is not one.
std::string QueryCaptureName(const std::string& path);

}  // namespace engine::camera
