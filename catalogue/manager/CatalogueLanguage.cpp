// SPDX-License-Identifier: MIT
#include "catalogue/manager/CatalogueLanguage.h"

#include <mutex>

namespace catalogue {
namespace {

// Holds one process-wide language source behind a mutex and reads the current tag from it, giving
// "en" when no source is set or the source returns empty text.
std::mutex& SourceMutex() {
    static std::mutex m;
    return m;
}
std::function<std::string()>& Source() {
    static std::function<std::string()> source;
    return source;
}

}  // namespace

std::string CatalogueLanguage::Current() {
    std::function<std::string()> source;
    {
        // The source is copied under the lock and called after release, so a source that itself
        // calls SetSource cannot deadlock.
        std::lock_guard lock(SourceMutex());
        source = Source();
    }
    if (!source) return "en";
    std::string tag = source();
    return tag.empty() ? "en" : tag;
}

void CatalogueLanguage::SetSource(std::function<std::string()> source) {
    std::lock_guard lock(SourceMutex());
    Source() = std::move(source);
}

std::string FillLanguage(std::string pattern, const std::string& lang) {
    // The search resumes behind the inserted tag, so a tag that itself held "{0}" would not be
    // expanded again.
    for (std::size_t at = pattern.find("{0}"); at != std::string::npos;
         at = pattern.find("{0}", at + lang.size()))
        pattern.replace(at, 3, lang);
    return pattern;
}

}  // namespace catalogue
