// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "catalogue/data/CardDataRow.h"

namespace catalogue::DataAccess {

// The rows of one query as row views, made anew each time the sequence is walked (a set id the
// pattern rejects therefore fails on the walk, not on the query).
class CardDataRowSequence {
  public:
    CardDataRowSequence() = default;
    CardDataRowSequence(std::shared_ptr<const std::vector<DataRow>> rows, std::string cardSetId);

    class iterator {
      public:
        using iterator_category = std::input_iterator_tag;
        using value_type = CardDataRow;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = CardDataRow;

        iterator() = default;
        iterator(const CardDataRowSequence* owner, std::size_t index) : owner_(owner), index_(index) {}
        CardDataRow operator*() const {
            const DataRow row = (*owner_->rows_)[index_];
            return owner_->setId_ ? CardDataRow(row, owner_->setId_) : CardDataRow(row, owner_->cardSetId_);
        }
        iterator& operator++() {
            ++index_;
            return *this;
        }
        iterator operator++(int) {
            iterator old = *this;
            ++index_;
            return old;
        }
        friend bool operator==(const iterator& a, const iterator& b) { return a.index_ == b.index_; }

      private:
        const CardDataRowSequence* owner_ = nullptr;
        std::size_t index_ = 0;
    };

    iterator begin() const { return {this, 0}; }
    iterator end() const { return {this, size()}; }
    std::size_t size() const { return rows_ ? rows_->size() : 0; }
    const std::vector<DataRow>& rows() const;

  private:
    std::shared_ptr<const std::vector<DataRow>> rows_;
    std::string cardSetId_;
    std::shared_ptr<const CardDataRow::SetIdParts> setId_;  // none when the id does not parse
};

}  // namespace catalogue::DataAccess
