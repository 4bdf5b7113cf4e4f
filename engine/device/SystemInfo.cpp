// SPDX-License-Identifier: MIT
#include "engine/device/SystemInfo.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <sys/utsname.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <mutex>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

#include "engine/base/AsciiText.h"
#include "engine/files/AppFolders.h"
#include "engine/files/FileIO.h"

namespace engine {
namespace {

// Reads device facts from small system text files and turns them into strings and numbers. Paths
// go through Under, which places them below gRoot, so one call to SetRootForTests moves them
// together; the text is then cut up by Lines, Field or OsReleaseValue. Where a file or value is
// missing, a query gives a fallback instead of failing. gMutex guards gRoot and gAppId and is held
// only for short accesses; gAstc is atomic and needs no lock.
std::mutex gMutex;
std::filesystem::path gRoot = "/";
std::atomic<bool> gAstc{false};

// The leading slash is dropped because joining an absolute path would replace the root:
// "/etc/os-release" below "/tmp/r" becomes "/tmp/r/etc/os-release". It takes gMutex, which is not
// recursive, so a caller must not hold it.
std::filesystem::path Under(std::string_view absolute) {
    std::lock_guard lock(gMutex);
    return gRoot / std::filesystem::path(absolute).relative_path();
}

bool IsTestRoot() {
    std::lock_guard lock(gMutex);
    return gRoot != "/";
}

std::string Trim(std::string_view s) {
    auto isSpace = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
    return std::string(s);
}

// An unreadable file and a blank one both give an empty string, so callers test only for
// emptiness.
std::string ReadTrimmed(std::string_view absolute) {
    auto read = FileIO::ReadAll(Under(absolute));
    return read ? Trim(read.value()) : std::string();
}

// The views point into the text, which must outlive them. Empty lines in the middle are kept, but
// a final newline adds none: "a\n\nb\n" gives "a", "" and "b".
std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        auto end = text.find('\n');
        lines.push_back(text.substr(0, end));
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

// The value of the first "key : value" line of /proc/cpuinfo or /proc/meminfo with that key.
std::string Field(std::string_view text, std::string_view key) {
    for (auto line : Lines(text)) {
        auto colon = line.find(':');
        if (colon == std::string_view::npos) continue;
        // The key is trimmed because /proc/cpuinfo pads it with tabs before the colon. Only the
        // first colon splits the line, so a value may hold more of them.
        if (Trim(line.substr(0, colon)) == key) return Trim(line.substr(colon + 1));
    }
    return {};
}

// os-release values may be quoted, with backslash escapes inside the quotes.
std::string OsReleaseValue(std::string_view text, std::string_view key) {
    for (auto line : Lines(text)) {
        auto eq = line.find('=');
        if (eq == std::string_view::npos || Trim(line.substr(0, eq)) != key) continue;
        std::string raw = Trim(line.substr(eq + 1));
        // Quotes come off only as a matching pair; any other value is returned as it stands.
        if (raw.size() >= 2 && (raw.front() == '"' || raw.front() == '\'') && raw.back() == raw.front()) {
            std::string out;
            for (size_t i = 1; i + 1 < raw.size(); ++i) {
                // A backslash is skipped and the character after it taken as it is, so "a\"b" in
                // quotes yields a"b. The bound keeps the closing quote out: a backslash right
                // before it stays in the value.
                if (raw[i] == '\\' && i + 2 < raw.size()) ++i;
                out += raw[i];
            }
            return out;
        }
        return raw;
    }
    return {};
}

// Keys the machine id to one app, so that the id itself, which must stay on the machine, is never sent.
std::string gAppId;

// Two digits make one byte: "1f" is 1 << 4 | 15 = 31. The digits are not checked here; for the
// machine id IsMachineId has done so before.
std::vector<unsigned char> HexBytes(std::string_view hex) {
    auto nibble = [](char c) {
        return static_cast<unsigned char>(
            std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : AsciiLower(c) - 'a' + 10);
    };
    std::vector<unsigned char> out;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(static_cast<unsigned char>(nibble(hex[i]) << 4 | nibble(hex[i + 1])));
    return out;
}

bool IsMachineId(const std::string& id) {
    return id.size() == 32 &&
           std::all_of(id.begin(), id.end(),
                       [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }) &&
           id != std::string(32, '0');
}

}  // namespace

void SystemInfo::SetAppId(std::string_view hex) {
    std::lock_guard lock(gMutex);
    gAppId = hex;
}

std::string SystemInfo::DeviceUniqueIdentifier() {
    auto id = ReadTrimmed("/etc/machine-id");
    // This must come before HexBytes, which relies on hexadecimal digits; a missing file arrives
    // here as an empty string and fails the length test.
    if (!IsMachineId(id)) return kUnknown;
    auto key = HexBytes(id);
    std::vector<unsigned char> app;
    {
        // The lock ends with this block, before AppFolders is asked for the name. A change of the
        // app id, or of the name standing in for it, changes the identifier.
        std::lock_guard lock(gMutex);
        app = gAppId.empty() ? std::vector<unsigned char>() : HexBytes(gAppId);
    }
    if (app.empty()) {
        const std::string name = AppFolders::AppName();
        app.assign(name.begin(), name.end());
    }
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // The machine id is the HMAC key and the app's bytes are the message, so the result differs
    // per app and does not reveal the id.
    if (!HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), app.data(), app.size(), digest,
              &length))
        return kUnknown;
    // The first 128 bits, marked as a random (version 4) UUID, as app-specific machine ids are made.
    digest[6] = static_cast<unsigned char>((digest[6] & 0x0F) | 0x40);
    // The top two bits become 10, the UUID variant: 0xE7 turns into 0x27 | 0x80 = 0xA7.
    digest[8] = static_cast<unsigned char>((digest[8] & 0x3F) | 0x80);
    static const char* hex = "0123456789abcdef";
    std::string out;
    // Only 16 of the 32 digest bytes are used, giving 32 lower-case digits without hyphens.
    for (int i = 0; i < 16; ++i) {
        out += hex[digest[i] >> 4];
        out += hex[digest[i] & 0x0F];
    }
    return out;
}

