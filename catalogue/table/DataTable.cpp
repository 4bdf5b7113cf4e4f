// SPDX-License-Identifier: MIT
#include "catalogue/table/DataTable.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <mutex>

#include "catalogue/table/CellText.h"
#include "catalogue/table/ColumnStore.h"
#include "catalogue/table/FilterProgram.h"

namespace catalogue {

namespace {

// Stores a table by column and hands out rows as plain indices into those columns. Loading appends
// one cell per column and EndRow closes the row, so a row index finds its cell in each column.
// order_ lists the live rows and keyIndex_ the same rows by sort key; removal edits only these
// lists and leaves the cells in place. Typed access goes through Accepts, which wants the exact
// C++ type and never widens. mutex_ guards the lists and cell writes, while single-word reads rely
// on atomics instead.
template <class T>
constexpr bool Accepts(ColumnType t) {
    using C = ColumnType;
    if constexpr (std::is_same_v<T, bool>)
        return t == C::Boolean;
    else if constexpr (std::is_same_v<T, std::uint8_t>)
        return t == C::Byte || t == C::CardCategory;
    else if constexpr (std::is_same_v<T, std::int8_t>)
        return t == C::SByte;
    else if constexpr (std::is_same_v<T, char16_t>)
        return t == C::Char;
    else if constexpr (std::is_same_v<T, std::int16_t>)
        return t == C::Int16;
    else if constexpr (std::is_same_v<T, std::uint16_t>)
        return t == C::UInt16;
    else if constexpr (std::is_same_v<T, std::int32_t>)
        return t == C::Int32;
    else if constexpr (std::is_same_v<T, std::uint32_t>)
        return t == C::UInt32;
    else if constexpr (std::is_same_v<T, std::int64_t>)
        return t == C::Int64;
    else if constexpr (std::is_same_v<T, std::uint64_t>)
        return t == C::UInt64;
    else if constexpr (std::is_same_v<T, float>)
        return t == C::Single;
    else if constexpr (std::is_same_v<T, double>)
        return t == C::Double;
    else if constexpr (std::is_same_v<T, Decimal>)
        return t == C::Decimal;
    else if constexpr (std::is_same_v<T, Guid>)
        return t == C::Guid;
    else if constexpr (std::is_same_v<T, DateTime>)
        return t == C::DateTime;
    else if constexpr (std::is_same_v<T, TimeSpan>)
        return t == C::TimeSpan;
    else if constexpr (std::is_same_v<T, std::string_view>)
        return t == C::String;
    else if constexpr (std::is_same_v<T, std::span<const std::uint8_t>>)
        return t == C::ByteArray;
    else
        return false;
}

// These types take two words per cell, so row r sits at words 2r and 2r + 1 and cannot be read in
// one atomic load.
template <class T>
constexpr bool kWide = std::is_same_v<T, Decimal> || std::is_same_v<T, Guid>;

[[noreturn]] void ThrowTypeMismatch(const DataColumnStore& c) {
    throw CellTypeError("Column '" + c.name + "' holds " + std::string(ColumnTypeName(c.type)) +
                        " values; the cell was accessed as another type.");
}

}  // namespace

// --- DataRow

bool DataRow::IsNull(int column) const {
    return table_->IsNull(*this, column);
}
std::string DataRow::Text(int column) const {
    return table_->Text(*this, column);
}

// --- DataTable

DataTable::DataTable(std::shared_ptr<const TextComparison> comparison) : comparison_(std::move(comparison)) {
    // The other methods dereference comparison_ without a check, so a null argument is replaced
    // here.
    if (!comparison_) comparison_ = TextComparison::Current();
}

// Defined here because the header only forward-declares DataColumnStore, and destroying the
// unique_ptrs needs the complete type.
DataTable::~DataTable() = default;

int DataTable::AddColumn(std::string name, ColumnType type) {
    std::string key;
    comparison_->AppendSortKey(name, key);
    // Sort keys are compared rather than spellings, so a name that the comparison treats as equal
    // to an existing one is refused too.
    if (columnNameKeys_.count(key))
        throw CellTypeError("A column named '" + name + "' already belongs to this DataTable.");
    // A column added later would have no cells for the rows already stored, and row indices would
    // no longer fit it.
    if (storedRows_ != 0) throw CellTypeError("Columns cannot be added once rows are loaded.");
    columnNameKeys_.insert(std::move(key));
    columns_.push_back(std::make_unique<DataColumnStore>(std::move(name), type));
    return static_cast<int>(columns_.size()) - 1;
}

static const DataColumnStore& ColumnAt(const std::vector<std::unique_ptr<DataColumnStore>>& columns,
                                       int column) {
    if (column < 0 || column >= static_cast<int>(columns.size()))
        throw CellTypeError("Cannot find column " + std::to_string(column) + ".");
    return *columns[static_cast<std::size_t>(column)];
}

const std::string& DataTable::ColumnName(int column) const {
    return ColumnAt(columns_, column).name;
}
ColumnType DataTable::GetColumnType(int column) const {
    return ColumnAt(columns_, column).type;
}

int DataTable::ColumnIndex(std::string_view name) const {
    // The exact spelling is tried over all columns first, so it wins even if an earlier column is
    // equal under the comparison.
    for (std::size_t i = 0; i < columns_.size(); ++i)
        if (columns_[i]->name == name) return static_cast<int>(i);
    int found = -1;
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        if (comparison_->Equal(columns_[i]->name, name)) {
            if (found >= 0) return -1;  // ambiguous without the exact spelling
            found = static_cast<int>(i);
        }
    }
    return found;
}

