// SPDX-License-Identifier: MIT
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine::packages {

// A named object loaded from a content package or the built-in resources.
class Asset {
  public:
    virtual ~Asset() = default;
    virtual std::string_view typeName() const = 0;

    std::string name;
};

// Raw bytes, never re-encoded: a text asset may hold binary data.
class TextAsset : public Asset {
  public:
    static constexpr const char* kTypeName = "TextAsset";
    TextAsset() = default;
    TextAsset(std::string name, std::string bytes);
    std::string_view typeName() const override { return kTypeName; }

    const std::string& bytes() const { return bytes_; }
    const std::string& text() const { return bytes_; }

  private:
    std::string bytes_;
};

struct Color32 {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Color32&) const = default;
};

// A PNG or JPEG picture, decoded to RGBA32 on first use so that packages full of images open quickly.
class Texture2D : public Asset {
  public:
    static constexpr const char* kTypeName = "Texture2D";
    // RGB24 keeps every pixel opaque and encodes without alpha; both are held as RGBA32.
    enum class Format { RGBA32, RGB24 };

    Texture2D() = default;
    Texture2D(std::string name, std::string encoded);
    // A texture made in code: transparent black (RGBA32) or black (RGB24).
    Texture2D(std::string name, int width, int height, Format format = Format::RGBA32);
    std::string_view typeName() const override { return kTypeName; }

    // 0 when the picture cannot be decoded; decodeError() says why.
    int width() const;
    int height() const;
    // Bottom row first, as the phone engine hands pixels out.
    std::vector<Color32> GetPixels32() const;
    // Top row first, 4 bytes a pixel: for drawing.
    std::vector<std::uint8_t> rgbaTopDown() const;
    const std::string& encoded() const { return encoded_; }
    std::string decodeError() const;

    Format format() const { return format_; }
    // (0, 0) is the bottom-left pixel; reads outside the picture clamp to its edge, writes outside are
    // ignored.
    Color32 GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color32 colour);
    // Bottom row first; false (and nothing changed) when the count is not width x height.
    bool SetPixels32(const std::vector<Color32>& pixels);
    // Scales the picture to the new size (bilinear; area averaging when shrinking).
    bool Resize(int width, int height);
    // PNG bytes of the picture as it is now; empty when there is none.
    std::string EncodeToPNG() const;
    // Forgets the decoded pixels (the package was unloaded with its objects).
    void Release();
    // Changes whenever the pixels may have changed, and differs between textures: whoever keeps a
    // converted copy of the pixels (the renderer) compares it to know when to drop that copy.
    std::uint64_t pixelsVersion() const { return pixelsVersion_.load(std::memory_order_acquire); }

  private:
    void Decode() const;
    std::uint8_t* PixelBytes(int x, int y) const;
    void PixelsChanged();
    static std::uint64_t NextPixelsVersion();

    std::string encoded_;
    Format format_ = Format::RGBA32;
    // Pixels made or changed in code have no encoded form to come back from.
    bool madeInCode_ = false;
    mutable std::mutex mutex_;
    mutable bool decoded_ = false;
    mutable int width_ = 0;
    mutable int height_ = 0;
    mutable std::vector<std::uint8_t> rgba_;
    mutable std::string error_;
    std::atomic<std::uint64_t> pixelsVersion_{NextPixelsVersion()};
};

// A picture to show whole: the texture it covers.
class Sprite : public Asset {
  public:
    static constexpr const char* kTypeName = "Sprite";
    Sprite() = default;
    Sprite(std::string name, std::shared_ptr<Texture2D> texture);
    std::string_view typeName() const override { return kTypeName; }

    const std::shared_ptr<Texture2D>& texture() const { return texture_; }

  private:
    std::shared_ptr<Texture2D> texture_;
};

// The encoded sound file; playing it is the audio layer's business.
class AudioClip : public Asset {
  public:
    static constexpr const char* kTypeName = "AudioClip";
    AudioClip() = default;
    AudioClip(std::string name, std::string data);
    std::string_view typeName() const override { return kTypeName; }

    const std::string& data() const { return data_; }

  private:
    std::string data_;
};

// An asset of the app's own type stored as JSON. Subclasses name their type in kTypeName, override
// typeName() to return it, and read their fields in FromJson (which may throw on a field of the wrong type).
class DataAsset : public Asset {
  public:
    using Json = nlohmann::ordered_json;
    virtual void FromJson(const Json& json) = 0;
};

}  // namespace engine::packages
