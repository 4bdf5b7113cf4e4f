// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/packages/Asset.h"

namespace engine::packages {

// Makes assets from their stored bytes by type name. The four engine types are built in; the app
// registers its data asset types, so that a package can be read without knowing them in advance.
class AssetTypes {
  public:
    // Throws (PackageError, a JSON error) when the bytes do not make an asset of the type.
    using Factory = std::function<std::shared_ptr<Asset>(const std::string& name, const std::string& bytes)>;

    static void Register(const std::string& typeName, Factory factory);
    template <class T>
    static void RegisterDataAsset() {
        static_assert(std::is_base_of_v<DataAsset, T>, "a data asset type derives from DataAsset");
        Register(T::kTypeName,
                 [](const std::string& name, const std::string& bytes) -> std::shared_ptr<Asset> {
                     return MakeDataAsset<T>(name, bytes);
                 });
    }
    static bool IsRegistered(std::string_view typeName);

    // None for a type nobody registered.
    static std::shared_ptr<Asset> Make(std::string_view typeName, const std::string& name,
                                       const std::string& bytes);

    template <class T>
    static std::shared_ptr<T> MakeDataAsset(const std::string& name, const std::string& bytes) {
        auto asset = std::make_shared<T>();
        asset->name = name;
        asset->FromJson(DataAsset::Json::parse(bytes));
        return asset;
    }
};

// Whether an asset stored as `storedType` may be handed out as T (Asset takes anything; a sprite gives
// its texture, a texture makes a sprite of the whole picture).
template <class T>
bool TypeServes(std::string_view storedType) {
    if constexpr (std::is_same_v<T, Asset>) {
        return true;
    } else if constexpr (std::is_same_v<T, Texture2D> || std::is_same_v<T, Sprite>) {
        return storedType == Texture2D::kTypeName || storedType == Sprite::kTypeName;
    } else {
        return storedType == T::kTypeName;
    }
}

// `asset` (made from its stored type) as T, converting between sprite and texture; none otherwise.
template <class T>
std::shared_ptr<T> AssetAs(const std::shared_ptr<Asset>& asset) {
    if (!asset) return nullptr;
    if (auto typed = std::dynamic_pointer_cast<T>(asset)) return typed;
    if constexpr (std::is_same_v<T, Texture2D>) {
        if (auto sprite = std::dynamic_pointer_cast<Sprite>(asset)) return sprite->texture();
    } else if constexpr (std::is_same_v<T, Sprite>) {
        if (auto texture = std::dynamic_pointer_cast<Texture2D>(asset))
            return std::make_shared<Sprite>(texture->name, texture);
    }
    return nullptr;
}

}  // namespace engine::packages
