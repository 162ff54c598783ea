// The air drop scenario's supply planes fly in from the west and drop the units chosen on their cards at the
// headquarters; a game saved while they are on their way flies them on from where they were.

#include "tests/apps/korvun-sim/SimRun.h"
#include "tests/apps/korvun-sim/SimSummary.h"
#include "tests/support/TempFolder.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace korvun::sim::test {
namespace {

/// The scenario on the flood plains with its headquarters in Tango, east of the map's middle: the planes take
/// more than a turn to get there.
const std::string kAirDropGame = "--official-scenario AirDrop --map FLOODPLAINS --player hold --hq Tango";

/// Both opening cards answered at turn 2: the first option of the first card, the second of the second.
std::string OpeningDropOrders(const test_support::TempFolder& folder)
{
    const std::filesystem::path orders = folder.Path() / "opening-drops.json";
    std::ofstream(orders) << R"({ "orders": [
        { "turn": 2, "order": "decide", "decision": "starting_drop", "option": 0 },
        { "turn": 2, "order": "decide", "decision": "starting_drop", "option": 1 } ] })";
    return orders.string();
}

/// The units standing in the zone, none when it holds none.
int UnitsIn(const nlohmann::json& summary, const std::string& zone)
{
    return summary.at("units").value(zone, 0);
}

TEST(KorvunSimAirDrop, TheOpeningDropsFlyInFromTheWestAndLandTheirUnitsAtTheHeadquarters)
{
    const test_support::TempFolder folder("korvun-sim-air-drop");
    const std::string game = kAirDropGame + " --seed 3 --orders " + OpeningDropOrders(folder);
    const SimRun flying = RunSim(game + " --turns 3");
    ASSERT_EQ(flying.exit_code, 0) << flying.output;
    const nlohmann::json onTheWay = Summary(flying);
    ASSERT_EQ(onTheWay.value("headquarters", ""), "Tango");
    EXPECT_EQ(onTheWay.at("orders").at("done"), onTheWay.at("orders").at("given")) << onTheWay.at("orders").dump();
    const nlohmann::json& planes = onTheWay.at("aircraft");
    ASSERT_EQ(planes.size(), 2u) << "one plane a card: " << planes.dump();
    for (const nlohmann::json& plane : planes) {
        SCOPED_TRACE(plane.dump());
        EXPECT_EQ(plane.value("vehicle", ""), "CarrierPlane");
        EXPECT_EQ(plane.value("zone", ""), "Tango");
        EXPECT_FALSE(plane.value("delivered", true)) << "still on its way a turn later";
        EXPECT_NE(plane.value("carries", "None"), "None") << "every opening unit is a specialist or a tank";
    }
    EXPECT_EQ(UnitsIn(onTheWay, "Tango"), 0) << "nothing has landed yet";

    const SimRun landed = RunSim(game + " --turns 8");
    ASSERT_EQ(landed.exit_code, 0) << landed.output;
    const nlohmann::json afterwards = Summary(landed);
    EXPECT_EQ(UnitsIn(afterwards, "Tango"), 2) << "both units landed at the headquarters";
    EXPECT_TRUE(afterwards.at("aircraft").empty()) << "and both planes faded away";
}

TEST(KorvunSimAirDrop, AGameSavedWhileThePlanesFlyGoesOnAsTheGamePlayedStraight)
{
    const test_support::TempFolder folder("korvun-sim-air-drop");
    const std::string game = kAirDropGame + " --seed 3 --orders " + OpeningDropOrders(folder);
    const std::string file = (folder.Path() / "planes-flying.vesko.save").string();
    const SimRun saving = RunSim(game + " --turns 3 --save " + file);
    ASSERT_EQ(saving.exit_code, 0) << saving.output;
    const nlohmann::json atSave = Summary(saving);
    ASSERT_EQ(atSave.at("aircraft").size(), 2u) << atSave.at("aircraft").dump();

    const std::string resumed = kAirDropGame + " --load " + file + " --turns ";
    const SimRun loaded = RunSim(resumed + "3");
    ASSERT_EQ(loaded.exit_code, 0) << loaded.output;
    const nlohmann::json atLoad = Summary(loaded);
    EXPECT_EQ(atLoad.at("aircraft"), atSave.at("aircraft")) << "the planes are where they were, carrying the same";
    EXPECT_EQ(DifferingChapters(atSave, atLoad), "") << "at the load";

    const SimRun straightRun = RunSim(game + " --turns 8");
    const SimRun loadedRun = RunSim(resumed + "8");
    ASSERT_EQ(loadedRun.exit_code, 0) << loadedRun.output;
    const nlohmann::json straight = Summary(straightRun);
    const nlohmann::json ended = Summary(loadedRun);
    EXPECT_EQ(UnitsIn(ended, "Tango"), 2);
    EXPECT_EQ(DifferingChapters(straight, ended), "");
    EXPECT_EQ(ended.value("hash", ""), straight.value("hash", ""));
}

} // namespace
} // namespace korvun::sim::test
