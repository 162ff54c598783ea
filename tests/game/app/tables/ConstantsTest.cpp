/*
 * Pins the names, fixed values, service addresses and save texts that the game's tables produce,
 * mostly by running small tables of inputs against exact expected texts. Inputs outside the known
 * range are included, because the lookups answer them with a fallback text or null. Two tests work
 * on state shared by the whole process: the service base address, which is set again at the end,
 * and the default random generator, which is seeded anew before each comparison.
 */
#include "game/app/tables/Constants.h"

#include "game/app/platform/WebMessages.h"
#include "game/app/shell/LaunchNeighbours.h"
#include "game/app/tables/Launcher.h"

#include "foundation/core/Rand.h"
#include "foundation/data/Locale.h"
#include "foundation/data/SaveMeta.h"
#include "tests/support/LogCapture.h"

#include "tests/game/app/platform/GameServiceEndpointTestAccess.h"
#include <gtest/gtest.h>

namespace korvun::game {
namespace {

TEST(Constants, NamesOfDifficultiesTiersAndZoneTypes)
{
    // Values just outside the named range are answered with "unknown-" followed by the number, so
    // -1 shows two dashes.
    const std::pair<int32_t, const char*> difficulties[] = { { -1, "unknown--1" }, { 0, "Casual" }, { 1, "Normal" },
        { 2, "Brutal" }, { 3, "Mega Brutal" }, { 4, "unknown-4" } };
    for (const auto& [value, name] : difficulties)
        EXPECT_EQ(Difficulty::ByName(value), name) << value;
    const std::pair<int32_t, const char*> tiers[]
        = { { 0, "E" }, { 4, "A" }, { 5, "unknown-5" }, { -2, "unknown--2" } };
    for (const auto& [value, name] : tiers)
        EXPECT_EQ(VersusTier::ByName(value), name) << value;
    EXPECT_EQ(EnumStringifier::ToString(CoreZoneType::Urban), "Urban");
    EXPECT_EQ(EnumStringifier::ToStringUpper(CoreZoneType::Remote), "REMOTE");
    // The capture starts only now, ahead of the one lookup that should warn. A value without a
    // name comes back as its digits, and upper case leaves them as they are.
    test_support::LogCapture log;
    EXPECT_EQ(EnumStringifier::ToStringUpper(static_cast<CoreZoneType>(7)), "7");
    EXPECT_TRUE(log.Contains(
        "Warning", "Enum type 'CoreZoneType' does not have a ToString() method implemented for value '7'!"));
}

TEST(Constants, FixedValues)
{
    EXPECT_EQ(Constants::DefaultOperationCombined, "Hopeful Dawn");
    // The version text expected in the VeskoUtils test ends in the same number, as V47, so a new
    // version has to change both.
    EXPECT_EQ(Constants::VeskoVersion, 47);
    EXPECT_EQ(Constants::maxBounds[3], 20000);
    EXPECT_EQ(Constants::StorePageURL(), "market://details?id=com.korvunworks.quellmark");
    EXPECT_EQ(Constants::ScenarioCreatorStoreURL(), "market://details?id=");
    // First, last and seventh entries are checked by position: inserting or reordering scenarios
    // shows up here even when the lists hold the same members.
    EXPECT_EQ(Constants::officialScenarioOrder().front(), Constants::OfficialScenario::InsurgentTide);
    EXPECT_EQ(Constants::officialScenarioOrder().back(), Constants::OfficialScenario::SouthernTropics);
    EXPECT_EQ(Constants::markTheseAsNew()[6], Constants::OfficialScenario::BeforeTheStorm);
}

TEST(Constants, ServiceAddressesFollowTheConfiguredServerAndAreEmptyOffline)
{
    struct Case {
        const char* base;
        const char* root;
        const char* push;
    };
    // One base is written without a closing slash and one with it; both must join to the path with
    // exactly one slash.
    for (const Case c : { Case { "", "", "" },
             Case { "https://games.example.org", "https://games.example.org/quellmark",
                 "https://games.example.org/quellmark/push/register" },
             Case { "http://127.0.0.1:8080/", "http://127.0.0.1:8080/quellmark",
                 "http://127.0.0.1:8080/quellmark/push/register" } }) {
        SCOPED_TRACE(c.base);
        // Set anew on each pass, so the addresses have to be built from the current base at every
        // call and not kept from an earlier one.
        GameServiceEndpointTestAccess::SetBaseUrl(c.base);
        EXPECT_EQ(Constants::ServerRootURL(), c.root);
        EXPECT_EQ(Constants::PushTokenURL(), c.push);
    }
    // The base is static, so the last case's address would otherwise reach later tests.
    GameServiceEndpointTestAccess::SetBaseUrl("");
}

TEST(Constants, CampaignSaveTexts)
{
    korvun::engine::SaveMeta meta;
    meta.mapIdent = "HERAT";
    meta.partnerIdent = "PROJECTMANAGER";
    meta.difficulty = 2;
    // The three figures are shown differently: reputation is rounded to a whole number without a
    // sign, 61.6 to "62"; stability is already in percent, 45 to "45%"; peace progress is a
    // fraction, 0.25 to "25%".
    meta.reputation = 61.6f;
    meta.stability = 45;
    meta.peaceProgress = 0.25f;
    meta.startdate = { 2010, 3, 1 };
    struct Case {
        int32_t month;
        const char* expected;
    };
    Campaign campaign;
    campaign.currentGauntlet = std::make_shared<Gauntlet>();
    campaign.currentGauntlet->gauntletName = "Amber Gorge";
    // One month played still reads as less than one.
    for (const Case& c : { Case { 4, " 2010 (< 1 month)" }, Case { 5, " 2010 (2 months)" },
             Case { 3, " 2010 (< 1 month)" }, Case { 15, " 2011 (12 months)" } }) {
        // Months past 11 roll into 2011, so 15 becomes month 3 of that year: 12 + 3 - 3 = 12
        // months after the start in month 3 of 2010. The year shown is that of the game date, not
        // of the start.
        meta.gamedate = { c.month > 11 ? 2011 : 2010, c.month % 12, 1 };
        const auto bundle = CampaignSaveMetaBundle::GetCampaignMeta(meta, &campaign);
        // The month's name comes from the same Locale call, so the expectation does not depend on
        // the language in use.
        EXPECT_EQ(bundle.dateTimeMeta, korvun::engine::Locale::Month(meta.gamedate) + c.expected);
        // Compared by address: the bundle points at the shared launcher entry, not at a copy.
        EXPECT_EQ(bundle.launcher, &Launcher::Herat());
        // With a campaign given, its gauntlet's name stands in for the map's own.
        EXPECT_EQ(bundle.mapName, "Amber Gorge");
        EXPECT_EQ(bundle.partnerName, "Development Director");
        EXPECT_EQ(bundle.difficulty, "Brutal");
        EXPECT_EQ(bundle.reputation, "62");
        EXPECT_EQ(bundle.stability, "45%");
        EXPECT_EQ(bundle.peaceProgress, "25%");
        EXPECT_EQ(bundle.preview, "herat_preview");
    }
    meta.mapIdent = "NOWHERE";
    meta.partnerIdent = "NOBODY";
    // A null campaign is allowed. Identifiers that match no entry give a null launcher, an empty
    // preview and "Unknown" for both names, so users of the bundle must check the launcher before
    // following it.
    const auto unknown = CampaignSaveMetaBundle::GetCampaignMeta(meta, nullptr);
    EXPECT_EQ(unknown.launcher, nullptr);
    EXPECT_EQ(unknown.preview, "");
    EXPECT_EQ(unknown.mapName, "Unknown");
    EXPECT_EQ(unknown.partnerName, "Unknown");
}

TEST(Constants, SessionIdStaysForTheRunAndLeavesTheGamesDrawsAlone)
{
    // The first call of the run draws the id; the game's generator must give the same numbers as without it.
    korvun::engine::Rand::Default().Seed(77);
    // The first number after the seed. Had sid() drawn from this generator, the draw after it
    // would be the second number of the sequence and the comparison would fail.
    const int64_t expected = korvun::engine::Rand::Default().RandomLong();
    korvun::engine::Rand::Default().Seed(77);
    const int64_t first = Session::sid();
    EXPECT_EQ(korvun::engine::Rand::Default().RandomLong(), expected);
    EXPECT_EQ(Session::sid(), first);
    // Zero is allowed, as hardly any time may have passed since the session began.
    EXPECT_GE(Session::elapsed(), 0);
}

} // namespace
} // namespace korvun::game
