// SPDX-License-Identifier: MIT
#pragma once

#include <optional>

namespace catalogue::DataAccess {

// What a cell reader found after the marker byte.
enum class CellState { Value, Null, NoValue };

template <class T>
struct CellRead {
    CellState state = CellState::NoValue;
    std::optional<T> value;

    static CellRead Of(T v) { return {CellState::Value, std::move(v)}; }
    static CellRead Null() { return {CellState::Null, std::nullopt}; }
    static CellRead None() { return {CellState::NoValue, std::nullopt}; }
};

}  // namespace catalogue::DataAccess
