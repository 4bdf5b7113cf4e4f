// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace Oxel::NetworkSystem {

// One try of a request.
struct RestRequestData {
    std::string requestUrl;
    std::string requestDomain;
    std::string requestMethod;
    float responseTime = 0;
    std::string responseCode;
    std::string responseError;
    std::int64_t responseSize = 0;
    std::chrono::system_clock::time_point dateTime;

    // 28 plus the UTF-16 byte counts of the texts; kept once computed.
    std::int64_t SizeOf();
    std::string ToString() const;

  private:
    std::int64_t _sizeOf = 0;
};

class IRestMonitor {
  public:
    virtual ~IRestMonitor() = default;
    virtual void LogRequestData(RestRequestData record) = 0;
};

// The request log: off unless switched on; records are never removed.
class RestMonitor : public IRestMonitor {
  public:
    static RestMonitor& Instance();

    void LogRequestData(RestRequestData record) override;

    int count() const { return static_cast<int>(_requestData.size()); }
    bool isFull() const { return count() >= maxCount || _byteSize >= maxBytes; }
    const std::vector<RestRequestData>& records() const { return _requestData; }
    // Forgets every record (tests).
    void Reset();

    bool isEnabled = false;
    bool verboseLogging = false;
    std::int64_t maxBytes = 524288;
    int maxCount = 2048;

  private:
    RestMonitor();

    std::vector<RestRequestData> _requestData;
    std::int64_t _byteSize = 0;
};

// The host of an address ("" for file:// and malformed ones).
std::string UriHost(const std::string& url);

}  // namespace Oxel::NetworkSystem
