#include "tests/apps/korvun-sim/KorvunSimSteps.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using korvun::sim::test::FixtureLevel;
using korvun::sim::test::LastLine;
using korvun::sim::test::OrdersFile;
using korvun::sim::test::RunSim;
using korvun::sim::test::SimRun;

TEST(KorvunSimTest, BoughtInitiativesCostTheirPriceRaiseInflationAndRefusalsSayWhy)
{
    const std::string orders = OrdersFile("buy", R"({ "orders": [
        { "turn": 1, "order": "buy", "initiative": "water_supplies" },
        { "turn": 1, "order": "buy", "initiative": "district_representatives" },
        { "turn": 2, "order": "buy", "initiative": "deploy_us_soldiers_1" },
        { "turn": 2, "order": "buy", "initiative": "roads_of_gold" },
        { "turn": 2, "order": "buy", "initiative": "highways_2" },
        { "turn": 2, "order": "buy", "initiative": "water_supplies" },
        { "turn": 3, "order": "buy", "initiative": "water_expansion" } ] })");
    const SimRun run = RunSim("--map FLOODPLAINS --turns 4 --seed 5 --orders " + orders);
    ASSERT_EQ(run.exit_code, 0) << run.output;
    const nlohmann::json summary = nlohmann::json::parse(LastLine(run.output));
    EXPECT_EQ(summary["initiatives"],
        nlohmann::json::array({ "water_supplies", "district_representatives", "water_expansion" }));
    EXPECT_EQ(summary["orders"]["done"], 3);
    EXPECT_EQ(summary["orders"]["refused"],
        nlohmann::json::array({ "turn 2 buy deploy_us_soldiers_1: the initiative is padlocked",
            "turn 2 buy roads_of_gold: no initiative \"roads_of_gold\" in this game",
            "turn 2 buy highways_2: the initiative's prerequisites are not applied",
            "turn 2 buy water_supplies: the initiative is already applied" }));
    EXPECT_GT(summary["inflation"]["civ_temp_inflation"].get<double>(), 0.0);
    EXPECT_GT(summary["inflation"]["gov_temp_inflation"].get<double>(), 0.0);
    EXPECT_EQ(summary["inflation"]["mil_temp_inflation"].get<double>(), 0.0);
    EXPECT_GT(summary["inflation"]["civ_base_inflation"].get<double>(), 0.0) << "the second civilian purchase";
    // The same game without purchases keeps the money the three prices took: their sheet costs and the small
    // share of inflation the later two carry.
    const SimRun idle = RunSim("--map FLOODPLAINS --turns 4 --seed 5");
    ASSERT_EQ(idle.exit_code, 0) << idle.output;
    const nlohmann::json quiet = nlohmann::json::parse(LastLine(idle.output));
    EXPECT_EQ(quiet["initiatives"], nlohmann::json::array());
    const double spent
        = quiet["region"]["dollar_currency"].get<double>() - summary["region"]["dollar_currency"].get<double>();
    EXPECT_GE(spent, 4.0 + 4.0 + 7.0);
    EXPECT_LE(spent, 4.0 + 4.0 + 7.0 + 2.0);
}

TEST(KorvunSimTest, AnUnaffordableInitiativeIsRefusedWithItsPriceAndTheMoney)
{
    std::string list;
    for (const char* ident : { "highways_1", "main_roads_1", "dirt_roads_1", "telecoms_1", "electricity_1",
             "school_supplies", "core_health_care", "basic_sanitation", "main_roads_2" })
        list += std::string(list.empty() ? "" : ",") + R"({ "turn": 1, "order": "buy", "initiative": ")" + ident
            + "\" }";
    const SimRun run = RunSim(
        "--map FLOODPLAINS --turns 2 --seed 5 --orders " + OrdersFile("poor", "{ \"orders\": [" + list + "] }"));
    ASSERT_EQ(run.exit_code, 0) << run.output;
    const nlohmann::json summary = nlohmann::json::parse(LastLine(run.output));
    bool unaffordable = false;
    for (const auto& refusal : summary["orders"]["refused"])
        unaffordable = unaffordable || refusal.get<std::string>().find(" and the money is ") != std::string::npos;
    EXPECT_TRUE(unaffordable) << summary["orders"];
}

