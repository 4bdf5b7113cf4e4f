// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class WebClient;
struct WebClientCallbacks;

// One HTTP GET or POST (or a file:// read). Built, given headers and a time-out, then sent; a routine can
// co_await the shared pointer that Send returns. Everything happens on the main thread: the web client
// steps the transfer once per frame.
class WebRequest : public std::enable_shared_from_this<WebRequest> {
  public:
    enum class Result { InProgress, Success, ConnectionError, ProtocolError };

    static std::shared_ptr<WebRequest> Get(std::string url);
    static std::shared_ptr<WebRequest> Post(std::string url, std::string body, std::string contentType);

    ~WebRequest();
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    const std::string& url() const { return url_; }
    const std::string& method() const { return method_; }
    const std::string& body() const { return body_; }

    void SetRequestHeader(std::string name, std::string value);
    // Empty when the header was not set.
    std::string GetRequestHeader(const std::string& name) const;
    const std::vector<std::pair<std::string, std::string>>& requestHeaders() const { return requestHeaders_; }

    // Whole-request limit in seconds; 0 (the default) sets none. Connect and stall limits always apply.
    void SetTimeout(double seconds) { timeoutSeconds_ = seconds; }
    double timeoutSeconds() const { return timeoutSeconds_; }

    // Starts the transfer. A request is sent once; a second call does nothing.
    std::shared_ptr<WebRequest> Send();
    // Ends a transfer in flight as a failure ("Request aborted"); on a request not sent yet it only
    // makes a later Send fail the same way.
    void Abort();

    bool IsDone() const { return result_ != Result::InProgress; }
    bool isSent() const { return sent_; }
    Result result() const { return result_; }
    bool isNetworkError() const { return result_ == Result::ConnectionError; }
    bool isHttpError() const { return result_ == Result::ProtocolError; }
    // 0 until a status line arrives; file:// reads answer 0.
    std::int64_t responseCode() const { return responseCode_; }
    // Empty unless the request failed.
    const std::string& error() const { return error_; }
    // The downloaded bytes.
    const std::string& data() const { return data_; }
    std::uint64_t downloadedBytes() const { return data_.size(); }
    // 0 to 1; 1 once done; 0 while the length is unknown.
    float downloadProgress() const;
    // Case-insensitive; empty when absent. Only the final response's headers are kept across redirects.
    std::string GetResponseHeader(const std::string& name) const;
    const std::vector<std::pair<std::string, std::string>>& responseHeaders() const {
        return responseHeaders_;
    }
    // Real seconds from Send to the end (or to now while in flight).
    double elapsedSeconds() const;

  private:
    friend class WebClient;
    friend struct WebClientCallbacks;
    WebRequest(std::string url, std::string method);

    void Finish(Result result, std::string error);

    std::string url_;
    std::string method_;
    std::string body_;
    std::vector<std::pair<std::string, std::string>> requestHeaders_;
    double timeoutSeconds_ = 0;

    bool sent_ = false;
    bool abortRequested_ = false;
    Result result_ = Result::InProgress;
    std::int64_t responseCode_ = 0;
    std::string statusLine_;
    std::string error_;
    std::string data_;
    std::int64_t expectedLength_ = -1;
    std::vector<std::pair<std::string, std::string>> responseHeaders_;
    std::chrono::steady_clock::time_point started_;
    std::chrono::steady_clock::time_point ended_;
    WebClient* client_ = nullptr;
};

}  // namespace engine
