// SPDX-License-Identifier: MIT
// The web configuration, then a value looked up in what it added.
#include "content/config/ConfigService.h"
#include "engine/object/GameObject.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    static content::ConfigService* config =
        &engine::GameObject::Create("ConfigService")->AddComponent<content::ConfigService>();
    config->configEntries.clear();
    (void)config->ParseConfig(std::string(fuzz::Text(data, size)));
    (void)config->GetValue("contentpath", "");
    return 0;
}
