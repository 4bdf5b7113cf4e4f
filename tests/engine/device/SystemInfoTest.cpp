// SPDX-License-Identifier: MIT
#include "engine/device/SystemInfo.h"

#include <gtest/gtest.h>

#include "engine/device/BuildFlags.h"
#include "engine/device/Permissions.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

using testing::TempFolder;
using testing::WriteText;

// Checks what is reported about the machine by giving SystemInfo a temporary folder as its file
// system root. Tests write small files below it at the paths they have under the real root, then
// query SystemInfo, and a file that is not written stands for missing information. The teardown
// clears the root, since it is shared by the whole process and a later test reads the real
// machine. The remaining tests switch process-wide settings, build flags and permissions, and put
// them back by hand.
class SystemInfoTest : public ::testing::Test {
  protected:
    void SetUp() override { SystemInfo::SetRootForTests(root.path()); }
    void TearDown() override { SystemInfo::SetRootForTests({}); }
    TempFolder root;
};

// The root is empty here, so these are the fallback values. The processor count falls back to 1,
// not 0, while an unknown memory size is 0.
TEST_F(SystemInfoTest, AMachineWithoutInformationReportsUnknowns) {
    EXPECT_EQ(SystemInfo::DeviceUniqueIdentifier(), "n/a");
    EXPECT_EQ(SystemInfo::DeviceModel(), "n/a");
    EXPECT_EQ(SystemInfo::ProcessorType(), "n/a");
    EXPECT_EQ(SystemInfo::ProcessorCount(), 1);
    EXPECT_EQ(SystemInfo::SystemMemorySize(), 0);
    EXPECT_EQ(SystemInfo::GraphicsDeviceName(), "n/a");
    EXPECT_EQ(SystemInfo::OperatingSystem(), "Linux");
    EXPECT_EQ(SystemInfo::DeviceType(), "Desktop");
}

TEST_F(SystemInfoTest, ReadsProcessorAndMemoryFromProc) {
    // The two "processor" entries give the count of 2, and the repeated model name is reported
    // once.
    WriteText(root / "proc/cpuinfo",
              "processor\t: 0\nvendor_id\t: GenuineIntel\nmodel name\t: Example CPU @ 3.00GHz\n\n"
              "processor\t: 1\nmodel name\t: Example CPU @ 3.00GHz\n");
    // The file counts in kB and the result is in MB, rounded down: 16318412 / 1024 is about
    // 15935.9, which gives 15935.
    WriteText(root / "proc/meminfo", "MemTotal:       16318412 kB\nMemFree:         1000 kB\n");
    EXPECT_EQ(SystemInfo::ProcessorType(), "Example CPU @ 3.00GHz");
    EXPECT_EQ(SystemInfo::ProcessorCount(), 2);
    EXPECT_EQ(SystemInfo::SystemMemorySize(), 15935);
}

// This cpuinfo has no "model name" line, so the name has to come from "Hardware", which stands
// after the blank line that ends the processor's block.
TEST_F(SystemInfoTest, ArmProcessorsAreNamedByTheirHardwareLine) {
    WriteText(root / "proc/cpuinfo", "processor\t: 0\nBogoMIPS\t: 48.00\n\nHardware\t: Example SoC\n");
    EXPECT_EQ(SystemInfo::ProcessorType(), "Example SoC");
}

// The label becomes part of the test's name, so it must be unique in the list and hold only
// characters that GoogleTest accepts there.
struct OsCase {
    const char* label;
    const char* osRelease;
    const char* expected;
};

class SystemInfoOs : public SystemInfoTest, public ::testing::WithParamInterface<OsCase> {};

TEST_P(SystemInfoOs, NamesTheSystemFromOsRelease) {
    WriteText(root / "etc/os-release", GetParam().osRelease);
    EXPECT_EQ(SystemInfo::OperatingSystem(), GetParam().expected);
}

// Quotes around the value are removed and escapes inside it are resolved: the "Escaped" file holds
// "Say \"hi\"" and gives Say "hi". Without PRETTY_NAME the answer is "Linux"; NAME is not used in
// its place.
INSTANTIATE_TEST_SUITE_P(
    Files, SystemInfoOs,
    ::testing::Values(OsCase{"DoubleQuoted",
                             "NAME=\"Debian\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n",
                             "Debian GNU/Linux 12 (bookworm)"},
                      OsCase{"SingleQuoted", "PRETTY_NAME='Example OS'\n", "Example OS"},
                      OsCase{"Bare", "PRETTY_NAME=Plain\n", "Plain"},
                      OsCase{"Escaped", "PRETTY_NAME=\"Say \\\"hi\\\"\"\n", "Say \"hi\""},
                      OsCase{"Missing", "NAME=Debian\n", "Linux"}),
    [](const auto& info) { return std::string(info.param.label); });

// etc/os-release is not written, so the second location is read.
TEST_F(SystemInfoTest, FallsBackToUsrLibOsRelease) {
    WriteText(root / "usr/lib/os-release", "PRETTY_NAME=\"Fallback OS\"\n");
    EXPECT_EQ(SystemInfo::OperatingSystem(), "Fallback OS");
}

// Both files end in a newline, which must not reach the combined text.
TEST_F(SystemInfoTest, ModelComesFromDmiWithTheVendor) {
    WriteText(root / "sys/devices/virtual/dmi/id/product_name", "Example Laptop 14\n");
    WriteText(root / "sys/devices/virtual/dmi/id/sys_vendor", "Example Corp\n");
    EXPECT_EQ(SystemInfo::DeviceModel(), "Example Laptop 14 (Example Corp)");
}

