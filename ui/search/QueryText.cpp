// SPDX-License-Identifier: MIT
#include "ui/search/QueryText.h"

#include <cctype>
#include <charconv>
#include <memory>

#include "catalogue/table/ExpressionError.h"
#include "catalogue/table/FilterExpression.h"
#include "content/localization/CompositeFormat.h"
#include "engine/base/AsciiText.h"

namespace ui::search {
namespace {

using catalogue::filter::Expression;
using catalogue::filter::Literal;
using catalogue::filter::Node;
using catalogue::filter::Op;

// How tightly a printed piece holds together, loosest first: a piece goes in parentheses where its
// place needs a tighter one.
enum Level : int { kOr = 1, kAnd, kNot, kIs, kLike, kRel, kOperand };

// Turns typed text and parsed expressions into text of the card filter language. FillTypedText
// asks ItemIsLikePattern where the typed text will stand, then escapes it with LikePatternText or
// QuotedText before formatting. NegatedQuery parses an expression and has Printer walk its nodes
// by index, Negate writing the opposite of a node and Print the node as it is. Each printed piece
// carries its level, from which the place it goes into decides whether it needs parentheses.
struct Printed {
    std::string text;
    int level;
};

// An equal level stays bare: an OR piece put where kAnd is needed becomes "(a OR b)", while an AND
// piece goes in unchanged.
std::string Wrapped(const Printed& p, int need) {
    return p.level < need ? "(" + p.text + ")" : p.text;
}

// Writes the shortest text that reads back as the same value, then adds the mark if the form needs
// it: 2 becomes "2.0" as a decimal and "2e0" as a double, and a double 2.5 becomes "2.5e0".
std::string Number(double value, const char* mark) {
    char buffer[64];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    std::string text(buffer, end);
    // The kind of a number literal follows from its form: keep a decimal a decimal, a double a double.
    if (text.find_first_of(".eE") == std::string::npos ||
        (*mark == 'e' && text.find_first_of("eE") == std::string::npos))
        text += mark;
    return text;
}

class Printer {
  public:
    explicit Printer(const Expression& e) : e_(e) {}

    Printed Print(int i) const {
        const Node& n = At(i);
        switch (n.kind) {
            case Node::Kind::Literal:
                return {LiteralText(n.literal), kOperand};
            case Node::Kind::Column:
                return {ColumnText(n.column), kOperand};
            case Node::Kind::List: {
                // The list brings its own parentheses, so it counts as an operand; an item that is
                // an OR gets a further pair.
                std::string text = "(";
                for (size_t k = 0; k < n.items.size(); ++k)
                    text += (k ? ", " : "") + Wrapped(Print(n.items[k]), kOr + 1);
                return {text + ")", kOperand};
            }
            case Node::Kind::Unary:
                return PrintNot(n.right);
            case Node::Kind::Binary:
                return PrintBinary(n);
        }
        return {"", kOperand};
    }

    // Pushes the negation down to the operands: "[a] = 1 AND [b] IS NULL" becomes "NOT [a] = 1 OR
    // [b] IS NOT NULL".
    Printed Negate(int i) const {
        const Node& n = At(i);
        // Two negations cancel out, so the operand is printed plainly with its own level.
        if (n.kind == Node::Kind::Unary && n.op == Op::Not) return Print(n.right);
        if (n.kind != Node::Kind::Binary) return {"NOT " + Wrapped(Print(i), kNot), kNot};
        switch (n.op) {
            case Op::Or:
                // A negated AND comes back as an OR and needs parentheses here: "[a] AND [b] OR
                // [c]" becomes "(NOT [a] OR NOT [b]) AND NOT [c]".
                return {Wrapped(Negate(n.left), kAnd) + " AND " + Wrapped(Negate(n.right), kAnd), kAnd};
            case Op::And:
                // OR is the loosest level, so both sides can stand bare whatever they turn into.
                return {Negate(n.left).text + " OR " + Negate(n.right).text, kOr};
            case Op::Is:
                return {Wrapped(Print(n.left), kIs + 1) + " IS NOT NULL", kIs};
            case Op::IsNot:
                return {Wrapped(Print(n.left), kIs + 1) + " IS NULL", kIs};
            case Op::Like:
            case Op::In:
                return PrintNot(i);
            default:
                // A comparison keeps its operator and goes under NOT; it is not turned into the
                // opposite operator.
                return {"NOT " + Wrapped(Print(i), kNot), kNot};
        }
    }

