// SPDX-License-Identifier: MIT
#include "tools/contentgen/lib/ContentGen.h"

#include <limits>

#include <nlohmann/json.hpp>

#include "content/config/WebConfigWriter.h"
#include "engine/files/FileIO.h"
#include "engine/web/FileUrl.h"
#include "tools/contentcards/CatalogueContent.h"
#include "tools/contenthash/ContentHash.h"
#include "tools/contentlegal/LegalTexts.h"
#include "tools/contentloc/LocalizationPackages.h"
#include "tools/contentpack/ContentPack.h"
#include "tools/contentscan/ScanTipPictures.h"
#include "tools/toolargs/ToolArgs.h"

namespace contentgen {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

// Turns command-line words into Options and writes a content tree from them. ParseOptions fills
// the options or an error text; Generate then takes the completion marker away, builds the
// catalogue once, and derives both the configuration and the packages from it. Writing steps hand
// failure back as text, and the first non-empty text ends the run, so a run that stops after the
// marker is gone leaves the tree without one. WebConfigEntries supplies the fixed configuration
// values, which the catalogue's own values may then replace.
Json WebConfigEntries(const std::string& base) {
    Json data = Json::object();
    data["contentpath"] = base;
    data["manifestVersion"] = "1";
    data["consent_version"] = "1";
    data["bcmsg"] = "";
    data["bcdismiss"] = "";
    // Each language gets its own pair of keys beside the plain ones, such as "bcmsg_en" and
    // "bcmsg_ptbr".
    for (const auto& tag : LanguageTags()) {
        data["bcmsg_" + tag] = "";
        data["bcdismiss_" + tag] = "";
    }
    data["featuredCards"] = "";
    data["privacy"] = "";
    data["tou"] = "";
    data["support"] = "";
    data["legal_date"] = "12/1/2026_9:00AM";
    // The folder is appended directly, so base must already end in a slash; Generate sees to that
    // before calling.
    data["tou_path"] = base + "legal/";
    data["privacy_path"] = base + "legal/";
    data["disabledsets"] = "";
    data["searchdisable"] = "False";
    data["scannerdisable"] = "False";
    // No telemetry goes anywhere from the sample.
    data["telemetry_endpoint"] = "";
    data["telemetry_override"] = "";
    return data;
}

// Every content package of the sample and the manifest that lists them.
std::string WritePackages(const fs::path& out, const contentcards::CatalogueContent& catalogue) {
    std::vector<contentpack::BuiltPackage> packages;
    // This builder reports failure by throwing, while callers here expect an error text, so the
    // exception is turned into one.
    try {
        packages = contentloc::BuildLocalizationPackages(catalogue.texts);
    } catch (const std::exception& e) {
        return std::string("cannot build the language packages: ") + e.what();
    }
    for (const auto& spec : contentpack::SampleVariantPair())
        packages.push_back(contentpack::BuildPackage(spec));
    for (const auto& spec : catalogue.packages) packages.push_back(contentpack::BuildPackage(spec));
    packages.push_back(contentpack::BuildPackage(contentscan::ScanTipsPackage()));
    // The scanner's hash table, from the full card images; the large catalogue has none and hashes its
    // English thumbnails, so that its table has one entry per card as a real one does.
    if (!catalogue.packages.empty())
        packages.push_back(contentpack::BuildPackage(contenthash::HashesPackageFor(catalogue.packages)));
    return contentpack::WriteContentTree(out, packages, {"1", "", "1"});
}

}  // namespace

// The list is built on the first call and lives until the program ends, so the returned reference
// stays valid. WebConfigEntries also derives its per-language keys from it.
const std::vector<std::string>& LanguageTags() {
    static const std::vector<std::string> tags = {"en", "fr", "it", "de", "es", "ptbr", "ru", "ja"};
    return tags;
}

std::string UsageText() {
    return "usage: contentgen --out DIR [--base-url URL] [--sets N] [--cards-per-set M]\n"
           "  --out DIR            the content server tree to write\n"
           "  --base-url URL       the tree's address in its configuration (default: file:// of DIR)\n"
           "  --sets N             number of card sets (default 12); with either of these two the\n"
           "                       catalogue has no full images, as the benchmarks use it\n"
           "  --cards-per-set M    cards in each set (default 30)\n";
}

ParsedOptions ParseOptions(const std::vector<std::string>& args) {
    ParsedOptions parsed;
    Options& o = parsed.options;
    // Writes straight into parsed.options through the reference and returns an error text, empty
    // when the value is accepted.
    auto option = [&o](const std::string& name, const std::string& value) -> std::string {
        if (name == "--out") {
            o.out = value;
            return {};
        }
        if (name == "--base-url") {
            o.baseUrl = value;
            return {};
        }
        // Only the two count options get this far, since the list given to ReadArgs names just
        // four and the other two returned above. A value of 0 is below the lower bound, so it is
        // refused.
        const auto count = toolargs::WholeNumber(value, 1, std::numeric_limits<int>::max());
        if (!count) return name + " needs a whole number of at least 1, not '" + value + "'";
        (name == "--sets" ? o.sets : o.cardsPerSet) = *count;
        // Giving a count is enough to switch modes, even one equal to the default: "--sets 12"
        // builds the large catalogue, while no option at all builds the full one.
        o.large = true;
        return {};
    };
    auto word = [](const std::string& arg) { return "unknown option '" + arg + "'"; };
    parsed.error =
        toolargs::ReadArgs(args, {"--out", "--base-url", "--sets", "--cards-per-set"}, o.help, option, word);
    // An earlier error is kept, and asking for help does not require an output folder.
    if (parsed.error.empty() && !o.help && o.out.empty()) parsed.error = "--out DIR is required";
    return parsed;
}

std::string Generate(const Options& options) {
    std::error_code ec;
    // A folder that already exists is no error here, so a tree can be written again in place.
    fs::create_directories(options.out, ec);
    if (ec) return "cannot create " + options.out.string() + ": " + ec.message();
    // A tree being rewritten is not complete until the marker is back.
    if (auto status = engine::FileIO::Delete(options.out / kCompleteMarker); !status) return status.error();

    std::string base = options.baseUrl.empty() ? engine::FileUrlFromPath(options.out) : options.baseUrl;
    // Later code appends names such as "legal/" without a separator; a base ending in "out" would
    // otherwise give "outlegal/".
    if (base.back() != '/') base += '/';

    contentcards::CatalogueOptions catalogueOptions;
    catalogueOptions.sets = options.sets;
    catalogueOptions.cardsPerSet = options.cardsPerSet;
    catalogueOptions.large = options.large;
    const contentcards::CatalogueContent catalogue = contentcards::BuildCatalogueContent(catalogueOptions);
    Json config = WebConfigEntries(base);
    // Assignment replaces a key that is already set, so catalogue values win over the defaults;
    // they have to be merged before the configuration is written.
    for (const auto& [key, value] : catalogue.configValues) config[key] = value;
    const auto written = content::WriteWebConfig(options.out, config);
    if (!written.ok()) return written.error;
    if (auto error = contentlegal::WriteLegalTexts(options.out); !error.empty()) return error;
    if (auto status = engine::FileIO::WriteAtomic(options.out / kPingFile, "ok\n"); !status)
        return status.error();
    if (auto error = WritePackages(options.out, catalogue); !error.empty()) return error;
    // Reached only when every step above reported success, which is what lets the marker vouch for
    // the whole tree.
    if (auto status = engine::FileIO::WriteAtomic(options.out / kCompleteMarker, "ok\n"); !status)
        return status.error();
    return {};
}

}  // namespace contentgen
