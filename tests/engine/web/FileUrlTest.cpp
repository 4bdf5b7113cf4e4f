// SPDX-License-Identifier: MIT
#include "engine/web/FileUrl.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/routine/Runtime.h"
#include "engine/web/WebRequest.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Checks reading local files through web requests with file addresses, and turning paths into such
// addresses. The fixture puts one small JSON file into a temporary folder, under a folder with a
// space in its name, so that escaping matters. Requests go through Fetch, which steps the runtime
// until the answer is there.
class FileUrlTest : public ::testing::Test {
  protected:
    FileUrlTest() {
        fs::create_directories(dir / "sub dir");
        std::ofstream(dir / "sub dir" / "a.json") << "{\"x\":1}";
    }

    // The stepping has a limit, so the request may come back unfinished; tests that depend on the
    // end check IsDone themselves.
    std::shared_ptr<WebRequest> Fetch(const std::string& url) {
        auto request = WebRequest::Get(url)->Send();
        runtime.StepUntil([&] { return request->IsDone(); }, 50000);
        return request;
    }

    engine::testing::TempFolder folder;
    // Must follow folder, from which it is initialised. The runtime comes last and is therefore
    // destroyed before the folder object.
    const fs::path dir = folder.path();
    Runtime runtime;
};

TEST_F(FileUrlTest, ReadsAFileWithAnEscapedPath) {
    auto request = Fetch("file://" + dir.string() + "/sub%20dir/a.json");
    ASSERT_TRUE(request->IsDone());
    EXPECT_EQ(request->result(), WebRequest::Result::Success);
    EXPECT_EQ(request->data(), "{\"x\":1}");
    // A file has no HTTP status, so the code stays 0 even on success.
    EXPECT_EQ(request->responseCode(), 0);
}

TEST_F(FileUrlTest, MissingFileIsANetworkError) {
    auto request = Fetch("file://" + dir.string() + "/nothing.json");
    EXPECT_TRUE(request->isNetworkError());
    EXPECT_NE(request->error().find("nothing.json"), std::string::npos) << request->error();
}

TEST_F(FileUrlTest, FolderReadsAsNoBytes) {
    auto request = Fetch("file://" + dir.string() + "/");
    ASSERT_TRUE(request->IsDone());
    EXPECT_EQ(request->downloadedBytes(), 0u) << request->data();
}

TEST_F(FileUrlTest, AddressOfAPathReadsItBack) {
    EXPECT_EQ(FileUrlFromPath(dir / "sub dir" / "a.json"), "file://" + dir.string() + "/sub%20dir/a.json");
    // An existing folder gets a closing slash although the path had none, so a file name can be
    // appended directly, as below.
    EXPECT_EQ(FileUrlFromPath(dir / "sub dir"), "file://" + dir.string() + "/sub%20dir/");
    auto request = Fetch(FileUrlFromPath(dir / "sub dir") + "a.json");
    EXPECT_EQ(request->data(), "{\"x\":1}");
}

TEST(FileUrl, EncodesWhatAnAddressCannotHoldAndMakesPathsAbsolute) {
    // Unescaped, # and ? would end the path and % would start an escape. The two bytes of the
    // UTF-8 letter are escaped one by one, while slashes stay.
    EXPECT_EQ(FileUrlFromPath("/tmp/a#b?c%d/\xC3\xA9.txt"), "file:///tmp/a%23b%3Fc%25d/%C3%A9.txt");
    EXPECT_EQ(FileUrlFromPath("/tmp/x/../y.txt"), "file:///tmp/y.txt");
    EXPECT_EQ(FileUrlFromPath("rel.txt"), "file://" + (std::filesystem::current_path() / "rel.txt").string());
}

}  // namespace
}  // namespace engine
