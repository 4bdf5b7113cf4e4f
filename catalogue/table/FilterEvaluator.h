// SPDX-License-Identifier: MIT
// A filter expression bound to one table's columns: the nodes and their evaluation.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/table/ColumnStore.h"
#include "catalogue/table/FilterExpression.h"
#include "catalogue/table/FilterValue.h"
#include "catalogue/table/LikePattern.h"

namespace catalogue {
class DataTable;
}

namespace catalogue::filter {

struct BNode {
    enum class K : std::uint8_t {
        Const,
        Col,
        Not,
        And,
        Or,
        Cmp,
        CmpKey,
        CmpNum,
        Like,
        LikeCol,
        In,
        IsNull,
        IsNotNull
    };
    K k = K::Const;
    Op op = Op::None;
    int a = -1, b = -1;
    const DataColumnStore* col = nullptr;
    Value constant;
    std::string constText, constKey;
    LikePattern pattern;
    bool patternConst = false;
    std::vector<int> items;
    std::string_view staticType = kDBNull;
};

struct Program {
    const DataTable* table = nullptr;
    const TextComparison* cmp = nullptr;
    std::vector<BNode> nodes;
    int root = -1;
    std::vector<const DataColumnStore*> orderColumns;  // empty: key order
    bool columnWise = false;  // every node is one that cannot fail: evaluate a column at a time
    std::size_t depth = 0;    // of the tree from root: the column buffers a column-wise pass needs

    // Tri per stored row of each node, for all rows at once: the card queries' terms in tight loops
    // instead of one tree walk per row. Only for nodes that never fail, since every row is evaluated.
    void EvalColumns(int n, std::uint32_t count, std::uint8_t* out, std::uint8_t* scratch) const;

    bool ColumnWiseKind(int n) const;
    std::size_t DepthOf(int n) const;

    Value Read(const DataColumnStore& c, std::uint32_t r) const;

    // Integral and floating columns only; leaves the value's type name unset.
    static Value ReadNumber(const DataColumnStore& c, std::uint32_t r);

    Value EvalValue(int n, std::uint32_t r) const;

    static Tri ToTri(const Value& v);

    // <0, 0, >0, or 2 for unknown.
    int Compare(Op op, const Value& a, const Value& b) const;

    // A character compares by its UTF-16 code unit: with a one-character text, with a number, or with
    // a text cell as ordinal text; a text constant of another length is an error.
    int CompareChar(Op op, const Value& a, const Value& b) const;

    static Tri Holds(Op op, int c);

    static int ShortCompare(std::string_view a, std::string_view b);

    // The kinds that card queries are made of, kept small so that the walk stays cheap; the rest is
    // in EvalOther.
    Tri EvalBool(int n, std::uint32_t r) const;

    [[gnu::noinline]] Tri EvalOther(const BNode& node, std::uint32_t r) const;

    bool Matches(std::uint32_t r) const { return root < 0 || EvalBool(root, r) == Tri::True; }
};

}  // namespace catalogue::filter
