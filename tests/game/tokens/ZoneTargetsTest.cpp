/*
 * Checks how a zone picks an air strike point, scores itself as a drone target, and shows the
 * arrows of migrating insurgents. A shared rig sets Alpha to fixed numbers, and a test then
 * changes a few fields, spawns a site or an arrow, and reads back the score, position or token
 * list. Score tables build a new rig for each row, because sites, flags and region settings would
 * otherwise carry over into the next sum. Time limits are reached by moving a timer's start back
 * instead of running seconds of frames. The arrow tests go from a direct call on the zone, through
 * journeys in the dot system, to the badge of the desktop layout.
 */
#include "game/insurgents/DotSystem.h"
#include "game/insurgents/Journey.h"
#include "game/tokens/AbilitySystem.h"
#include "game/tokens/ArrowToken.h"
#include "game/tokens/OpiumField.h"
#include "game/tokens/RebelBase.h"
#include "game/tokens/TokenHandle.h"
#include "game/tokens/TokenSystems.h"
#include "game/world/Simulator.h"

#include "tests/game/tokens/TokenWorld.h"
#include "tests/support/LogCapture.h"

#include "eng/core/Transform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace korvun::game::test {
namespace {

/// The fixture world with its abilities, and Alpha calmed down to a known state: twenty insurgents in plain
/// sight of nobody, no fight, no soldiers, no pressure towards a base, nobody watching.
class TargetRig : public TokenWorldRig {
public:
    TargetRig()
    {
        // The token systems come first, and the fields below are written last, so the baseline
        // holds whatever the setup did to the zone. The expected scores further down are worked
        // out from exactly these values, so a change here shifts them.
        AddTokenSystems(*fixture.world);
        Simulator::SetGameturn(200);
        ZoneSimulate& s = Alpha().local();
        s.full_intel = false;
        s.fight_active = false;
        s.num_int_soldiers = s.num_nat_soldiers = 0;
        // These twenty are the base of the drone sums: 20 x 0.011 gives the 0.22 that recurs in
        // the tables.
        s.rebel_rebel = 20;
        s.rebel_rebel_traveling = 0;
        s.neighbours_with_rebels = 0;
        s.potential_rebel_base = 0.0f;
        s.has_surveillance = false;
        s.eruption_zone_active = false;
        s.has_rebel_base = false;
        s.has_opium = false;
        fixture.Region().advanced_drone_aa = false;
        fixture.Region().eruption_enabled = false;
    }

