// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <string>

namespace catalogue {

// The current language tag ("en", "fr", "ptbr", ...) as the catalogue's names embed it. The app points
// it at the localisation manager; without a source it is "en", the language every image rule falls
// back to.
class CatalogueLanguage {
  public:
    static std::string Current();
    static void SetSource(std::function<std::string()> source);
};

// Every "{0}" replaced by the language tag: database names and release patterns.
std::string FillLanguage(std::string pattern, const std::string& lang);

}  // namespace catalogue
