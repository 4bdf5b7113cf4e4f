// SPDX-License-Identifier: MIT
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/singletons/MonoSingleton.h"
#include "engine/ui/Material.h"

// The card-shader materials by name: the full card viewer, the featured carousel and the scan result
// give a card image the one its format calls for.
class LumoShaderMaterialManager : public MonoSingleton<LumoShaderMaterialManager> {
  public:
    std::vector<std::shared_ptr<const engine::Material>> materials;

    void Start() override;
    // None for no name, an empty one or one not registered.
    std::shared_ptr<const engine::Material> GetMaterial(const std::optional<std::string>& name) const;

    // The scene's list: a light tint of the card kind's colour and a sheen, stronger for the rare kinds.
    static std::vector<std::shared_ptr<const engine::Material>> CardMaterials();

  private:
    std::map<std::string, std::shared_ptr<const engine::Material>> materialsByName;
};
