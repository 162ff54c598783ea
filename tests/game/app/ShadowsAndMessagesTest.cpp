/*
 * Applies each shadow bundle to the shared QualitySettings::Current() and compares the result with
 * a table of expected values, then checks the server messages against exact JSON text. The two
 * tests share nothing. The shadow test works on process-wide settings, so it sets them to a known
 * start before each bundle.
 */
#include "game/app/settings/QualitySettings.h"
#include "game/app/settings/ServerMessages.h"
#include "game/app/settings/ShadowsBundle.h"

#include "eng/io/Json.h"

#include <gtest/gtest.h>

namespace korvun::game {
namespace {

TEST(ShadowsBundle, FourPresetsByIndex)
{
    using Q = QualitySettings::ShadowQuality;
    using R = QualitySettings::ShadowResolution;
    struct Row {
        Q shadows;
        R resolution;
        float distance;
        int32_t cascades;
    };
    // A row's position is the bundle's index in GetAll(): row 2 expects High at distance 120 with
    // one cascade.
    const Row rows[] = { { Q::HardOnly, R::Low, 60, 0 }, { Q::All, R::Medium, 100, 0 }, { Q::All, R::High, 120, 1 },
        { Q::All, R::VeryHigh, 120, 2 } };
    ASSERT_EQ(ShadowsBundle::GetAll().size(), 4U);
    // Compares addresses, so the named accessor has to give the list's own element and not an
    // equal copy.
    EXPECT_EQ(&ShadowsBundle::veryhigh(), &ShadowsBundle::GetAll()[3]);
    for (size_t i = 0; i < 4; ++i) {
        // Without this, a value left by the previous bundle could pass for one set by this bundle.
        QualitySettings::Current() = QualitySettings {};
        // Starts from the other mode, so the DistanceShadowmask check below holds only if onApply
        // writes it.
        QualitySettings::Current().shadowmaskMode = QualitySettings::ShadowmaskMode::Shadowmask;
        ShadowsBundle::GetAll()[i].onApply();
        const QualitySettings& q = QualitySettings::Current();
        EXPECT_EQ(q.shadows, rows[i].shadows) << i;
        EXPECT_EQ(q.shadowResolution, rows[i].resolution) << i;
        EXPECT_FLOAT_EQ(q.shadowDistance, rows[i].distance) << i;
        EXPECT_EQ(q.shadowCascades, rows[i].cascades) << i;
        EXPECT_EQ(q.shadowmaskMode, QualitySettings::ShadowmaskMode::DistanceShadowmask);
        EXPECT_EQ(q.shadowProjection, QualitySettings::ShadowProjection::StableFit);
        EXPECT_FLOAT_EQ(q.shadowNearPlaneOffset, 2);
    }
}

TEST(ServerMessages, WireNamesAndRoundTrips)
{
    SeedMessage seed { 3, 2, 1767052800, true };
    EXPECT_EQ(eng::ToJsonText(seed),
        R"({"seedOffset":3,"seedVersion":2,"timestamp":1767052800,"clientUpdateRequired":true})");
    SeedMessage::RequestBody body { "linux", 47, "main", "1.0" };
    EXPECT_EQ(eng::ToJsonText(body), R"({"platform":"linux","build":47,"branch":"main","version":"1.0"})");

    KorvunServerMessage news;
    ASSERT_FALSE(eng::FromJsonText(news,
        R"({"news":[{"id":4,"title":"Patch","popup":true}],"scrollers":[{"scrollbar":"Hello","button1Action":"goto-eruption","forceshow":"key-1"}],"extra":1})")
                     .HasError());
    ASSERT_EQ(news.news.size(), 1U);
    EXPECT_EQ(news.news[0].title, "Patch");
    EXPECT_TRUE(news.news[0].popup);
    ASSERT_EQ(news.scrollers.size(), 1U);
    EXPECT_EQ(news.scrollers[0].button1Action, "goto-eruption");
    // Comparing the two texts also covers the fields that the input left out.
    KorvunServerMessage again;
    ASSERT_FALSE(eng::FromJsonText(again, eng::ToJsonText(news)).HasError());
    EXPECT_EQ(eng::ToJsonText(again), eng::ToJsonText(news));

    GamesInProgressMessage games;
    ASSERT_FALSE(eng::FromJsonText(games, R"({"numGames":12})").HasError());
    EXPECT_EQ(games.numGames, 12);
    BanListGETResponse ban;
    EXPECT_TRUE(eng::FromJsonText(ban, R"({"ban":7})").HasError()); // a number where a text belongs
    // The refused number was not turned into the text "7".
    EXPECT_EQ(ban.ban, "");
}

} // namespace
} // namespace korvun::game
