// SPDX-License-Identifier: MIT
#include "engine/device/OpenURL.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/AsciiText.h"
#include "engine/log/Log.h"

// Hands an https address to the desktop's launcher program and follows that child process to its
// end. Open checks the address, finds the launcher on PATH, spawns it and gives the process id to
// Reap, which waits on a detached thread so that the caller is not held up. The running count, its
// mutex and the condition variable link those threads to WaitForLaunches.
extern char** environ;

namespace engine {
namespace {
constexpr const char* kLauncher = "xdg-open";

std::mutex g_mutex;
std::condition_variable g_done;
int g_running = 0;

// The prefix must already be lower case, since only the text is lowered.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        if (AsciiLower(text[i]) != prefix[i]) return false;
    }
    return true;
}

// The launcher's full path from PATH, as a shell would find it; empty when there is none.
std::string FindLauncher() {
    const char* path = std::getenv("PATH");
    if (!path) return {};
    std::string_view rest(path);
    while (true) {
        const size_t colon = rest.find(':');
        // Without a further colon the length is npos and substr takes all that is left, so the
        // last entry needs no case of its own.
        std::string dir(rest.substr(0, colon));
        // An empty PATH entry, like the middle one of "/bin::/usr/bin", means the current folder.
        if (dir.empty()) dir = ".";
        const std::string candidate = dir + "/" + kLauncher;
        std::error_code ec;
        // Folders can pass the X_OK test too, so the regular-file check is needed.
        if (std::filesystem::is_regular_file(candidate, ec) && access(candidate.c_str(), X_OK) == 0)
            return candidate;
        if (colon == std::string_view::npos) return {};
        rest.remove_prefix(colon + 1);
    }
}

// The launcher forks the browser off and exits soon; reaping it keeps no zombie behind.
void Reap(pid_t pid) {
    {
        std::lock_guard lock(g_mutex);
        // Counted before the thread starts; otherwise a WaitForLaunches right after Open could see
        // zero and return too early.
        ++g_running;
    }
    std::thread([pid] {
        int status = 0;
        // Only an interrupted wait is repeated; any other error leaves the loop, so the count
        // still goes down and no waiter hangs.
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        std::lock_guard lock(g_mutex);
        --g_running;
        g_done.notify_all();
    }).detach();
}
}  // namespace

bool OpenURL::IsAllowed(std::string_view url) {
    constexpr std::string_view scheme = "https://";
    if (!StartsWithNoCase(url, scheme)) return false;
    const std::string_view rest = url.substr(scheme.size());
    // The host runs to the first of these characters; with none of them, hostEnd is npos and the
    // whole rest is the host.
    const size_t hostEnd = rest.find_first_of("/?#");
    const std::string_view host = rest.substr(0, hostEnd);
    if (host.empty() || host[0] == '@' || host[0] == ':') return false;
    // Covers the whole address, not just the host. Without the cast, bytes above 0x7f could turn
    // negative and be refused as blanks.
    for (const char c : url) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f) return false;
    }
    return true;
}

bool OpenURL::Open(std::string_view url) {
    // This copy adds the terminating zero that argv needs and must live until the spawn, as argv
    // points into it.
    const std::string address(url);
    if (!IsAllowed(url)) {
        Debug::LogError("OpenURL refused \"" + address + "\": only https addresses are opened.");
        return false;
    }
    const std::string launcher = FindLauncher();
    if (launcher.empty()) {
        Debug::LogError("OpenURL cannot open \"" + address + "\": xdg-open was not found.");
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The browser must not read the app's input.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // The first entry is the program's own name by convention; the full path goes to posix_spawn
    // separately, and the null ends the list.
    std::vector<char*> argv{const_cast<char*>(kLauncher), const_cast<char*>(address.c_str()), nullptr};
    pid_t pid = 0;
    // posix_spawn returns its error number directly, so rc and not errno goes to strerror.
    const int rc = posix_spawn(&pid, launcher.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        Debug::LogError("OpenURL could not start " + launcher + ": " + std::strerror(rc));
        return false;
    }
    Reap(pid);
    return true;
}

void OpenURL::WaitForLaunches() {
    std::unique_lock lock(g_mutex);
    // The condition is tested before sleeping, so with nothing running this returns at once.
    g_done.wait(lock, [] { return g_running == 0; });
}

}  // namespace engine
