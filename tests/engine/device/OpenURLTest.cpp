// SPDX-License-Identifier: MIT
#include "engine/device/OpenURL.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "engine/log/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

using testing::ReadText;
using testing::ScopedEnv;
using testing::TempFolder;
using testing::WriteText;

// A stand-in launcher on PATH that writes each argument it gets on a line of its own.
class OpenURLTest : public ::testing::Test {
  protected:
    // The script writes to args.txt beside itself, one line per argument, so an address split in
    // two would show as two lines. It needs only the absolute /bin/sh and shell built-ins, because
    // PATH holds nothing but this folder while the test runs.
    void InstallLauncher() {
        const auto script = bin / "xdg-open";
        WriteText(script, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" +
                              (bin / "args.txt").string() + "\"\n");
        ::chmod(script.c_str(), 0755);
    }
    std::string Arguments() const { return ReadText(bin / "args.txt"); }

    TempFolder bin;
    // Declared after bin because members are initialised in order and this one needs the folder's
    // path. Replacing PATH as a whole also hides an xdg-open installed on the machine.
    ScopedEnv path{"PATH", bin.path().string()};
};

TEST_F(OpenURLTest, AnHttpsAddressReachesTheLauncherAsOneArgument) {
    InstallLauncher();
    LogCapture log;
    ASSERT_TRUE(OpenURL::Open("https://example.com/terms?lang=en#top"));
    // The launcher is a separate process, so args.txt may only be read once it has finished.
    OpenURL::WaitForLaunches();
    EXPECT_EQ(Arguments(), "https://example.com/terms?lang=en#top\n");
    EXPECT_EQ(log.Count(LogType::Error), 0);
}

TEST_F(OpenURLTest, ShellCharactersInTheAddressAreNotInterpreted) {
    InstallLauncher();
    // ${IFS} expands to white space in a shell, so the command needs no literal space in the
    // address. Any shell parsing would change the text that the launcher records.
    const std::string url = "https://example.com/a;b&c|d$(touch${IFS}pwned)`id`'\"";
    ASSERT_TRUE(OpenURL::Open(url));
    OpenURL::WaitForLaunches();
    EXPECT_EQ(Arguments(), url + "\n");
    EXPECT_FALSE(std::filesystem::exists(bin / "pwned"));
}

struct Refusal {
    const char* url;
};

class OpenURLRefusalTest : public OpenURLTest, public ::testing::WithParamInterface<Refusal> {};

// The launcher is installed although it must not run: a refusal is then distinct from a missing
// launcher, and the absence of args.txt shows that nothing was started.
TEST_P(OpenURLRefusalTest, IsLoggedAndStartsNothing) {
    InstallLauncher();
    const std::string url = GetParam().url;
    LogCapture log;
    EXPECT_FALSE(OpenURL::Open(url));
    // A launcher started by mistake would be finished by here, so the check for args.txt cannot
    // pass merely by being early.
    OpenURL::WaitForLaunches();
    EXPECT_TRUE(log.Contains("OpenURL refused \"" + url + "\": only https addresses are opened."));
    EXPECT_FALSE(std::filesystem::exists(bin / "args.txt"));
}

// Besides other schemes, the list holds text that a launcher could read as an option, addresses
// with an empty host or an empty user part, and white space before, inside and after the host.
INSTANTIATE_TEST_SUITE_P(Addresses, OpenURLRefusalTest,
                         ::testing::Values(Refusal{"http://example.com"}, Refusal{"file:///etc/passwd"},
                                           Refusal{"javascript:alert(1)"}, Refusal{"--help"}, Refusal{""},
                                           Refusal{"https://"}, Refusal{"https:///path"},
                                           Refusal{"https://@example.com"}, Refusal{"https://exa mple.com"},
                                           Refusal{"https://example.com/\n--new-window"},
                                           Refusal{" https://example.com"}, Refusal{"ftp://example.com"}));

TEST_F(OpenURLTest, TheSchemeIsMatchedWithoutRegardToCase) {
    EXPECT_TRUE(OpenURL::IsAllowed("HTTPS://Example.com"));
    EXPECT_TRUE(OpenURL::IsAllowed("https://example.com:8443"));
}

// InstallLauncher is not called, so PATH names an empty folder and the lookup itself must fail.
TEST_F(OpenURLTest, AMissingLauncherIsAnError) {
    LogCapture log;
    EXPECT_FALSE(OpenURL::Open("https://example.com"));
    EXPECT_TRUE(log.Contains("OpenURL cannot open \"https://example.com\": xdg-open was not found."));
}

TEST_F(OpenURLTest, ALauncherThatIsNotExecutableCountsAsMissing) {
    // The file has the right name but mode 0644 gives it no execute bit, so finding the name on
    // PATH is not enough.
    WriteText(bin / "xdg-open", "not a program");
    ::chmod((bin / "xdg-open").c_str(), 0644);
    LogCapture log;
    EXPECT_FALSE(OpenURL::Open("https://example.com"));
    EXPECT_TRUE(log.ContainsSubstring("xdg-open was not found"));
}

}  // namespace
}  // namespace engine
