// The developer's changes of the features page, ordered by name in a headless run: each is the page's own
// operation on the world, so the changed game saves, loads and replays.

#include "tests/apps/korvun-sim/SimRun.h"

#include "tests/support/TempFolder.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace korvun::sim::test {
namespace {

using nlohmann::json;

/// The summary of a short game with the orders; the fixture level's unless `game` names another.
json RunWithOrders(const test_support::TempFolder& folder, const std::string& name, const std::string& orders,
    const std::string& game = "--level " + FixtureLevel() + " --seed 5 --turns 3")
{
    // The file is named after `name` alone, so a second call with the same name in the same folder
    // overwrites the earlier orders.
    const std::filesystem::path path = folder.Path() / (name + ".json");
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the game reads it. `orders` is pasted between the brackets as it stands: several
    // orders need their own commas, and an empty string gives an empty list.
    std::ofstream(path) << R"({ "orders": [ )" << orders << " ] }";
    const SimRun run = RunSim(game + " --orders " + path.string());
    EXPECT_EQ(run.exit_code, 0) << run.output;
    // With exceptions turned off, a last line that is not JSON gives a discarded value instead of
    // a throw. is_object() is false for it, so callers assert that before they read any field.
    return json::parse(LastLine(run.output), nullptr, false);
}

bool HasPiece(const json& summary, const std::string& zone, const std::string& piece)
{
    const json& pieces = summary.at("pieces");
    // A zone without an entry counts as not holding the piece, since at() would throw for it.
    if (!pieces.contains(zone)) return false;
    const json& names = pieces.at(zone);
    return std::find(names.begin(), names.end(), piece) != names.end();
}

float Money(const json& summary)
{
    return summary.at("region").at("dollar_currency").get<float>();
}

TEST(KorvunSimDebug, EachChangeOfTheFeaturesPageActsOnTheGameByItsName)
{
    const test_support::TempFolder folder("korvun-sim-debug");
    // Same level, seed and turn count as the cases below but with no orders, so a difference in
    // money, pieces or hash comes from the order.
    const json baseline = RunWithOrders(folder, "none", "");
    ASSERT_TRUE(baseline.is_object());
    struct Case {
        const char* name;
        const char* order;
        std::function<void(const json& summary)> check;
        bool changesTheGame = true;
    };
    // The checks hold `baseline` by reference and compare against it. If it ended with 1000,
    // "Dollars" must give 1100, "-Dollars" 990, and "Dollars" with sign -1 gives 900: the sign
    // turns the change's own 100 around and is not the same as "-Dollars".
    const Case cases[] = {
        { "money added", R"({ "turn": 2, "order": "debug", "change": "Dollars" })",
            [&](const json& s) { EXPECT_FLOAT_EQ(Money(s), Money(baseline) + 100.0f); } },
        { "money taken", R"({ "turn": 2, "order": "debug", "change": "-Dollars" })",
            [&](const json& s) { EXPECT_FLOAT_EQ(Money(s), Money(baseline) - 10.0f); } },
        { "money added, taken away", R"({ "turn": 2, "order": "debug", "change": "Dollars", "sign": -1 })",
            [&](const json& s) { EXPECT_FLOAT_EQ(Money(s), Money(baseline) - 100.0f); } },
        { "cave", R"({ "turn": 2, "order": "debug", "change": "cave", "zone": "Bravo" })",
            [&](const json& s) {
                EXPECT_TRUE(HasPiece(s, "Bravo", "CaveToken")) << s.at("pieces").dump();
                // Without this, a cave that stands in Bravo anyway would let the check above pass.
                EXPECT_FALSE(HasPiece(baseline, "Bravo", "CaveToken"));
            } },
        { "insurgent base", R"({ "turn": 2, "order": "debug", "change": "rebel base", "zone": "Charlie" })",
            [&](const json& s) { EXPECT_TRUE(HasPiece(s, "Charlie", "RebelBase")) << s.at("pieces").dump(); } },
        { "building", R"({ "turn": 2, "order": "debug", "change": "Stronghold", "zone": "Delta" })",
            [&](const json& s) {
                // The piece does not carry the change's name: "Stronghold" is listed as
                // GenericBuildingToken.
                EXPECT_TRUE(HasPiece(s, "Delta", "GenericBuildingToken")) << s.at("pieces").dump();
            } },
        { "depot", R"({ "turn": 2, "order": "debug", "change": "tank_depot", "zone": "Echo" })",
            [&](const json& s) { EXPECT_TRUE(HasPiece(s, "Echo", "TankDepot")) << s.at("pieces").dump(); } },
        { "unknown change", R"({ "turn": 2, "order": "debug", "change": "Nuke" })",
            [&](const json& s) {
                // The whole array is compared, so a second refusal or a changed wording fails too.
                EXPECT_EQ(s.at("orders").at("refused"),
                    json::array({ "turn 2 debug Nuke: there is no debug change named 'Nuke'" }));
            },
            false },
        { "a zone's change without a zone", R"({ "turn": 2, "order": "debug", "change": "cave" })",
            [&](const json& s) {
                EXPECT_EQ(s.at("orders").at("refused"), json::array({ "turn 2 debug cave: 'cave' needs a zone" }));
            },
            false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const json summary = RunWithOrders(folder, "case", c.order);
        // A fatal assertion returns from the test, so the cases after a broken one do not run.
        ASSERT_TRUE(summary.is_object());
        c.check(summary);
        if (c.changesTheGame) {
            EXPECT_EQ(summary.at("orders").at("done"), 1);
            // A matching piece or sum is not enough; the hash must differ as well, and for refused
            // orders it must stay equal.
            EXPECT_NE(summary.at("hash"), baseline.at("hash")) << "the game's records hold the change";
        } else {
            EXPECT_EQ(summary.at("hash"), baseline.at("hash")) << "a refused change leaves the game as it was";
        }
    }
}

TEST(KorvunSimDebug, AChangedGameReplaysAndItsSaveLoadsWithTheChange)
{
    const test_support::TempFolder folder("korvun-sim-debug-save");
    const std::string orders = R"({ "turn": 2, "order": "debug", "change": "cave", "zone": "Echo" },
        { "turn": 2, "order": "debug", "change": "Dollars" })";
    const std::filesystem::path save = folder.Path() / "changed.quellmarksave";
    // A game that goes on past its changes, so it can be saved.
    const std::string game = "--map FLOODPLAINS --seed 9 --turns 4";
    const json first = RunWithOrders(folder, "changed", orders, game + " --save " + save.string());
    // Only the first run saves, so equal hashes also show that saving leaves the game's course
    // alone.
    const json again = RunWithOrders(folder, "changed", orders, game);
    ASSERT_TRUE(first.is_object() && again.is_object());
    EXPECT_EQ(first.at("hash"), again.at("hash")) << "the same changes on the same seed replay";
    ASSERT_TRUE(std::filesystem::exists(save));
    // No orders are passed here, so a cave in the resumed game can only come from the save.
    const SimRun loaded = RunSim("--load " + save.string() + " --turns 6");
    ASSERT_EQ(loaded.exit_code, 0) << loaded.output;
    const json resumed = json::parse(LastLine(loaded.output), nullptr, false);
    ASSERT_TRUE(resumed.is_object()) << loaded.output;
    // Checked on the first run too, to tell an order that never acted from a save that lost its
    // change.
    EXPECT_TRUE(HasPiece(first, "Echo", "CaveToken")) << first.at("pieces").dump();
    EXPECT_TRUE(HasPiece(resumed, "Echo", "CaveToken")) << resumed.at("pieces").dump();
}

} // namespace
} // namespace korvun::sim::test
