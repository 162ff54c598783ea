// Campaigns, weekly challenges and game modifiers played headless, as a player would meet them: the summary,
// the campaign file between maps, and the records a finished game keeps.
#include "tests/apps/korvun-sim/KorvunSimSteps.h"

#include <gtest/gtest.h>

namespace {

using korvun::sim::test::FixtureLevel;
using korvun::sim::test::LastLine;
using korvun::sim::test::RunSim;
using korvun::sim::test::SimRun;

nlohmann::json Summary(const SimRun& run)
{
    return nlohmann::json::parse(LastLine(run.output));
}

std::vector<char> Bytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
}

TEST(KorvunSimModifiersTest, EachModifierChangesTheGameItIsChosenFor)
{
    const std::string game = "--level " + FixtureLevel() + " --seed 3 --turns 10";
    const SimRun plain = RunSim(game);
    ASSERT_EQ(plain.exit_code, 0) << plain.output;
    const nlohmann::json base = Summary(plain);
    EXPECT_EQ(base["modifiers"], nlohmann::json::array());
    EXPECT_GT(base["region"]["corruption"].get<double>(), 0.0) << "the plain game's corruption grows";
    struct Case {
        const char* modifier;
        std::function<void(const nlohmann::json& summary, const std::string& output)> check;
    };
    const Case cases[] = {
        { "money",
            [&](const nlohmann::json& s, const std::string& output) {
                EXPECT_NE(output.find("Money cheat applied."), std::string::npos);
                EXPECT_GT(s["region"]["dollar_currency"].get<double>(),
                    base["region"]["dollar_currency"].get<double>() + 900.0);
            } },
        { "super_soldier",
            [](const nlohmann::json&, const std::string& output) {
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
                EXPECT_NE(s["hash"], base["hash"]);
            } },
        { "reshuffle", [&](const nlohmann::json& s, const std::string&) { EXPECT_NE(s["hash"], base["hash"]); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.modifier);
        const SimRun run = RunSim(game + " --cheats " + c.modifier);
        ASSERT_EQ(run.exit_code, 0) << run.output;
        const nlohmann::json summary = Summary(run);
        EXPECT_EQ(summary["modifiers"], nlohmann::json::array({ c.modifier }));
        c.check(summary, run.output);
    }
    const SimRun unknown = RunSim(game + " --cheats money,gold");
    EXPECT_EQ(unknown.exit_code, 2);
    EXPECT_NE(unknown.output.find("no game modifier \"gold\""), std::string::npos) << unknown.output;
}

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
    korvun::game::App::ForgetSharedSettings();
    eng::SetPersistentFolder(data.Path());
    const korvun::game::CloudSettings& cloud = korvun::game::App::sharedSettings().cloud;
    const std::string map = summary["map"].get<std::string>();
    const std::string governor = summary["governor"].get<std::string>();
    EXPECT_EQ(cloud.GetInt("c_money_diff", -1), 1);
    EXPECT_EQ(cloud.GetInt("c_money__" + map + "_diff", -1), 1) << map;
    EXPECT_EQ(cloud.GetInt("c_money_p_" + governor + "_diff", -1), 1) << governor;
    EXPECT_EQ(cloud.GetInt("c_reputation_diff", -1), -1) << "a modifier never won with has no record";
    korvun::game::App::ForgetSharedSettings();
}

/// The kept weekly challenges, as the challenge generator's own test keeps them.
nlohmann::json KeptWeek(int offset, int week)
{
    std::ifstream file(std::filesystem::path(VESKO_SOURCE_DIR) / "tests/fixtures/campaign/weekly-challenges.json");
    const nlohmann::json kept = nlohmann::json::parse(file);
    for (const nlohmann::json& entry : kept["weeks"])
        if (entry["seedOffset"] == offset && entry["week"] == week) return entry;
    return nullptr;
}

TEST(KorvunSimChallengeTest, TwoRunsOfOneWeekPlayTheKeptChallenge)
{
    const nlohmann::json kept = KeptWeek(31, 1352);
    ASSERT_FALSE(kept.is_null());
    for (const char* kind : { "normal", "brutal" }) {
        SCOPED_TRACE(kind);
        const std::string asked = std::string("--challenge ") + kind + " --week 1352 --seed-offset 31 --turns 2";
        const SimRun first = RunSim(asked);
        const SimRun second = RunSim(asked);
        ASSERT_EQ(first.exit_code, 0) << first.output;
        ASSERT_EQ(second.exit_code, 0) << second.output;
        const nlohmann::json one = Summary(first);
        const nlohmann::json two = Summary(second);
        EXPECT_EQ(one["challenge"], two["challenge"]);
        EXPECT_EQ(one["hash"], two["hash"]) << "the same challenge plays the same";
        const nlohmann::json& expected = kept[std::string(kind) == "normal" ? "standard" : "brutal"];
        for (const char* field :
            { "seed", "difficulty", "map", "flipMap", "region_name", "operationName", "governor", "advisors", "perks",
                "initialPlayerZones", "initialEnemyZones", "tankDepots", "specialistDepots", "caves" })
            EXPECT_EQ(one["challenge"][field], expected[field]) << field;
        EXPECT_EQ(one["map"], expected["map"]);
        EXPECT_EQ(one["governor"], expected["governor"]);
        EXPECT_EQ(one["difficulty"], expected["difficulty"]);
    }
    const SimRun refused = RunSim("--challenge normal --governor ECONOMIST --turns 1");
    EXPECT_EQ(refused.exit_code, 2) << refused.output;
}

} // namespace
