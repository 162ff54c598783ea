/*
 * Checks the buildings that share one token class: their table of types, their effect on zone and
 * region, their discovery, damage and recovery, and the plague, which is a class of its own. Build
 * spawns a building and runs its first frame, Quiet clears a zone of troops and intel, and each
 * TokenTurn then applies the building's rules to the fields a test has set. Health that reaches
 * zero usually removes a building in the following turn and not at once. ScenarioBuildingWorld
 * adds a named scenario, which has to be chosen before the building is set up.
 */
#include "game/tokens/GenericBuildingToken.h"
#include "game/tokens/PlagueBuildingToken.h"

#include "tests/game/tokens/TokenWorld.h"
#include "tests/game/world/ScenarioFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace korvun::game::test {
namespace {

using Type = GenericBuildingToken::Type;
using Faction = GenericBuildingToken::Faction;

class BuildingWorld : public TokenWorld {
protected:
    GenericBuildingToken& Build(Type type, const std::string& zone)
    {
        GenericBuildingToken* building
            = GenericBuildingToken::SpawnGenericBuilding(type, *fixture.world, fixture.Zone(zone));
        // A failed spawn throws, since a function that returns a reference has nothing to return
        // and cannot use a fatal gtest assertion.
        if (building == nullptr) throw std::runtime_error("no building");
        fixture.harness.Step(1); // its first frame: the spawn action
        return *building;
    }
    /// A quiet zone: no insurgents, no soldiers, no fight, no intel.
    ZoneSimulate& Quiet(const std::string& zone)
    {
        // The caller gets the live zone state, not a copy, so later edits through it are what the
        // next turn sees. Neighbour zones and the region are left as they are.
        ZoneSimulate& s = fixture.Zone(zone).local();
        s.rebel_rebel = 0;
        s.num_int_soldiers = 0;
        s.num_nat_soldiers = 0;
        s.fight_active = false;
        s.fight_progress = 0.0f;
        s.zone_rebel_control = false;
        s.full_intel = false;
        s.has_surveillance = false;
        s.base_camp_discover_chance = 0.0f;
        return s;
    }
};

// One expected table entry. A null name means the type has neither a name nor a tooltip, and a
// null sprite means it has no icon pair.
struct TableRow {
    Type type;
    Faction faction;
    int32_t turnsToKill;
    bool onIntel, onSoldiers;
    int32_t minimap;
    const char* name;
    const char* to;
    const char* from;
};

TEST(GenericBuildingTable, EveryTypeHasItsSideTurnsDiscoveryIconsAndNames)
{
    const TableRow rows[] = {
        { Type::MineField, Faction::Rebel, 30, true, true, 19, "Minefield", "buildings/minefield_empty",
            "buildings/minefield" },
        { Type::Stronghold, Faction::Rebel, 20, true, false, 18, "Insurgent Stronghold",
            "buildings/rebel_stronghold_empty", "buildings/rebel_stronghold" },
        { Type::OpiumFarm, Faction::Rebel, 10, true, false, 20, "Opium Lab", "buildings/opium_building_empty",
            "buildings/opium_building" },
        { Type::Tunnel, Faction::Neutral, -1, true, true, 16, "Tunnel", "buildings/tunnel", "buildings/tunnel" },
        { Type::Ambush, Faction::Rebel, 0, true, true, 19, "Ambush", "buildings/rebel_ambush",
            "buildings/rebel_ambush_empty" },
        { Type::LargeAmbush, Faction::Rebel, 0, true, true, 19, "Large Ambush", "buildings/rebel_largeambush_empty",
            "buildings/rebel_largeambush" },
        { Type::ArmsFactory, Faction::Rebel, 12, true, false, 19, "Arms Cache", "buildings/rebel_armsfactory_empty",
            "buildings/rebel_armsfactory" },
        { Type::TrainingComplex, Faction::Rebel, 10, true, false, 19, "Training Complex",
            "buildings/rebel_trainingcomplex_empty", "buildings/rebel_trainingcomplex" },
        { Type::FanaticalOutpost, Faction::Rebel, 0, true, false, 19, "Fanatical Outpost",
            "buildings/rebel_fanaticaloutpost_empty", "buildings/rebel_fanaticaloutpost" },
        { Type::OilDerrick, Faction::Neutral, -1, true, true, 19, "Oil Derrick", "buildings/oilderrick_empty",
            "buildings/oilderrick" },
        { Type::RogueOutpost, Faction::Rebel, 12, true, false, 19, "Rogue Outpost",
            "buildings/rebel_rogueoutpost_empty", "buildings/rebel_rogueoutpost" },
        { Type::SmugglingPost, Faction::Rebel, 12, true, false, 19, "Smuggling Post",
            "buildings/rebel_smugglingpost_empty", "buildings/rebel_smugglingpost" },
        { Type::Blockade, Faction::Soldier, 10, true, true, 19, "Blockade", "buildings/blockade_empty",
            "buildings/blockade" },
        { Type::ControlPoint, Faction::Neutral, -1, true, true, 19, "Control Point",
            "buildings/rebel_controlpoint_empty", "buildings/rebel_controlpoint" },
        { Type::SentryTurret, Faction::Soldier, -1, true, true, 19, "Sentry Turret", "buildings/sentrygun_empty",
            "buildings/sentrygun" },
        { Type::Hazard, Faction::Neutral, -1, true, true, 19, "Hazard", "buildings/token_lava_fissure_empty2d",
            "buildings/token_lava_fissure2d" },
        { Type::GoldMine, Faction::Neutral, -1, true, true, 19, "Gold Mine", "PC/BuildingIcons/token_goldmine3d",
            "PC/BuildingIcons/token_goldmine3d" },
        { Type::Trap, Faction::Soldier, 10, true, true, 19, nullptr, nullptr, nullptr },
        { Type::Plague, Faction::Rebel, 10, true, true, 19, "Plague", nullptr, nullptr },
    };
    // Adding a type without adding a row here fails at once, before the loop can pass with a gap.
    ASSERT_EQ(std::size(rows), static_cast<size_t>(GenericBuildingToken::kTypeCount));
    for (const TableRow& row : rows) {
        // The table is indexed by the numeric value of the type, so its order must match the enum.
        // The first check in the loop catches an entry in the wrong place.
        const auto& entry = GenericBuildingToken::TypeTable()[static_cast<size_t>(row.type)];
        SCOPED_TRACE(static_cast<int>(row.type));
        EXPECT_EQ(entry.type, row.type);
        EXPECT_EQ(entry.faction, row.faction);
        EXPECT_EQ(entry.turnsToKill, row.turnsToKill);
        EXPECT_EQ(entry.discoveredOnIntel, row.onIntel);
        EXPECT_EQ(entry.discoveredOnSoldiersDrones, row.onSoldiers);
        EXPECT_EQ(static_cast<int32_t>(entry.minimapTokenType), row.minimap);
        const auto& names = GenericBuildingToken::nameDictionary();
        const auto& icons = GenericBuildingToken::iconDictionary();
        // Presence is compared as well as content. Trap must be missing from all three
        // dictionaries, while Plague has a name and tooltip but no icons.
        EXPECT_EQ(names.contains(row.type), row.name != nullptr);
        if (row.name != nullptr) {
            EXPECT_EQ(names.at(row.type), row.name);
        }
        EXPECT_EQ(GenericBuildingToken::tooltipDictionary().contains(row.type), row.name != nullptr);
        EXPECT_EQ(icons.contains(row.type), row.to != nullptr);
        if (row.to != nullptr) {
            // The direction of the pair matters: for most types the empty picture is the target,
            // but for Ambush it is the source.
            EXPECT_EQ(icons.at(row.type).toSprite, row.to);
            EXPECT_EQ(icons.at(row.type).fromSprite, row.from);
        }
    }
    EXPECT_EQ(GenericBuildingToken::tooltipDictionary().at(Type::SentryTurret),
        "Sentry Turret - Prevents Insurgents fleeing and defeats fighters over time.");
}

TEST_F(BuildingWorld, SetupGivesEveryTypeItsRowAndListsItInTheZone)
{
    for (int32_t t = 0; t < GenericBuildingToken::kTypeCount; ++t) {
        const auto type = static_cast<Type>(t);
        SCOPED_TRACE(t);
        // Buildings from earlier passes stay in Bravo, so the zone must accept many types side by
        // side.
        GenericBuildingToken& building = Build(type, "Bravo");
        const auto& row = GenericBuildingToken::TypeTable()[static_cast<size_t>(t)];
        EXPECT_EQ(building.info.buildingType, type);
        EXPECT_EQ(building.info.faction, row.faction);
        EXPECT_EQ(building.info.turnsToKill, row.turnsToKill);
        EXPECT_FALSE(building.info.requiresBothDiscoveries);
        // Zero still counts as destructible, as with an ambush that falls to one attack. Only -1
        // marks a type that does not vanish when its health runs out.
        EXPECT_EQ(building.autoDestroyOnZeroHealth, row.turnsToKill >= 0);
        const bool rebel_only = type == Type::MineField || type == Type::Stronghold || type == Type::OpiumFarm;
        EXPECT_EQ(building.info.zoneSpawning.size(), rebel_only ? 1u : 3u);
        EXPECT_TRUE(fixture.Zone("Bravo").HasGenericBuilding(t));
        EXPECT_EQ(building.discovered(), type == Type::GoldMine) << "only the gold mine is found at once";
        EXPECT_FALSE(building.info.onSpawn) << "the spawn action runs once and is cleared";
        EXPECT_TRUE(building.lockMovement);
    }
}

// Most effects are paired: what a building adds when it starts is taken back when it is removed.
// The ambush and training complex are different, because their effect comes with removal and
// remains.
TEST_F(BuildingWorld, StandingAndRemovalChangeTheZoneAndTheRegion)
{
    ZoneSimulate& s = fixture.Zone("Delta").local();
    WorldSimulation& r = fixture.Region();
    // Baselines are read before each building, because the same zone and region serve the whole
    // test.
    const float bucket = s.rebel_strength_mod_bucket;
    GenericBuildingToken& stronghold = Build(Type::Stronghold, "Delta");
    EXPECT_TRUE(s.no_rebel_flee);
    EXPECT_FLOAT_EQ(s.rebel_strength_mod_bucket, bucket + 3.0f);
    tokens->DestroyToken(stronghold);
    EXPECT_FALSE(s.no_rebel_flee);
    EXPECT_FLOAT_EQ(s.rebel_strength_mod_bucket, bucket);

    const int16_t derricks = r.oil_derrick_count;
    GenericBuildingToken& derrick = Build(Type::OilDerrick, "Delta");
    EXPECT_EQ(r.oil_derrick_count, derricks + 1);
    tokens->DestroyToken(derrick);
    EXPECT_EQ(r.oil_derrick_count, derricks);

    const float region_bucket = r.rebel_strength_mod_bucket;
    GenericBuildingToken& arms = Build(Type::ArmsFactory, "Delta");
    EXPECT_FLOAT_EQ(r.rebel_strength_mod_bucket, region_bucket + 0.5f);
    tokens->DestroyToken(arms);
    EXPECT_FLOAT_EQ(r.rebel_strength_mod_bucket, region_bucket);

    const int32_t autospawn = s.local_autospawn;
    // Build returns the building after its first frame, so it has fully started before it is
    // destroyed. The two removals together add 13 to the autospawn value.
    tokens->DestroyToken(Build(Type::LargeAmbush, "Delta"));
    tokens->DestroyToken(Build(Type::TrainingComplex, "Delta"));
    EXPECT_EQ(s.local_autospawn, autospawn + 13);

    // The maximum must be set before the turret is built, since the zone's counter is filled from
    // it at the start: 42 here.
    r.scenario_defense_turn_counter_max = 42.0f;
    GenericBuildingToken& turret = Build(Type::SentryTurret, "Delta");
    EXPECT_TRUE(s.scenario_defense_has_sentry);
    EXPECT_FLOAT_EQ(s.scenario_defense_turn_counter, 42.0f);
    tokens->DestroyToken(turret);
    EXPECT_FALSE(s.scenario_defense_has_sentry);

    // Quiet clears full_intel first, so finding it set afterwards shows the mine's own effect.
    ZoneSimulate& quiet = Quiet("Alpha");
    Build(Type::GoldMine, "Alpha");
    EXPECT_TRUE(quiet.full_intel);
    EXPECT_FLOAT_EQ(quiet.intel, 1.1f);
}

// Health lost in a single turn under attack by one soldier.
struct MineDamageCase {
    const char* name;
    bool surveillance, detectors;
    float loss;
};

// One soldier takes 1/30 of full health, matching the 30 turns in the table. Surveillance doubles
// that and metal detectors double it again: 4/30, or about 0.133, leaving about 0.867.
TEST_F(BuildingWorld, AMineFieldUnderAttackLosesAShareOfItsThirtyTurns)
{
    const MineDamageCase cases[] = {
        { "one soldier", false, false, 1.0f / 30.0f },
        { "with surveillance", true, false, 2.0f / 30.0f },
        { "with surveillance and metal detectors", true, true, 4.0f / 30.0f },
    };
    for (const MineDamageCase& c : cases) {
        SCOPED_TRACE(c.name);
        ZoneSimulate& s = Quiet("Alpha");
        GenericBuildingToken& mines = Build(Type::MineField, "Alpha");
        // Intel is given only after the building stands, so the one turn below both discovers the
        // field and damages it.
        s.full_intel = true;
        s.num_int_soldiers = 1;
        s.has_surveillance = c.surveillance;
        fixture.Region().minefield_metaldetectors = c.detectors;
        TokenTurn();
        ASSERT_TRUE(mines.discovered());
        EXPECT_NEAR(mines.health, 1.0f - c.loss, 1e-6f);
        // The icon's fill mirrors the health after the turn's damage.
        EXPECT_NEAR(mines.look.fill, mines.health, 1e-6f);
        tokens->DestroyToken(mines);
    }
}

TEST_F(BuildingWorld, AnUndiscoveredBuildingNeitherSuffersNorRecovers)
{
    ZoneSimulate& s = Quiet("Alpha");
    GenericBuildingToken& stronghold = Build(Type::Stronghold, "Alpha");
    s.num_int_soldiers = 2; // soldiers without intel: a stronghold is found only by intel
    // Half health leaves room in both directions, so either damage or recovery would show.
    stronghold.health = 0.5f;
    TokenTurn();
    EXPECT_FALSE(stronghold.discovered());
    EXPECT_FLOAT_EQ(stronghold.health, 0.5f);
}

struct RecoveryCase {
    float fight_progress;
    float gain;
};

// With soldiers present, a fight at 0.05 heals 0.025, while 0.1 already heals nothing. Without
// soldiers the gain is 0.05.
TEST_F(BuildingWorld, ARebelBuildingRecoversOnlyWhileTheFightGoesItsWay)
{
    const RecoveryCase cases[] = { { 0.05f, 0.025f }, { 0.1f, 0.0f }, { 0.5f, 0.0f } };
    for (const RecoveryCase& c : cases) {
        SCOPED_TRACE(c.fight_progress);
        ZoneSimulate& s = Quiet("Alpha");
        GenericBuildingToken& lab = Build(Type::OpiumFarm, "Alpha");
        // The lab is revealed by hand because an undiscovered building neither heals nor loses
        // health.
        lab.SetDiscovered(true);
        s.num_int_soldiers = 1;
        s.rebel_rebel = 3; // insurgents hold on, the lab is not attacked
        s.fight_active = true;
        s.fight_progress = c.fight_progress;
        lab.health = 0.5f;
        TokenTurn();
        EXPECT_NEAR(lab.health, 0.5f + c.gain, 1e-6f);
        tokens->DestroyToken(lab);
    }
    ZoneSimulate& s = Quiet("Alpha");
    GenericBuildingToken& lab = Build(Type::OpiumFarm, "Alpha");
    lab.SetDiscovered(true);
    s.rebel_rebel = 3;
    // Recovery would give 0.98 + 0.05 = 1.03, so the result also shows the cap at full health.
    lab.health = 0.98f;
    TokenTurn();
    EXPECT_FLOAT_EQ(lab.health, 1.0f) << "no soldiers: 0.05 a turn, up to full";
}

TEST_F(BuildingWorld, ABlockadeInInsurgentHandsFallsInTenTurnsAndGoesInTheEleventh)
{
    ZoneSimulate& s = Quiet("Echo");
    s.zone_rebel_control = true;
    s.rebel_rebel = 2;
    GenericBuildingToken& blockade = Build(Type::Blockade, "Echo");
    // Wear applies only to a discovered building, and this zone has no intel or soldiers to reveal
    // it.
    blockade.SetDiscovered(true);
    ASSERT_TRUE(s.no_rebel_flee);
    for (int turn = 1; turn <= 10; ++turn) {
        TokenTurn();
        ASSERT_TRUE(Listed(&blockade)) << "turn " << turn;
        // Health must stay above zero through turn nine, so each turn's loss has to be a tenth and
        // no more.
        if (turn < 10) {
            EXPECT_GT(blockade.health, 0.0f) << "turn " << turn;
        }
    }
    // Ten float subtractions of 0.1 need not end exactly at zero, so this exact comparison holds
    // only because the step clamps the result.
    EXPECT_EQ(blockade.health, 0.0f) << "clamped at zero in the tenth turn";
    TokenTurn();
    EXPECT_FALSE(Listed(&blockade));
    EXPECT_FALSE(s.no_rebel_flee) << "its removal lets insurgents flee again";
    EXPECT_FALSE(fixture.Zone("Echo").HasGenericBuilding(static_cast<int32_t>(Type::Blockade)));
}

// The zone counts as insurgent-held here, but with a soldier and no insurgents the blockade heals
// 0.05 a turn: 0.9, 0.95, then 1, where it stays.
TEST_F(BuildingWorld, ABlockadeHeldBySoldiersRecoversWhileNoInsurgentsArePresent)
{
    ZoneSimulate& s = Quiet("Echo");
    GenericBuildingToken& blockade = Build(Type::Blockade, "Echo");
    blockade.SetDiscovered(true);
    s.zone_rebel_control = true;
    s.num_int_soldiers = 1;
    s.fight_progress = 0.3f;
    blockade.health = 0.9f;
    TokenTurn();
    EXPECT_NEAR(blockade.health, 0.95f, 1e-6f);
    TokenTurn();
    TokenTurn();
    EXPECT_FLOAT_EQ(blockade.health, 1.0f);
    s.rebel_rebel = 1;
    blockade.health = 0.5f;
    TokenTurn();
    EXPECT_FLOAT_EQ(blockade.health, 0.5f) << "insurgents present: no recovery";
    // Lowering the ceiling below the current health pulls 0.5 down to 0.4 in one turn, even with
    // an insurgent present.
    fixture.Region().fort_hq_max_health = 0.4f;
    TokenTurn();
    EXPECT_FLOAT_EQ(blockade.health, 0.4f) << "held within the soldier-side ceiling";
}

TEST_F(BuildingWorld, AnAmbushFallsInTheFirstAttackAndItsRemovalSummonsInsurgents)
{
    ZoneSimulate& s = Quiet("Alpha");
    GenericBuildingToken& ambush = Build(Type::Ambush, "Alpha");
    // Read after the build and before any removal, so the rise of 3 at the end belongs to the
    // ambush going away.
    const int32_t autospawn = s.local_autospawn;
    s.num_int_soldiers = 1; // soldiers in a zone without insurgents find and attack it without intel
    TokenTurn();
    EXPECT_TRUE(ambush.discovered());
    EXPECT_LE(ambush.health, 0.0f);
    // The fall and the removal are separate turns. The spent ambush is still listed here, and the
    // extra insurgents come only when it leaves.
    EXPECT_TRUE(Listed(&ambush));
    TokenTurn();
    EXPECT_FALSE(Listed(&ambush));
    EXPECT_EQ(s.local_autospawn, autospawn + 3);
}

// The zone's set records types and not single buildings, so removal has to look for another
// building of that type before it drops the entry.
TEST_F(BuildingWorld, ATypeLeavesTheZonesSetWithItsLastBuilding)
{
    GenericBuildingToken& first = Build(Type::Stronghold, "Charlie");
    GenericBuildingToken& second = Build(Type::Stronghold, "Charlie");
    const auto stronghold = static_cast<int32_t>(Type::Stronghold);
    tokens->DestroyToken(first);
    EXPECT_TRUE(fixture.Zone("Charlie").HasGenericBuilding(stronghold));
    tokens->DestroyToken(second);
    EXPECT_FALSE(fixture.Zone("Charlie").HasGenericBuilding(stronghold));
}

TEST_F(BuildingWorld, OnlyAPlainBuildingCountsAsItsSidesAndOnlyOnceFoundWhenThatIsAsked)
{
    Quiet("Charlie");
    PlagueBuildingToken::SpawnPlagueInZone(*fixture.world, fixture.Zone("Charlie"));
    fixture.harness.Step(1);
    PlagueBuildingToken* plague = PlagueBuildingToken::PlaguesIn(fixture.Zone("Charlie")).front();
    ASSERT_EQ(plague->info.faction, Faction::Rebel);
    // The plague is rebel-sided and discovered, so its class is the only reason left for it not to
    // count.
    plague->SetDiscovered(true);
    EXPECT_FALSE(GenericBuildingToken::HasBuildingOfFaction(fixture.Zone("Charlie"), Faction::Rebel, false))
        << "a plague is a building of its own kind";

    // The stronghold is built but not found, which separates the last argument: false counts it,
    // true waits for its discovery.
    GenericBuildingToken& stronghold = Build(Type::Stronghold, "Charlie");
    EXPECT_TRUE(GenericBuildingToken::HasBuildingOfFaction(fixture.Zone("Charlie"), Faction::Rebel, false));
    EXPECT_FALSE(GenericBuildingToken::HasBuildingOfFaction(fixture.Zone("Charlie"), Faction::Rebel, true))
        << "not found yet";
    EXPECT_FALSE(GenericBuildingToken::HasBuildingOfFaction(fixture.Zone("Charlie"), Faction::Soldier, false));
    stronghold.SetDiscovered(true);
    EXPECT_TRUE(GenericBuildingToken::HasBuildingOfFaction(fixture.Zone("Charlie"), Faction::Rebel, true));
}

// The first plague gathers the loss for all three, 0.16 a turn. Six turns make 0.96, still below
// 1. The seventh makes 1.12, which costs 3 reputation and carries 0.12 over.
TEST_F(BuildingWorld, ThreePlaguesTakeReputationTogetherAndAFourthSpreadsOverLand)
{
    // The difficulty is pinned before any plague spawns, so the rates below do not depend on the
    // fixture's default.
    fixture.Region().difficulty = 1;
    Quiet("Charlie");
    for (int i = 0; i < 3; ++i)
        PlagueBuildingToken::SpawnPlagueInZone(*fixture.world, fixture.Zone("Charlie"));
    fixture.harness.Step(1);
    const std::vector<PlagueBuildingToken*> plagues = PlagueBuildingToken::PlaguesIn(fixture.Zone("Charlie"));
    ASSERT_EQ(plagues.size(), 3u);
    WorldSimulation& r = fixture.Region();
    const float other = r.auth_change_other;
    for (int turn = 1; turn <= 6; ++turn)
        TokenTurn();
    EXPECT_NEAR(plagues[0]->accumulatedRepLoss, 0.96f, 1e-5f);
    EXPECT_FLOAT_EQ(plagues[1]->accumulatedRepLoss, 0.0f) << "only the first plague of a zone counts";
    EXPECT_FLOAT_EQ(r.auth_change_plague, 0.0f);
    TokenTurn();
    // The same 3 is booked twice, once under plague and once in the general total.
    EXPECT_FLOAT_EQ(r.auth_change_plague, -3.0f);
    EXPECT_FLOAT_EQ(r.auth_change_other, other - 3.0f);
    EXPECT_NEAR(plagues[0]->accumulatedRepLoss, 0.12f, 1e-5f);

    // Charlie already holds three, so the spawn there adds nothing to it and puts one plague in
    // each of its land neighbours instead.
    PlagueBuildingToken::SpawnPlagueInZone(*fixture.world, fixture.Zone("Charlie"));
    EXPECT_EQ(PlagueBuildingToken::PlaguesIn(fixture.Zone("Charlie")).size(), 3u);
    EXPECT_EQ(PlagueBuildingToken::PlaguesIn(fixture.Zone("Bravo")).size(), 1u);
    EXPECT_EQ(PlagueBuildingToken::PlaguesIn(fixture.Zone("Echo")).size(), 1u);
    EXPECT_EQ(PlagueBuildingToken::PlaguesIn(fixture.Zone("Foxtrot")).size(), 0u) << "no plague crosses water";

    // The baseline is read after the loss of 3, so the gain of 1 belongs to the removal of a
    // single plague.
    const float before = r.auth_change_other;
    tokens->DestroyToken(*plagues[2]);
    EXPECT_FLOAT_EQ(r.auth_change_other, before + 1.0f);
    EXPECT_FALSE(plagues[2]->playExplosionEffectOnDeath());
}

TEST_F(BuildingWorld, AGoldMineShowsWhoHoldsItsZone)
{
    ZoneSimulate& s = Quiet("Foxtrot");
    GenericBuildingToken& mine = Build(Type::GoldMine, "Foxtrot");
    // Control is set after the build and insurgents are added, since Quiet left the zone without
    // either.
    s.zone_rebel_control = true;
    s.rebel_rebel = 4;
    TokenTurn();
    EXPECT_FLOAT_EQ(mine.look.fill, 1.0f) << "insurgent-held, no fight";
    s.zone_rebel_control = false;
    s.rebel_rebel = 0;
    s.full_intel = true;
    TokenTurn();
    EXPECT_FLOAT_EQ(mine.look.fill, 1.0f) << "cleared with full intel";
    // The mine gave the zone full intel when it was built, so it has to be cleared by hand to
    // reach the empty look.
    s.full_intel = false;
    TokenTurn();
    EXPECT_FLOAT_EQ(mine.look.fill, 0.0f) << "without full intel";
    EXPECT_TRUE(mine.look.fillFilled.empty()) << "the gold mine has no extra sprites";
    const auto status = mine.GetGenericTopBarStatus();
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(status->first, "PC/BuildingIcons/token_goldmine3d");
    EXPECT_EQ(status->second, "Gold Mine");
    EXPECT_EQ(mine.GetTopBarStatus(), status) << "a touch shows the generic status";
    GenericBuildingToken& hidden = Build(Type::Tunnel, "Foxtrot");
    EXPECT_FALSE(hidden.GetTopBarStatus().has_value()) << "an undiscovered building tells nothing";
    PlagueBuildingToken::SpawnPlagueInZone(*fixture.world, fixture.Zone("Foxtrot"));
    PlagueBuildingToken* plague = PlagueBuildingToken::PlaguesIn(fixture.Zone("Foxtrot")).front();
    // The plague is revealed first, so a missing status can only come from its missing icons and
    // not from being undiscovered.
    plague->SetDiscovered(true);
    EXPECT_FALSE(plague->GetGenericTopBarStatus().has_value()) << "a plague has no icons";
    EXPECT_FALSE(plague->GetTopBarStatus().has_value());
}

// The holder decides which sprite from the extra list becomes the filled one, and the swap happens
// during the turn.
TEST_F(BuildingWorld, AnOilDerrickSwapsToTheLookOfItsHolder)
{
    ZoneSimulate& s = Quiet("Foxtrot");
    GenericBuildingToken& derrick = Build(Type::OilDerrick, "Foxtrot");
    s.zone_rebel_control = true;
    s.rebel_rebel = 4;
    TokenTurn();
    EXPECT_EQ(derrick.look.fillFilled, "buildings/oilderrick_rebel");
    s.zone_rebel_control = false;
    s.rebel_rebel = 0;
    s.full_intel = true;
    TokenTurn();
    EXPECT_EQ(derrick.look.fillFilled, "buildings/oilderrick");
    // One index lies beyond the list and the other is negative. Both must leave the current sprite
    // alone and not read outside the list.
    derrick.SwapFilledToExtraSprite(2);
    derrick.SwapFilledToExtraSprite(-1);
    EXPECT_EQ(derrick.look.fillFilled, "buildings/oilderrick") << "indices outside the list change nothing";
}

TEST_F(BuildingWorld, AHazardGoesWhenItsEruptionIsOver)
{
    WorldSimulation& r = fixture.Region();
    r.eruption_enabled = true;
    r.eruption_zone_timer_max = 16.0f;
    ZoneSimulate& s = Quiet("Delta");
    s.eruption_zone_timer = 4.0f;
    std::vector<std::string> triggers;
    // Connected before the hazard is built, so the exact list below also shows that building it
    // raises no trigger.
    auto connection = fixture.world->events.trigger.Connect(
        [&triggers](const std::string& name, ZoneSimulate*) { triggers.push_back(name); });
    // Eruption and timer are set before the build, because the hazard is expected to be discovered
    // as soon as it stands.
    GenericBuildingToken& hazard = Build(Type::Hazard, "Delta");
    EXPECT_TRUE(hazard.discovered()) << "an eruption's hazard is in plain sight";
    TokenTurn();
    // A timer at 4 of 16 gives 0.5, which matches the square root of that quarter and not the
    // quarter itself.
    EXPECT_FLOAT_EQ(hazard.health, 0.5f);
    // An ended timer removes the hazard within the same turn, unlike worn-down buildings, which
    // stay listed for one more.
    s.eruption_zone_timer = 0.0f;
    TokenTurn();
    EXPECT_FALSE(Listed(&hazard));
    EXPECT_EQ(triggers, (std::vector<std::string> { "zone_cleared" }));
    EXPECT_FALSE(fixture.Zone("Delta").HasGenericBuilding(static_cast<int32_t>(Type::Hazard)));
}

// The zone and region steps ask for buildings through these event hooks, passing the zone's state
// and the type as a plain integer. The tests call the hooks directly to show that they end in the
// right zone.
TEST_F(BuildingWorld, TheZoneStepsHazardAndTheRegionsPlagueReachTheBuildings)
{
    ZoneSimulate& delta = fixture.Zone("Delta").local();
    ASSERT_TRUE(fixture.world->events.spawnGenericBuilding);
    fixture.world->events.spawnGenericBuilding(delta, static_cast<int32_t>(Type::Hazard));
    EXPECT_TRUE(fixture.Zone("Delta").HasGenericBuilding(static_cast<int32_t>(Type::Hazard)));
    ASSERT_TRUE(fixture.world->events.spawnPlague);
    fixture.world->events.spawnPlague(delta);
    EXPECT_EQ(PlagueBuildingToken::PlaguesIn(fixture.Zone("Delta")).size(), 1u);
}

} // namespace
} // namespace korvun::game::test

