// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/base/Result.h"
#include "engine/resources/SettingsAsset.h"

namespace engine {

// Built-in resources from the repository's resources/ folder, by name: a path below the folder without
// its extension ("GameVersion" is resources/GameVersion.json). Names that leave the folder are refused.
class Resources {
  public:
    // The folder set with SetFolder, else the source tree's resources/, else a resources/ folder beside
    // the program or above it.
    static std::filesystem::path Folder();
    // The program (from its own settings) and tests point it elsewhere; an empty path goes back to the
    // search. Forgets loaded assets.
    static void SetFolder(const std::filesystem::path& folder);

    // The file for `name`. With several files of that name, the first of `extensions` that exists
    // wins, else the first in file-name order.
    static Result<std::filesystem::path> Find(std::string_view name,
                                              const std::vector<std::string>& extensions = {});
    static Result<std::string> LoadText(std::string_view name);
    static Result<std::string> LoadBytes(std::string_view name);

    // The settings asset `name` (a .json file), loaded once and shared; a failure is not remembered, so
    // the next call tries again.
    template <class T>
    static Result<std::shared_ptr<T>> Load(std::string_view name) {
        static_assert(std::is_base_of_v<SettingsAsset, T>, "Resources::Load needs a SettingsAsset");
        std::string key(name);
        if (auto kept = Cached(key, typeid(T))) return std::static_pointer_cast<T>(kept);
        auto asset = std::make_shared<T>();
        if (auto read = ReadAsset(key, *asset); !read) return Fail(read.error());
        return std::static_pointer_cast<T>(Keep(key, typeid(T), asset));
    }

    // Drops every loaded asset; the next Load reads its file again.
    static void UnloadAll();

  private:
    static std::shared_ptr<SettingsAsset> Cached(const std::string& name, std::type_index type);
    static std::shared_ptr<SettingsAsset> Keep(const std::string& name, std::type_index type,
                                               std::shared_ptr<SettingsAsset> asset);
    static Result<void> ReadAsset(const std::string& name, SettingsAsset& asset);
};

}  // namespace engine
