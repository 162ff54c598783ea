/*
 * Tests the events raised by what people in a zone are concerned about, together with the
 * insurgency news around them. The helpers first quiet the whole world and then prepare one zone,
 * so that an answer can be traced to it. The first test is a table run by
 * test::RunScriptedEventCases; the later ones repeat single events with PassOnly, since some of
 * them fire by chance. Events build on each other: ignoring_zone_priority opens the way for the
 * prediction, and unmet_concern_rebel_spawn for its explanation and, through numfired, for the
 * news of uprisings.
 */
#include "game/events/GameEvents.h"

#include "game/world/WorldEvents.h"
#include "game/zoneprojects/LocalActions.h"
#include "game/zoneprojects/ZoneActions.h"

#include "tests/game/events/ScriptedEventsRig.h"

#include "foundation/data/Locale.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvun {
namespace {

using game::ZoneController;
using game::ZoneSimulate;
using test::ScriptedEventCase;
using test::ScriptedEventsRig;

std::shared_ptr<game::LaunchData> MegaBrutalLaunch()
{
    // The argument 3 gives the launch under which mega_brutal_rebel_surge is registered; a rig
    // built without launch data does not have that event.
    return game::test::FixtureLaunch(3);
}

/// Every zone unknown and its concern quiet, so that only the zones a case prepares can answer.
void QuietEveryZone(ScriptedEventsRig& rig)
{
    // Only the fields below are reset. Stability, local_autospawn, r2rr and the region's values
    // stay as they were, so a case that depends on them has to set them itself.
    for (ZoneController* zone : rig.fixture.world->zones) {
        ZoneSimulate& s = zone->local();
        s.full_intel = false;
        s.rebels_present = false;
        s.zone_rebel_control = false;
        s.zone_gov_control = false;
        s.fight_active = false;
        s.priority_modifer = 0.0f;
        s.gov_perception = 0.0f;
        s.num_int_soldiers = s.num_nat_soldiers = 0;
        s.num_forts = 0;
        s.has_militairy_hq = false;
        s.has_tank = false;
    }
}

/// The zone known and calm, its people asking for health care with that weight of concern.
void ConcernIn(ScriptedEventsRig& rig, const std::string& ident, float concern, float stability = 0.5f)
{
    // This also clears the zone named by ident, so it must come before that zone's own values are
    // set.
    QuietEveryZone(rig);
    game::projects::ZoneActions* projects = game::projects::ZoneActions::AddTo(*rig.fixture.world);
    // A failed ASSERT returns from this helper only, and the calling test goes on with a zone that
    // was not prepared.
    ASSERT_NE(projects, nullptr);
    ZoneController& zone = rig.Zone(ident);
    game::projects::LocalActions& local = projects->Of(zone);
    // Points at the priority inside the same LocalActions object, the one whose name HealthConcern
    // reads for the expected titles.
    local.active_priority = &local.priority_health;
    ZoneSimulate& s = zone.local();
    s.full_intel = true;
    // The modifier is held at 1, so the weight of the concern varies through gov_perception alone.
    s.priority_modifer = 1.0f;
    s.gov_perception = concern;
    s.stability = stability;
}

std::string HealthConcern(ScriptedEventsRig& rig, const std::string& zone)
{
    // Takes the concern's name from the zone's own data and through the locale, so the expected
    // titles follow the text the game would show. The world must have its ZoneActions by now; in
    // the cases here ConcernIn adds them.
    return korvun::engine::Locale::Text(
        game::projects::ZoneActions::Of(*rig.fixture.world)->Of(rig.Zone(zone)).priority_health.name);
}

TEST(ZoneConcernEventsTest, EachEventFiresOnItsConditionsOrTriggerAndShowsItsDialog)
{
    // Cases that must stay quiet end after their preparation and name no dialog. Where the title
    // contains the concern's name, the row holds test::kTitleOfTheCase and the check compares the
    // full title itself.
    const std::vector<ScriptedEventCase> cases {
        { "tanks among civilians", "tank_annoying_people",
            [](ScriptedEventsRig& rig) {
                QuietEveryZone(rig);
                ZoneSimulate& s = rig.Zone("Delta").local();
                s.full_intel = true;
                s.num_int_soldiers = 1;
                s.has_tank = true;
                s.local_soldier_preparedness = 1.0f;
                rig.Region().tank_support = false;
                // Stops at the first firing, so the event is not raised again. At a chance of 0.1
                // a pass, 300 misses in a row have odds of about 2 in 100 trillion.
                for (int pass = 0; pass < 300 && rig.events.EventCount("tank_annoying_people") == 0; ++pass)
                    rig.PassOnly("tank_annoying_people", 31 + pass); // the 0.1 chance
            },
            nullptr, "Delta", "Tanks in {zone} reducing Support level", "tank", nullptr, 400 },
        { "tanks beside a fort", "tank_annoying_people",
            [](ScriptedEventsRig& rig) {
                QuietEveryZone(rig);
                ZoneSimulate& s = rig.Zone("Delta").local();
                s.full_intel = true;
                s.num_int_soldiers = 1;
                s.has_tank = true;
                s.local_soldier_preparedness = 1.0f;
                s.num_forts = 1;
                // All 200 passes run, because one silent pass would prove little: without the
                // fort, a chance of 0.1 would leave 200 passes silent less than once in a billion
                // runs.
                for (int pass = 0; pass < 200; ++pass)
                    rig.PassOnly("tank_annoying_people", 31 + pass);
            } },
        { "a concern ignored", "ignoring_zone_priority", [](ScriptedEventsRig& rig) { ConcernIn(rig, "Bravo", 9.0f); },
            nullptr, "Bravo", test::kTitleOfTheCase, nullptr,
            [](ScriptedEventsRig& rig) {
                EXPECT_EQ(rig.events.EventCount("ignoring_zone_priority"), 1) << "certain the first time";
                const std::string title = "Significant concern over lack of " + HealthConcern(rig, "Bravo");
                const game::EventDialog* dialog = rig.Dialog(title);
                ASSERT_NE(dialog, nullptr) << title;
                EXPECT_EQ(dialog->image, "newintel");
                EXPECT_EQ(dialog->zone, &rig.Zone("Bravo"));
            } },
        { "a concern too light to be ignored", "ignoring_zone_priority",
            [](ScriptedEventsRig& rig) { ConcernIn(rig, "Bravo", 8.0f); } },
        { "the concern predicted to grow", "zone_priority_predict_warning",
            [](ScriptedEventsRig& rig) {
                ConcernIn(rig, "Charlie", 9.0f);
                // The prediction depends on this event having fired. The later case without this
                // step expects no prediction.
                rig.FireFirst("ignoring_zone_priority");
                rig.Region().auth_change_no_progress = 0.5f;
            },
            nullptr, "Charlie", test::kTitleOfTheCase, nullptr,
            [](ScriptedEventsRig& rig) {
                EXPECT_EQ(rig.events.EventCount("zone_priority_predict_warning"), 1);
                // Both events use the same title, so a search by title could find the earlier
                // dialog. The last one is taken instead, and its image tells it from the
                // "newintel" of the first.
                const game::EventDialog& dialog = rig.fixture.world->dialogs.back();
                EXPECT_EQ(dialog.image, "authority");
                EXPECT_EQ(dialog.title, "Significant concern over lack of " + HealthConcern(rig, "Charlie"));
            } },
        { "no prediction before a concern was ignored", "zone_priority_predict_warning",
            [](ScriptedEventsRig& rig) {
                ConcernIn(rig, "Charlie", 9.0f, 1.0f);
                rig.Region().auth_change_no_progress = 5.0f;
            } },
        { "the concern tip", "zone_priority_tip", [](ScriptedEventsRig& rig) { ConcernIn(rig, "Alpha", 6.0f); },
            nullptr, "Alpha", test::kTitleOfTheCase, nullptr,
            [](ScriptedEventsRig& rig) {
                EXPECT_EQ(rig.events.EventCount("zone_priority_tip"), 1);
                const game::EventDialog* dialog = rig.Dialog("Concern over lack of " + HealthConcern(rig, "Alpha"));
                ASSERT_NE(dialog, nullptr);
                EXPECT_EQ(dialog->image, "news_onsite");
            } },
        { "an unmet concern explained", "unmet_concern_rebel_spawn_explain",
            [](ScriptedEventsRig& rig) { ConcernIn(rig, "Delta", 9.0f); }, "unmet_concern_rebel_spawn_explain", "Delta",
            test::kTitleOfTheCase, nullptr,
            [](ScriptedEventsRig& rig) {
                const game::EventDialog* dialog
                    = rig.Dialog("Violent protests over lack of " + HealthConcern(rig, "Delta"));
                ASSERT_NE(dialog, nullptr);
                EXPECT_EQ(dialog->image, "protest");
            } },
        { "uprisings over unmet concerns", "unmet_concern_rebel_spawn_major",
            [](ScriptedEventsRig& rig) {
                BaseGameEvents::Bundle* spawns = rig.events.Find("unmet_concern_rebel_spawn");
                ASSERT_NE(spawns, nullptr);
                // Writes the count directly, as eight real spawns would each have to wait for
                // their chance. Eight is the first count that makes the news; the case below stays
                // at seven.
                spawns->numfired = 8;
            },
            nullptr, nullptr, "Insurgent uprising over unmet concerns", "protest" },
        { "seven uprisings are not yet news", "unmet_concern_rebel_spawn_major",
            [](ScriptedEventsRig& rig) { rig.events.Find("unmet_concern_rebel_spawn")->numfired = 7; } },
        { "soldiers sent in before the insurgency", "rebel_precontrol_damage_invasionshock", nullptr,
            "invasion_shock_damaged", "Foxtrot", "Local anger at soldier movement in {zone}", "rebelcamp" },
        { "a town held long", "insurgent_city_purge_warning",
            [](ScriptedEventsRig& rig) {
                rig.Region().rebel_city_control_penalty = true;
                rig.Region().insurgency_started = true;
                // Clears rebel control everywhere first, so that Bravo is the one zone the warning
                // can be about.
                for (ZoneController* zone : rig.fixture.world->zones)
                    zone->local().zone_rebel_control = false;
                ZoneController& town = rig.Zone("Bravo");
                // The warning concerns urban areas, so this guards the case against a fixture map
                // in which Bravo is no longer a town.
                ASSERT_EQ(town.core_zone_type, game::CoreZoneType::Urban);
                town.local().zone_rebel_control = true;
                town.local().time_zone_rebel_control = 13.0f;
            },
            nullptr, "Bravo", "Destruction in urban areas", "rebelfighting" },
        { "no peace to be had", "no_peace_narrative_explain",
            [](ScriptedEventsRig& rig) {
                rig.Region().disable_peace = true;
                // With peace disabled, the delay decides: at 0 the explanation comes, while the
                // next case keeps it at 3 and expects nothing.
                rig.Region().taliban_contact_delay = 0.0f;
            },
            nullptr, nullptr, "Peace not possible", "rebelsymbol" },
        { "peace disabled while contact is still delayed", "no_peace_narrative_explain",
            [](ScriptedEventsRig& rig) {
                rig.Region().disable_peace = true;
                rig.Region().taliban_contact_delay = 3.0f;
                rig.Region().taliban_open_to_peace = false;
            } },
    };
    test::RunScriptedEventCases(cases);
}

TEST(ZoneConcernEventsTest, IgnoredConcernsWarnEverMoreRarely)
{
    ScriptedEventsRig rig;
    ConcernIn(rig, "Bravo", 9.0f);
    rig.PassOnly("ignoring_zone_priority", 100);
    ASSERT_EQ(rig.events.EventCount("ignoring_zone_priority"), 1);
    // Turn 139 is 39 turns after the first warning, one short of the 40 required.
    rig.PassOnly("ignoring_zone_priority", 139);
    EXPECT_EQ(rig.events.EventCount("ignoring_zone_priority"), 1) << "40 turns apart at least";
    // The second warning comes with chance 1/3, the third with 1/5: over many passes both come, more slowly.
    int32_t turn = 140;
    // Each pass moves on 40 turns, so the spacing is met every time and only the chance is left.
    // On average the second warning takes 3 passes and the third 5 more, far below the 400
    // allowed.
    for (int pass = 0; pass < 400 && rig.events.EventCount("ignoring_zone_priority") < 3; ++pass, turn += 40)
        rig.PassOnly("ignoring_zone_priority", turn);
    EXPECT_EQ(rig.events.EventCount("ignoring_zone_priority"), 3);
}

TEST(ZoneConcernEventsTest, AStrongUnmetConcernRaisesInsurgentsAndExplainsItselfOnceInThatZone)
{
    // The two values lie on either side of 0.8: with 0.79 no insurgents may appear in any pass,
    // with 1.0 they must.
    for (const float concern : { 0.79f, 1.0f }) {
        SCOPED_TRACE(concern);
        ScriptedEventsRig rig;
        ConcernIn(rig, "Delta", 9.0f);
        // Puts every zone under government control and then releases Delta alone, which leaves it
        // as the zone for the spawn.
        for (ZoneController* zone : rig.fixture.world->zones)
            zone->local().zone_gov_control = true;
        ZoneSimulate& delta = rig.Zone("Delta").local();
        delta.zone_gov_control = false;
        // Replaces the modifier of 1 that ConcernIn has set, so this line must stay after that
        // call.
        delta.priority_modifer = concern;
        delta.r2rr = 0.0f;
        rig.Region().rebel_unmet_concern_spawn = 2;
        rig.Region().insurgency_started = true;
        const bool fired = [&] {
            // The count is read before each pass, and the pass itself runs in the loop's step, so
            // the first one is at turn 100 + 18 = 118. The return below the loop reads the count
            // once more, for the thousandth pass.
            for (int pass = 0; pass < 1000; ++pass, rig.PassOnly("unmet_concern_rebel_spawn", 100 + 18 * pass))
                if (rig.events.EventCount("unmet_concern_rebel_spawn") > 0) return true;
            return rig.events.EventCount("unmet_concern_rebel_spawn") > 0;
        }();
        if (concern < 0.8f) {
            EXPECT_FALSE(fired);
            continue;
        }
        ASSERT_TRUE(fired) << "chance 0.05 a pass";
        // The loop stopped at the first firing, so r2rr has grown once, from 0 by the
        // rebel_unmet_concern_spawn of 2.
        EXPECT_FLOAT_EQ(delta.r2rr, 2.0f);
        EXPECT_TRUE(delta.rebel_visual_spawn_activity);
        ASSERT_NE(rig.events.Find("unmet_concern_rebel_spawn_explain"), nullptr) << "released by the spawn";
        // The explanation is tied to the zone of the spawn, and not to whichever zone would answer
        // first.
        EXPECT_EQ(rig.events.Find("unmet_concern_rebel_spawn_explain")->zone, &rig.Zone("Delta"));
    }
}

/// A mega-brutal game near its end, the insurgency under way.
void NearTheEnd(ScriptedEventsRig& rig, float stability)
{
    game::WorldSimulation& region = rig.Region();
    region.insurgency_started = true;
    region.stability_perc = stability;
    region.negotiation_peace_perc = 0.0f;
    region.peace_complete = region.control_point_victory = region.peace_victory_override = false;
    // The strength of the attack depends on this number: max(6 - 2, 1) = 4 extra spawns.
    region.num_zone_rebel_control = 2;
}

TEST(ZoneConcernEventsTest, AMegaBrutalGameNearItsEndSuffersADesperateAttack)
{
    ScriptedEventsRig plain;
    EXPECT_FALSE(plain.Registered("mega_brutal_rebel_surge")) << "only on mega brutal";

    ScriptedEventsRig rig(MegaBrutalLaunch());
    ASSERT_TRUE(rig.Registered("mega_brutal_rebel_surge"));
    NearTheEnd(rig, 0.96f);
    // Must follow NearTheEnd, which sets it to 0. Even with the negotiations almost complete, a
    // stability of 0.96 has to keep the event quiet.
    rig.Region().negotiation_peace_perc = 0.99f;
    rig.PassOnly("mega_brutal_rebel_surge");
    EXPECT_EQ(rig.events.EventCount("mega_brutal_rebel_surge"), 0) << "never above 95% stability";

    QuietEveryZone(rig);
    std::vector<int32_t> spawns;
    // Taken before the attack and in the order of world->zones. The later lookup by zone->index
    // needs each zone's index to be its place in that order.
    for (ZoneController* zone : rig.fixture.world->zones)
        spawns.push_back(zone->local().local_autospawn);
    NearTheEnd(rig, 0.95f); // x = 1: certain
    rig.PassOnly("mega_brutal_rebel_surge");
    ASSERT_EQ(rig.events.EventCount("mega_brutal_rebel_surge"), 1);
    const game::EventDialog& dialog = rig.fixture.world->dialogs.back();
    ASSERT_NE(dialog.zone, nullptr);
    EXPECT_EQ(dialog.title, "Desperate Insurgent attack in " + dialog.zone->local().real_zone_name);
    // With the zones undefended, the attack goes to one with three to five connected neighbours,
    // but which of these is not fixed, so the checks follow the zone named in the dialog.
    EXPECT_GE(dialog.zone->numConnectedNeighbours, 3);
    EXPECT_LE(dialog.zone->numConnectedNeighbours, 5);
    EXPECT_EQ(dialog.zone->local().local_autospawn, spawns[static_cast<size_t>(dialog.zone->index)] + 4);
    EXPECT_TRUE(dialog.zone->local().force_rebels_visible);
}

TEST(ZoneConcernEventsTest, WithEveryZoneDefendedTheDesperateAttackFallsAnywhere)
{
    ScriptedEventsRig rig(MegaBrutalLaunch());
    QuietEveryZone(rig);
    // One soldier in each zone is enough to count as defended. QuietEveryZone removes soldiers, so
    // it has to run first.
    for (ZoneController* zone : rig.fixture.world->zones)
        zone->local().num_nat_soldiers = 1;
    NearTheEnd(rig, 0.95f);
    // Set after NearTheEnd, which would put it back to 2.
    rig.Region().num_zone_rebel_control = 9; // max(6 - 9, 1) = 1
    rig.PassOnly("mega_brutal_rebel_surge");
    ASSERT_EQ(rig.events.EventCount("mega_brutal_rebel_surge"), 1);
    // The neighbour range is not checked here: with no undefended zone left, the attack only has
    // to land somewhere.
    ASSERT_NE(rig.fixture.world->dialogs.back().zone, nullptr);
}

} // namespace
} // namespace korvun
