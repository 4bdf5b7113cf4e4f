// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <string>

#include "engine/routine/MonoBehaviour.h"

namespace content {

// The reachability check of the boot scene (one GET of a test address), and the host on which the
// request queue runs its sending and progress routines.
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

    // One check; the callback (when given) gets the result.
    engine::Routine CheckInternetConnection(std::function<void(bool)> callback = {});
    bool IsConnectedToInternet() const { return isConnected; }
    // One step of the periodic check; nothing calls it.
    void InternetHealthCheck();
    // internetTestAddress as the check requests it.
    std::string ResolvedTestAddress() const;

    bool enableWebSocket = false;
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
