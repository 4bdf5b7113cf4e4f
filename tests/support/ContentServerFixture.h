// SPDX-License-Identifier: MIT
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "content/assets/AssetBundleManager.h"
#include "content/network/NetworkHandler.h"
#include "core/build/GameVersionInfo.h"
#include "engine/files/AppFolders.h"
#include "engine/files/FileIO.h"
#include "engine/log/LogCapture.h"
#include "engine/object/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/routine/Runtime.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TempFolder.h"
#include "tools/contentpack/ContentPack.h"
#include "tools/contentserve/lib/Throttle.h"

namespace content_assets_test {

// Serves a content tree written with contentpack from a folder, over a real loopback server. A path
// can be held until a gate opens, or answered with spoiled bytes a number of times.
class ContentServer : public testing_web::LoopbackServer {
  public:
    // The handler runs on the server's worker threads while the test thread changes the maps and
    // the throttle, so mutex_ guards these and is held just long enough to copy what one answer
    // needs.
    explicit ContentServer(std::filesystem::path root) : root_(std::move(root)) {
        server.Get(R"(/content/(.+))", [this](const httplib::Request& req, httplib::Response& res) {
            const std::string file = req.matches[1];
            Arrived(file);
            std::string gate;
            bool spoil = false;
            {
                std::lock_guard lock(mutex_);
                if (auto it = holds_.find(file); it != holds_.end()) gate = it->second;
                // The count drops when a request arrives, before a wait at a gate: after
                // Spoil(file, 2) the first two requests get spoiled bytes and the third gets the
                // file as it is.
                if (auto it = spoils_.find(file); it != spoils_.end() && it->second > 0) {
                    --it->second;
                    spoil = true;
                }
            }
            // The lock is released by now; waiting with it held would block Hold, Spoil, Throttle
            // and the other requests until the gate opens.
            if (!gate.empty()) WaitForGate(gate);
            // Called before the file is read, so the 404 return is balanced too, and active()
            // counts handlers up to their gate but not the sending of the body.
            Left();
            // Reading after the gate means that a held request serves what the folder contains
            // when the gate opens.
            auto read = engine::FileIO::ReadAll(root_ / file);
            if (!read) {
                res.status = 404;
                return;
            }
            // Flips one bit of the middle byte, so the length stays right and only the content is
            // wrong. An empty file has no byte to flip.
            if (spoil && !read.value().empty()) read.value()[read.value().size() / 2] ^= 0x20;
            std::shared_ptr<contentserve::Throttle> line;
            {
                // The local shared_ptr keeps this throttle alive for the whole answer, even if
                // Throttle replaces it meanwhile.
                std::lock_guard lock(mutex_);
                line = throttle_;
            }
            if (!line) {
                res.set_content(read.value(), "application/octet-stream");
                return;
            }
            // A slow line, as contentserve --kbps gives one: the body goes out a chunk at a time.
            auto body = std::make_shared<std::string>(std::move(read.value()));
            // The provider is called after this handler has returned, so it owns body and line
            // through shared pointers instead of referring to locals.
            res.set_content_provider(
                body->size(), "application/octet-stream",
                [body, line](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                    // Sends at most one chunk per call; the server calls again with a higher
                    // offset until the whole body is out.
                    const std::size_t n = std::min(length, line->chunk());
                    line->Take(n);
                    return sink.write(body->data() + offset, n);
                });
        });
        // Each answer closes its connection: a connection the client keeps would hold the server's
        // shutdown for the whole keep-alive time.
        server.set_keep_alive_max_count(1);
        // Comes last, since the handler and the keep-alive limit must be set before the server
        // listens.
        Start();
    }
    // A held handler reads root_ once its gate opens.
    ~ContentServer() { Stop(); }
    // Affects requests that arrive later; one that has already looked up its gate keeps it. A
    // second call for the same file replaces the gate.
    void Hold(const std::string& file, const std::string& gate) {
        std::lock_guard lock(mutex_);
        holds_[file] = gate;
    }
    // Every answer after this goes out at most this fast (kilobits a second, shared by all); 0 lifts it.
    void Throttle(int kbps) {
        std::lock_guard lock(mutex_);
        throttle_ = kbps > 0 ? std::make_shared<contentserve::Throttle>(kbps) : nullptr;
    }
    void Spoil(const std::string& file, int times) {
        std::lock_guard lock(mutex_);
        spoils_[file] = times;
    }
    std::string ContentUrl() const { return Url("/content/"); }

