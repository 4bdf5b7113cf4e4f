// SPDX-License-Identifier: MIT
#include "engine/camera/CameraSourceSpec.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <optional>

#include <opencv2/imgcodecs.hpp>

#include "engine/camera/SyntheticCameraSource.h"

namespace engine::camera {
namespace {

constexpr std::string_view kSyntheticPrefix = "synthetic:";

struct Chosen {
    WebCamDevice device;
    CameraSourceSpec spec;
    CardImageProvider provider;
};

std::optional<Chosen>& ChosenSource() {
    static std::optional<Chosen> chosen;
    return chosen;
}

bool IsCharacterDevice(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISCHR(st.st_mode);
}

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

cv::Mat CardPicture(const std::string& key, const CardImageProvider& provider) {
    if (provider) {
        cv::Mat card = provider(key);
        if (!card.empty()) return card;
    }
    std::error_code ec;
    if (std::filesystem::is_regular_file(key, ec)) {
        try {
            return RgbaFromDecoded(cv::imread(key, cv::IMREAD_COLOR));
        } catch (const cv::Exception&) {
        }
    }
    return {};
}

}  // namespace

bool IsImagePath(std::string_view path) {
    static constexpr std::array<std::string_view, 12> kExtensions = {
        ".png", ".jpg", ".jpeg", ".bmp", ".webp", ".tif", ".tiff", ".pgm", ".ppm", ".pbm", ".pnm", ".jpe"};
    const std::string ext = Lower(std::filesystem::path(path).extension().string());
    return std::find(kExtensions.begin(), kExtensions.end(), ext) != kExtensions.end();
}

bool ParseCameraSource(std::string_view text, CameraSourceSpec& out, std::string& error) {
    out = {};
    if (text.empty()) {
        error = "Camera source is empty";
        return false;
    }
    if (text.substr(0, kSyntheticPrefix.size()) == kSyntheticPrefix) {
        out.kind = CameraSourceSpec::Kind::Synthetic;
        out.cardKey = std::string(text.substr(kSyntheticPrefix.size()));
        if (out.cardKey.empty()) {
            error = "Camera source synthetic: names no card";
            return false;
        }
        return true;
    }
    std::string path(text);
    bool index = false;
    if (std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        if (text.size() > 6) {
            error = "Camera source not found: " + path;
            return false;
        }
        path = DeviceFolder() + "/video" + std::to_string(std::stoi(path));
        index = true;
    }
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (ec || !std::filesystem::exists(status)) {
        error = "Camera source not found: " + std::string(text);
        return false;
    }
    out.path = path;
    if (index || IsCharacterDevice(path)) {
        out.kind = CameraSourceSpec::Kind::Device;
    } else if (std::filesystem::is_directory(status)) {
        out.kind = CameraSourceSpec::Kind::Folder;
    } else if (std::filesystem::is_regular_file(status)) {
        out.kind = IsImagePath(path) ? CameraSourceSpec::Kind::Image : CameraSourceSpec::Kind::Video;
    } else {
        error = "Camera source is neither a device, a file nor a folder: " + std::string(text);
        return false;
    }
    return true;
}

std::string UseCameraSource(const std::string& text, CardImageProvider provider) {
    CameraSourceSpec spec;
    std::string error;
    if (!ParseCameraSource(text, spec, error)) return error;
    WebCamDevice device{text, false, text};
    if (spec.kind == CameraSourceSpec::Kind::Device) {
        const std::string name = QueryCaptureName(spec.path);
        if (name.empty()) return "Camera source is not a video capture device: " + text;
        device.name = name;
    } else if (spec.kind == CameraSourceSpec::Kind::Synthetic && !provider &&
               CardPicture(spec.cardKey, provider).empty()) {
        return "No card picture for camera source " + text;
    }
    ChosenSource() = Chosen{std::move(device), std::move(spec), std::move(provider)};
    return {};
}

void ResetCameraSource() {
    ChosenSource().reset();
}

std::vector<WebCamDevice> CameraDevices() {
    if (ChosenSource()) return {ChosenSource()->device};
    return ListVideoDevices();
}

std::unique_ptr<CameraSource> MakeCameraSource(const WebCamDevice& device, int requestedWidth,
                                               int requestedHeight, std::string& error) {
    CameraSourceSpec spec;
    CardImageProvider provider;
    if (ChosenSource() && ChosenSource()->device.source == device.source) {
        spec = ChosenSource()->spec;
        provider = ChosenSource()->provider;
    } else if (!ParseCameraSource(device.source, spec, error)) {
        return nullptr;
    }
    switch (spec.kind) {
        case CameraSourceSpec::Kind::Device:
            return MakeDeviceSource(spec.path, requestedWidth, requestedHeight);
        case CameraSourceSpec::Kind::Image:
            return MakeImageSource(spec.path);
        case CameraSourceSpec::Kind::Video:
            return MakeVideoSource(spec.path);
        case CameraSourceSpec::Kind::Folder:
            return MakeFolderSource(spec.path);
        case CameraSourceSpec::Kind::Synthetic: {
            cv::Mat card = CardPicture(spec.cardKey, provider);
            if (card.empty()) {
                error = "No card picture for camera source " + device.source;
                return nullptr;
            }
            return std::make_unique<SyntheticCameraSource>(std::move(card));
        }
    }
    error = "Unknown camera source " + device.source;
    return nullptr;
}

}  // namespace engine::camera
