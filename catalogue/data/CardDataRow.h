// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "catalogue/data/FormatFlags.h"
#include "catalogue/data/IRarityManifest.h"
#include "catalogue/table/DataTable.h"

namespace catalogue::DataAccess {

class ICardNotesBuilder;

// Values a row object computes once.
struct CardDataRowCacheItem {
    std::optional<std::int32_t> CardNumber;
    std::optional<bool> IsKind20;
    std::optional<DataAccess::FormatFlags> FormatFlags;
};

// The typed view of one card table row. Cheap to make: several views may look at one row; each keeps
// its own cached values, while the owned count lives in the row and is shared by all of them.
class CardDataRow {
  public:
    // "CardVariants" in the set id reads as "ALT". Throws ArgumentOutOfRangeError (parameter
    // "Invalid card set ID: " + id) for an id the set-id pattern does not match.
    CardDataRow(DataRow sourceDataRow, std::string_view cardSetID,
                const IRarityManifest* rarityManifest = nullptr);

    const std::string& CardSetID() const { return setId_->setId; }
    // Lower case.
    const std::string& CardSeriesID() const { return setId_->seriesId; }
    const std::string& CardSeriesOrdinal() const { return setId_->ordinal; }
    std::string languageCode() const;
    const IRarityManifest& rarityManifest() const { return *rarityManifest_; }

    std::string CardID() const;
    std::string CardFormatString() const;
    std::int32_t OwnedQuantity() const;
    void SetOwnedQuantity(std::int32_t quantity) const;
    std::int32_t CardNumber() const;
    bool IsKind20() const;
    FormatFlags CardFormat() const;
    bool IsPromo() const;
    std::string BaseEvolution() const;

    DataRow GetDeprecatedSourceDataRow() const { return sourceDataRow_; }

    // (series id lower-cased, ordinal); throws like the constructor.
    static std::pair<std::string, std::string> GetSeriesNameAndOrdinal(std::string_view cardSetId);
    static std::string GetLanguageCodeFromSourceDataRow(DataRow row);

    static const ICardNotesBuilder& cardNotesBuilder();
    static const IRarityManifest& defaultRarityManifest();

    struct SetIdParts {
        std::string setId, seriesId, ordinal;
    };
    // The parsed form of a set id, shared by every row of a table; throws like the constructor.
    static std::shared_ptr<const SetIdParts> ParseSetId(std::string_view cardSetID);
    // A view over a row whose set id was parsed already.
    CardDataRow(DataRow sourceDataRow, std::shared_ptr<const SetIdParts> setId,
                const IRarityManifest* rarityManifest = nullptr);

  private:
    // The column's index; throws the table's unknown-column error when it has none.
    int Column(std::string_view name) const;
    // The text of a text cell; a null or a cell of another type throws InvalidCastError.
    std::string_view RequireText(std::string_view column) const;

    DataRow sourceDataRow_;
    std::shared_ptr<const SetIdParts> setId_;
    const IRarityManifest* rarityManifest_;
    mutable CardDataRowCacheItem cacheItem_;
};

}  // namespace catalogue::DataAccess
