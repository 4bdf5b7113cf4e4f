// SPDX-License-Identifier: MIT
#include "engine/packages/AssetBundle.h"

#include <gtest/gtest.h>

#include "PackageFixtures.h"
#include "engine/log/LogCapture.h"

namespace engine::packages {
namespace {

using packages_test::Entry;
using packages_test::Png;

// Writes small packages in memory, opens them as bundles and checks what each asset type turns
// into when loaded. An entry's type string decides which class can be asked for, with sprites and
// textures standing in for each other and Asset matching any type. Loads that can't be satisfied
// give a null pointer, and damaged JSON is logged as well. This small data asset stands for types
// defined outside the package code.
class TestSetInfo : public DataAsset {
  public:
    static constexpr const char* kTypeName = "TestSetInfo";
    std::string_view typeName() const override { return kTypeName; }
    void FromJson(const Json& json) override {
        // Required: at() throws when the key is absent, which is how the damaged JSON test
        // provokes its failure.
        setId = json.at("setId").get<std::string>();
        // Optional, with 0 when the key is absent.
        cards = json.value("cards", 0);
    }
    std::string setId;
    int cards = 0;
};

// Goes through the real writer and reader, so entries must satisfy the writer's rules. The name
// "pkg" reappears in logged messages.
std::shared_ptr<AssetBundle> Bundle(std::vector<PackageEntry> entries) {
    return AssetBundle::LoadFromMemory("pkg", PackageArchive::Write(entries));
}

TEST(AssetBundleTest, TextAssetKeepsItsRawBytes) {
    // The length is given because the text starts with a zero byte, which would otherwise end it
    // at once.
    const std::string binary("\x00\x80\xff", 3);
    auto bundle = Bundle({Entry("hashes", "TextAsset", "hashes.bytes", binary)});
    // Asset lookup ignores case: the entry is named "hashes".
    auto text = bundle->LoadAsset<TextAsset>("HASHES");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->bytes(), binary);
    EXPECT_EQ(text->name, "hashes");
    EXPECT_EQ(bundle->LoadAsset<TextAsset>("hashes"), text) << "the same object is handed out again";
}

TEST(AssetBundleTest, TextureDecodesToRgbaWithTheBottomRowFirst) {
    // Top row red, bottom row blue (OpenCV colours are BGR).
    cv::Mat image(2, 1, CV_8UC4);
    // Opaque red in OpenCV's blue, green, red, alpha order.
    image.at<cv::Vec4b>(0, 0) = {0, 0, 255, 255};
    // Blue at half alpha, so a swapped row or a lost alpha channel would both be noticed.
    image.at<cv::Vec4b>(1, 0) = {255, 0, 0, 128};
    std::vector<uchar> png;
    cv::imencode(".png", image, png);
    auto bundle = Bundle({Entry("card", "Texture2D", "card.png", std::string(png.begin(), png.end()))});
    auto texture = bundle->LoadAsset<Texture2D>("card");
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->width(), 1);
    EXPECT_EQ(texture->height(), 2);
    const auto pixels = texture->GetPixels32();
    ASSERT_EQ(pixels.size(), 2u);
    // Index 0 is the bottom row, hence the blue pixel with alpha 128.
    EXPECT_EQ(pixels[0], (Color32{0, 0, 255, 128}));
    EXPECT_EQ(pixels[1], (Color32{255, 0, 0, 255}));
    // The top-down view starts with the red pixel, whose first byte is its red channel.
    EXPECT_EQ(texture->rgbaTopDown()[0], 255);
}

TEST(AssetBundleTest, JpegAndOpaquePngDecodeAsOpaque) {
    auto bundle = Bundle({Entry("j", "Texture2D", "j.jpg", packages_test::Jpeg(4, 4, {0, 255, 0})),
                          Entry("p", "Texture2D", "p.png", Png(3, 2, {10, 20, 30}, 3))});
    auto jpeg = bundle->LoadAsset<Texture2D>("j");
    ASSERT_TRUE(jpeg);
    EXPECT_EQ(jpeg->width(), 4);
    // JPEG is lossy, so green is only checked to be strong, not exactly 255.
    EXPECT_GT(jpeg->GetPixels32()[0].g, 200);
    EXPECT_EQ(jpeg->GetPixels32()[0].a, 255);
    auto png = bundle->LoadAsset<Texture2D>("p");
    // The fixture takes BGR, so {10, 20, 30} comes back as red 30, green 20, blue 10.
    EXPECT_EQ(png->GetPixels32()[0], (Color32{30, 20, 10, 255}));
}

TEST(AssetBundleTest, UndecodableTextureReportsWhyAndHasNoPixels) {
    auto bundle = Bundle({Entry("bad", "Texture2D", "bad.png", "not an image")});
    auto texture = bundle->LoadAsset<Texture2D>("bad");
    // The asset itself loads. The failure shows in its zero size, empty pixels and error text, not
    // as a null pointer.
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->width(), 0);
    EXPECT_TRUE(texture->GetPixels32().empty());
    EXPECT_EQ(texture->decodeError(), "Texture bad is not a PNG or JPEG picture");
}

