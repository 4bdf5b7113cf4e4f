// SPDX-License-Identifier: MIT
#include "content/network/RestMonitor.h"

#include <cstdio>

#include "engine/log/Log.h"

namespace Oxel::NetworkSystem {
namespace {

// UTF-16 code units times two, counted from UTF-8.
std::int64_t Utf16Bytes(const std::string& text) {
    std::int64_t units = 0;
    for (unsigned char c : text) {
        // Bytes of the form 10xxxxxx continue a character already counted at its lead byte, so
        // they add nothing.
        if ((c & 0xC0) == 0x80) continue;
        // A lead byte of 0xF0 or more starts a four-byte character, which needs a surrogate pair
        // in UTF-16. So C3 A9 counts one unit, or 2 bytes, and a four-byte character counts two
        // units, or 4 bytes.
        units += c >= 0xF0 ? 2 : 1;
    }
    return units * 2;
}

}  // namespace

std::int64_t RestRequestData::SizeOf() {
    // A cached size is above 28, the size of a record whose texts are empty. Once cached, later
    // changes to the texts no longer alter the result.
    if (_sizeOf > 28) return _sizeOf;
    const std::int64_t size = 28 + Utf16Bytes(requestUrl) + Utf16Bytes(requestDomain) +
                              Utf16Bytes(requestMethod) + Utf16Bytes(responseError);
    if (size > 28) _sizeOf = size;
    return size;
}

std::string RestRequestData::ToString() const {
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%g", static_cast<double>(responseTime));
    return "[RestRequestData url:" + requestUrl + ", domain:" + requestDomain + " method:" + requestMethod +
           ", time:" + seconds + ", code:" + responseCode + ", error:" + responseError +
           ", size:" + std::to_string(responseSize);
}

RestMonitor::RestMonitor() {
    _requestData.reserve(2048);
}

RestMonitor& RestMonitor::Instance() {
    static RestMonitor monitor;
    return monitor;
}

void RestMonitor::LogRequestData(RestRequestData record) {
    if (!isEnabled) return;
    // Measured before the copy below, so the stored record carries its cached size.
    _byteSize += record.SizeOf();
    _requestData.push_back(record);
    if (!verboseLogging) return;
    engine::Debug::Log(record.ToString());
    // Being full only warns, and only in verbose mode; the record has been stored all the same.
    if (isFull()) engine::Debug::LogWarning("Rest Monitor Is Full.  Consider Dispatching Queue.");
}

void RestMonitor::Reset() {
    _requestData.clear();
    // Goes with the clear above, since isFull tests the byte total as well as the count.
    _byteSize = 0;
}

std::string UriHost(const std::string& url) {
    const auto scheme = url.find("://");
    if (scheme == std::string::npos) return {};
    std::size_t start = scheme + 3;
    const auto end = url.find_first_of("/?#", start);
    std::string authority = url.substr(start, end == std::string::npos ? std::string::npos : end - start);
    // Cuts user information at the last '@', so "u:p@h:80" becomes "h:80" before the port is
    // looked for.
    if (const auto at = authority.rfind('@'); at != std::string::npos) authority.erase(0, at + 1);
    if (!authority.empty() && authority.front() == '[') {
        const auto close = authority.find(']');
        // A bracketed IPv6 host holds colons itself, so it is taken between the brackets:
        // "[::1]:80" gives "::1".
        return close == std::string::npos ? std::string() : authority.substr(1, close - 1);
    }
    return authority.substr(0, authority.find(':'));
}

}  // namespace Oxel::NetworkSystem
