// SPDX-License-Identifier: MIT
#include "ui/cardview/FeaturedCardManager.h"

#include <gtest/gtest.h>

#include <optional>

#include "tests/catalogue/manager/CatalogueTest.h"
#include "tools/contentcards/CatalogueContent.h"

namespace {

// The sample catalogue of two sets as contentgen writes it: the featured entries ALP1_2 (in every
// language), ALP1_999 (no such card) and BRV1_3 (English only).
class FeaturedCardManagerTest : public catalogue_manager_test::CatalogueTest {
  protected:
    // Each test calls this first, since the language and the featured list must be in place before
    // the manager reads them. Without `featured` the sample's own list stays; any value passed,
    // even an empty one, replaces it. The packages are published and the configuration filled
    // before the services start, and the managers come up before the featured manager is
    // initialised. An ASSERT that fails here ends only this helper, so the test body still runs
    // on.
    void Start(const std::string& language, const std::optional<std::string>& featured = std::nullopt) {
        contentcards::CatalogueOptions options;
        options.sets = 2;
        options.cardsPerSet = 6;
        options.now = std::chrono::floor<std::chrono::seconds>(now);
        sample = contentcards::BuildCatalogueContent(options);
        Publish(sample.packages);
        auto config = sample.configValues;
        if (featured)
            for (auto& [key, value] : config)
                if (key == FeaturedCardManager::kConfigKey) value = *featured;
        // The configuration keeps its keys in lower case, as it reads them.
        for (auto& entry : config) entry.first = engine::AsciiLower(entry.first);
        // The lambda holds its own copy of the language, because the source is asked long after
        // this call has returned.
        catalogue::CatalogueLanguage::SetSource([language] { return language; });
        StartServices(config);
        ASSERT_TRUE(StartManagers());
        featuredManager = Manager<FeaturedCardManager>("FeaturedCardManager");
        ASSERT_TRUE(Run(featuredManager->InitializeManager()));
        EXPECT_TRUE(featuredManager->SuccessfulInit());
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        // The configured order is kept, so the tests can compare order as well as content.
        for (const auto& entry : featuredManager->featuredCardsData) names.push_back(entry.cardImageName);
        return names;
    }
    contentcards::CatalogueContent sample;
    FeaturedCardManager* featuredManager = nullptr;
};

TEST_F(FeaturedCardManagerTest, EnglishListsEveryEntryWithAnImageAndTheCardRowsItFinds) {
    Start("en");
    // ALP1_999 is listed although no card row matches it: having an image package is enough. Code
    // that uses an entry's card or set info must therefore check them for null first.
    ASSERT_EQ(Names(), (std::vector<std::string>{"alp1_2_en", "alp1_999_en", "brv1_3_en"}));
    const auto& data = featuredManager->featuredCardsData;
    ASSERT_TRUE(data[0].card && data[0].setInfo);
    EXPECT_EQ(data[0].card->CardNumber(), 2);
    EXPECT_EQ(data[0].setInfo->setId, "ALP1");
    EXPECT_TRUE(data[0].featuredCardImage);
    EXPECT_FALSE(data[1].card) << "a card number its set does not have";
    EXPECT_FALSE(data[1].setInfo);
    // The entry is stored as alp1_2_en, so the lookup ignores case.
    EXPECT_TRUE(featuredManager->IsCardFeatured("ALP1_2_EN"));
    EXPECT_FALSE(featuredManager->IsCardFeatured("alp1_3_en"));
    EXPECT_FALSE(featuredManager->IsCardFeatured(nullptr));
    EXPECT_TRUE(bundles->IsAssetBundleLoaded("alp1_2_en")) << "featured packages stay loaded";
}

TEST_F(FeaturedCardManagerTest, OnceAnEntryFallsBackToEnglishEveryLaterOneIsAskedInEnglish) {
    // The {0} stands for the language: BRV1_3_{0} is first asked as brv1_3_fr, which has no
    // package, and falls back to brv1_3_en. From there on ALP1_2_{0} is asked as alp1_2_en.
    Start("fr", "BRV1_3_{0},ALP1_2_{0}");
    // ALP1_2 has a French package, but the entry before it already fell back.
    EXPECT_EQ(Names(), (std::vector<std::string>{"brv1_3_en", "alp1_2_en"}));
    // After a fallback the two names differ: the entry shows the English image, but the lookup
    // knows it only under the French name.
    EXPECT_TRUE(featuredManager->IsCardFeatured("brv1_3_fr")) << "looked up under its localised name";
    EXPECT_FALSE(featuredManager->IsCardFeatured("brv1_3_en"));
}

TEST_F(FeaturedCardManagerTest, ALocalisedPackageIsTakenWhenItExists) {
    Start("fr");
    // Here ALP1_2 comes before the first fallback, so it keeps its French package; the order of
    // the list decides the result.
    EXPECT_EQ(Names(), (std::vector<std::string>{"alp1_2_fr", "alp1_999_en", "brv1_3_en"}));
}

TEST_F(FeaturedCardManagerTest, AnEmptyValueIsOneEmptyEntryThatIsSkipped) {
    Start("en", "");
    EXPECT_TRUE(Names().empty());
}

}  // namespace
