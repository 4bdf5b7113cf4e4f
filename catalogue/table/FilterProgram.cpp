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
#include "catalogue/table/FilterExpression.h"
#include "catalogue/table/LikePattern.h"

namespace catalogue {

namespace filter {

namespace {

enum class Tri : std::uint8_t { False, True, Unknown };

enum class VT : std::uint8_t { Null, Bool, Int, UInt, Double, Text, Char, DateTime, TimeSpan, Guid, Bytes };

constexpr std::string_view kDBNull = "System.DBNull";
constexpr std::string_view kBoolean = "System.Boolean";
constexpr std::string_view kString = "System.String";

struct Value {
    VT t = VT::Null;
    std::string_view type = kDBNull;
    bool b = false;
    std::int64_t i = 0;
    std::uint64_t u = 0;
    double d = 0;
    std::string_view s;    // Text, Bytes
    std::string_view key;  // the text's sort key, when known
    std::uint64_t w[2] = {0, 0};
    char chr[4] = {0, 0, 0, 0};
    std::uint8_t chrLen = 0;
    bool literal = false;  // written in the expression, not read from a cell

    std::string_view Str() const { return chrLen ? std::string_view(chr, chrLen) : s; }
    bool Numeric() const { return t == VT::Int || t == VT::UInt || t == VT::Double; }
};

Value BoolValue(Tri t) {
    Value v;
    if (t == Tri::Unknown) return v;
    v.t = VT::Bool;
    v.type = kBoolean;
    v.b = t == Tri::True;
    return v;
}

[[noreturn]] void Fail(const std::string& message) {
    throw ExpressionError(ExpressionError::Kind::Evaluate, message);
}

[[noreturn]] void CannotPerform(std::string_view op, std::string_view a, std::string_view b) {
    Fail("Cannot perform '" + std::string(op) + "' operation on " + std::string(a) + " and " +
         std::string(b) + ".");
}

std::string ValueText(const Value& v) {
    switch (v.t) {
        case VT::Bool:
            return v.b ? "True" : "False";
        case VT::Int:
            return std::to_string(v.i);
        case VT::UInt:
            return std::to_string(v.u);
        case VT::Double:
            return CellText::OfDouble(v.d);
        case VT::Text:
            return std::string(v.Str());
        case VT::DateTime:
            return CellText::OfDateTime(DateTime{v.i});
        case VT::TimeSpan:
            return CellText::OfTimeSpan(TimeSpan{v.i});
        default:
            return std::string(v.type);
    }
}

std::string_view TrimWhite(std::string_view s) {
    auto white = [](char c) { return c == ' ' || (c >= 0x09 && c <= 0x0D); };
    while (!s.empty() && white(s.front())) s.remove_prefix(1);
    while (!s.empty() && white(s.back())) s.remove_suffix(1);
    return s;
}

bool ParseBool(std::string_view s, bool& out) {
    s = TrimWhite(s);
    auto eq = [&](std::string_view w) {
        if (s.size() != w.size()) return false;
        for (std::size_t i = 0; i < s.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(s[i])) != w[i]) return false;
        return true;
    };
    if (eq("true")) return out = true, true;
    if (eq("false")) return out = false, true;
    return false;
}

struct IntRange {
    std::int64_t min;
    std::uint64_t max;
};

bool IntegerRangeOf(std::string_view type, IntRange& r) {
    static const std::pair<std::string_view, IntRange> kRanges[] = {
        {"System.Byte", {0, 255}},
        {"CardDatabase.DataAccess.CardCategory", {0, 255}},
        {"System.SByte", {-128, 127}},
        {"System.Int16", {-32768, 32767}},
        {"System.UInt16", {0, 65535}},
        {"System.Int32", {INT32_MIN, INT32_MAX}},
        {"System.UInt32", {0, UINT32_MAX}},
        {"System.Int64", {INT64_MIN, static_cast<std::uint64_t>(INT64_MAX)}},
        {"System.UInt64", {0, UINT64_MAX}},
    };
    for (const auto& [name, range] : kRanges)
        if (name == type) return r = range, true;
    return false;
}

// The text read as a number of the other side's type, as the platform converts it.
bool TextToNumber(std::string_view text, const Value& like, Value& out) {
    std::string_view s = TrimWhite(text);
    IntRange range;
    out.type = like.type;
    if (like.t != VT::Double && IntegerRangeOf(like.type, range)) {
        std::size_t k = 0;
        bool negative = false;
        if (k < s.size() && (s[k] == '+' || s[k] == '-')) negative = s[k++] == '-';
        if (k >= s.size()) return false;
        std::uint64_t mag = 0;
        for (; k < s.size(); ++k) {
            if (s[k] < '0' || s[k] > '9') return false;
            unsigned digit = static_cast<unsigned>(s[k] - '0');
            if (mag > (UINT64_MAX - digit) / 10) return false;
            mag = mag * 10 + digit;
        }
        if (negative) {
            if (mag > static_cast<std::uint64_t>(INT64_MAX) + 1) return false;
            std::int64_t v = mag == static_cast<std::uint64_t>(INT64_MAX) + 1
                                 ? INT64_MIN
                                 : -static_cast<std::int64_t>(mag);
            if (v < range.min) return false;
            out.t = VT::Int;
            out.i = v;
        } else {
            if (mag > range.max) return false;
            out.t = VT::UInt;
            out.u = mag;
        }
        return true;
    }
    // Floating and decimal: digits with group separators, a point, an exponent.
    std::string cleaned;
    for (char c : s)
        if (c != ',') cleaned.push_back(c);
    if (cleaned.empty()) return false;
    for (char c : cleaned)
        if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E'))
            return false;
    char* end = nullptr;
    errno = 0;
    double d = std::strtod(cleaned.c_str(), &end);
    if (end != cleaned.c_str() + cleaned.size()) return false;
    out.t = VT::Double;
    out.d = d;
    return true;
}

int CompareNumbers(const Value& a, const Value& b) {
    if (a.t == VT::Double || b.t == VT::Double) {
        auto as = [](const Value& v) {
            return v.t == VT::Double ? v.d
                   : v.t == VT::Int  ? static_cast<double>(v.i)
                                     : static_cast<double>(v.u);
        };
        double x = as(a), y = as(b);
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    if (a.t == VT::Int && b.t == VT::Int) return a.i < b.i ? -1 : (a.i > b.i ? 1 : 0);
    if (a.t == VT::UInt && b.t == VT::UInt) return a.u < b.u ? -1 : (a.u > b.u ? 1 : 0);
    if (a.t == VT::Int)
        return a.i < 0 ? -1
                       : (static_cast<std::uint64_t>(a.i) < b.u
                              ? -1
                              : (static_cast<std::uint64_t>(a.i) > b.u ? 1 : 0));
    return -CompareNumbers(b, a);
}

Value AsNumber(const Value& v) {
    if (v.t != VT::Bool) return v;
    Value n = v;
    n.t = VT::Int;
    n.i = v.b ? 1 : 0;
    return n;
}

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

}  // namespace

struct Program {
    const DataTable* table = nullptr;
    const TextComparison* cmp = nullptr;
    std::vector<BNode> nodes;
    int root = -1;
    std::vector<const DataColumnStore*> orderColumns;  // empty: key order
    bool columnWise = false;  // every node is one that cannot fail: evaluate a column at a time

