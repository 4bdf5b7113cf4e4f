// SPDX-License-Identifier: MIT
#include <csignal>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "tools/contentserve/lib/ContentServer.h"
#include "tools/contentserve/lib/ServeOptions.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const contentserve::ParsedServeOptions parsed = contentserve::ParseServeOptions(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "contentserve: %s\n%s", parsed.error.c_str(),
                     contentserve::ServeUsageText().c_str());
        return 2;
    }
    if (parsed.options.help) {
        std::fputs(contentserve::ServeUsageText().c_str(), stdout);
        return 0;
    }
    // SIGINT and SIGTERM are taken by a thread of their own, which stops the server cleanly; blocked here
    // so that the server's threads inherit the mask.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    const auto& o = parsed.options;
    contentserve::ContentServer server({o.root, o.port, o.kbps, o.delayMs});
    if (!server.error().empty()) {
        std::fprintf(stderr, "contentserve: %s\n", server.error().c_str());
        return 1;
    }
    std::printf("contentserve: %s serves %s\n", server.BaseUrl().c_str(), o.root.string().c_str());
    std::fflush(stdout);
    std::thread stopper([&] {
        int signal = 0;
        sigwait(&stopSignals, &signal);
        server.Stop();
    });
    server.Run();
    // The server ended by itself (it cannot, short of a fault): let the stopper go too.
    if (stopper.joinable()) {
        pthread_kill(stopper.native_handle(), SIGTERM);
        stopper.join();
    }
    return 0;
}
