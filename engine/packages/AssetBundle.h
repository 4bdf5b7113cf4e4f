// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/packages/AssetTypes.h"
#include "engine/packages/PackageArchive.h"
#include "engine/packages/PackageNames.h"

namespace engine::packages {

// A loaded content package. Assets are made from their bytes on first load and the same object is
// handed out after that. Asset names are looked up lower-cased.
class AssetBundle {
  public:
    // Throws PackageError when the bytes are not a readable package.
    static std::shared_ptr<AssetBundle> LoadFromMemory(std::string name, std::string_view zipBytes);
    explicit AssetBundle(std::string name, PackageArchive archive);

    const std::string& name() const { return name_; }
    bool Contains(std::string_view assetName) const;
    std::vector<std::string> GetAllAssetNames() const;
    // The stored type name of an asset; empty when the package lacks it.
    std::string GetAssetType(std::string_view assetName) const;

    // None when the package lacks the asset, holds it as another type, or its bytes make no asset
    // (logged).
    template <class T>
    std::shared_ptr<T> LoadAsset(std::string_view assetName) {
        const int index = IndexOf(AsciiLower(assetName));
        if (index < 0) return nullptr;
        return LoadAt<T>(index);
    }
    // Every asset that serves as T, in package order.
    template <class T>
    std::vector<std::shared_ptr<T>> LoadAllAssets() {
        std::vector<std::shared_ptr<T>> out;
        for (int i = 0; i < count(); ++i)
            if (auto asset = LoadAt<T>(i)) out.push_back(std::move(asset));
        return out;
    }
    // The asset with what it holds: a sprite comes with its texture. Empty when the package lacks it.
    template <class T>
    std::vector<std::shared_ptr<T>> LoadAssetWithSubAssets(std::string_view assetName) {
        std::vector<std::shared_ptr<T>> out;
        const int index = IndexOf(AsciiLower(assetName));
        if (index < 0) return out;
        auto made = Made(index, nullptr);
        if (auto typed = AssetAs<T>(made)) out.push_back(typed);
        if (auto sprite = std::dynamic_pointer_cast<Sprite>(made)) {
            if constexpr (std::is_same_v<T, Asset> || std::is_same_v<T, Texture2D>)
                out.push_back(sprite->texture());
        }
        return out;
    }

    // Forgets the package's bytes; with unloadAllLoadedObjects the assets made from it release what they
    // hold as well. Loads after this find nothing.
    void Unload(bool unloadAllLoadedObjects);
    bool isUnloaded() const;

  private:
    int count() const;
    int IndexOf(const std::string& lowerName) const;
    std::string StoredType(int index) const;
    // The asset at index, made once. `make` builds it when the registry does not know its type.
    std::shared_ptr<Asset> Made(int index, const AssetTypes::Factory* make);

    template <class T>
    std::shared_ptr<T> LoadAt(int index) {
        if (!TypeServes<T>(StoredType(index))) return nullptr;
        if constexpr (std::is_base_of_v<DataAsset, T>) {
            const AssetTypes::Factory make = [](const std::string& name, const std::string& bytes) {
                return std::shared_ptr<Asset>(AssetTypes::MakeDataAsset<T>(name, bytes));
            };
            return AssetAs<T>(Made(index, &make));
        } else {
            return AssetAs<T>(Made(index, nullptr));
        }
    }

    std::string name_;
    mutable std::mutex mutex_;
    PackageArchive archive_;
    std::vector<std::shared_ptr<Asset>> made_;
    bool unloaded_ = false;
};

}  // namespace engine::packages
