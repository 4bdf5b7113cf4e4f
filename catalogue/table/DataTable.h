// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "catalogue/table/ColumnType.h"
#include "catalogue/table/ExpressionError.h"
#include "catalogue/table/TextComparison.h"

namespace catalogue {

class DataTable;
struct DataColumnStore;
namespace filter {
struct Program;
// Hash of std::string keys that also looks up by std::string_view without a copy.
struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
}  // namespace filter

// One row of a data table: a handle that stays valid as long as the table, also after the row or
// others were removed (a removed row keeps its cells; it is only no longer in the table's rows).
class DataRow {
  public:
    DataRow() = default;
    DataRow(const DataTable* table, std::uint32_t index) : table_(table), index_(index) {}

    const DataTable* Table() const { return table_; }
    std::uint32_t Index() const { return index_; }
    explicit operator bool() const { return table_ != nullptr; }
    friend bool operator==(const DataRow&, const DataRow&) = default;

    // Forwarders to the table's cell access below.
    bool IsNull(int column) const;
    template <class T>
    std::optional<T> Get(int column) const;
    template <class T>
    void Set(int column, std::optional<T> value) const;
    std::string Text(int column) const;

  private:
    const DataTable* table_ = nullptr;
    std::uint32_t index_ = 0;
};

// The in-memory data table: typed columns, rows in load order, an optional primary key over one text
// column, and Select with the filter expression language.
//
// Building (AddColumn, the Load calls, SetPrimaryKey) happens on one thread before the table is shared.
// After that, from any thread: Select, Find, cell reads, writes of fixed-width cells (Set) and
// RemoveRow. Each Select sees the table as it was at one moment: it holds the table's shared lock for
// its scan, and writes and removals take it exclusively. Cell reads outside Select are single atomic
// loads, so a reader never sees a torn value. Text cells never change after loading; the folds and
// orderings built lazily from them are built once, under a once-flag, by whichever query needs them.
// A view of several tables at one moment is the caller's: a lock of its own, taken before any table's.
class DataTable {
  public:
    explicit DataTable(std::shared_ptr<const TextComparison> comparison = TextComparison::Current());
    ~DataTable();
    DataTable(const DataTable&) = delete;
    DataTable& operator=(const DataTable&) = delete;

    const std::string& TableName() const { return tableName_; }
    void SetTableName(std::string name) { tableName_ = std::move(name); }
    const TextComparison& Comparison() const { return *comparison_; }

    // --- columns
    // Throws CellTypeError when the name is already taken (names compare as the table compares text).
    int AddColumn(std::string name, ColumnType type);
    int ColumnCount() const { return static_cast<int>(columns_.size()); }
    const std::string& ColumnName(int column) const;
    ColumnType GetColumnType(int column) const;
    // Exact name first, else the one column equal under the table's text comparison; -1 when none.
    int ColumnIndex(std::string_view name) const;

    // --- bulk loading, row by row: load each column's cell (any not loaded is null), then EndRow.
    void Reserve(std::size_t rows);
    void LoadNull(int column);
    void LoadString(int column, std::string_view utf8);
    void LoadBytes(int column, std::span<const std::uint8_t> bytes);
    template <class T>
    void LoadValue(int column, T value);  // fixed-width types, matching the column's type
    void EndRow();

    // --- key
    // Declares the column the primary key and builds its index: throws ConstraintError (with the data
    // table's text) for a missing column, a null value or two values equal under the text comparison.
    void SetPrimaryKey(std::string_view columnName);
    int PrimaryKeyColumn() const { return keyColumn_; }
    // The row whose key equals key under the text comparison.
    std::optional<DataRow> Find(std::string_view key) const;

    // --- rows (in load order, removed rows left out)
    std::size_t RowCount() const;
    DataRow Row(std::size_t position) const;
    std::vector<DataRow> Rows() const;
    // The row leaves the rows and the key; the order of the others is kept.
    void RemoveRow(DataRow row);

    // --- cells. Types: std::string_view (String), bool, std::uint8_t (Byte, CardCategory),
    // std::int8_t, char16_t (Char), std::int16_t, std::uint16_t, std::int32_t, std::uint32_t,
    // std::int64_t, std::uint64_t, float, double, Decimal, Guid, DateTime, TimeSpan,
    // std::span<const std::uint8_t> (ByteArray). A type that does not match throws CellTypeError.
    bool IsNull(DataRow row, int column) const;
    template <class T>
    std::optional<T> Get(DataRow row, int column) const;
    // Fixed-width types only; text and byte strings are fixed once loaded.
    template <class T>
    void Set(DataRow row, int column, std::optional<T> value) const;
    // The value's text form ("" for null): numbers in invariant form, booleans True and False.
    std::string Text(DataRow row, int column) const;

    // --- queries
    // The rows for which filter is true, in key order (load order without a key). A filter without
    // OR that, among its terms joined by AND, compares a column with a number or text constant gives
    // its rows ordered by every column it names, in column order, ties in load order. The empty filter
    // selects every row. Throws ExpressionError with the data table's text.
    std::vector<DataRow> Select(std::string_view filter) const;
    void Select(std::string_view filter, std::vector<DataRow>& out) const;

  private:
    friend class DataRow;
    friend class TableAccess;

    std::shared_ptr<const TextComparison> comparison_;
    std::string tableName_;
    std::vector<std::unique_ptr<DataColumnStore>> columns_;
    // Sort keys of the column names: a duplicate is found in constant time, however many columns a stream
    // has.
    std::unordered_set<std::string> columnNameKeys_;
    std::uint32_t storedRows_ = 0;
    std::vector<std::uint32_t> order_;     // live rows, load order
    std::vector<std::uint32_t> keyIndex_;  // live rows, key order
    int keyColumn_ = -1;
    mutable std::shared_mutex mutex_;
    // Filter expressions bound to this table's columns, by expression text.
    mutable std::mutex programsMutex_;
    mutable std::unordered_map<std::string, std::shared_ptr<const filter::Program>, filter::TextHash,
                               std::equal_to<>>
        programs_;
};

template <class T>
std::optional<T> DataRow::Get(int column) const {
    return table_->Get<T>(*this, column);
}
template <class T>
void DataRow::Set(int column, std::optional<T> value) const {
    table_->Set<T>(*this, column, value);
}

}  // namespace catalogue
