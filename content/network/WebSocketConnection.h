// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

namespace content {

// A ws:// or wss:// address taken apart.
struct WebSocketAddress {
    bool secure = false;
    std::string host;    // without the brackets of an IPv6 literal
    std::string port;    // 80 or 443 when the address names none
    std::string target;  // path and query, "/" at least
    std::string hostHeader;

    static std::optional<WebSocketAddress> Parse(std::string_view url);
    // "localhost" or a loopback IP literal.
    bool IsLoopback() const;
};

// One WebSocket client connection on a thread of its own. Every event is raised on that thread; the
// owner hands them on. Sends are queued and written one at a time.
class WebSocketConnection {
  public:
    struct Options {
        std::string url;
        std::string user;
        std::string secret;
        std::string subprotocol;
        double connectTimeout = 10;       // resolve, TCP connect and TLS handshake, in seconds
        double handshakeTimeout = 10;     // the opening and the closing handshake, in seconds
        double closeTimeout = 1;          // how long the owner's destructor waits for a closing handshake
        std::string trustedCertificates;  // a PEM file of trusted authorities; empty: the system's
    };
    enum class EventKind { Open, Text, Binary, Ping, Error, Close };
    struct Event {
        EventKind kind;
        std::string text;
    };
    using Sink = std::function<void(Event)>;

    // Starts connecting at once. A failure before the socket opens ends in one Error event; once open,
    // the socket's end, however it comes, is one Close event with the reason.
    WebSocketConnection(Options options, Sink sink);
    // Raises no further event; an open socket is given up to closeTimeout for the closing handshake,
    // then cut; the thread is joined.
    ~WebSocketConnection();
    WebSocketConnection(const WebSocketConnection&) = delete;
    WebSocketConnection& operator=(const WebSocketConnection&) = delete;

    // False (and nothing sent) unless the socket is open.
    bool Send(std::string text);
    // The closing handshake of an open socket; a socket still connecting is cut and ends in a Close
    // event with an empty reason.
    void Close();
    bool open() const;
    // No further event will come.
    bool finished() const;

    struct Impl;

  private:
    std::shared_ptr<Impl> impl_;
    std::thread thread_;
};

}  // namespace content