  private:
    const Node& At(int i) const { return e_.nodes[static_cast<size_t>(i)]; }

    // NOT over a LIKE or an IN reads as "a NOT LIKE b", "a NOT IN (...)".
    Printed PrintNot(int child) const {
        const Node& c = At(child);
        if (c.kind == Node::Kind::Binary && (c.op == Op::Like || c.op == Op::In)) {
            const char* word = c.op == Op::Like ? " NOT LIKE " : " NOT IN ";
            // The level is kNot although the word sits in the middle, so the piece stands bare in
            // an AND but gets parentheses as an operand of a comparison.
            return {Wrapped(Print(c.left), kLike + 1) + word + Wrapped(Print(c.right), kLike + 1), kNot};
        }
        return {"NOT " + Wrapped(Print(child), kNot), kNot};
    }

    Printed PrintBinary(const Node& n) const {
        switch (n.op) {
            case Op::Or:
                // Both sides accept their own level, so nested ORs print flat; regrouping them
                // does not change the result. AND below works the same way.
                return {Wrapped(Print(n.left), kOr) + " OR " + Wrapped(Print(n.right), kOr), kOr};
            case Op::And:
                return {Wrapped(Print(n.left), kAnd) + " AND " + Wrapped(Print(n.right), kAnd), kAnd};
            case Op::Is:
                return {Wrapped(Print(n.left), kIs + 1) + " IS NULL", kIs};
            case Op::IsNot:
                return {Wrapped(Print(n.left), kIs + 1) + " IS NOT NULL", kIs};
            case Op::Like:
            case Op::In: {
                const char* word = n.op == Op::Like ? " LIKE " : " IN ";
                return {Wrapped(Print(n.left), kLike + 1) + word + Wrapped(Print(n.right), kLike + 1), kLike};
            }
            default:
                // Only the right side needs a tighter level, which keeps the grouping from the
                // left: "(a = b) = c" prints as "a = b = c", but "a = (b = c)" keeps its
                // parentheses.
                return {Wrapped(Print(n.left), kRel) + " " + std::string(catalogue::filter::OpName(n.op)) +
                            " " + Wrapped(Print(n.right), kRel + 1),
                        kRel};
        }
    }

    static std::string LiteralText(const Literal& l) {
        switch (l.kind) {
            case Literal::Kind::Null:
                return "NULL";
            case Literal::Kind::Bool:
                return l.b ? "TRUE" : "FALSE";
            case Literal::Kind::Int32:
            case Literal::Kind::Int64:
                return std::to_string(l.i);
            case Literal::Kind::Decimal:
                return Number(l.d, ".0");
            case Literal::Kind::Double:
                return Number(l.d, "e0");
            case Literal::Kind::String:
                return std::string("'").append(QuotedText(l.s)).append("'");
        }
        return "NULL";
    }

    static std::string ColumnText(const std::string& name) {
        std::string text = "[";
        for (char c : name) {
            // A closing bracket in the name would end it early, so it is escaped, and so is the
            // backslash itself: a]b is written as [a\]b].
            if (c == ']' || c == '\\') text += '\\';
            text += c;
        }
        return text + "]";
    }

