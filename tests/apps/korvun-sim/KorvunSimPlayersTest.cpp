// The built-in players play whole games through the orders a person has: every order they give is taken, a seed
// replays the same game, and each way of playing shows on the map and the card.

#include "tests/apps/korvun-sim/SimRun.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <string>

namespace korvun::sim::test {
namespace {

struct PlayerCase {
    const char* player;
    const char* contact; ///< What the player answers when the insurgents' leaders make contact.
    bool militia; ///< Buys the militia its national soldiers wait for.
    int soldiers; ///< The most soldier initiatives it buys.
};

class KorvunSimPlayers : public testing::TestWithParam<PlayerCase> { };

nlohmann::json Play(const std::string& player)
{
    const SimRun run = RunSim("--map FLOODPLAINS --difficulty casual --seed 7 --turns 250 --player " + player);
    EXPECT_EQ(run.exit_code, 0) << run.output;
    return nlohmann::json::parse(LastLine(run.output));
}

bool Bought(const nlohmann::json& summary, const std::string& ident)
{
    for (const nlohmann::json& applied : summary.at("initiatives"))
        if (applied == ident) return true;
    return false;
}

TEST_P(KorvunSimPlayers, PlaysABoundedGameWhoseOrdersAreAllTakenAndReplaysFromItsSeed)
{
    const PlayerCase& given = GetParam();
    const nlohmann::json summary = Play(given.player);
    EXPECT_EQ(summary.at("player"), given.player);
    const nlohmann::json& orders = summary.at("orders");
    EXPECT_GT(orders.at("given").get<int>(), 10) << orders;
    EXPECT_EQ(orders.at("done"), orders.at("given")) << orders;
    EXPECT_EQ(orders.at("refused"), nlohmann::json::array()) << orders;
    // Its talks: every contact answered its way (the game's seed 7 on Casual makes contact within 250 turns).
    const nlohmann::json& contact = summary.at("decisions").at("taliban_contact").at("chosen");
    EXPECT_EQ(contact.size(), 1u) << contact;
    EXPECT_GE(contact.value(given.contact, 0), 1) << contact;
    // Its soldiers: bought on the card and standing on the map.
    int soldiers = 0;
    for (const nlohmann::json& applied : summary.at("initiatives"))
        if (applied.get<std::string>().find("_soldiers_") != std::string::npos) ++soldiers;
    EXPECT_GE(soldiers, 1) << summary.at("initiatives");
    EXPECT_LE(soldiers, given.soldiers) << summary.at("initiatives");
    EXPECT_EQ(Bought(summary, "local_militia"), given.militia) << summary.at("initiatives");
    EXPECT_FALSE(summary.at("units").empty()) << "no unit stands on the map";
    // Every zone's control as its panel reads it; by turn 250 on Casual a player holds some zones stable.
    const nlohmann::json& zones = summary.at("zone_status");
    EXPECT_EQ(zones.size(), summary.at("zones").get<size_t>()) << zones;
    int stable = 0;
    for (const auto& [zone, control] : zones.items()) {
        const std::string status = control.at("status");
        EXPECT_TRUE(
            status == "Stable" || status == "Unstable" || status == "Under Attack" || status == "Insurgent Controlled")
            << zone << ": " << status;
        if (status == "Stable") {
            ++stable;
            // A zone stabilises only at full security and support.
            EXPECT_GE(control.at("security").get<double>(), 0.95) << zone;
        }
    }
    EXPECT_GT(stable, 0) << zones;
    const nlohmann::json again = Play(given.player);
    EXPECT_EQ(again.at("hash"), summary.at("hash"));
    EXPECT_EQ(again.at("initiatives"), summary.at("initiatives"));
}

INSTANTIATE_TEST_SUITE_P(EachWayOfPlaying, KorvunSimPlayers,
    testing::Values(PlayerCase { "peace", "explore_peace", false, 2 }, PlayerCase { "hold", "threaten", true, 9 },
        PlayerCase { "balanced", "explore_peace", true, 6 }, PlayerCase { "expert", "explore_peace", true, 20 }),
    [](const testing::TestParamInfo<PlayerCase>& played) { return std::string(played.param.player); });

TEST(KorvunSimExpertPlayer, WinsANormalGameTheHoldingPlayerLosesAndReplaysIt)
{
    const std::string game = "--map OPIUM --difficulty normal --seed 7 --turns 1500 --player ";
    const SimRun holding = RunSim(game + "hold");
    ASSERT_EQ(holding.exit_code, 0) << holding.output;
    EXPECT_EQ(nlohmann::json::parse(LastLine(holding.output)).at("result"), "lost");

    const SimRun expert = RunSim(game + "expert");
    ASSERT_EQ(expert.exit_code, 0) << expert.output;
    const nlohmann::json won = nlohmann::json::parse(LastLine(expert.output));
    EXPECT_EQ(won.at("result"), "won") << won.at("reason");
    EXPECT_EQ(won.at("player"), "expert");
    EXPECT_EQ(won.at("orders").at("refused"), nlohmann::json::array());
    const SimRun again = RunSim(game + "expert");
    const nlohmann::json replayed = nlohmann::json::parse(LastLine(again.output));
    EXPECT_EQ(replayed.at("hash"), won.at("hash"));
    EXPECT_EQ(replayed.at("turn"), won.at("turn"));
}

TEST(KorvunSimPlayersRefused, AnUnknownPlayerIsRefusedNamingTheChoices)
{
    const SimRun run = RunSim("--map FLOODPLAINS --turns 5 --player lucky");
    EXPECT_EQ(run.exit_code, 2);
    EXPECT_NE(run.output.find("peace"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("balanced"), std::string::npos) << run.output;
}

} // namespace
} // namespace korvun::sim::test