  private:
    std::filesystem::path root_;
    std::mutex mutex_;
    std::map<std::string, std::string> holds_;
    std::map<std::string, int> spoils_;
    std::shared_ptr<contentserve::Throttle> throttle_;
};

class AssetsTest : public ::testing::Test {
  protected:
    // The members exist before this body runs, so the runtime is there for the objects created
    // below. Folders and settings are redirected first, so that the components start with the
    // test's own.
    AssetsTest() : server(temp.path() / "server") {
        engine::AppFolders::SetDataFolderOverride(temp.path() / "data");
        engine::AppFolders::SetCacheFolderOverride(temp.path() / "cache");
        engine::PlayerPrefs::ResetForTests(temp.path() / "data");
        settings = std::make_shared<content::AssetBundleSettings>();
        settings->logLevel = content::AssetBundleLogLevel::Verbose;
        content::AssetBundleSettings::SetInstance(settings);
        SetAstc(false);
        engine::GameObject::Create("NetworkHandler")->AddComponent<content::NetworkHandler>();
        manager =
            &engine::GameObject::Create("AssetBundleManager")->AddComponent<content::AssetBundleManager>();
        runtime.Step();
    }
    // Undoes the process-wide overrides so that they don't reach the next test. This body runs
    // before the members go, so the temporary folder still exists here.
    ~AssetsTest() override {
        SetAstc(false);
        content::AssetBundleSettings::SetInstance(nullptr);
        engine::AppFolders::SetDataFolderOverride({});
        engine::AppFolders::SetCacheFolderOverride({});
    }

    static void SetAstc(bool on) {
        if (auto info = Oxel::Build::GameVersionInfo::instance()) {
            info->checkASTC = true;
            info->supportsASTC = on;
        }
    }

    // Writes the packages and their manifest into the served tree.
    void Publish(const std::vector<contentpack::PackageSpec>& specs) {
        // Built and HashOf then know only the packages of the latest Publish, and references from
        // Built end here.
        built.clear();
        for (const auto& spec : specs) built.push_back(contentpack::BuildPackage(spec));
        // A failed ASSERT returns from Publish alone; the calling test goes on.
        ASSERT_EQ(contentpack::WriteContentTree(temp.path() / "server", built, {"1", "2026-12-27", "1.0"}),
                  "");
    }
    const contentpack::BuiltPackage& Built(const std::string& name) const {
        for (const auto& b : built)
            if (b.name == name) return b;
        throw std::runtime_error("not built: " + name);
    }

    // Steps the runtime until the routine has ended, with frames as the limit. The result tells
    // about ending, not whether the load worked.
    bool Run(engine::Routine routine, int frames = 100000) {
        auto handle = runtime.StartRoutine(std::move(routine));
        return runtime.StepUntil([&] { return !runtime.routines().IsRunning(handle); }, frames);
    }
    bool LoadManifest(int version = -1) {
        return Run(manager->LoadAssetManifest(server.ContentUrl(), version));
    }
    bool Load(const std::string& name, bool keepAlive = false) {
        return Run(manager->LoadAssetBundle(name, 0, {}, keepAlive));
    }
    engine::packages::Hash128 HashOf(const std::string& name) const {
        return *engine::packages::Hash128::Parse(contentpack::ManifestEntryFor(Built(name)).hash);
    }

    // Order matters: server takes its root from temp, so temp is built first and is destroyed
    // after server has stopped its handlers.
    engine::testing::TempFolder temp;
    ContentServer server;
    engine::Runtime runtime;
    std::shared_ptr<content::AssetBundleSettings> settings;
    content::AssetBundleManager* manager = nullptr;
    std::vector<contentpack::BuiltPackage> built;
};

}  // namespace content_assets_test
