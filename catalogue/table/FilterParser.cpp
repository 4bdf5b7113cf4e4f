// SPDX-License-Identifier: MIT
// The filter grammar, parsed with an operand and an operator stack the way the platform table parses it,
// so that malformed expressions fail with the same messages.
#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <shared_mutex>
#include <unordered_map>

#include "catalogue/table/DataTable.h"
#include "catalogue/table/ExpressionError.h"
#include "catalogue/table/FilterExpression.h"
#include "engine/base/AsciiText.h"

namespace catalogue::filter {

// Turns filter text into a flat vector of nodes that refer to one another by index. Run takes
// tokens from Scan and tracks in prevOperand_ whether an operand or an operator is due; the
// scanner reads the same flag to recognise a negative number. Operands wait on stack_ and
// operators on ops_ until BuildExpression folds those of sufficient priority into nodes. Finish
// folds the rest and checks the depth, and errors leave as ExpressionError. ParseCached shares
// finished expressions between threads, which is why they are const.
std::string_view OpName(Op op) {
    switch (op) {
        case Op::Or:
            return "Or";
        case Op::And:
            return "And";
        case Op::Not:
            return "Not";
        case Op::Is:
            return "Is";
        case Op::IsNot:
            return "IsNot";
        case Op::Like:
            return "Like";
        case Op::In:
            return "In";
        case Op::Eq:
            return "=";
        case Op::Ne:
            return "<>";
        case Op::Lt:
            return "<";
        case Op::Le:
            return "<=";
        case Op::Gt:
            return ">";
        case Op::Ge:
            return ">=";
        default:
            return "";
    }
}

namespace {

[[noreturn]] void Syntax(const std::string& message) {
    throw ExpressionError(ExpressionError::Kind::Syntax, message);
}
// Also raised while parsing: a call of an undefined function and a misplaced IN list are reported
// with the Evaluate kind.
[[noreturn]] void Evaluate(const std::string& message) {
    throw ExpressionError(ExpressionError::Kind::Evaluate, message);
}

// ZeroOp stands for the words null, true and false, which are literals and take no operands. Not
// is the one UnOp.
enum class Tok { Eos, Name, Number, String, LParen, RParen, Comma, BinOp, UnOp, ZeroOp };

// The limits catch different shapes. Open brackets and repeated Not pile up on ops_, which holds
// at most 100 entries besides the sentinel. A long chain such as a Or b Or c keeps ops_ short,
// because each Or folds the one before, yet its tree grows a level per term and is stopped by
// kMaxDepth.
constexpr std::size_t kMaxPendingOperators = 100;
constexpr std::size_t kMaxDepth = 1000;

// A higher number binds tighter. kPriParen lies below kPriLow, so folding down to kPriLow stops at
// the nearest open bracket, and kPriStart lies below every priority that is passed to
// BuildExpression, so the sentinel is not folded.
constexpr int kPriStart = 0, kPriParen = 2, kPriLow = 3, kPriOr = 7, kPriAnd = 8, kPriNot = 9, kPriIs = 10,
              kPriInLike = 11, kPriRel = 13;

// IsNot needs no entry of its own: the scanner yields Is and Not separately, and BuildExpression
// joins them.
int Priority(Op op) {
    switch (op) {
        case Op::Or:
            return kPriOr;
        case Op::And:
            return kPriAnd;
        case Op::Not:
            return kPriNot;
        case Op::Is:
            return kPriIs;
        case Op::Like:
        case Op::In:
            return kPriInLike;
        default:
            return kPriRel;
    }
}

struct Token {
    Tok tok = Tok::Eos;
    Op op = Op::None;
    std::size_t start = 0, end = 0;
    std::string name;  // column name or text constant
    Literal literal;
};

// Good for one Run, since Finish moves nodes_ out. The text is held as a view and must outlive the
// parser.
class Parser {
  public:
    explicit Parser(std::string_view text) : text_(text) {}

