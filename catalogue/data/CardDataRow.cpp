// SPDX-License-Identifier: MIT
#include "catalogue/data/CardDataRow.h"

#include <algorithm>
#include <cctype>
#include <shared_mutex>
#include <unordered_map>

#include "catalogue/data/CardDataTable.h"
#include "catalogue/data/CardFormatFlagsBuilder.h"
#include "catalogue/data/CardSetIdPattern.h"
#include "catalogue/data/CardTableMoment.h"
#include "catalogue/data/DefaultCardNotesBuilder.h"
#include "catalogue/data/Errors.h"
#include "catalogue/data/HardcodedRarityManifest.h"
#include "engine/base/AsciiText.h"

namespace catalogue::DataAccess {
namespace {

// Reads typed card values out of one table row, on demand. Parsed set ids and format flags sit in
// maps shared by the rows of all tables, while a row's own results stay in its cacheItem_. Getters
// find their column by name, and a missing column throws. A row built from set id text parses it
// at once, so a bad id fails in the constructor.
struct TextHash {
    using is_transparent = void;
    // Stored strings and looked-up views both hash as string_view, so find can take a view without
    // building a string.
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
};

// Maps that every row of every table shares, on any thread: look-ups under a shared lock, the rare
// insert under an exclusive one.
template <class V>
class SharedTextMap {
  public:
    // The value is returned as a copy, so the caller holds nothing inside the map once the lock is
    // released.
    std::optional<V> Find(std::string_view key) const {
        std::shared_lock lock(mutex_);
        const auto it = map_.find(key);
        if (it == map_.end()) return std::nullopt;
        return it->second;
    }
    // Two threads may miss on the same key and both compute a value. try_emplace keeps the first,
    // and both callers get that one.
    V Insert(std::string_view key, V value) {
        std::unique_lock lock(mutex_);
        return map_.try_emplace(std::string(key), std::move(value)).first->second;
    }

  private:
    mutable std::shared_mutex mutex_;
    std::unordered_map<std::string, V, TextHash, std::equal_to<>> map_;
};

// The format text to flags cache, filled once per distinct text and never cleared.
SharedTextMap<FormatFlags>& FormatStringToFlagsCache() {
    static SharedTextMap<FormatFlags> cache;
    return cache;
}

// Every row of a table has the same set id: parse each id once.
SharedTextMap<std::shared_ptr<const CardDataRow::SetIdParts>>& SetIdCache() {
    static SharedTextMap<std::shared_ptr<const CardDataRow::SetIdParts>> cache;
    return cache;
}

// The search resumes after the inserted text, so a replacement that contains the searched text is
// not expanded again. The searched text must not be empty, as it would match without end.
std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
    for (std::size_t pos = text.find(from); pos != std::string::npos; pos = text.find(from, pos + to.size()))
        text.replace(pos, from.size(), to);
    return text;
}

}  // namespace

// The cache key is the id as given, before the renaming below, so a hit skips both the replacement
// and the pattern match. A rejected id throws before the insert, so failures are not cached.
std::shared_ptr<const CardDataRow::SetIdParts> CardDataRow::ParseSetId(std::string_view givenSetId) {
    if (auto cached = SetIdCache().Find(givenSetId)) return *cached;
    const std::string setId = ReplaceAll(std::string(givenSetId), "CardVariants", "ALT");
    const auto [series, ordinal] = CardDataRow::GetSeriesNameAndOrdinal(setId);
    auto parts =
        std::make_shared<const CardDataRow::SetIdParts>(CardDataRow::SetIdParts{setId, series, ordinal});
    return SetIdCache().Insert(givenSetId, std::move(parts));
}

namespace {

// Decimal digits to int32 as the platform's integer parse does.
std::int32_t ParseInt32(std::string_view digits) {
    // Empty text needs its own test because find_first_not_of returns npos for it too. Signs,
    // spaces and dots are refused.
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos)
        throw FormatError("Input string was not in a correct format.");
    std::int64_t value = 0;
    for (char c : digits) {
        value = value * 10 + (c - '0');
        // Testing after each digit keeps value within int32 before the next multiplication, so the
        // int64 cannot overflow however long the text is: 2147483648 throws on its last digit.
        if (value > INT32_MAX) throw OverflowError("Value was either too large or too small for an Int32.");
    }
    return static_cast<std::int32_t>(value);
}

}  // namespace

// A null manifest selects the shared default. The row keeps only a pointer, so a manifest passed
// in must outlive the row and its copies.
CardDataRow::CardDataRow(DataRow sourceDataRow, std::string_view cardSetID,
                         const IRarityManifest* rarityManifest)
    : sourceDataRow_(sourceDataRow),
      setId_(ParseSetId(cardSetID)),
      rarityManifest_(rarityManifest ? rarityManifest : &defaultRarityManifest()) {}

// Takes parts that are already parsed, so neither the cache nor the pattern is consulted and many
// rows can share one object.
CardDataRow::CardDataRow(DataRow sourceDataRow, std::shared_ptr<const SetIdParts> setId,
                         const IRarityManifest* rarityManifest)
    : sourceDataRow_(sourceDataRow),
      setId_(std::move(setId)),
      rarityManifest_(rarityManifest ? rarityManifest : &defaultRarityManifest()) {}

const ICardNotesBuilder& CardDataRow::cardNotesBuilder() {
    static const DefaultCardNotesBuilder builder;
    return builder;
}

const IRarityManifest& CardDataRow::defaultRarityManifest() {
    static const HardcodedRarityManifest manifest;
    return manifest;
}

