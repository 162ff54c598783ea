// The end of a game leaves the game's own draws alone: what a finished game records (high scores, the advisor it
// unlocks) draws from a generator of its own, so one seed ends one way however many records the data folder holds.

#include "tests/apps/korvun-sim/SimRun.h"
#include "tests/apps/korvun-sim/SimSummary.h"
#include "tests/support/TempFolder.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace korvun::sim::test {
namespace {

TEST(KorvunSimGameEnd, OneSeedEndsOneWayHoweverManyRecordsTheDataFolderHolds)
{
    // Won, each time adding to the records a win leaves (high scores, an advisor unlocked, best times).
    const test_support::TempFolder data("korvun-sim-records");
    std::vector<std::string> hashes;
    for (int game = 0; game < 3; ++game) {
        const SimRun run
            = RunSim("--map KHOST --difficulty 0 --seed 11 --player hold --turns 600", data.Path().string());
        ASSERT_EQ(run.exit_code, 0) << run.output;
        const nlohmann::json summary = Summary(run);
        ASSERT_EQ(summary.value("result", ""), "won") << LastLine(run.output);
        ASSERT_TRUE(summary["results"].value("recorded", false));
        hashes.push_back(summary.value("hash", ""));
    }
    EXPECT_EQ(hashes[1], hashes[0]);
    EXPECT_EQ(hashes[2], hashes[0]);
}

TEST(KorvunSimGameEnd, AWonGameSaysHowItWasWonInItsSummaryItsResultsAndItsEndCard)
{
    struct Case {
        const char* name;
        std::string arguments;
        const char* route;
        const char* endWords; ///< What the end card's message says of the way the region was won.
    };
    const std::vector<Case> cases {
        // Held: the fixture's region stabilises within 40 turns, long before any talks.
        { "held", "--level " + FixtureLevel() + " --turns 40 --seed 3", "stability", "defeated the Insurgents" },
        // The deal: the talking player signs it, and the region stabilises under the peace.
        { "deal", "--map FLOODPLAINS --difficulty 0 --seed 7 --player peace --turns 400", "peace_deal",
            "signing a peace deal" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SimRun run = RunSim(c.arguments);
        ASSERT_EQ(run.exit_code, 0) << run.output;
        const nlohmann::json summary = Summary(run);
        ASSERT_EQ(summary.value("result", ""), "won") << LastLine(run.output);
        EXPECT_EQ(summary["reason"], c.route);
        EXPECT_EQ(summary["results"]["route"], c.route);
        const nlohmann::json signing = summary["decisions"]["taliban_peace_final"]["chosen"];
        EXPECT_EQ(signing.value("agree deal", 0), std::string(c.route) == "peace_deal" ? 1 : 0) << signing;
        // The score card keeps no reason of its own for a region won by its course: older saves read the same.
        EXPECT_EQ(summary["score"]["reason"], "None");
        EXPECT_NE(summary["end"].value("message", "").find(c.endWords), std::string::npos) << summary["end"];
    }
}

TEST(KorvunSimGameEnd, ACampaignsNextMapEndsOneWayInItsOwnFolderAndInAFreshOne)
{
    // The first map won in one folder leaves its records there; the campaign's file taken to a fresh folder
    // plays the same second map.
    const test_support::TempFolder played("korvun-sim-campaign-played");
    const test_support::TempFolder fresh("korvun-sim-campaign-fresh");
    const std::string campaign = "campaign.v2.vesko.save";
    const SimRun first
        = RunSim("--campaign NEW --difficulty 0 --seed 3 --player balanced --turns 900", played.Path().string());
    ASSERT_EQ(first.exit_code, 0) << first.output;
    ASSERT_EQ(Summary(first).value("result", ""), "won") << LastLine(first.output);
    std::filesystem::copy_file(played.Path() / campaign, fresh.Path() / campaign);
    std::vector<nlohmann::json> seconds;
    for (const test_support::TempFolder* folder : { &played, &fresh }) {
        const SimRun second
            = RunSim("--campaign " + (folder->Path() / campaign).string() + " --seed 3 --player balanced --turns 900",
                folder->Path().string());
        ASSERT_EQ(second.exit_code, 0) << second.output;
        seconds.push_back(Summary(second));
        ASSERT_NE(seconds.back().value("result", ""), "running") << LastLine(second.output);
    }
    EXPECT_EQ(seconds[1].value("map", ""), seconds[0].value("map", ""));
    EXPECT_EQ(DifferingChapters(seconds[0], seconds[1]), "");
    EXPECT_EQ(seconds[1].value("hash", ""), seconds[0].value("hash", ""));
}

} // namespace
} // namespace korvun::sim::test
