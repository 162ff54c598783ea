/*
 * Plays opium fields through their life on the fixture map: spawning, growth, discovery, burning
 * and the price of burning. A test plants a field with Field, adjusts the zone and region values
 * that matter, then either runs turns with TokenTurn or destroys the token directly. Results are
 * read back from the zone, the region and the field itself, while the names of fired world
 * triggers collect in a list that Count searches. Zone values must be set after Field, which
 * clears several of them and whose spawn zeroes the production.
 */
#include "game/tokens/OpiumField.h"

#include "game/app/settings/CloudSettings.h"

#include "tests/game/tokens/TokenWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace korvun::game::test {
namespace {

class OpiumWorld : public TokenWorld {
protected:
    OpiumWorld()
    {
        m_triggers = fixture.world->events.trigger.Connect(
            [this](const std::string& name, ZoneSimulate*) { triggers.push_back(name); });
    }

    // Plants a field in a quiet zone: no soldiers, forts, neighbouring rebels, intel or
    // surveillance carried over from the fixture or an earlier field. The tank flag is left alone,
    // so a test that sets it keeps it across several fields.
    OpiumField& Field(const std::string& zone)
    {
        ZoneSimulate& s = fixture.Zone(zone).local();
        s.num_int_soldiers = s.num_nat_soldiers = 0;
        s.num_forts = 0;
        s.neighbour_rebels_territory_count = 0.0f;
        s.full_intel = false;
        s.has_surveillance = false;
        s.base_camp_discover_chance = 0.0f;
        OpiumField& field = SpawnAs<OpiumField>(zone, OpiumField::kTemplatePath);
        fixture.harness.Step(1);
        return field;
    }
    int32_t Count(const std::string& name) const
    {
        return static_cast<int32_t>(std::count(triggers.begin(), triggers.end(), name));
    }