// --- loading

void DataTable::Reserve(std::size_t rows) {
    order_.reserve(rows);
    for (auto& c : columns_) {
        c->nulls.reserve(rows);
        // Offsets need one entry more than there are rows, since they start with a 0. Only columns
        // that already exist are reserved, so call this after adding them.
        if (IsVariableWidth(c->type))
            c->offsets.reserve(rows + 1);
        else
            c->words.reserve(IsWideType(c->type) ? rows * 2 : rows);
    }
}

static DataColumnStore& LoadTarget(std::vector<std::unique_ptr<DataColumnStore>>& columns, int column,
                                   std::uint32_t row) {
    auto& c = const_cast<DataColumnStore&>(ColumnAt(columns, column));
    // A column's count equals the open row's index until its cell is loaded. While row 3 is open,
    // a count of 3 is accepted and a count of 4 means the cell is already there.
    if (c.count != row) throw CellTypeError("Cell of column '" + c.name + "' loaded twice in one row.");
    return c;
}

// A null still takes up its place in the storage, or later rows would shift: a repeated offset
// makes an empty slice, and fixed-width columns get zero words. The flag is what tells a null from
// an empty text or a zero.
static void PushNull(DataColumnStore& c) {
    if (IsVariableWidth(c.type))
        c.offsets.push_back(static_cast<std::uint32_t>(c.chars.size()));
    else {
        c.words.push_back(0);
        if (IsWideType(c.type)) c.words.push_back(0);
    }
    c.nulls.push_back(1);
    ++c.count;
}

void DataTable::LoadNull(int column) {
    PushNull(LoadTarget(columns_, column, storedRows_));
}

void DataTable::LoadString(int column, std::string_view utf8) {
    auto& c = LoadTarget(columns_, column, storedRows_);
    if (c.type != ColumnType::String) ThrowTypeMismatch(c);
    c.chars.append(utf8);
    // Each entry is the end of one cell and the start of the next: "ab" followed by "c" gives
    // offsets 0, 2, 3.
    c.offsets.push_back(static_cast<std::uint32_t>(c.chars.size()));
    c.nulls.push_back(0);
    ++c.count;
}

void DataTable::LoadBytes(int column, std::span<const std::uint8_t> bytes) {
    auto& c = LoadTarget(columns_, column, storedRows_);
    if (c.type != ColumnType::ByteArray) ThrowTypeMismatch(c);
    // Byte strings share the text layout, which is why Get can read them through TextAt.
    c.chars.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    c.offsets.push_back(static_cast<std::uint32_t>(c.chars.size()));
    c.nulls.push_back(0);
    ++c.count;
}

