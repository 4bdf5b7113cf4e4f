// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include "catalogue/manager/CardIdentifier.h"
#include "scanner/HashMatcher.h"
#include "tests/support/TempFolder.h"
#include "tools/contentcards/CatalogueContent.h"
#include "tools/contenthash/ContentHash.h"
#include "tools/contenthash/SyntheticScene.h"

namespace {

namespace fs = std::filesystem;

// Runs the scanimage program as a separate process on generated pictures and checks its exit
// status and printed lines, then tests the tools that build its hash table. The fixture writes a
// table of eight drawn cards to a temporary folder, and each scene is rendered into the same
// folder and passed by path. The last tests work in process: they pick card pictures out of
// content packages, build the hashes package and match each picture against it.
struct RunResult {
    int status = -1;
    std::string out;
};

// Runs the program through the shell and collects its output. The arguments are pasted in
// unquoted, so paths must contain no spaces or shell characters. Error output is merged into the
// same stream, which is how the tests can look for error messages in out.
RunResult RunScanImage(const std::string& args) {
    RunResult result;
    FILE* pipe = ::popen((std::string(SCANIMAGE_PATH) + " " + args + " 2>&1").c_str(), "r");
    if (!pipe) return result;
    // fgets returns at most 511 characters at a time. Longer lines arrive in pieces and are joined
    // by the append. Reading to the end before pclose also keeps the program from being cut off
    // while it is still writing.
    std::array<char, 512> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe)) result.out += buffer.data();
    const int status = ::pclose(pipe);
    // A normal exit gives the program's own code. Death by a signal gives -1, the same as when the
    // pipe could not be opened.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

