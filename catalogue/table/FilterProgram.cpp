// SPDX-License-Identifier: MIT
#include "catalogue/table/FilterProgram.h"

#include <unicode/utf8.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "catalogue/table/CellText.h"
#include "catalogue/table/ColumnStore.h"
#include "catalogue/table/FilterEvaluator.h"

namespace catalogue {

// Binds parsed expressions to a table's storage; a friend of the table.
class TableAccess {
  public:
    using Program = filter::Program;
    using BNode = filter::BNode;
    using Expression = filter::Expression;
    using Node = filter::Node;
    using Literal = filter::Literal;
    using Op = filter::Op;

    // Returns the compiled form of a filter text, binding it at most once while it stays cached.
    // The lock covers only the lookup and the insert, so parsing and binding run outside it. Two
    // threads may therefore bind the same text at the same time: emplace keeps the first entry,
    // and the later thread simply returns its own copy.
    static std::shared_ptr<const Program> ProgramFor(const DataTable& table, std::string_view text) {
        {
            std::lock_guard lock(table.programsMutex_);
            auto it = table.programs_.find(text);
            if (it != table.programs_.end()) return it->second;
        }
        auto expr = filter::ParseCached(text);
        auto program = Bind(table, *expr);
        std::lock_guard lock(table.programsMutex_);
        // The cache is emptied as a whole once it holds 256 texts. A program still in use by
        // another thread survives this, because that thread holds its own shared_ptr.
        if (table.programs_.size() >= 256) table.programs_.clear();
        table.programs_.emplace(std::string(text), program);
        return program;
    }

    // Rows are appended to out, which is not cleared first, and the later sort covers the whole
    // vector, so out should arrive empty. The program is fetched before the shared lock is taken;
    // that lock is then held to the end, since both the evaluation and the sort read cells.
    static void Run(const DataTable& table, std::string_view text, std::vector<DataRow>& out) {
        auto program = ProgramFor(table, text);
        std::shared_lock lock(table.mutex_);
        // With no order columns the result follows the key index if the table has a key, otherwise
        // the table's own row order. When order columns exist, the walk order does not matter
        // because the rows are sorted afterwards.
        bool keyOrder = program->orderColumns.empty() && table.keyColumn_ >= 0;
        const std::vector<std::uint32_t>& rows = keyOrder ? table.keyIndex_ : table.order_;
        if (program->columnWise) {
            // Room for the result and one buffer per level of the tree, kept per thread.
            thread_local std::vector<std::uint8_t> scratch;
            std::uint32_t count = table.storedRows_;
            // The first count bytes hold the final result and the evaluator works in the rest.
            // With 1000 stored rows and a depth of 2 this is 3000 bytes: the result in 0 to 999,
            // the working buffers from 1000 on.
            std::size_t need = static_cast<std::size_t>(count) * (program->depth + 1);
            // The buffer only grows, so a thread keeps the largest size it has needed so far.
            if (scratch.size() < need) scratch.resize(need);
            program->EvalColumns(program->root, count, scratch.data(), scratch.data() + count);
            const std::uint8_t* truth = scratch.data();
            // The result is indexed by storage row, not by position in the walk, so one evaluation
            // serves either row order. Only True admits a row; every other truth value leaves it
            // out.
            for (std::uint32_t r : rows)
                if (truth[r] == static_cast<std::uint8_t>(filter::Tri::True)) out.emplace_back(&table, r);
        } else {
            for (std::uint32_t r : rows)
                if (program->Matches(r)) out.emplace_back(&table, r);
        }
        // A result of one row or none needs no ordering, which also spares building the sort keys.
        if (out.size() > 1 && !program->orderColumns.empty()) {
            // Text columns get their sort keys only when there is something to order.
            for (const DataColumnStore* c : program->orderColumns)
                if (c->type == ColumnType::String) c->EnsureKeys(*table.comparison_);
            // Columns are compared in turn until one differs. The row index settles full ties,
            // which gives a fixed result although std::sort is not stable.
            std::sort(out.begin(), out.end(), [&](const DataRow& x, const DataRow& y) {
                for (const DataColumnStore* c : program->orderColumns) {
                    int k = CompareCells(*c, x.Index(), y.Index());
                    if (k != 0) return k < 0;
                }
                return x.Index() < y.Index();
            });
        }
    }