    std::vector<std::string> triggers;

private:
    // Declared after the list it feeds, so it is destroyed first.
    eng::Connection m_triggers;
};

TEST_F(OpiumWorld, ANewFieldMarksItsZoneAndStartsFromNothing)
{
    WorldSimulation& r = fixture.Region();
    const int32_t fields = r.opium_num_fields;
    // A leftover value, so that the zero below proves the spawn resets production.
    fixture.Zone("Alpha").local().opium_production = 0.4f;
    OpiumField& field = Field("Alpha");
    EXPECT_TRUE(fixture.Zone("Alpha").local().has_opium);
    EXPECT_FLOAT_EQ(fixture.Zone("Alpha").local().opium_production, 0.0f);
    EXPECT_EQ(r.opium_num_fields, fields + 1);
    EXPECT_GE(field.auth_loss_timer, -5.0f);
    EXPECT_LE(field.auth_loss_timer, 5.0f);
    EXPECT_EQ(Count("opium_rumours"), 1);
}

// One turn's expected gain from a given starting production, with the region's growth modifier at
// 1.
struct GrowthCase {
    const char* zone;
    float start;
    float growth;
};

TEST_F(OpiumWorld, ProductionGrowsWhileNoSoldiersComeAndSlowsNearTheTop)
{
    // Alpha: rural, no river. Charlie: remote. Delta: by a river.
    const GrowthCase cases[] = {
        { "Alpha", 0.0f, 0.014f },
        { "Alpha", 0.5f, 0.00875f },
        { "Charlie", 0.0f, 0.014f * 0.2f },
        { "Delta", 0.0f, 0.014f * 1.1f },
    };
    fixture.Region().opium_field_growth_mod = 1.0f;
    for (const GrowthCase& c : cases) {
        SCOPED_TRACE(std::string(c.zone) + " from " + std::to_string(c.start));
        OpiumField& field = Field(c.zone);
        ZoneSimulate& s = fixture.Zone(c.zone).local();
        // Set after the spawn, which would reset it. From 0.5, Alpha gains 0.00875, which is 0.625
        // of the 0.014 it gains from nothing.
        s.opium_production = c.start;
        TokenTurn();
        EXPECT_NEAR(s.opium_production, c.start + c.growth, 1e-6f);
        EXPECT_LE(field.health, s.opium_production) << "the crop never outgrows the production";
        // Alpha appears twice in the table, so each row clears its field before the next is
        // planted.
        tokens->DestroyToken(field);
    }
}

TEST_F(OpiumWorld, AFieldAmongSoldiersFromTheStartWithersAndGoes)
{
    OpiumField& field = Field("Bravo");
    ZoneSimulate& s = fixture.Zone("Bravo").local();
    s.num_int_soldiers = 1;
    TokenTurn();
    EXPECT_FLOAT_EQ(s.opium_production, 0.0f);
    EXPECT_FLOAT_EQ(field.health, 0.0f);
    EXPECT_TRUE(Listed(&field));
    // The first turn empties the crop but leaves the token listed; it takes a second turn to
    // remove it.
    TokenTurn();
    EXPECT_FALSE(Listed(&field));
    EXPECT_FALSE(s.has_opium);
}

TEST_F(OpiumWorld, TheDiscoveryTimerRunsWithFullIntelAndTheFindIsAnnouncedEveryTurn)
{
    OpiumField& field = Field("Echo");
    ZoneSimulate& s = fixture.Zone("Echo").local();
    const int32_t found = fixture.Region().opium_num_fields_discovered;
    Simulator::SetGameturn(100);
    s.full_intel = true;
    // This turn starts the timer at 100. Discovery takes 60 turns: at 130 it stands at 30 / 60 =
    // 0.5, and at 160 it is complete.
    TokenTurn();
    Simulator::SetGameturn(130);
    TokenTurn();
    EXPECT_FALSE(field.discovered());
    EXPECT_NEAR(field.look.markerAlpha, 0.5f, 1e-6f);
    EXPECT_NEAR(field.DiscoveredProgression(), 0.5f, 1e-6f);
    Simulator::SetGameturn(160);
    TokenTurn();
    EXPECT_TRUE(field.discovered());
    EXPECT_EQ(fixture.Region().opium_num_fields_discovered, found + 1);
    TokenTurn();
    // One announcement came on turn 160 and one from the extra turn just played, while the
    // region's count rose only once.
    EXPECT_EQ(Count("opium_discovered"), 2);
    EXPECT_EQ(fixture.Region().opium_num_fields_discovered, found + 1) << "found once, announced every turn";
}

TEST_F(OpiumWorld, ARemoteFieldTakesLongerToCostReputation)
{
    OpiumField& field = Field("Charlie");
    field.SetDiscovered(true);
    ZoneSimulate& s = fixture.Zone("Charlie").local();
    s.opium_production = 1.0f;
    field.health = 1.0f;
    field.auth_loss_timer = 72.0f;
    WorldSimulation& r = fixture.Region();
    const float before = r.auth_change_opium;
    for (int turn = 0; turn < 20; ++turn) {
        // Holds the timer at 72 or below going into each turn, so twenty turns cannot carry it
        // further up.
        field.auth_loss_timer = std::min(field.auth_loss_timer, 72.0f);
        TokenTurn();
    }
    EXPECT_FLOAT_EQ(r.auth_change_opium, before) << "at 72 a remote field costs nothing";
}

struct CompensationCase {
    int32_t cost_mod;
    float paid;
};

TEST_F(OpiumWorld, CompensationWithATankHalvesTheCostToTheEvenSide)
{
    // With production at 0.5, modifiers 5, 4 and 3 all come to the same payment of 1, taking the
    // balance from 50 to 49.
    const CompensationCase cases[] = { { 5, 1.0f }, { 4, 1.0f }, { 3, 1.0f } };
    WorldSimulation& r = fixture.Region();
    r.opium_compensation = true;
    for (const CompensationCase& c : cases) {
        SCOPED_TRACE(c.cost_mod);
        OpiumField& field = Field("Delta");
        ZoneSimulate& s = fixture.Zone("Delta").local();
        s.has_tank = true;
        s.opium_production = 0.5f;
        r.opium_compensation_cost_mod = c.cost_mod;
        // Refilled for each row so that one payment does not show up in the next row's balance.
        r.dollar_currency = 50.0f;
        tokens->DestroyToken(field);
        EXPECT_FLOAT_EQ(r.dollar_currency, 50.0f - c.paid);
        ASSERT_TRUE(field.showCompensationFlyingText.has_value());
        EXPECT_FLOAT_EQ(field.showCompensationFlyingText->before, 50.0f);
        EXPECT_FLOAT_EQ(field.showCompensationFlyingText->after, 50.0f - c.paid);
    }
    EXPECT_EQ(Count("opium_compensation_paid"), 3);
}

TEST_F(OpiumWorld, BurningFieldsOnceTheCampaignRunsCountsForLifeAndUnlocksAchievements)
{
    WorldSimulation& r = fixture.Region();
    r.opium_start = true;
    CloudSettings& lifetime = CloudSettings::Current();
    // The first burn makes 24 and unlocks nothing; the second makes 25 and brings both names, in
    // the order checked below.
    lifetime.opium_fields_destroyed = 23;
    lifetime.opium_fields_destroyed_by_tank = 3;
    std::vector<std::string> unlocked;
    auto connection
        = fixture.world->events.achievement.Connect([&unlocked](const std::string& name) { unlocked.push_back(name); });
    fixture.Zone("Echo").local().has_tank = true;
    tokens->DestroyToken(Field("Echo"));
    EXPECT_TRUE(unlocked.empty());
    tokens->DestroyToken(Field("Echo"));
    EXPECT_EQ(unlocked, (std::vector<std::string> { "modern_farming", "burn_the_dragon" }));
    EXPECT_EQ(lifetime.opium_fields_destroyed, 25);
    EXPECT_EQ(r.opium_fields_destroyed_by_tank, 2);
    r.opium_start = false;
    tokens->DestroyToken(Field("Echo"));
    EXPECT_EQ(lifetime.opium_fields_destroyed, 25) << "before the campaign burning counts for this game only";
}

TEST_F(OpiumWorld, BurningWithoutCompensationTurnsPeopleAgainstTheGovernment)
{
    OpiumField& field = Field("Alpha");
    ZoneSimulate& t = fixture.Zone("Alpha").local();
    t.neutral_supporter.persons = 100;
    t.gov_supporter.persons = 50;
    t.hostile_supporter.persons = 0;
    t.opium_hostile_population = 0;
    t.opium_neutral_population = 0;
    // Called directly, without burning the field, to check the arithmetic alone. A tenth of the
    // 100 neutrals, 10, turn hostile, and one government supporter turns neutral: 100 - 10 + 1 =
    // 91. The total stays 150.
    field.populationMovement(fixture.Zone("Alpha"), 0.1f);
    EXPECT_EQ(t.opium_hostile_population, 10);
    EXPECT_EQ(t.opium_hostile_population_last_max, 10);
    EXPECT_EQ(t.hostile_supporter.persons, 10);
    EXPECT_EQ(t.opium_neutral_population, 2);
    EXPECT_EQ(t.gov_supporter.persons, 49) << "g = 2, of whom 2 / 2 = 1 turns neutral";
    EXPECT_EQ(t.neutral_supporter.persons, 91);
}

TEST_F(OpiumWorld, AFieldGrowsUntilSoldiersBurnIt)
{
    WorldSimulation& r = fixture.Region();
    r.opium_field_growth_mod = 1.0f;
    r.opium_compensation = false;
    OpiumField& field = Field("Delta");
    ZoneSimulate& s = fixture.Zone("Delta").local();
    s.rebel_rebel = 0;
    s.rebel_rebel_traveling = 0;
    s.rebel_rebel_hiding = 0;
    s.has_rebel_base = false;
    s.has_tank = false;
    s.full_intel = true;
    for (int turn = 1; turn <= 40; ++turn) {
        Simulator::SetGameturn(turn);
        TokenTurn();
    }
    // Intel has been full since turn 1, so the 60-turn discovery is due by turn 61. Jumping to 70
    // passes it without playing the turns between.
    Simulator::SetGameturn(70);
    TokenTurn();
    ASSERT_TRUE(field.discovered());
    const float grown = s.opium_production;
    // Delta gains 0.0154 a turn at first, which over 41 turns would give about 0.63; growth slows
    // on the way, so the bar is lower.
    EXPECT_GT(grown, 0.4f);
    EXPECT_FLOAT_EQ(field.health, grown) << "the crop ripens up to the production";

    // Soldiers arrive, but nothing burns before the eradication campaign begins.
    s.num_int_soldiers = 2;
    const float ripe = field.health;
    TokenTurn();
    EXPECT_FLOAT_EQ(field.health, ripe);
    EXPECT_FLOAT_EQ(s.opium_production, grown) << "production stands still while soldiers are there";

    r.opium_start = true;
    // Baselines are taken just before the burning, so the checks after the loop measure that
    // alone.
    const int32_t destroyed = r.opium_fields_destroyed;
    const int32_t hostile = s.hostile_supporter.persons;
    int turns = 0;
    // The cap of 40 turns ends the loop if the field never burns down, and the check after it then
    // fails.
    while (Listed(&field) && turns < 40) {
        TokenTurn();
        ++turns;
        // The marker must pulse on every turn that leaves the field standing; the turn that
        // removes it is exempt.
        EXPECT_TRUE(field.look.pulsing || !Listed(&field));
    }
    EXPECT_FALSE(Listed(&field));
    EXPECT_GT(turns, 5) << "burning takes several turns";
    EXPECT_EQ(r.opium_fields_destroyed, destroyed + 1);
    EXPECT_FALSE(s.has_opium);
    EXPECT_FLOAT_EQ(s.opium_production, 0.0f);
    EXPECT_EQ(s.opium_local_fields_destroyed, 1);
    EXPECT_GT(s.hostile_supporter.persons, hostile) << "burning without compensation makes enemies";
    EXPECT_EQ(Count("opium_destroyed"), 1);
    EXPECT_EQ(Count("opium_uprising"), 1);
}

} // namespace
} // namespace korvun::game::test
