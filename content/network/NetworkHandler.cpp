// SPDX-License-Identifier: MIT
#include "content/network/NetworkHandler.h"

#include "core/build/GameVersionInfo.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/routine/Runtime.h"
#include "engine/time/FrameClock.h"
#include "engine/web/WebRequest.h"

namespace content {
namespace {

// Keeps one handler registered for the whole program and uses it to test the connection and to run
// other code's routines. Awake registers the first handler and destroys any later one, and Start
// creates the WebSocket client when that is enabled. CheckInternetConnection sends one request,
// stores the outcome in isConnected, which the client reads through a callback, and restarts the
// timer of InternetHealthCheck.
engine::Ref<NetworkHandler>& Registered() {
    static engine::Ref<NetworkHandler> registered;
    return registered;
}

}  // namespace

NetworkHandler* NetworkHandler::instance() {
    NetworkHandler* handler = Registered().get();
    if (!handler) engine::Debug::LogError("Failed to get Instance of type NetworkManager");
    return handler;
}

engine::RoutineHandle NetworkHandler::StartHosted(engine::Routine routine) {
    NetworkHandler* handler = instance();
    if (handler && handler->gameObject().activeInHierarchy())
        return handler->StartRoutine(std::move(routine));
    // Without a runtime either, the routine is not started and the caller gets an empty handle.
    engine::Runtime* runtime = engine::Runtime::Current();
    return runtime ? runtime->StartRoutine(std::move(routine)) : engine::RoutineHandle{};
}

void NetworkHandler::Awake() {
    if (NetworkHandler* other = Registered().get(); other && other != this) {
        engine::Destroy(this);
        return;
    }
    Registered() = this;
}

void NetworkHandler::Start() {
    if (enableWebSocket)
        webSocketManager = std::make_unique<WebSocketHandler>([this] { return isConnected; });
    // Starting at the full interval makes the first InternetHealthCheck test at once.
    internetTestTime = internetTestFrequency;
}

void NetworkHandler::OnDestroy() {
    if (Registered().get() == this) Registered().reset();
    webSocketManager.reset();
}

void NetworkHandler::OnApplicationQuit() {
    if (enableWebSocket && webSocketManager) webSocketManager->SocketClose();
}

engine::Routine NetworkHandler::CheckInternetConnection(std::function<void(bool)> callback) {
    // The check may outlive the handler (a restart destroys the boot scene while it waits).
    engine::Ref<NetworkHandler> self(this);
    // Keeps InternetHealthCheck from starting a second check during the wait; a direct call is not
    // held back.
    inNetCheck = true;
    const std::string address = ResolvedTestAddress();
    auto request = engine::WebRequest::Get(address);
    request->SetTimeout(internetTestTimeout);
    request->Send();
    co_await request;
    // A reply with an empty body counts as no connection.
    const bool connected =
        !request->isNetworkError() && !request->isHttpError() && request->downloadedBytes() > 0;
    if (!connected) engine::Debug::Log("<color=cyan> Unable to ping " + address + " </color>");
    if (NetworkHandler* handler = self.get()) {
        handler->isConnected = connected;
        handler->inNetCheck = false;
        // Reset at the end, so the interval runs from the end of one check to the start of the
        // next.
        handler->internetTestTime = 0;
    }
    // Runs even if the handler is gone by now, so the callback must not count on it.
    if (callback) callback(connected);
}

std::string NetworkHandler::ResolvedTestAddress() const {
    if (internetTestAddress.empty() || internetTestAddress.find("://") != std::string::npos) {
        return internetTestAddress;
    }
    std::string base;
    if (auto info = Oxel::Build::GameVersionInfo::instance()) {
        if (auto env = info->activeServerEnv()) base = env->contentPath;
    }
    // Joined without a separator, so contentPath has to end in "/" for the name to be a file below
    // it.
    return base + internetTestAddress;
}

void NetworkHandler::InternetHealthCheck() {
    if (internetTestTime < internetTestFrequency) {
        internetTestTime += engine::Time::deltaTime();
    } else if (!inNetCheck) {
        StartRoutine(CheckInternetConnection());
    }
}

}  // namespace content
