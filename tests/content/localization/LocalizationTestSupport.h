// SPDX-License-Identifier: MIT
#pragma once

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "content/localization/LocalizationSettings.h"
#include "engine/device/SystemLanguage.h"

namespace localization_test {

// LC_ALL decides the device language; the old value comes back afterwards.
class DeviceLocale {
  public:
    explicit DeviceLocale(const char* locale) {
        if (const char* old = std::getenv("LC_ALL")) old_ = old;
        ::setenv("LC_ALL", locale, 1);
    }
    ~DeviceLocale() {
        if (old_)
            ::setenv("LC_ALL", old_->c_str(), 1);
        else
            ::unsetenv("LC_ALL");
    }

  private:
    std::optional<std::string> old_;
};

// Settings with a map for each of the eight tags, one system language each, put in place while alive.
class TestSettings {
  public:
    TestSettings() : settings(std::make_shared<content::LocalizationSettings>()) {
        using L = engine::SystemLanguage;
        settings->languageMaps = {{"en", {L::English}}, {"fr", {L::French}},  {"it", {L::Italian}},
                                  {"de", {L::German}},  {"es", {L::Spanish}}, {"ptbr", {L::Portuguese}},
                                  {"ru", {L::Russian}}, {"ja", {L::Japanese}}};
        content::LocalizationSettings::SetInstance(settings);
    }
    ~TestSettings() { content::LocalizationSettings::SetInstance(nullptr); }
    content::LocalizationSettings* operator->() const { return settings.get(); }

    std::shared_ptr<content::LocalizationSettings> settings;
};

}  // namespace localization_test
