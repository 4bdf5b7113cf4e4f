// SPDX-License-Identifier: MIT
#include "engine/packages/AssetBundle.h"

#include "engine/log/Log.h"

namespace engine::packages {

// Serves named assets from one package held in memory. The whole archive is parsed up front, but
// an asset object is built only when Made first gets its index, and is kept in made_ at the index
// of its entry. The loading templates turn a name into an index with IndexOf and pass it on to
// Made, each step taking the mutex anew. An Unload can fall between the steps, so Made checks the
// index again.
std::shared_ptr<AssetBundle> AssetBundle::LoadFromMemory(std::string name, std::string_view zipBytes) {
    return std::make_shared<AssetBundle>(std::move(name), PackageArchive::Read(zipBytes));
}

// made_ takes its size from the archive_ member, the parameter being moved from by then; archive_
// must stay declared before made_.
AssetBundle::AssetBundle(std::string name, PackageArchive archive)
    : name_(std::move(name)), archive_(std::move(archive)), made_(archive_.entries().size()) {}

int AssetBundle::count() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(archive_.entries().size());
}

int AssetBundle::IndexOf(const std::string& lowerName) const {
    std::lock_guard lock(mutex_);
    const auto& entries = archive_.entries();
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i].name == lowerName) return static_cast<int>(i);
    return -1;
}

std::string AssetBundle::StoredType(int index) const {
    std::lock_guard lock(mutex_);
    const auto& entries = archive_.entries();
    return index >= 0 && index < static_cast<int>(entries.size()) ? entries[index].type : std::string();
}

bool AssetBundle::Contains(std::string_view assetName) const {
    return IndexOf(AsciiLower(assetName)) >= 0;
}

std::vector<std::string> AssetBundle::GetAllAssetNames() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    for (const auto& e : archive_.entries()) out.push_back(e.name);
    return out;
}

std::string AssetBundle::GetAssetType(std::string_view assetName) const {
    return StoredType(IndexOf(AsciiLower(assetName)));
}

// The factory runs with the mutex held, so threads loading one asset share one object, and a
// factory must not call back into this bundle. A failure leaves the slot empty, and the next load
// tries again.
std::shared_ptr<Asset> AssetBundle::Made(int index, const AssetTypes::Factory* make) {
    std::lock_guard lock(mutex_);
    if (index < 0 || index >= static_cast<int>(archive_.entries().size())) return nullptr;
    if (made_[index]) return made_[index];
    const auto& entry = archive_.entries()[index];
    try {
        auto asset = AssetTypes::Make(entry.type, entry.name, entry.bytes);
        if (!asset && make) asset = (*make)(entry.name, entry.bytes);
        if (!asset) {
            Debug::LogError("The asset " + entry.name + " of package " + name_ + " has the unknown type " +
                            entry.type);
            return nullptr;
        }
        made_[index] = asset;
        return asset;
    } catch (const std::exception& e) {
        Debug::LogError("The asset " + entry.name + " of package " + name_ + " cannot be read: " + e.what());
        return nullptr;
    }
}

void AssetBundle::Unload(bool unloadAllLoadedObjects) {
    std::vector<std::shared_ptr<Asset>> made;
    {
        std::lock_guard lock(mutex_);
        unloaded_ = true;
        // With no entries left, Made refuses every index before it touches made_, which the swap
        // empties too.
        archive_.entries().clear();
        made.swap(made_);
    }
    // The bundle's own references go either way. After Unload(false) a later Unload(true) has
    // nothing to release.
    if (!unloadAllLoadedObjects) return;
    for (auto& asset : made) {
        if (auto texture = std::dynamic_pointer_cast<Texture2D>(asset)) texture->Release();
        if (auto sprite = std::dynamic_pointer_cast<Sprite>(asset)) sprite->texture()->Release();
    }
}

bool AssetBundle::isUnloaded() const {
    std::lock_guard lock(mutex_);
    return unloaded_;
}

}  // namespace engine::packages