    Expression Run() {
        Expression expr;
        expr.text = std::string(text_);
        // With the sentinel at the bottom, ops_.back() is valid throughout, and a size of 1 means
        // that no operator or bracket is pending.
        PushOp({OpType::Sentinel, Op::None, kPriStart});
        for (;;) {
            Token t = Scan();
            switch (t.tok) {
                case Tok::Eos:
                    return Finish(std::move(expr));
                case Tok::Name:
                case Tok::Number:
                case Tok::String:
                case Tok::ZeroOp: {
                    // Two operands in a row, as in a b: the message quotes the second one.
                    if (prevOperand_) MissingOperator(t);
                    if (ops_.back().type == OpType::Binop && ops_.back().op == Op::In)
                        Syntax(
                            "Syntax error: The items following the IN keyword must be separated by commas "
                            "and be "
                            "enclosed in parentheses.");
                    Node n;
                    if (t.tok == Tok::Name) {
                        n.kind = Node::Kind::Column;
                        n.column = std::move(t.name);
                    } else {
                        n.kind = Node::Kind::Literal;
                        n.literal = std::move(t.literal);
                    }
                    Push(std::move(n));
                    prevOperand_ = true;
                    break;
                }
                case Tok::LParen:
                    if (!prevOperand_) {
                        // The list node goes on stack_ before its items, so it becomes the right
                        // operand of In, and AddListItem finds it directly below each finished
                        // item.
                        if (ops_.back().type == OpType::Binop && ops_.back().op == Op::In) {
                            Node list;
                            list.kind = Node::Kind::List;
                            Push(std::move(list));
                            PushOp({OpType::Call, Op::None, kPriParen});
                        } else {
                            PushOp({OpType::Paren, Op::None, kPriParen});
                        }
                    } else {
                        // A bracket straight after an operand has the form of a function call. No
                        // operator has a priority above kPriRel, so nothing is folded and the top
                        // of stack_ is the operand before the bracket. Both outcomes below throw.
                        BuildExpression(kPriRel + 1);
                        const Node& before = nodes_[static_cast<std::size_t>(stack_.back())];
                        if (before.kind != Node::Kind::Column) Syntax("Syntax error in the expression.");
                        Evaluate("The expression contains undefined function call " + before.column + "().");
                    }
                    break;
                case Tok::RParen: {
                    // Folds everything back to the open bracket. Without an operand the top may
                    // still be an operator: in (a =) it is Eq, and the message names it. An empty
                    // IN list passes here and is refused when In is folded.
                    if (prevOperand_) BuildExpression(kPriLow);
                    if (ops_.size() <= 1) Syntax("The expression has too many closing parentheses.");
                    OpInfo info = ops_.back();
                    ops_.pop_back();
                    if (!prevOperand_ && info.type != OpType::Call) MissingOperandAfter(info.op);
                    if (info.type == OpType::Call && prevOperand_) AddListItem();
                    // A closed bracket counts as an operand, so an operator may follow it.
                    prevOperand_ = true;
                    break;
                }
                case Tok::Comma:
                    if (!prevOperand_) Syntax("Syntax error: Missing operand before ',' operator.");
                    BuildExpression(kPriLow);
                    // After folding, the top is the innermost open bracket or the sentinel. A
                    // comma is accepted only directly inside an IN list.
                    if (ops_.back().type != OpType::Call) Syntax("Syntax error in the expression.");
                    AddListItem();
                    prevOperand_ = false;
                    break;
                case Tok::BinOp:
                    if (!prevOperand_)
                        Syntax("Syntax error: Missing operand before '" + std::string(OpName(t.op)) +
                               "' operator.");
                    prevOperand_ = false;
                    // Folding equal priorities too makes operators group from the left: a = b = c
                    // is (a = b) = c. In a = 1 Or b = 2 And c = 3, the And (8) folds the second =
                    // (13) but leaves Or (7) waiting, so And ends up below Or.
                    BuildExpression(Priority(t.op));
                    PushOp({OpType::Binop, t.op, Priority(t.op)});
                    break;
                case Tok::UnOp:
                    // Pushed without folding and without touching prevOperand_, which is what
                    // makes a Not Like 'b' work. Like still sees a as its left operand and, being
                    // of higher priority, is folded first, giving Not (a Like 'b').
                    PushOp({OpType::Unop, t.op, kPriNot});
                    break;
            }
        }
    }

  private:
    enum class OpType { Sentinel, Binop, Unop, Paren, Call };
    struct OpInfo {
        OpType type;
        Op op;
        int priority;
    };

    Expression Finish(Expression expr) {
        if (!prevOperand_) {
            if (ops_.size() > 1) MissingOperandAfter(ops_.back().op);
            // Root stays -1, which accepts every row.
            if (stack_.empty()) return expr;  // nothing but white space
        }
        BuildExpression(kPriLow);
        // Folding stops at an open bracket, so anything left above the sentinel was not closed.
        if (ops_.size() != 1) Syntax("The expression is missing the closing parenthesis.");
        expr.root = stack_.back();
        expr.nodes = std::move(nodes_);
        if (Depth(expr) > kMaxDepth) Syntax("Expression is too complex.");
        return expr;
    }

