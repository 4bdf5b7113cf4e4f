// SPDX-License-Identifier: MIT
#include "ui/cardview/LumoShaderMaterialManager.h"

// Indexes the card materials by name and answers lookups from that index. Start copies the public
// list into the map, so GetMaterial finds nothing before Start has run and misses materials added
// to the list afterwards. CardMaterials works apart from the instance and builds a list that can
// fill the public one.
void LumoShaderMaterialManager::Start() {
    // Clearing first lets a repeated Start drop names that have left the list.
    materialsByName.clear();
    // Empty slots are skipped, and emplace keeps the first of two materials with the same name.
    for (const auto& material : materials)
        if (material) materialsByName.emplace(material->name, material);
}

std::shared_ptr<const engine::Material> LumoShaderMaterialManager::GetMaterial(
    const std::optional<std::string>& name) const {
    if (!name || name->empty()) return nullptr;
    auto it = materialsByName.find(*name);
    return it == materialsByName.end() ? nullptr : it->second;
}

std::vector<std::shared_ptr<const engine::Material>> LumoShaderMaterialManager::CardMaterials() {
    struct Look {
        const char* name;
        engine::Color tint;
        float sheen;
    };
    static const Look looks[] = {
        {"Darkness", {0.2f, 0.1f, 0.35f, 0.12f}, 0.35f}, {"Grass", {0.2f, 0.7f, 0.3f, 0.1f}, 0.35f},
        {"Fighting", {0.7f, 0.4f, 0.2f, 0.1f}, 0.35f},   {"Basic", {0.9f, 0.9f, 0.85f, 0.08f}, 0.3f},
        {"Steel", {0.6f, 0.65f, 0.7f, 0.12f}, 0.45f},    {"Electric", {1.0f, 0.85f, 0.2f, 0.1f}, 0.4f},
        {"Dragon", {0.7f, 0.55f, 0.2f, 0.1f}, 0.4f},     {"Water", {0.2f, 0.5f, 0.95f, 0.1f}, 0.35f},
        {"Psychic", {0.7f, 0.3f, 0.8f, 0.1f}, 0.35f},    {"Fire", {0.95f, 0.35f, 0.2f, 0.1f}, 0.35f},
        {"Fairy", {0.95f, 0.5f, 0.8f, 0.1f}, 0.35f},     {"Rainbow", {1.0f, 0.6f, 0.9f, 0.12f}, 0.6f},
        {"Supporter", {0.95f, 0.75f, 0.3f, 0.1f}, 0.5f}, {"Item", {0.5f, 0.8f, 0.9f, 0.1f}, 0.5f},
    };
    std::vector<std::shared_ptr<const engine::Material>> out;
    for (const Look& look : looks) {
        // Each call makes new materials, so two lists share no objects.
        auto material = std::make_shared<engine::Material>();
        material->name = look.name;
        material->tint = look.tint;
        material->sheen = look.sheen;
        out.push_back(std::move(material));
    }
    return out;
}