TEST(KorvunSimTest, ThePlayersOwnAbilityIsPlayedOnceItsInitiativeIsBoughtAndThenCoolsDown)
{
    const std::string orders = OrdersFile("abilities", R"({ "orders": [
        { "turn": 1, "order": "ability", "ability": "Airstrike", "zone": "Alpha" },
        { "turn": 1, "order": "ability", "ability": "DevAidBuilder", "zone": "Alpha" },
        { "turn": 2, "order": "buy", "initiative": "airstrikes" },
        { "turn": 3, "order": "ability", "ability": "Airstrike", "zone": "Alpha" },
        { "turn": 4, "order": "ability", "ability": "Airstrike", "zone": "Echo" } ] })");
    struct Case {
        const char* advisors;
        int done;
        std::vector<std::string> refused;
    };
    const Case cases[] = {
        // Bought alone, the strikes are the computer's: the player's button is locked.
        { "", 1,
            { "turn 1 ability Airstrike on Alpha: the Airstrike ability is locked",
                "turn 1 ability DevAidBuilder on Alpha: the DevAidBuilder ability is locked",
                "turn 3 ability Airstrike on Alpha: the Airstrike ability is locked",
                "turn 4 ability Airstrike on Echo: the Airstrike ability is locked" } },
        // The squadron leader puts the strikes in the player's hands once the initiative is bought.
        { " --advisors 42", 2,
            { "turn 1 ability Airstrike on Alpha: the Airstrike ability waits for its initiative",
                "turn 1 ability DevAidBuilder on Alpha: the DevAidBuilder ability is locked",
                "turn 4 ability Airstrike on Echo: the Airstrike ability cannot be used now" } },
    };
    for (const Case& game : cases) {
        const SimRun run
            = RunSim("--map FLOODPLAINS --turns 6 --seed 3" + std::string(game.advisors) + " --orders " + orders);
        ASSERT_EQ(run.exit_code, 0) << run.output;
        const nlohmann::json summary = nlohmann::json::parse(LastLine(run.output));
        EXPECT_EQ(summary["orders"]["done"], game.done) << game.advisors;
        EXPECT_EQ(summary["orders"]["refused"], nlohmann::json(game.refused)) << game.advisors;
    }
}

/// The summaries of a game saved when its run ends at `savedAt`, and of that save loaded and run to `turns`;
/// a null summary for a run that failed, with its output reported.
std::pair<nlohmann::json, nlohmann::json> SavedThenLoaded(
    const std::string& game, int savedAt, int turns, const std::string& save)
{
    const auto summary = [](const SimRun& run) {
        if (run.exit_code == 0) return nlohmann::json::parse(LastLine(run.output));
        ADD_FAILURE() << run.output;
        return nlohmann::json();
    };
    const nlohmann::json first = summary(RunSim(game + " --turns " + std::to_string(savedAt) + " --save " + save));
    return { first, summary(RunSim(game + " --turns " + std::to_string(turns) + " --load " + save)) };
}

/// The summary's record of one saved chapter; null when the game saved none of that name.
nlohmann::json Chapter(const nlohmann::json& summary, const std::string& name)
{
    for (const auto& chapter : summary["chapters"])
        if (chapter["name"] == name) return chapter;
    return nlohmann::json();
}

TEST(KorvunSimTest, ASavedGameKeepsItsCardAndGoesOnWithTheSameInitiatives)
{
    const test_support::TempFolder folder("korvun-sim-card");
    const std::string save = (folder.Path() / "card.sav").string();
    const std::string orders = OrdersFile("card", R"({ "orders": [
        { "turn": 1, "order": "buy", "initiative": "water_supplies" },
        { "turn": 2, "order": "buy", "initiative": "anti-corruption_1" } ] })");
    const auto [before, after] = SavedThenLoaded("--map FLOODPLAINS --seed 7 --orders " + orders, 3, 5, save);
    ASSERT_FALSE(before.is_null() || after.is_null());
    EXPECT_EQ(after["initiatives"], nlohmann::json::array({ "water_supplies", "anti-corruption_1" }));
    ASSERT_FALSE(Chapter(before, "TechCard").is_null());
    EXPECT_EQ(Chapter(after, "TechCard"), Chapter(before, "TechCard")) << "nothing was bought after the save";
    // The command centre grew once for each, and the count came back with the save.
    EXPECT_EQ(before["commandCentre"]["progress"], 2);
    EXPECT_EQ(after["commandCentre"]["progress"], 2);
    EXPECT_EQ(Chapter(after, "CommandWorld"), Chapter(before, "CommandWorld"));
}

/// A civilian, a government and a military initiative bought on the first three turns of a FloodPlains game.
std::string ThreeTabsOrders()
{
    return OrdersFile("three-tabs", R"({ "orders": [
        { "turn": 1, "order": "buy", "initiative": "water_supplies" },
        { "turn": 2, "order": "buy", "initiative": "district_representatives" },
        { "turn": 3, "order": "buy", "initiative": "local_militia" } ] })");
}

