// SPDX-License-Identifier: MIT
#include "app/cli/AppOptions.h"

#include <gtest/gtest.h>

namespace app {
namespace {

// Feeds argument lists to ParseOptions and checks the options and the error text that come back
// together in one result. An empty error means the whole command line was accepted, so the tests
// settle that before they look at the options. The usage text and the turning of a content folder
// into an address are checked on their own, without parsing.
TEST(AppOptions, ReadsEveryOption) {
    const auto parsed = ParseOptions({"--headless", "--seconds", "2.5", "--data-dir", "/tmp/d", "--script",
                                      "s.txt", "--content", "c", "--screenshot", "out.png", "--camera",
                                      "synthetic:card.png", "--development"});
    // Stops the test on a parse error, because seconds is dereferenced below and may hold nothing
    // then.
    ASSERT_EQ(parsed.error, "");
    EXPECT_TRUE(parsed.options.headless);
    EXPECT_DOUBLE_EQ(*parsed.options.seconds, 2.5);
    EXPECT_EQ(parsed.options.dataDir, "/tmp/d");
    EXPECT_EQ(parsed.options.scriptFile, "s.txt");
    EXPECT_EQ(parsed.options.content, "c");
    EXPECT_EQ(parsed.options.screenshot, "out.png");
    EXPECT_EQ(parsed.options.camera, "synthetic:card.png");
    EXPECT_TRUE(parsed.options.development);
}

TEST(AppOptions, NothingGivenMeansAWindowedRunWithoutScreenshot) {
    const auto parsed = ParseOptions({});
    ASSERT_EQ(parsed.error, "");
    EXPECT_FALSE(parsed.options.headless);
    // Tests whether a value is present at all, so a run without a limit differs from one given 0
    // seconds.
    EXPECT_FALSE(parsed.options.seconds);
    EXPECT_EQ(parsed.options.screenshot, "");
    EXPECT_FALSE(parsed.options.help);
    EXPECT_FALSE(parsed.options.development);
}

TEST(AppOptions, UsageNamesEveryOption) {
    for (const char* option : {"--headless", "--seconds", "--data-dir", "--script", "--content",
                               "--screenshot", "--development", "--help"})
        EXPECT_NE(UsageText().find(option), std::string::npos) << option;
    EXPECT_NE(UsageText().find("package cache in DIR/cache"), std::string::npos);
}

TEST(AppOptions, ContentFolderBecomesAFileAddressAndUrlsStay) {
    EXPECT_EQ(ContentAddress("http://127.0.0.1:8080/content/"), "http://127.0.0.1:8080/content/");
    EXPECT_EQ(ContentAddress("/srv/content"), "file:///srv/content/");
    // The parent step is resolved, so /srv/content/../tree/ becomes /srv/tree/, and the slash
    // already at the end is not doubled.
    EXPECT_EQ(ContentAddress("/srv/content/../tree/"), "file:///srv/tree/");
    EXPECT_EQ(ContentAddress("/srv/my content"), "file:///srv/my%20content/");
}

TEST(AppOptions, RejectsBadCommandLinesWithAClearMessage) {
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    // A number must fill the whole argument, so 2x fails although it starts with 2, and -1 fails
    // for being negative. In the last case a valid option comes first and must not hide the error
    // after it.
    const Case cases[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"--seconds"}, "option --seconds needs a value"},
        {{"--seconds", "abc"}, "--seconds needs a number of seconds, not 'abc'"},
        {{"--seconds", "-1"}, "--seconds needs a number of seconds, not '-1'"},
        {{"--seconds", "2x"}, "--seconds needs a number of seconds, not '2x'"},
        {{"--data-dir"}, "option --data-dir needs a value"},
        {{"--headless", "--screenshot"}, "option --screenshot needs a value"},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseOptions(c.args).error, c.error);
}

}  // namespace
}  // namespace app