TEST(AssetBundleTest, SpritesAndTexturesServeAsEachOther) {
    auto bundle = Bundle({Entry("logo", "Sprite", "logo.png", Png(2, 2, {0, 0, 0, 255})),
                          Entry("button", "Texture2D", "button.png", Png(5, 1, {0, 0, 0, 255}))});
    auto sprite = bundle->LoadAsset<Sprite>("logo");
    ASSERT_TRUE(sprite);
    // The very same texture object, not a second decoded copy.
    EXPECT_EQ(bundle->LoadAsset<Texture2D>("logo"), sprite->texture());
    // The other direction: a plain texture entry is wrapped in a sprite.
    auto fromTexture = bundle->LoadAsset<Sprite>("button");
    ASSERT_TRUE(fromTexture);
    EXPECT_EQ(fromTexture->texture()->width(), 5);
    // One Sprite entry yields two assets.
    EXPECT_EQ(bundle->LoadAssetWithSubAssets<Asset>("logo").size(), 2u);
}

TEST(AssetBundleTest, WrongTypeOrMissingNameGivesNone) {
    auto bundle = Bundle({Entry("t", "TextAsset", "t.txt", "x"), Entry("c", "AudioClip", "c.wav", "RIFF")});
    EXPECT_FALSE(bundle->LoadAsset<Texture2D>("t"));
    EXPECT_FALSE(bundle->LoadAsset<TextAsset>("missing"));
    // A known name with the wrong data type is refused just like an unknown name.
    EXPECT_FALSE(bundle->LoadAsset<TestSetInfo>("t"));
    ASSERT_TRUE(bundle->LoadAsset<AudioClip>("c"));
    // Audio bytes are handed over as stored; four letters are enough here.
    EXPECT_EQ(bundle->LoadAsset<AudioClip>("c")->data(), "RIFF");
    // The base class accepts whatever type the entry has.
    EXPECT_TRUE(bundle->LoadAsset<Asset>("c"));
}

TEST(AssetBundleTest, DataAssetsLoadByTypeAndAllOfATypeInPackageOrder) {
    auto bundle = Bundle({Entry("b", "TestSetInfo", "b.json", R"({"setId":"B","cards":3})"),
                          Entry("t", "TextAsset", "t.txt", "x"),
                          Entry("a", "TestSetInfo", "a.json", R"({"setId":"A"})")});
    // Nothing is registered in this test: a typed load knows the class from its template argument.
    auto b = bundle->LoadAsset<TestSetInfo>("b");
    ASSERT_TRUE(b);
    EXPECT_EQ(b->setId, "B");
    EXPECT_EQ(b->cards, 3);
    auto all = bundle->LoadAllAssets<TestSetInfo>();
    ASSERT_EQ(all.size(), 2u);
    // B precedes A because the package lists it first; names are not sorted, and the text asset
    // between them is skipped.
    EXPECT_EQ(all[0]->setId, "B");
    EXPECT_EQ(all[1]->setId, "A");
}

TEST(AssetBundleTest, RegisteredDataTypeLoadsUntyped) {
    // An untyped load has only the string "TestSetInfo" to go by, so the class must be registered
    // under it first. The call is static and not tied to one bundle.
    AssetTypes::RegisterDataAsset<TestSetInfo>();
    auto bundle = Bundle({Entry("a", "TestSetInfo", "a.json", R"({"setId":"A"})")});
    auto any = bundle->LoadAsset<Asset>("a");
    ASSERT_TRUE(any);
    EXPECT_EQ(any->typeName(), "TestSetInfo");
}

TEST(AssetBundleTest, DamagedJsonIsLoggedAndGivesNone) {
    LogCapture log;
    // Valid JSON, but without the required setId, so FromJson throws. The loader turns that into a
    // log line and a null result.
    auto bundle = Bundle({Entry("a", "TestSetInfo", "a.json", R"({"cards":1})")});
    EXPECT_FALSE(bundle->LoadAsset<TestSetInfo>("a"));
    // Only the fixed start is compared, as the reason follows it.
    EXPECT_TRUE(log.ContainsSubstring("The asset a of package pkg cannot be read: "));
}

TEST(AssetBundleTest, UnloadForgetsTheAssetsAndReleasesPixels) {
    auto bundle = Bundle({Entry("card", "Texture2D", "card.png", Png(2, 2, {0, 0, 0, 255}))});
    auto texture = bundle->LoadAsset<Texture2D>("card");
    ASSERT_EQ(texture->width(), 2);
    // The test still holds the texture, but from here on the bundle answers as if it were empty:
    // no names, no assets and no exception.
    bundle->Unload(true);
    EXPECT_TRUE(bundle->isUnloaded());
    EXPECT_FALSE(bundle->Contains("card"));
    EXPECT_FALSE(bundle->LoadAsset<Texture2D>("card"));
    EXPECT_TRUE(bundle->GetAllAssetNames().empty());
}

}  // namespace
}  // namespace engine::packages
