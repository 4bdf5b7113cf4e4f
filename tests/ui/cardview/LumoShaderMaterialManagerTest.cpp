// SPDX-License-Identifier: MIT
#include "ui/cardview/LumoShaderMaterialManager.h"

#include <gtest/gtest.h>

#include "catalogue/manager/DataRowWrapperExtensions.h"
#include "engine/object/GameObject.h"
#include "engine/routine/Runtime.h"

namespace {

TEST(LumoShaderMaterialManager, EveryNameACardCanAskForIsRegisteredAndOthersGiveNone) {
    engine::Runtime runtime;
    auto& manager = engine::GameObject::Create("Materials")->AddComponent<LumoShaderMaterialManager>();
    // Assigned before the first step, so the component starts with its materials in place.
    manager.materials = LumoShaderMaterialManager::CardMaterials();
    runtime.Step();
    using catalogue::DataRowWrapperExtensions;
    // Format and rarity stay fixed while the type varies, so each type has to lead to a registered
    // material.
    for (const char* type : {"D", "G", "F", "C", "M", "L", "N", "W", "P", "R", "Y"}) {
        const auto name = DataRowWrapperExtensions::ShaderMaterialName("G", "C", type);
        // Asserted rather than expected, because the name is dereferenced below.
        ASSERT_TRUE(name) << type;
        ASSERT_TRUE(manager.GetMaterial(name)) << *name;
        EXPECT_EQ(manager.GetMaterial(name)->name, *name);
    }
    // With an empty type the name has to come from the format and rarity.
    for (const auto& [format, rarity] : {std::pair{"G", "RR"}, {"S", "RU"}, {"I", "SR"}})
        EXPECT_TRUE(manager.GetMaterial(DataRowWrapperExtensions::ShaderMaterialName(format, rarity, "")))
            << format << rarity;
    // No name, an empty name and an unregistered one all give null, not a default material.
    EXPECT_FALSE(manager.GetMaterial(std::nullopt));
    EXPECT_FALSE(manager.GetMaterial(std::string()));
    EXPECT_FALSE(manager.GetMaterial(std::string("Chrome")));
    runtime.Shutdown();
}

}  // namespace
