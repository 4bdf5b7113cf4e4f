// SPDX-License-Identifier: MIT
#include "tools/contentcards/CatalogueContent.h"

#include <algorithm>
#include <cstdio>
#include <set>

#include "catalogue/manager/CatalogueAssets.h"
#include "catalogue/manager/CatalogueLanguage.h"
#include "catalogue/manager/ReleaseDateInfo.h"
#include "catalogue/manager/SeriesInfo.h"
#include "catalogue/manager/SetInfo.h"
#include "engine/base/AsciiText.h"
#include "tools/cardtables/CardRowGenerator.h"
#include "tools/cardtables/CardTableWriter.h"

namespace contentcards {
namespace {

using catalogue::FillLanguage;
using engine::AsciiLower;
using engine::AsciiUpper;
using Release = catalogue::ReleaseDateInfo::ReleaseDataForSerialization;
using contentpack::DataAssetEntry;
using contentpack::PackageSpec;
using contentpack::SpriteEntry;
using contentpack::TextAssetEntry;
using contentpack::TextureEntry;

// Set and series titles are keys of the language tables, as the screens show them.
std::string SetTitleKey(const std::string& setId) {
    // "ALP1" gives "ui_set_alp1". The set description and the text table both take the key from
    // here, so they cannot drift apart.
    return "ui_set_" + AsciiLower(setId);
}
std::string SeriesTitleKey(const std::string& seriesId) {
    return "ui_series_" + AsciiLower(seriesId);
}

// Holds the same eight language codes as SeriesTitles; a language added to one belongs in the
// other too.
std::map<std::string, std::string> SetTitles(const std::string& id, bool promo) {
    if (promo)
        return {{"en", id + " Promos"}, {"fr", "Promos " + id}, {"it", "Promo " + id},
                {"de", id + "-Promos"}, {"es", "Promos " + id}, {"ptbr", "Promos " + id},
                {"ru", "Промо " + id},  {"ja", id + " プロモ"}};
    return {{"en", "Set " + id},    {"fr", "Extension " + id}, {"it", "Espansione " + id},
            {"de", "Set " + id},    {"es", "Expansión " + id}, {"ptbr", "Coleção " + id},
            {"ru", "Выпуск " + id}, {"ja", "セット " + id}};
}

std::map<std::string, std::string> SeriesTitles(const std::string& id) {
    return {{"en", "Series " + id}, {"fr", "Série " + id},   {"it", "Serie " + id}, {"de", "Serie " + id},
            {"es", "Serie " + id},  {"ptbr", "Série " + id}, {"ru", "Серия " + id}, {"ja", "シリーズ " + id}};
}

// Added by AddTables to each table on top of its card count, so a table of 40 cards is asked for
// with 2 more rows.
constexpr int kPlaceholders = 2;
// Cards the first table of the two-release set lacks: its second release adds them.
constexpr int kSecondReleaseCards = 6;
// Size of the extra table that belongs to the set with an alternate id.
constexpr int kAlternateCards = 6;

// Keeps what stands before the first digit: "ALP1" gives "ALP". An id without digits comes back
// whole, and one that starts with a digit gives an empty string.
std::string SeriesOf(const std::string& setId) {
    std::string letters;
    for (char c : setId)
        if (c < '0' || c > '9')
            letters += c;
        else
            break;
    return letters;
}

// Release dates in the forms the schedule accepts, mixed so that the sample reads all of them.
std::string IsoDate(std::chrono::sys_seconds t) {
    // Rounding down rather than towards zero keeps the time of day positive for moments before
    // 1970 as well.
    const auto day = std::chrono::floor<std::chrono::days>(t);
    const std::chrono::year_month_day ymd{day};
    const std::chrono::hh_mm_ss hms{t - day};
    char text[40];
    // Every field is padded to full width, as in "2024-03-05T14:07:09Z".
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02dZ", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                  static_cast<int>(hms.hours().count()), static_cast<int>(hms.minutes().count()),
                  static_cast<int>(hms.seconds().count()));
    return text;
}

// Month first, unpadded, on a 12-hour clock; the seconds are lost and no zone is written. 14:07:09
// on 5 March 2024 becomes "3/5/2024 2:07 PM".
std::string GeneralDate(std::chrono::sys_seconds t) {
    const auto day = std::chrono::floor<std::chrono::days>(t);
    const std::chrono::year_month_day ymd{day};
    const std::chrono::hh_mm_ss hms{t - day};
    int hour = static_cast<int>(hms.hours().count());
    // Must be read before the next line folds the hour.
    const bool pm = hour >= 12;
    // Hours 0 and 12 both show as 12, and 13 shows as 1.
    hour = hour % 12 == 0 ? 12 : hour % 12;
    char text[40];
    std::snprintf(text, sizeof text, "%u/%u/%04d %d:%02d %s", static_cast<unsigned>(ymd.month()),
                  static_cast<unsigned>(ymd.day()), static_cast<int>(ymd.year()), hour,
                  static_cast<int>(hms.minutes().count()), pm ? "PM" : "AM");
    return text;
}

std::string OffsetDate(std::chrono::sys_seconds t) {
    // The same moment written at +02:00.
    std::string text = IsoDate(t + std::chrono::hours(2));
    // Drops the "Z", which would contradict the offset added next: 14:07:09Z ends up as
    // 16:07:09+02:00.
    text.pop_back();
    return text + "+02:00";
}

std::string TableBytes(const cardtables::CardTableData& table) {
    const auto bytes = cardtables::WriteCardTable(table);
    return std::string(bytes.begin(), bytes.end());
}

// The card number as the image names use it: the printed number without a final "a".
std::string NumberOf(const std::string& printed) {
    // "12a" gives "12". At most one letter goes, and only a lower-case one; an empty number stays
    // empty.
    return !printed.empty() && printed.back() == 'a' ? printed.substr(0, printed.size() - 1) : printed;
}

// Collects the packages while the sets and series are walked. It refers to the options instead of
// copying them, so they must outlive it; BuildCatalogueContent passes its own adjusted copy.
struct Builder {
    const CatalogueOptions& options;
    CatalogueContent content;