template <class T>
void DataTable::LoadValue(int column, T value) {
    auto& c = LoadTarget(columns_, column, storedRows_);
    if (!Accepts<T>(c.type)) ThrowTypeMismatch(c);
    if constexpr (kWide<T>) {
        std::uint64_t w[2];
        std::memcpy(w, &value, sizeof(w));
        c.words.push_back(w[0]);
        c.words.push_back(w[1]);
    } else {
        // Zeroed first so that the bytes a smaller type does not fill are defined. ValueAt and
        // CellText::Narrow copy the same leading bytes back.
        std::uint64_t w = 0;
        std::memcpy(static_cast<void*>(&w), &value, sizeof(T));
        c.words.push_back(w);
    }
    c.nulls.push_back(0);
    ++c.count;
}

void DataTable::EndRow() {
    // Columns without a cell for this row are filled with null, so all columns have equal counts
    // before the index moves on. This must come before the increment, because the test compares
    // with the open row.
    for (auto& c : columns_)
        if (c->count == storedRows_) PushNull(*c);
    order_.push_back(storedRows_);
    ++storedRows_;
}

// --- key

void DataTable::SetPrimaryKey(std::string_view columnName) {
    int column = ColumnIndex(columnName);
    if (column < 0) throw ConstraintError("Cannot find column " + std::string(columnName) + ".");
    const DataColumnStore& c = *columns_[static_cast<std::size_t>(column)];
    std::unique_lock lock(mutex_);
    // Only live rows are checked; a removed row may hold a null.
    for (std::uint32_t r : order_)
        if (c.nulls[r]) throw ConstraintError("Column '" + c.name + "' has null values in it.");
    if (c.type != ColumnType::String)
        throw ConstraintError("The key column '" + c.name + "' must hold text.");
    // Sort keys must exist before KeyAt is used below. Passing true skips the search for repeated
    // texts, which a key column should not have.
    c.EnsureKeys(*comparison_, true);
    std::vector<std::uint32_t> index = order_;
    // Compares the prebuilt keys byte by byte, so the text comparison is not run again for each
    // step of the sort.
    std::stable_sort(index.begin(), index.end(),
                     [&](std::uint32_t a, std::uint32_t b) { return c.KeyAt(a) < c.KeyAt(b); });
    // After sorting, equal keys are neighbours, so one pass finds any duplicate.
    for (std::size_t i = 1; i < index.size(); ++i)
        if (c.KeyAt(index[i - 1]) == c.KeyAt(index[i]))
            throw ConstraintError("These columns don't currently have unique values.");
    // The members are set only after all checks have passed; a failed call leaves an earlier key
    // in force.
    keyIndex_ = std::move(index);
    keyColumn_ = column;
}

std::optional<DataRow> DataTable::Find(std::string_view key) const {
    std::shared_lock lock(mutex_);
    if (keyColumn_ < 0) return std::nullopt;
    const DataColumnStore& c = *columns_[static_cast<std::size_t>(keyColumn_)];
    std::string probe;
    // The probe is converted in the same way as the stored keys, so matching follows the table's
    // text comparison and not the raw bytes of the argument.
    comparison_->AppendSortKey(key, probe);
    auto it = std::lower_bound(keyIndex_.begin(), keyIndex_.end(), probe,
                               [&](std::uint32_t r, const std::string& p) { return c.KeyAt(r) < p; });
    // lower_bound gives the first key not below the probe, which may be a larger one, so equality
    // still has to be tested.
    if (it == keyIndex_.end() || c.KeyAt(*it) != probe) return std::nullopt;
    return DataRow(this, *it);
}

// --- rows

std::size_t DataTable::RowCount() const {
    std::shared_lock lock(mutex_);
    return order_.size();
}

DataRow DataTable::Row(std::size_t position) const {
    std::shared_lock lock(mutex_);
    // A position counts live rows only, so it can name another row after a removal. One past the
    // end throws std::out_of_range.
    return DataRow(this, order_.at(position));
}

