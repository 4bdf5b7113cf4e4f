// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace testing_web {

// A real WebSocket server on 127.0.0.1 for the socket client's tests, on a thread of its own. It records
// each upgrade request and every message that arrives, answers CONNECT frames with CONNECTED, and lets
// the test send, ping, close or cut the latest connection. Waits block on what arrives, for at most 20 s.
class WebSocketTestServer {
  public:
    struct Options {
        std::string subprotocol = "v10.stomp";  // the answer's subprotocol; empty: none
        int declineStatus = 0;                  // answers the upgrade with this HTTP status instead
        bool hold = false;                      // accepts connections and never says a word
        std::string certificatePem;             // with the key: TLS
        std::string keyPem;
        bool answerConnect = true;
    };
    struct Upgrade {
        std::string target;
        std::string authorization;
        std::string protocol;
        std::string extensions;
    };
    struct Connection {
        Upgrade upgrade;
        std::vector<std::string> messages;
        std::vector<std::string> pongs;
        bool closed = false;
        int closeCode = -1;  // the close frame's code, -1 when the peer sent none
    };

    WebSocketTestServer();
    explicit WebSocketTestServer(Options options);
    ~WebSocketTestServer();
    WebSocketTestServer(const WebSocketTestServer&) = delete;
    WebSocketTestServer& operator=(const WebSocketTestServer&) = delete;

    int port() const;
    // ws:// (or wss://) host:port, no path.
    std::string Url(const std::string& host = "127.0.0.1") const;

    // Each wait returns false once 20 s pass without it holding.
    bool WaitForConnections(std::size_t count);
    bool WaitForMessages(std::size_t count, std::size_t connection = kLatest);
    bool WaitForPongs(std::size_t count);
    bool WaitForClosed(std::size_t connection = kLatest);
    Connection connection(std::size_t index = kLatest) const;
    std::size_t connections() const;

    // On the latest connection.
    void Send(const std::string& text);
    void SendBinary(const std::string& bytes);
    void Ping(const std::string& payload);
    void Close(const std::string& reason);
    // Ends the TCP connection without a close frame.
    void Drop();

    static constexpr std::size_t kLatest = static_cast<std::size_t>(-1);

    struct Impl;

  private:
    std::unique_ptr<Impl> impl_;
};

// A throwaway authority and a server certificate (P-256) it signed for the given subject alternative
// names, such as "IP:127.0.0.1" or "DNS:other.test", all as PEM text.
struct TestCertificates {
    std::string authorityPem;
    std::string certificatePem;
    std::string keyPem;

    static TestCertificates Make(const std::string& subjectAltNames);
};

}  // namespace testing_web