    // Tri per stored row of each node, for all rows at once: the card queries' terms in tight loops
    // instead of one tree walk per row. Only for nodes that never fail, since every row is evaluated.
    void EvalColumns(int n, std::uint32_t count, std::uint8_t* out, std::uint8_t* scratch) const {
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
                    out[r] =
                        c.nulls[r] ? kUnknown : static_cast<std::uint8_t>(node.pattern.Matches(c.FoldAt(r)));
                break;
            }
            case BNode::K::CmpKey: {
                const DataColumnStore& c = *node.col;
                for (std::uint32_t r = 0; r < count; ++r)
                    out[r] = c.nulls[r] ? kUnknown
                                        : static_cast<std::uint8_t>(
                                              Holds(node.op, ShortCompare(c.KeyAt(r), node.constKey)));
                break;
            }
            case BNode::K::CmpNum: {
                const DataColumnStore& c = *node.col;
                for (std::uint32_t r = 0; r < count; ++r)
                    out[r] = c.IsNull(r) ? kUnknown
                                         : static_cast<std::uint8_t>(Holds(
                                               node.op, CompareNumbers(ReadNumber(c, r), node.constant)));
                break;
            }
            case BNode::K::Not:
                EvalColumns(node.a, count, out, scratch);
                for (std::uint32_t r = 0; r < count; ++r) out[r] = kNot[out[r]];
                break;
            case BNode::K::And:
            case BNode::K::Or: {
                EvalColumns(node.a, count, out, scratch);
                EvalColumns(node.b, count, scratch, scratch + count);
                const auto& table = node.k == BNode::K::And ? kAnd : kOr;
                for (std::uint32_t r = 0; r < count; ++r) out[r] = table[out[r]][scratch[r]];
                break;
            }
            default:
                break;
        }
    }