std::vector<DataRow> DataTable::Rows() const {
    std::shared_lock lock(mutex_);
    // The handles are copied under the lock, so the caller can go through them while other threads
    // remove rows.
    std::vector<DataRow> rows;
    rows.reserve(order_.size());
    for (std::uint32_t r : order_) rows.emplace_back(this, r);
    return rows;
}

void DataTable::RemoveRow(DataRow row) {
    if (row.Table() != this) return;
    std::unique_lock lock(mutex_);
    // order_ is ascending because EndRow appends rising indices and erasing keeps the order, which
    // allows a binary search. A row that was already removed is not found and the call does
    // nothing.
    auto it = std::lower_bound(order_.begin(), order_.end(), row.Index());
    if (it == order_.end() || *it != row.Index()) return;
    order_.erase(it);
    // keyIndex_ is ordered by key text, not by row index, so it needs a linear search.
    auto k = std::find(keyIndex_.begin(), keyIndex_.end(), row.Index());
    if (k != keyIndex_.end()) keyIndex_.erase(k);
}

// --- cells

static const DataColumnStore& CellColumn(const std::vector<std::unique_ptr<DataColumnStore>>& columns,
                                         DataRow row, int column, std::uint32_t stored) {
    const DataColumnStore& c = ColumnAt(columns, column);
    // stored counts removed rows as well, so a handle to a removed row can still read its cells.
    if (row.Index() >= stored) throw CellTypeError("The row does not belong to this table.");
    return c;
}

bool DataTable::IsNull(DataRow row, int column) const {
    return CellColumn(columns_, row, column, storedRows_).IsNull(row.Index());
}

template <class T>
std::optional<T> DataTable::Get(DataRow row, int column) const {
    const DataColumnStore& c = CellColumn(columns_, row, column, storedRows_);
    if (!Accepts<T>(c.type)) ThrowTypeMismatch(c);
    std::uint32_t r = row.Index();
    if constexpr (std::is_same_v<T, std::string_view>) {
        // No lock or atomic load is needed: Set does not accept text or byte strings, so their
        // flags stay fixed after loading. The returned view points into the column's own buffer.
        if (c.nulls[r]) return std::nullopt;
        return c.TextAt(r);
    } else if constexpr (std::is_same_v<T, std::span<const std::uint8_t>>) {
        if (c.nulls[r]) return std::nullopt;
        std::string_view bytes = c.TextAt(r);
        return std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                             bytes.size());
    } else if constexpr (kWide<T>) {
        // Two words cannot be loaded as one atomic value, so the shared lock keeps Set from
        // changing one between the reads.
        std::shared_lock lock(mutex_);
        if (c.nulls[r]) return std::nullopt;
        std::uint64_t w[2] = {c.words[2 * r], c.words[2 * r + 1]};
        T v;
        std::memcpy(static_cast<void*>(&v), w, sizeof(v));
        return v;
    } else {
        // The flag is loaded before the value, the reverse of the order in which Set writes them,
        // and its acquire pairs with the release there.
        if (c.IsNull(r)) return std::nullopt;
        return c.ValueAt<T>(r);
    }
}

template <class T>
void DataTable::Set(DataRow row, int column, std::optional<T> value) const {
    static_assert(!std::is_same_v<T, std::string_view> && !std::is_same_v<T, std::span<const std::uint8_t>>,
                  "text and byte strings are fixed once loaded");
    // Set is const because row handles hold a pointer to a const table; the cast gives back write
    // access to the column.
    auto& c = const_cast<DataColumnStore&>(CellColumn(columns_, row, column, storedRows_));
    if (!Accepts<T>(c.type)) ThrowTypeMismatch(c);
    std::uint32_t r = row.Index();
    // Keeps writers apart and holds them off while a shared lock is in use. Single-word reads do
    // not take this lock, hence the atomic stores below.
    std::unique_lock lock(mutex_);
    if (!value) {
        // Only the flag changes; the old value stays in the words, hidden until the next non-null
        // write.
        std::atomic_ref<std::uint8_t>(c.nulls[r]).store(1, std::memory_order_release);
        return;
    }
    if constexpr (kWide<T>) {
        std::uint64_t w[2];
        std::memcpy(w, &*value, sizeof(w));
        // Plain stores are enough here, since Get and Text read two-word cells under the shared
        // lock.
        c.words[2 * r] = w[0];
        c.words[2 * r + 1] = w[1];
    } else {
        std::uint64_t w = 0;
        std::memcpy(static_cast<void*>(&w), &*value, sizeof(T));
        std::atomic_ref<std::uint64_t>(c.words[r]).store(w, std::memory_order_relaxed);
    }
    // The value first, then the flag: a reader that sees the cell as not null sees its value.
    std::atomic_ref<std::uint8_t>(c.nulls[r]).store(0, std::memory_order_release);
}