    // Held by reference, so the expression must outlive the printer; in NegatedQuery the shared
    // pointer sees to that.
    const Expression& e_;
};

}  // namespace

std::string QuotedText(std::string_view typed) {
    std::string out;
    out.reserve(typed.size());
    for (char c : typed) {
        if (c == '\'') out += '\'';
        out += c;
    }
    return out;
}

std::string LikePatternText(std::string_view typed) {
    std::string out;
    // Room for two bracketed characters, each of which adds two; longer results just grow the
    // string.
    out.reserve(typed.size() + 4);
    for (char c : typed) {
        // A typed "50%" becomes "50[%]". A closing bracket needs no such treatment and passes
        // through as it is.
        if (c == '%' || c == '*' || c == '[') {
            out += '[';
            out += c;
            out += ']';
        } else if (c == '\'') {
            out += "''";
        } else {
            out += c;
        }
    }
    return out;
}

// One pass tracks whether it is inside quotes and which word came before them. In "[{0}_name] LIKE
// '%{1}%'" the column name is skipped, LIKE is remembered when the quote opens, and item 1 is
// found inside it, so the answer is true; after "=" it would be false.
bool ItemIsLikePattern(std::string_view format, int index) {
    std::string word, lastWord;
    bool inQuote = false, quoteIsLike = false;
    for (size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if (c == '{') {
            // A doubled brace stands for a literal one and opens no item.
            if (i + 1 < format.size() && format[i + 1] == '{') {
                ++i;
                continue;
            }
            size_t at = i + 1, end = at;
            while (end < format.size() && std::isdigit(static_cast<unsigned char>(format[end]))) ++end;
            int item = -1;
            std::from_chars(format.data() + at, format.data() + end, item);
            // Without digits after the brace no item was read, which the first test rules out even
            // for an index of -1.
            if (end > at && item == index && inQuote && quoteIsLike) return true;
            const size_t close = format.find('}', i);
            if (close == std::string_view::npos) return false;
            i = close;
            continue;
        }
        if (inQuote) {
            if (c == '\'') {
                // A doubled quote belongs to the value, so the second one is stepped over and the
                // value stays open.
                if (i + 1 < format.size() && format[i + 1] == '\'')
                    ++i;
                else
                    inQuote = false;
            }
            continue;
        }
        if (c == '[') {
            // A column name: a backslash escapes the closing bracket.
            for (++i; i < format.size() && format[i] != ']'; ++i)
                if (format[i] == '\\') ++i;
            continue;
        }
        if (std::isalpha(static_cast<unsigned char>(c))) {
            word += engine::AsciiUpper(c);
            continue;
        }
        // A word ends at the first character that is not a letter, before that character is looked
        // at, so LIKE is known even when the quote follows it directly.
        if (!word.empty()) lastWord = std::move(word), word.clear();
        if (c == '\'') {
            inQuote = true;
            quoteIsLike = lastWord == "LIKE";
        } else if (!std::isspace(static_cast<unsigned char>(c))) {
            // Spaces leave the remembered word alone, while a sign such as "=" drops it, so a
            // later quote no longer counts as a LIKE value.
            lastWord.clear();
        }
    }
    return false;
}

std::string FillTypedText(std::string_view format, std::string_view languageTag, std::string_view typed) {
    const std::string tag = engine::AsciiUpper(languageTag);
    // The form is chosen once for the whole format: a single {1} inside a LIKE value makes the
    // text a pattern wherever {1} occurs.
    const std::string text = ItemIsLikePattern(format, 1) ? LikePatternText(typed) : QuotedText(typed);
    return content::CompositeFormat::Format(format, {tag, text});
}

std::string NegatedQuery(std::string_view expression) {
    std::shared_ptr<const Expression> parsed;
    try {
        parsed = catalogue::filter::ParseCached(expression);
    } catch (const catalogue::ExpressionError&) {
        return "NOT (" + std::string(expression) + ")";
    }
    if (parsed->root < 0) return "FALSE";  // the empty expression holds for every card
    // The level is dropped here and the text may be a bare OR, so a caller joining it to other
    // pieces with AND must add parentheses.
    return Printer(*parsed).Negate(parsed->root).text;
}

std::string JoinNonEmpty(const std::vector<std::string>& pieces, std::string_view separator) {
    std::string out;
    for (const std::string& piece : pieces) {
        if (piece.empty()) continue;
        // The separator goes in only once something has been kept: "a", "" and "b" joined by " AND
        // " give "a AND b", and nothing but empty pieces gives an empty string.
        if (!out.empty()) out += separator;
        out += piece;
    }
    return out;
}

}  // namespace ui::search
