// SPDX-License-Identifier: MIT
#pragma once

#include <map>
#include <mutex>
#include <string>

#include "tests/support/LoopbackServer.h"

namespace testing_web {

// The loopback server with the answers the content tests use:
//   /ok/NAME            "ok"
//   /hold/NAME          "held" once the gate NAME opens
//   /holdempty/NAME     an empty body once the gate NAME opens
//   /status/CODE        that status
//   /flaky/NAME?fail=N  500 for the first N requests of NAME, then "ok"
//   /empty              an empty body
// Every request is recorded by NAME (or path) as it arrives.
class ContentTestServer : public LoopbackServer {
  public:
    ContentTestServer() {
        server.Get(R"(/ok/(\w+))", [this](const httplib::Request& req, httplib::Response& res) {
            Arrived(req.matches[1]);
            Left();
            res.set_content("ok", "text/plain");
        });
        server.Get(R"(/hold(empty)?/(\w+))", [this](const httplib::Request& req, httplib::Response& res) {
            const std::string name = req.matches[2];
            Arrived(name);
            WaitForGate(name);
            Left();
            res.set_content(req.matches[1].length() ? "" : "held", "text/plain");
        });
        server.Get(R"(/status/(\d+))", [this](const httplib::Request& req, httplib::Response& res) {
            Arrived(req.path);
            Left();
            res.status = std::stoi(req.matches[1]);
            res.set_content("failed", "text/plain");
        });
        server.Get(R"(/flaky/(\w+))", [this](const httplib::Request& req, httplib::Response& res) {
            const std::string name = req.matches[1];
            Arrived(name);
            Left();
            int seen;
            {
                std::lock_guard lock(flakyMutex_);
                seen = flaky_[name]++;
            }
            if (seen < std::stoi(req.get_param_value("fail"))) {
                res.status = 500;
                res.set_content("failed", "text/plain");
            } else {
                res.set_content("ok", "text/plain");
            }
        });
        server.Get("/empty", [this](const httplib::Request& req, httplib::Response& res) {
            Arrived(req.path);
            Left();
            res.set_content("", "text/plain");
        });
    }

  private:
    std::mutex flakyMutex_;
    std::map<std::string, int> flaky_;
};

}  // namespace testing_web