std::string DataTable::Text(DataRow row, int column) const {
    const DataColumnStore& c = CellColumn(columns_, row, column, storedRows_);
    std::uint32_t r = row.Index();
    if (c.type == ColumnType::String) return c.nulls[r] ? std::string() : std::string(c.TextAt(r));
    // A byte string shows its type name rather than its content.
    if (c.type == ColumnType::ByteArray) return c.nulls[r] ? std::string() : std::string("System.Byte[]");
    if (IsWideType(c.type)) {
        // Value and flag are copied under the lock for the same reason as in Get.
        std::shared_lock lock(mutex_);
        if (c.nulls[r]) return {};
        std::uint64_t w[2] = {c.words[2 * r], c.words[2 * r + 1]};
        return CellText::Wide(c.type, w);
    }
    if (c.IsNull(r)) return {};
    return CellText::Narrow(c.type, c.WordAt(r));
}

// --- queries

std::vector<DataRow> DataTable::Select(std::string_view filter) const {
    std::vector<DataRow> out;
    Select(filter, out);
    return out;
}

void DataTable::Select(std::string_view filter, std::vector<DataRow>& out) const {
    // out is a reusable buffer: earlier rows are dropped first, and results never add to them.
    out.clear();
    try {
        filter::RunSelect(*this, filter, out);
    } catch (...) {
        out.clear();  // no rows of a query that failed half way
        throw;
    }
}

// The member templates are defined in this source file, so other files can link only to the types
// instantiated here. A new cell type needs a line below as well as a branch in Accepts.
#define CC_TABLE_INSTANTIATE(T)                                      \
    template std::optional<T> DataTable::Get<T>(DataRow, int) const; \
    template std::optional<T> DataRow::Get<T>(int) const;
// Adds loading and writing for fixed-width types. Set has a static_assert against the two view
// types, so those use the read-only macro.
#define CC_TABLE_INSTANTIATE_FIXED(T)                                      \
    CC_TABLE_INSTANTIATE(T)                                                \
    template void DataTable::LoadValue<T>(int, T);                         \
    template void DataTable::Set<T>(DataRow, int, std::optional<T>) const; \
    template void DataRow::Set<T>(int, std::optional<T>) const;

CC_TABLE_INSTANTIATE(std::string_view)
CC_TABLE_INSTANTIATE(std::span<const std::uint8_t>)
CC_TABLE_INSTANTIATE_FIXED(bool)
CC_TABLE_INSTANTIATE_FIXED(std::uint8_t)
CC_TABLE_INSTANTIATE_FIXED(std::int8_t)
CC_TABLE_INSTANTIATE_FIXED(char16_t)
CC_TABLE_INSTANTIATE_FIXED(std::int16_t)
CC_TABLE_INSTANTIATE_FIXED(std::uint16_t)
CC_TABLE_INSTANTIATE_FIXED(std::int32_t)
CC_TABLE_INSTANTIATE_FIXED(std::uint32_t)
CC_TABLE_INSTANTIATE_FIXED(std::int64_t)
CC_TABLE_INSTANTIATE_FIXED(std::uint64_t)
CC_TABLE_INSTANTIATE_FIXED(float)
CC_TABLE_INSTANTIATE_FIXED(double)
CC_TABLE_INSTANTIATE_FIXED(Decimal)
CC_TABLE_INSTANTIATE_FIXED(Guid)
CC_TABLE_INSTANTIATE_FIXED(DateTime)
CC_TABLE_INSTANTIATE_FIXED(TimeSpan)

}  // namespace catalogue
