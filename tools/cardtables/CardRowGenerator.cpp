// SPDX-License-Identifier: MIT
#include "tools/cardtables/CardRowGenerator.h"

#include <array>
#include <random>

#include "catalogue/data/HardcodedRarityManifest.h"

namespace cardtables {
namespace {

// A syllable in Latin letters, Cyrillic and katakana, so that names differ by script per language.
struct Syllable {
    // The same sound in three scripts, so that one random pick extends all three spellings of a
    // name.
    const char* latin;
    const char* cyrillic;
    const char* kana;
};

// The Latin spellings must begin with a lower-case ASCII letter, because MakeName capitalises the
// first one by arithmetic.
constexpr std::array<Syllable, 24> kSyllables = {{
    {"ar", "ар", "アル"},        {"bel", "бел", "ベル"},   {"cor", "кор", "コル"}, {"dra", "дра", "ドラ"},
    {"fen", "фен", "フェン"},    {"gal", "гал", "ガル"},   {"hor", "хор", "ホル"}, {"ix", "икс", "イクス"},
    {"jor", "йор", "ヨル"},      {"kel", "кел", "ケル"},   {"lum", "лум", "ルム"}, {"mar", "мар", "マル"},
    {"nox", "нокс", "ノクス"},   {"or", "ор", "オル"},     {"pyr", "пир", "ピル"}, {"quil", "квил", "クィル"},
    {"ros", "рос", "ロス"},      {"sar", "сар", "サル"},   {"tor", "тор", "トル"}, {"ul", "ул", "ウル"},
    {"vex", "векс", "ヴェクス"}, {"wyn", "вин", "ウィン"}, {"yar", "яр", "ヤル"},  {"zel", "зел", "ゼル"},
}};

constexpr std::array<const char*, 8> kTrainerWords = {"Lantern", "Compass", "Harbor",  "Anvil",
                                                      "Meadow",  "Beacon",  "Satchel", "Tonic"};
constexpr std::array<const char*, 11> kTypes = {"G", "R", "W", "L", "P", "F", "D", "M", "Y", "N", "C"};
// Repeated entries act as weights: C and U each have 2 chances in 8, the others 1 in 8.
constexpr std::array<const char*, 8> kCreatureRarities = {"C", "C", "U", "U", "R", "H", "RR", "SR"};
constexpr std::array<const char*, 4> kTrainerRarities = {"C", "U", "RU", "SR"};
// Special kinds a creature may carry besides its stage (Kind_04, Kind_21, Kind_22, Kind_33, Kind_05,
// Kind_06).
constexpr std::array<const char*, 6> kSpecials = {"G", "^", "Y", "\xC3\xA8", "E", "P"};

// The franchise word that some creature names begin with, written with the accent the card tables use
// or, in some older tables, without it.
constexpr const char* kFranchise = "Qu\xC3\xADmbel ";
constexpr const char* kFranchiseUnaccented = "Quimbel ";

// Looks the code up in a manifest that is built on the first call and then kept. A code it doesn't
// know sorts as 0.
std::int32_t RaritySortValue(const std::string& code) {
    static const catalogue::DataAccess::HardcodedRarityManifest manifest;
    const auto& byCode = manifest.rarityCodeToRarityDefinitionMap();
    auto found = byCode.find(code);
    return found == byCode.end() ? 0 : found->second->RaritySortValue;
}

// A 32-bit FNV-1a hash with the seed mixed into the start value. Unlike std::hash it gives the
// same number on every platform, which keeps generated tables repeatable.
std::uint32_t Fnv1a(const std::string& text, std::uint32_t seed) {
    std::uint32_t h = 2166136261u ^ seed;
    // Reading bytes as unsigned keeps non-ASCII text from being sign-extended, and the
    // multiplication is meant to wrap.
    for (unsigned char c : text) h = (h ^ c) * 16777619u;
    return h;
}

struct Name {
    std::string latin, cyrillic, kana;
};

// Joins two or three syllables, using the same picks for each script: "cor" and "dra" give
// "Cordra", "кордра" and "コルドラ". It takes one draw for the length and one for each syllable, so a
// change here shifts all later values of the table.
Name MakeName(std::mt19937& rng) {
    Name name;
    const int parts = 2 + static_cast<int>(rng() % 2);
    for (int i = 0; i < parts; ++i) {
        // A plain remainder is used because the output of mt19937 is fixed by the standard, while
        // that of the library's distributions is not.
        const Syllable& s = kSyllables[rng() % kSyllables.size()];
        name.latin += s.latin;
        name.cyrillic += s.cyrillic;
        name.kana += s.kana;
    }
    name.latin[0] = static_cast<char>(name.latin[0] - 'a' + 'A');
    return name;
}

}  // namespace

// The order here is the order of the name columns. GenerateCardTable walks this list for the
// header and again for each row, so the two stay aligned.
const std::vector<std::string>& CardNameLanguages() {
    static const std::vector<std::string> languages = {"EN", "FR", "IT", "DE", "ES", "PTBR", "RU", "JA"};
    return languages;
}

// Series 1, set 3 gives "BRV3". Series 17 has the same remainder by 16 and one full round, so it
// gets a letter: "BRVA3".
std::string GeneratedSetId(int series, int set) {
    static constexpr std::array<const char*, 16> kSeries = {"ALP", "BRV", "CYN", "DLT", "EMB", "FRX",
                                                            "GLM", "HZN", "IVR", "JDE", "KRS", "LUX",
                                                            "MRW", "NTH", "OBS", "PRL"};
    std::string id = kSeries[static_cast<std::size_t>(series) % kSeries.size()];
    // Past the named series, letters repeat: "ALPA", "ALPB", ...
    for (int round = series / static_cast<int>(kSeries.size()); round > 0; round /= 26)
        id += static_cast<char>('A' + (round - 1) % 26);
    return id + std::to_string(set);
}

// Builds the header, then the random cards, then the placeholders. The same options give the same
// table; the language enters only the table's name, so the tables of one set in two languages hold
// the same rows.
CardTableData GenerateCardTable(const CardSetOptions& options) {
    using catalogue::ColumnType;
    CardTableData table;
    table.name = options.setId + "_" + options.language;
    table.columns = {{"cardID", ColumnType::String},    {"EN Card #", ColumnType::String},
                     {"EN Format", ColumnType::String}, {"Kind20?", ColumnType::String},
                     {"quantity", ColumnType::Int32},   {"baseEvolution", ColumnType::String},
                     {"EN Type", ColumnType::String},   {"Dust Rarity Code", ColumnType::String},
                     {"Rarity Sort", ColumnType::Int32}};
    for (const auto& language : CardNameLanguages())
        table.columns.push_back({language + " Card Name", ColumnType::String});

    // Hashing the set id with the seed gives each set its own sequence, independent of which sets
    // were generated before it.
    std::mt19937 rng(Fnv1a(options.setId, options.seed));
    std::string lastBasic;
    // The last printed number. Twins don't raise it, so it can end below options.cards, and the
    // placeholders continue from it.
    int number = 0;
    for (int i = 0; i < options.cards; ++i) {
        // Every 25th card has an alternate-art twin right after it ("12" and "12a").
        const bool alternate = number > 0 && number % 25 == 0 && table.rows.size() > 0 &&
                               std::get<std::string>(table.rows.back()[1]) == std::to_string(number);
        // After card 25 the last row reads "25", so the next one becomes "25a" and the number
        // stays. The row after that finds "25a", which no longer matches, and moves on to 26.
        if (!alternate) ++number;
        const std::string printed = std::to_string(number) + (alternate ? "a" : "");

        // One draw picks the kind: about 62 in 100 are creatures, 26 trainers, 10 energies and 2
        // marked by Kind20. The order and number of draws matter, as one more or fewer changes all
        // the cards after it.
        const std::uint32_t roll = rng() % 100;
        std::string format, type, rarity, baseEvolution, kind20 = "N";
        Name name;
        if (roll < 62) {  // creature
            const int stage = static_cast<int>(rng() % 3);
            format = std::to_string(stage);
            // One creature in six also gets a special mark after its stage, such as "1^".
            if (rng() % 6 == 0) format += kSpecials[rng() % kSpecials.size()];
            type = kTypes[rng() % kTypes.size()];
            rarity = kCreatureRarities[rng() % kCreatureRarities.size()];
            name = MakeName(rng);
            // A creature of stage 0 starts a new line and is its own base; later stages name the
            // latest one. If the table has none yet, the first creature takes that place whatever
            // its stage.
            if (stage == 0 || lastBasic.empty()) lastBasic = name.latin;
            baseEvolution = lastBasic;
        } else if (roll < 88) {  // trainer
            static constexpr std::array<const char*, 4> kTrainerKinds = {"I", "S", "T", "A"};
            format = kTrainerKinds[rng() % kTrainerKinds.size()];
            rarity = kTrainerRarities[rng() % kTrainerRarities.size()];
            const Name owner = MakeName(rng);
            const std::string word = kTrainerWords[rng() % kTrainerWords.size()];
            // Only the Latin name carries the item word; the other two scripts keep just the
            // owner's name.
            name = {owner.latin + "'s " + word, owner.cyrillic, owner.kana};
        } else if (roll < 98) {  // energy
            format = rng() % 4 == 0 ? "N" : "R";
            type = kTypes[rng() % kTypes.size()];
            rarity = "C";
            name = {std::string(type) + " Energy", "энергия " + type, "エネルギー" + type};
        } else {  // a kind marked only by the Kind20 column
            kind20 = "Y";
            rarity = "SR";
            name = MakeName(rng);
        }
        // Added after whatever the kind put there, so "1" becomes "1O" and the empty format of a
        // Kind20 card becomes "O".
        if (options.promoSet) format += "O";
        // Drawn from the card's id rather than the generator, so every other value stays as it was.
        if (roll < 62) {
            // Of the twelve possible remainders, 0 adds the accented word, 1 the unaccented one,
            // and the other ten leave the name alone.
            const std::uint32_t franchise = Fnv1a(options.setId + "_" + printed, 7) % 12;
            if (franchise < 2) name.latin = (franchise == 0 ? kFranchise : kFranchiseUnaccented) + name.latin;
        }

        // The cells must follow the order and types of table.columns. The printed number also has
        // to stay second, because the twin check above reads it there as a string.
        std::vector<CardTableCell> row = {options.setId + "_" + printed,
                                          printed,
                                          format,
                                          kind20,
                                          std::int32_t{0},
                                          baseEvolution,
                                          type,
                                          rarity,
                                          RaritySortValue(rarity)};
        // Russian and Japanese take their own scripts; the other six languages share the Latin
        // name.
        for (const auto& language : CardNameLanguages()) {
            if (language == "RU")
                row.emplace_back(name.cyrillic);
            else if (language == "JA")
                row.emplace_back(name.kana);
            else
                row.emplace_back(name.latin);
        }
        table.rows.push_back(std::move(row));
    }
    // Placeholders use no random draws, so their count doesn't alter the cards before them. With
    // the last number at 40, the first is printed "41" and its id ends in "_41_PH".
    for (int p = 1; p <= options.placeholderCards; ++p) {
        const std::string printed = std::to_string(number + p);
        std::vector<CardTableCell> row = {options.setId + "_" + printed + "_PH",
                                          printed,
                                          std::string(options.promoSet ? "O" : ""),
                                          std::string("N"),
                                          std::int32_t{0},
                                          std::string(),
                                          std::string(),
                                          std::string("C"),
                                          RaritySortValue("C")};
        // One cell for each name column, so that the row is as wide as the header.
        for (std::size_t l = 0; l < CardNameLanguages().size(); ++l) row.emplace_back(std::string("???"));
        table.rows.push_back(std::move(row));
    }
    return table;
}

}  // namespace cardtables
