// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "catalogue/data/IRarityManifest.h"

namespace catalogue::DataAccess {

// The game's fixed rarity list.
class HardcodedRarityManifest : public IRarityManifest {
  public:
    HardcodedRarityManifest();

    const std::vector<RarityDefinition>& RarityDefinitions() const override { return definitions_; }
    // The map is const, so look up with find or at; operator[] does not compile on it.
    const std::unordered_map<std::string, const RarityDefinition*>& rarityCodeToRarityDefinitionMap() const {
        return byCode_;
    }
    const std::unordered_map<std::string, const RarityDefinition*>& internalNameToRarityDefinitionMap()
        const {
        return byName_;
    }

  private:
    std::vector<RarityDefinition> definitions_;
    // Points into definitions_, so an entry is valid only while this object lives. "GR" leads to
    // the GlimmerRare row with sort value 10.
    std::unordered_map<std::string, const RarityDefinition*> byCode_;
    std::unordered_map<std::string, const RarityDefinition*> byName_;
};

}  // namespace catalogue::DataAccess
