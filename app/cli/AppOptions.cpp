// SPDX-License-Identifier: MIT
#include "app/cli/AppOptions.h"

#include <charconv>
#include <cmath>
#include <filesystem>

#include "engine/web/FileUrl.h"

namespace app {
namespace {

// Turns the command line into an AppOptions value, and a content folder into an address.
// ParseOptions walks the arguments once, fetches values through a helper that moves the loop on,
// and hands back the options or the first error; ParseSeconds vets the one numeric value. No state
// is kept between calls. ContentAddress is separate, so a --content value stays as typed until the
// caller converts it.
bool ParseSeconds(const std::string& text, double& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    // The whole text has to be the number: '1.5s' parses as 1.5 but leaves ptr short of the end,
    // so it is refused. from_chars also accepts 'inf' and 'nan', which the finite check turns
    // away.
    return ec == std::errc() && ptr == end && std::isfinite(out) && out >= 0;
}

}  // namespace

std::string UsageText() {
    return "Usage: cardcollector [options]\n"
           "  --headless        run without a window, on the virtual clock\n"
           "  --seconds N       run N seconds, then quit\n"
           "  --data-dir DIR    keep the app's data in DIR and its package cache in DIR/cache\n"
           "                    (else $XDG_DATA_HOME/cardcollector and $XDG_CACHE_HOME/cardcollector)\n"
           "  --script FILE     drive the app with the scripted input in FILE\n"
           "  --content DIR|URL take the content from this server tree instead of the build's\n"
           "  --screenshot FILE write what the screen shows at the end of the run as a PNG file\n"
           "  --camera SOURCE   the camera: a device, an image, a video, a folder, or synthetic:CARDKEY\n"
           "                    (a made-up scene holding up that card of the content, e.g. alp1_12_en)\n"
           "  --development     run as a development build, with the debug tools in the options\n"
           "  --help            show this text\n";
}

// The first error ends the parse with the options half filled, so the caller has to look at error
// before using them. A repeated option overwrites its earlier value.
ParsedOptions ParseOptions(const std::vector<std::string>& args) {
    ParsedOptions parsed;
    AppOptions& o = parsed.options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument whatever it looks like and steps i past it, so that the loop
        // does not read it as an option: for '--seconds 5' at i = 0 it reads args[1] and leaves i
        // at 1.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                parsed.error = "option " + a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--development") {
            o.development = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--seconds") {
            if (!value(v)) return parsed;
            double s = 0;
            if (!ParseSeconds(v, s)) {
                parsed.error = "--seconds needs a number of seconds, not '" + v + "'";
                return parsed;
            }
            o.seconds = s;
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return parsed;
        } else if (a == "--script") {
            if (!value(o.scriptFile)) return parsed;
        } else if (a == "--content") {
            if (!value(o.content)) return parsed;
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) return parsed;
        } else if (a == "--camera") {
            if (!value(o.camera)) return parsed;
        } else {
            parsed.error = "unknown option '" + a + "'";
            return parsed;
        }
    }
    return parsed;
}

std::string ContentAddress(const std::string& folderOrUrl) {
    if (folderOrUrl.find("://") != std::string::npos) return folderOrUrl;
    // Percent-encoded, so that a folder with blanks or other odd bytes in its path still works.
    std::string url = engine::FileUrlFromPath(std::filesystem::absolute(folderOrUrl).lexically_normal());
    // Normalising keeps a trailing slash that was typed, hence the test: 'data' and 'data/' both
    // end in exactly one.
    if (url.back() != '/') url += '/';
    return url;
}

}  // namespace app
