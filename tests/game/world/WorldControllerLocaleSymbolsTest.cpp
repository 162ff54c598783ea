/*
 * Checks what Locale::Text puts in place of brace symbols while a FixtureWorld is alive, and which
 * generic perks the WorldController's static functions build. Locale takes no world argument, so a
 * symbol's answer hangs on the world alive at that moment. Tests that need a world to be gone
 * therefore end it in an inner block before asking again. The perk test needs no world.
 */
#include "game/app/perks/Perk.h"

#include "tests/game/world/FixtureWorld.h"
#include "tests/support/LogCapture.h"

#include "foundation/data/Locale.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

namespace korvun::game::test {
namespace {

using korvun::engine::Locale;

std::shared_ptr<LaunchData> LaunchOn(const Launcher& map, const std::string& operation)
{
    std::shared_ptr<LaunchData> launch = FixtureLaunch(1, nullptr, map);
    launch->operationName = operation;
    return launch;
}

TEST(WorldLocaleSymbols, TheOperationAppearsInItsThreeForms)
{
    FixtureWorld fixture(LaunchOn(Launcher::FloodPlains(), "Dawn"));
    const std::string open = Locale::SingleQuoteStart();
    const std::string close = Locale::SingleQuoteEnd();
    EXPECT_EQ(Locale::Text("{operation}"), open + "Dawn" + close);
    // The possessive s stands inside the closing quote, not after it.
    EXPECT_EQ(Locale::Text("{operation_s}"), open + "Dawn's" + close);
    EXPECT_EQ(Locale::Text("{operation_noquote}"), "Dawn");
    EXPECT_EQ(Locale::Text("{zone}"), "N/A");
    EXPECT_EQ(Locale::Text("{int_partner}"), "Coalition");
    EXPECT_EQ(Locale::Text("{challenge_type}"), "Standard Challenge");
    EXPECT_EQ(Locale::Text("{other_player}"), "");
}

TEST(WorldLocaleSymbols, TheProjectIsTheDamOnlyOnTheDamMap)
{
    {
        FixtureWorld dam(LaunchOn(Launcher::AzureDam(), "Dawn"));
        EXPECT_EQ(Locale::Text("Protect the {lip_name}"), "Protect the " + Launcher::AzureDam().lip_name);
        // Backs up the check above: the map's own name must really speak of a dam, so an empty
        // lip_name cannot pass.
        EXPECT_NE(Launcher::AzureDam().lip_name.find("Dam"), std::string::npos);
    }
    FixtureWorld elsewhere(LaunchOn(Launcher::FloodPlains(), "Dawn"));
    EXPECT_EQ(Locale::Text("Protect the {lip_name}"), "Protect the Large Infrastructure Project");
}

TEST(WorldLocaleSymbols, FlavourNumbersAreDrawnAnewAtEachUseWithinTheirRanges)
{
    FixtureWorld fixture;
    std::set<std::string> seen;
    // Every round puts two draws into one text, so the set holds pairs such as "27 31". A number
    // drawn once and kept for the whole world would leave a single entry and fail the count after
    // the loop.
    for (int i = 0; i < 40; ++i) {
        const int value = std::stoi(Locale::Text("{perc_low}"));
        EXPECT_GE(value, 25);
        EXPECT_LT(value, 35);
        seen.insert(Locale::Text("{perc_low} {perc_low}"));
    }
    EXPECT_GT(seen.size(), 5u);
    const std::set<std::string> crops { "wheat", "saffron" };
    EXPECT_TRUE(crops.contains(Locale::Text("{crop}")));
    EXPECT_EQ(Locale::Text("{bestturn}"), "-"); // never won this map
    EXPECT_EQ(Locale::Text("{negturns}"), "0");
    fixture.world->PlaceNexus(fixture.Zone("Echo"));
    Simulator::SetGameturn(12);
    EXPECT_EQ(Locale::Text("{turns}"), "12"); // no score card yet: the current turn
}

TEST(WorldLocaleSymbols, SymbolsOfAnEndedWorldAnswerEmpty)
{
    {
        FixtureWorld fixture;
        EXPECT_FALSE(Locale::Text("{year}").empty());
    }
    // The brackets show that the symbol itself turned into nothing, rather than staying in the
    // text or blanking all of it.
    EXPECT_EQ(Locale::Text("[{year}]"), "[]");
}

TEST(WorldScenarioPerks, EachBitBuildsItsGenericPerkAndOtherIdsAreRefused)
{
    const std::unique_ptr<Perk> agitators = WorldController::GetScenarioPerk(1);
    ASSERT_NE(agitators, nullptr);
    EXPECT_EQ(agitators->title, "Local Agitators");
    // The id asked for and the ident of the perk built are different numbers: scenario bit 1 gives
    // 1 << 21, which is 2097152.
    EXPECT_EQ(agitators->ident, 1 << 21);
    EXPECT_EQ(agitators->perktype, PerkType::REBEL);
    const std::unique_ptr<Perk> blackout = WorldController::GetScenarioPerk(128);
    ASSERT_NE(blackout, nullptr);
    EXPECT_EQ(blackout->description,
        "Intel is harder to maintain. Insurgents launch surprise attacks when soldiers enter no-intel zones.");
    const std::unique_ptr<Perk> sniper = WorldController::GetScenarioPlayerPerk(262144);
    ASSERT_NE(sniper, nullptr);
    EXPECT_EQ(sniper->perktype, PerkType::PLAYER_MAJOR);
    EXPECT_EQ(sniper->tech_icon, "techicons/perk_singlerebel_off_small");
    EXPECT_EQ(WorldController::GetScenarioPlayerPerk(1)->perktype, PerkType::PLAYER_MINOR);

    test_support::LogCapture log;
    // 3 is two bits at once (1 + 2), and so is 48 (16 + 32), so neither names one perk. 65536 is a
    // single bit but has no generic perk here. Each refusal answers null and logs the same error,
    // hence the count of 3.
    EXPECT_EQ(WorldController::GetScenarioPerk(3), nullptr);
    EXPECT_EQ(WorldController::GetScenarioPlayerPerk(48), nullptr);
    EXPECT_EQ(WorldController::GetScenarioPerk(65536), nullptr);
    EXPECT_EQ(
        log.CountContaining("Error", "Attempted to create a generic perk, but no generic perk of that id exists."), 3);
}

} // namespace
} // namespace korvun::game::test
