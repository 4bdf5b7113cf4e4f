// SPDX-License-Identifier: MIT
#include "catalogue/table/FilterEvaluator.h"

#include <unicode/utf8.h>

#include <algorithm>
#include <cstring>

#include "catalogue/table/CellText.h"

namespace catalogue::filter {

// Evaluates a bound filter tree against stored rows in three-valued logic, where a null operand
// usually gives Unknown. EvalBool walks the tree for one row and passes the rarer node kinds to
// EvalOther, which fetches operands through EvalValue and Read; Compare orders two values and
// Holds turns that order into a Tri. EvalColumns gives the same answers for all rows at once, as
// one byte per row in out, with scratch holding a further column of count bytes for each nested
// right operand. The two paths must stay in step, so a change to a node kind in one belongs in the
// other too.
void Program::EvalColumns(int n, std::uint32_t count, std::uint8_t* out, std::uint8_t* scratch) const {
    // The tables are indexed by the numeric value of Tri and rely on False, True and Unknown being
    // 0, 1 and 2. So kAnd[0][2] is 0, since False decides an And whatever the unknown side is,
    // while kAnd[1][2] stays 2.
    static constexpr std::uint8_t kAnd[3][3] = {{0, 0, 0}, {0, 1, 2}, {0, 2, 2}};
    static constexpr std::uint8_t kOr[3][3] = {{0, 1, 2}, {1, 1, 1}, {2, 1, 2}};
    static constexpr std::uint8_t kNot[3] = {1, 0, 2};
    constexpr std::uint8_t kUnknown = static_cast<std::uint8_t>(Tri::Unknown);
    const BNode& node = nodes[static_cast<std::size_t>(n)];
    switch (node.k) {
        case BNode::K::LikeCol: {
            const DataColumnStore& c = *node.col;
            const std::string& k = node.pattern.Constant();
            if (node.pattern.GetMode() == LikePattern::Mode::Contains && k.size() == 1) {
                // One format character: the commonest card query, searched without the mode switch.
                const char ch = k[0];
                for (std::uint32_t r = 0; r < count; ++r) {
                    if (c.nulls[r]) {
                        out[r] = kUnknown;
                        continue;
                    }
                    std::string_view f = c.FoldAt(r);
                    std::uint8_t hit = 0;
                    // A byte equal to the pattern counts at once when the text ends there or an
                    // ASCII byte follows. Before a byte of 0x80 or above, which could begin a
                    // combining mark, Matches decides on the entire text; if it says no, the scan
                    // goes on to the next occurrence.
                    for (std::size_t at = 0; at < f.size() && !hit; ++at)
                        if (f[at] == ch &&
                            (at + 1 >= f.size() || static_cast<unsigned char>(f[at + 1]) < 0x80 ||
                             node.pattern.Matches(f)))
                            hit = 1;
                    out[r] = hit;
                }
                break;
            }
            for (std::uint32_t r = 0; r < count; ++r)
                out[r] = c.nulls[r] ? kUnknown : static_cast<std::uint8_t>(node.pattern.Matches(c.FoldAt(r)));
            break;
        }
        case BNode::K::CmpKey: {
            const DataColumnStore& c = *node.col;
            for (std::uint32_t r = 0; r < count; ++r)
                out[r] =
                    c.nulls[r]
                        ? kUnknown
                        : static_cast<std::uint8_t>(Holds(node.op, ShortCompare(c.KeyAt(r), node.constKey)));
            break;
        }
        case BNode::K::CmpNum: {
            const DataColumnStore& c = *node.col;
            for (std::uint32_t r = 0; r < count; ++r)
                out[r] = c.IsNull(r) ? kUnknown
                                     : static_cast<std::uint8_t>(
                                           Holds(node.op, CompareNumbers(ReadNumber(c, r), node.constant)));
            break;
        }
        case BNode::K::Not:
            EvalColumns(node.a, count, out, scratch);
            for (std::uint32_t r = 0; r < count; ++r) out[r] = kNot[out[r]];
            break;
        case BNode::K::And:
        case BNode::K::Or: {
            EvalColumns(node.a, count, out, scratch);
            // The left result already sits in out, so the right side is written to scratch and
            // gets the space behind it as its own scratch. For a And (b Or c), a fills out, b
            // fills scratch and c fills scratch + count: three columns, which is the tree's depth.
            EvalColumns(node.b, count, scratch, scratch + count);
            const auto& table = node.k == BNode::K::And ? kAnd : kOr;
            for (std::uint32_t r = 0; r < count; ++r) out[r] = table[out[r]][scratch[r]];
            break;
        }
        // Other kinds write nothing to out, so ColumnWiseKind must have accepted the tree before a
        // column-wise pass.
        default:
            break;
    }
}

// A missing child has index -1 and counts 0, so a leaf has depth 1 and a And (b Or c) has depth 3.
std::size_t Program::DepthOf(int n) const {
    if (n < 0) return 0;
    const BNode& node = nodes[static_cast<std::size_t>(n)];
    return 1 + std::max(DepthOf(node.a), DepthOf(node.b));
}

// A column-wise pass evaluates both sides of And and Or for every row, so it would raise errors
// that the row walk skips once the left side decides. That is why one node of another kind
// anywhere below n rules it out. The index must be valid: the root of an empty filter, -1, may not
// be passed.
bool Program::ColumnWiseKind(int n) const {
    const BNode& node = nodes[static_cast<std::size_t>(n)];
    switch (node.k) {
        case BNode::K::LikeCol:
        case BNode::K::CmpKey:
        case BNode::K::CmpNum:
            return true;
        case BNode::K::Not:
            return ColumnWiseKind(node.a);
        case BNode::K::And:
        case BNode::K::Or:
            return ColumnWiseKind(node.a) && ColumnWiseKind(node.b);
        default:
            return false;
    }
}

// A null cell gives the default Value, which the callers recognise as VT::Null. Other cells carry
// their column's type name, which the error messages quote.
Value Program::Read(const DataColumnStore& c, std::uint32_t r) const {
    Value v;
    if (c.IsNull(r)) return v;
    v.type = ColumnTypeName(c.type);
    using C = ColumnType;
    switch (c.type) {
        case C::String:
            v.t = VT::Text;
            v.s = c.TextAt(r);
            // The acquire load orders the key read after the flag, so keys stored before the flag
            // was released are visible here. Without a key the value still compares correctly,
            // because Compare then goes through cmp.
            if (c.keysReady.load(std::memory_order_acquire)) v.key = c.KeyAt(r);
            break;
        case C::Boolean:
            v.t = VT::Bool, v.b = c.ValueAt<bool>(r);
            break;
        case C::Byte:
        case C::CardCategory:
        case C::SByte:
        case C::Int16:
        case C::UInt16:
        case C::Int32:
        case C::UInt32:
        case C::Int64:
        case C::UInt64:
        case C::Single:
        case C::Double: {
            // ReadNumber returns a whole new Value without a type name, so the name is saved and
            // put back.
            std::string_view type = v.type;
            v = ReadNumber(c, r);
            v.type = type;
            break;
        }
        case C::Decimal: {
            Decimal dec;
            // A decimal takes two words per row: row 3 is in words 6 and 7. It is compared as a
            // double, so digits beyond a double's precision do not count.
            std::uint64_t w[2] = {c.words[2 * r], c.words[2 * r + 1]};
            std::memcpy(static_cast<void*>(&dec), w, sizeof dec);
            v.t = VT::Double;
            v.d = CellText::DecimalToDouble(dec);
            break;
        }
        case C::Char: {
            v.t = VT::Char;
            // The UTF-16 code unit is kept in u for CompareChar, and its UTF-8 form, at most three
            // bytes, in chr.
            v.u = c.ValueAt<char16_t>(r);
            std::string utf8 = CellText::OfChar(c.ValueAt<char16_t>(r));
            std::memcpy(v.chr, utf8.data(), utf8.size());
            v.chrLen = static_cast<std::uint8_t>(utf8.size());
            break;
        }
        case C::DateTime:
            v.t = VT::DateTime, v.i = c.ValueAt<std::int64_t>(r);
            break;
        case C::TimeSpan:
            v.t = VT::TimeSpan, v.i = c.ValueAt<std::int64_t>(r);
            break;
        case C::Guid:
            v.t = VT::Guid, v.w[0] = c.words[2 * r], v.w[1] = c.words[2 * r + 1];
            break;
        case C::ByteArray:
            v.t = VT::Bytes, v.s = c.TextAt(r);
            break;
    }
    return v;
}

// The cell is read at its column's own width, and null is not checked, so callers test IsNull
// first. Unsigned types go to u rather than i: a UInt64 of 18446744073709551615 would otherwise
// turn into -1.
Value Program::ReadNumber(const DataColumnStore& c, std::uint32_t r) {
    Value v;
    using C = ColumnType;
    switch (c.type) {
        case C::Byte:
        case C::CardCategory:
            v.t = VT::UInt, v.u = c.ValueAt<std::uint8_t>(r);
            break;
        case C::SByte:
            v.t = VT::Int, v.i = c.ValueAt<std::int8_t>(r);
            break;
        case C::Int16:
            v.t = VT::Int, v.i = c.ValueAt<std::int16_t>(r);
            break;
        case C::UInt16:
            v.t = VT::UInt, v.u = c.ValueAt<std::uint16_t>(r);
            break;
        case C::Int32:
            v.t = VT::Int, v.i = c.ValueAt<std::int32_t>(r);
            break;
        case C::UInt32:
            v.t = VT::UInt, v.u = c.ValueAt<std::uint32_t>(r);
            break;
        case C::Int64:
            v.t = VT::Int, v.i = c.ValueAt<std::int64_t>(r);
            break;
        case C::UInt64:
            v.t = VT::UInt, v.u = c.ValueAt<std::uint64_t>(r);
            break;
        case C::Single:
            v.t = VT::Double, v.d = c.ValueAt<float>(r);
            break;
        default:
            v.t = VT::Double, v.d = c.ValueAt<double>(r);
            break;
    }
    return v;
}

Value Program::EvalValue(int n, std::uint32_t r) const {
    const BNode& node = nodes[static_cast<std::size_t>(n)];
    switch (node.k) {
        case BNode::K::Const:
            return node.constant;
        case BNode::K::Col:
            return Read(*node.col, r);
        default:
            // A condition can itself be an operand, as in (a = 1) = true, and is evaluated to a
            // boolean value first.
            return BoolValue(EvalBool(n, r));
    }
}

// Decides a bare column or constant used as a condition. Text counts if ParseBool accepts it;
// other text falls through to the same error as a number or a date.
Tri Program::ToTri(const Value& v) {
    switch (v.t) {
        case VT::Null:
            return Tri::Unknown;
        case VT::Bool:
            return v.b ? Tri::True : Tri::False;
        case VT::Text: {
            bool b;
            if (ParseBool(v.Str(), b)) return b ? Tri::True : Tri::False;
            [[fallthrough]];
        }
        default:
            Fail("Cannot convert value '" + ValueText(v) + "' to Type: System.Boolean.");
    }
}

int Program::Compare(Op op, const Value& a, const Value& b) const {
    // Tested before any type check, so a null operand gives unknown even where the two types could
    // not be compared.
    if (a.t == VT::Null || b.t == VT::Null) return 2;
    bool ordering = op != Op::Eq && op != Op::Ne;
    auto fail = [&]() -> int { CannotPerform(OpName(op), a.type, b.type); };
    if (a.t == VT::Char || b.t == VT::Char) return CompareChar(op, a, b);
    if (a.t == VT::Text && b.t == VT::Text) {
        // Keys are used when both sides have one. The result is reduced to -1, 0 or 1 because
        // compare may return any integer, and 2 is reserved for unknown.
        if (a.key.data() && b.key.data()) {
            int c = a.key.compare(b.key);
            return c < 0 ? -1 : (c > 0 ? 1 : 0);
        }
        return cmp->Compare(a.Str(), b.Str());
    }
    if (a.t == VT::Text || b.t == VT::Text) {
        const Value& text = a.t == VT::Text ? a : b;
        const Value& other = a.t == VT::Text ? b : a;
        Value converted;
        // The text takes the other side's type and the pair is compared again with its sides kept,
        // so that an ordering operator is not reversed. '10' < 9 becomes 10 < 9, which is false,
        // although as text '10' sorts before '9'.
        if (other.Numeric()) {
            if (!TextToNumber(text.Str(), other, converted)) fail();
        } else if (other.t == VT::Bool) {
            if (ordering || !ParseBool(text.Str(), converted.b)) fail();
            converted.t = VT::Bool;
        } else {
            fail();
        }
        return a.t == VT::Text ? Compare(op, converted, b) : Compare(op, a, converted);
    }
    if (a.t == VT::Bool && b.t == VT::Bool) {
        if (ordering) fail();
        // Only equal or different matters here, since an ordering operator has already failed.
        return a.b == b.b ? 0 : (a.b ? 1 : -1);
    }
    if ((a.Numeric() || a.t == VT::Bool) && (b.Numeric() || b.t == VT::Bool))
        return CompareNumbers(AsNumber(a), AsNumber(b));
    if (a.t == b.t && (a.t == VT::DateTime || a.t == VT::TimeSpan))
        return a.i < b.i ? -1 : (a.i > b.i ? 1 : 0);
    // The 1 means different, not greater. Ordering two Guids falls through to the error below.
    if (a.t == VT::Guid && b.t == VT::Guid && !ordering)
        return std::memcmp(a.w, b.w, sizeof a.w) == 0 ? 0 : 1;
    return fail();
}

// Needs a character on at least one side and no null, as Compare ensures. The comparison is done
// with the character on the left and turned round at the end.
int Program::CompareChar(Op op, const Value& a, const Value& b) const {
    auto three = [](std::uint64_t x, std::uint64_t y) { return x < y ? -1 : (x > y ? 1 : 0); };
    if (a.t == VT::Char && b.t == VT::Char) return three(a.u, b.u);
    bool charFirst = a.t == VT::Char;
    const Value& ch = charFirst ? a : b;
    const Value& other = charFirst ? b : a;
    int c = 0;
    if (other.t == VT::Text) {
        std::string_view text = other.Str();
        std::string single = CellText::OfChar(static_cast<char16_t>(ch.u));
        int32_t i = 0;
        UChar32 cp = 0;
        if (!text.empty())
            U8_NEXT(reinterpret_cast<const uint8_t*>(text.data()), i, static_cast<int32_t>(text.size()), cp);
        // After one step i equals the size only if the text is a single code point: "ab" stops at
        // 1 of 2. Malformed UTF-8 gives a negative cp, and a code point above 0xFFFF needs two
        // UTF-16 units, so neither can be compared as one character.
        if (!text.empty() && static_cast<std::size_t>(i) == text.size() && cp >= 0 && cp <= 0xFFFF) {
            c = three(ch.u, static_cast<std::uint64_t>(cp));
        } else if (other.literal) {
            Fail("String must be exactly one character long.");
        } else {
            int k = std::string_view(single).compare(text);
            c = k < 0 ? -1 : (k > 0 ? 1 : 0);
        }
    } else if (other.Numeric()) {
        Value asNumber = ch;
        asNumber.t = VT::UInt;
        c = CompareNumbers(asNumber, other);
    } else {
        CannotPerform(OpName(op), a.type, b.type);
    }
    // For 70 > 'A' the character is compared first, 65 against 70, which gives -1; negated to 1,
    // it makes Gt hold.
    return charFirst ? c : -c;
}

Tri Program::Holds(Op op, int c) {
    // Must come first: 2 is above zero, so a null would otherwise satisfy Ne, Gt and Ge.
    if (c == 2) return Tri::Unknown;
    bool r = false;
    switch (op) {
        case Op::Eq:
            r = c == 0;
            break;
        case Op::Ne:
            r = c != 0;
            break;
        case Op::Lt:
            r = c < 0;
            break;
        case Op::Le:
            r = c <= 0;
            break;
        case Op::Gt:
            r = c > 0;
            break;
        case Op::Ge:
            r = c >= 0;
            break;
        default:
            break;
    }
    return r ? Tri::True : Tri::False;
}

// Bytes compare as unsigned, and a key that is a prefix of the other sorts first. The order has to
// agree with the key comparison in Compare, since both work on the same column keys.
int Program::ShortCompare(std::string_view a, std::string_view b) {
    std::size_t n = a.size() < b.size() ? a.size() : b.size();
    for (std::size_t i = 0; i < n; ++i)
        if (a[i] != b[i]) return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[i]) ? -1 : 1;
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

Tri Program::EvalBool(int n, std::uint32_t r) const {
    const BNode& node = nodes[static_cast<std::size_t>(n)];
    switch (node.k) {
        case BNode::K::LikeCol: {
            const DataColumnStore& c = *node.col;
            if (c.IsNull(r)) return Tri::Unknown;
            return node.pattern.Matches(c.FoldAt(r)) ? Tri::True : Tri::False;
        }
        case BNode::K::CmpKey: {
            const DataColumnStore& c = *node.col;
            if (c.IsNull(r)) return Tri::Unknown;
            return Holds(node.op, ShortCompare(c.KeyAt(r), node.constKey));
        }
        case BNode::K::And: {
            Tri x = EvalBool(node.a, r);
            // False settles the And without evaluating the right side, so an error there does not
            // arise for this row. Unknown does not settle it, because Unknown And False is False.
            if (x == Tri::False) return x;
            Tri y = EvalBool(node.b, r);
            if (y == Tri::False) return y;
            return x == Tri::True && y == Tri::True ? Tri::True : Tri::Unknown;
        }
        case BNode::K::Or: {
            Tri x = EvalBool(node.a, r);
            if (x == Tri::True) return x;
            Tri y = EvalBool(node.b, r);
            if (y == Tri::True) return y;
            return x == Tri::False && y == Tri::False ? Tri::False : Tri::Unknown;
        }
        case BNode::K::Not: {
            Tri t = EvalBool(node.a, r);
            return t == Tri::Unknown ? t : (t == Tri::True ? Tri::False : Tri::True);
        }
        case BNode::K::CmpNum: {
            const DataColumnStore& c = *node.col;
            if (c.IsNull(r)) return Tri::Unknown;
            return Holds(node.op, CompareNumbers(ReadNumber(c, r), node.constant));
        }
        default:
            return EvalOther(node, r);
    }
}

Tri Program::EvalOther(const BNode& node, std::uint32_t r) const {
    switch (node.k) {
        case BNode::K::Const:
            return ToTri(node.constant);
        case BNode::K::Col:
            return ToTri(Read(*node.col, r));
        case BNode::K::Cmp:
            return Holds(node.op, Compare(node.op, EvalValue(node.a, r), EvalValue(node.b, r)));
        case BNode::K::Like: {
            Value v = EvalValue(node.a, r);
            if (v.t == VT::Null) return Tri::Unknown;
            // The type is checked after null and before folding, so a null cell gives unknown and
            // a number is an error. A constant pattern is already compiled; any other is compiled
            // again for each row.
            if (v.t != VT::Text) CannotPerform("Like", v.type, kString);
            std::string folded;
            cmp->AppendFold(v.Str(), folded);
            if (node.patternConst) return node.pattern.Matches(folded) ? Tri::True : Tri::False;
            Value p = EvalValue(node.b, r);
            if (p.t == VT::Null) return Tri::Unknown;
            if (p.t != VT::Text) CannotPerform("Like", v.type, p.type);
            return LikePattern::Compile(p.Str(), *cmp).Matches(folded) ? Tri::True : Tri::False;
        }
        case BNode::K::In: {
            Value v = EvalValue(node.a, r);
            if (v.t == VT::Null) return Tri::Unknown;
            // The items must be Const nodes, as their constant is read directly. A null item
            // compares as 2 and is passed over, so 2 In (1, null) is False rather than Unknown.
            for (int item : node.items)
                if (Compare(Op::Eq, v, nodes[static_cast<std::size_t>(item)].constant) == 0) return Tri::True;
            return Tri::False;
        }
        case BNode::K::IsNull:
            // The null tests answer True or False and not Unknown, which lets Not and And treat
            // them as plain conditions.
            return EvalValue(node.a, r).t == VT::Null ? Tri::True : Tri::False;
        case BNode::K::IsNotNull:
            return EvalValue(node.a, r).t == VT::Null ? Tri::False : Tri::True;
        default:
            break;
    }
    return Tri::Unknown;
}

}  // namespace catalogue::filter