std::string SystemInfo::DeviceModel() {
    auto product = ReadTrimmed("/sys/devices/virtual/dmi/id/product_name");
    auto vendor = ReadTrimmed("/sys/devices/virtual/dmi/id/sys_vendor");
    // With only one of the two values known, that one stands alone; with both the form is "product
    // (vendor)".
    if (product.empty()) return vendor.empty() ? kUnknown : vendor;
    return vendor.empty() ? product : product + " (" + vendor + ")";
}

std::string SystemInfo::DeviceType() {
    return "Desktop";
}

std::string SystemInfo::ProcessorType() {
    auto cpuinfo = FileIO::ReadAll(Under("/proc/cpuinfo"));
    if (!cpuinfo) return kUnknown;
    // x86 names the model; ARM kernels give "Hardware" or only the implementer codes.
    for (const char* key : {"model name", "Hardware", "Processor", "cpu model"}) {
        if (auto value = Field(cpuinfo.value(), key); !value.empty()) return value;
    }
    return kUnknown;
}

int SystemInfo::ProcessorCount() {
    // A test root must decide the count by its own cpuinfo, so the real machine is not asked then.
    if (!IsTestRoot()) {
        if (unsigned n = std::thread::hardware_concurrency(); n > 0) return static_cast<int>(n);
    }
    auto cpuinfo = FileIO::ReadAll(Under("/proc/cpuinfo"));
    int count = 0;
    if (cpuinfo) {
        for (auto line : Lines(cpuinfo.value())) {
            auto colon = line.find(':');
            if (colon != std::string_view::npos && Trim(line.substr(0, colon)) == "processor") ++count;
        }
    }
    // At least one is reported, even when cpuinfo is unreadable or has no "processor" lines.
    return std::max(count, 1);
}

int SystemInfo::SystemMemorySize() {
    auto meminfo = FileIO::ReadAll(Under("/proc/meminfo"));
    if (!meminfo) return 0;
    auto total = Field(meminfo.value(), "MemTotal");  // "16318412 kB"
    long long kb = 0;
    for (char c : total) {
        if (!std::isdigit(static_cast<unsigned char>(c))) break;
        kb = kb * 10 + (c - '0');
        // Stopping here keeps the next multiplication by ten far from overflow; so large a figure
        // counts as unknown.
        if (kb > (1LL << 50)) return 0;
    }
    // The division rounds down: 16318412 kB gives 15935 MB. The cap keeps the cast to int in
    // range.
    return static_cast<int>(std::min<long long>(kb / 1024, INT32_MAX));
}

std::string SystemInfo::GraphicsDeviceName() {
    // The DRM driver names the GPU family; a machine without one draws in software only.
    std::error_code ec;
    std::vector<std::filesystem::path> cards;
    // With the error code a missing folder ends the loop instead of throwing.
    for (std::filesystem::directory_iterator it(Under("/sys/class/drm"), ec), end; !ec && it != end;
         it.increment(ec)) {
        auto name = it->path().filename().string();
        // Keeps cards such as "card0" and drops their connectors, such as "card0-HDMI-A-1".
        if (name.rfind("card", 0) == 0 && name.find('-') == std::string::npos) cards.push_back(it->path());
    }
    // Directory order is unspecified; sorting makes the choice repeatable when several cards name
    // a driver.
    std::sort(cards.begin(), cards.end());
    for (const auto& card : cards) {
        // The uevent file holds KEY=value lines, so the os-release parser reads it too.
        auto uevent = FileIO::ReadAll(card / "device" / "uevent");
        if (!uevent) continue;
        if (auto driver = OsReleaseValue(uevent.value(), "DRIVER"); !driver.empty()) return driver;
    }
    return kUnknown;
}

std::string SystemInfo::OperatingSystem() {
    std::string name = "Linux";
    auto osRelease = FileIO::ReadAll(Under("/etc/os-release"));
    if (!osRelease) osRelease = FileIO::ReadAll(Under("/usr/lib/os-release"));
    if (osRelease) {
        if (auto pretty = OsReleaseValue(osRelease.value(), "PRETTY_NAME"); !pretty.empty()) name = pretty;
    }
    // The kernel is left out under a test root, since it would describe the real machine.
    if (IsTestRoot()) return name;
    utsname uts{};
    if (uname(&uts) == 0) name += std::string(" (") + uts.sysname + " " + uts.release + ")";
    return name;
}

bool SystemInfo::SupportsAstc6x6() {
    return gAstc;
}
void SystemInfo::SetSupportsAstc6x6(bool on) {
    gAstc = on;
}

void SystemInfo::SetRootForTests(const std::filesystem::path& root) {
    std::lock_guard lock(gMutex);
    gRoot = root.empty() ? std::filesystem::path("/") : root;
}

}  // namespace engine
