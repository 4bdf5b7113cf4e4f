// SPDX-License-Identifier: MIT
#include "engine/packages/AssetTypes.h"

#include <map>
#include <mutex>

namespace engine::packages {
namespace {

// Maps a stored type name to the factory that builds its asset, in one process-wide table.
// TheRegistry creates the table on first use with the engine types already in it, so Register and
// Make need no set-up call before them. One mutex guards the map, but factories run outside it.
struct Registry {
    std::mutex mutex;
    std::map<std::string, AssetTypes::Factory, std::less<>> factories;

    Registry() {
        factories[TextAsset::kTypeName] = [](const std::string& name, const std::string& bytes) {
            return std::make_shared<TextAsset>(name, bytes);
        };
        factories[Texture2D::kTypeName] = [](const std::string& name, const std::string& bytes) {
            return std::make_shared<Texture2D>(name, bytes);
        };
        // The sprite and its texture share one name and are made from the same bytes.
        factories[Sprite::kTypeName] = [](const std::string& name, const std::string& bytes) {
            return std::make_shared<Sprite>(name, std::make_shared<Texture2D>(name, bytes));
        };
        factories[AudioClip::kTypeName] = [](const std::string& name, const std::string& bytes) {
            return std::make_shared<AudioClip>(name, bytes);
        };
    }
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

}  // namespace

void AssetTypes::Register(const std::string& typeName, Factory factory) {
    auto& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    // Assignment replaces an earlier factory of that name, a built-in one included.
    r.factories[typeName] = std::move(factory);
}

bool AssetTypes::IsRegistered(std::string_view typeName) {
    auto& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    return r.factories.find(typeName) != r.factories.end();
}

std::shared_ptr<Asset> AssetTypes::Make(std::string_view typeName, const std::string& name,
                                        const std::string& bytes) {
    // The factory is copied out and called after the lock ends, so it may use the registry itself,
    // and a Register in the meantime cannot destroy it during the call.
    Factory factory;
    {
        auto& r = TheRegistry();
        std::lock_guard lock(r.mutex);
        auto it = r.factories.find(typeName);
        if (it == r.factories.end()) return nullptr;
        factory = it->second;
    }
    return factory(name, bytes);
}

}  // namespace engine::packages
