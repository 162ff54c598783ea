/*
 * Puts supply convoys and the project sites they feed through turns of a fixture world and checks
 * the marks they leave on the region, the zones, the log and the trigger list. The rig empties the
 * map of fighters, so a test adds back just the rebels or soldiers its case needs, and it steps
 * one frame after each spawn before handing the token over. A site asks for a convoy once
 * lip_started is set on the region, so tests that need the demand set it first. The save tests
 * write one world and read it into a second, or write a bad record by hand and expect a refusal.
 */
#include "game/tokens/Convoy.h"
#include "game/tokens/Infrastructure.h"
#include "game/world/WorldSaves.h"

#include "tests/game/tokens/TokenWorld.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PersistentTempFolder.h"

#include "foundation/data/BinaryStream.h"
#include "foundation/data/LoadContext.h"
#include "foundation/data/SaveContext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace korvun::game::test {
namespace {

// Matches whole names, so "truck_destroyed" does not count "truck_destroyed_lip". The signed
// result compares with plain integer literals without a sign mismatch.
int32_t Count(const std::vector<std::string>& names, const std::string& name)
{
    return static_cast<int32_t>(std::count(names.begin(), names.end(), name));
}

/// The fixture level with its roads, a project site in Delta and the game's clock running.
class ConvoyRig : public TokenWorldRig {
public:
    ConvoyRig()
    {
        m_triggers = fixture.world->events.trigger.Connect(
            [this](const std::string& name, ZoneSimulate*) { triggers.push_back(name); });
        fixture.world->PlaceNexus(fixture.Zone("Echo"));
        // Runs after the nexus is placed, so fighters standing in a zone by then are cleared too.
        // Road and terrain values are the same in every zone, so neither field sets one zone apart
        // from another.
        for (ZoneController* zone : fixture.world->zones) {
            ZoneSimulate& s = zone->local();
            s.rebel_rebel = s.rebel_rebel_traveling = s.rebel_rebel_hiding = 0;
            s.num_int_soldiers = s.num_nat_soldiers = 0;
            s.road_assessment = 0.5f;
            s.average_gov_terrain_mod = 0.2f;
        }
    }

    // Spawns a further site in Delta at each call; it does not look up an earlier one.
    GenericLIP& Project()
    {
        GenericLIP& project = SpawnAs<GenericLIP>("Delta", GenericLIP::kTemplatePath);
        fixture.harness.Step(1);
        return project;
    }
    // The convoy comes back without a destination or route; a test calls ChooseDestination or
    // fills in the route itself.
    Convoy& ConvoyIn(const std::string& zone)
    {
        Convoy& convoy = SpawnAs<Convoy>(zone, Convoy::kTemplatePath);
        fixture.harness.Step(1);
        return convoy;
    }

