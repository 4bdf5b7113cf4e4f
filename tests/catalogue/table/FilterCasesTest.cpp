// SPDX-License-Identifier: MIT
// Runs the committed table of filter cases (answers of the reference data table) against ours.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "catalogue/table/DataTable.h"
#include "tests/catalogue/table/TableFixture.h"

namespace catalogue {
namespace {

using testfix::Split;
using testfix::Unescape;

// Replays recorded requests against the table and compares the answers as text. LoadCases reads
// cases.tsv and, where differences.tsv has an entry for the same request, puts that entry's answer
// in place of the recorded one. The test sends "select" requests to RunSelect, which reuses one
// table per culture, and the others to RunKey, which builds a new table from the listed ids. Both
// answer in the form of Case::expected, so plain string equality decides.
struct Case {
    int line = 0;
    std::vector<std::string> request;  // kind, culture, text, lookup
    std::string expected;              // "rows\t..." or "error\t<message>"
    std::string reason;                // set when ours knowingly differs
};

// Uses the fields as they stand in the files, still escaped, so the same request gives the same
// key in both.
std::string RequestKey(const std::vector<std::string>& f) {
    return f[0] + "\t" + f[1] + "\t" + f[2] + "\t" + f[3];
}

std::vector<Case> LoadCases() {
    std::map<std::string, std::pair<std::string, std::string>> differences;
    {
        std::ifstream in(testfix::FixturePath("differences.tsv"));
        std::string line;
        while (std::getline(in, line)) {
            if (line.empty() || line[0] == '#') continue;
            auto f = Split(line);
            std::vector<std::string> request(f.begin(), f.begin() + 4);
            std::string result;
            // Field 4 is the reason and the rest is the answer, which may itself hold tabs:
            // "rows", "a,b", "a" in fields 5 to 7 become "rows\ta,b\ta".
            for (std::size_t i = 5; i < f.size(); ++i) result += (i > 5 ? "\t" : "") + f[i];
            differences[RequestKey(request)] = {result, f[4]};
        }
    }
    std::vector<Case> cases;
    std::set<std::string> used;
    std::ifstream in(testfix::FixturePath("cases.tsv"));
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
        ++n;
        auto f = Split(line);
        Case c;
        c.line = n;
        c.request.assign(f.begin(), f.begin() + 4);
        // For rows, field 5 lists the ids and may be absent, and field 6 is the lookup's answer.
        // For an error, field 6 is the message.
        if (f[4] == "rows") {
            c.expected = "rows\t" + (f.size() > 5 ? f[5] : std::string());
            if (f.size() > 6) c.expected += "\t" + f[6];
        } else {
            c.expected = "error\t" + f[6];
        }
        auto d = differences.find(RequestKey(c.request));
        if (d != differences.end()) {
            c.expected = d->second.first;
            c.reason = d->second.second;
            used.insert(d->first);
        }
        cases.push_back(std::move(c));
    }
    // An entry whose request no longer occurs in cases.tsv would otherwise go unnoticed.
    for (const auto& [key, unused] : differences)
        if (!used.count(key)) ADD_FAILURE() << "difference without a case: " << key;
    return cases;
}

std::string Join(const std::vector<DataRow>& rows, int column) {
    std::string s;
    for (std::size_t i = 0; i < rows.size(); ++i) s += (i ? "," : "") + rows[i].Text(column);
    return s;
}

std::string RunSelect(const std::string& culture, const std::string& text) {
    // Sharing a table between cases works because they only query it; a case that wrote to it
    // would change later answers.
    static std::map<std::string, std::unique_ptr<DataTable>> tables;
    auto& table = tables[culture];
    if (!table) table = testfix::LoadFixtureTable(culture);
    try {
        return "rows\t" + Join(table->Select(Unescape(text)), table->ColumnIndex("cardID"));
    } catch (const ExpressionError& e) {
        return std::string("error\t") + e.what();
    }
}

std::string RunKey(const std::string& culture, const std::string& ids, const std::string& lookup) {
    DataTable table(TextComparison::ForLocale(culture));
    int id = table.AddColumn("cardID", ColumnType::String);
    std::stringstream in(ids);
    std::string one;
    while (std::getline(in, one, '|')) {
        // A null id is left unloaded, but its row is still closed and counted.
        if (one != "\\N") table.LoadString(id, Unescape(one));
        table.EndRow();
    }
    try {
        table.SetPrimaryKey("cardID");
    } catch (const ConstraintError& e) {
        return std::string("error\t") + e.what();
    }
    // The empty filter returns key order, so this also checks how the culture sorts the ids.
    std::string result = "rows\t" + Join(table.Select(""), id);
    if (lookup != "-") {
        auto found = table.Find(Unescape(lookup));
        // Reports the stored id, not the text looked up, so it shows which row matched.
        result += "\t" + (found ? found->Text(id) : std::string("\\N"));
    }
    return result;
}

TEST(FilterCases, MatchTheReferenceTableOrTheirNotedDifference) {
    auto cases = LoadCases();
    // A file that can't be opened yields no cases, and the loop below would then pass without
    // checking anything.
    ASSERT_GT(cases.size(), 100u);
    // CC_FILTER_DIFFERENCES=FILE writes the cases where ours differs, in the form of differences.tsv.
    const char* dump = std::getenv("CC_FILTER_DIFFERENCES");
    std::ofstream differences;
    if (dump) differences.open(dump);
    for (const Case& c : cases) {
        std::string ours = c.request[0] == "select" ? RunSelect(c.request[1], c.request[2])
                                                    : RunKey(c.request[1], c.request[2], c.request[3]);
        // Noted differences are already part of expected, so the dump holds only new or changed
        // ones; "?" marks those that still need a reason.
        if (dump && ours != c.expected)
            differences << RequestKey(c.request) << "\t" << (c.reason.empty() ? "?" : c.reason) << "\t"
                        << ours << "\n";
        EXPECT_EQ(ours, c.expected) << "cases.tsv line " << c.line << " (" << c.request[1]
                                    << "): " << c.request[2]
                                    << (c.reason.empty() ? "" : "\n  noted difference: " + c.reason);
    }
}

}  // namespace
}  // namespace catalogue