TEST(KorvunSimTest, InitiativesOfEachTabCostTheirPriceAndTheirInflationDecaysTurnByTurn)
{
    const SimRun run = RunSim("--map FLOODPLAINS --turns 4 --seed 5 --orders " + ThreeTabsOrders());
    ASSERT_EQ(run.exit_code, 0) << run.output;
    const nlohmann::json summary = nlohmann::json::parse(LastLine(run.output));
    EXPECT_EQ(summary["initiatives"],
        nlohmann::json::array({ "water_supplies", "district_representatives", "local_militia" }));
    // Each first purchase of a tab raises that tab's inflation alike; the earlier ones have decayed for longer.
    const nlohmann::json& inflation = summary["inflation"];
    EXPECT_GT(inflation["civ_temp_inflation"].get<double>(), 0.0);
    EXPECT_LT(inflation["civ_temp_inflation"].get<double>(), inflation["gov_temp_inflation"].get<double>());
    EXPECT_LT(inflation["gov_temp_inflation"].get<double>(), inflation["mil_temp_inflation"].get<double>());
    // No project finishes this early: each takes three turns at least.
    for (const auto& [zone, counted] : summary["projects"].items())
        EXPECT_EQ(counted["completed"], 0) << zone;

    const SimRun idle = RunSim("--map FLOODPLAINS --turns 4 --seed 5");
    ASSERT_EQ(idle.exit_code, 0) << idle.output;
    const nlohmann::json quiet = nlohmann::json::parse(LastLine(idle.output));
    const double spent
        = quiet["region"]["dollar_currency"].get<double>() - summary["region"]["dollar_currency"].get<double>();
    // Three sheet prices of 4, the later two with the small share of the inflation before them.
    EXPECT_GE(spent, 4.0 * 3);
    EXPECT_LE(spent, 4.0 * 3 + 2.0);
}

TEST(KorvunSimTest, BoughtInitiativesPutBuildersToWorkOnProjectsThatChangeTheirZones)
{
    const SimRun run = RunSim("--map FLOODPLAINS --turns 12 --seed 5 --orders " + ThreeTabsOrders());
    ASSERT_EQ(run.exit_code, 0) << run.output;
    const nlohmann::json summary = nlohmann::json::parse(LastLine(run.output));
    // One rural, one generic and one remote builder joined the pools: each is free or at work.
    const std::vector<std::pair<std::string, int>> added { { "Rural", 1 }, { "Remote", 1 }, { "Urban", 0 },
        { "Generic", 1 } };
    for (const auto& [kind, count] : added)
        EXPECT_EQ(summary["builders"][kind]["free"].get<int>() + summary["builders"][kind]["working"].get<int>(), count)
            << kind;

    std::map<std::string, const korvun::game::projects::ZoneAction*> catalogue;
    const korvun::game::projects::test::PackagedSheetsAgreement sheets;
    for (const korvun::game::projects::ZoneAction& project : sheets.projects)
        catalogue[project.ident] = &project;
    const std::set<std::string> bought { "water_supplies", "district_representatives", "local_militia" };
    int completed = 0;
    for (const auto& [zone, record] : summary["projects"].items()) {
        SCOPED_TRACE(zone);
        completed += record["completed"].get<int>();
        double support = 0, security = 0, intel = 0;
        for (const auto& ident : record["built"]) {
            const auto found = catalogue.find(ident.get<std::string>());
            ASSERT_NE(found, catalogue.end()) << ident;
            EXPECT_TRUE(bought.count(found->second->parent_tech)) << ident << " belongs to an initiative not bought";
            support += found->second->local_gov_perception_change;
            security += found->second->police_mod_on_security_change;
            intel += found->second->local_new_intel_rating_change;
        }
        // Only projects move a zone's police share; support and intel have other sources too.
        EXPECT_NEAR(record["security"].get<double>(), security, 1e-5);
        EXPECT_GE(record["support"].get<double>(), support - 1e-5);
        EXPECT_GE(record["intel"].get<double>(), intel - 1e-5);
    }
    EXPECT_GE(completed, 3) << summary["projects"];
}

TEST(KorvunSimTest, ASavedGameKeepsTheCardAndTheZoneProjectsUnderWay)
{
    const test_support::TempFolder folder("korvun-sim-projects");
    const std::string save = (folder.Path() / "projects.sav").string();
    const std::string orders = ThreeTabsOrders();
    // Loaded and summed up before any turn runs.
    const auto [before, after] = SavedThenLoaded("--map FLOODPLAINS --seed 5 --orders " + orders, 7, 7, save);
    ASSERT_FALSE(before.is_null() || after.is_null());
    for (const char* name : { "TechCard", "ZoneActions" }) {
        ASSERT_FALSE(Chapter(before, name).is_null()) << name;
        EXPECT_EQ(Chapter(after, name), Chapter(before, name)) << name;
    }
    int working = 0;
    for (const auto& [kind, pool] : before["builders"].items())
        working += pool["working"].get<int>();
    EXPECT_GT(working, 0) << "the save should hold projects under way";
    EXPECT_EQ(after["builders"], before["builders"]);
    // The started and completed counts are each run's own; what stands and is under way is the game's.
    ASSERT_EQ(after["projects"].size(), before["projects"].size());
    for (const auto& [zone, record] : before["projects"].items())
        for (const char* kept : { "building", "built", "support", "security", "intel", "roads" })
            EXPECT_EQ(after["projects"][zone][kept], record[kept]) << zone << " " << kept;
}

} // namespace
