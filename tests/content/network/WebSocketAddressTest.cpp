// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "content/network/WebSocketConnection.h"

namespace content {
namespace {

// Checks how WebSocketAddress::Parse splits an address into scheme, host, port and target, and
// which addresses it refuses. A missing port becomes 80 or 443 by scheme, a missing path becomes a
// slash before the query, and IPv6 brackets are stripped.
TEST(WebSocketAddressTest, Parses) {
    struct Case {
        const char* url;
        bool ok;
        bool secure;
        const char* host;
        const char* port;
        const char* target;
        bool loopback;
    };
    // Refused addresses give only the first two fields; the others are zero-initialized, with null
    // pointers for the texts, and must not be compared.
    const Case cases[] = {
        {"ws://127.0.0.1:15674/stomp", true, false, "127.0.0.1", "15674", "/stomp", true},
        {"wss://broker.example.com/ws/stomp", true, true, "broker.example.com", "443", "/ws/stomp", false},
        {"WS://LocalHost/stomp", true, false, "LocalHost", "80", "/stomp", true},
        {"ws://[::1]:9000/stomp", true, false, "::1", "9000", "/stomp", true},
        {"ws://127.9.9.9?x=1", true, false, "127.9.9.9", "80", "/?x=1", true},
        {"ws://10.0.0.1/stomp", true, false, "10.0.0.1", "80", "/stomp", false},
        {"http://127.0.0.1/stomp", false},
        {"127.0.0.1/stomp", false},
        {"ws:///stomp", false},
        {"ws://user:pw@127.0.0.1/stomp", false},
        {"ws://127.0.0.1:0/stomp", false},
        {"ws://127.0.0.1:70000/stomp", false},
        {"ws://127.0.0.1:12a/stomp", false},
        {"ws://[::1/stomp", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        const auto a = WebSocketAddress::Parse(c.url);
        ASSERT_EQ(a.has_value(), c.ok);
        // Leaves before those null texts could be read.
        if (!a) continue;
        EXPECT_EQ(a->secure, c.secure);
        EXPECT_EQ(a->host, c.host);
        EXPECT_EQ(a->port, c.port);
        EXPECT_EQ(a->target, c.target);
        // Covers localhost in any letter case, ::1 and other addresses that begin with 127.
        EXPECT_EQ(a->IsLoopback(), c.loopback);
    }
}

}  // namespace
}  // namespace content
