// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/network/WebSocketHandler.h"
#include "engine/routine/MonoBehaviour.h"

namespace content {

// The reachability check of the boot scene (one GET of a test address), the host on which the request
// queue runs its sending and progress routines, and the owner of the optional STOMP client.
class NetworkHandler : public engine::MonoBehaviour {
  public:
    // None (with an error logged) when no handler is registered.
    static NetworkHandler* instance();
    // Starts the routine on the registered handler; without one (or on an inactive one) it runs without a
    // host, so that downloads still go out.
    static engine::RoutineHandle StartHosted(engine::Routine routine);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;

    // One check; the callback (when given) gets the result.
    engine::Routine CheckInternetConnection(std::function<void(bool)> callback = {});
    bool IsConnectedToInternet() const { return isConnected; }
    // One step of the periodic check; nothing calls it.
    void InternetHealthCheck();
    // internetTestAddress as the check requests it.
    std::string ResolvedTestAddress() const;

    // The STOMP client's operations; without a client they do nothing.
    bool IsWebSocketAlive() const;
    bool IsWebSocketConnected() const;
    std::string GetSubscribedDestinations() const;
    // Connects to webSocketAddress with these credentials.
    void SetupWebSocket(const std::string& userID, const std::string& userPW);
    void SubscribeWebSocket(const std::string& SubDest);
    void SendWebSocket(const std::string& Destination, const std::string& data);
    // Sends the bytes as upper-case hexadecimal pairs joined by "-".
    void SendWebSocket(const std::string& Destination, const std::vector<std::uint8_t>& data);
    void CloseWebSocket();
    void RegisterGlobalWSListener(WebSocketHandler::WebSocketMessageEvent::Listener action);
    void RegisterRecieveWSListener(WebSocketHandler::WebSocketMessageEvent::Listener action);
    void RegisterDebugWSListener(WebSocketHandler::WebSocketMessageEvent::Listener action);
    // The bytes' decimal texts, joined without a separator.
    static std::string Convert(const std::vector<std::uint8_t>& data);
    static std::string HexPairs(const std::vector<std::uint8_t>& data);

    bool enableWebSocket = false;
    std::unique_ptr<WebSocketHandler> webSocketManager;
    // Where SetupWebSocket connects (a ws:// or wss:// address, to which "/stomp" is added).
    std::string webSocketAddress;
    // An address without a scheme names a file below the active server environment's content path, so that
    // the check asks the server the app needs rather than a third party.
    std::string internetTestAddress = "ping.txt";
    float internetTestFrequency = 30;
    float internetTestTime = 0;
    // Whole-request limit of one check, in seconds.
    double internetTestTimeout = 5;
    bool inNetCheck = false;
    bool isConnected = false;
};

}  // namespace content
