// SPDX-License-Identifier: MIT
#include "core/util/CSVParser.h"

#include <gtest/gtest.h>

namespace {

using Rows = CSVParser::Rows;

// One text and the rows it must split into. The label becomes part of the test's name, so it has
// to be unique and made of letters and digits.
struct CsvCase {
    const char* label;
    std::string text;
    Rows rows;
};

class CSVParserCases : public ::testing::TestWithParam<CsvCase> {};

TEST_P(CSVParserCases, SplitsAsExpected) {
    EXPECT_EQ(CSVParser::LoadFromString(GetParam().text), GetParam().rows);
}

// Quotes switch quoting on and off even inside a cell, so ab"c,d"e is the single cell abc,de.
// Carriage returns are dropped, within quotes too. A text that ends in a comma, line feed or
// closing quote yields one more row holding an empty cell, whereas a comma before a line feed adds
// the empty cell to its own row.
INSTANTIATE_TEST_SUITE_P(
    Texts, CSVParserCases,
    ::testing::Values(CsvCase{"TwoRows", "a,b,\nc,d", {{"a", "b", ""}, {"c", "d"}}},
                      CsvCase{"PlainRows", "a,b\nc,d", {{"a", "b"}, {"c", "d"}}},
                      CsvCase{"Empty", "", {{""}}}, CsvCase{"TrailingLineFeed", "a,b\n", {{"a", "b"}, {""}}},
                      CsvCase{"TrailingComma", "a,b,", {{"a", "b"}, {""}}},
                      CsvCase{"QuotedComma", "\"x,y\",z", {{"x,y", "z"}}},
                      CsvCase{"QuotedLineFeed", "\"line\none\",2", {{"line\none", "2"}}},
                      CsvCase{"DoubledQuote", "\"say \"\"hi\"\"\",b", {{"say \"hi\"", "b"}}},
                      CsvCase{"ClosingQuoteEndsText", "a,\"b\"", {{"a", "b"}, {""}}},
                      CsvCase{"CarriageReturnLineFeed", "a,b\r\nc,d\r\n", {{"a", "b"}, {"c", "d"}, {""}}},
                      CsvCase{"CarriageReturnInsideQuotes", "\"a\rb\"\nc", {{"ab"}, {"c"}}},
                      CsvCase{"QuoteInTheMiddleOfACell", "ab\"c,d\"e", {{"abc,de"}}},
                      CsvCase{"EmptyCells", ",,\n", {{"", "", ""}, {""}}},
                      CsvCase{"MultiByteText", "カード,é\n", {{"カード", "é"}, {""}}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(CSVParserTest, LoadFromFileParsesTheTextItIsGiven) {
    // The argument is the CSV text itself, not a path.
    EXPECT_EQ(CSVParser::LoadFromFile("id,name\n1,x"), (Rows{{"id", "name"}, {"1", "x"}}));
}

}  // namespace
