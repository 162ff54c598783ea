// Campaigns, weekly challenges and game modifiers played headless, as a player would meet them: the summary,
// the campaign file between maps, and the records a finished game keeps.
#include "tests/apps/korvun-sim/KorvunSimSteps.h"

#include <gtest/gtest.h>

namespace {

using korvun::sim::test::FixtureLevel;
using korvun::sim::test::LastLine;
using korvun::sim::test::RunSim;
using korvun::sim::test::SimRun;

// The simulator prints its summary as one line of JSON, the last of its output. Parsing throws on
// anything else, so the tests assert the exit code first and show the output when a run failed.
nlohmann::json Summary(const SimRun& run)
{
    return nlohmann::json::parse(LastLine(run.output));
}

// The file's exact bytes, read in binary so that no line ending is translated. A file that cannot
// be opened gives an empty vector, so a caller that indexes into the result checks for that first.
std::vector<char> Bytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
}

// Plays one plain game as the yardstick, then the same level, seed and length once per modifier.
// Since only the modifier differs between the runs, a difference from the plain game is its doing.
TEST(KorvunSimModifiersTest, EachModifierChangesTheGameItIsChosenFor)
{
    const std::string game = "--level " + FixtureLevel() + " --seed 3 --turns 10";
    const SimRun plain = RunSim(game);
    ASSERT_EQ(plain.exit_code, 0) << plain.output;
    const nlohmann::json base = Summary(plain);
    EXPECT_EQ(base["modifiers"], nlohmann::json::array());
    // Without this the check of "no_corr_or_inflat" below would prove nothing, as a game whose
    // corruption stays at zero anyway would pass it.
    EXPECT_GT(base["region"]["corruption"].get<double>(), 0.0) << "the plain game's corruption grows";
    // Modifiers show themselves in different places, some in a line of the output and some in the
    // summary's numbers, so each case brings its own check and gets both.
    struct Case {
        const char* modifier;
        std::function<void(const nlohmann::json& summary, const std::string& output)> check;
    };
    const Case cases[] = {
        { "money",
            [&](const nlohmann::json& s, const std::string& output) {
                EXPECT_NE(output.find("Money cheat applied."), std::string::npos);
                // Measured against the plain game after the same ten turns, because income and
                // spending move the sum in both. The gap must exceed 900.
                EXPECT_GT(s["region"]["dollar_currency"].get<double>(),
                    base["region"]["dollar_currency"].get<double>() + 900.0);
            } },
        { "super_soldier",
            [](const nlohmann::json&, const std::string& output) {
                // The message alone is checked here; the summary is not compared.
                EXPECT_NE(output.find("Super soldier cheat applied."), std::string::npos);
            } },
        { "reputation",
            [](const nlohmann::json& s, const std::string&) {
                EXPECT_EQ(s["region"]["authority"].get<double>(), 100.0);
            } },
        { "no_corr_or_inflat",
            [](const nlohmann::json& s, const std::string&) {
                EXPECT_EQ(s["region"]["corruption"].get<double>(), 0.0);
            } },
        { "airstrike",
            [](const nlohmann::json&, const std::string& output) {
                EXPECT_NE(output.find("Unlocked ability 'Airstrike'"), std::string::npos);
            } },
        { "insurgent",
            [&](const nlohmann::json& s, const std::string& output) {
                EXPECT_NE(output.find("Insurgent cheat applied."), std::string::npos);
                // The two games share a seed, so an unchanged hash would mean that the modifier
                // was announced but left the world as it was.
                EXPECT_NE(s["hash"], base["hash"]);
            } },
        { "reshuffle", [&](const nlohmann::json& s, const std::string&) { EXPECT_NE(s["hash"], base["hash"]); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.modifier);
        const SimRun run = RunSim(game + " --cheats " + c.modifier);
        ASSERT_EQ(run.exit_code, 0) << run.output;
        const nlohmann::json summary = Summary(run);
        // The summary must list exactly the one modifier asked for, while the plain game's list is
        // empty.
        EXPECT_EQ(summary["modifiers"], nlohmann::json::array({ c.modifier }));
        c.check(summary, run.output);
    }
    // One unknown name refuses the whole list, although "money" before it is valid, and the
    // message names the one at fault.
    const SimRun unknown = RunSim(game + " --cheats money,gold");
    EXPECT_EQ(unknown.exit_code, 2);
    EXPECT_NE(unknown.output.find("no game modifier \"gold\""), std::string::npos) << unknown.output;
}

// Wins a game with one modifier in a separate data folder, then opens that folder through the
// game's own settings to see which records the run left there.
TEST(KorvunSimModifiersTest, AWinWithOneModifierKeepsItsBestDifficultyInTheCloudRecords)
{
    const test_support::TempFolder data("korvun-sim-modifier");
    const SimRun run = RunSim(
        "--level " + FixtureLevel() + " --seed 3 --turns 40 --cheats money --data-dir " + data.Path().string());
    ASSERT_EQ(run.exit_code, 0) << run.output;
    const nlohmann::json summary = Summary(run);
    ASSERT_EQ(summary["result"], "won") << summary["reason"];
    EXPECT_TRUE(summary["score"]["cheats"].get<bool>());
    EXPECT_LT(summary["score"]["score"].get<double>(), 0.0) << "a game with modifiers scores below zero";
    // Settings already loaded in this process would hide what the simulator wrote, so they are
    // dropped and the persistent folder is moved before the first read.
    korvun::game::App::ForgetSharedSettings();
    eng::SetPersistentFolder(data.Path());
    const korvun::game::CloudSettings& cloud = korvun::game::App::sharedSettings().cloud;
    const std::string map = summary["map"].get<std::string>();
    const std::string governor = summary["governor"].get<std::string>();
    // The fallback of -1 tells a missing record from a kept one. The win is recorded three times:
    // for the modifier alone, with the map and with the governor.
    EXPECT_EQ(cloud.GetInt("c_money_diff", -1), 1);
    EXPECT_EQ(cloud.GetInt("c_money__" + map + "_diff", -1), 1) << map;
    EXPECT_EQ(cloud.GetInt("c_money_p_" + governor + "_diff", -1), 1) << governor;
    EXPECT_EQ(cloud.GetInt("c_reputation_diff", -1), -1) << "a modifier never won with has no record";
    // Leaves no settings from this test's folder behind for the tests that follow in the same
    // process.
    korvun::game::App::ForgetSharedSettings();
}

/// The kept weekly challenges, as the challenge generator's own test keeps them.
nlohmann::json KeptWeek(int offset, int week)
{
    std::ifstream file(std::filesystem::path(VESKO_SOURCE_DIR) / "tests/fixtures/campaign/weekly-challenges.json");
    const nlohmann::json kept = nlohmann::json::parse(file);
    for (const nlohmann::json& entry : kept["weeks"])
        if (entry["seedOffset"] == offset && entry["week"] == week) return entry;
    // No entry for that offset and week gives a JSON null, which the caller must check before
    // reading fields from it.
    return nullptr;
}

// Checks two things for each kind of challenge: that two runs agree with each other, and that they
// agree with the kept fixture. The first alone would miss a change that alters both runs alike.
TEST(KorvunSimChallengeTest, TwoRunsOfOneWeekPlayTheKeptChallenge)
{
    const nlohmann::json kept = KeptWeek(31, 1352);
    ASSERT_FALSE(kept.is_null());
    for (const char* kind : { "normal", "brutal" }) {
        SCOPED_TRACE(kind);
        // The week and the offset are the pair looked up in the fixture above, so all three places
        // must change together.
        const std::string asked = std::string("--challenge ") + kind + " --week 1352 --seed-offset 31 --turns 2";
        const SimRun first = RunSim(asked);
        const SimRun second = RunSim(asked);
        ASSERT_EQ(first.exit_code, 0) << first.output;
        ASSERT_EQ(second.exit_code, 0) << second.output;
        const nlohmann::json one = Summary(first);
        const nlohmann::json two = Summary(second);
        EXPECT_EQ(one["challenge"], two["challenge"]);
        EXPECT_EQ(one["hash"], two["hash"]) << "the same challenge plays the same";
        // The command line says "normal" where the fixture says "standard". The kind is wrapped in
        // a string so that the text is compared and not the pointers.
        const nlohmann::json& expected = kept[std::string(kind) == "normal" ? "standard" : "brutal"];
        // Compared field by field so that a failure names the field that moved; only the fields
        // listed here are held to the fixture.
        for (const char* field :
            { "seed", "difficulty", "map", "flipMap", "region_name", "operationName", "governor", "advisors", "perks",
                "initialPlayerZones", "initialEnemyZones", "tankDepots", "specialistDepots", "caves" })
            EXPECT_EQ(one["challenge"][field], expected[field]) << field;
        // The challenge's description could be right while another game is played, so the
        // summary's own map, governor and difficulty are checked as well.
        EXPECT_EQ(one["map"], expected["map"]);
        EXPECT_EQ(one["governor"], expected["governor"]);
        EXPECT_EQ(one["difficulty"], expected["difficulty"]);
    }
    // A challenge sets its own governor, so asking for one beside it is refused.
    const SimRun refused = RunSim("--challenge normal --governor ECONOMIST --turns 1");
    EXPECT_EQ(refused.exit_code, 2) << refused.output;
}

TEST(KorvunSimChallengeTest, AWeekAndOffsetWhoseSeedsPassTheLargestAreRefusedAndTheLargestIsPlayed)
{
    // The week's seed is K + 100 N; the brutal challenge's is one more, and each draws six beyond its own.
    struct Case {
        // Text, because both numbers are pasted into the command line as they stand.
        const char* week;
        const char* offset;
        int exit_code;
        int64_t seed; ///< The standard challenge's, when it is played.
    };
    // Week 11474836 with offset 1000000000 gives 1000000000 + 1147483600 = 2147483600, which fits
    // below 2147483640. One week later the seed is 2147483700 and is refused. The last case goes
    // the other way: 1000000000 - 1000000000 = 0 is still played.
    for (const Case& c : { Case { "20000000", "1000000000", 2, 0 }, Case { "11474837", "1000000000", 2, 0 },
             Case { "11474836", "1000000000", 0, 2147483600 }, Case { "10000000", "-1000000000", 0, 0 } }) {
        SCOPED_TRACE(std::string(c.week) + " " + c.offset);
        const SimRun run
            = RunSim(std::string("--challenge normal --week ") + c.week + " --seed-offset " + c.offset + " --turns 1");
        ASSERT_EQ(run.exit_code, c.exit_code) << run.output;
        if (c.exit_code != 0) {
            EXPECT_NE(run.output.find("past the largest a challenge can draw from (2147483640)"), std::string::npos)
                << run.output;
            continue;
        }
        EXPECT_EQ(Summary(run)["challenge"]["seed"], c.seed);
    }
}

// Each turn of the loop is a separate run of the simulator, so the campaign file is all that
// carries progress from one map to the next.
TEST(KorvunSimCampaignTest, ThreeMapsAreWonOneRunAtATimeWithPerkPicksAndAWearingGovernor)
{
    // The fixture's presets sheet holds three maps; each is played on the fixture level, won by waiting at Casual.
    const test_support::TempFolder data("korvun-sim-campaign");
    const std::filesystem::path file = data.Path() / "campaign.v2.vesko.save";
    const std::string game = " --difficulty casual --governor ECONOMIST --level " + FixtureLevel()
        + " --seed 3 --turns 60 --data-dir " + data.Path().string();
    // The campaign as the previous run reported it; null during the first turn, which does not
    // read it.
    nlohmann::json before;
    for (int map = 0; map < 3; ++map) {
        SCOPED_TRACE(map);
        // The first run creates the file in the data folder, and the later ones continue from it.
        const std::string asked = map == 0 ? "--campaign NEW" : "--campaign " + file.string();
        // Only the second run asks for a perk by number. The third names none and must still take
        // one, as the checks below expect.
        const SimRun run = RunSim(asked + (map == 1 ? " --campaign-perk 4" : "") + game);
        ASSERT_EQ(run.exit_code, 0) << run.output;
        const nlohmann::json summary = Summary(run);
        ASSERT_EQ(summary["result"], "won") << summary["reason"];
        const nlohmann::json& campaign = summary["campaign"];
        EXPECT_EQ(campaign["file"], file.string());
        ASSERT_EQ(campaign["maps"].size(), 3u);
        EXPECT_EQ(campaign["maps_won"], map + 1);
        EXPECT_TRUE(campaign["maps"][map]["won"].get<bool>());
        EXPECT_EQ(summary["map"], campaign["maps"][map]["map"]) << "the next playable map is played";
        EXPECT_EQ(summary["score"]["win"], true);
        EXPECT_GT(summary["score"]["score"].get<double>(), 0.0);
        // The governor wore out by the maps it won before this one: 0, then 3 and 8 intel zones.
        const nlohmann::json& worn = campaign["exhaustion"];
        // The count covers wins before this map, while the governor's own entry already includes
        // this one. In the third run the count is 2, the reduction 8 and the governor's entry 3.
        EXPECT_EQ(worn["count"], map);
        EXPECT_EQ(worn["intel_reduction"], (std::array { 0, 3, 8 })[static_cast<size_t>(map)]);
        EXPECT_EQ(worn["governors"]["ECONOMIST"], map + 1);
        const nlohmann::json& perks = campaign["perks"];
        if (map == 0) {
            EXPECT_TRUE(perks["taken"].empty());
            EXPECT_TRUE(perks["due"]["player_minor"].get<bool>()) << "the first preset asks for a minor perk";
        } else {
            // "taken" holds this run's pick alone, while "player" and "insurgent" grow over the
            // campaign: in the third run they hold two perks each.
            ASSERT_EQ(perks["taken"].size(), 1u) << perks.dump();
            EXPECT_EQ(perks["offered"].size(), 3u);
            EXPECT_FALSE(perks["insurgent_added"].is_null()) << "the insurgents gain a perk before each later map";
            EXPECT_EQ(perks["player"].size(), static_cast<size_t>(map));
            EXPECT_EQ(perks["insurgent"].size(), static_cast<size_t>(map));
            if (map == 1) {
                EXPECT_EQ(perks["taken"][0], 4) << "the asked perk was on offer";
            }
            // The file read back holds what the previous run left: the same maps and their map perks.
            for (size_t i = 0; i < 3; ++i) {
                EXPECT_EQ(campaign["maps"][i]["name"], before["maps"][i]["name"]);
                EXPECT_EQ(campaign["maps"][i]["perks"], before["maps"][i]["perks"]);
            }
        }
        before = campaign;
    }
    // After the loop this is the third run's report, so the campaign as a whole must be won; the
    // same file given once more is then refused.
    EXPECT_TRUE(before["won"].get<bool>());
    const SimRun over = RunSim("--campaign " + file.string() + game);
    EXPECT_EQ(over.exit_code, 2);
    EXPECT_NE(over.output.find("is over (won)"), std::string::npos) << over.output;
}

// Makes a sound campaign file, changes one bit of it and expects a refusal that names the file and
// leaves its bytes alone.
TEST(KorvunSimCampaignTest, ADamagedCampaignFileIsRefusedNamingTheCauseAndKept)
{
    const test_support::TempFolder data("korvun-sim-damaged");
    const std::filesystem::path file = data.Path() / "campaign.v2.vesko.save";
    const std::string game
        = " --difficulty casual --level " + FixtureLevel() + " --turns 1 --data-dir " + data.Path().string();
    const SimRun made = RunSim("--campaign NEW" + game);
    ASSERT_EQ(made.exit_code, 0) << made.output;
    std::vector<char> bytes = Bytes(file);
    // An empty result would make the index into the middle below invalid.
    ASSERT_FALSE(bytes.empty());
    // Flipping one bit keeps the length the same and is certain to change the byte, whatever it
    // was.
    bytes[bytes.size() / 2] = static_cast<char>(bytes[bytes.size() / 2] ^ 0x04);
    // The temporary stream closes at the end of the statement, so the changed bytes are in the
    // file before the next run reads it.
    std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    const SimRun refused = RunSim("--campaign " + file.string() + game);
    EXPECT_EQ(refused.exit_code, 2);
    EXPECT_NE(refused.output.find(file.string()), std::string::npos) << refused.output;
    EXPECT_NE(refused.output.find("damaged"), std::string::npos) << refused.output;
    EXPECT_EQ(Bytes(file), bytes) << "the damaged file is kept for the player to look at";
}

// The first map is played to open a choice, then one number past the choices and one among them
// are tried on the same file.
TEST(KorvunSimCampaignTest, TheMapChosenAmongThoseOfferedIsPlayedAndOneNotOfferedIsRefused)
{
    const test_support::TempFolder data("korvun-sim-campaign-map");
    const std::filesystem::path file = data.Path() / "campaign.v2.vesko.save";
    const std::string game = " --difficulty casual --governor ECONOMIST --level " + FixtureLevel()
        + " --seed 3 --turns 60 --data-dir " + data.Path().string();
    const SimRun first = RunSim("--campaign NEW" + game);
    ASSERT_EQ(first.exit_code, 0) << first.output;
    const nlohmann::json firstSummary = Summary(first);
    // Refers into the summary above, which has to be a named value to stay alive for the checks.
    const nlohmann::json& offered = firstSummary["campaign"]["maps"];
    EXPECT_TRUE(offered[1]["playable"].get<bool>());
    EXPECT_TRUE(offered[2]["playable"].get<bool>()) << "one won map opens two choices";
    // Choices count from 0 among the maps on offer, so with two of them 0 and 1 are valid and 2 is
    // the first refused.
    const SimRun refused = RunSim("--campaign " + file.string() + " --campaign-map 2" + game);
    EXPECT_EQ(refused.exit_code, 2);
    EXPECT_NE(refused.output.find("--campaign-map 2: the campaign offers 2 maps to play next"), std::string::npos)
        << refused.output;
    // The refused run must have left the file usable, since this one continues from it.
    const SimRun second = RunSim("--campaign " + file.string() + " --campaign-perk 4 --campaign-map 1" + game);
    ASSERT_EQ(second.exit_code, 0) << second.output;
    const nlohmann::json secondSummary = Summary(second);
    const nlohmann::json& maps = secondSummary["campaign"]["maps"];
    // On offer are the campaign's maps at 1 and 2; choice 1 among them is the map at index 2.
    EXPECT_TRUE(maps[2]["current"].get<bool>()) << "the second map offered is the campaign's third";
    EXPECT_TRUE(maps[2]["won"].get<bool>());
    // The map passed over is not marked as done.
    EXPECT_FALSE(maps[1]["completed"].get<bool>());
    EXPECT_FALSE(RunSim("--campaign-map 1 --turns 1").exit_code == 0) << "only between campaign maps";
}

TEST(KorvunSimCampaignTest, ANewCampaignNeverPutsOneMapPerkOnTwoOfItsMaps)
{
    // The packaged presets and perks: five maps, each with one major map perk and three minor ones (two at Casual).
    struct Case {
        const char* difficulty;
        int seed;
        size_t perksPerMap;
    };
    // Casual expects 1 + 2 = 3 perks a map, the other difficulties 1 + 3 = 4.
    for (const Case& c : { Case { "normal", 9, 4 }, Case { "normal", 10, 4 }, Case { "normal", 11, 4 },
             Case { "casual", 9, 3 }, Case { "megabrutal", 10, 4 } }) {
        SCOPED_TRACE(std::string(c.difficulty) + " seed " + std::to_string(c.seed));
        const test_support::TempFolder data("korvun-sim-campaign-perks");
        const SimRun run = RunSim(std::string("--campaign NEW --difficulty ") + c.difficulty + " --seed "
            + std::to_string(c.seed) + " --turns 1 --data-dir " + data.Path().string());
        ASSERT_EQ(run.exit_code, 0) << run.output;
        // Taken by value, because the summary it comes from is gone at the end of the statement.
        const nlohmann::json maps = Summary(run)["campaign"]["maps"];
        ASSERT_EQ(maps.size(), 5u);
        // Each perk met so far, with the index of the map that had it first.
        std::map<int, size_t> mapOfPerk;
        for (size_t i = 0; i < maps.size(); ++i) {
            EXPECT_EQ(maps[i]["perks"].size(), c.perksPerMap) << maps[i].dump();
            for (const nlohmann::json& perk : maps[i]["perks"]) {
                // emplace leaves an existing entry as it is, so on a repeat `at` still points to
                // the earlier map and the message can name both. A perk listed twice on one map
                // fails as well.
                const auto [at, fresh] = mapOfPerk.emplace(perk.get<int>(), i);
                EXPECT_TRUE(fresh) << "perk " << perk << " on map " << at->second << " and map " << i;
            }
        }
    }
}

} // namespace