  private:
    // Three-way comparison of two cells in one column: negative, zero or positive. For a text
    // column the sort keys must already exist, which Run ensures before sorting.
    static int CompareCells(const DataColumnStore& c, std::uint32_t a, std::uint32_t b) {
        bool na = c.IsNull(a), nb = c.IsNull(b);
        // Nulls sort before every value and are equal to each other. The test comes first, so the
        // stored value of a null cell is never compared.
        if (na || nb) return na == nb ? 0 : (na ? -1 : 1);
        auto three = [](auto x, auto y) { return x < y ? -1 : (x > y ? 1 : 0); };
        using C = ColumnType;
        switch (c.type) {
            case C::String:
                // Text is ordered by its collation sort keys, not by its characters. Comparing the
                // result with 0 reduces it to -1, 0 or 1.
                return three(c.KeyAt(a).compare(c.KeyAt(b)), 0);
            case C::ByteArray:
                return three(c.TextAt(a).compare(c.TextAt(b)), 0);
            case C::Boolean:
                return three(c.ValueAt<bool>(a), c.ValueAt<bool>(b));
            case C::Byte:
            case C::CardCategory:
                return three(c.ValueAt<std::uint8_t>(a), c.ValueAt<std::uint8_t>(b));
            case C::SByte:
                return three(c.ValueAt<std::int8_t>(a), c.ValueAt<std::int8_t>(b));
            case C::Char:
                return three(c.ValueAt<char16_t>(a), c.ValueAt<char16_t>(b));
            case C::Int16:
                return three(c.ValueAt<std::int16_t>(a), c.ValueAt<std::int16_t>(b));
            case C::UInt16:
                return three(c.ValueAt<std::uint16_t>(a), c.ValueAt<std::uint16_t>(b));
            case C::Int32:
                return three(c.ValueAt<std::int32_t>(a), c.ValueAt<std::int32_t>(b));
            case C::UInt32:
                return three(c.ValueAt<std::uint32_t>(a), c.ValueAt<std::uint32_t>(b));
            case C::Int64:
            case C::DateTime:
            case C::TimeSpan:
                return three(c.ValueAt<std::int64_t>(a), c.ValueAt<std::int64_t>(b));
            case C::UInt64:
                return three(c.ValueAt<std::uint64_t>(a), c.ValueAt<std::uint64_t>(b));
            case C::Single:
                return three(c.ValueAt<float>(a), c.ValueAt<float>(b));
            case C::Double:
                return three(c.ValueAt<double>(a), c.ValueAt<double>(b));
            case C::Decimal: {
                Decimal x, y;
                // Each decimal takes two 64-bit words, so row 3 lies in words 6 and 7. The bytes
                // are copied into real Decimal objects instead of being read through a cast
                // pointer.
                std::uint64_t wa[2] = {c.words[2 * a], c.words[2 * a + 1]};
                std::uint64_t wb[2] = {c.words[2 * b], c.words[2 * b + 1]};
                std::memcpy(static_cast<void*>(&x), wa, sizeof x);
                std::memcpy(static_cast<void*>(&y), wb, sizeof y);
                // The order is that of the values as doubles; two decimals that convert to the
                // same double count as equal here, and the next column or the row index decides.
                return three(CellText::DecimalToDouble(x), CellText::DecimalToDouble(y));
            }
            case C::Guid:
                // Guids are ordered by their 16 stored bytes, each taken as unsigned.
                return three(std::memcmp(&c.words[2 * a], &c.words[2 * b], 16), 0);
        }
        return 0;
    }

    // Converts a parsed literal to a runtime value. Both integer kinds share one representation,
    // as do Decimal and Double, and the type name keeps them apart. Null keeps the defaults of a
    // fresh Value. For a string only the kind is set here; the outer Bind attaches the text once
    // the nodes have settled.
    static filter::Value LiteralValue(const Literal& l) {
        filter::Value v;
        v.literal = true;
        switch (l.kind) {
            case Literal::Kind::Null:
                break;
            case Literal::Kind::Bool:
                v.t = filter::VT::Bool, v.type = filter::kBoolean, v.b = l.b;
                break;
            case Literal::Kind::Int32:
                v.t = filter::VT::Int, v.type = "System.Int32", v.i = l.i;
                break;
            case Literal::Kind::Int64:
                v.t = filter::VT::Int, v.type = "System.Int64", v.i = l.i;
                break;
            case Literal::Kind::Decimal:
                v.t = filter::VT::Double, v.type = "System.Decimal", v.d = l.d;
                break;
            case Literal::Kind::Double:
                v.t = filter::VT::Double, v.type = "System.Double", v.d = l.d;
                break;
            case Literal::Kind::String:
                v.t = filter::VT::Text, v.type = filter::kString;
                break;
        }
        return v;
    }

