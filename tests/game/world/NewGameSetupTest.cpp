/*
 * Starts whole fixture worlds from launch settings and compares the region, zones and clock that
 * come out with expected numbers. Most tests change one setting, such as difficulty, governor,
 * advisors or map, and either check absolute values or subtract those of a second, plainer world.
 * Settings must be in the launch data before the FixtureWorld is constructed, because construction
 * runs the setup. The later tests then work on a finished world, calling the zone grouping, a
 * zone's own setup and the clock directly.
 */
#include "tests/game/world/FixtureWorld.h"

#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace korvun::game::test {
namespace {

// One row of input and expected results: difficulty goes into the launch, the rest is read back
// from the region. Rows are filled by position, so a field added or moved here must be added or
// moved in every row.
struct DifficultyCase {
    int32_t difficulty;
    float starting_authority;
    float starting_rebel_mod;
    float pr_dificulty_average_unit;
    float authFloor;
    int32_t nat_soldier_train_time;
    int32_t starting_intel_zones;
    float required_negotiation_points;
    float delay_to_lack_stability;
    float starting_security_mod;
    bool unit_slow_deploy;
    bool kill_player;
};

TEST(NewGameSetupTest, DifficultyAdjustsTheRegionsStartingValues)
{
    const DifficultyCase cases[] = {
        { 0, 95.0f, 0.55f, 2.0f, 0.3f, 81, 7, 100.0f, 180.0f, 0.1f, false, false },
        { 1, 80.0f, 1.0f, 1.0f, 0.2f, 85, 6, 120.0f, 170.0f, 0.05f, false, false },
        { 2, 53.0f, 3.85f, 0.0f, 0.05f, 95, 4, 160.0f, 160.0f, 0.0f, true, false },
        { 3, 50.0f, 6.35f, 0.0f, 0.0f, 95, 0, 200.0f, 160.0f, 0.0f, true, true },
    };
    for (const DifficultyCase& c : cases) {
        SCOPED_TRACE(c.difficulty);
        // Each case gets a world of its own with the same governor, so only the difficulty differs
        // between rows.
        FixtureWorld fixture(FixtureLaunch(c.difficulty, &Partner::CivilServant()));
        const WorldSimulation& region = fixture.Region();
        EXPECT_EQ(region.difficulty, c.difficulty);
        EXPECT_FLOAT_EQ(region.starting_authority, c.starting_authority);
        EXPECT_FLOAT_EQ(region.starting_rebel_mod, c.starting_rebel_mod);
        EXPECT_FLOAT_EQ(region.pr_dificulty_average_unit, c.pr_dificulty_average_unit);
        EXPECT_FLOAT_EQ(region.authFloor, c.authFloor);
        EXPECT_EQ(region.nat_soldier_train_time, c.nat_soldier_train_time);
        EXPECT_EQ(region.starting_intel_zones, c.starting_intel_zones);
        EXPECT_FLOAT_EQ(region.required_negotiation_points, c.required_negotiation_points);
        EXPECT_FLOAT_EQ(region.delay_to_lack_stability, c.delay_to_lack_stability);
        EXPECT_FLOAT_EQ(region.starting_security_mod, c.starting_security_mod);
        EXPECT_EQ(region.unit_slow_deploy, c.unit_slow_deploy);
        EXPECT_EQ(region.kill_player, c.kill_player);
        // The starting insurgent strength: the modifier times the six zones times 0.65, cut to a whole number.
        const int32_t strength = static_cast<int32_t>(c.starting_rebel_mod * 6.0f * 0.65f);
        // For difficulty 1 the product is 3.9, cut to 3, and half of that is 1.5, cut to 1. For
        // difficulty 3 it is 24.765, cut to 24, which halves to 12. The half is taken from the
        // already cut number.
        EXPECT_EQ(region.starting_rebel_max, strength);
        EXPECT_EQ(region.max_rebel_in_zone, static_cast<int32_t>(static_cast<float>(strength) * 0.5f));
        EXPECT_FLOAT_EQ(region.rebel_max_strength_local, static_cast<float>(strength));
        EXPECT_EQ(region.num_zones, 6);
        EXPECT_FLOAT_EQ(region.average_zone_size, 25.0f);
    }
}

TEST(NewGameSetupTest, MegaBrutalCutsTheInvasionShockBeforeTheMapHalvesIt)
{
    FixtureWorld normal(FixtureLaunch(1, &Partner::CivilServant()));
    const int32_t base = normal.Region().invasion_shock;
    FixtureWorld mega(FixtureLaunch(3, &Partner::CivilServant()));
    // The same shared seed draws the same starting shock in both games.
    const int32_t cut = static_cast<int32_t>(static_cast<float>(base) * 0.9f);
    // The two steps round in opposite directions. A base of 114 gives 102.6, cut to 102, then
    // exactly 51. Multiplying by 0.45 in one step would give 51.3 and round up to 52, so the cut
    // in between has to stay.
    EXPECT_EQ(mega.Region().invasion_shock, static_cast<int32_t>(std::ceil(static_cast<float>(cut) * 0.5f)));
    EXPECT_GE(base, 114);
    EXPECT_LE(base, 116);
}

// The money and perception fields are differences from a world with the CivilServant governor at
// the same difficulty. The training time and the number of forts are absolute values.
struct GovernorCase {
    const Partner* governor;
    int32_t difficulty;
    float money_change;
    int32_t nat_soldier_train_time;
    int32_t num_forts_start;
    float gov_perception_max_change;
};

TEST(NewGameSetupTest, GovernorsAdjustOnTopOfTheDifficulty)
{
    // Training times of 85, 81 and 95 are what the difficulty table expects for difficulties 1, 0
    // and 2, so those governors leave the time alone. The General and the Warlord scale it and
    // round up: 72.25 becomes 73 and 8.1 becomes 9.
    const GovernorCase cases[] = {
        { &Partner::Economist(), 1, 30.0f, 85, 0, 0.0f },
        { &Partner::General(), 1, 0.0f, 73, 3, 0.0f }, // ceil(85 x 0.85)
        { &Partner::Warlord(), 0, 0.0f, 9, 0, -0.5f }, // ceil(81 x 0.1)
        { &Partner::Billionaire(), 0, 4.0f, 81, 0, 0.0f },
        { &Partner::Banker(), 2, -10.0f, 95, 0, 0.0f },
    };
    for (const GovernorCase& c : cases) {
        SCOPED_TRACE(c.governor->ident);
        FixtureWorld plain(FixtureLaunch(c.difficulty, &Partner::CivilServant()));
        const float plain_money = plain.Region().dollar_currency;
        const float plain_perception = plain.Region().gov_perception_max;
        FixtureWorld governed(FixtureLaunch(c.difficulty, c.governor));
        EXPECT_FLOAT_EQ(governed.Region().dollar_currency - plain_money, c.money_change);
        EXPECT_EQ(governed.Region().nat_soldier_train_time, c.nat_soldier_train_time);
        EXPECT_EQ(governed.Region().num_forts_start, c.num_forts_start);
        EXPECT_FLOAT_EQ(governed.Region().gov_perception_max - plain_perception, c.gov_perception_max_change);
    }
}

TEST(NewGameSetupTest, AdvisorsCheatsAndTheirHiringCost)
{
    FixtureWorld plain(FixtureLaunch(1, &Partner::CivilServant()));
    std::shared_ptr<LaunchData> launch = FixtureLaunch(1, &Partner::CivilServant());
    int32_t cost = 0;
    // The cost is summed from the staff entries themselves, so a change to an advisor's price does
    // not break the expected money or log text.
    for (const char* name : { "PrivateDonor", "ForeignMinister", "Quartermaster" }) {
        launch->staff.Add(StaffNamed(name));
        cost += StaffNamed(name).cost;
    }
    launch->cheats.Add(static_cast<int32_t>(CheatOrdinal::Money));
    // Capturing starts after the plain world is built and before the advised one, so the messages
    // checked below can only come from the advised setup.
    test_support::LogCapture log;
    FixtureWorld advised(launch);
    const WorldSimulation& a = advised.Region();
    const WorldSimulation& p = plain.Region();
    // Hiring costs come off the starting money while the fixed gains are added. A total cost of
    // 12, for example, would leave a difference of 993.
    EXPECT_FLOAT_EQ(a.dollar_currency - p.dollar_currency, 5.0f - static_cast<float>(cost) + 1000.0f);
    EXPECT_FLOAT_EQ(a.starting_authority - p.starting_authority, 5.0f);
    EXPECT_EQ(a.num_forts_start - p.num_forts_start, 1);
    EXPECT_TRUE(log.Contains("Debug", "Advisor hiring cost total: " + std::to_string(cost)));
    EXPECT_TRUE(log.Contains("Info", "Money cheat applied."));
}

TEST(NewGameSetupTest, MapBlocksApply)
{
    std::shared_ptr<LaunchData> launch = FixtureLaunch(0, &Partner::CivilServant(), Launcher::Khost());
    // The comparison world plays Herat, so the differences below are between two maps and not
    // against a neutral one.
    FixtureWorld plain(FixtureLaunch(0, &Partner::CivilServant(), Launcher::Herat()));
    test_support::LogCapture log;
    FixtureWorld khost(launch);
    EXPECT_TRUE(log.Contains("Info", "You are playing " + Launcher::Khost().ident + "."));
    EXPECT_FLOAT_EQ(khost.Region().dollar_currency - plain.Region().dollar_currency, 5.0f);
    // The factor is applied and rounded up before the 7 is added: a shock of 115 would become
    // 126.5, then 127, then 134.
    EXPECT_EQ(khost.Region().invasion_shock,
        static_cast<int32_t>(std::ceil(static_cast<float>(plain.Region().invasion_shock) * 1.1f)) + 7);
    EXPECT_FLOAT_EQ(khost.Region().starting_rebel_mod, 0.6f - 0.05f);
    // The 100 is what the difficulty table expects for difficulty 0, and Herat adds 30 to it.
    EXPECT_FLOAT_EQ(plain.Region().required_negotiation_points, 100.0f + 30.0f) << "Herat";
}

TEST(NewGameSetupTest, EveryZoneStartsFromItsSheetRow)
{
    struct ZoneCase {
        const char* ident;
        int32_t gov;
        int32_t hostile;
        int32_t neutral;
        float terrain_mod;
        int32_t hexes;
    };
    // Government and hostile counts round up, and the neutral count is the remainder: Alpha's 120
    // persons split into 37, 13 and 70. The terrain value is a weighted mean, sometimes scaled by
    // a further factor. Alpha has weights 1 and 0.3, giving 1.46 / 1.3, about 1.123, while Charlie
    // comes to 0.7 x 1.215 / 1.8 = 0.4725.
    const ZoneCase cases[] = {
        { "Alpha", 37, 13, 70, (1.1f + 0.3f * 1.2f) / 1.3f, 20 }, // 120 x 0.305 = 36.6, 120 x 0.101 = 12.12
        { "Bravo", 91, 21, 148, 1.3f * (1.1f + 0.3f * 1.4f) / 1.3f, 25 },
        { "Charlie", 14, 14, 42, 0.7f * (1.5f * 0.6f + 0.3f * 1.05f) / 1.8f, 30 },
        { "Echo", 40, 14, 86, (0.95f + 0.5f) / 1.5f, 25 },
    };
    FixtureWorld fixture(FixtureLaunch(1, &Partner::CivilServant()));
    // The region's total must equal the sum over all of the world's zones, including those without
    // a row in the table.
    int32_t gov_total = 0;
    for (ZoneController* zone : fixture.world->zones)
        gov_total += zone->simulation->gov_supporter.persons;
    EXPECT_EQ(fixture.Region().gov_supporter, gov_total);
    for (const ZoneCase& c : cases) {
        SCOPED_TRACE(c.ident);
        const ZoneSimulate& local = *fixture.Zone(c.ident).simulation;
        EXPECT_EQ(local.gov_supporter.persons, c.gov);
        EXPECT_EQ(local.hostile_supporter.persons, c.hostile);
        EXPECT_EQ(local.neutral_supporter.persons, c.neutral);
        EXPECT_EQ(local.num_hexes, c.hexes);
        EXPECT_NEAR(local.average_gov_terrain_mod, c.terrain_mod, 1e-5f);
        EXPECT_FLOAT_EQ(local.zone_starting_gov_sup_perc, local.gov_support_perc);
        // At difficulty 1 the region contributes 0.05, so each of these zones starts at 0.15,
        // which is also its maximum.
        EXPECT_FLOAT_EQ(local.security_level, fixture.Region().starting_security_mod + 0.1f);
        EXPECT_FLOAT_EQ(local.security_level_max, local.security_level);
        // The divisor is the region's average zone size, so Alpha's 20 hexes give 0.8 and
        // Charlie's 30 give 1.2.
        EXPECT_FLOAT_EQ(local.relative_zone_size, static_cast<float>(c.hexes) / 25.0f);
        EXPECT_LT(local.gov_fixed_population_perc, 0.1f * local.gov_support_perc);
    }
    EXPECT_EQ(fixture.Zone("Bravo").simulation->real_zone_name, "Bravo Town");
    EXPECT_EQ(fixture.Zone("Bravo").ToString(), "Bravo (Bravo Town)");
}

TEST(NewGameSetupTest, InsurgentZonesGrowThroughOpenLinks)
{
    FixtureWorld fixture(FixtureLaunch(1, &Partner::CivilServant()));
    WorldSimulation& region = fixture.Region();
    // One generator with a fixed seed runs through all rounds, so the draws move on from round to
    // round but repeat on every run.
    korvun::engine::Rand rand(5);
    for (int round = 0; round < 20; ++round) {
        // Clears the control flags that setup or an earlier round may have left, so every round
        // starts from unmarked zones.
        for (ZoneController* zone : fixture.world->zones) {
            zone->simulation->initial_rebel_control = false;
            zone->simulation->force_gov_control = false;
        }
        // The requested size includes the starting zone, which comes first in the result.
        const std::vector<ZoneController*> blob = region.GenZoneBlob(fixture.Zone("Foxtrot"), 3, rand);
        ASSERT_EQ(blob.size(), 3u);
        EXPECT_EQ(blob[0], &fixture.Zone("Foxtrot"));
        // Each later zone needs a link with a weight above zero from a zone that stands before it
        // in the list. Links from later members do not count, so this checks the order of growth
        // as well as the connection.
        for (size_t i = 1; i < blob.size(); ++i) {
            bool linked = false;
            for (size_t j = 0; j < i; ++j)
                for (const Neighbour& link : blob[j]->neighbours)
                    linked = linked || (link.Zone() == blob[i] && link.weight() > 0.0f);
            EXPECT_TRUE(linked) << blob[i]->ident() << " joined without an open link";
        }
        // The second zone can only have joined through Foxtrot itself, so Charlie must not stand
        // there. It may still come third, reached through the second zone.
        EXPECT_NE(std::find(blob.begin(), blob.end(), &fixture.Zone("Charlie")), blob.begin() + 1)
            << "Charlie lies across water from Foxtrot";
    }
}

TEST(NewGameSetupTest, AZoneThatStartsUnderInsurgentControlIsANoGoZone)
{
    FixtureWorld fixture(FixtureLaunch(1, &Partner::CivilServant()));
    ZoneSimulate& local = *fixture.Zone("Charlie").simulation;
    // The flag and the emptied population must be set before Setup runs again on this already
    // built zone. With no persons left, the setup also has to cope with a total of zero.
    local.initial_rebel_control = true;
    local.neutral_supporter.persons = 0;
    local.gov_supporter.persons = 0;
    local.hostile_supporter.persons = 0;
    local.Setup(fixture.Region(), *fixture.world, LoadPhase::Secondary);
    EXPECT_EQ(local.security_level, 0.0f);
    EXPECT_TRUE(local.zone_rebel_control);
    EXPECT_TRUE(local.no_go_zone);
    EXPECT_EQ(local.times_overrun_by_rebels, 1);
    // The level itself is 0 here, but the maximum keeps 0.4 of the ordinary start: (0.05 + 0.1) x
    // 0.4 = 0.06.
    EXPECT_FLOAT_EQ(local.security_level_max, (fixture.Region().starting_security_mod + 0.1f) * 0.4f);
}

TEST(NewGameSetupTest, ARandomHeadquartersStandsInAZoneAndStartsTheClock)
{
    std::shared_ptr<LaunchData> launch = FixtureLaunch(1, &Partner::CivilServant());
    launch->staff.Add(StaffNamed("ArmchairArchitect"));
    FixtureWorld fixture(launch);
    // This has to end the test on failure, because the next line dereferences the zone.
    ASSERT_NE(fixture.world->nexusZone, nullptr);
    EXPECT_TRUE(fixture.world->nexusZone->simulation->has_militairy_hq);
    EXPECT_TRUE(fixture.Clock().nexusSpawned);
    // The turn counter is static, so the test remembers its value and checks the advance, not an
    // absolute turn. At the Uber speed each harness step must bring exactly one turn.
    const int32_t turn = Simulator::gameturn();
    fixture.Clock().SetSpeedInterval(Simulator::GameSpeed::Uber);
    fixture.harness.Step(3);
    EXPECT_EQ(Simulator::gameturn(), turn + 3);
}

} // namespace
} // namespace korvun::game::test