    // Walks with its own stack instead of recursion, so that measuring a tree that is too deep
    // cannot itself exhaust the call stack. The root counts as 1.
    static std::size_t Depth(const Expression& expr) {
        std::size_t deepest = 0;
        std::vector<std::pair<int, std::size_t>> pending{{expr.root, 1}};
        while (!pending.empty()) {
            auto [n, depth] = pending.back();
            pending.pop_back();
            deepest = std::max(deepest, depth);
            const Node& node = expr.nodes[static_cast<std::size_t>(n)];
            if (node.left >= 0) pending.push_back({node.left, depth + 1});
            if (node.right >= 0) pending.push_back({node.right, depth + 1});
            for (int item : node.items) pending.push_back({item, depth + 1});
        }
        return deepest;
    }

    [[noreturn]] void MissingOperator(const Token& t) {
        Syntax("Syntax error: Missing operand after '" + std::string(text_.substr(t.start, t.end - t.start)) +
               "' operator.");
    }
    [[noreturn]] void MissingOperandAfter(Op op) {
        Syntax("Syntax error: Missing operand after '" + std::string(OpName(op)) + "' operator.");
    }

    // Deep nesting would exhaust the stack of the evaluator's recursion: refused, as the platform refuses it.
    void PushOp(OpInfo info) {
        // Tested before the push, so the sentinel and 100 more entries fit.
        if (ops_.size() > kMaxPendingOperators) Syntax("Expression is too complex.");
        ops_.push_back(info);
    }

    // Nodes are referred to by index because nodes_ may reallocate here. A reference obtained from
    // At is not valid after a Push.
    void Push(Node n) {
        nodes_.push_back(std::move(n));
        stack_.push_back(static_cast<int>(nodes_.size()) - 1);
    }
    int Pop() {
        int n = stack_.back();
        stack_.pop_back();
        return n;
    }
    Node& At(int i) { return nodes_[static_cast<std::size_t>(i)]; }

    // The item must already be folded into a single node, with its list next on stack_.
    void AddListItem() {
        int item = Pop();
        At(stack_.back()).items.push_back(item);
    }

    // Keeps a list from becoming an operand of anything but In. In a In (1) = 2 the = binds
    // tighter than In and would take the list as its left side, so it is refused here.
    void RejectList(int node) {
        if (At(node).kind == Node::Kind::List) Evaluate("The feature not implemented. In.");
    }

    // Folds operators from the top of ops_ while their priority is at least the given one. Each
    // takes its operands from stack_ and leaves its own node there as an operand for the next.
    void BuildExpression(int priority) {
        while (ops_.back().priority >= priority) {
            OpInfo info = ops_.back();
            ops_.pop_back();
            Node n;
            if (info.type == OpType::Binop) {
                // The right operand was pushed last, so it comes off first.
                int right = Pop();
                int left = Pop();
                Op op = info.op;
                RejectList(left);
                if (op == Op::In) {
                    if (At(right).kind != Node::Kind::List || At(right).items.empty())
                        Syntax(
                            "Syntax error: The IN keyword must be followed by a non-empty list of "
                            "expressions "
                            "separated by commas, and also must be enclosed in parentheses.");
                } else {
                    RejectList(right);
                }
                // Is Not Null arrives as Is over a unary Not over null. The operator becomes IsNot
                // and right skips to the null literal; the Not node stays in nodes_ with nothing
                // referring to it. Any other right side is refused, so a Is 5 is an error.
                if (op == Op::Is) {
                    const Node& r = At(right);
                    if (r.kind == Node::Kind::Unary && r.op == Op::Not) {
                        op = Op::IsNot;
                        right = r.right;
                    }
                    const Node& rr = At(right);
                    if (rr.kind != Node::Kind::Literal || rr.literal.kind != Literal::Kind::Null)
                        Syntax(
                            "Syntax error: Invalid usage of 'Is' operator. Correct syntax: <expression> Is "
                            "[Not] "
                            "Null.");
                }
                n.kind = Node::Kind::Binary;
                n.op = op;
                n.left = left;
                n.right = right;
            } else {
                int child = Pop();
                RejectList(child);
                n.kind = Node::Kind::Unary;
                n.op = info.op;
                n.right = child;
            }
            Push(std::move(n));
        }
    }