    // Takes the package by value, so a caller that is done with one can move it in.
    void Add(PackageSpec spec) { content.packages.push_back(std::move(spec)); }

    // Card tables of one database in every language.
    void AddTables(const std::string& setId, const std::string& databaseName, int cards, bool promo) {
        // Each language gets a package of its own, holding one table. Package and asset names come
        // from the same filled-in pattern and differ only by the "db_" prefix.
        for (const auto& lang : options.languages) {
            cardtables::CardSetOptions table;
            table.setId = setId;
            table.language = lang;
            table.cards = cards;
            table.placeholderCards = kPlaceholders;
            table.promoSet = promo;
            const std::string asset = AsciiLower(FillLanguage(databaseName, lang));
            Add({AsciiLower("db_" + FillLanguage(databaseName, lang)),
                 "",
                 {TextAssetEntry(asset, TableBytes(cardtables::GenerateCardTable(table)))}});
        }
    }

    // Thumbnail package `index` of a set, holding the cards [from, to) of the table in every language;
    // full English images beside them unless the catalogue is the large one.
    void AddImages(const std::string& setId, int index, int from, int to, bool promo, int tableCards) {
        // Builds the table again instead of sharing the one from AddTables, which works because
        // equal options give equal tables. tableCards should therefore be the count given to
        // AddTables. The language stays at its default because only the number and type columns
        // are read, and without placeholderCards the placeholders get no pictures.
        cardtables::CardSetOptions tableOptions;
        tableOptions.setId = setId;
        tableOptions.cards = tableCards;
        tableOptions.promoSet = promo;
        const auto table = cardtables::GenerateCardTable(tableOptions);
        // Both names must match the generator's columns: a missing one gives -1, which the casts
        // below would turn into a huge index.
        const int numberColumn = table.ColumnIndex("EN Card #");
        const int typeColumn = table.ColumnIndex("EN Type");
        for (const auto& lang : options.languages) {
            PackageSpec thumbs{
                AsciiLower("thumbs_" + setId + "_" + std::to_string(index) + "_" + lang), "", {}};
            // Starts empty for each language, since each has its own thumbnails.
            std::set<std::string> drawn;
            // The second bound lets a caller pass a range that reaches past the end of the table.
            for (int row = from; row < to && row < static_cast<int>(table.rows.size()); ++row) {
                const auto& printed = std::get<std::string>(
                    table.rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(numberColumn)]);
                const auto& type = std::get<std::string>(
                    table.rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(typeColumn)]);
                const std::string number = NumberOf(printed);
                // "12" and "12a" share the number 12 and so one thumbnail; the first row to come
                // draws it, with its own type colour.
                if (drawn.insert(number).second) {
                    const std::string name = AsciiLower(setId + "_" + number + "_" + AsciiUpper(lang));
                    thumbs.assets.push_back(
                        SpriteEntry(name, DrawCardArt(setId, number, type, AsciiUpper(lang),
                                                      options.thumbnailWidth, options.thumbnailHeight)));
                }
                // Stands outside the check above on purpose: full images are named by the printed
                // number, so "12a" needs one besides "12". Each is a package of its own.
                if (!options.large && lang == "en") {
                    // The scanner names a card by its printed number, the screens by the parsed one.
                    const std::string full = AsciiLower(setId + "_" + printed + "_en");
                    Add({full,
                         "",
                         {SpriteEntry(full, DrawCardArt(setId, printed, type, "EN", options.fullWidth,
                                                        options.fullHeight))}});
                }
            }
            // Added even when no row fell in the range, so the package exists in every language.
            Add(std::move(thumbs));
        }
    }

    // The set's button art, background and logos under the names its description gives them (the
    // promo set of an older series shares fixed names), and its set symbol in the set's own package. The
    // browse list shows every set's button and logo, so the large catalogue has them too, drawn small.
    void AddSetPictures(const catalogue::SetInfo& info, PackageSpec& setPackage) {
        const std::string& setId = info.setId;
        // The large catalogue divides each side by four: a button of 160 by 64 becomes 40 by 16.
        const int scale = options.large ? 4 : 1;
        // As with the background and the logos, package and asset share one name, taken from the
        // description so that what it asks for exists.
        Add({AsciiLower(info.ButtonName()),
             "",
             {TextureEntry(AsciiLower(info.ButtonName()),
                           DrawCardArt(setId, "", "C", "", 160 / scale, 64 / scale))}});
        Add({AsciiLower(info.BackgroundName()),
             "",
             {SpriteEntry(AsciiLower(info.BackgroundName()),
                          DrawCardArt(setId, "BG", "M", "", 200 / scale, 120 / scale))}});
        for (const auto& lang : options.languages) {
            const std::string logo = AsciiLower(info.LogoName(lang));
            Add({logo, "", {SpriteEntry(logo, DrawLogo(setId, AsciiUpper(lang), 240 / scale, 96 / scale))}});
        }
        // The icon name is left empty for the large catalogue, which therefore has no symbols. The
        // symbol goes into the caller's package, so that must not be handed to Add before this
        // returns.
        if (!info.setIcon.empty())
            setPackage.assets.push_back(SpriteEntry(info.setIcon, DrawSymbol(setId, 48)));
    }

    // The pattern and accent of a series header, in the series' own package.
    void AddSeriesPictures(const catalogue::SeriesInfo& series, PackageSpec& seriesPackage) {
        // Goes with the caller, which leaves the pattern and accent names empty for the large
        // catalogue; change both together.
        if (options.large) return;
        seriesPackage.assets.push_back(SpriteEntry(series.pattern, DrawPattern(series.seriesID, 240, 60)));
        seriesPackage.assets.push_back(SpriteEntry(series.accent, DrawSymbol(series.seriesID, 64)));
    }
};

}  // namespace

