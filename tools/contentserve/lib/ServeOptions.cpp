// SPDX-License-Identifier: MIT
#include "tools/contentserve/lib/ServeOptions.h"

#include "tools/toolargs/ToolArgs.h"

namespace contentserve {

// Turns the command line of contentserve into options or one fault text, and holds the usage text.
// ParseServeOptions gives toolargs::ReadArgs two callbacks that write straight into the result and
// return an empty string when all is well. Required arguments are checked only after the reading,
// when it is known what was left out.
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
    auto option = [&o](const std::string& name, const std::string& value) -> std::string {
        // The last branch means --delay-ms, since ReadArgs passes on only the three names listed
        // below. --kbps starts at 1, so "no limit" (0) comes only from leaving the option out.
        const auto number = name == "--port"   ? toolargs::WholeNumber(value, 0, 65535)
                            : name == "--kbps" ? toolargs::WholeNumber(value, 1, 1 << 30)
                                               : toolargs::WholeNumber(value, 0, 600000);
        if (!number) return name + " does not take '" + value + "'";
        (name == "--port" ? o.port : name == "--kbps" ? o.kbps : o.delayMs) = *number;
        return {};
    };
    auto word = [&o](const std::string& arg) -> std::string {
        if (arg.rfind("--", 0) == 0) return "unknown option '" + arg + "'";
        if (!o.root.empty()) return "one content folder only, not also '" + arg + "'";
        o.root = arg;
        return {};
    };
    parsed.error = toolargs::ReadArgs(args, {"--port", "--kbps", "--delay-ms"}, o.help, option, word);
    // Help returns before the required checks, so "--help" alone is no fault.
    if (!parsed.error.empty() || o.help) return parsed;
    if (o.root.empty())
        parsed.error = "the content folder DIR is required";
    else if (o.port < 0)
        parsed.error = "--port P is required";
    return parsed;
}

}  // namespace contentserve