    // --- scanner

    std::size_t Position(std::size_t index) const {
        std::size_t chars = 0;
        // Counts characters, not bytes, by skipping UTF-8 continuation bytes, and starts at 1: a
        // sign after a single é is at byte 2 but is reported at position 2, not 3.
        for (std::size_t i = 0; i < index; ++i)
            if ((static_cast<unsigned char>(text_[i]) & 0xC0) != 0x80) ++chars;
        return chars + 1;
    }

    // The offset must be inside the text, because U8_NEXT reads a byte before it checks the
    // length. Malformed UTF-8 gives a negative value, which the tests for white space and names do
    // not accept, so outside quotes and brackets it ends in InvalidToken.
    UChar32 PeekChar(std::size_t at, std::size_t& next) const {
        int32_t i = static_cast<int32_t>(at);
        UChar32 c;
        U8_NEXT(reinterpret_cast<const uint8_t*>(text_.data()), i, static_cast<int32_t>(text_.size()), c);
        next = static_cast<std::size_t>(i);
        return c;
    }

    [[noreturn]] void InvalidToken(std::size_t at) {
        std::size_t next;
        PeekChar(at, next);
        Syntax("Cannot interpret token '" + std::string(text_.substr(at, next - at)) + "' at position " +
               std::to_string(Position(at)) + ".");
    }

    // Digits are allowed here but not at the start of a name, which Scan tests separately.
    static bool IsNameChar(UChar32 c) {
        return c == '_' || (c >= '0' && c <= '9') || (c < 128 ? std::isalpha(c) != 0 : u_isalnum(c) != 0);
    }

    // Skips white space, then reads one token and leaves pos_ just behind it. At the end of the
    // text it returns Eos without moving.
    Token Scan() {
        Token t;
        std::size_t n = text_.size();
        for (;;) {
            if (pos_ >= n) break;
            std::size_t next;
            UChar32 c = PeekChar(pos_, next);
            if (c == ' ' || (c >= 0x09 && c <= 0x0D) || (c > 127 && u_isUWhiteSpace(c))) {
                pos_ = next;
                continue;
            }
            break;
        }
        t.start = pos_;
        if (pos_ >= n) {
            t.tok = Tok::Eos;
            t.end = pos_;
            return t;
        }
        char c = text_[pos_];
        auto single = [&](Tok tok, Op op, std::size_t len) {
            t.tok = tok;
            t.op = op;
            pos_ += len;
        };
        // Gives a zero character past the end, so looking one or two characters ahead needs no
        // bounds check.
        auto at = [&](std::size_t i) { return i < n ? text_[i] : '\0'; };
        auto digit = [](char ch) { return ch >= '0' && ch <= '9'; };
        switch (c) {
            case '(':
                single(Tok::LParen, Op::None, 1);
                break;
            case ')':
                single(Tok::RParen, Op::None, 1);
                break;
            case ',':
                single(Tok::Comma, Op::None, 1);
                break;
            case '=':
                single(Tok::BinOp, Op::Eq, 1);
                break;
            case '<':
                // The longer operators are tried first; otherwise <= would be read as < followed
                // by =, which lacks a left operand.
                if (at(pos_ + 1) == '=')
                    single(Tok::BinOp, Op::Le, 2);
                else if (at(pos_ + 1) == '>')
                    single(Tok::BinOp, Op::Ne, 2);
                else
                    single(Tok::BinOp, Op::Lt, 1);
                break;
            case '>':
                if (at(pos_ + 1) == '=')
                    single(Tok::BinOp, Op::Ge, 2);
                else
                    single(Tok::BinOp, Op::Gt, 1);
                break;
            case '\'':
                ScanString(t);
                break;
            case '[':
            case '`':
                ScanBracketName(t);
                break;
            case '"': {
                // Double quotes delimit nothing in this grammar. The position reported is that of
                // the closing quote if there is one: "ab" at the start of the text gives 4.
                std::size_t close = text_.find('"', pos_ + 1);
                Syntax("Cannot interpret token '\"' at position " +
                       std::to_string(close == std::string_view::npos ? Position(pos_) : Position(close)) +
                       ".");
            }
            default:
                // A minus sign only before a number where an operand is due: there is no arithmetic.
                bool negative = c == '-' && !prevOperand_ &&
                                (digit(at(pos_ + 1)) || (at(pos_ + 1) == '.' && digit(at(pos_ + 2))));
                // So a = -5 reads the constant -5, while in a -5 an operand comes before the minus
                // sign, which is then an invalid token.
                if (digit(c) || (c == '.' && digit(at(pos_ + 1))) || negative) {
                    ScanNumber(t);
                } else {
                    std::size_t next;
                    UChar32 u = PeekChar(pos_, next);
                    if (u == '_' || (u < 128 ? std::isalpha(u) != 0 : u_isalpha(u) != 0))
                        ScanBareName(t);
                    else
                        InvalidToken(pos_);
                }
        }
        t.end = pos_;
        return t;
    }

