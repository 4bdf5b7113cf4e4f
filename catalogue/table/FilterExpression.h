// SPDX-License-Identifier: MIT
// The parsed form of a filter expression, independent of any table.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace catalogue::filter {

enum class Op : std::uint8_t { None, Or, And, Not, Is, IsNot, Like, In, Eq, Ne, Lt, Le, Gt, Ge };

// The operator's name in the data table's messages ("And", "Like", "<>").
std::string_view OpName(Op op);

struct Literal {
    enum class Kind : std::uint8_t { Null, Bool, Int32, Int64, Decimal, Double, String };
    Kind kind = Kind::Null;
    bool b = false;
    std::int64_t i = 0;
    double d = 0;
    std::string s;
};

struct Node {
    enum class Kind : std::uint8_t { Literal, Column, Unary, Binary, List };
    Kind kind = Kind::Literal;
    Op op = Op::None;
    int left = -1, right = -1;  // Unary uses right
    std::vector<int> items;     // List: the IN values
    Literal literal;
    std::string column;
};

struct Expression {
    std::string text;
    std::vector<Node> nodes;
    int root = -1;  // -1: the empty expression, true for every row
};

// Parses with the data table's grammar and error texts; throws ExpressionError.
std::shared_ptr<const Expression> Parse(std::string_view text);
// The same, through a cache shared by all tables and threads.
std::shared_ptr<const Expression> ParseCached(std::string_view text);

}  // namespace catalogue::filter
