// SPDX-License-Identifier: MIT
#include "engine/device/SystemLanguage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

using engine::SystemLanguage;

// Sets the three locale variables for one test and puts the old values back afterwards.
class LocaleEnvironment {
  public:
    // A null pointer unsets the variable, while "" leaves it set but empty; the tests need both
    // forms.
    LocaleEnvironment(const char* all, const char* messages, const char* lang) {
        Set("LC_ALL", all);
        Set("LC_MESSAGES", messages);
        Set("LANG", lang);
    }
    // A variable that was unset before is unset again rather than set to "", so the two states
    // stay distinct for later tests.
    ~LocaleEnvironment() {
        for (const auto& [name, value] : saved_) {
            if (value)
                ::setenv(name, value->c_str(), 1);
            else
                ::unsetenv(name);
        }
    }

  private:
    void Set(const char* name, const char* value) {
        // The old value is copied into a string before the change, because setenv may invalidate
        // the pointer that getenv returned.
        const char* old = std::getenv(name);
        saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    // Only the pointers to the names are kept, so the names must outlive this object; the
    // constructor passes string literals.
    std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

// Pins the numeric values, so that inserting or reordering an enumerator is noticed.
TEST(SystemLanguageTest, NumbersAreThePlatformList) {
    EXPECT_EQ(static_cast<int>(SystemLanguage::English), 10);
    EXPECT_EQ(static_cast<int>(SystemLanguage::French), 14);
    EXPECT_EQ(static_cast<int>(SystemLanguage::German), 15);
    EXPECT_EQ(static_cast<int>(SystemLanguage::Italian), 21);
    EXPECT_EQ(static_cast<int>(SystemLanguage::Japanese), 22);
    EXPECT_EQ(static_cast<int>(SystemLanguage::Portuguese), 28);
    EXPECT_EQ(static_cast<int>(SystemLanguage::Russian), 30);
    EXPECT_EQ(static_cast<int>(SystemLanguage::Spanish), 34);
    EXPECT_EQ(static_cast<int>(SystemLanguage::Unknown), 42);
    EXPECT_EQ(static_cast<int>(SystemLanguage::Hindi), 43);
}

// Encoding and modifier are ignored, and so is the region except for Chinese, where TW and CN
// choose the script and a bare "zh" stays general. Letter case does not matter. The three-letter
// codes must be compared whole: "fil" cut to two letters would become "fi", Finnish.
TEST(SystemLanguageTest, LocaleNamesGiveTheirLanguage) {
    const struct {
        const char* locale;
        SystemLanguage expected;
    } cases[] = {
        {"en_US.UTF-8", SystemLanguage::English},
        {"fr_FR.UTF-8", SystemLanguage::French},
        {"de_DE@euro", SystemLanguage::German},
        {"it_IT", SystemLanguage::Italian},
        {"es_MX.utf8", SystemLanguage::Spanish},
        {"pt_BR.UTF-8", SystemLanguage::Portuguese},
        {"pt_PT", SystemLanguage::Portuguese},
        {"ru_RU.KOI8-R", SystemLanguage::Russian},
        {"ja_JP.eucJP", SystemLanguage::Japanese},
        {"JA_jp", SystemLanguage::Japanese},
        {"nb_NO.UTF-8", SystemLanguage::Norwegian},
        {"sr_RS@latin", SystemLanguage::SerboCroatian},
        {"zh_TW.UTF-8", SystemLanguage::ChineseTraditional},
        {"zh_CN.GB18030", SystemLanguage::ChineseSimplified},
        {"zh", SystemLanguage::Chinese},
        {"C", SystemLanguage::English},
        {"C.UTF-8", SystemLanguage::English},
        {"POSIX", SystemLanguage::English},
        {"", SystemLanguage::English},
        {"tlh_KX", SystemLanguage::Unknown},
        {"fil_PH", SystemLanguage::Unknown},
    };
    for (const auto& c : cases) EXPECT_EQ(engine::SystemLanguageFromLocale(c.locale), c.expected) << c.locale;
}

// LC_ALL comes before LC_MESSAGES, and that before LANG. An empty variable counts as unset, so the
// third case falls through to LANG. "C" does count as set: in the last case it gives English
// although LANG is Japanese.
TEST(SystemLanguageTest, FirstSetVariableDecides) {
    const struct {
        const char* all;
        const char* messages;
        const char* lang;
        SystemLanguage expected;
    } cases[] = {
        {"fr_FR.UTF-8", "de_DE.UTF-8", "ja_JP.UTF-8", SystemLanguage::French},
        {nullptr, "de_DE.UTF-8", "ja_JP.UTF-8", SystemLanguage::German},
        {"", "", "ja_JP.UTF-8", SystemLanguage::Japanese},
        {nullptr, nullptr, "ru_RU.UTF-8", SystemLanguage::Russian},
        {nullptr, nullptr, nullptr, SystemLanguage::English},
        {"C", nullptr, "ja_JP.UTF-8", SystemLanguage::English},
    };
    for (const auto& c : cases) {
        // Built anew in each round, so the old environment is back before the next case starts.
        LocaleEnvironment env(c.all, c.messages, c.lang);
        EXPECT_EQ(engine::CurrentSystemLanguage(), c.expected)
            << (c.all ? c.all : "-") << " " << (c.messages ? c.messages : "-") << " "
            << (c.lang ? c.lang : "-");
    }
}

TEST(SystemLanguageTest, NamesAndNumbersRoundTrip) {
    // The numbers 0 to 43 have no gaps. Going through the name and back also shows that no two
    // languages share a name, since one of them would come back as the other.
    for (int n = 0; n <= 43; ++n) {
        auto language = engine::SystemLanguageFromNumber(n);
        ASSERT_TRUE(language.has_value()) << n;
        EXPECT_EQ(engine::SystemLanguageFromName(engine::SystemLanguageName(*language)), language) << n;
    }
    EXPECT_EQ(engine::SystemLanguageFromNumber(44), std::nullopt);
    EXPECT_EQ(engine::SystemLanguageFromNumber(-1), std::nullopt);
    // Names are matched with regard to case, unlike locale codes.
    EXPECT_EQ(engine::SystemLanguageFromName("english"), std::nullopt);
    // A number outside the list can still reach this function through a cast, and it must give a
    // usable string.
    EXPECT_STREQ(engine::SystemLanguageName(static_cast<SystemLanguage>(99)), "Unknown");
}

}  // namespace
