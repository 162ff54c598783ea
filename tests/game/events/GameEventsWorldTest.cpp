/*
 * Runs a small event system on the fixture world's real clock, to check the firing pass, the save
 * chapter and how a system joins a world. FieldEvents registers its methods from a table; an event
 * with a trigger waits in eventsPendingTrigger until Trigger names it, and the others are active
 * from the start. The tests join the system first, then place the headquarters and start the
 * clock, then step frames until a turn is reached. The later tests save in one world and load into
 * a second, and try a world that cannot take an event system.
 */
#include "game/events/BaseGameEvents.h"
#include "game/events/GameEvents.h"
#include "game/events/MethodTable.h"

#include "game/app/settings/GameSettings.h"
#include "game/app/shell/App.h"
#include "game/world/Simulator.h"
#include "game/world/WorldController.h"
#include "game/world/WorldSaves.h"
#include "game/world/WorldSimulation.h"
#include "game/world/ZoneController.h"
#include "game/world/ZoneSimulate.h"

#include "tests/game/world/FixtureWorld.h"
#include "tests/game/world/WorldTestRig.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace korvun {
namespace {

using game::MethodTable;
using game::Simulator;
using game::ZoneController;
using game::test::FixtureWorld;
using Tag = CoreEventSystem::Tag;

/// A small events content: one event per attribute and condition the firing pass reads.
class FieldEvents : public BaseGameEvents {
public:
    using BaseGameEvents::BaseGameEvents;

    // The table is built on the first call and reused by later instances. Its three rows cover a
    // triggered event that repeats, a tip that fires once and an event that exists only in some
    // games.
    void LoadEvents(const com::korvunworks::foundation::Scenario*) override
    {
        // (maxfire, recent_event_and_dec_counter, reset_event_counter, trigger, spacing, repeat_interval,
        //  kibana, tag)
        static const MethodTable<FieldEvents, VeskoEventAttribute> table {
            KORVUN_METHOD(FieldEvents, ConvoyArrived, 2, 0, true, "Convoy_Arrived", 0, 3, true, Tag::None),
            KORVUN_METHOD(FieldEvents, StabilityTip, 1, 1, false, std::nullopt, 0, 0, false, Tag::BasicTip),
            KORVUN_METHOD(FieldEvents, ScenarioOnly, -1, 0, false, std::nullopt, 10, 0, false, Tag::AdvancedTip),
        };
        AutomagicallyRegisterEvents(*this, table);
    }

    /// Waits for the convoy; fires in the zone it reached while that zone has people to supply.
    std::optional<bool> ConvoyArrived()
    {
        if (condition_local) return local().gov_supporter.persons >= 0;
        if (outcome) {
            // Noted at each firing, so a test can check both the number of firings and the turns
            // between them.
            convoyTurns.push_back(Simulator::gameturn());
            // The {zone} in the title is filled with the zone's real name, and the zone is also
            // handed on so that the dialog carries it.
            ShowDialog(Text("The convoy reached {zone}"), Text("Supplies arrived."), "convoy", zone);
        }
        return std::nullopt;
    }
    /// A tip once the region has a headquarters.
    std::optional<bool> StabilityTip()
    {
        // Becomes true through StartClock, which places the headquarters, so this tip needs no
        // trigger.
        if (condition_global) return world.nexusPlaced;
        if (outcome) ShowDialog(Text("Stability"), Text("Keep your zones stable."), "authority");
        return std::nullopt;
    }
    /// Exists only in scenario games.
    std::optional<bool> ScenarioOnly()
    {
        // Asked when the events are registered. A false answer keeps the event out of the lookup
        // altogether instead of leaving it there unfired.
        if (condition_enable) return world.launch().isScenario();
        if (condition_global) return true;
        return std::nullopt;
    }

