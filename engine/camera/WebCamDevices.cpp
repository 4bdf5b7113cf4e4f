// SPDX-License-Identifier: MIT
#include "engine/camera/WebCamDevices.h"

#include <fcntl.h>
#include <linux/videodev2.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

namespace engine::camera {
namespace {

// Builds the camera list from the numbered video nodes of one folder. ListVideoDevices scans the
// folder, keeps and orders the entries by VideoNumber, then has QueryCaptureName open each node
// and ask its driver what it is. An empty name means "not a capture device", so a node that cannot
// be opened drops out of the list without an error.
std::string& Folder() {
    static std::string folder = "/dev";
    return folder;
}

// "video12" -> 12; -1 for anything else.
int VideoNumber(const std::string& fileName) {
    constexpr std::string_view prefix = "video";
    if (fileName.size() <= prefix.size() || fileName.compare(0, prefix.size(), prefix) != 0) return -1;
    int n = 0;
    for (std::size_t i = prefix.size(); i < fileName.size(); ++i) {
        // The bound is tested before the multiplication, so n never passes 1000009 and cannot
        // overflow; "video12" goes 0, 1, 12.
        if (fileName[i] < '0' || fileName[i] > '9' || n > 100000) return -1;
        n = n * 10 + (fileName[i] - '0');
    }
    return n;
}

}  // namespace

void SetDeviceFolder(std::string folder) {
    Folder() = std::move(folder);
}

const std::string& DeviceFolder() {
    return Folder();
}

std::string QueryCaptureName(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return {};
    v4l2_capability caps{};
    int rc;
    do {
        // A signal can interrupt the call, which says nothing about the device, so it is asked
        // again.
        rc = ::ioctl(fd, VIDIOC_QUERYCAP, &caps);
    } while (rc < 0 && errno == EINTR);
    ::close(fd);
    if (rc < 0) return {};
    // Metadata nodes of the same camera report the device's capabilities; their own say what they are.
    const std::uint32_t own =
        (caps.capabilities & V4L2_CAP_DEVICE_CAPS) ? caps.device_caps : caps.capabilities;
    if (!(own & (V4L2_CAP_VIDEO_CAPTURE | V4L2_CAP_VIDEO_CAPTURE_MPLANE))) return {};
    const auto* card = reinterpret_cast<const char*>(caps.card);
    // The card name is a fixed-size array; strnlen stops at its end even without a terminating
    // zero.
    std::string name(card, strnlen(card, sizeof(caps.card)));
    // The path stands in for a blank card name, because an empty result would hide the camera.
    return name.empty() ? path : name;
}

std::vector<WebCamDevice> ListVideoDevices() {
    std::vector<std::pair<int, std::string>> found;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(Folder(), ec), end; !ec && it != end; it.increment(ec)) {
        const int n = VideoNumber(it->path().filename().string());
        if (n >= 0) found.emplace_back(n, it->path().string());
    }
    // Sorting by number first puts video2 before video10, which sorting by path would reverse.
    std::sort(found.begin(), found.end());
    std::vector<WebCamDevice> devices;
    for (const auto& [n, path] : found) {
        std::string name = QueryCaptureName(path);
        if (!name.empty()) devices.push_back({std::move(name), false, path});
    }
    return devices;
}

}  // namespace engine::camera
