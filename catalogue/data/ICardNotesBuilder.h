// SPDX-License-Identifier: MIT
#pragma once

namespace catalogue::DataAccess {

// Builds the printed notes of a card row; the default one holds the labels of the noted kinds.
class ICardNotesBuilder {
  public:
    virtual ~ICardNotesBuilder() = default;
};

}  // namespace catalogue::DataAccess