    ZoneController& Alpha() const { return fixture.Zone("Alpha"); }
    /// A site of kind T in Alpha, standing after its first frame, its discovery `progress` of the way along.
    template <typename T> T& Site(const char* path, float progress)
    {
        // The frame runs before the timer is touched, so the first frame cannot disturb the
        // progress set here. Restarting puts the start at the present moment, and moving it back
        // by a share of the full time makes that share count as elapsed: with 0.5, half of the
        // time has passed and half remains.
        T& site = SpawnAs<T>("Alpha", path);
        fixture.harness.Step(1);
        site.undiscoveredTimer.Restart(false);
        site.undiscoveredTimer.startTime -= progress * site.undiscoveredTimer.time;
        return site;
    }
};

// Gives the TEST_F cases one rig each as their base. The ZoneTargetCases tests stay outside it and
// make a rig per table row.
class ZoneTargets : public testing::Test, public TargetRig { };

TEST(ZoneTargetCases, AnAirStrikeHitsTheBaseOnlyOnceItIsFound)
{
    // The base's own discovered state and the zone's has_rebel_base flag are separate inputs here,
    // because the strike goes to the base only when both are true. The second and third rows each
    // break one of the two.
    struct Case {
        const char* name;
        bool base;
        bool discovered;
        bool flagged;
        bool onTheBase;
    };
    const std::vector<Case> cases {
        { "a found base", true, true, true, true },
        { "a hidden base", true, false, true, false },
        { "a found base the zone does not know of", true, true, false, false },
        { "no base", false, false, true, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TargetRig rig;
        // A point far off the map stands in when no base is spawned, so a strike within the zone
        // cannot match it by accident.
        eng::Vector2 basePoint { -1.0e6f, -1.0e6f };
        if (c.base) {
            RebelBase& base = rig.Site<RebelBase>(RebelBase::kTemplatePath, 0.0f);
            base.SetDiscovered(c.discovered);
            basePoint = base.position();
        }
        // Written after the spawn so that the row's value wins over anything the new site did to
        // the flag. The third row depends on it: a discovered base stands there while the zone
        // says it has none.
        rig.Alpha().local().has_rebel_base = c.flagged;
        const eng::Vector3 hit = rig.Alpha().GetAirstrikePosition();
        EXPECT_EQ(hit.z, 0.0f);
        // Compared without tolerance, since the strike must return the very coordinates of the
        // base and not a spot near it.
        const bool onTheBase = hit.x == basePoint.x && hit.y == basePoint.y;
        EXPECT_EQ(onTheBase, c.onTheBase);
        if (!c.onTheBase) {
            // A scored spot of the zone: within a hex's jitter of its outline.
            const eng::Rect box = rig.Alpha().polygon.absBounds();
            // Two hex radii plus 40 units on each side of the bounding box leave room for the
            // jitter, while a strike in some distant part of the map still fails.
            const float margin = 2.0f * static_cast<float>(rig.fixture.Grid().radius) + 40.0f;
            EXPECT_GE(hit.x, box.xMin() - margin);
            EXPECT_LE(hit.x, box.xMax() + margin);
            EXPECT_GE(hit.y, box.yMin() - margin);
            EXPECT_LE(hit.y, box.yMax() + margin);
        }
    }
}

// Each row changes the baseline and gives the whole sum, so the rows also show which terms replace
// others. A fight scores a flat 10, not 10.22: the count of insurgents is not added to it.
// Surveillance or an eruption brings the score to 0 even though insurgents, or a fight, are there.
TEST(ZoneTargetCases, TheDroneScoreAddsUpAsHandComputed)
{
    struct Case {
        const char* name;
        std::function<void(TargetRig&, ZoneSimulate&, WorldSimulation&)> setUp;
        float expected;
    };
    const auto none = [](TargetRig&, ZoneSimulate&, WorldSimulation&) {};
    // The two rows with strengths bracket the bonus for an outmatched fight. At 1.0 against 1.0
    // with progress 0.25 it adds 2 x (1 - 0.25) = 1.5, giving 11.5; at 1.3 against 1.0 it adds
    // nothing and the score stays 10. The site rows bracket the discovery term likewise: progress
    // 0.5 adds 1000, 0.2 adds nothing, and a site already found adds nothing either. A base and a
    // field together still add 1000 once, so the sum is 1000.22 and not 2000.22.
    const std::vector<Case> cases {
        { "insurgents alone: 0.011 each", none, 0.22f },
        { "full intel: 0.001 each", [](TargetRig&, ZoneSimulate& s, WorldSimulation&) { s.full_intel = true; }, 0.02f },
        { "a fight", [](TargetRig&, ZoneSimulate& s, WorldSimulation&) { s.fight_active = true; }, 10.0f },
        { "soldiers next to three zones of insurgents",
            [](TargetRig&, ZoneSimulate& s, WorldSimulation&) {
                s.num_int_soldiers = 2;
                s.neighbours_with_rebels = 3;
            },
            3.5f },
        { "pressure towards a base: 0.22 + 1.5 + 0.22",
            [](TargetRig&, ZoneSimulate& s, WorldSimulation&) { s.potential_rebel_base = 0.5f; }, 1.94f },
        { "an outmatched fight under advanced anti-air: 10 + 2 x 0.75",
            [](TargetRig&, ZoneSimulate& s, WorldSimulation& r) {
                r.advanced_drone_aa = true;
                s.fight_active = true;
                s.total_soldier_strength = 1.0f;
                s.rebel_strength = 1.0f;
                s.fight_progress = 0.25f;
            },
            11.5f },
        { "a fight the soldiers outmatch under advanced anti-air",
            [](TargetRig&, ZoneSimulate& s, WorldSimulation& r) {
                r.advanced_drone_aa = true;
                s.fight_active = true;
                s.total_soldier_strength = 1.3f;
                s.rebel_strength = 1.0f;
                s.fight_progress = 0.25f;
            },
            10.0f },
        { "already watched",
            [](TargetRig&, ZoneSimulate& s, WorldSimulation&) {
                s.has_surveillance = true;
                s.fight_active = true;
            },
            0.0f },
        { "an erupting zone",
            [](TargetRig&, ZoneSimulate& s, WorldSimulation& r) {
                r.eruption_enabled = true;
                s.eruption_zone_active = true;
            },
            0.0f },
        { "an eruption zone on a map without eruptions",
            [](TargetRig&, ZoneSimulate& s, WorldSimulation&) { s.eruption_zone_active = true; }, 0.22f },
        { "a base half found",
            [](TargetRig& rig, ZoneSimulate&, WorldSimulation&) {
                rig.Site<RebelBase>(RebelBase::kTemplatePath, 0.5f);
            },
            1000.22f },
        { "a base hardly rumoured",
            [](TargetRig& rig, ZoneSimulate&, WorldSimulation&) {
                rig.Site<RebelBase>(RebelBase::kTemplatePath, 0.2f);
            },
            0.22f },
        { "a base already found",
            [](TargetRig& rig, ZoneSimulate&, WorldSimulation&) {
                rig.Site<RebelBase>(RebelBase::kTemplatePath, 0.5f).SetDiscovered(true);
            },
            0.22f },
        { "an opium field half found",
            [](TargetRig& rig, ZoneSimulate&, WorldSimulation&) {
                rig.Site<OpiumField>(OpiumField::kTemplatePath, 0.5f);
            },
            1000.22f },
        { "a half-found base and field count once",
            [](TargetRig& rig, ZoneSimulate&, WorldSimulation&) {
                rig.Site<RebelBase>(RebelBase::kTemplatePath, 0.5f);
                rig.Site<OpiumField>(OpiumField::kTemplatePath, 0.5f);
            },
            1000.22f },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TargetRig rig;
        // A reference into the zone's live state, so what the row's setup writes is what
        // ConsiderDrone reads.
        ZoneSimulate& s = rig.Alpha().local();
        c.setUp(rig, s, rig.fixture.Region());
        s.rebel_rebel = 20; // a site's spawn may have moved people
        EXPECT_NEAR(rig.Alpha().ConsiderDrone(), c.expected, 1e-3f);
    }
}

TEST(ZoneTargetCases, AFlagWithoutItsSiteIsReportedAndScoresNothingForIt)
{
    struct Case {
        const char* name;
        bool base;
        const char* message;
    };
    for (const Case& c : { Case { "base", true, "Zone has has_rebel_base == true, but no base token was found." },
             Case { "field", false, "Zone has has_opium == true, but no token was found." } }) {
        SCOPED_TRACE(c.name);
        TargetRig rig;
        // Starts after the rig is built, so the count below covers the scoring call and not the
        // setup.
        test_support::LogCapture log;
        // The conditional below yields the field itself, not a copy of its value, so the
        // assignment sets the one flag the row is about.
        ZoneSimulate& s = rig.Alpha().local();
        (c.base ? s.has_rebel_base : s.has_opium) = true;
        EXPECT_NEAR(rig.Alpha().ConsiderDrone(), 0.22f, 1e-4f);
        EXPECT_EQ(log.CountContaining("Once", c.message), 1);
    }
}

// Ties the passive drone's condition to ConsiderDrone, so the automatic choice and the zone's own
// score cannot drift apart unnoticed.
TEST_F(ZoneTargets, TheAutomaticDroneScoresZonesByTheZonesOwnScore)
{
    Site<RebelBase>(RebelBase::kTemplatePath, 0.5f);
    // Set again after the spawn, which may have changed the number of people in the zone.
    Alpha().local().rebel_rebel = 20;
    AbilitySystem& abilities = *fixture.world->GetEntity().Get<AbilitySystem>();
    const Ability::SubAbility* passive = abilities.Find(AbilityType::Drone)->Get(SubAbilityType::passive);
    // The condition is a callable that may be empty, so both it and its owner are checked before
    // the loop calls it.
    ASSERT_NE(passive, nullptr);
    ASSERT_TRUE(passive->local_condition);
    for (const std::string ident : { "Alpha", "Bravo", "Charlie" }) {
        SCOPED_TRACE(ident);
        ZoneController& zone = fixture.Zone(ident);
        zone.local().rebel_rebel = 20; // keeps the zones off the one random branch
        EXPECT_FLOAT_EQ(passive->local_condition(fixture.Region(), *fixture.world, zone), zone.ConsiderDrone());
    }
    // Equality alone would also hold if both sides missed the half-found base. Passing 1000 proves
    // that the site's term reached the automatic score.
    EXPECT_GT(passive->local_condition(fixture.Region(), *fixture.world, Alpha()), 1000.0f);
}

/// The sprite's turn about the map's normal, in degrees within [0, 360).
float TurnOf(const Token& token)
{
    // Adding two full turns before the remainder keeps the result from going negative, as fmod
    // keeps the sign of its input: -90 becomes 630, and then 270.
    const float z = token.GetEntity().GetTransform().LocalRotation().EulerAngles().z;
    return std::fmod(z + 720.0f, 360.0f);
}

TEST_F(ZoneTargets, TheMigrationArrowStandsOnTheSharedBorderPointingAtTheTargetAndSizedByPeople)
{
    ZoneController& from = Alpha();
    ASSERT_FALSE(from.neighbours.empty());
    Neighbour& link = from.neighbours.front();
    ZoneController& to = *link.Zone();
    struct Case {
        int32_t people;
        float scale;
    };
    // The scale grows as 0.64 + 0.08 x people and stops growing at ten: 4 gives 0.64 + 0.32 =
    // 0.96, while 10 and 25 both give 1.44. Zero people still yield an arrow, at the bare 0.64.
    for (const Case& c :
        { Case { 1, 0.72f }, Case { 4, 0.96f }, Case { 10, 1.44f }, Case { 25, 1.44f }, Case { 0, 0.64f } }) {
        SCOPED_TRACE(c.people);
        auto* arrow = dynamic_cast<ArrowToken*>(from.ShowArrow(to, c.people));
        ASSERT_NE(arrow, nullptr);
        EXPECT_EQ(arrow->zone(), &from);
        EXPECT_NEAR(arrow->scale, c.scale, 1e-5f);
        const eng::Vector2 mid = link.ComputeMidPoint(from);
        EXPECT_NEAR(arrow->position().x, mid.x, 1e-3f) << "no optimal placement: it stands on the border";
        EXPECT_NEAR(arrow->position().y, mid.y, 1e-3f);
        // The vector runs from the target back to the source, and the 90 degrees fit the angle to
        // the sprite's own direction. For a target straight to the right, the vector points left,
        // atan2 gives 180 degrees and the expected turn is 270. Both sides are brought into [0,
        // 360) before they are compared.
        const eng::Vector2 away = from.position() - to.position();
        const float expected = std::atan2(away.y, away.x) * 57.29578f + 90.0f;
        EXPECT_NEAR(TurnOf(*arrow), std::fmod(expected + 720.0f, 360.0f), 0.01f);
        EXPECT_FALSE(arrow->IsSerializable());
    }
}

// ShowArrow needs a neighbour link to place the arrow. Without one it must return null, leave the
// token count alone and log an error naming both zones.
TEST_F(ZoneTargets, AnArrowTowardAnUnlinkedZoneIsAnErrorAndSpawnsNothing)
{
    ZoneController& from = Alpha();
    ZoneController* stranger = nullptr;
    for (ZoneController* zone : fixture.world->zones) {
        // Starts out true for Alpha itself, which is not in its own neighbour list and would
        // otherwise be taken for a stranger.
        bool linked = zone == &from;
        for (const Neighbour& link : from.neighbours)
            linked = linked || link.Zone() == zone;
        if (!linked) stranger = zone;
    }
    ASSERT_NE(stranger, nullptr) << "the fixture has a zone Alpha does not touch";
    test_support::LogCapture log;
    const int32_t before = tokens->Count();
    EXPECT_EQ(from.ShowArrow(*stranger, 5), nullptr);
    EXPECT_EQ(tokens->Count(), before);
    EXPECT_TRUE(log.Contains("Error",
        "Could not show arrow between " + from.ToString() + " and " + stranger->ToString()
            + ". There is no neighbour connection."));
}

TEST_F(ZoneTargets, AnArrowTakesNoTouchesAndGoesAfterFiveSeconds)
{
    ZoneController& to = *Alpha().neighbours.front().Zone();
    auto* arrow = dynamic_cast<ArrowToken*>(Alpha().ShowArrow(to, 3));
    ASSERT_NE(arrow, nullptr);
    fixture.harness.Step(1);
    ASSERT_TRUE(Listed(arrow));
    EXPECT_FALSE(arrow->clickable);
    EXPECT_TRUE(arrow->lockMovement);
    EXPECT_TRUE(arrow->discovered());
    // The start moves back by 4 and later by a further 1.5, so about 5.5 seconds have passed at
    // the second check. That puts the two checks on either side of the five-second limit within a
    // few frames.
    arrow->timer.startTime -= 4.0f;
    fixture.harness.Step(1);
    EXPECT_TRUE(Listed(arrow)) << "four seconds in";
    arrow->timer.startTime -= 1.5f;
    fixture.harness.Step(1);
    EXPECT_FALSE(Listed(arrow));
}

// Five seconds is the least time such an arrow stands. After that it stays for as long as its
// journey is under way, and the four rows cross that rule with both layouts.
TEST_F(ZoneTargets, AJourneysArrowStandsWhileItsGroupIsOnItsWayAndGoesWithIt)
{
    DotSystem* dots = fixture.world->dotsystem;
    ASSERT_NE(dots, nullptr);
    ASSERT_NE(dots->Map(), nullptr);
    AnchorHandlesOnScreen();
    ZoneController& to = *Alpha().neighbours.front().Zone();
    struct Case {
        const char* what;
        bool desktop;
        bool endsWithinFiveSeconds;
    };
    const Case cases[] = {
        { "a group still walking at five seconds, on the phone", false, false },
        { "a group that arrived within five seconds, on the phone", false, true },
        { "a group still walking at five seconds, on the desktop", true, false },
        { "a group that arrived within five seconds, on the desktop", true, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The layout is switched before the row's arrow is made, so the arrow lives under one
        // layout from start to end.
        fixture.world->desktopLayout = c.desktop;
        // Puts four insurgents into Alpha's dots first, so that the Advance below has a group of
        // four to send, in later rows as well.
        dots->Add(Alpha().index, 4, DotSystem::rebel_pop);
        const std::shared_ptr<Journey> journey = dots->Advance(Alpha().index, to.index, 4, DotSystem::rebel_pop);
        ASSERT_NE(journey, nullptr);
        ASSERT_FALSE(journey->ShouldBeDeleted());
        // The map's ShowArrow is called without taking a token from it, so the new arrow is found
        // as the one token in Alpha that was not there before the call.
        const std::vector<Token*> before(Alpha().tokens.begin(), Alpha().tokens.end());
        dots->Map()->ShowArrow(Alpha().index, to.index, 4, journey);
        ArrowToken* arrow = nullptr;
        for (Token* token : Alpha().tokens)
            if (std::find(before.begin(), before.end(), token) == before.end())
                arrow = dynamic_cast<ArrowToken*>(token);
        ASSERT_NE(arrow, nullptr) << "the crossing shows an arrow";
        // The arrow reaches its journey through lock(), while this test holds a shared pointer of
        // its own. The journey therefore lasts through the row, and Release is what ends it.
        EXPECT_EQ(arrow->journey.lock(), journey) << "the arrow knows the journey that crossed";
        // Ends the journey before the limit. The arrow must still stand at four seconds, so an
        // early arrival does not cut its time short.
        if (c.endsWithinFiveSeconds) journey->Release();
        arrow->timer.startTime -= 4.0f;
        fixture.harness.Step(1);
        EXPECT_TRUE(Listed(arrow)) << "four seconds in";
        arrow->timer.startTime -= 1.5f;
        fixture.harness.Step(1);
        if (c.endsWithinFiveSeconds) {
            EXPECT_FALSE(Listed(arrow)) << "its group is in, so it goes at five seconds";
            continue;
        }
        ASSERT_TRUE(Listed(arrow)) << "its group is still on the way";
        // A few more frames past the limit show that the arrow is truly held, not just removed a
        // frame late.
        fixture.harness.Step(3);
        EXPECT_TRUE(Listed(arrow));
        if (c.desktop) {
            ASSERT_NE(arrow->tokenHandle(), nullptr);
            EXPECT_TRUE(arrow->tokenHandle()->IsActive()) << "its badge stands with it";
        }
        // The five seconds are long over here, so the end of the journey alone must take the arrow
        // away on the next frame, with no further change to the timer.
        journey->Release();
        fixture.harness.Step(1);
        EXPECT_FALSE(Listed(arrow)) << "the group arrived, and the arrow goes with it";
    }
}

// The badge is a separate entity from the arrow's sprite, so its turn has to be compared with the
// arrow's. Both angles go through the same wrap into [0, 360) first.
TEST_F(ZoneTargets, OnTheDesktopTheArrowsBadgeTurnsWithItAndShowsZoomedOut)
{
    fixture.world->desktopLayout = true;
    AnchorHandlesOnScreen();
    ASSERT_FLOAT_EQ(tokens->CameraZoom(), 1.0f) << "without a map camera the map reads fully zoomed out";
    ZoneController& to = *Alpha().neighbours.front().Zone();
    Token* arrow = Alpha().ShowArrow(to, 10);
    ASSERT_NE(arrow, nullptr);
    // One frame runs before the badge is looked up and its state and turn are read.
    fixture.harness.Step(1);
    TokenHandle* badge = arrow->tokenHandle();
    ASSERT_NE(badge, nullptr);
    EXPECT_TRUE(badge->IsActive());
    EXPECT_NEAR(std::fmod(badge->GetEntity().GetTransform().LocalRotation().EulerAngles().z + 720.0f, 360.0f),
        TurnOf(*arrow), 0.01f);
}

} // namespace
} // namespace korvun::game::test