    // A doubled quote stands for one quote, so 'it''s' yields it's; a backslash has no special
    // meaning here. Copying byte by byte is sound because a quote byte cannot occur inside a
    // multi-byte UTF-8 character.
    void ScanString(Token& t) {
        std::string value;
        std::size_t i = pos_ + 1;
        for (;;) {
            if (i >= text_.size())
                Syntax("The expression contains an invalid string constant: " +
                       std::string(text_.substr(pos_)) + ".");
            if (text_[i] == '\'') {
                if (i + 1 < text_.size() && text_[i + 1] == '\'') {
                    value.push_back('\'');
                    i += 2;
                    continue;
                }
                break;
            }
            value.push_back(text_[i++]);
        }
        pos_ = i + 1;
        t.tok = Tok::String;
        t.literal.kind = Literal::Kind::String;
        t.literal.s = std::move(value);
    }

    // [name] or `name`; a backslash escapes the closing character and itself.
    void ScanBracketName(Token& t) {
        char close = text_[pos_] == '[' ? ']' : '`';
        std::string name;
        std::size_t i = pos_ + 1;
        bool closed = false;
        while (i < text_.size()) {
            char ch = text_[i];
            // A backslash before any other character is kept as it is: [a\]b] names a]b, and [a\b]
            // names a\b.
            if (ch == '\\' && i + 1 < text_.size() && (text_[i + 1] == close || text_[i + 1] == '\\')) {
                name.push_back(text_[i + 1]);
                i += 2;
                continue;
            }
            if (ch == close) {
                closed = true;
                break;
            }
            name.push_back(ch);
            ++i;
        }
        if (!closed || name.empty())
            Syntax("The expression contains invalid name: '" + std::string(text_.substr(pos_)) + "'.");
        pos_ = i + 1;
        t.tok = Tok::Name;
        t.name = std::move(name);
    }

    void ScanBareName(Token& t) {
        std::size_t i = pos_;
        while (i < text_.size()) {
            std::size_t next;
            UChar32 u = PeekChar(i, next);
            if (!IsNameChar(u)) break;
            i = next;
        }
        std::string word(text_.substr(pos_, i - pos_));
        pos_ = i;
        // Keywords match in any ASCII case, while a column name keeps its spelling. A column
        // called like a keyword can still be reached as [and], because ScanBracketName does not
        // consult this table.
        const std::string lower = engine::AsciiLower(word);
        struct Keyword {
            const char* word;
            Tok tok;
            Op op;
        };
        static const Keyword kKeywords[] = {
            {"and", Tok::BinOp, Op::And},     {"or", Tok::BinOp, Op::Or},
            {"not", Tok::UnOp, Op::Not},      {"like", Tok::BinOp, Op::Like},
            {"in", Tok::BinOp, Op::In},       {"is", Tok::BinOp, Op::Is},
            {"null", Tok::ZeroOp, Op::None},  {"true", Tok::ZeroOp, Op::None},
            {"false", Tok::ZeroOp, Op::None},
        };
        for (const Keyword& k : kKeywords) {
            if (lower == k.word) {
                t.tok = k.tok;
                t.op = k.op;
                if (k.tok == Tok::ZeroOp) {
                    t.literal.kind = lower == "null" ? Literal::Kind::Null : Literal::Kind::Bool;
                    t.literal.b = lower == "true";
                }
                return;
            }
        }
        t.tok = Tok::Name;
        t.name = std::move(word);
    }

