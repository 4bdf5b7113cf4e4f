// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/base/Result.h"
#include "engine/packages/AssetTypes.h"

namespace engine::packages {

// Typed assets from the built-in resources, for loads that fall back on them (or go there first). The
// file's extension gives its type: .png/.jpg/.jpeg a texture (or sprite), .wav/.ogg/.mp3 an audio clip,
// .json a data asset of the type asked for or a text asset, anything else a text asset.
class ResourceAssets {
  public:
    // `path` is a resource name without extension ("Data/Items/first"); none when absent or when
    // the file does not make a T (logged).
    template <class T>
    static std::shared_ptr<T> Load(std::string_view path) {
        auto file = FindFile(path, Extensions<T>());
        if (file.empty()) return nullptr;
        return Make<T>(file);
    }

    // Every asset under the folder (subfolders too) that serves as T, ordered by path. Empty when the
    // folder does not exist.
    template <class T>
    static std::vector<std::shared_ptr<T>> LoadAll(std::string_view folder) {
        std::vector<std::shared_ptr<T>> out;
        for (const auto& file : FilesUnder(folder)) {
            if (!TypeServes<T>(KindOf(file, std::is_base_of_v<DataAsset, T> ? DataTypeName<T>() : "")))
                continue;
            if (auto asset = Make<T>(file)) out.push_back(std::move(asset));
        }
        return out;
    }

  private:
    template <class T>
    static const char* DataTypeName() {
        if constexpr (std::is_base_of_v<DataAsset, T>) return T::kTypeName;
        return "";
    }
    template <class T>
    static std::vector<std::string> Extensions() {
        if constexpr (std::is_same_v<T, Texture2D> || std::is_same_v<T, Sprite>)
            return {".png", ".jpg", ".jpeg"};
        else if constexpr (std::is_same_v<T, AudioClip>)
            return {".wav", ".ogg", ".mp3"};
        else if constexpr (std::is_base_of_v<DataAsset, T>)
            return {".json"};
        else if constexpr (std::is_same_v<T, TextAsset>)
            return {".txt", ".bytes", ".json", ".csv", ".xml", ".html"};
        else
            return {};
    }
    template <class T>
    static std::shared_ptr<T> Make(const std::filesystem::path& file) {
        std::string name = file.stem().string();
        auto read = ReadFile(file);
        if (!read) return nullptr;
        const std::string& bytes = *read;
        const std::string kind = KindOf(file, DataTypeName<T>());
        if (!TypeServes<T>(kind)) return nullptr;
        try {
            if constexpr (std::is_base_of_v<DataAsset, T>) {
                return AssetTypes::MakeDataAsset<T>(name, bytes);
            } else {
                return AssetAs<T>(AssetTypes::Make(kind, name, bytes));
            }
        } catch (const std::exception& e) {
            LogUnreadable(file, e.what());
            return nullptr;
        }
    }

    // The type an asset stored in `file` has; .json counts as `jsonType` when one is given.
    static std::string KindOf(const std::filesystem::path& file, std::string_view jsonType);
    // Empty when absent or refused.
    static std::filesystem::path FindFile(std::string_view path, const std::vector<std::string>& extensions);
    static std::vector<std::filesystem::path> FilesUnder(std::string_view folder);
    // Logs a failure.
    static Result<std::string> ReadFile(const std::filesystem::path& file);
    static void LogUnreadable(const std::filesystem::path& file, const std::string& why);
};

}  // namespace engine::packages
