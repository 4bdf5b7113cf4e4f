// SPDX-License-Identifier: MIT
#include "content/localization/LocalizationManager.h"

#include "content/assets/AssetBundleManager.h"
#include "content/localization/LocalizationSettings.h"
#include "engine/base/AsciiText.h"
#include "engine/device/BuildFlags.h"
#include "engine/log/Log.h"
#include "engine/object/Object.h"
#include "engine/object/World.h"
#include "engine/packages/PackageNames.h"

namespace content {
namespace {

// Holds the one registered manager, which loads the string tables and answers look-ups from them.
// Awake registers the object and OnDestroy removes it; in between, LoadLanguage has to run to fill
// the current table and, where wanted, the English one. Until a table has arrived its look-ups
// find nothing. The settings are asked afresh on each look-up, so their switches take effect
// without reloading.
engine::Ref<LocalizationManager> gInstance;

}  // namespace

LocalizationManager* LocalizationManager::instance() {
    if (!gInstance) {
        engine::Debug::LogError("Failed to get Instance of type LocalizationManager");
        return nullptr;
    }
    return gInstance.get();
}

void LocalizationManager::Awake() {
    // The first manager stays registered and a later duplicate destroys itself.
    if (gInstance && gInstance.get() != this) {
        engine::Destroy(this);
        return;
    }
    gInstance = this;
    if (dontDestroyOnLoad) engine::DontDestroyOnLoad(gameObject());
}

void LocalizationManager::OnDestroy() {
    // The check keeps a destroyed duplicate from unregistering the real instance.
    if (gInstance.get() == this) gInstance.reset();
}

std::string LocalizationManager::GetCurrentLanguage() const {
    return LocalizationSettings::instanceOrDefaults()->GetLanguageTag();
}

engine::Routine LocalizationManager::LoadTable(std::string tag, std::shared_ptr<LocalizationAsset>& into) {
    // The coroutine can outlive this object, and the reference lets it notice that after a wait.
    // It matters because `into` refers to a member of the manager, so it may be written only while
    // the manager exists.
    engine::Ref<LocalizationManager> self(this);
    const std::string name = kPackagePrefix + tag;
    auto* bundles = AssetBundleManager::instance();
    if (!bundles) co_return;
    co_await bundles->LoadAssetBundle(name, 0, {}, false);
    // The manager or the content manager may have gone while the package loaded.
    if (!self) co_return;
    // Fetched again because the pointer taken before the wait may no longer be valid.
    bundles = AssetBundleManager::instance();
    if (!bundles) co_return;
    into = bundles->LoadAssetFromAssetBundle<LocalizationAsset>(name, name, kResourcesPath);
}

engine::Routine LocalizationManager::LoadLanguage() {
    engine::Ref<LocalizationManager> self(this);
    // Dropped before loading, so a failed load leaves no texts of the previous language behind.
    loadedLocTable.reset();
    enFallbackLocTable.reset();
    auto settings = LocalizationSettings::instanceOrDefaults();
    co_await LoadTable(settings->GetLanguageTag(), loadedLocTable);
    if (!self) co_return;
    // The editor loads English whatever the settings say; elsewhere it is skipped when neither
    // switch could make a look-up use it.
    if (!engine::BuildFlags::IsEditor() && !settings->useEnglishForMissingValues &&
        !settings->alwaysUseEnglish)
        co_return;
    co_await LoadTable("en", enFallbackLocTable);
}

bool LocalizationManager::HasText(std::string_view resourceID) const {
    // Lower-cased in the same way as in GetString, so both search for the same key.
    const std::string id = engine::AsciiLower(resourceID);
    auto settings = LocalizationSettings::instanceOrDefaults();
    auto found = [&](const std::shared_ptr<LocalizationAsset>& table) {
        const std::string* text = table ? table->locTable.Find(id) : nullptr;
        return text && !text->empty();
    };
    // With alwaysUseEnglish the current table is passed over, since GetString then takes no text
    // from it.
    if (!settings->alwaysUseEnglish && found(loadedLocTable)) return true;
    return (settings->useEnglishForMissingValues || settings->alwaysUseEnglish) && found(enFallbackLocTable);
}

std::string LocalizationManager::GetString(std::string_view resourceID) const {
    if (resourceID.empty()) {
        engine::Debug::LogWarning("resourceID is null or empty. Returning empty string.");
        return {};
    }
    const std::string id = engine::AsciiLower(resourceID);
    auto settings = LocalizationSettings::instanceOrDefaults();
    std::string result;
    // The tag is put before the text: for "fr" and the text "Oui" the result is "[fr]Oui". An id
    // found nowhere then yields "[fr]" alone, not an empty string.
    if (settings->useLanguageTags) result = "[" + settings->GetLanguageTag() + "]";
    bool missing = false;
    if (const std::string* text = loadedLocTable ? loadedLocTable->locTable.Find(id) : nullptr) {
        if (!settings->alwaysUseEnglish) result += *text;
    } else {
        engine::Debug::LogError("Unable to find String " + id + " in locTable " +
                                (loadedLocTable ? loadedLocTable->name : std::string("(none)")));
        missing = true;
    }
    // English is appended to a result that holds at most the language tag, because the current
    // table's text was either missing or skipped above.
    if ((missing && settings->useEnglishForMissingValues) || settings->alwaysUseEnglish)
        if (const std::string* english = enFallbackLocTable ? enFallbackLocTable->locTable.Find(id) : nullptr)
            result += *english;
    return result;
}

}  // namespace content