    // Walks the parsed tree and writes bound nodes into the program. Nodes refer to each other by
    // index, and children are added before their parent, so the root is added last. It holds only
    // references and must not outlive the Bind call that creates it.
    struct Binder {
        const DataTable& table;
        const Expression& expr;
        Program& program;
        // Column indexes in the order they are met, duplicates included; the outer Bind sorts and
        // reduces them.
        std::vector<int> columnsNamed;

        const Node& At(int i) const { return expr.nodes[static_cast<std::size_t>(i)]; }
        // The reference is good only until the next Add, which may move the whole vector. Hold an
        // index, not a reference, across a nested Bind.
        BNode& Out(int i) { return program.nodes[static_cast<std::size_t>(i)]; }

        int Add(BNode n) {
            program.nodes.push_back(std::move(n));
            return static_cast<int>(program.nodes.size()) - 1;
        }

        // Does nothing unless the node is a text column, so callers may pass any operand.
        void EnsureKeys(int bn) {
            if (IsTextColumn(bn)) Out(bn).col->EnsureKeys(*table.comparison_);
        }
        bool IsNumberColumn(int bn) { return Out(bn).k == BNode::K::Col && IsNumberType(Out(bn).col->type); }
        bool IsNumberConst(int bn) { return Out(bn).k == BNode::K::Const && Out(bn).constant.Numeric(); }
        bool IsTextColumn(int bn) {
            return Out(bn).k == BNode::K::Col && Out(bn).col->type == ColumnType::String;
        }
        bool IsTextConst(int bn) {
            return Out(bn).k == BNode::K::Const && Out(bn).constant.t == filter::VT::Text;
        }

