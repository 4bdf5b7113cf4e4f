// SPDX-License-Identifier: MIT
#include "tools/contentserve/lib/ContentServer.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <fstream>
#include <mutex>
#include <optional>
#include <sstream>
#include <thread>

#include "tools/contentserve/lib/Throttle.h"
#include "tools/contentserve/lib/WebConfigRebase.h"

namespace contentserve {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Answers in flight at once; a delayed answer holds its thread for the whole delay.
constexpr int kThreads = 64;

bool Within(const fs::path& root, const fs::path& path) {
    auto r = root.begin();
    auto p = path.begin();
    for (; r != root.end(); ++r, ++p)
        if (p == path.end() || *r != *p) return false;
    return true;
}

// The file a request path names below the root, or none: no ".." step, nothing that resolves (through a
// link) outside the root, only regular files.
std::optional<fs::path> Resolve(const fs::path& root, const std::string& urlPath) {
    if (urlPath.empty() || urlPath.front() != '/' || urlPath.find('\0') != std::string::npos) return {};
    const fs::path relative = fs::path(urlPath.substr(1));
    for (const auto& part : relative)
        if (part == "..") return {};
    std::error_code ec;
    const fs::path resolved = fs::weakly_canonical(root / relative, ec);
    if (ec || !Within(root, resolved) || !fs::is_regular_file(resolved, ec)) return {};
    return resolved;
}

std::optional<std::string> ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (in.bad()) return {};
    return std::move(bytes).str();
}

const char* ContentType(const fs::path& path) {
    const auto ext = path.extension().string();
    if (ext == ".json") return "application/json";
    if (ext == ".txt") return "text/plain; charset=utf-8";
    return "application/octet-stream";
}

}  // namespace

struct ContentServer::Impl {
    Options options;
    fs::path root;
    std::string error;
    int port = 0;
    int listening = -1;
    httplib::Server server;
    std::unique_ptr<Throttle> throttle;
    mutable std::mutex servedMutex;
    std::vector<std::string> served;
    std::thread thread;
    std::mutex mutex;
    std::condition_variable changed;
    bool running = false;

    void Answer(const httplib::Request& request, httplib::Response& response) {
        if (options.delayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(options.delayMs));
        const auto file = Resolve(root, request.path);
        std::optional<std::string> bytes;
        if (file) bytes = ReadFile(*file);
        if (!bytes) {
            response.status = 404;
            response.set_content("Not found\n", "text/plain");
            return;
        }
        // A tree names itself by its folder (file://); served, it is here instead: where the request
        // path has the tree's "Config/" folder, or at the root.
        if (file->extension() == ".json") {
            const auto config = request.path.find("/Config/");
            const std::string tree = config == std::string::npos ? "/" : request.path.substr(0, config + 1);
            if (auto rebased =
                    RebaseWebConfig(*bytes, "http://127.0.0.1:" + std::to_string(port) + tree, true))
                bytes = std::move(rebased);
        }
        {
            std::lock_guard lock(servedMutex);
            served.push_back(request.path);
        }
        const char* type = ContentType(*file);
        if (!throttle || request.method == "HEAD") {
            response.set_content(std::move(*bytes), type);
            return;
        }
        auto body = std::make_shared<std::string>(std::move(*bytes));
        Throttle* line = throttle.get();
        response.set_content_provider(
            body->size(), type,
            [body, line](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                const std::size_t n = std::min(length, line->chunk());
                line->Take(n);
                return sink.write(body->data() + offset, n);
            });
    }

    // A connection makes a blocked accept() return, so that the accept loop sees a stop.
    void WakeAccept() const {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        if (fd < 0) return;
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
        ::close(fd);
    }

    void Listen() {
        {
            std::lock_guard lock(mutex);
            running = true;
        }
        server.listen_after_bind();
        std::lock_guard lock(mutex);
        running = false;
        changed.notify_all();
    }
};

ContentServer::ContentServer(Options options) : impl_(std::make_unique<Impl>()) {
    Impl& s = *impl_;
    s.options = std::move(options);
    std::error_code ec;
    s.root = fs::canonical(s.options.root, ec);
    if (ec || !fs::is_directory(s.root)) {
        s.error = s.options.root.string() + " is not a folder";
        return;
    }
    if (s.options.kbps > 0) s.throttle = std::make_unique<Throttle>(s.options.kbps);
    s.server.new_task_queue = [] { return new httplib::ThreadPool(kThreads); };
    // The library's default also shares the port (SO_REUSEPORT), which would let a second server on the
    // same port take half of the requests; a port in use is refused instead.
    // Headers and body go out in separate writes: without this, the body waits for the client's delayed
    // acknowledgement (40 ms on Linux), as no real content server makes anyone wait.
    s.server.set_tcp_nodelay(true);
    s.server.set_socket_options([&s](int sock) {
        int yes = 1;
        ::setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        s.listening = sock;
    });
    // Connections stay open for as many requests as a client sends, as a content server's do; the
    // library closes them after five.
    s.server.set_keep_alive_max_count(1000000);
    auto answer = [&s](const httplib::Request& request, httplib::Response& response) {
        s.Answer(request, response);
    };
    s.server.Get(".*", answer);
    s.server.set_payload_max_length(0);
    if (s.options.port == 0) {
        s.port = s.server.bind_to_any_port("127.0.0.1");
    } else if (s.server.bind_to_port("127.0.0.1", s.options.port)) {
        s.port = s.options.port;
    }
    if (s.port <= 0) {
        s.port = 0;
        s.error = "cannot listen on 127.0.0.1:" + std::to_string(s.options.port);
        return;
    }
    // The library listens with a queue of five: a client opening a dozen connections at once loses the
    // rest of its handshakes and tries them again a second later. A longer queue, as servers have.
    if (s.listening >= 0) ::listen(s.listening, SOMAXCONN);
}

ContentServer::~ContentServer() {
    Stop();
}

const std::string& ContentServer::error() const {
    return impl_->error;
}

int ContentServer::port() const {
    return impl_->port;
}

std::string ContentServer::BaseUrl() const {
    return "http://127.0.0.1:" + std::to_string(impl_->port) + "/";
}

std::vector<std::string> ContentServer::served() const {
    std::lock_guard lock(impl_->servedMutex);
    return impl_->served;
}

void ContentServer::Run() {
    if (!impl_->error.empty()) return;
    impl_->Listen();
}

void ContentServer::Start() {
    Impl& s = *impl_;
    if (!s.error.empty() || s.thread.joinable()) return;
    s.thread = std::thread([&s] { s.Listen(); });
    // A stop before the accept loop runs would be lost and leave the thread blocked for good.
    while (!s.server.is_running()) std::this_thread::yield();
}

void ContentServer::Stop() {
    Impl& s = *impl_;
    if (!s.error.empty()) return;
    // A stop() that meets the accept loop at the wrong moment is lost and leaves accept() blocked:
    // repeat it, and wake the accept with a connection, until the loop has ended.
    for (;;) {
        s.server.stop();
        std::unique_lock lock(s.mutex);
        if (s.changed.wait_for(lock, std::chrono::milliseconds(20), [&] { return !s.running; })) break;
        lock.unlock();
        s.WakeAccept();
    }
    if (s.thread.joinable()) s.thread.join();
}

}  // namespace contentserve
