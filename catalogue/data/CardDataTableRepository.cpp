// SPDX-License-Identifier: MIT
#include "catalogue/data/CardDataTableRepository.h"

#include "catalogue/data/Errors.h"
#include "catalogue/data/Utf8.h"

namespace catalogue::DataAccess {
namespace {

// Filters one card table and returns the rows that carry a card number. A query is first looked up
// in the cache; on a miss the table runs it, rows without a number are dropped, and the rest go
// into a sequence that makes row views as it is walked. Cached and returned copies of a sequence
// share one row vector.
bool IsWhiteSpace(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
           c == 0x3000;
}

}  // namespace

CardDataRowSequence::CardDataRowSequence(std::shared_ptr<const std::vector<DataRow>> rows,
                                         std::string cardSetId)
    : rows_(std::move(rows)), cardSetId_(std::move(cardSetId)) {
    // Parse the set id once for all rows; an id that fails is left to fail on each row as it is made.
    try {
        setId_ = CardDataRow::ParseSetId(cardSetId_);
    } catch (const ArgumentOutOfRangeError&) {
    }
}

const std::vector<DataRow>& CardDataRowSequence::rows() const {
    // Serves a default-built sequence, which has no vector; being static, it can be returned by
    // reference.
    static const std::vector<DataRow> none;
    return rows_ ? *rows_ : none;
}

bool IsWhiteSpaceOnly(std::string_view utf8) {
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        const auto byte = static_cast<unsigned char>(utf8[pos]);
        if (byte < 0x80) {
            if (!IsWhiteSpace(byte)) return false;
            ++pos;
            continue;
        }
        // DecodeUtf8 moves pos past the character: the bytes C2 A0 20 give a no-break space and
        // then a blank, so that text is white space only. Bytes that do not decode count as text.
        char32_t c;
        if (!DecodeUtf8(utf8, pos, c) || !IsWhiteSpace(c)) return false;
    }
    return true;
}

CardDataTableRepository::CardDataTableRepository(const CardDataTable* cardDataTable)
    : cardDataTable_(cardDataTable) {
    if (!cardDataTable_) throw ArgumentNullError("cardDataTable");
}

CardDataRowSequence CardDataTableRepository::QueryCardData(std::string_view query, bool cacheResults) {
    {
        std::lock_guard lock(queryCacheLock_);
        // The cache is read even when cacheResults is false; the flag only decides whether a new
        // result is stored.
        if (!queryCache_.empty()) {
            const auto it = queryCache_.find(std::string(query));
            if (it != queryCache_.end()) return it->second;
        }
    }
    std::vector<DataRow> rows = cardDataTable_->Select(query);
    const DataTable& table = cardDataTable_->GetLegacyDataTable();
    const int number = table.ColumnIndex("EN Card #");
    // A missing column is an error only when the filter found rows; with none, the result is
    // simply empty.
    if (number < 0 && !rows.empty())
        throw ArgumentError("Column 'EN Card #' does not belong to table " + table.TableName() + ".");
    const bool textColumn = number >= 0 && table.GetColumnType(number) == ColumnType::String;
    std::erase_if(rows, [&](const DataRow& row) {
        if (!textColumn) return true;
        const auto text = table.Get<std::string_view>(row, number);
        return !text || IsWhiteSpaceOnly(*text);
    });
    CardDataRowSequence sequence(std::make_shared<const std::vector<DataRow>>(std::move(rows)),
                                 cardDataTable_->CardSetID());
    if (cacheResults) {
        std::lock_guard lock(queryCacheLock_);
        // The lock was free while the query ran, so another thread may have stored the same query
        // by now; emplace then keeps the earlier entry.
        queryCache_.emplace(std::string(query), sequence);
    }
    return sequence;
}

}  // namespace catalogue::DataAccess