    std::vector<int32_t> convoyTurns;
};

FieldEvents& JoinFieldEvents(FixtureWorld& fixture)
{
    BaseGameEvents* joined = BaseGameEvents::JoinWorld(*fixture.world, std::make_unique<FieldEvents>(*fixture.world));
    if (joined == nullptr) throw std::runtime_error("the fixture world has no place for its event system");
    // The cast relies on JoinWorld handing back the very object it was given, which the first test
    // confirms through Of.
    return static_cast<FieldEvents&>(*joined);
}

/// Runs the world's clock until the game turn is reached.
void RunTo(FixtureWorld& fixture, int32_t turn)
{
    // The frame limit keeps a stopped clock from looping forever. For turn 4 it is 60 frames, and
    // the loop ends as soon as the turn is reached.
    for (int frame = 0; frame < 10 * turn + 20 && Simulator::gameturn() < turn; ++frame)
        fixture.harness.Step(1);
    // A failure here leaves only this helper; the calling test goes on, so its later checks may
    // fail as well.
    ASSERT_GE(Simulator::gameturn(), turn);
}

void StartClock(FixtureWorld& fixture)
{
    fixture.world->PlaceNexus(fixture.Zone("Echo"));
    // Without its token the headquarters counts as lost; the rules run on past the end.
    fixture.Region().debug_resume = true;
    // The fastest speed, so that the frames RunTo allows are enough for the turns asked.
    fixture.Clock().SetSpeedInterval(Simulator::GameSpeed::Uber);
}

TEST(GameEventsWorldTest, ATriggeredEventFiresInTheClocksSecondQuarterWithinItsLimits)
{
    FixtureWorld fixture;
    game::App::sharedSettings().tipTier = 1;
    // These settings belong to the app and not to the fixture. With the list emptied, finding
    // StabilityTip in it later shows that this run put it there.
    game::App::sharedSettings().eventTipFiredOnce.clear();
    FieldEvents& events = JoinFieldEvents(fixture);
    ASSERT_EQ(BaseGameEvents::Of(*fixture.world), &events);
    // Joining after the set-up ran catches up on it: the events are registered.
    EXPECT_EQ(events.lookup.count("ScenarioOnly"), 0u) << "not a scenario game";
    // The convoy waits for its trigger and StabilityTip is active, which accounts for one event in
    // each list.
    ASSERT_EQ(events.eventsPendingTrigger.size(), 1u);
    ASSERT_EQ(events.events.size(), 1u);
    StartClock(fixture);
    RunTo(fixture, 4);
    EXPECT_TRUE(events.convoyTurns.empty()) << "the convoy has not arrived";
    EXPECT_EQ(events.EventCount("StabilityTip"), 1);
    const std::vector<std::string>& once = game::App::sharedSettings().eventTipFiredOnce;
    EXPECT_NE(std::find(once.begin(), once.end(), "StabilityTip"), once.end());

    ZoneController& bravo = fixture.Zone("Bravo");
    const int32_t arrival = Simulator::gameturn();
    // Registered as Convoy_Arrived and triggered in lower case: the names match whatever their
    // case.
    ASSERT_EQ(events.Trigger("convoy_arrived", &bravo), 1);
    // Twelve turns leave room for more than two firings. At three turns apart a third would come
    // by arrival + 7, so finding exactly two shows that the limit holds.
    RunTo(fixture, arrival + 12);
    // Twice at most, three turns apart, from the first quarter-1 pass after the trigger.
    ASSERT_EQ(events.convoyTurns.size(), 2u);
    EXPECT_GE(events.convoyTurns[0], arrival);
    EXPECT_LE(events.convoyTurns[0], arrival + 1);
    // The repeat interval from the table: a first firing on turn 5 means the second comes on turn
    // 8.
    EXPECT_EQ(events.convoyTurns[1] - events.convoyTurns[0], 3);
    const auto convoyDialogs = std::count_if(fixture.world->dialogs.begin(), fixture.world->dialogs.end(),
        [&](const game::EventDialog& d) { return d.title == "The convoy reached " + bravo.local().real_zone_name; });
    EXPECT_EQ(convoyDialogs, 2);
    EXPECT_EQ(fixture.world->dialogs.back().zone, &bravo);
    EXPECT_EQ(fixture.world->dialogs.back().text, "Supplies arrived.");
    EXPECT_EQ(fixture.world->dialogs.back().image, "convoy");
}

TEST(GameEventsWorldTest, TheChapterKeepsTriggersFireCountsAndZonesAcrossASave)
{
    test_support::TempFolder folder("vesko-events-save");
    const std::string file = (folder.Path() / "events.sav").string();
    // Declared outside the block because the first world is gone by the time the second one is
    // compared with it.
    int32_t fired = 0, turns = 0, total = 0;
    {
        FixtureWorld fixture;
        FieldEvents& events = JoinFieldEvents(fixture);
        StartClock(fixture);
        RunTo(fixture, 2);
        events.Trigger("Convoy_Arrived", &fixture.Zone("Charlie"));
        // No event in the table waits for this name, yet the trigger must be remembered and saved
        // like the other.
        events.Trigger("river_crossed");
        RunTo(fixture, 5);
        // By turn 5 the convoy may have fired once or twice, depending on its first turn, so the
        // count is recorded and not assumed.
        fired = events.EventCount("ConvoyArrived");
        turns = events.turnsSinceLastEvent;
        total = events.numEventsFired;
        // With no firing before the save, comparing the counts afterwards would prove nothing.
        ASSERT_GT(fired, 0);
        const auto saved = game::SaveWorldToFile(*fixture.world, file);
        ASSERT_FALSE(saved.HasError()) << saved.ErrorText();
    }
    FixtureWorld fixture;
    // The events are registered before the load, which then brings their saved state into this
    // registration.
    FieldEvents& events = JoinFieldEvents(fixture);
    ASSERT_EQ(events.eventsPendingTrigger.size(), 1u) << "fresh: the convoy waits";
    const auto loaded = game::LoadWorldFromFile(*fixture.world, file);
    ASSERT_FALSE(loaded.HasError()) << loaded.ErrorText();
    // The convoy, waiting in the fresh registration but active in the save, is active again.
    EXPECT_TRUE(events.eventsPendingTrigger.empty());
    ASSERT_NE(events.Find("ConvoyArrived"), nullptr);
    // The zone must be this world's Charlie, not the object the first world held.
    EXPECT_EQ(events.Find("ConvoyArrived")->zone, &fixture.Zone("Charlie"));
    EXPECT_EQ(events.EventCount("ConvoyArrived"), fired);
    EXPECT_EQ(events.EventCount("StabilityTip"), 1);
    EXPECT_EQ(events.turnsSinceLastEvent, turns);
    EXPECT_EQ(events.numEventsFired, total);
    // Triggered as Convoy_Arrived, and found in lower case after the load.
    EXPECT_TRUE(events.triggers.Contains("convoy_arrived"));
    EXPECT_TRUE(events.triggers.Contains("river_crossed"));
    EXPECT_EQ(events.triggers.Count(), 2);
    EXPECT_EQ(events.events.size(), 2u) << "registered once, not again for the loaded game";
}

TEST(GameEventsWorldTest, AWorldWithoutItsEventSystemKeepsTheChapterLayout)
{
    test_support::TempFolder folder("vesko-events-layout");
    const std::string file = (folder.Path() / "plain.sav").string();
    {
        FixtureWorld fixture;
        // No event system is joined in this world, so the save is written without one.
        StartClock(fixture);
        RunTo(fixture, 2);
        ASSERT_FALSE(game::SaveWorldToFile(*fixture.world, file).HasError());
    }
    // A save made before the game had events reads into a game that has them, fresh.
    FixtureWorld fixture;
    // Added before the load, so the reading world has an event system that the writing world
    // lacked.
    BaseGameEvents* added = GameEvents::AddTo(*fixture.world);
    ASSERT_NE(added, nullptr);
    BaseGameEvents& events = *added;
    EXPECT_EQ(GameEvents::AddTo(*fixture.world), added) << "one event system per world";
    const auto loaded = game::LoadWorldFromFile(*fixture.world, file);
    ASSERT_FALSE(loaded.HasError()) << loaded.ErrorText();
    // The counters and triggers must still be at their starting values, which shows that nothing
    // else in the file was read into them.
    EXPECT_EQ(events.turnsSinceLastEvent, 0);
    EXPECT_EQ(events.numEventsFired, 0);
    EXPECT_EQ(events.triggers.Count(), 0);
}

TEST(GameEventsWorldTest, AWorldWhoseOrderIsNotBuiltTakesNoEventSystem)
{
    game::test::ClockRig rig;
    // Set up before AddTo, since the warning is written during that call.
    test_support::LogCapture log;
    EXPECT_EQ(GameEvents::AddTo(*rig.world), nullptr);
    // The refusal must leave nothing behind: the world still reports no event system.
    EXPECT_EQ(BaseGameEvents::Of(*rig.world), nullptr);
    EXPECT_TRUE(log.Contains("Warning", "The world's order has no place for the GameEvents; it takes no turns."));
}

} // namespace
} // namespace korvun
