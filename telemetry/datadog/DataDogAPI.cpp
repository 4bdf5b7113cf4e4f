// SPDX-License-Identifier: MIT
#include "telemetry/datadog/DataDogAPI.h"

#include <stdexcept>

#include "engine/log/Log.h"

namespace Oxel::DataDog {

// Turns an event into JSON and hands it to the poster together with the key header, which is built
// once here. The address is checked at each send, not on construction.
DataDogAPI::DataDogAPI(DataDogPayloadBuilder dataDogPayloadBuilder,
                       Telemetry::EventPosterSettings posterSettings, std::string uri, std::string apiKey)
    : _dataDogPayloadBuilder(dataDogPayloadBuilder),
      _httpClient(kLogPrefix, posterSettings),
      _uri(std::move(uri)) {
    _defaultHeaders.emplace_back(kKeyHeader, std::move(apiKey));
}

void DataDogAPI::SendAnalyticsEvent(const Analytics::AnalyticsEvent& postEvent) {
    if (_uri.empty()) {
        // Warns once per client, so a setup without an address doesn't fill the log.
        if (!warnedNoAddress_) {
            warnedNoAddress_ = true;
            engine::Debug::LogWarning("[Analytics] No Datadog address set: analytics events are not sent");
        }
        return;
    }
    if (_uri.rfind("http://", 0) != 0 && _uri.rfind("https://", 0) != 0)
        throw std::invalid_argument("the events address must be an absolute http or https address");
    const auto payload = _dataDogPayloadBuilder.BuildDataDogPayload(postEvent, _maxCharacterLimit);
    _httpClient.Post(_uri, payload.ToJsonText(), nullptr, _defaultHeaders);
}

}  // namespace Oxel::DataDog