        // Binds one parsed node and its operands and returns the index of the new node. Operand
        // types are checked here where the operator demands it, so such errors appear before any
        // row is read.
        int Bind(int n) {
            const Node& node = At(n);
            BNode out;
            switch (node.kind) {
                case Node::Kind::Literal:
                    out.k = BNode::K::Const;
                    out.constant = LiteralValue(node.literal);
                    out.constText = node.literal.s;
                    if (node.literal.kind == Literal::Kind::String)
                        table.comparison_->AppendSortKey(out.constText, out.constKey);
                    out.staticType = out.constant.type;
                    return Add(std::move(out));
                case Node::Kind::Column: {
                    int index = table.ColumnIndex(node.column);
                    if (index < 0) filter::Fail("Cannot find column [" + node.column + "].");
                    columnsNamed.push_back(index);
                    out.k = BNode::K::Col;
                    out.col = table.columns_[static_cast<std::size_t>(index)].get();
                    out.staticType = ColumnTypeName(out.col->type);
                    return Add(std::move(out));
                }
                case Node::Kind::List:
                    // An IN list is read directly by the IN case below, so a list reaches this
                    // point only when it stands elsewhere. The case has no break and relies on
                    // Fail not returning.
                    filter::Fail("The feature not implemented. In.");
                case Node::Kind::Unary:
                    out.k = BNode::K::Not;
                    out.a = Bind(node.right);
                    out.staticType = filter::kBoolean;
                    return Add(std::move(out));
                case Node::Kind::Binary:
                    break;
            }
            out.op = node.op;
            out.staticType = filter::kBoolean;
            switch (node.op) {
                case Op::And:
                case Op::Or: {
                    out.k = node.op == Op::And ? BNode::K::And : BNode::K::Or;
                    out.a = Bind(node.left);
                    out.b = Bind(node.right);
                    std::string_view ta = Out(out.a).staticType, tb = Out(out.b).staticType;
                    auto boolish = [](std::string_view t) {
                        return t == filter::kBoolean || t == filter::kDBNull;
                    };
                    // Both sides must be Boolean or null by static type. A term such as Price AND
                    // True, with a numeric Price, is rejected here even if the table has no rows.
                    if (!boolish(ta) || !boolish(tb)) filter::CannotPerform(filter::OpName(node.op), ta, tb);
                    return Add(std::move(out));
                }
                case Op::Is:
                case Op::IsNot:
                    // The right operand is not bound, since the node kind already says which null
                    // test to make.
                    out.k = node.op == Op::Is ? BNode::K::IsNull : BNode::K::IsNotNull;
                    out.a = Bind(node.left);
                    return Add(std::move(out));
                case Op::In: {
                    out.k = BNode::K::In;
                    out.a = Bind(node.left);
                    EnsureKeys(out.a);
                    // The items are taken from the parsed list, which Add does not touch, so
                    // binding inside the loop is fine. Id IN (1, 2) adds two constant nodes and
                    // records their indexes.
                    for (int item : At(node.right).items) {
                        if (At(item).kind != Node::Kind::Literal)
                            filter::Fail(
                                "Only constant expressions are allowed in the expression list for the IN "
                                "operator.");
                        out.items.push_back(Bind(item));
                    }
                    return Add(std::move(out));
                }
                // Picks one of three forms. A text column with a constant pattern becomes a key
                // comparison when the pattern has no wildcards, or a column match when it has
                // some. Everything else remains a general Like node, with a constant pattern
                // already compiled.
                case Op::Like: {
                    out.k = BNode::K::Like;
                    out.a = Bind(node.left);
                    out.b = Bind(node.right);
                    std::string_view ta = Out(out.a).staticType, tb = Out(out.b).staticType;
                    bool leftText = ta == filter::kString || ta == filter::kDBNull;
                    if (!leftText) filter::CannotPerform("Like", ta, tb);
                    const BNode& right = Out(out.b);
                    if (right.k == BNode::K::Const) {
                        if (right.constant.t != filter::VT::Text) filter::CannotPerform("Like", ta, tb);
                        out.pattern = filter::LikePattern::Compile(right.constText, *table.comparison_);
                        out.patternConst = true;
                    }
                    const BNode& left = Out(out.a);
                    if (left.k == BNode::K::Col && left.col->type == ColumnType::String) {
                        if (out.patternConst && out.pattern.GetMode() == filter::LikePattern::Mode::Equal) {
                            // Without wildcards LIKE is equality under the collation itself.
                            out.k = BNode::K::CmpKey;
                            // The operator still says Like from the assignment above, so it must
                            // be replaced for the key comparison. Name LIKE 'abc' ends up the same
                            // as Name = 'abc'.
                            out.op = Op::Eq;
                            out.col = left.col;
                            table.comparison_->AppendSortKey(out.pattern.Literal(), out.constKey);
                            out.col->EnsureKeys(*table.comparison_);
                        } else if (out.patternConst) {
                            out.k = BNode::K::LikeCol;
                            out.col = left.col;
                            // The match runs on folded text, which has to be prepared before the
                            // program is evaluated.
                            out.col->EnsureFold(*table.comparison_);
                        }
                    }
                    return Add(std::move(out));
                }
                default: {
                    // Comparisons of a column with a constant get a specialised node, which
                    // carries the column and the constant itself. Constants on the left are turned
                    // round so that the column always comes first; other pairings use the general
                    // comparison.
                    int a = Bind(node.left), b = Bind(node.right);
                    if (IsTextColumn(a) && IsTextConst(b)) {
                        out.k = BNode::K::CmpKey;
                        out.col = Out(a).col;
                        out.constKey = Out(b).constKey;
                        out.col->EnsureKeys(*table.comparison_);
                    } else if (IsTextConst(a) && IsTextColumn(b)) {
                        out.k = BNode::K::CmpKey;
                        out.col = Out(b).col;
                        out.constKey = Out(a).constKey;
                        out.op = Mirror(node.op);
                        out.col->EnsureKeys(*table.comparison_);
                    } else if (IsNumberColumn(a) && IsNumberConst(b)) {
                        out.k = BNode::K::CmpNum;
                        out.col = Out(a).col;
                        out.constant = Out(b).constant;
                    } else if (IsNumberConst(a) && IsNumberColumn(b)) {
                        out.k = BNode::K::CmpNum;
                        out.col = Out(b).col;
                        out.constant = Out(a).constant;
                        out.op = Mirror(node.op);
                    } else {
                        out.k = BNode::K::Cmp;
                        // Two text columns, or text beside some other operand, land here, so each
                        // text column still gets its sort keys.
                        EnsureKeys(a);
                        EnsureKeys(b);
                    }
                    out.a = a;
                    out.b = b;
                    return Add(std::move(out));
                }
            }
        }

        // Gives the operator that keeps the meaning when the operands change places: 5 < Price
        // becomes Price > 5. Equality and the other operators not listed are returned unchanged.
        static Op Mirror(Op op) {
            switch (op) {
                case Op::Lt:
                    return Op::Gt;
                case Op::Le:
                    return Op::Ge;
                case Op::Gt:
                    return Op::Lt;
                case Op::Ge:
                    return Op::Le;
                default:
                    return op;
            }
        }
    };

