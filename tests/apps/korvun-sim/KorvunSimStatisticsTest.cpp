#include "game/app/progress/Achievement.h"
#include "game/app/settings/CloudSettings.h"
#include "game/app/settings/GameSettings.h"
#include "game/app/shell/App.h"
#include "tests/apps/korvun-sim/SimRun.h"
#include "tests/game/app/platform/NativeCloudTestAccess.h"
#include "tests/support/TempFolder.h"

#include "eng/io/Files.h"
#include "eng/io/Folders.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

using korvun::game::Achievement;
using korvun::game::App;
using korvun::game::GameSettings;
using korvun::sim::test::LastLine;
using korvun::sim::test::RunSim;
using korvun::sim::test::SimRun;

/// An orders file of its own for this process.
class Orders {
public:
    Orders(const std::string& name, const std::string& text)
        : m_path(std::filesystem::temp_directory_path()
            / ("korvun-sim-statistics-" + std::to_string(::getpid()) + "-" + name + ".json"))
    {
        std::ofstream(m_path, std::ios::binary) << text;
    }
    ~Orders() { std::filesystem::remove(m_path); }
    Orders(const Orders&) = delete;
    Orders& operator=(const Orders&) = delete;
    std::string Path() const { return m_path.string(); }

private:
    std::filesystem::path m_path;
};

/// The player's settings the game reads at start from that data folder.
GameSettings& SettingsIn(const std::filesystem::path& folder)
{
    // As a new start: no cloud store or outgoing values of an earlier folder read in this process.
    App::ForgetSharedSettings();
    korvun::game::NativeCloudTestAccess::Reset();
    eng::SetPersistentFolder(folder);
    return App::sharedSettings();
}

/// The values the data folder's cloud store holds, by kind ("long", "double", "string").
nlohmann::json CloudStoreIn(const std::filesystem::path& folder)
{
    const auto text = eng::ReadFileText(folder / "cloud_store.json");
    return text.HasError() ? nlohmann::json() : nlohmann::json::parse(text.Value(), nullptr, false);
}

