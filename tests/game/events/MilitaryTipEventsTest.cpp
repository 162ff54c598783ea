/*
 * Checks the military tips of the scripted events: which trigger and which region or zone state
 * let a tip appear, and with what text, picture and zone. Most tests are rows of EventCase whose
 * Arrange function prepares a rig, after which RunEventCase compares the outcome with the row.
 * Rows often come in pairs that differ in one condition, so the quiet row shows that this
 * condition matters. Two tests drive ScriptedEventsRig by hand instead, calling Trigger and then
 * Pass several times, because they are about re-arming and about the order of events within and
 * between passes.
 */
#include "game/events/GameEvents.h"

#include "game/tokens/CaveToken.h"
#include "game/tokens/WorldTokens.h"

#include "game/app/tables/Partner.h"

#include "tests/game/events/EventCaseRig.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace korvun {
namespace {

using test::EventCase;
using test::ScriptedEventsRig;
using Arrange = std::function<void(ScriptedEventsRig&)>;

/// Fires the trigger with the zone (none for a region-wide trigger) after setting the state.
Arrange Triggered(const char* trigger, const char* zone, Arrange state = {})
{
    // The capture copies the two pointers, not the characters, so trigger and zone must outlive
    // the returned function; the string literals passed here do. The zone is looked up only when
    // the function runs, since it belongs to the rig of that run.
    return [=](ScriptedEventsRig& rig) {
        // The state goes in before the trigger, so the event's conditions already hold when it is
        // released. An empty state is skipped, because calling an empty std::function throws.
        if (state) state(rig);
        rig.events.Trigger(trigger, zone == nullptr ? nullptr : &rig.Zone(zone));
    };
}

// Returns a cave that is still undiscovered, ready for an event to find. Failure is reported by an
// exception because gtest's ASSERT macros need a function returning void, and this one returns a
// reference.
game::CaveToken& PlaceCave(ScriptedEventsRig& rig, const std::string& zone)
{
    // The token component is added only if the world has none, so a rig that already holds tokens
    // keeps them. The spawn below goes through world->tokens, which therefore has to be set by
    // this point.
    if (rig.fixture.world->tokens == nullptr) rig.fixture.world->GetEntity().Add<game::WorldTokens>();
    game::ZoneController& into = rig.Zone(zone);
    auto* cave = rig.fixture.world->tokens->SpawnToken<game::CaveToken>(
        into, into.position(), game::CaveToken::kTemplatePath, true);
    if (cave == nullptr) throw std::runtime_error("no cave");
    rig.fixture.harness.Step(2);
    // Cleared after the two steps, so the cave is undiscovered on return whatever those steps did
    // to the flag.
    cave->SetDiscovered(false);
    return *cave;
}

TEST(MilitaryTipEventsTest, EachTipWaitsForItsTriggerAndShowsAtItsZone)
{
    // A row gives a label, the event's ident, the preparation and whether it must fire; firing
    // rows go on with the expected text, picture and zone. The ident and the trigger are separate
    // names and may differ: taliban_flee_multiple_tip waits for first_taliban_flee. With
    // max_flee_destinations at 2 that tip comes, with 1 it stays away although the trigger was
    // fired.
    const std::vector<EventCase> cases {
        { "a tank depot found", "depot_discovered", Triggered("depot_discovered", "Bravo"), true,
            "Tank depot reported in", "tank", "Bravo" },
        { "a specialist depot found", "specialist_depot_discovered", Triggered("specialist_depot_discovered", "Echo"),
            true, "Specialist depot uncovered in", "specialist", "Echo" },
        { "an attachment to equip", "attachment_tip", Triggered("attachment_tip", nullptr), true,
            "Soldier upgrade ready to equip", "tank", nullptr },
        { "insurgents hiding in a cave", "rebels_enter_cave", Triggered("rebels_enter_cave", "Charlie"), true,
            "hiding in cave complex", "cave", "Charlie" },
        { "a cave cleared", "cave_cleared", Triggered("cave_cleared", "Charlie"), true, "Cave complex in", "cave",
            "Charlie" },
        { "insurgents flee to several zones", "taliban_flee_multiple_tip",
            Triggered(
                "first_taliban_flee", "Delta", [](ScriptedEventsRig& rig) { rig.Region().max_flee_destinations = 2; }),
            true, "Insurgents flee to multiple zones", "rebelsymbol", "Delta" },
        { "insurgents flee to one zone only", "taliban_flee_multiple_tip",
            Triggered(
                "first_taliban_flee", "Delta", [](ScriptedEventsRig& rig) { rig.Region().max_flee_destinations = 1; }),
            false },
        { "insurgents flee over a river", "taliban_flee_river_tip",
            Triggered("first_taliban_river_flee", "Alpha",
                [](ScriptedEventsRig& rig) { rig.Region().rebels_flee_across_water = true; }),
            true, "Insurgents flee across rivers", "river", "Alpha" },
        { "insurgents cannot cross rivers", "taliban_flee_river_tip",
            Triggered("first_taliban_river_flee", "Alpha",
                [](ScriptedEventsRig& rig) { rig.Region().rebels_flee_across_water = false; }),
            false },
        { "an attack across a river", "river_attack_warn", Triggered("first_taliban_river_attack", "Foxtrot"), true,
            "from across river", "rebelfighting", "Foxtrot" },
        { "an embassy to protect", "vip_intro", Triggered("vip_active", "Echo"), true, "requires", "vip", "Echo" },
        { "insurgents at an unguarded embassy", "vip_under_fire",
            Triggered("vip_active", "Charlie",
                [](ScriptedEventsRig& rig) {
                    // Insurgents are present and both kinds of soldier are set to zero, so the
                    // zone counts as unguarded whatever the fixture put there.
                    game::ZoneSimulate& s = rig.Zone("Charlie").local();
                    s.rebel_rebel = 1;
                    s.num_int_soldiers = 0;
                    s.num_nat_soldiers = 0;
                }),
            true, "under attack!", "vip", "Charlie" },
        { "insurgents at a guarded embassy", "vip_under_fire",
            Triggered("vip_active", "Charlie",
                [](ScriptedEventsRig& rig) {
                    rig.Zone("Charlie").local().rebel_rebel = 1;
                    // One national soldier is enough to keep the warning away, with the same
                    // trigger and the same insurgent as in the row above.
                    rig.Zone("Charlie").local().num_nat_soldiers = 1;
                }),
            false },
        { "a rigged garrison blows", "fort_explosion", Triggered("fort_explosion", "Bravo"), true,
            "Trip wires activated in", "explosion", "Bravo" },
        { "hidden insurgents once the insurgency started", "rebel_activity_hidden_explain",
            [](ScriptedEventsRig& rig) {
                // No trigger is fired here: the two region flags alone must bring the tip. The
                // next row keeps rebel_hidden and turns only insurgency_started off, which must
                // silence it.
                rig.Region().rebel_hidden = true;
                rig.Region().insurgency_started = true;
            },
            true, "Insurgent activity hidden", "rebelsymbol", nullptr },
        { "hidden insurgents before the insurgency", "rebel_activity_hidden_explain",
            [](ScriptedEventsRig& rig) {
                rig.Region().rebel_hidden = true;
                rig.Region().insurgency_started = false;
            },
            false },
        { "tanks crush insurgents", "tank_squash_explain", Triggered("tank_squash", "Delta"), true,
            "Tanks destroy insurgents", "tank", "Delta" },
        { "a coalition win", "coalition_win_deploy_bonus_explain", Triggered("int_win_deployment", "Delta"), true,
            "Morale Boost", "intsoldiers", "Delta" },
        { "abilities ready", "active_ability_prompt", Triggered("active_ability_prompt", nullptr), true,
            "Active Abilities Available", "rebelcamp", nullptr },
        { "sleeper cells strike", "sleeper_cells_event", Triggered("sleeper_cells_event", "Alpha"), true,
            "Insurgent Sleeper Cells", "rebelcamp", "Alpha" },
        { "an ambush without intel", "insurgent_ambush_event", Triggered("insurgent_ambush_event", "Alpha"), true,
            "Insurgent Ambush", "rebelcamp", "Alpha",
            [](ScriptedEventsRig& rig) {
                // The newest dialog is the one under test, hence back(). The emptiness check has
                // to stop the function first, because back() on an empty string is undefined.
                const std::string& body = rig.fixture.world->dialogs.back().text;
                ASSERT_FALSE(body.empty());
                EXPECT_EQ(body.back(), ' ') << "the body keeps its trailing blank";
            } },
        { "insurgents recruit after a retreat", "rebel_retreat_spawn_explain", Triggered("rebel_retreat_spawn", "Echo"),
            true, "Insurgents Claim Victory in", "rebelsymbol", "Echo" },
        { "several attachments", "stacked_attachment", Triggered("stacked_attachment", nullptr), true,
            "Multiple Attachments", "tank", nullptr },
        { "insurgents split after an airstrike", "taliban_airstrike_flee_warn",
            Triggered("taliban_airstrike_flee_warn", "Foxtrot",
                [](ScriptedEventsRig& rig) { rig.Region().max_rebels_flee_airstrike = 1; }),
            true, "Insurgents splitting!", "airstrike", nullptr },
        { "no split without the airstrike rule", "taliban_airstrike_flee_warn",
            Triggered("taliban_airstrike_flee_warn", "Foxtrot",
                [](ScriptedEventsRig& rig) { rig.Region().max_rebels_flee_airstrike = 0; }),
            false },
        { "national soldiers left behind", "int_leaves_nat_unit_withdraw",
            Triggered("int_leaves_nat_unit_withdraw", "Bravo",
                [](ScriptedEventsRig& rig) { rig.Region().int_to_nat_on_withdraw = true; }),
            true, "Coalition soldiers withdraw from", "intsoldiers", "Bravo" },
        { "no trigger, no tip", "depot_discovered", {}, false },
    };
    for (const EventCase& c : cases)
        test::RunEventCase(c);
}

// Contrasts two kinds of event under the same sequence of trigger, pass, trigger, pass. A
// destroyed depot re-arms and speaks twice, at Bravo and then at Delta; a discovered depot speaks
// for Bravo and ignores the later trigger for Delta.
TEST(MilitaryTipEventsTest, EveryDestroyedDepotIsAnnouncedButOnlyTheFirstDiscovery)
{
    for (const char* ident : { "depot_destroyed", "specialist_destroyed" }) {
        SCOPED_TRACE(ident);
        // A new rig for each ident keeps the dialogs and counts of the first round out of the
        // second.
        ScriptedEventsRig rig;
        // The exact dialog counts below would be upset by any other event that spoke during the
        // passes, so the rig is narrowed to this ident first.
        test::KeepOnly(rig.events, ident);
        const auto& dialogs = rig.fixture.world->dialogs;
        // Dialogs that already exist are left out of the count, and before is also the index of
        // the first new one. If it is 0, Bravo's dialog is at 0 and Delta's at 1.
        const size_t before = dialogs.size();
        rig.events.Trigger(ident, &rig.Zone("Bravo"));
        rig.Pass(30);
        // Fired only after the first pass, so this is a second firing of a re-armed event and not
        // two triggers merged into one.
        rig.events.Trigger(ident, &rig.Zone("Delta"));
        rig.Pass(40);
        // An assertion rather than an expectation, since the next two lines index into the
        // dialogs.
        ASSERT_EQ(dialogs.size(), before + 2);
        EXPECT_EQ(dialogs[before].zone, &rig.Zone("Bravo"));
        EXPECT_EQ(dialogs[before + 1].zone, &rig.Zone("Delta"));
        // Two firings leave the count at 0, not 2, so EventCount cannot tell whether a re-arming
        // event has ever fired.
        EXPECT_EQ(rig.events.EventCount(ident), 0) << "each firing is given back as it re-arms";
        EXPECT_FALSE(rig.events.triggers.Contains(ident)) << "the trigger is forgotten";
    }
    ScriptedEventsRig rig;
    test::KeepOnly(rig.events, "depot_discovered");
    const size_t before = rig.fixture.world->dialogs.size();
    rig.events.Trigger("depot_discovered", &rig.Zone("Bravo"));
    rig.Pass(30);
    rig.events.Trigger("depot_discovered", &rig.Zone("Delta"));
    rig.Pass(40);
    EXPECT_EQ(rig.fixture.world->dialogs.size(), before + 1);
    // The count stays at 1 for an event that does not re-arm, which is the difference from the
    // loop above.
    EXPECT_EQ(rig.events.EventCount("depot_discovered"), 1);
}

// Pins down a side effect of changing the event list during a pass. When the depot event re-arms
// it leaves its place, the event behind it moves up, and the pass goes on to the following place.
// The event that moved is therefore reached one pass later.
TEST(MilitaryTipEventsTest, TheEventAfterOneThatReArmsItselfFiresInTheNextPass)
{
    ScriptedEventsRig rig;
    // The container holds plain pointers, so emptying it does not destroy the bundles. Together
    // with the filter below it leaves just the two events whose neighbourhood matters.
    std::erase_if(rig.events.events, [](const BaseGameEvents::Bundle*) { return true; });
    rig.events.eventsPendingTrigger.remove_if([](const BaseGameEvents::Bundle* bundle) {
        return bundle->ident != "depot_destroyed" && bundle->ident != "taliban_airstrike_flee_warn";
    });
    // With this at 0 the split warning would stay silent by its own rule, and its absence from the
    // first pass would prove nothing.
    rig.Region().max_rebels_flee_airstrike = 1;
    // Released in this order, the split warning stands right after the depot in the pass.
    rig.events.Trigger("depot_destroyed", &rig.Zone("Bravo"));
    rig.events.Trigger("taliban_airstrike_flee_warn", &rig.Zone("Foxtrot"));
    rig.Pass(30);
    EXPECT_NE(test::DialogWith(rig, "Tank depot destroyed in"), nullptr);
    // The count is checked as well as the dialog, to show that the event did not fire at all
    // rather than fired without a message.
    EXPECT_EQ(rig.events.EventCount("taliban_airstrike_flee_warn"), 0)
        << "it moved into the depot's place and is not visited again in that pass";
    EXPECT_EQ(test::DialogWith(rig, "Insurgents splitting!"), nullptr);
    // No new trigger is given: the one fired before the first pass is still waiting and takes
    // effect now.
    rig.Pass(31);
    EXPECT_EQ(rig.events.EventCount("taliban_airstrike_flee_warn"), 1);
    EXPECT_NE(test::DialogWith(rig, "Insurgents splitting!"), nullptr);
}

TEST(MilitaryTipEventsTest, AnEmptyCaveInAKnownZoneIsFoundByChance)
{
    const EventCase found { "an empty cave with full intel", "children_trapped_in_cave",
        [](ScriptedEventsRig& rig) {
            PlaceCave(rig, "Delta");
            // Delta alone is fully known, and no zone has hidden insurgents, so the cave placed
            // there is both known and empty. Zones are told apart by address, which works because
            // the rig returns the world's own objects.
            for (game::ZoneController* zone : rig.fixture.world->zones) {
                zone->local().full_intel = zone == &rig.Zone("Delta");
                zone->local().rebel_rebel_hiding = 0;
            }
        },
        true, "Empty cave discovered in", "cave", "Delta",
        [](ScriptedEventsRig& rig) {
            const auto caves = rig.fixture.world->tokens->GetTokens<game::CaveToken>();
            // Stops before front() is called on an empty list, and makes sure that the cave
            // examined is the one placed above.
            ASSERT_EQ(caves.size(), 1u);
            EXPECT_TRUE(caves.front()->discovered());
        },
        30, 20000 };
    test::RunEventCase(found);
    const EventCase unknown { "a cave without intel", "children_trapped_in_cave",
        [](ScriptedEventsRig& rig) {
            PlaceCave(rig, "Delta");
            for (game::ZoneController* zone : rig.fixture.world->zones)
                zone->local().full_intel = false;
        },
        false, nullptr, nullptr, nullptr, {}, 30, 5000 };
    test::RunEventCase(unknown);
}

TEST(MilitaryTipEventsTest, OnlyTheBillionairesFacilitatorsBribeInsurgents)
{
    const EventCase bribe { "a facilitator beside insurgents", "billionaire_bribe_success",
        [](ScriptedEventsRig& rig) {
            rig.Region().total_rebels_killed = 2;
            // Insurgents stand in every zone but a coalition soldier only in Foxtrot, so Foxtrot
            // is the one place where the two meet and the expected zone is unambiguous.
            for (game::ZoneController* zone : rig.fixture.world->zones) {
                zone->local().num_int_soldiers = zone == &rig.Zone("Foxtrot") ? 1 : 0;
                zone->local().rebel_rebel = 3;
            }
        },
        true, "accept bribe", "event_bribe", "Foxtrot" };
    test::RunEventCase(bribe, game::test::FixtureLaunch(1, &game::Partner::Billionaire()));
    ScriptedEventsRig other;
    // Without that partner the event is missing from the lookup altogether, which is stronger than
    // being present and never firing.
    EXPECT_EQ(other.events.lookup.count("billionaire_bribe_success"), 0u);
}

} // namespace
} // namespace korvun
