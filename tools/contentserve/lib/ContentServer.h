// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace contentserve {

// A content server tree served over HTTP on 127.0.0.1: GET and HEAD of the files below the root, nothing
// outside it, no folder listings. Optionally throttled (one bandwidth shared by every answer) and delayed
// (each answer waits before its first byte), so that downloads take the time they would for a user.
class ContentServer {
  public:
    struct Options {
        std::filesystem::path root;
        int port = 0;     // 0 takes a free port
        int kbps = 0;     // 0: no limit
        int delayMs = 0;  // 0: none
    };

    // Binds at once, so that port() is known before anything is served; error() says why it could not.
    explicit ContentServer(Options options);
    ~ContentServer();
    ContentServer(const ContentServer&) = delete;
    ContentServer& operator=(const ContentServer&) = delete;

    const std::string& error() const;
    int port() const;
    // "http://127.0.0.1:PORT/".
    std::string BaseUrl() const;
    // Answers requests until Stop, on the calling thread.
    void Run();
    // Answers requests on a thread of its own until Stop or destruction.
    void Start();
    void Stop();
    // The paths of the requests answered with a file so far, in the order answered.
    std::vector<std::string> served() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace contentserve