// Names the sets first, then walks them to write tables, pictures and descriptions while filling
// the release schedule, then walks the series to fill the manifest. Manifest and schedule are
// written only after those loops, when they are complete; the goals and the list of disabled sets
// come last. Adjustments are made to a copy, so the caller's options stay as they were.
CatalogueContent BuildCatalogueContent(const CatalogueOptions& requested) {
    CatalogueOptions options = requested;
    if (options.large) {
        // Tens of thousands of cards in eight languages: thumbnails stay small.
        options.thumbnailWidth = std::min(options.thumbnailWidth, 24);
        // Only an upper limit: a smaller requested size is kept.
        options.thumbnailHeight = std::min(options.thumbnailHeight, 34);
    }
    Builder b{options, {}};
    // Zero or a negative count still gives one set.
    const int sets = std::max(1, options.sets);
    const int perSeries = options.large ? 10 : 4;
    // Rounds up, so 50 sets at 10 per series make 5 series, but there are never fewer than three.
    const int seriesCount = std::max(3, (sets + perSeries - 1) / perSeries);
    // Sets spread over the series in turn, so that every series has some.
    std::vector<std::vector<std::string>> seriesSets(static_cast<std::size_t>(seriesCount));
    std::vector<std::string> setIds;
    for (int k = 0; k < sets; ++k) {
        // With 3 series and 7 sets, series 0 gets the sets k = 0, 3 and 6, numbered 1, 2 and 3.
        const int series = k % seriesCount;
        const int number = static_cast<int>(seriesSets[static_cast<std::size_t>(series)].size()) + 1;
        setIds.push_back(cardtables::GeneratedSetId(series, number));
        seriesSets[static_cast<std::size_t>(series)].push_back(setIds.back());
    }
    // The five special roles need different sets. With 6 sets they fall on 1, 2, 3, 4 and 5; with
    // 5, the promo and the disabled set would both be 3. Otherwise each index is -1, which no k
    // equals.
    const bool specials = sets >= 6;
    const int twoReleases = specials ? 1 : -1;
    const int alternate = specials ? 2 : -1;
    const int promo = specials ? 3 : -1;
    const int disabled = specials ? sets - 2 : -1;
    const int future = specials ? sets - 1 : -1;
    std::string disabledValue;

    catalogue::ReleaseDateInfo::SerializationWrapper schedule;
    for (int k = 0; k < sets; ++k) {
        const std::string& setId = setIds[static_cast<std::size_t>(k)];
        SetSummary summary;
        summary.setId = setId;
        summary.seriesId = SeriesOf(setId);
        summary.cards = options.cardsPerSet;
        summary.promo = k == promo;
        summary.future = k == future;
        summary.disabled = k == disabled;
        if (k == alternate) summary.alternateId = setId + "A";
        if (k == twoReleases) summary.releases = 2;

        // Later sets are newer: of 10 sets the first came out 70 days ago and the last would be at
        // 43. All lie before the second release below, at 10 days ago.
        const auto released = options.now - std::chrono::days(40 + 3 * (sets - k));
        Release release;
        // The future set is dated a year ahead; the others alternate between two date forms by the
        // parity of k.
        release.releaseDateUTC = summary.future ? IsoDate(options.now + std::chrono::days(365))
                                 : k % 2        ? GeneralDate(released)
                                                : IsoDate(released);
        // With 40 cards per set the first release has 34. At least one is kept when the set is
        // smaller than the second release.
        const int firstCards = summary.releases == 2 ? std::max(1, options.cardsPerSet - kSecondReleaseCards)
                                                     : options.cardsPerSet;
        release.cardDatabases.push_back({AsciiLower(setId), setId + "_{0}"});
        b.AddTables(setId, setId + "_{0}", firstCards, summary.promo);
        if (!summary.alternateId.empty()) {
            release.cardDatabases.push_back({summary.alternateId, summary.alternateId + "_{0}"});
            b.AddTables(summary.alternateId, summary.alternateId + "_{0}", kAlternateCards, false);
            // The range counts the placeholders too, but the table AddImages builds has none, so
            // it ends at the table's last row.
            b.AddImages(summary.alternateId, 0, 0, kAlternateCards + kPlaceholders, false, kAlternateCards);
        }
        if (summary.future) release.assetBundles = {AsciiLower(setId), AsciiLower(setId) + "_.*_{0}"};
        // The release is moved away here, so anything that belongs to it has to be set above.
        schedule.releases.push_back(std::move(release));
        b.AddImages(setId, 0, 0, firstCards, summary.promo, firstCards);
        if (summary.releases == 2) {
            Release second;
            second.releaseDateUTC = OffsetDate(options.now - std::chrono::days(10));
            second.cardDatabases.push_back({setId, setId + "_{0}_r2"});
            schedule.releases.push_back(std::move(second));
            // The second table holds the whole set, not just the added cards.
            b.AddTables(setId, setId + "_{0}_r2", options.cardsPerSet, false);
            // Thumbnail package 1 holds only the rows the first release lacked: for 40 cards, rows
            // 34 to 39.
            b.AddImages(setId, 1, firstCards, options.cardsPerSet, false, options.cardsPerSet);
        }
        // Each id is followed by a comma, the last one included, as in "alp2,".
        if (summary.disabled) disabledValue += AsciiLower(setId) + ",";

        catalogue::SetInfo info;
        info.setTitle = SetTitleKey(setId);
        b.content.texts.emplace_back(SetTitleKey(setId), SetTitles(setId, summary.promo));
        info.setId = setId;
        // The promo set stands for the promo set of an older series, whose pictures have fixed names.
        info.isQvt = summary.promo;
        // Left empty for the large catalogue, which makes AddSetPictures skip the symbol.
        if (!options.large) info.setIcon = AsciiLower(setId + "_icon");
        if (!summary.alternateId.empty()) info.setAlternateIds = {summary.alternateId};
        PackageSpec setPackage{AsciiLower("carddata_" + setId), "", {}};
        // Needs the fields above filled in first, because the picture names are asked from the
        // description.
        b.AddSetPictures(info, setPackage);
        setPackage.assets.push_back(
            DataAssetEntry(AsciiLower(setId), catalogue::SetInfo::kTypeName, info.ToJson().dump()));
        // The package is moved, so the symbol and the description must already be in it.
        b.Add(std::move(setPackage));
        b.content.sets.push_back(summary);
    }

    catalogue::CardDataManifest manifest;
    for (int s = 0; s < seriesCount; ++s) {
        // With fewer than three sets some series stay empty, and front() below needs at least one
        // set.
        if (seriesSets[static_cast<std::size_t>(s)].empty()) continue;
        const std::string seriesId = SeriesOf(seriesSets[static_cast<std::size_t>(s)].front());
        b.content.seriesIds.push_back(seriesId);
        // Lists the sets in number order, as they were added to the series.
        manifest.seriesToLoad.push_back({seriesId, seriesSets[static_cast<std::size_t>(s)]});
        catalogue::SeriesInfo series;
        series.seriesID = seriesId;
        series.seriesTitle = SeriesTitleKey(seriesId);
        b.content.texts.emplace_back(SeriesTitleKey(seriesId), SeriesTitles(seriesId));
        if (!options.large) {
            series.pattern = AsciiLower(seriesId + "_pattern");
            series.accent = AsciiLower(seriesId + "_accent");
        }
        PackageSpec seriesPackage{AsciiLower("carddata_SeriesInfo_" + seriesId), "", {}};
        b.AddSeriesPictures(series, seriesPackage);
        seriesPackage.assets.push_back(DataAssetEntry(
            AsciiLower("SeriesInfo_" + seriesId), catalogue::SeriesInfo::kTypeName, series.ToJson().dump()));
        b.Add(std::move(seriesPackage));
        // Start-up loads every series' logo, so the large catalogue has them too.
        for (const auto& lang : options.languages) {
            const std::string logo = AsciiLower(seriesId + "_logo_" + lang);
            // Drawn at full size in the large catalogue too, unlike the set logos.
            b.Add({logo, "", {SpriteEntry(logo, DrawLogo(seriesId, AsciiUpper(lang), 240, 96))}});
        }
    }
    b.Add({"carddatamanifest",
           "",
           {DataAssetEntry("carddatamanifest", catalogue::CardDataManifest::kTypeName,
                           manifest.ToJson().dump())}});
    // Written once, after every set has added its releases.
    b.Add({"releasedateinfo",
           "",
           {TextAssetEntry("releasedateinfo", catalogue::WriteReleaseSchedule(schedule), ".json")}});

    // The queries name columns of the generated card tables, such as "EN Format", so a renamed
    // column must be changed here too. Each name must begin with "ui_goal_", whose length is cut
    // off below.
    const std::vector<std::pair<std::string, std::string>> goals = {
        {"ui_goal_complete_set", ""},
        {"ui_goal_rare_hunter", "[Dust Rarity Code] IN ('R', 'H', 'RR', 'SR')"},
        {"ui_goal_trainer_kit", "[EN Format] IN ('I', 'S', 'T', 'A')"},
        {"ui_goal_water_deck", "[EN Type] = 'W'"},
        {"ui_goal_basic_creatures", "[EN Format] LIKE '0%'"}};
    PackageSpec goalsPackage{"goals", "", {}};
    catalogue::GoalsDataManifest goalsManifest;
    for (const auto& [name, query] : goals) {
        catalogue::GoalInfo goal;
        goal.goalName = name;
        goal.goalIcon = name + "_icon";
        goal.goalQuery = query;
        goalsPackage.assets.push_back(
            DataAssetEntry(name, catalogue::GoalInfo::kTypeName, goal.ToJson().dump()));
        // Drops the 8 characters of "ui_goal_", so the picture is drawn for "complete_set" and the
        // like. A name shorter than that would make substr throw.
        goalsPackage.assets.push_back(
            SpriteEntry(goal.goalIcon, DrawCardArt("GOAL", name.substr(8), "C", "", 48, 48)));
        goalsManifest.goalsToLoad.push_back(name);
    }
    // The list of goals travels in the same package as the goals it names.
    goalsPackage.assets.push_back(DataAssetEntry(
        "goalsdatamanifestnew", catalogue::GoalsDataManifest::kTypeName, goalsManifest.ToJson().dump()));
    b.Add(std::move(goalsPackage));

    // The entry is written even when no set is disabled, with an empty value.
    b.content.configValues.emplace_back("disabledsets", disabledValue);
    // The content is a member of the builder and not a local variable, so without the move it
    // would be copied, pictures and all.
    return std::move(b.content);
}

}  // namespace contentcards