    // Scan has already seen a digit behind any minus sign or leading dot, so there is at least one
    // digit to convert. A trailing dot, as in 5., is accepted and makes the number a decimal.
    void ScanNumber(Token& t) {
        auto digit = [&](std::size_t i) { return i < text_.size() && text_[i] >= '0' && text_[i] <= '9'; };
        std::size_t i = pos_;
        bool negative = text_[i] == '-';
        if (negative) ++i;
        bool dot = false, exponent = false;
        while (digit(i)) ++i;
        if (i < text_.size() && text_[i] == '.') {
            dot = true;
            ++i;
        }
        while (digit(i)) ++i;
        if (i < text_.size() && (text_[i] == 'e' || text_[i] == 'E')) {
            exponent = true;
            ++i;
            if (i < text_.size() && (text_[i] == '+' || text_[i] == '-')) ++i;
            // Refuses 1e and 1e+, where the exponent has no digits.
            if (!digit(i)) Syntax("Input string was not in a correct format.");
            while (digit(i)) ++i;
        }
        std::string digits(text_.substr(pos_, i - pos_));
        pos_ = i;
        // A second dot, as in 1.2.3, is reported at its own position instead of starting another
        // number.
        if (pos_ < text_.size() && text_[pos_] == '.') InvalidToken(pos_);
        t.tok = Tok::Number;
        double d = std::strtod(digits.c_str(), nullptr);
        t.literal.d = d;
        // The spelling picks the kind before the size does: 1e2 is a Double although it is whole,
        // and 1.5 is a Decimal. Without dot or exponent, 12 is an Int32, 3000000000 an Int64 and
        // 9223372036854775808 a Double. The double in d is set for all of them.
        if (exponent) {
            t.literal.kind = Literal::Kind::Double;
        } else if (dot) {
            t.literal.kind = d < 7.9e28 ? Literal::Kind::Decimal : Literal::Kind::Double;
        } else {
            // strtoull sets errno on overflow but does not clear it on success, so an old ERANGE
            // would be mistaken for a new one.
            errno = 0;
            char* end = nullptr;
            unsigned long long u = std::strtoull(digits.c_str() + (negative ? 1 : 0), &end, 10);
            // The digits are read without their sign, so a negative number may be one larger:
            // 9223372036854775808 fits with a minus sign and not without.
            unsigned long long limit = static_cast<unsigned long long>(INT64_MAX) + (negative ? 1 : 0);
            if (errno == ERANGE || u > limit) {
                t.literal.kind = Literal::Kind::Double;
            } else {
                // Subtracting in unsigned arithmetic also covers the smallest Int64, whose
                // magnitude has no positive signed counterpart to negate.
                t.literal.i = negative ? static_cast<std::int64_t>(0 - u) : static_cast<std::int64_t>(u);
                bool small = t.literal.i >= INT32_MIN && t.literal.i <= INT32_MAX;
                t.literal.kind = small ? Literal::Kind::Int32 : Literal::Kind::Int64;
            }
        }
    }

    std::string_view text_;
    std::size_t pos_ = 0;
    std::vector<Node> nodes_;
    // Indices into nodes_ of the operands that no operator has taken yet.
    std::vector<int> stack_;
    std::vector<OpInfo> ops_;
    // True once the last operand is complete, false where one is due. It separates a negative
    // number from a stray minus sign and a grouping bracket from a function call.
    bool prevOperand_ = false;
};

std::shared_mutex gCacheMutex;
// Keyed by the exact text, so a different spacing is a separate entry. The hash and the comparison
// work on a string view, which spares lookups from building a string.
std::unordered_map<std::string, std::shared_ptr<const Expression>, TextHash, std::equal_to<>> gCache;
constexpr std::size_t kCacheLimit = 4096;

}  // namespace

std::shared_ptr<const Expression> Parse(std::string_view text) {
    return std::make_shared<const Expression>(Parser(text).Run());
}

// Parsing happens between the two locks, so a long expression does not block other threads. Two
// threads may then parse the same text at once; emplace keeps the first result and the second
// thread returns its own equal one. A text that fails throws before it is stored and is parsed
// again next time.
std::shared_ptr<const Expression> ParseCached(std::string_view text) {
    {
        std::shared_lock lock(gCacheMutex);
        auto it = gCache.find(text);
        if (it != gCache.end()) return it->second;
    }
    auto parsed = Parse(text);
    std::unique_lock lock(gCacheMutex);
    // A full cache is emptied as a whole. Expressions in use survive, because their holders share
    // ownership.
    if (gCache.size() >= kCacheLimit) gCache.clear();
    gCache.emplace(std::string(text), parsed);
    return parsed;
}

}  // namespace catalogue::filter