class ScanImageTest : public testing::Test {
  protected:
    void SetUp() override {
        for (int i = 0; i < 8; ++i) {
            // Image i is drawn from seed 40 + i and named from 1, so images[4] is "sv2_5_en".
            images.push_back({"sv2_" + std::to_string(i + 1) + "_en",
                              contenthash::DrawSampleCard(static_cast<std::uint32_t>(40 + i))});
        }
        const auto bytes = contenthash::BuildHashTable(images).Serialise();
        // The stream is a temporary, so it is flushed and closed at the end of this statement and
        // the file is complete before the program opens it. Binary mode keeps the bytes unchanged.
        std::ofstream(dir / "hashes.bytes", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    // Renders a card, slightly tilted and noisy, into a scene and returns the path of the picture.
    // An empty card matrix gives a scene without a card.
    std::string WriteScene(const std::string& name, const cv::Mat& card) {
        contenthash::SceneOptions options;
        options.seed = 5;
        options.corners = contenthash::CardCorners(options.frameSize, 340, 5, 0.04F);
        options.noiseSigma = 2;
        cv::Mat bgr;
        // imwrite expects blue first; without the swap, red and blue would trade places in the
        // file.
        cv::cvtColor(contenthash::RenderUprightScene(card, options), bgr, cv::COLOR_RGBA2BGR);
        const auto path = (dir / name).string();
        cv::imwrite(path, bgr);
        return path;
    }

    engine::testing::TempFolder folder;
    // Built from folder, so it must be declared after it.
    const fs::path dir = folder.path();
    std::vector<contenthash::LabelledImage> images;
};

TEST_F(ScanImageTest, PrintsTheCardOfEachImage) {
    const auto withCard = WriteScene("card.png", images[4].rgba);
    const auto without = WriteScene("empty.png", cv::Mat());
    const auto run =
        RunScanImage("--hashes " + (dir / "hashes.bytes").string() + " " + withCard + " " + without);
    // A picture without a card is an answer, not an error: its line says "none" and the status
    // stays 0. The output is streamed into each check so that a failure shows what the program
    // printed.
    EXPECT_EQ(run.status, 0) << run.out;
    std::istringstream lines(run.out);
    std::string first, second;
    std::getline(lines, first);
    std::getline(lines, second);
    EXPECT_TRUE(first.starts_with(withCard + "\tsv2_5_en\t")) << first;
    EXPECT_TRUE(second.starts_with(without + "\tnone\t")) << second;
}

TEST_F(ScanImageTest, RefusedTableIsAnErrorNotAnAnswer) {
    std::ofstream(dir / "bad.bytes", std::ios::binary) << "not a table";
    const auto run = RunScanImage("--hashes " + (dir / "bad.bytes").string() + " " +
                                  WriteScene("card.png", images[0].rgba));
    // A table that can't be used ends the run with status 1, so it can't be mistaken for a picture
    // without a card.
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.out.find("scanimage: hash table refused: "), std::string::npos) << run.out;
}

TEST_F(ScanImageTest, ReadsTheTableFromAContentTree) {
    const auto package =
        contentpack::BuildPackage(contenthash::HashesPackage(contenthash::BuildHashTable(images)));
    // WriteContentTree returns an error text, and an empty one means success.
    ASSERT_EQ(contentpack::WriteContentTree(dir / "content", {package}, {}), "");
    const auto run = RunScanImage("--content " + (dir / "content").string() + " " +
                                  WriteScene("card.png", images[2].rgba));
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_NE(run.out.find("\tsv2_3_en\t"), std::string::npos) << run.out;
}

TEST(ContentHashTest, CardImagesAreTheFullPicturesNamedByCardKeys) {
    std::vector<contentpack::PackageSpec> packages;
    std::vector<std::uint8_t> png;
    cv::Mat bgr;
    cv::cvtColor(contenthash::DrawSampleCard(1, 63, 88), bgr, cv::COLOR_RGBA2BGR);
    cv::imencode(".png", bgr, png);
    const std::string encoded(png.begin(), png.end());
    // Only this package yields an image. The second holds a card name inside a thumbs_ package,
    // the third isn't named by a card key, and the fourth has a card key but holds text.
    packages.push_back({"sv1_12a_en", "", {contentpack::SpriteEntry("sv1_12a_en", encoded)}});
    packages.push_back({"thumbs_sv1_0_en", "", {contentpack::SpriteEntry("sv1_1_en", encoded)}});
    packages.push_back({"sv1_button", "", {contentpack::TextureEntry("sv1_button", encoded)}});
    packages.push_back({"sv1_3_en", "", {contentpack::TextAssetEntry("sv1_3_en", "text")}});
    const auto images = contenthash::CardImagesFromPackages(packages);
    ASSERT_EQ(images.size(), 1U);
    EXPECT_EQ(images[0].label, "sv1_12a_en");
    // The picture was encoded with three channels and comes back with four, the layout the hashing
    // tools take.
    EXPECT_EQ(images[0].rgba.type(), CV_8UC4);
    EXPECT_EQ(images[0].rgba.size(), cv::Size(63, 88));
}

TEST(ContentHashTest, SampleCatalogueGivesOneEntryPerFullCardImage) {
    contentcards::CatalogueOptions options;
    options.sets = 2;
    options.cardsPerSet = 6;
    options.languages = {"en"};
    const auto content = contentcards::BuildCatalogueContent(options);
    const auto images = contenthash::CardImagesFromPackages(content.packages);
    ASSERT_FALSE(images.empty());
    const auto package = contenthash::HashesPackageFor(content.packages);
    ASSERT_EQ(package.name, "hashes");
    ASSERT_EQ(package.assets.size(), 1U);
    const auto& bytes = package.assets[0].bytes;
    scanner::HashMatcher matcher;
    // The asset keeps its bytes in a char container, so they are viewed as unsigned bytes here.
    // The span owns nothing, and package has to live until the load is done.
    matcher.LoadHashTable(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    EXPECT_EQ(matcher.size(), images.size());
    // A label the catalogue can't parse would give a match that leads to no card, so each one must
    // be accepted by CardIdentifier.
    for (const auto& image : images) EXPECT_NO_THROW(catalogue::CardIdentifier{image.label}) << image.label;
    // Each sample picture, straightened as the scanner would see it, comes out as itself.
    for (const auto& image : images) {
        const auto results = matcher.FindBestMatch(image.rgba);
        ASSERT_FALSE(results.empty());
        EXPECT_EQ(results.front().First, image.label);
    }
}

}  // namespace