TEST(KorvunSimStatisticsTest, AGamesPurchasesAndPlayReachTheLifetimeStatisticsOfTheSettingsAndTheCloudStore)
{
    // The player buys a water project and an anti-corruption team at once and sends two granted soldiers out; every
    // decision card is answered at its deadline, and the game runs to its end.
    const Orders orders("play",
        R"({ "orders": [
        { "turn": 1, "order": "buy", "initiative": "water_supplies" },
        { "turn": 1, "order": "buy", "initiative": "anti-corruption_1" },
        { "turn": 1, "order": "grant", "party": "International", "count": 2, "turns": 1 },
        { "turn": 3, "order": "deploy", "party": "International", "zone": "Delta" },
        { "turn": 3, "order": "deploy", "party": "International", "zone": "Charlie" } ] })");
    const test_support::TempFolder data("korvun-sim-statistics");
    const SimRun run = RunSim(
        "--map FLOODPLAINS --seed 1 --turns 600 --orders " + orders.Path() + " --data-dir " + data.Path().string());
    ASSERT_EQ(run.exit_code, 0) << run.output;
    const nlohmann::json summary = nlohmann::json::parse(LastLine(run.output));
    ASSERT_NE(summary["result"], "running") << summary.dump();
    ASSERT_EQ(summary["initiatives"], nlohmann::json::array({ "water_supplies", "anti-corruption_1" }));
    ASSERT_EQ(summary["orders"]["refused"], nlohmann::json::array()) << summary["orders"].dump();
    const nlohmann::json& region = summary["region"];
    int decided = 0;
    for (const auto& [ident, record] : summary["decisions"].items())
        for (const auto& [option, times] : record["chosen"].items())
            decided += times.get<int>();

    const korvun::game::CloudSettings& cloud = SettingsIn(data.Path()).cloud;
    EXPECT_EQ(cloud.games_lost + cloud.games_won, 1);
    EXPECT_EQ(cloud.anti_corruption_team_count, 1);
    EXPECT_GT(cloud.total_money_spent, 0.0f);
    EXPECT_FLOAT_EQ(cloud.total_money_spent, region["initiatives_money_spend"].get<float>()) << region.dump();
    EXPECT_EQ(cloud.total_campaign_money_spent, 0.0f) << "not a campaign game";
    EXPECT_EQ(cloud.insurgents_killed, region["total_rebels_killed"].get<int>()) << region.dump();
    EXPECT_EQ(cloud.soldiers_deployed, 2);
    EXPECT_EQ(cloud.decisions_made, decided) << summary["decisions"].dump();
    EXPECT_GT(cloud.decisions_made, 0) << summary["decisions"].dump();
    // The water project rolls out zone by zone, and zones won over count as they stabilise.
    EXPECT_GT(cloud.service_initiatives_rolled_out, 0);
    EXPECT_GT(cloud.zones_stabilised, 0);
    EXPECT_EQ(cloud.turns_played, summary["turn"].get<int>());

    // The cloud store got the same values with the settings' last save.
    const nlohmann::json store = CloudStoreIn(data.Path());
    ASSERT_TRUE(store.is_object()) << "no cloud store in " << data.Path();
    EXPECT_FLOAT_EQ(store["double"]["total_money_spent"].get<float>(), cloud.total_money_spent);
    using korvun::game::CloudSettings;
    const std::pair<const char*, int32_t CloudSettings::*> counters[] = {
        { "anti_corruption_team_count", &CloudSettings::anti_corruption_team_count },
        { "soldiers_deployed", &CloudSettings::soldiers_deployed },
        { "decisions_made", &CloudSettings::decisions_made },
        { "insurgents_killed", &CloudSettings::insurgents_killed },
        { "games_lost", &CloudSettings::games_lost },
        { "service_initiatives_rolled_out", &CloudSettings::service_initiatives_rolled_out },
        { "zones_stabilised", &CloudSettings::zones_stabilised },
        { "turns_played", &CloudSettings::turns_played },
    };
    for (const auto& [key, field] : counters)
        EXPECT_EQ(store["long"][key].get<int64_t>(), cloud.*field) << key;
    App::ForgetSharedSettings();
}

TEST(KorvunSimStatisticsTest, AnAchievementEarnedDuringPlayIsKeptInTheSettings)
{
    // Seed 34 offers a sports league on the river plains; the player funds it in full as soon as the card is open.
    std::string text = R"({ "orders": [ )";
    for (int turn = 150; turn < 300; ++turn)
        text += R"({ "turn": )" + std::to_string(turn)
            + R"(, "order": "decide", "decision": "fund_a_sport", "option": 0 }, )";
    text += R"({ "turn": 300, "order": "forfeit" } ] })";
    const Orders orders("league", text);
    const test_support::TempFolder data("korvun-sim-achievement");
    const SimRun run = RunSim(
        "--map FLOODPLAINS --seed 34 --turns 400 --orders " + orders.Path() + " --data-dir " + data.Path().string());
    ASSERT_EQ(run.exit_code, 0) << run.output;
    const nlohmann::json summary = nlohmann::json::parse(LastLine(run.output));
    ASSERT_EQ(summary["decisions"]["fund_a_sport"]["chosen"]["significant"], 1)
        << "the game no longer offers the league on this seed: " << summary["decisions"]["fund_a_sport"].dump();
    const nlohmann::json& earnedAtTheEnd = summary["results"]["achievements"];
    EXPECT_EQ(std::count(earnedAtTheEnd.begin(), earnedAtTheEnd.end(), "sports_league"), 0)
        << "earned in play, not by the game's end";

    const GameSettings& settings = SettingsIn(data.Path());
    EXPECT_TRUE(settings.progress.completedAchievements.Get(Achievement::sports_league().ordinalValue));
    EXPECT_GE(settings.cloud.decisions_made, 1);
    App::ForgetSharedSettings();
}

} // namespace