std::pair<std::string, std::string> CardDataRow::GetSeriesNameAndOrdinal(std::string_view cardSetId) {
    const auto match = CardSetIdPattern::Run(cardSetId);
    if (!match) throw ArgumentOutOfRangeError::ForParam("Invalid card set ID: " + std::string(cardSetId));
    // Only the series name is lower-cased; the ordinal keeps its text as matched.
    return {engine::AsciiLower(match->seriesId), match->seriesOrdinal};
}

std::string CardDataRow::GetLanguageCodeFromSourceDataRow(DataRow row) {
    // The language comes from the table's name, not from a cell, so all rows of a table give the
    // same code.
    return LastNamePart(row.Table()->TableName());
}

std::string CardDataRow::languageCode() const {
    return GetLanguageCodeFromSourceDataRow(sourceDataRow_);
}

int CardDataRow::Column(std::string_view name) const {
    const DataTable& table = *sourceDataRow_.Table();
    const int column = table.ColumnIndex(name);
    if (column < 0)
        throw ArgumentError("Column '" + std::string(name) + "' does not belong to table " +
                            table.TableName() + ".");
    return column;
}

// Null is tested before the type, so a null cell is reported as DBNull whatever its column holds.
// The null test is also what lets the last line dereference the value directly.
std::string_view CardDataRow::RequireText(std::string_view name) const {
    const int column = Column(name);
    const DataTable& table = *sourceDataRow_.Table();
    if (table.IsNull(sourceDataRow_, column)) throw InvalidCastError("System.DBNull", "System.String");
    if (table.GetColumnType(column) != ColumnType::String)
        throw InvalidCastError(std::string(ColumnTypeName(table.GetColumnType(column))), "System.String");
    return *table.Get<std::string_view>(sourceDataRow_, column);
}

std::string CardDataRow::CardID() const {
    return std::string(RequireText("cardID"));
}

std::string CardDataRow::CardFormatString() const {
    return std::string(RequireText("EN Format"));
}

std::string CardDataRow::BaseEvolution() const {
    return std::string(RequireText("baseEvolution"));
}

std::int32_t CardDataRow::OwnedQuantity() const {
    const int column = Column("quantity");
    const DataTable& table = *sourceDataRow_.Table();
    // Here the type is tested first, so a null in a column of another type is reported under that
    // column's type.
    if (table.GetColumnType(column) != ColumnType::Int32)
        throw InvalidCastError(std::string(ColumnTypeName(table.GetColumnType(column))), "System.Int32");
    const auto value = table.Get<std::int32_t>(sourceDataRow_, column);
    if (!value) throw InvalidCastError("System.DBNull", "System.Int32");
    return *value;
}

void CardDataRow::SetOwnedQuantity(std::int32_t quantity) const {
    const int column = Column("quantity");
    // The column is looked up before this object is made, so a missing column throws first. The
    // object lives to the end of the function and so spans the write.
    const auto moment = CardTableMoment::Write();
    sourceDataRow_.Table()->Set<std::int32_t>(sourceDataRow_, column, quantity);
}

std::int32_t CardDataRow::CardNumber() const {
    if (cacheItem_.CardNumber) return *cacheItem_.CardNumber;
    const std::string printed = sourceDataRow_.Table()->Text(sourceDataRow_, Column("EN Card #"));
    std::string digits;
    // Dots are kept on purpose to reach ParseInt32: "025a" gives 25, but "1.5" throws instead of
    // turning into 15. Text without digits throws as well, and a failed parse leaves the cache
    // empty.
    for (char c : printed)
        if ((c >= '0' && c <= '9') || c == '.') digits += c;
    cacheItem_.CardNumber = ParseInt32(digits);
    return *cacheItem_.CardNumber;
}

bool CardDataRow::IsKind20() const {
    if (cacheItem_.IsKind20) return *cacheItem_.IsKind20;
    const std::string mark = sourceDataRow_.Table()->Text(sourceDataRow_, Column("Kind20?"));
    // Anything but these two words, in either case, counts as false, empty text included.
    cacheItem_.IsKind20 =
        engine::AsciiEqualsIgnoreCase(mark, "y") || engine::AsciiEqualsIgnoreCase(mark, "True");
    return *cacheItem_.IsKind20;
}

FormatFlags CardDataRow::CardFormat() const {
    const std::string_view text = RequireText("EN Format");
    const bool kind20 = IsKind20();
    // The text is read before the row's cache is looked at, so a null or non-text format throws on
    // every call. Empty text on a marked row goes on and yields Kind_20 alone.
    if (text.empty() && !kind20) return FormatFlags::None;
    if (cacheItem_.FormatFlags) return *cacheItem_.FormatFlags;
    FormatFlags flags = FormatFlags::None;
    if (!text.empty()) {
        auto& cache = FormatStringToFlagsCache();
        if (const auto cached = cache.Find(text))
            flags = *cached;
        else
            flags = cache.Insert(text, CardFormatFlagsBuilder::GetFormatFlagsFromFormatString(text));
    }
    // The mark belongs to the row, not to the text, so it is added after the shared cache is used.
    // Stored there, it would spread to unmarked rows with the same format text.
    if (kind20) flags |= FormatFlags::Kind_20;
    cacheItem_.FormatFlags = flags;
    return flags;
}

bool CardDataRow::IsPromo() const {
    if (HasFlag(CardFormat(), FormatFlags::Promo)) return true;
    const std::string& series = CardSeriesID();
    // The size test must come first: for a shorter name, size() - 3 would wrap to a huge offset
    // and substr would throw.
    return series.size() >= 3 &&
           engine::AsciiEqualsIgnoreCase(std::string_view(series).substr(series.size() - 3), "qvt");
}

}  // namespace catalogue::DataAccess