    // Whether the result comes in the order of the named columns: no OR anywhere, and a comparison of
    // a column with a constant among the terms joined by AND.
    static bool OrdersByColumns(const Expression& expr) {
        // This looks at every node, so an OR inside a NOT or a nested term also rules out column
        // order.
        for (const Node& n : expr.nodes)
            if (n.kind == Node::Kind::Binary && n.op == Op::Or) return false;
        // Needs a valid root; Bind returns earlier for an empty expression. For A > 1 AND B LIKE
        // 'x%' the AND pushes both sides, the LIKE is passed over, and A > 1 gives true.
        std::vector<int> pending{expr.root};
        while (!pending.empty()) {
            const Node& n = expr.nodes[static_cast<std::size_t>(pending.back())];
            pending.pop_back();
            // A NOT is not entered, so a comparison beneath it does not count.
            if (n.kind != Node::Kind::Binary) continue;
            if (n.op == Op::And) {
                pending.push_back(n.left);
                pending.push_back(n.right);
                continue;
            }
            // Inequality is left out, so A <> 1 alone does not bring column order.
            bool comparison =
                n.op == Op::Eq || n.op == Op::Lt || n.op == Op::Le || n.op == Op::Gt || n.op == Op::Ge;
            if (!comparison) continue;
            const Node& l = expr.nodes[static_cast<std::size_t>(n.left)];
            const Node& r = expr.nodes[static_cast<std::size_t>(n.right)];
            // TRUE, FALSE and NULL are keywords, not constants, to the platform's index choice.
            auto constant = [](const Node& x) {
                return x.kind == Node::Kind::Literal && x.literal.kind != Literal::Kind::Null &&
                       x.literal.kind != Literal::Kind::Bool;
            };
            if ((l.kind == Node::Kind::Column && constant(r)) ||
                (r.kind == Node::Kind::Column && constant(l)))
                return true;
        }
        return false;
    }

    // Builds the program for one table. It keeps raw pointers to the table, its comparison and its
    // column stores, so it must not be used after any of these is destroyed or replaced.
    static std::shared_ptr<const Program> Bind(const DataTable& table, const Expression& expr) {
        auto program = std::make_shared<Program>();
        program->table = &table;
        program->cmp = table.comparison_.get();
        // An empty filter binds no nodes and names no order columns, so Run falls back to key or
        // row order.
        if (expr.root < 0) return program;
        Binder binder{table, expr, *program, {}};
        program->root = binder.Bind(expr.root);
        std::string_view top = program->nodes[static_cast<std::size_t>(program->root)].staticType;
        // A lone NULL is accepted as a filter, while a lone numeric or text column is refused.
        if (top != filter::kBoolean && top != filter::kDBNull)
            filter::Fail("Filter expression '" + expr.text + "' does not evaluate to a Boolean term.");
        // Constant texts point into their own node, now that the nodes no longer move.
        for (BNode& n : program->nodes) {
            if (n.k == BNode::K::Const && n.constant.t == filter::VT::Text) {
                // Setting these views earlier would leave them dangling: a short string keeps its
                // characters inside the object, so they move when the vector grows. No node may be
                // added after this loop.
                n.constant.s = n.constText;
                n.constant.key = n.constKey;
            }
        }
        // Depth is worked out only for column-wise programs, the only ones for which Run sizes the
        // buffer.
        program->columnWise = program->ColumnWiseKind(program->root);
        if (program->columnWise) program->depth = program->DepthOf(program->root);
        if (OrdersByColumns(expr)) {
            std::vector<int> columns = binder.columnsNamed;
            // Order follows column position in the table, not the filter text, and takes in every
            // named column, not just those compared with constants. If A is column 0 and B column
            // 1, B = 1 AND A > 2 AND A < 9 names 1, 0, 0, which becomes 0, 1. Sorting must come
            // first, as unique drops only adjacent duplicates.
            std::sort(columns.begin(), columns.end());
            columns.erase(std::unique(columns.begin(), columns.end()), columns.end());
            for (int c : columns)
                program->orderColumns.push_back(table.columns_[static_cast<std::size_t>(c)].get());
        }
        return program;
    }
};

namespace filter {
// Entry point for callers outside TableAccess, which alone uses the friend access to the table.
// Errors in the filter text are raised from here before anything is added to out.
void RunSelect(const DataTable& table, std::string_view text, std::vector<DataRow>& out) {
    TableAccess::Run(table, text, out);
}
}  // namespace filter

}  // namespace catalogue