    bool ColumnWiseKind(int n) const {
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

    Value Read(const DataColumnStore& c, std::uint32_t r) const {
        Value v;
        if (c.IsNull(r)) return v;
        v.type = ColumnTypeName(c.type);
        using C = ColumnType;
        switch (c.type) {
            case C::String:
                v.t = VT::Text;
                v.s = c.TextAt(r);
                if (c.keysReady.load(std::memory_order_acquire)) v.key = c.KeyAt(r);
                break;
            case C::Boolean:
                v.t = VT::Bool, v.b = c.ValueAt<bool>(r);
                break;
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
            case C::Double:
                v.t = VT::Double, v.d = c.ValueAt<double>(r);
                break;
            case C::Decimal: {
                Decimal dec;
                std::uint64_t w[2] = {c.words[2 * r], c.words[2 * r + 1]};
                std::memcpy(static_cast<void*>(&dec), w, sizeof dec);
                v.t = VT::Double;
                v.d = CellText::DecimalToDouble(dec);
                break;
            }
            case C::Char: {
                v.t = VT::Char;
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

    // Integral and floating columns only; leaves the value's type name unset.
    static Value ReadNumber(const DataColumnStore& c, std::uint32_t r) {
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

    Value EvalValue(int n, std::uint32_t r) const {
        const BNode& node = nodes[static_cast<std::size_t>(n)];
        switch (node.k) {
            case BNode::K::Const:
                return node.constant;
            case BNode::K::Col:
                return Read(*node.col, r);
            default:
                return BoolValue(EvalBool(n, r));
        }
    }

    static Tri ToTri(const Value& v) {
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

    // <0, 0, >0, or 2 for unknown.
    int Compare(Op op, const Value& a, const Value& b) const {
        if (a.t == VT::Null || b.t == VT::Null) return 2;
        bool ordering = op != Op::Eq && op != Op::Ne;
        auto fail = [&]() -> int { CannotPerform(OpName(op), a.type, b.type); };
        if (a.t == VT::Char || b.t == VT::Char) return CompareChar(op, a, b);
        if (a.t == VT::Text && b.t == VT::Text) {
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
            return a.b == b.b ? 0 : (a.b ? 1 : -1);
        }
        if ((a.Numeric() || a.t == VT::Bool) && (b.Numeric() || b.t == VT::Bool))
            return CompareNumbers(AsNumber(a), AsNumber(b));
        if (a.t == b.t && (a.t == VT::DateTime || a.t == VT::TimeSpan))
            return a.i < b.i ? -1 : (a.i > b.i ? 1 : 0);
        if (a.t == VT::Guid && b.t == VT::Guid && !ordering)
            return std::memcmp(a.w, b.w, sizeof a.w) == 0 ? 0 : 1;
        return fail();
    }

    // A character compares by its UTF-16 code unit: with a one-character text, with a number, or with
    // a text cell as ordinal text; a text constant of another length is an error.
    int CompareChar(Op op, const Value& a, const Value& b) const {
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
                U8_NEXT(reinterpret_cast<const uint8_t*>(text.data()), i, static_cast<int32_t>(text.size()),
                        cp);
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
        return charFirst ? c : -c;
    }

    static Tri Holds(Op op, int c) {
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

    static int ShortCompare(std::string_view a, std::string_view b) {
        std::size_t n = a.size() < b.size() ? a.size() : b.size();
        for (std::size_t i = 0; i < n; ++i)
            if (a[i] != b[i])
                return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[i]) ? -1 : 1;
        return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
    }

    // The kinds that card queries are made of, kept small so that the walk stays cheap; the rest is
    // in EvalOther.
    Tri EvalBool(int n, std::uint32_t r) const {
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

    [[gnu::noinline]] Tri EvalOther(const BNode& node, std::uint32_t r) const {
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
                for (int item : node.items)
                    if (Compare(Op::Eq, v, nodes[static_cast<std::size_t>(item)].constant) == 0)
                        return Tri::True;
                return Tri::False;
            }
            case BNode::K::IsNull:
                return EvalValue(node.a, r).t == VT::Null ? Tri::True : Tri::False;
            case BNode::K::IsNotNull:
                return EvalValue(node.a, r).t == VT::Null ? Tri::False : Tri::True;
            default:
                break;
        }
        return Tri::Unknown;
    }

    bool Matches(std::uint32_t r) const { return root < 0 || EvalBool(root, r) == Tri::True; }
};

}  // namespace filter

// Binds parsed expressions to a table's storage; a friend of the table.
class TableAccess {
  public:
    using Program = filter::Program;
    using BNode = filter::BNode;
    using Expression = filter::Expression;
    using Node = filter::Node;
    using Literal = filter::Literal;
    using Op = filter::Op;

    static std::shared_ptr<const Program> ProgramFor(const DataTable& table, std::string_view text) {
        {
            std::lock_guard lock(table.programsMutex_);
            auto it = table.programs_.find(text);
            if (it != table.programs_.end()) return it->second;
        }
        auto expr = filter::ParseCached(text);
        auto program = Bind(table, *expr);
        std::lock_guard lock(table.programsMutex_);
        if (table.programs_.size() >= 256) table.programs_.clear();
        table.programs_.emplace(std::string(text), program);
        return program;
    }

    static void Run(const DataTable& table, std::string_view text, std::vector<DataRow>& out) {
        auto program = ProgramFor(table, text);
        std::shared_lock lock(table.mutex_);
        bool keyOrder = program->orderColumns.empty() && table.keyColumn_ >= 0;
        const std::vector<std::uint32_t>& rows = keyOrder ? table.keyIndex_ : table.order_;
        if (program->columnWise) {
            // Room for the result and one buffer per level of the tree, kept per thread.
            thread_local std::vector<std::uint8_t> scratch;
            std::uint32_t count = table.storedRows_;
            std::size_t need = static_cast<std::size_t>(count) * (program->nodes.size() + 1);
            if (scratch.size() < need) scratch.resize(need);
            program->EvalColumns(program->root, count, scratch.data(), scratch.data() + count);
            const std::uint8_t* truth = scratch.data();
            for (std::uint32_t r : rows)
                if (truth[r] == static_cast<std::uint8_t>(filter::Tri::True)) out.emplace_back(&table, r);
        } else {
            for (std::uint32_t r : rows)
                if (program->Matches(r)) out.emplace_back(&table, r);
        }
        if (out.size() > 1 && !program->orderColumns.empty()) {
            // Text columns get their sort keys only when there is something to order.
            for (const DataColumnStore* c : program->orderColumns)
                if (c->type == ColumnType::String) c->EnsureKeys(*table.comparison_);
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
    static int CompareCells(const DataColumnStore& c, std::uint32_t a, std::uint32_t b) {
        bool na = c.IsNull(a), nb = c.IsNull(b);
        if (na || nb) return na == nb ? 0 : (na ? -1 : 1);
        auto three = [](auto x, auto y) { return x < y ? -1 : (x > y ? 1 : 0); };
        using C = ColumnType;
        switch (c.type) {
            case C::String:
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
                std::uint64_t wa[2] = {c.words[2 * a], c.words[2 * a + 1]};
                std::uint64_t wb[2] = {c.words[2 * b], c.words[2 * b + 1]};
                std::memcpy(static_cast<void*>(&x), wa, sizeof x);
                std::memcpy(static_cast<void*>(&y), wb, sizeof y);
                return three(CellText::DecimalToDouble(x), CellText::DecimalToDouble(y));
            }
            case C::Guid:
                return three(std::memcmp(&c.words[2 * a], &c.words[2 * b], 16), 0);
        }
        return 0;
    }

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

    struct Binder {
        const DataTable& table;
        const Expression& expr;
        Program& program;
        std::vector<int> columnsNamed;

        const Node& At(int i) const { return expr.nodes[static_cast<std::size_t>(i)]; }
        BNode& Out(int i) { return program.nodes[static_cast<std::size_t>(i)]; }

        int Add(BNode n) {
            program.nodes.push_back(std::move(n));
            return static_cast<int>(program.nodes.size()) - 1;
        }

        void EnsureKeys(int bn) {
            if (IsTextColumn(bn)) Out(bn).col->EnsureKeys(*table.comparison_);
        }
        bool IsNumberColumn(int bn) {
            if (Out(bn).k != BNode::K::Col) return false;
            using C = ColumnType;
            switch (Out(bn).col->type) {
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
                case C::Double:
                    return true;
                default:
                    return false;
            }
        }
        bool IsNumberConst(int bn) { return Out(bn).k == BNode::K::Const && Out(bn).constant.Numeric(); }
        bool IsTextColumn(int bn) {
            return Out(bn).k == BNode::K::Col && Out(bn).col->type == ColumnType::String;
        }
        bool IsTextConst(int bn) {
            return Out(bn).k == BNode::K::Const && Out(bn).constant.t == filter::VT::Text;
        }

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
                    if (!boolish(ta) || !boolish(tb)) filter::CannotPerform(filter::OpName(node.op), ta, tb);
                    return Add(std::move(out));
                }
                case Op::Is:
                case Op::IsNot:
                    out.k = node.op == Op::Is ? BNode::K::IsNull : BNode::K::IsNotNull;
                    out.a = Bind(node.left);
                    return Add(std::move(out));
                case Op::In: {
                    out.k = BNode::K::In;
                    out.a = Bind(node.left);
                    EnsureKeys(out.a);
                    for (int item : At(node.right).items) {
                        if (At(item).kind != Node::Kind::Literal)
                            filter::Fail(
                                "Only constant expressions are allowed in the expression list for the IN "
                                "operator.");
                        out.items.push_back(Bind(item));
                    }
                    return Add(std::move(out));
                }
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
                            out.op = Op::Eq;
                            out.col = left.col;
                            table.comparison_->AppendSortKey(out.pattern.Literal(), out.constKey);
                            out.col->EnsureKeys(*table.comparison_);
                        } else if (out.patternConst) {
                            out.k = BNode::K::LikeCol;
                            out.col = left.col;
                            out.col->EnsureFold(*table.comparison_);
                        }
                    }
                    return Add(std::move(out));
                }
                default: {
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
                        EnsureKeys(a);
                        EnsureKeys(b);
                    }
                    out.a = a;
                    out.b = b;
                    return Add(std::move(out));
                }
            }
        }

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
        for (const Node& n : expr.nodes)
            if (n.kind == Node::Kind::Binary && n.op == Op::Or) return false;
        std::vector<int> pending{expr.root};
        while (!pending.empty()) {
            const Node& n = expr.nodes[static_cast<std::size_t>(pending.back())];
            pending.pop_back();
            if (n.kind != Node::Kind::Binary) continue;
            if (n.op == Op::And) {
                pending.push_back(n.left);
                pending.push_back(n.right);
                continue;
            }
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

    static std::shared_ptr<const Program> Bind(const DataTable& table, const Expression& expr) {
        auto program = std::make_shared<Program>();
        program->table = &table;
        program->cmp = table.comparison_.get();
        if (expr.root < 0) return program;
        Binder binder{table, expr, *program, {}};
        program->root = binder.Bind(expr.root);
        std::string_view top = program->nodes[static_cast<std::size_t>(program->root)].staticType;
        if (top != filter::kBoolean && top != filter::kDBNull)
            filter::Fail("Filter expression '" + expr.text + "' does not evaluate to a Boolean term.");
        // Constant texts point into their own node, now that the nodes no longer move.
        for (BNode& n : program->nodes) {
            if (n.k == BNode::K::Const && n.constant.t == filter::VT::Text) {
                n.constant.s = n.constText;
                n.constant.key = n.constKey;
            }
        }
        program->columnWise = program->ColumnWiseKind(program->root);
        if (OrdersByColumns(expr)) {
            std::vector<int> columns = binder.columnsNamed;
            std::sort(columns.begin(), columns.end());
            columns.erase(std::unique(columns.begin(), columns.end()), columns.end());
            for (int c : columns)
                program->orderColumns.push_back(table.columns_[static_cast<std::size_t>(c)].get());
        }
        return program;
    }
};

namespace filter {
void RunSelect(const DataTable& table, std::string_view text, std::vector<DataRow>& out) {
    TableAccess::Run(table, text, out);
}
}  // namespace filter

}  // namespace catalogue
