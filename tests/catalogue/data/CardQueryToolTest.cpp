// SPDX-License-Identifier: MIT
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "StreamFixtures.h"
#include "tests/support/TempFolder.h"

// Runs the card query program as a separate process on table files written to a temporary folder
// and checks its exit status, standard output and standard error. Each test serialises a table
// with the card table writer, passes the file path and an expression to Query, and compares the
// captured text exactly. Both output streams go to fixed file names in the fixture's folder, so a
// run replaces what the run before it left there.
extern char** environ;

namespace catalogue {
namespace {

using namespace DataAccess::testing;
namespace fs = std::filesystem;

// The status stays -1 when the process could not be started or did not exit normally, so it never
// equals an exit code the tests expect.
struct ToolRun {
    int status = -1;
    std::string out, err;
};

class CardQueryTool : public ::testing::Test {
  protected:
    // The stream is a temporary that is destroyed at the end of its statement, so the bytes are
    // flushed and the file is closed before the path is handed to another process.
    std::string WriteFile(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        const fs::path path = dir_ / name;
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return path.string();
    }

    // A file that cannot be opened reads as an empty string, the same as an empty file.
    static std::string Slurp(const fs::path& path) {
        std::ifstream in(path);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    ToolRun Query(std::vector<std::string> args) {
        const std::string out = (dir_ / "out.txt").string(), err = (dir_ / "err.txt").string();
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // The program path goes in first because argv below holds raw pointers into these strings;
        // inserting afterwards could move them and leave the pointers dangling.
        args.insert(args.begin(), CARDQUERY_PATH);
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        // posix_spawn finds the end of the argument list by this null pointer. No shell is
        // involved, so spaces, quotes and percent signs in an expression arrive as one argument.
        argv.push_back(nullptr);
        pid_t pid = 0;
        ToolRun run;
        if (posix_spawn(&pid, CARDQUERY_PATH, &actions, nullptr, argv.data(), environ) == 0) {
            int status = 0;
            // The output files are complete only once the child has ended, so this wait has to
            // come before they are read.
            waitpid(pid, &status, 0);
            run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        posix_spawn_file_actions_destroy(&actions);
        run.out = Slurp(out);
        run.err = Slurp(err);
        return run;
    }

    // Members are initialised in declaration order and dir_ reads folder_, so folder_ must stay
    // first.
    engine::testing::TempFolder folder_;
    const fs::path dir_ = folder_.path();
};

// The rows are deliberately out of order, and ALP1_9 has a null second cell; the expected outputs
// below leave that card out.
CardTableData Sample() {
    return CardTable("ALP1_en", {{std::string("ALP1_3"), std::string("3"), std::string("0G")},
                                 {std::string("ALP1_1"), std::string("1"), std::string("1G")},
                                 {std::string("ALP1_12a"), std::string("12a"), std::string("0")},
                                 {std::string("ALP1_2"), std::string("2"), std::string("I")},
                                 {std::string("ALP1_9"), NullCell{}, std::string("G")}});
}

TEST_F(CardQueryTool, PrintsTheSelectedCardIdsInResultOrder) {
    const std::string file = WriteFile("alp1.bytes", cardtables::WriteCardTable(Sample()));
    // ALP1_9 also has a G in its format, yet only ALP1_1 and ALP1_3 are expected.
    const ToolRun like = Query({file, "[EN Format] LIKE '%G%'"});
    EXPECT_EQ(like.status, 0);
    EXPECT_EQ(like.out, "ALP1_1\nALP1_3\n");
    EXPECT_EQ(like.err, "");

    // An empty expression selects without a filter. The ids come back in text order, so ALP1_12a
    // stands before ALP1_2.
    const ToolRun all = Query({file, ""});
    EXPECT_EQ(all.out, "ALP1_1\nALP1_12a\nALP1_2\nALP1_3\n");

    // A comparison with a constant orders by the compared column, ties in stream order.
    auto owned = Sample();
    const int quantities[] = {2, 0, 1, 0, 5};
    // Quantities follow the row order: ALP1_3 gets 2, ALP1_1 gets 0, ALP1_12a gets 1 and ALP1_2
    // gets 0. The two zeros tie and keep their stream order, giving 1, 2, 12a, 3.
    for (std::size_t i = 0; i < owned.rows.size(); ++i) owned.rows[i][4] = std::int32_t{quantities[i]};
    const std::string ownedFile = WriteFile("owned.bytes", cardtables::WriteCardTable(owned));
    EXPECT_EQ(Query({ownedFile, "[quantity] >= 0"}).out, "ALP1_1\nALP1_2\nALP1_12a\nALP1_3\n");

    // A query that matches nothing is a success with empty output, not an error.
    const ToolRun none = Query({file, "[EN Format] = 'X'"});
    EXPECT_EQ(none.status, 0);
    EXPECT_EQ(none.out, "");
}

TEST_F(CardQueryTool, FailuresPrintTheErrorAndExitWithOne) {
    const std::string file = WriteFile("alp1.bytes", cardtables::WriteCardTable(Sample()));
    auto dupTable = Sample();
    dupTable.rows.push_back(dupTable.rows[0]);
    const std::string dup = WriteFile("dup.bytes", cardtables::WriteCardTable(dupTable));
    auto cutBytes = cardtables::WriteCardTable(Sample());
    // The marker, name length and seven-letter name take 9 bytes and the column count 4 more, so a
    // cut at 20 falls inside the column list.
    cutBytes.resize(20);
    const std::string cut = WriteFile("cut.bytes", cutBytes);

    struct Case {
        std::vector<std::string> args;
        std::string err;
    };
    const Case cases[] = {
        {{file, "[nope] = 1"}, "Cannot find column [nope].\n"},
        {{file, "[EN Format] LIKE '%0%1%'"},
         "Error in Like operator: the string pattern '%0%1%' is invalid.\n"},
        {{dup, ""}, "Duplicate card IDs found in table ALP1_en:\nALP1_3 is found 2 times.\n\n"},
        {{cut, ""}, "Unable to read beyond the end of the stream.\n"},
        {{(dir_ / "missing.bytes").string(), ""}, "cannot open " + (dir_ / "missing.bytes").string() + "\n"},
        {{file}, "usage: cardquery TABLE_FILE EXPRESSION\n"},
    };
    for (const auto& c : cases) {
        const ToolRun run = Query(c.args);
        EXPECT_EQ(run.status, 1) << c.err;
        EXPECT_EQ(run.err, c.err);
        // A failing run must leave standard output empty, so a caller never mistakes an error for
        // a card id.
        EXPECT_EQ(run.out, "");
    }
}

}  // namespace
}  // namespace catalogue
