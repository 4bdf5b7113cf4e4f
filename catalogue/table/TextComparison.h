// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace catalogue {

// The text comparison of a data table: the culture's collation at secondary strength (letter case,
// kana type and character width ignored, accents count, canonical equivalents equal), trailing U+0020
// and U+3000 ignored. Shared between tables and threads; every member is const and thread-safe.
class TextComparison {
  public:
    // locale: an ICU locale id such as "en_US", "ja" or "fr"; empty for the root collation.
    static std::shared_ptr<const TextComparison> ForLocale(std::string_view locale);
    // The culture new tables take, set by the app from the device's culture (default: ICU's default).
    static std::shared_ptr<const TextComparison> Current();
    static void SetCurrentLocale(std::string_view locale);

    virtual ~TextComparison() = default;

    const std::string& Locale() const { return locale_; }

    // <0, 0 or >0; both sides UTF-8.
    virtual int Compare(std::string_view a, std::string_view b) const = 0;
    bool Equal(std::string_view a, std::string_view b) const { return Compare(a, b) == 0; }

    // Bytes whose memcmp order is Compare's order (appended to out).
    virtual void AppendSortKey(std::string_view text, std::string& out) const = 0;

    // A fold whose byte equality matches Equal, and whose substrings stand for the text's substrings
    // as LIKE needs them: case, width and kana type folded, canonical forms composed, ignorable
    // characters dropped, trailing spaces removed (appended to out).
    virtual void AppendFold(std::string_view text, std::string& out) const = 0;

  protected:
    explicit TextComparison(std::string locale) : locale_(std::move(locale)) {}

  private:
    std::string locale_;
};

// Trailing U+0020 and U+3000 removed.
std::string_view TrimTrailingSpaces(std::string_view text);

}  // namespace catalogue
