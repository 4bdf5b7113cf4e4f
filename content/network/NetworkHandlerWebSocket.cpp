// SPDX-License-Identifier: MIT
// NetworkHandler's forwarding to its STOMP client.
#include "content/network/NetworkHandler.h"
#include "engine/log/Log.h"

namespace content {

// Passes calls on to webSocketManager, which exists only after Start has run with enableWebSocket
// set, so the pointer is tested before use. Without a client, SetupWebSocket logs an error, while
// the other operations quietly do nothing or return false or an empty text.
bool NetworkHandler::IsWebSocketAlive() const {
    return webSocketManager && webSocketManager->isAlive();
}

bool NetworkHandler::IsWebSocketConnected() const {
    return webSocketManager && webSocketManager->stompConnected;
}

std::string NetworkHandler::GetSubscribedDestinations() const {
    return webSocketManager ? webSocketManager->GetSubscribedDestinations() : std::string();
}

void NetworkHandler::SetupWebSocket(const std::string& userID, const std::string& userPW) {
    if (!webSocketManager) {
        engine::Debug::LogError("SetupWebSocket: the WebSocket client is off (enableWebSocket)");
    } else if (webSocketAddress.empty()) {
        engine::Debug::LogError("SetupWebSocket: no webSocketAddress is set");
    } else {
        webSocketManager->SocketConnect(webSocketAddress, userID, userPW);
    }
}

void NetworkHandler::SubscribeWebSocket(const std::string& SubDest) {
    if (!webSocketManager) return;
    // Cleared before the new destination is handed over, so that the clearing cannot affect
    // SubDest itself.
    webSocketManager->ClearSubscribedDestinations();
    webSocketManager->StompSubscribe(SubDest);
}

void NetworkHandler::SendWebSocket(const std::string& Destination, const std::string& data) {
    if (webSocketManager) webSocketManager->StompSend(Destination, data);
}

void NetworkHandler::SendWebSocket(const std::string& Destination, const std::vector<std::uint8_t>& data) {
    // Binary data travels as text through the string overload: the bytes 10 and 255 are sent as
    // "0A-FF".
    SendWebSocket(Destination, HexPairs(data));
}

void NetworkHandler::CloseWebSocket() {
    // The alive test also covers a missing client, which makes the pointer valid here.
    if (IsWebSocketAlive()) webSocketManager->SocketClose();
}

void NetworkHandler::RegisterGlobalWSListener(WebSocketHandler::WebSocketMessageEvent::Listener action) {
    // Without a client the listener is dropped and not kept for later, so register after Start.
    if (webSocketManager) webSocketManager->RegisterGlobalListener(std::move(action));
}

void NetworkHandler::RegisterRecieveWSListener(WebSocketHandler::WebSocketMessageEvent::Listener action) {
    if (webSocketManager) webSocketManager->RegisterRecieveistener(std::move(action));
}

void NetworkHandler::RegisterDebugWSListener(WebSocketHandler::WebSocketMessageEvent::Listener action) {
    if (webSocketManager) webSocketManager->RegisterDebugListener(std::move(action));
}

std::string NetworkHandler::Convert(const std::vector<std::uint8_t>& data) {
    std::string text;
    // The result cannot be split back into bytes: 1, 23 and 12, 3 both give "123".
    for (std::uint8_t b : data) text += std::to_string(b);
    return text;
}

std::string NetworkHandler::HexPairs(const std::vector<std::uint8_t>& data) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text;
    for (std::uint8_t b : data) {
        if (!text.empty()) text += '-';
        // The high four bits come first; both indexes stay within 0 to 15, so they fit kDigits.
        text += kDigits[b >> 4];
        text += kDigits[b & 0xF];
    }
    return text;
}

}  // namespace content