namespace korvun::game::test {
namespace {

class ScenarioBuildingWorld : public BuildingWorld {
protected:
    // Call this before Build. Discovery and the ability to fall are read from the building right
    // after it is set up, so a scenario chosen later would come too late for them.
    void Run(com::korvunworks::foundation::MetaVariables::OfficialScenario official)
    {
        fixture.world->launchdata->scenario = NamedOfficialScenario(official);
    }
    using Official = com::korvunworks::foundation::MetaVariables::OfficialScenario;
};

// The turret's table entry says -1, yet this scenario lets it fall. Its health follows the zone's
// counter and not damage taken in attacks.
TEST_F(ScenarioBuildingWorld, ASentryTurretRunsOnItsZonesClockAndFallsWithIt)
{
    Run(Official::CovertOps);
    WorldSimulation& r = fixture.Region();
    r.scenario_defense_turn_counter_max = 16.0f;
    r.scenario_defense_explosive = true;
    ZoneSimulate& s = Quiet("Echo");
    GenericBuildingToken& turret = Build(Type::SentryTurret, "Echo");
    EXPECT_TRUE(turret.discovered());
    EXPECT_TRUE(turret.autoDestroyOnZeroHealth) << "in this scenario the turret can fall";
    s.scenario_defense_turn_counter = 4.0f;
    TokenTurn();
    // As with the hazard, 4 of 16 on the clock gives 0.5.
    EXPECT_FLOAT_EQ(turret.health, 0.5f);
    s.scenario_defense_turn_counter = 0.0f;
    s.rebel_rebel = 5;
    // The recorder starts after the first turn, so the single trigger expected belongs to the turn
    // in which the clock runs out.
    std::vector<std::string> triggers;
    auto connection = fixture.world->events.trigger.Connect(
        [&triggers](const std::string& name, ZoneSimulate*) { triggers.push_back(name); });
    TokenTurn();
    EXPECT_EQ(turret.health, 0.0f);
    EXPECT_EQ(triggers, (std::vector<std::string> { "turret_destroyed" }));
    EXPECT_EQ(s.rebel_rebel, 0) << "the explosive turret takes its zone's insurgents with it";
    TokenTurn();
    EXPECT_FALSE(Listed(&turret));
    EXPECT_FALSE(s.scenario_defense_has_sentry);
}

// Treatment replaces healing for the first plague only. It goes from 0.5 to 0.51 untreated, then
// to 0.41 and 0.285 under treatment, while the second keeps gaining 0.01 a turn.
TEST_F(ScenarioBuildingWorld, OnlyAFieldOperativeTreatsTheFirstPlagueOfAZone)
{
    Run(Official::Plague);
    ZoneSimulate& s = Quiet("Bravo");
    PlagueBuildingToken::SpawnPlagueInZone(*fixture.world, fixture.Zone("Bravo"));
    PlagueBuildingToken::SpawnPlagueInZone(*fixture.world, fixture.Zone("Bravo"));
    fixture.harness.Step(1);
    const std::vector<PlagueBuildingToken*> plagues = PlagueBuildingToken::PlaguesIn(fixture.Zone("Bravo"));
    ASSERT_EQ(plagues.size(), 2u);
    // Full intel lets the coming turn discover the plagues, as the table allows for their type.
    s.full_intel = true;
    for (PlagueBuildingToken* plague : plagues)
        plague->health = 0.5f;
    TokenTurn();
    EXPECT_NEAR(plagues[0]->health, 0.51f, 1e-6f) << "untreated plagues heal";
    s.has_field_operative = true;
    TokenTurn();
    EXPECT_NEAR(plagues[0]->health, 0.51f - 0.1f, 1e-6f) << "1 / 10 a turn outside government control";
    EXPECT_NEAR(plagues[1]->health, 0.52f, 1e-6f) << "the later plague waits, and heals";
    s.zone_gov_control = true;
    TokenTurn();
    EXPECT_NEAR(plagues[0]->health, 0.41f - 0.125f, 1e-6f) << "1 / 8 a turn in a government zone";
}

TEST_F(ScenarioBuildingWorld, TheStrikeHelicopterBombsBuildingsDownInTheirTurns)
{
    Run(Official::FlyingFortress);
    fixture.Region().scenario_strike_buildings = true;
    // The zone holds no soldiers, so the damage below comes from the helicopter alone.
    ZoneSimulate& s = Quiet("Alpha");
    GenericBuildingToken& stronghold = Build(Type::Stronghold, "Alpha");
    stronghold.SetDiscovered(true);
    s.scenario_strike_has_heli = true;
    int32_t bombings = 0;
    auto connection = fixture.world->events.effect.Connect([&bombings](const std::string& name, ZoneSimulate&) {
        if (name == "ZoneBombing") ++bombings;
    });
    TokenTurn();
    // The strike takes 1/20, the stronghold's 20 turns from the table. With surveillance it takes
    // 2/20, so 0.95 falls to 0.85.
    EXPECT_NEAR(stronghold.health, 1.0f - 1.0f / 20.0f, 1e-6f);
    EXPECT_EQ(bombings, 1);
    s.has_surveillance = true;
    TokenTurn();
    EXPECT_NEAR(stronghold.health, 0.95f - 2.0f / 20.0f, 1e-6f) << "surveillance doubles the strike";
}

TEST_F(ScenarioBuildingWorld, SetUpRevealsTheScenariosKeySites)
{
    Run(Official::OilControl);
    EXPECT_TRUE(Build(Type::OilDerrick, "Alpha").discovered());
    EXPECT_TRUE(Build(Type::ControlPoint, "Alpha").discovered());
    // The stronghold in the same zone is the control: the scenario reveals its own key sites and
    // not every building.
    EXPECT_FALSE(Build(Type::Stronghold, "Alpha").discovered());
}

} // namespace
} // namespace korvun::game::test
