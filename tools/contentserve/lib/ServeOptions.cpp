// SPDX-License-Identifier: MIT
#include "tools/contentserve/lib/ServeOptions.h"

#include <charconv>

namespace contentserve {
namespace {

bool ParseWhole(const std::string& text, int low, int high, int& out) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty() || value < low || value > high)
        return false;
    out = value;
    return true;
}

}  // namespace

std::string ServeUsageText() {
    return "usage: contentserve DIR --port P [--kbps N] [--delay-ms N]\n"
           "  DIR            the content server tree to serve (as contentgen writes it)\n"
           "  --port P       the port on 127.0.0.1; 0 takes a free one (printed at start)\n"
           "  --kbps N       at most N kilobits a second, shared by all answers in flight\n"
           "  --delay-ms N   every answer waits N milliseconds before its first byte\n";
}

ParsedServeOptions ParseServeOptions(const std::vector<std::string>& args) {
    ParsedServeOptions parsed;
    ServeOptions& o = parsed.options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            o.help = true;
            continue;
        }
        if (arg.rfind("--", 0) != 0) {
            if (!o.root.empty()) {
                parsed.error = "one content folder only, not also '" + arg + "'";
                return parsed;
            }
            o.root = arg;
            continue;
        }
        if (arg != "--port" && arg != "--kbps" && arg != "--delay-ms") {
            parsed.error = "unknown option '" + arg + "'";
            return parsed;
        }
        if (i + 1 >= args.size()) {
            parsed.error = arg + " needs a value";
            return parsed;
        }
        const std::string& value = args[++i];
        bool ok = false;
        if (arg == "--port")
            ok = ParseWhole(value, 0, 65535, o.port);
        else if (arg == "--kbps")
            ok = ParseWhole(value, 1, 1 << 30, o.kbps);
        else
            ok = ParseWhole(value, 0, 600000, o.delayMs);
        if (!ok) {
            parsed.error = arg + " does not take '" + value + "'";
            return parsed;
        }
    }
    if (o.help) return parsed;
    if (o.root.empty())
        parsed.error = "the content folder DIR is required";
    else if (o.port < 0)
        parsed.error = "--port P is required";
    return parsed;
}

}  // namespace contentserve
