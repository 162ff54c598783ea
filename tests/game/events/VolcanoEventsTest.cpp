/*
 * Tests the volcano's scripted events in three steps: when a zone may be picked, how the zones
 * weigh against each other, and which news follows a pick, an eruption and its calm. The picking
 * cases start from the world that OnlyFresh sets up, change it afterwards, run the event and then
 * read the zone flags and the region's eruption_start_turn. Tables of EventCase go through
 * test::RunEventCase, while the weighing test drives its own ScriptedEventsRig. The pick depends
 * on a draw, so zones are compared either where the draw cannot change the winner or by counting
 * wins over many draws.
 */
#include "tests/game/events/LaunchKindEventsSteps.h"

#include <gtest/gtest.h>

namespace korvun {
namespace {

using test::Apply;
using test::EruptionLaunch;
using test::EventCase;
using test::kCard;
using test::ScriptedEventsRig;

/// The volcano is active; every zone has erupted once already (and so weighs little) but the one given, and
/// none is picked, erupting or a camp.
std::function<void(ScriptedEventsRig&)> OnlyFresh(const char* fresh)
{
    // The lambda copies the pointer and not the text, so the caller must pass a name that outlives
    // the returned function, as the string literals here do. Returning a function lets the set-up
    // stand in a case table or be called at once, as in OnlyFresh("Delta")(rig).
    return [=](ScriptedEventsRig& rig) {
        rig.Region().eruption_enabled = true;
        // The timer bounds in PickedAt build on this 20, so the two have to change together.
        rig.Region().eruption_zone_timer_max = 20.0f;
        // Zero stands for "no pick yet". NonePicked relies on finding it unchanged after the run.
        rig.Region().eruption_start_turn = 0;
        // Three governed zones keep the rule about the headquarters out of play; the cases that
        // test it lower the number to 1 or 2 afterwards.
        rig.Region().num_zone_gov_control = 3;
        for (game::ZoneController* zone : rig.fixture.world->zones) {
            game::ZoneSimulate& state = zone->local();
            // Zones are told apart by address: the named one gets a count of 0 and all others get
            // 1.
            state.eruption_zone_count = zone == &rig.Zone(fresh) ? 0 : 1;
            state.eruption_zone_picked = false;
            state.eruption_zone_active = false;
            state.has_rebel_base = false;
            state.has_militairy_hq = false;
        }
    };
}

/// Exactly that zone was picked at that turn.
std::function<void(ScriptedEventsRig&)> PickedAt(const char* zone, int32_t turn)
{
    return [=](ScriptedEventsRig& rig) {
        // Looks at every zone and not just the expected one, so a second pick in the same pass
        // fails too, with that zone's ident in the message.
        for (game::ZoneController* each : rig.fixture.world->zones)
            EXPECT_EQ(each->local().eruption_zone_picked, each == &rig.Zone(zone)) << each->ident();
        const float timer = rig.Zone(zone).local().eruption_zone_timer;
        // The timer of a picked zone starts at the region's maximum of 20 or less than 12 above
        // it: 20 and 31.9 pass, 32 does not.
        EXPECT_GE(timer, 20.0f);
        EXPECT_LT(timer, 32.0f);
        EXPECT_EQ(rig.Region().eruption_start_turn, turn);
    };
}

void NonePicked(ScriptedEventsRig& rig)
{
    for (game::ZoneController* each : rig.fixture.world->zones)
        EXPECT_FALSE(each->local().eruption_zone_picked && each->local().eruption_zone_count > 0) << each->ident();
    // A pick writes its turn here, so a value still at 0 shows that none took place. That holds
    // only if the case began at 0, which OnlyFresh sees to.
    EXPECT_EQ(rig.Region().eruption_start_turn, 0);
}

TEST(LaunchKindEventsTest, TheVolcanoPicksTheZoneThatWeighsMostAndSparesWhatItMust)
{
    // Each row gives the case's name, the event, its preparation, whether it fires, the expected
    // title, image and zone, a further check and the turn. Firing and picking are separate
    // matters: the event can fire while the zone under test is left out, so the sparing cases
    // expect true and then look at the zone's flag.
    const std::vector<EventCase> cases {
        { "a zone that never erupted is picked", "eruption_zone_pick_zone", OnlyFresh("Delta"), true, nullptr, nullptr,
            nullptr, PickedAt("Delta", 41), 41 },
        { "not before turn 41", "eruption_zone_pick_zone", OnlyFresh("Delta"), false, nullptr, nullptr, nullptr,
            NonePicked, 40 },
        { "not while the volcano sleeps", "eruption_zone_pick_zone",
            [](ScriptedEventsRig& rig) {
                // OnlyFresh switches the volcano on, so it has to run before the next line
                // switches it off. Turn 100 is well past 41, which leaves the sleeping volcano as
                // the reason for silence.
                OnlyFresh("Delta")(rig);
                rig.Region().eruption_enabled = false;
            },
            false, nullptr, nullptr, nullptr, NonePicked, 100 },
        { "a town is spared before turn 220", "eruption_zone_pick_zone", OnlyFresh("Bravo"), true, nullptr, nullptr,
            nullptr,
            [](ScriptedEventsRig& rig) {
                // Bravo is the one zone that never erupted, and still it is passed over at turn
                // 219. The start turn of 219 shows that the volcano did pick, only elsewhere.
                EXPECT_FALSE(rig.Zone("Bravo").local().eruption_zone_picked);
                EXPECT_EQ(rig.Region().eruption_start_turn, 219);
            },
            219 },
        { "a town is picked from turn 220", "eruption_zone_pick_zone", OnlyFresh("Bravo"), true, nullptr, nullptr,
            nullptr, PickedAt("Bravo", 220), 220 },
        { "a camp is spared before turn 220", "eruption_zone_pick_zone",
            [](ScriptedEventsRig& rig) {
                // OnlyFresh clears has_rebel_base in every zone, so the camp can only be set after
                // it.
                OnlyFresh("Echo")(rig);
                rig.Zone("Echo").local().has_rebel_base = true;
            },
            true, nullptr, nullptr, nullptr,
            [](ScriptedEventsRig& rig) { EXPECT_FALSE(rig.Zone("Echo").local().eruption_zone_picked); }, 100 },
        { "the headquarters' zone is spared while the government holds one zone", "eruption_zone_pick_zone",
            [](ScriptedEventsRig& rig) {
                OnlyFresh("Alpha")(rig);
                rig.Zone("Alpha").local().has_militairy_hq = true;
                // One governed zone spares the headquarters and two do not, so this case and the
                // next stand on either side of the limit.
                rig.Region().num_zone_gov_control = 1;
            },
            true, nullptr, nullptr, nullptr,
            [](ScriptedEventsRig& rig) { EXPECT_FALSE(rig.Zone("Alpha").local().eruption_zone_picked); }, 100 },
        { "and picked once it holds two", "eruption_zone_pick_zone",
            [](ScriptedEventsRig& rig) {
                OnlyFresh("Alpha")(rig);
                rig.Zone("Alpha").local().has_militairy_hq = true;
                rig.Region().num_zone_gov_control = 2;
            },
            true, nullptr, nullptr, nullptr, PickedAt("Alpha", 100), 100 },
        { "no zone while every one is picked or erupting", "eruption_zone_pick_zone",
            [](ScriptedEventsRig& rig) {
                OnlyFresh("Alpha")(rig);
                // The two states alternate in the world's order: the first zone is picked, the
                // second erupts, the third is picked, and so on. With every count at 0, no zone is
                // ruled out by its past. The event still fires, but the start turn stays 0.
                bool erupting = false;
                for (game::ZoneController* zone : rig.fixture.world->zones) {
                    zone->local().eruption_zone_active = erupting;
                    zone->local().eruption_zone_picked = !erupting;
                    zone->local().eruption_zone_count = 0;
                    erupting = !erupting;
                }
            },
            true, nullptr, nullptr, nullptr,
            [](ScriptedEventsRig& rig) { EXPECT_EQ(rig.Region().eruption_start_turn, 0); }, 100 },
    };
    for (const EventCase& c : cases)
        test::RunEventCase(c, EruptionLaunch());
}

TEST(LaunchKindEventsTest, TheVolcanoWeighsTheZonesByTheirPastAndPlace)
{
    // Two fresh zones: the one on the edge, or beside an eruption, weighs less whatever the draw; the valley
    // and the mountain weigh more only while few zones have erupted.
    {
        SCOPED_TRACE("the zone away from the edge");
        ScriptedEventsRig rig(EruptionLaunch());
        OnlyFresh("Alpha")(rig);
        // OnlyFresh gave Delta a count of 1; setting it to 0 makes it Alpha's equal, so that the
        // edge decides between them.
        rig.Zone("Delta").local().eruption_zone_count = 0;
        // Both flags are set, so the result does not hang on where the fixture map places the two
        // zones.
        rig.Zone("Alpha").is_on_edge_of_map = true;
        rig.Zone("Delta").is_on_edge_of_map = false;
        test::KeepOnly(rig.events, "eruption_zone_pick_zone");
        rig.Pass(100);
        EXPECT_TRUE(rig.Zone("Delta").local().eruption_zone_picked);
        EXPECT_FALSE(rig.Zone("Alpha").local().eruption_zone_picked);
    }
    {
        SCOPED_TRACE("the zone not beside an eruption");
        ScriptedEventsRig rig(EruptionLaunch());
        // Alpha and another fresh zone, and a third erupting beside Alpha but not beside the other.
        const auto borders = [](const game::ZoneController& a, const game::ZoneController* b) {
            return std::any_of(a.neighbours.begin(), a.neighbours.end(),
                [&](const game::Neighbour& link) { return link.Zone() == b; });
        };
        game::ZoneController& alpha = rig.Zone("Alpha");
        game::ZoneController* other = nullptr;
        game::ZoneController* erupting = nullptr;
        // Keeps the first pair that fits: x borders Alpha, and y is a third zone that does not
        // border x. Once other is set the condition fails for all later pairs, so erupting and
        // other come from the same match.
        for (game::ZoneController* x : rig.fixture.world->zones)
            for (game::ZoneController* y : rig.fixture.world->zones)
                if (other == nullptr && x != &alpha && y != &alpha && x != y && borders(alpha, x) && !borders(*y, x)) {
                    erupting = x;
                    other = y;
                }
        ASSERT_NE(other, nullptr) << "the fixture map has a zone beside Alpha and away from another";
        // OnlyFresh clears eruption_zone_active everywhere, so the eruption beside Alpha is set
        // further down, after this call.
        OnlyFresh("Alpha")(rig);
        other->local().eruption_zone_count = 0;
        // Edge and tags are made the same for both zones, so that neither of them can explain the
        // result in place of the eruption next door.
        other->is_on_edge_of_map = alpha.is_on_edge_of_map;
        alpha.tags = other->tags = { "rural" };
        erupting->local().eruption_zone_active = true;
        test::KeepOnly(rig.events, "eruption_zone_pick_zone");
        rig.Pass(100);
        EXPECT_TRUE(other->local().eruption_zone_picked) << other->ident();
        EXPECT_FALSE(alpha.local().eruption_zone_picked);
    }
    // The valley's 1.2 lifts a zone over an equal one more often than not, but only while at most two zones
    // have erupted in all; with more it wins about half the draws.
    int32_t valleyWins[2] = { 0, 0 };
    // A total of 0 lies within the limit of two and 3 lies beyond it. Each total gets a new rig,
    // so its event count starts again for the check on draw + 1.
    for (const int32_t total : { 0, 3 }) {
        ScriptedEventsRig rig(EruptionLaunch());
        test::KeepOnly(rig.events, "eruption_zone_pick_zone");
        // The tags are set once, outside the draws, because OnlyFresh leaves tags alone.
        rig.Zone("Alpha").tags = { "rural" };
        rig.Zone("Delta").tags = { "rural", "valley" };
        for (int32_t draw = 0; draw < 60; ++draw) {
            // Every draw starts over: this call clears the last pick, but it also puts Delta's
            // count back to 1, so Delta has to be made fresh again right after it.
            OnlyFresh("Alpha")(rig);
            rig.Zone("Delta").local().eruption_zone_count = 0;
            rig.Region().eruption_num_zones_total = total;
            // The turns run 100, 180, 260 and so on up to 4820 for draw 59, so the wait between
            // picks never holds one back.
            rig.Pass(100 + 80 * draw); // the volcano picks at most every 80 turns
            // Makes sure that this pass fired exactly once; a silent pass would otherwise be
            // counted as a draw the valley lost.
            ASSERT_EQ(rig.events.EventCount("eruption_zone_pick_zone"), draw + 1);
            if (rig.Zone("Delta").local().eruption_zone_picked) ++valleyWins[total == 0 ? 0 : 1];
        }
    }
    // Six in seven of 60 draws is about 51 wins, so a floor of 42 leaves room for chance.
    EXPECT_GE(valleyWins[0], 42) << "about 6 in 7 draws";
    // Half of 60 draws is 30 wins; the bounds of 42 and 18 allow 12 to either side.
    EXPECT_LE(valleyWins[1], 42) << "about half the draws";
    EXPECT_GE(valleyWins[1], 18);
}

TEST(LaunchKindEventsTest, TheVolcanoWarnsEruptsAndCalmsInItsZones)
{
    // Only wakes the volcano. Unlike OnlyFresh it leaves picks, eruptions and totals to each case.
    const auto active = [](ScriptedEventsRig& rig) { rig.Region().eruption_enabled = true; };
    const std::vector<EventCase> cases {
        { "soldiers recommended once a zone was picked", "emergency_military_access",
            [&](ScriptedEventsRig& rig) {
                active(rig);
                // A start turn other than 0 is enough to count as an earlier pick; no zone has to
                // be marked for this event.
                rig.Region().eruption_start_turn = 1;
            },
            true, "Volcanic Instability - Military Initiatives recommended", "scenario_beforethestorm", nullptr },
        { "not before the first pick", "emergency_military_access", active, false },
        { "not once coalition soldiers are funded", "emergency_military_access",
            [&](ScriptedEventsRig& rig) {
                active(rig);
                rig.Region().eruption_start_turn = 1;
                Apply(test::JoinCard(rig, kCard), "deploy_us_soldiers_1");
            },
            false },
        { "the warning 16 turns after the pick", "eruption_zone_warning",
            [&](ScriptedEventsRig& rig) {
                active(rig);
                // Picked at turn 20, the zone is due its warning at 20 + 16 = 36, the turn of this
                // case; the next case stops at 35.
                rig.Region().eruption_start_turn = 20;
                rig.Zone("Echo").local().eruption_zone_picked = true;
            },
            true, "Eruption warning in", "explosion", "Echo", {}, 36 },
        { "not 15 turns after", "eruption_zone_warning",
            [&](ScriptedEventsRig& rig) {
                active(rig);
                rig.Region().eruption_start_turn = 20;
                rig.Zone("Echo").local().eruption_zone_picked = true;
            },
            false, nullptr, nullptr, nullptr, {}, 35 },
        { "no warning without a picked zone", "eruption_zone_warning",
            [&](ScriptedEventsRig& rig) {
                active(rig);
                // The 16 turns have passed here as well, but no zone is marked as picked, so time
                // alone does not bring the warning.
                rig.Region().eruption_start_turn = 20;
            },
            false, nullptr, nullptr, nullptr, {}, 36 },
        { "the eruption announced in its zone", "eruption_zone_cleared",
            [&](ScriptedEventsRig& rig) {
                active(rig);
                // This announcement needs both the erupting zone and the zone_eruption trigger.
                // The next two cases each take one of them away.
                rig.Zone("Foxtrot").local().eruption_zone_active = true;
                rig.events.Trigger("zone_eruption", &rig.Zone("Foxtrot"));
            },
            true, "Volcanic eruption in", "event_eruption", "Foxtrot" },
        { "a zone that does not erupt is not announced", "eruption_zone_cleared",
            [&](ScriptedEventsRig& rig) {
                active(rig);
                rig.events.Trigger("zone_eruption", &rig.Zone("Foxtrot"));
            },
            false },
        { "the eruption waits for its trigger", "eruption_zone_cleared",
            [&](ScriptedEventsRig& rig) {
                active(rig);
                rig.Zone("Foxtrot").local().eruption_zone_active = true;
            },
            false },
        { "the calm announced where the hazard cleared", "eruption_zone_started",
            [&](ScriptedEventsRig& rig) {
                active(rig);
                // The trigger carries the zone in which the dialog is then expected; no eruption
                // has to be set up first.
                rig.events.Trigger("zone_cleared", &rig.Zone("Charlie"));
            },
            true, "Eruption stops in", "news_onsite", "Charlie" },
        { "the calm waits for its trigger", "eruption_zone_started", active, false },
        { "soldiers for evacuations after four eruptions", "eruption_use_soldiers",
            [&](ScriptedEventsRig& rig) {
                active(rig);
                test::JoinCard(rig, kCard);
                // Four is the smallest total that brings this event; the next case stays at three.
                rig.Region().eruption_num_zones_total = 4;
            },
            true, "Use Soldiers to evacuate zones", "intsoldiers", nullptr,
            [](ScriptedEventsRig& rig) {
                const game::EventDialog* dialog = test::DialogWith(rig, "Use Soldiers");
                ASSERT_NE(dialog, nullptr);
                EXPECT_NE(dialog->text.find("Fund the Rapid Evacuation initiative"), std::string::npos) << dialog->text;
            },
            30, 3000 },
        { "not after three", "eruption_use_soldiers",
            [&](ScriptedEventsRig& rig) {
                active(rig);
                rig.Region().eruption_num_zones_total = 3;
            },
            false, nullptr, nullptr, nullptr, {}, 30, 3000 },
        { "not once the evacuation initiative is funded", "eruption_use_soldiers",
            [&](ScriptedEventsRig& rig) {
                active(rig);
                Apply(test::JoinCard(rig, kCard), "eruption_fast_move");
                // Nine eruptions are far above the four required, so the silence comes from the
                // funded initiative and not from too low a total.
                rig.Region().eruption_num_zones_total = 9;
            },
            false, nullptr, nullptr, nullptr, {}, 30, 3000 },
        { "the ash feeds the farms after four eruptions", "eruption_farms",
            [&](ScriptedEventsRig& rig) {
                active(rig);
                rig.Region().eruption_num_zones_total = 4;
                // Starting from a known 0.5, the check can expect exactly 0.6 after the event,
                // whatever value the region was launched with.
                rig.Region().rural_civilian_terrain_mod = 0.5f;
            },
            true, "Farmers Celebrate Increased Crop Yields", "rural", nullptr,
            [](ScriptedEventsRig& rig) { EXPECT_FLOAT_EQ(rig.Region().rural_civilian_terrain_mod, 0.6f); }, 30, 20000 },
        { "not after three", "eruption_farms",
            [&](ScriptedEventsRig& rig) {
                active(rig);
                rig.Region().eruption_num_zones_total = 3;
            },
            false, nullptr, nullptr, nullptr, {}, 30, 3000 },
    };
    for (const EventCase& c : cases)
        test::RunEventCase(c, EruptionLaunch());
}

} // namespace
} // namespace korvun
