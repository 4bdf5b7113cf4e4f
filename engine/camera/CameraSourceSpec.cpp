// SPDX-License-Identifier: MIT
#include "engine/camera/CameraSourceSpec.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <optional>

#include <opencv2/imgcodecs.hpp>

#include "engine/base/AsciiText.h"
#include "engine/camera/SyntheticCameraSource.h"

namespace engine::camera {
namespace {

// Turns the text that names a camera into a source ready to open. ParseCameraSource sorts the text
// into a kind, and UseCameraSource checks it further and stores it as the one chosen source.
// CameraDevices then lists only that choice, and MakeCameraSource builds the matching source from
// a list entry. The choice is one static value shared by these functions without a lock, so they
// must not run at the same time on several threads.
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

// stat follows symbolic links, so a link to a device node counts as a device too.
bool IsCharacterDevice(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISCHR(st.st_mode);
}

// Asks the provider first and falls back to reading the key as a file path. An unreadable file, or
// an exception from OpenCV, ends in an empty picture, which callers must test for.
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

// Only the last extension counts, in either case: "A.PNG" is a picture, "a.png.mp4" is not. The
// camera folder source picks its files with this test as well.
bool IsImagePath(std::string_view path) {
    static constexpr std::array<std::string_view, 12> kExtensions = {
        ".png", ".jpg", ".jpeg", ".bmp", ".webp", ".tif", ".tiff", ".pgm", ".ppm", ".pbm", ".pnm", ".jpe"};
    const std::string ext = AsciiLower(std::filesystem::path(path).extension().string());
    return std::find(kExtensions.begin(), kExtensions.end(), ext) != kExtensions.end();
}

Result<CameraSourceSpec> ParseCameraSource(std::string_view text) {
    CameraSourceSpec out;
    if (text.empty()) return Fail("Camera source is empty");
    if (text.substr(0, kSyntheticPrefix.size()) == kSyntheticPrefix) {
        out.kind = CameraSourceSpec::Kind::Synthetic;
        out.cardKey = std::string(text.substr(kSyntheticPrefix.size()));
        if (out.cardKey.empty()) return Fail("Camera source synthetic: names no card");
        return out;
    }
    std::string path(text);
    bool index = false;
    // Text made of digits alone is an index: "2" becomes video2 in the device folder, and "007"
    // becomes video7. A file really named "2" has to be given as "./2". The limit of six digits
    // keeps stoi within the range of int, and the empty text, which would also pass all_of, was
    // turned away above.
    if (std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        if (text.size() > 6) return Fail("Camera source not found: " + path);
        path = DeviceFolder() + "/video" + std::to_string(std::stoi(path));
        index = true;
    }
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (ec || !std::filesystem::exists(status)) return Fail("Camera source not found: " + std::string(text));
    out.path = path;
    // An index is a device by definition; a path has to prove it by its file type.
    if (index || IsCharacterDevice(path)) {
        out.kind = CameraSourceSpec::Kind::Device;
    } else if (std::filesystem::is_directory(status)) {
        out.kind = CameraSourceSpec::Kind::Folder;
    } else if (std::filesystem::is_regular_file(status)) {
        out.kind = IsImagePath(path) ? CameraSourceSpec::Kind::Image : CameraSourceSpec::Kind::Video;
    } else {
        return Fail("Camera source is neither a device, a file nor a folder: " + std::string(text));
    }
    return out;
}

Result<void> UseCameraSource(const std::string& text, CardImageProvider provider) {
    auto parsed = ParseCameraSource(text);
    if (!parsed) return Fail(parsed.error());
    CameraSourceSpec& spec = *parsed;
    WebCamDevice device{text, false, text};
    if (spec.kind == CameraSourceSpec::Kind::Device) {
        const std::string name = QueryCaptureName(spec.path);
        if (name.empty()) return Fail("Camera source is not a video capture device: " + text);
        // The list shows the name the device reports instead of the text the user typed.
        device.name = name;
    } else if (spec.kind == CameraSourceSpec::Kind::Synthetic && !provider &&
               CardPicture(spec.cardKey, provider).empty()) {
        return Fail("No card picture for camera source " + text);
    }
    // Stored only after every check has passed, so a failed call leaves the earlier choice in
    // place.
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

Result<std::unique_ptr<CameraSource>> MakeCameraSource(const WebCamDevice& device, int requestedWidth,
                                                       int requestedHeight) {
    CameraSourceSpec spec;
    CardImageProvider provider;
    // The chosen source is recognised by its source text, which keeps its provider within reach.
    // Any other entry, such as one from ListVideoDevices, is parsed afresh and has no provider, so
    // a synthetic key is then read as a file.
    if (ChosenSource() && ChosenSource()->device.source == device.source) {
        spec = ChosenSource()->spec;
        provider = ChosenSource()->provider;
    } else if (auto parsed = ParseCameraSource(device.source); parsed) {
        spec = std::move(*parsed);
    } else {
        return Fail(parsed.error());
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
            if (card.empty()) return Fail("No card picture for camera source " + device.source);
            return std::unique_ptr<CameraSource>(std::make_unique<SyntheticCameraSource>(std::move(card)));
        }
    }
    return Fail("Unknown camera source " + device.source);
}

}  // namespace engine::camera