    // Names in the order they were raised, without their zone. The rig never clears the list, so
    // counts are running totals for the whole test.
    std::vector<std::string> triggers;

private:
    // Declared after triggers, so it is destroyed before the vector its callback writes to.
    eng::Connection m_triggers;
};

class ConvoyWorld : public testing::Test, public ConvoyRig { };

TEST_F(ConvoyWorld, AConvoyDrivesSuppliesAlongTheRoadsToTheProjectWhichIsBuiltDamagedAndCompleted)
{
    WorldSimulation& r = fixture.Region();
    GenericLIP& project = Project();
    ZoneSimulate& delta = fixture.Zone("Delta").local();
    EXPECT_FLOAT_EQ(project.health, 0.21f) << "the site starts partly built";
    EXPECT_TRUE(delta.has_vip);
    EXPECT_FLOAT_EQ(delta.attack_priority_starting_mod, Infrastructure::attack_priority);
    EXPECT_FALSE(project.needs_convoy()) << "no convoy before the project's initiative is taken";
    // The site was unfinished all along; this flag alone turns the answer from no to yes.
    r.lip_started = true;
    EXPECT_TRUE(project.needs_convoy());

    // Insurgents in the site's zone fire on it.
    delta.rebel_rebel = 7;
    delta.rebel_present_timer = 100.0f;
    TokenTurn();
    // Read as five insurgents, the bounds are 0.0005 to 0.0015 a head. Seven counted in full would
    // give 0.0035 to 0.0105 and could break the upper bound.
    const float hit = 0.21f - project.health;
    EXPECT_GE(hit, 0.0025f) << "seven insurgents hit as five";
    EXPECT_LT(hit, 0.0075f);
    EXPECT_NEAR(r.dam_damage_rebel_total, hit, 1e-6f);
    EXPECT_EQ(Count(triggers, "lip_under_fire"), 1);
    // Cleared before the convoy sets out, as the later checks count on a road without insurgents
    // and a site that is no longer fired on.
    delta.rebel_rebel = 0;

    // A convoy large enough to finish the project plans its road route from Alpha.
    r.convoy_truck_construction_value = 0.25f;
    // At a nominal 0.25 a truck, even the smallest convoy of four carries 1.0, while the site
    // lacks about 0.79.
    Convoy& convoy = ConvoyIn("Alpha");
    ASSERT_GE(convoy.num_trucks, 4);
    ASSERT_LE(convoy.num_trucks, 6);
    EXPECT_EQ(convoy.units.size(), static_cast<size_t>(convoy.num_trucks));
    // With five trucks the front unit stands four spacings ahead.
    EXPECT_FLOAT_EQ(convoy.units.front().spacing(), convoy.unit_spacing * static_cast<float>(convoy.num_trucks - 1))
        << "the first truck runs furthest ahead";
    // The call does more than answer: it stores the route, moves the convoy onto its first point,
    // raises the expected count of the destination zone and makes the site list this convoy. The
    // checks below follow each of these in turn.
    ASSERT_EQ(convoy.ChooseDestination(false), &fixture.Zone("Delta"));
    ASSERT_TRUE(convoy.route.has_value());
    ASSERT_GT(convoy.route->size(), 1u);
    EXPECT_EQ(convoy.position(), convoy.route->front());
    EXPECT_FLOAT_EQ(delta.convoy_route_expected_count, 1.001f);
    EXPECT_EQ(project.GetConvoys(), std::vector<Convoy*> { &convoy });
    EXPECT_FLOAT_EQ(project.ComputeFutureConvoyValue(), convoy.stockpile());
    // The site is as unfinished as before; the value of the convoy under way is what silences the
    // request.
    EXPECT_FALSE(project.needs_convoy()) << "the supplies on the way are enough";

    // It waits five turns before it leaves.
    const eng::Vector2 start = convoy.position();
    fixture.Clock().SetSpeedInterval(Simulator::GameSpeed::Uber);
    // The position is checked ahead of each frame, so the frame that brings the wait down to zero
    // is not held to the old place.
    for (; convoy.turns_to_wait > 0; fixture.harness.Step(1))
        ASSERT_EQ(convoy.position(), start) << "a waiting convoy does not move";

    // Worked out before the drive, since the convoy leaves the map on arrival and its fields
    // cannot be relied on afterwards. Four trucks at full health worth 0.25 each would deliver
    // 1.0.
    const float delivered = convoy.health * r.convoy_truck_actual_value() * static_cast<float>(convoy.num_trucks);
    const float before = project.health;
    const int32_t arrived = r.convoy_num_arrived;
    // The frame limit makes a convoy that gets stuck fail the next assertion instead of looping
    // forever.
    for (int frame = 0; frame < 20000 && Listed(&convoy); ++frame)
        fixture.harness.Step(1);
    ASSERT_FALSE(Listed(&convoy)) << "the convoy reached the site and left the map";
    EXPECT_EQ(r.convoy_num_arrived, arrived + 1);
    EXPECT_EQ(r.convoy_num_trucks_destroyed_total, 0) << "a safe road loses no truck";
    // Health stops at 1.0, so the sum has to be capped: 0.2 plus a delivery of 1.0 would ask for
    // 1.2. The 0.01 allows for a small loss during the drive.
    EXPECT_GE(project.health, std::min(1.0f, before + delivered) - 0.01f);
    EXPECT_TRUE(project.complete) << "the supplies finished the project";
    TokenTurn();
    EXPECT_FLOAT_EQ(project.health, 1.0f) << "a complete project is held at full integrity";
    EXPECT_EQ(Count(triggers, "lip_complete"), 1);
    EXPECT_FLOAT_EQ(delta.convoy_route_expected_count, 0.0f);
    // An absolute tolerance is used because the site's share was added and taken out again, and a
    // rounding remainder next to zero can fail a comparison in float steps.
    EXPECT_NEAR(delta.attack_priority_starting_mod, 0.0f, 1e-6f);

    // A finished project ignores later supplies.
    test_support::LogCapture log;
    // A negative amount is used because a positive one proves nothing at full health: it could be
    // applied and capped at 1.0. Had this one been applied, health would drop to 0.5.
    project.Heal(-0.5f);
    EXPECT_FLOAT_EQ(project.health, 1.0f);
    EXPECT_TRUE(log.Contains("Debug", "Convoy arrived at dam but the dam was either complete or destroyed. Ignoring."));
}

TEST_F(ConvoyWorld, TheProjectsTextsNameItThroughTheLocaleSymbol)
{
    GenericLIP& project = Project();
    const auto status = project.GetTopBarStatus();
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(status->first, "dam");
    // The starting health of 0.21 appears in the text as a whole percentage.
    EXPECT_NE(status->second.find("integrity is at 21"), std::string::npos) << status->second;
    EXPECT_EQ(status->second.find("{lip_name}"), std::string::npos) << "the symbol is replaced";
    // The event word gets the project's own prefix; a Dam raises "dam_complete" in the same place.
    EXPECT_EQ(project.TriggerName("complete"), "lip_complete");
}

TEST_F(ConvoyWorld, ExposedTrucksAreLostOneATurnAsTheConvoysHealthFalls)
{
    WorldSimulation& r = fixture.Region();
    Convoy& convoy = ConvoyIn("Alpha");
    convoy.turns_to_wait = 0;
    // A spawned convoy has four to six trucks, so the count and the units are both replaced to
    // make the arithmetic below exact.
    convoy.num_trucks = 5;
    convoy.units.clear();
    convoy.SpawnUnits(5);
    convoy.route = std::vector<eng::Vector2> { convoy.position(), fixture.Zone("Bravo").position() };
    // Alpha is the zone whose fighters this test changes, so every truck is put there.
    for (ConvoyUnit& unit : convoy.units)
        unit.lastKnownZone = &fixture.Zone("Alpha");
    // At this health ceiling(3.5) = 4 trucks are due, one fewer than the five present. The surplus
    // truck still survives the first update, because low health takes a truck only where
    // insurgents can reach it.
    convoy.health = 0.7f;
    convoy.UpdateVisuals();
    EXPECT_EQ(convoy.units.size(), 5u) << "no truck stands where insurgents can reach it";

    fixture.Zone("Alpha").local().rebel_rebel = 3;
    convoy.UpdateVisuals();
    EXPECT_EQ(convoy.units.size(), 4u) << "ceiling(0.7 x 5) trucks are due";
    EXPECT_EQ(r.convoy_num_trucks_destroyed_total, 1);
    EXPECT_EQ(r.convoy_truck_destroyed_window, 35);
    EXPECT_EQ(Count(triggers, "truck_destroyed"), 1);
    EXPECT_EQ(Count(triggers, "truck_destroyed_lip"), 1) << "a project map's own warning";
    // The insurgents are still there, but losses stop at the due count, so repeated updates at the
    // same health do not wear the convoy down.
    convoy.UpdateVisuals();
    EXPECT_EQ(convoy.units.size(), 4u) << "the due count is met";
    EXPECT_FLOAT_EQ(convoy.units.back().spacingTarget, 0.0f);
    // The places are dealt out again after a loss: with four trucks left the front one aims for
    // three spacings and the last for zero.
    EXPECT_FLOAT_EQ(convoy.units.front().spacingTarget, 3.0f * convoy.unit_spacing);

    fixture.Zone("Alpha").local().num_int_soldiers = 1;
    EXPECT_FALSE(Convoy::CanTakeDamage(&fixture.Zone("Alpha"))) << "soldiers protect the trucks";
    // Measured while the three insurgents are still in Alpha. The soldier stays for the second
    // measurement, so the difference comes from the insurgents alone; a protected truck is slowed
    // by them but not stopped.
    const float slowed = convoy.ComputeSpeedModifier(convoy.units.front(), r, *fixture.world);
    fixture.Zone("Alpha").local().rebel_rebel = 0;
    EXPECT_LT(slowed, convoy.ComputeSpeedModifier(convoy.units.front(), r, *fixture.world));
    EXPECT_GT(slowed, 0.0f);
}

TEST_F(ConvoyWorld, ABadlyDamagedProjectIsChosenOverACheaperSoundOne)
{
    WorldSimulation& r = fixture.Region();
    r.lip_started = true;
    GenericLIP& near_site = SpawnAs<GenericLIP>("Bravo", GenericLIP::kTemplatePath);
    GenericLIP& far_site = SpawnAs<GenericLIP>("Charlie", GenericLIP::kTemplatePath);
    fixture.harness.Step(1);
    // The near site keeps its starting health of 0.21 throughout. At 0.1 the far site wins despite
    // the dearer road; at 0.5 the near one is taken. The second call on the same convoy replaces
    // the first choice.
    far_site.health = 0.1f;
    Convoy& convoy = ConvoyIn("Alpha");
    EXPECT_EQ(convoy.ChooseDestination(false), far_site.zone());
    far_site.health = 0.5f;
    EXPECT_EQ(convoy.ChooseDestination(false), near_site.zone());
}

TEST_F(ConvoyWorld, AConvoyWithNowhereToDriveAnswersNoneAndOneAtAHinterlandOnlyLogsItsArrival)
{
    Convoy& convoy = ConvoyIn("Alpha");
    EXPECT_EQ(convoy.ChooseDestination(false), nullptr) << "no project needs supplies";
    EXPECT_FALSE(convoy.route.has_value());

    convoy.turns_to_wait = 0;
    convoy.route = std::vector<eng::Vector2> { convoy.position(), convoy.position() };
    // The route has two points, so index 2 lies past its end and the next turn handles the convoy
    // as arrived. Both points are its own position, which keeps the arrival in Alpha.
    convoy.index = 2;
    // This convoy never chose Bravo, so the count cannot be undone by subtracting its own share;
    // it has to be cleared when no convoy is left.
    fixture.Zone("Bravo").local().convoy_route_expected_count = 1.001f;
    fixture.Region().lip_num_needing_convoy = 0;
    test_support::LogCapture log;
    TokenTurn();
    EXPECT_TRUE(log.Contains("Debug", "Convoy arrived in Alpha"));
    EXPECT_FALSE(Listed(&convoy));
    EXPECT_FLOAT_EQ(fixture.Zone("Bravo").local().convoy_route_expected_count, 0.0f)
        << "with the last convoy gone no zone expects one";
}

TEST_F(ConvoyWorld, TheRegionCountsTheProjectsNeedingAConvoyAsProjectsComeGoAndChange)
{
    // Asks anew at each call, with no frame stepped after the flag changes below, so the count
    // must follow a bare change of a field.
    const auto needing = [this] { return fixture.world->events.projectsNeedingConvoy(); };
    fixture.Region().lip_started = true;
    EXPECT_EQ(needing(), 0) << "no project yet";
    GenericLIP& first = Project();
    EXPECT_EQ(needing(), 1);
    GenericLIP& second = SpawnAs<GenericLIP>("Bravo", GenericLIP::kTemplatePath);
    fixture.harness.Step(1);
    EXPECT_EQ(needing(), 2) << "a project placed since the last count is counted";
    second.complete = true;
    EXPECT_EQ(needing(), 1) << "a completed project needs none";
    tokens->DestroyToken(first);
    EXPECT_EQ(needing(), 0) << "a removed project is no longer counted";
    second.complete = false;
    EXPECT_EQ(needing(), 1);
}

TEST_F(ConvoyWorld, AProjectAtZeroIsDestroyedForGoodAndOnCasualAConvoyOnTheWayHoldsItOffDecay)
{
    WorldSimulation& r = fixture.Region();
    GenericLIP& project = Project();
    project.health = 0.0f;
    TokenTurn();
    EXPECT_TRUE(project.destroyed);
    EXPECT_TRUE(Listed(&project)) << "a destroyed project stays on the map";
    EXPECT_EQ(Count(triggers, "lip_destroyed"), 1);
    // Healing does not revive a destroyed project; the turn after it shows that health stays at
    // zero.
    project.Heal(0.5f);
    TokenTurn();
    EXPECT_FLOAT_EQ(project.health, 0.0f);
    EXPECT_EQ(project.state, "destroyed");

    GenericLIP& casual = SpawnAs<GenericLIP>("Bravo", GenericLIP::kTemplatePath);
    fixture.harness.Step(1);
    // Only its presence matters, so the returned reference is dropped.
    ConvoyIn("Alpha");
    r.difficulty = 0;
    r.dam_is_breaking = true;
    r.lip_turns_since_last_repaired = 400;
    // With so little health left, even a tiny loss each turn would use it up within the fifty
    // turns below.
    casual.health = 0.001f;
    // Runs the site's turn directly instead of stepping the world, so the convoy cannot arrive and
    // repair it in the meantime.
    for (int turn = 0; turn < 50; ++turn)
        casual.OnSimulate(r, *fixture.world, *casual.zone());
    EXPECT_FALSE(casual.destroyed);
    EXPECT_GT(casual.health, 0.0f);
}

TEST_F(ConvoyWorld, TheDamSlowsThePeaceTalksUntilCompletedAndFloodsTheRiversWhenDestroyed)
{
    WorldSimulation& r = fixture.Region();
    std::vector<std::string> achievements;
    int32_t floods = 0;
    // The connections are kept in locals declared after the list and the counter their callbacks
    // write to, so they are destroyed first.
    eng::Connection unlocked
        = fixture.world->events.achievement.Connect([&](const std::string& name) { achievements.push_back(name); });
    eng::Connection flooded = fixture.world->events.floodRivers.Connect([&] { ++floods; });
    // Read before the dam exists; its completion must bring back exactly this value.
    const float talks = r.negotiation_modifier;
    Dam& dam = SpawnAs<Dam>("Delta", Dam::kTemplatePath);
    fixture.harness.Step(1);
    EXPECT_FLOAT_EQ(r.negotiation_modifier, talks - GenericLIP::peace_difficulty_mod);
    ASSERT_TRUE(dam.GetTopBarStatus().has_value());
    EXPECT_EQ(dam.GetTopBarStatus()->second, "Dam integrity is at 21%.");
    // 0.21 + 0.8 = 1.01, just past what completion takes.
    dam.Heal(0.8f);
    TokenTurn();
    EXPECT_TRUE(dam.complete);
    EXPECT_FLOAT_EQ(r.negotiation_modifier, talks);
    EXPECT_EQ(Count(triggers, "dam_complete"), 1);
    EXPECT_EQ(achievements, std::vector<std::string> { "master_builder" });
    EXPECT_EQ(floods, 0);

    Dam& broken = SpawnAs<Dam>("Bravo", Dam::kTemplatePath);
    fixture.harness.Step(1);
    // A value below zero ends the dam just as an exact zero ends a project in the test above.
    broken.health = -0.1f;
    TokenTurn();
    EXPECT_TRUE(broken.destroyed);
    EXPECT_EQ(floods, 1) << "a destroyed dam floods the rivers";
    EXPECT_EQ(Count(triggers, "dam_destroyed"), 1);
    EXPECT_EQ(achievements.back(), "dam_nation");

    GenericLIP& project = Project();
    project.health = 0.0f;
    TokenTurn();
    EXPECT_TRUE(project.destroyed);
    EXPECT_EQ(floods, 1) << "other projects flood nothing";
}

TEST(ConvoySave, AConvoyOnTheRoadAndItsProjectReadBackEqual)
{
    test_support::TempFolder folder;
    const std::string quicksave = (folder.Path() / "quicksave.vesko.save").string();
    std::vector<uint8_t> saved;
    std::vector<eng::Vector2> route;
    size_t trucks = 0;
    {
        // This world is gone before the second is built, so only the file and the locals outside
        // the block carry over.
        ConvoyRig game;
        game.fixture.Region().lip_started = true;
        GenericLIP& project = game.Project();
        Convoy& convoy = game.ConvoyIn("Alpha");
        ASSERT_NE(convoy.ChooseDestination(false), nullptr);
        convoy.turns_to_wait = 0;
        const eng::Vector2 start = convoy.position();
        // Steps until the first movement, so the save catches the convoy between its start and the
        // site.
        for (int frame = 0; frame < 2000 && convoy.position() == start; ++frame)
            game.fixture.harness.Step(1);
        ASSERT_TRUE(game.Listed(&convoy));
        ASSERT_NE(convoy.position(), start) << "saved on the road";
        // These values differ from what a new convoy or site would hold, such as the starting
        // health of 0.21, so a field missing from the save shows up.
        convoy.units.front().hasArrived = true;
        convoy.units.back().speed_modifier = 0.5f;
        project.health = 0.4f;
        ASSERT_TRUE(game.fixture.world->IsSavingAllowed());
        ASSERT_TRUE(SaveForResume(*game.fixture.world, quicksave, saved));
        // Copied out because the convoy goes away with its world.
        route = *convoy.route;
        trucks = convoy.units.size();
    }
    TokenWorldRig resumed;
    ASSERT_TRUE(ResumesAsSaved(*resumed.fixture.world, quicksave, saved));
    const std::vector<Convoy*> convoys = resumed.tokens->GetTokens<Convoy>();
    ASSERT_EQ(convoys.size(), 1u);
    // Compared with the resumed world's own zone: the destination has to be found again there, not
    // kept as an old pointer.
    EXPECT_EQ(convoys.front()->destination, &resumed.fixture.Zone("Delta"));
    EXPECT_EQ(*convoys.front()->route, route);
    EXPECT_EQ(convoys.front()->units.size(), trucks);
    EXPECT_TRUE(convoys.front()->units.front().hasArrived);
    EXPECT_FLOAT_EQ(convoys.front()->units.back().speed_modifier, 0.5f);
    const std::vector<GenericLIP*> projects = resumed.tokens->GetTokens<GenericLIP>();
    ASSERT_EQ(projects.size(), 1u);
    EXPECT_FLOAT_EQ(projects.front()->health, 0.4f);
    EXPECT_EQ(projects.front()->GetConvoys(), convoys);
}

TEST(ConvoySave, AResumedGameCountsTheProjectsItReadNeedingAConvoyAsTheyComeAndGo)
{
    test_support::TempFolder folder;
    const std::string quicksave = (folder.Path() / "quicksave.vesko.save").string();
    std::vector<uint8_t> saved;
    {
        ConvoyRig game;
        game.fixture.Region().lip_started = true;
        game.Project();
        GenericLIP& done = game.SpawnAs<GenericLIP>("Bravo", GenericLIP::kTemplatePath);
        game.fixture.harness.Step(1);
        done.complete = true;
        ASSERT_EQ(game.fixture.world->events.projectsNeedingConvoy(), 1);
        ASSERT_TRUE(SaveForResume(*game.fixture.world, quicksave, saved));
    }
    TokenWorldRig resumed;
    const auto needing = [&resumed] { return resumed.fixture.world->events.projectsNeedingConvoy(); };
    // Asked before loading on purpose: an answer of zero remembered from here would make the next
    // count wrong.
    EXPECT_EQ(needing(), 0) << "the new game has no project before the save is read";
    ASSERT_TRUE(ResumesAsSaved(*resumed.fixture.world, quicksave, saved));
    ASSERT_TRUE(resumed.fixture.Region().lip_started);
    EXPECT_EQ(needing(), 1) << "the project read back unfinished is counted, the finished one not";
    const std::vector<GenericLIP*> projects = resumed.tokens->GetTokens<GenericLIP>();
    ASSERT_EQ(projects.size(), 2u);
    // No convoy is on its way in the resumed world, so clearing the flag is enough to make both
    // sites ask for one.
    for (GenericLIP* project : projects)
        project->complete = false;
    EXPECT_EQ(needing(), 2) << "both projects read back are counted";
    resumed.tokens->DestroyToken(*projects.front());
    EXPECT_EQ(needing(), 1) << "a project read back and removed is no longer counted";
}

TEST(ConvoySave, ARecordWithAnImpossibleTruckCountIsRefusedWithItsReason)
{
    ConvoyRig game;
    Convoy& convoy = game.ConvoyIn("Alpha");
    Convoy& copy = game.ConvoyIn("Alpha");
    using V = korvun::engine::SerializationVersion;
    const V version = V::V47_SIMPLIFICATION;
    korvun::engine::SaveContext save(version, false);
    // The qualified call bypasses Convoy's own Serialize and writes just the base part. The fields
    // after it are written by hand in the order a Convoy record is read.
    convoy.Token::Serialize(save, korvun::engine::Phase::Saving);
    // With zero route points no coordinates follow, so the reader gets through the earlier fields
    // and stops at the count of -3.
    int32_t index = 0, trucks_at_departure = 5, waiting = 5, route_points = 0, trucks = -3;
    std::vector<float> heights;
    eng::Vector2 at = convoy.position();
    std::string target = "(NULL)";
    save.Serialize(index).Serialize(trucks_at_departure).Serialize(waiting).Serialize(route_points);
    save.Serialize(heights).Serialize(at).Serialize(target).Serialize(trucks);
    korvun::engine::LoadContext load(save);
    try {
        copy.Serialize(load, korvun::engine::Phase::Loading);
        // FAIL records the failure and returns without throwing, so the handler below sees only
        // what Serialize threw.
        FAIL() << "a negative truck count was read";
    } catch (const korvun::engine::DataFormatError& refused) {
        EXPECT_NE(std::string(refused.what()).find("-3 trucks"), std::string::npos) << refused.what();
    }
}

} // namespace
} // namespace korvun::game::test