// card1 is written first and the connector folder also begins with "card0", so neither creation
// order nor a plain prefix match gives the right card. The DRIVER line is not the first in its
// file either.
TEST_F(SystemInfoTest, GraphicsDeviceIsTheFirstCardsDriver) {
    WriteText(root / "sys/class/drm/card1/device/uevent", "DRIVER=second\n");
    WriteText(root / "sys/class/drm/card0-HDMI-A-1/device/uevent", "DRIVER=connector\n");
    WriteText(root / "sys/class/drm/card0/device/uevent", "PCI_CLASS=30000\nDRIVER=i915\n");
    EXPECT_EQ(SystemInfo::GraphicsDeviceName(), "i915");
}

TEST_F(SystemInfoTest, IdentifierIsAnAppSpecificHashOfTheMachineId) {
    struct Case {
        const char* machineId;
        const char* expected;
    };
    SystemInfo::SetAppId("afb8772db5e34fc59bf6015c35e4aaaa");
    // One id ends in a newline and the other does not; both forms must be accepted.
    for (const auto& c : {Case{"0123456789abcdef0123456789abcdef\n", "5fa860b23bae4b0b95db466bb18e8475"},
                          Case{"fedcba9876543210fedcba9876543210", "3ca290780eeb4f4fb386c48016c6265a"}}) {
        WriteText(root / "etc/machine-id", c.machineId);
        auto id = SystemInfo::DeviceUniqueIdentifier();
        EXPECT_EQ(id, c.expected);
        EXPECT_EQ(SystemInfo::DeviceUniqueIdentifier(), id);  // stable
        // The raw machine id must not be what is handed out.
        EXPECT_EQ(std::string(c.machineId).find(id), std::string::npos);
    }
    // Another app on the same machine gets another id.
    SystemInfo::SetAppId("00112233445566778899aabbccddeeff");
    // The file still holds the second machine id from the loop, so only the app id differs from
    // the run that gave this value.
    EXPECT_NE(SystemInfo::DeviceUniqueIdentifier(), "3ca290780eeb4f4fb386c48016c6265a");
    // Clears the process-wide app id for later tests; without one, the result must again differ
    // from the first app's.
    SystemInfo::SetAppId({});
    EXPECT_NE(SystemInfo::DeviceUniqueIdentifier(), "3ca290780eeb4f4fb386c48016c6265a");
}

struct IdCase {
    const char* label;
    const char* machineId;
};

class SystemInfoBadId : public SystemInfoTest, public ::testing::WithParamInterface<IdCase> {};

TEST_P(SystemInfoBadId, IsReportedAsUnknown) {
    WriteText(root / "etc/machine-id", GetParam().machineId);
    EXPECT_EQ(SystemInfo::DeviceUniqueIdentifier(), "n/a");
}

// "Short" has 16 digits instead of 32, and "NotHex" has the right length but ends in g. "Zeros" is
// well formed and still refused, since it identifies no machine.
INSTANTIATE_TEST_SUITE_P(Ids, SystemInfoBadId,
                         ::testing::Values(IdCase{"Empty", ""}, IdCase{"Uninitialized", "uninitialized\n"},
                                           IdCase{"Short", "0123456789abcdef\n"},
                                           IdCase{"Zeros", "00000000000000000000000000000000\n"},
                                           IdCase{"NotHex", "0123456789abcdef0123456789abcdeg\n"}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(SystemInfoSettings, AstcIsOffUntilSet) {
    EXPECT_FALSE(SystemInfo::SupportsAstc6x6());
    SystemInfo::SetSupportsAstc6x6(true);
    EXPECT_TRUE(SystemInfo::SupportsAstc6x6());
    SystemInfo::SetSupportsAstc6x6(false);
}

// This test does not use the fixture, so the real root is read and a Linux machine with /proc is
// needed. Unlike the fixture's tests, it expects the system name to contain a part that begins
// with "(Linux ".
TEST(SystemInfoSettings, RealMachineGivesSomeAnswers) {
    EXPECT_GE(SystemInfo::ProcessorCount(), 1);
    EXPECT_GT(SystemInfo::SystemMemorySize(), 0);
    EXPECT_NE(SystemInfo::OperatingSystem().find("(Linux "), std::string::npos);
}

TEST(BuildFlags, AreOffUntilTheAppSetsThem) {
    EXPECT_FALSE(BuildFlags::IsDevelopmentBuild());
    EXPECT_FALSE(BuildFlags::IsEditor());
    BuildFlags::SetDevelopmentBuild(true);
    EXPECT_TRUE(BuildFlags::IsDevelopmentBuild());
    BuildFlags::SetDevelopmentBuild(false);
}

TEST(Permissions, CameraIsGrantedOnTheDesktopAndCanBeRefusedForTests) {
    EXPECT_TRUE(Permissions::HasCameraPermission());
    EXPECT_TRUE(Permissions::RequestCameraPermission());
    Permissions::SetCameraPermission(false);
    EXPECT_FALSE(Permissions::HasCameraPermission());
    // A request reports the current state and does not turn a refusal into a grant.
    EXPECT_FALSE(Permissions::RequestCameraPermission());
    Permissions::SetCameraPermission(true);
}

TEST(Permissions, StorageWriteIsGrantedOnTheDesktopAndARequestChangesNothing) {
    EXPECT_TRUE(Permissions::HasStorageWritePermission());
    Permissions::SetStorageWritePermission(false);
    // The counter belongs to the process and may already be above 0, so only the difference is
    // checked.
    const int before = Permissions::storageWriteRequests();
    Permissions::RequestStorageWritePermission();
    EXPECT_EQ(Permissions::storageWriteRequests(), before + 1);
    EXPECT_FALSE(Permissions::HasStorageWritePermission());
    Permissions::SetStorageWritePermission(true);
}

}  // namespace
}  // namespace engine
