/*
 * Checks the soldier events by arranging a fixture world, running firing passes by hand and
 * reading back firing counts, dialogs, counters and log. Most cases are rows of one table that
 * RunScriptedEventCases plays on a fresh rig each: arrange, then trigger if the row names one,
 * then one pass. Events that fire by chance are driven to their firing inside arrange, so the
 * runner's own pass comes after it. The tests below the table build their own rigs, for outcomes
 * that need repeated firings, a captured log or another partner.
 */
#include "game/events/GameEvents.h"

#include "game/tokens/SoldierKinds.h"
#include "game/tokens/WorldTokens.h"

#include "tests/game/events/ScriptedEventsRig.h"
#include "tests/support/LogCapture.h"

#include "game/app/tables/Partner.h"

#include "foundation/data/Locale.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace korvun {
namespace {

using game::ZoneController;
using game::ZoneSimulate;
using test::ScriptedEventCase;
using test::ScriptedEventsRig;

/// No soldiers, fights or insurgents anywhere.
void QuietEveryZone(ScriptedEventsRig& rig)
{
    // Only per-zone figures are reset. Region totals such as total_soldiers and rebel_rebel keep
    // their fixture values, so a case that depends on them sets them itself.
    for (ZoneController* zone : rig.fixture.world->zones) {
        ZoneSimulate& s = zone->local();
        s.num_int_soldiers = s.num_nat_soldiers = 0;
        s.fight_active = false;
        s.fight_losing_streak = 0;
        s.fight_progress = 0.5f;
        s.int_soldier_resentment_impact = 0.0f;
        s.rebel_rebel = s.rebel_rebel_traveling = 0;
    }
}

/// A battle going badly in Delta for that many turns, Delta tagged only with the tags given.
void LosingIn(ScriptedEventsRig& rig, int32_t turns, std::vector<std::string> tags)
{
    // Quieting must come first: it zeroes the losing streak and puts progress back to 0.5 in Delta
    // too, so running it later would undo the battle. Afterwards Delta is the one zone with a
    // streak.
    QuietEveryZone(rig);
    ZoneSimulate& s = rig.Zone("Delta").local();
    s.fight_losing_streak = turns;
    s.fight_progress = 0.05f;
    // Replaces the fixture's own tags instead of adding to them, so an empty list leaves Delta
    // with none.
    rig.Zone("Delta").tags = std::move(tags);
}

/// Passes with only that event asked until it fires (its chances drawn afresh each pass).
void PassUntilFired(ScriptedEventsRig& rig, const std::string& ident, int32_t passes = 300)
{
    // The turns run 31, 32 and so on, ending at 330 for 300 passes and at 130 for 100. Rows that
    // use this helper give the runner a later turn (400 or 200), so its own pass does not move the
    // clock back. Running out of passes reports nothing here; the caller has to check the event
    // count.
    for (int32_t pass = 0; pass < passes && rig.events.EventCount(ident) == 0; ++pass)
        rig.PassOnly(ident, 31 + pass);
}

// Puts a real coalition token in the zone and returns it so that a case can set its
// withdraw_timer. It leaves the zone's num_int_soldiers alone; cases that need the soldier counted
// set that themselves.
game::IntSoldier& StandCoalitionSoldier(ScriptedEventsRig& rig, const std::string& zone)
{
    auto* tokens = rig.fixture.world->tokens;
    if (tokens == nullptr) tokens = &rig.fixture.world->GetEntity().Add<game::WorldTokens>();
    ZoneController& into = rig.Zone(zone);
    auto* soldier = tokens->SpawnToken<game::IntSoldier>(into, into.position(), game::IntSoldier::kTemplatePath, true);
    // The ASSERT macros return without a value, so they cannot be used in a function that returns
    // a reference. The throw ends the case instead.
    if (soldier == nullptr) throw std::runtime_error("no coalition soldier");
    return *soldier;
}

// Many rows come in pairs on either side of a limit, with the second row expecting silence: 14 and
// 13 losing turns, 2 and 3 soldiers, 20 and 21 on the withdraw timer, 2 and 1 moves. When changing
// a limit, move both rows.
TEST(SoldierEventsTest, EachEventFiresOnItsConditionsOrTriggerAndShowsItsDialog)
{
    const std::vector<ScriptedEventCase> cases {
        { "retreats", "soldier_retreat_tip", [](ScriptedEventsRig& rig) { rig.Region().soldier_retreat_count = 3; },
            nullptr, nullptr, "Insurgents strengthened when your soldiers retreat", "rebelsymbol" },
        { "a long losing battle in the mountains", "soldier_lose_streak",
            [](ScriptedEventsRig& rig) {
                // Fourteen turns is the shortest streak shown to fire. The firing happens here in
                // arrange, and the runner then expects the count to be exactly 1, so its extra
                // pass at turn 400 must not add another.
                LosingIn(rig, 14, { "mountain" });
                PassUntilFired(rig, "soldier_lose_streak");
            },
            nullptr, "Delta", "Help needed in mountains of {zone}", "soldiersfighting", nullptr, 400 },
        { "a losing battle not long enough", "soldier_lose_streak",
            [](ScriptedEventsRig& rig) {
                // One turn short of the limit. A single silent pass would prove little for an
                // event that depends on chance, so it gets 100 tries.
                LosingIn(rig, 13, { "mountain" });
                PassUntilFired(rig, "soldier_lose_streak", 100);
            },
            nullptr, nullptr, nullptr, nullptr, nullptr, 400 },
        { "a very long losing battle without intel", "soldier_bad_lose_streak",
            [](ScriptedEventsRig& rig) {
                // No terrain tags are needed for this event, unlike soldier_lose_streak. Intel is
                // switched off because the check looks for the drones hint in the text.
                LosingIn(rig, 35, {});
                rig.Zone("Delta").local().full_intel = false;
                PassUntilFired(rig, "soldier_bad_lose_streak");
            },
            nullptr, "Delta", "Soldiers need help to win in {zone}", "soldiersfighting",
            [](ScriptedEventsRig& rig) {
                const std::string title
                    = ScriptedEventsRig::Expected("Soldiers need help to win in {zone}", &rig.Zone("Delta"));
                EXPECT_NE(rig.Dialog(title)->text.find("drones"), std::string::npos);
            },
            400 },
        { "too few soldiers for a strong insurgency", "need_more_soldiers",
            [](ScriptedEventsRig& rig) {
                // The figures are set on the region, not on zones, and the event answers in a
                // single pass. The next row differs only in having 3 soldiers instead of 2, which
                // pins the limit between them.
                rig.Region().num_zone_rebel_control = 4;
                rig.Region().rebel_rebel = 15;
                rig.Region().total_soldiers = 2;
            },
            nullptr, nullptr, "More Soldiers needed to fight Insurgents", "intsoldiers",
            [](ScriptedEventsRig& rig) {
                EXPECT_EQ(rig.Dialog("More Soldiers needed to fight Insurgents")->text,
                    "Use Military Deployment Initiatives to deploy more soldiers. Remember, National (green) soldiers "
                    "take much longer to train than Coalition (blue) soldiers.");
            } },
        { "three soldiers are enough", "need_more_soldiers",
            [](ScriptedEventsRig& rig) {
                rig.Region().num_zone_rebel_control = 4;
                rig.Region().rebel_rebel = 15;
                rig.Region().total_soldiers = 3;
            } },
        { "foreign soldiers resented", "soldier_resentment_warning",
            [](ScriptedEventsRig& rig) {
                QuietEveryZone(rig);
                // With every other zone quieted, Bravo is the only one with foreign soldiers and
                // resentment, so the dialog has to name it. Expected fills in {zone} alone and
                // leaves {int_partner} to the locale.
                rig.Zone("Bravo").local().num_int_soldiers = 1;
                rig.Zone("Bravo").local().int_soldier_resentment_impact = 0.9f;
            },
            nullptr, "Bravo", "Locals in {zone} angry about {int_partner} soldiers", "intsoldiers" },
        { "the coalition's time running out", "int_soldier_maintenance_start",
            [](ScriptedEventsRig& rig) {
                QuietEveryZone(rig);
                // A timer of 20 still counts as leaving soon; the next row's 21 does not. The
                // zone's count must be set as well, as a later row shows. The closing true in this
                // row makes the runner expect a dialog that points at no zone.
                StandCoalitionSoldier(rig, "Charlie").withdraw_timer = 20.0f;
                rig.Zone("Charlie").local().num_int_soldiers = 1;
            },
            nullptr, "Charlie", "{int_partner} soldier deployment over soon", "intsoldiers", nullptr, 30, true },
        { "the coalition staying long", "int_soldier_maintenance_start",
            [](ScriptedEventsRig& rig) {
                QuietEveryZone(rig);
                StandCoalitionSoldier(rig, "Charlie").withdraw_timer = 21.0f;
                rig.Zone("Charlie").local().num_int_soldiers = 1;
            } },
        { "the coalition leaving one zone soon and staying long in the zone before it", "int_soldier_maintenance_start",
            [](ScriptedEventsRig& rig) {
                // Guards against a search that stops at the first zone holding coalition soldiers:
                // Alpha's 21 alone would keep the event silent, and Charlie's 20 must still be
                // found.
                QuietEveryZone(rig);
                StandCoalitionSoldier(rig, "Alpha").withdraw_timer = 21.0f;
                rig.Zone("Alpha").local().num_int_soldiers = 1;
                StandCoalitionSoldier(rig, "Charlie").withdraw_timer = 20.0f;
                rig.Zone("Charlie").local().num_int_soldiers = 1;
            },
            nullptr, "Charlie", "{int_partner} soldier deployment over soon", "intsoldiers", nullptr, 30, true },
        { "a leaving coalition soldier its zone does not count", "int_soldier_maintenance_start",
            [](ScriptedEventsRig& rig) {
                // The timer is low enough, but num_int_soldiers stays 0 after quieting, so the
                // token alone must not fire the event.
                QuietEveryZone(rig);
                StandCoalitionSoldier(rig, "Charlie").withdraw_timer = 20.0f;
            } },
        { "two moves into occupied zones", "soldier_per_zone_tip",
            [](ScriptedEventsRig& rig) { rig.fixture.world->counters.SetItem("one_soldier_per_zone", 2); }, nullptr,
            nullptr, "Tip: One Soldier group per zone", "natsoldiers",
            [](ScriptedEventsRig& rig) { EXPECT_EQ(rig.fixture.world->counters.Item("one_soldier_per_zone"), 0); } },
        { "one move into an occupied zone", "soldier_per_zone_tip",
            [](ScriptedEventsRig& rig) { rig.fixture.world->counters.SetItem("one_soldier_per_zone", 1); } },
        { "a unit stays idle", "inactive_soldier", [](ScriptedEventsRig& rig) { StandCoalitionSoldier(rig, "Alpha"); },
            "SoldierReminder", "Alpha", test::kTitleOfTheCase, nullptr,
            [](ScriptedEventsRig& rig) {
                // This title uses the positional {0}, which Expected does not fill, so the row
                // passes kTitleOfTheCase and looks up its dialog here.
                const game::EventDialog* dialog = rig.Dialog(korvun::engine::Locale::Text(
                    "Soldier awaiting orders in {0}", rig.Zone("Alpha").local().real_zone_name));
                ASSERT_NE(dialog, nullptr);
                EXPECT_EQ(dialog->text, "A Soldier unit is idle. Drag it to a different zone to deploy there");
                EXPECT_EQ(dialog->zone, &rig.Zone("Alpha"));
            } },
        { "a soldier deployed", "soldier_deploy_ready",
            [](ScriptedEventsRig& rig) {
                QuietEveryZone(rig);
                rig.Zone("Echo").local().num_nat_soldiers = 1;
            },
            nullptr, "Echo", "Tip: Soldier deployed in {zone}", "intsoldiers" },
        { "no soldier deployed anywhere", "soldier_deploy_ready", [](ScriptedEventsRig& rig) { QuietEveryZone(rig); } },
        { "the first fight after the first deployment", "soldier_first_fight",
            [](ScriptedEventsRig& rig) {
                QuietEveryZone(rig);
                rig.Zone("Echo").local().num_nat_soldiers = 1;
                // The fight tip needs the deployment tip to have fired before it, at turn 30,
                // ahead of the passes from turn 31. The soldier is then removed and the fight
                // started in Foxtrot, so the dialog must follow the fight and not the earlier
                // deployment in Echo.
                rig.PassOnly("soldier_deploy_ready");
                rig.Zone("Echo").local().num_nat_soldiers = 0;
                rig.Zone("Foxtrot").local().fight_active = true;
                PassUntilFired(rig, "soldier_first_fight", 100);
            },
            nullptr, "Foxtrot", "Insurgents engaged in {zone}", "soldiersfighting", nullptr, 200 },
        { "no first-fight tip while no zone fights after the first deployment", "soldier_first_fight",
            [](ScriptedEventsRig& rig) {
                QuietEveryZone(rig);
                rig.Zone("Echo").local().num_nat_soldiers = 1;
                rig.PassOnly("soldier_deploy_ready");
                for (ZoneController* zone : rig.fixture.world->zones)
                    zone->local().fight_active = false;
                PassUntilFired(rig, "soldier_first_fight", 100);
            },
            nullptr, nullptr, nullptr, nullptr, nullptr, 200 },
        { "no first-fight tip before a deployment", "soldier_first_fight",
            [](ScriptedEventsRig& rig) {
                QuietEveryZone(rig);
                // A fight is under way but soldier_deploy_ready has never fired, which alone must
                // hold the tip back for all 100 passes.
                rig.Zone("Foxtrot").local().fight_active = true;
                PassUntilFired(rig, "soldier_first_fight", 100);
            },
            nullptr, nullptr, nullptr, nullptr, nullptr, 200 },
        { "a trained soldier waits", "soldier_ready_to_deploy",
            [](ScriptedEventsRig& rig) { rig.Region().total_soldiers = 1; }, "SoldierReadyDeploy", nullptr,
            "Soldier ready to deploy", "intsoldiers" },
        { "deploying is required", "soldier_force_pause",
            [](ScriptedEventsRig& rig) { rig.Region().total_soldiers = 0; }, "SoldierForcePause", nullptr,
            "Soldier deployment required", "intsoldiers",
            [](ScriptedEventsRig& rig) {
                EXPECT_EQ(rig.Dialog("Soldier deployment required")->text,
                    "You need to deploy your Soldiers. To deploy them, drag the Soldier deployment token (on the left "
                    "of the screen) to a zone");
            } },
        { "no force pause with a soldier on the map", "soldier_force_pause",
            [](ScriptedEventsRig& rig) { rig.Region().total_soldiers = 1; }, "SoldierForcePause" },
        { "training under way", "soldier_training", nullptr, "SoldierTraining", nullptr,
            "Tip: Soldier training on left of screen", "intsoldiers" },
        { "too many trainees", "soldier_training_penalty", nullptr, "soldier_training_penalty", nullptr,
            "Warning - soldier training slowing", "intsoldiers" },
        { "training explained", "explain_training",
            [](ScriptedEventsRig& rig) {
                // Arrange runs before the runner's trigger, so soldier_training has had its pass
                // by the time ExplainTraining is triggered.
                rig.Region().total_soldiers = 0;
                rig.events.Trigger("SoldierTraining");
                rig.PassOnly("soldier_training");
            },
            "ExplainTraining", nullptr, "Soldiers in training", "intsoldiers" },
    };
    test::RunScriptedEventCases(cases);
}

TEST(SoldierEventsTest, AFarmlandTownPicksTheFarmlandTitleTwiceAsOftenAsTheStreets)
{
    ScriptedEventsRig rig;
    LosingIn(rig, 20, { "farmland", "town" });
    const std::string name = rig.Zone("Delta").local().real_zone_name;
    int32_t farmland = 0, streets = 0, turn = 31;
    for (int32_t firing = 0; firing < 600; ++firing) {
        BaseGameEvents::Bundle* bundle = rig.events.Find("soldier_lose_streak");
        ASSERT_NE(bundle, nullptr);
        // Taking the firing back lets the same event fire again on the same rig, and clearing the
        // dialogs makes the size check below count this round only. The turn keeps rising across
        // rounds.
        bundle->numfired = 0;
        rig.fixture.world->dialogs.clear();
        for (int32_t pass = 0; pass < 300 && bundle->numfired == 0; ++pass)
            rig.PassOnly("soldier_lose_streak", turn++);
        ASSERT_EQ(rig.fixture.world->dialogs.size(), 1u);
        const std::string& title = rig.fixture.world->dialogs.front().title;
        if (title == "Help needed in " + name) ++farmland;
        if (title == "Help needed in streets of " + name) ++streets;
    }
    // A sum of 600 rules out any third title. Two to one gives 600 * 2 / 3 = 400 farmland titles
    // with a standard deviation of about 11.5, so the margin of 60 is over five deviations wide,
    // while an even split near 300 would fail the lower bound.
    EXPECT_EQ(farmland + streets, 600);
    EXPECT_GT(farmland, 340) << "expected about 400";
    EXPECT_LT(farmland, 460) << "expected about 400";
}

TEST(SoldierEventsTest, AZoneWithoutTerrainTagsLosesItsBattleWithoutADialog)
{
    ScriptedEventsRig rig;
    // The tag matches no terrain title, so the event uses up its firing without showing anything.
    // Counting by picture keeps unrelated dialogs out of the result.
    LosingIn(rig, 20, { "lip" });
    PassUntilFired(rig, "soldier_lose_streak");
    EXPECT_EQ(rig.events.EventCount("soldier_lose_streak"), 1) << "the firing counts";
    const auto& dialogs = rig.fixture.world->dialogs;
    EXPECT_EQ(std::count_if(dialogs.begin(), dialogs.end(),
                  [](const game::EventDialog& d) { return d.image == "soldiersfighting"; }),
        0);
}

TEST(SoldierEventsTest, TheUnreachableZoneTipComesAtMostThreeTimesAGame)
{
    ScriptedEventsRig rig;
    int32_t shown = 0;
    for (int32_t refusal = 0; refusal < 6; ++refusal) {
        // Showing the tip sets this counter back to 0, so each refusal has to raise it to 2 again
        // and trigger the event anew. Six refusals go well past the cap of three.
        rig.fixture.world->counters.SetItem("generic_unreachable_zone_tip", 2);
        rig.events.Trigger("generic_unreachable_zone_tip", &rig.Zone("Charlie"));
        const size_t before = rig.fixture.world->dialogs.size();
        rig.PassOnly("generic_unreachable_zone_tip", 50 + refusal);
        if (rig.fixture.world->dialogs.size() > before) {
            ++shown;
            EXPECT_EQ(rig.fixture.world->dialogs.back().title,
                ScriptedEventsRig::Expected("Tip: Unable to travel to {zone}", &rig.Zone("Charlie")));
            EXPECT_EQ(rig.fixture.world->counters.Item("generic_unreachable_zone_tip"), 0);
            // Holds after the third showing too: the event goes on waiting, and the cap shows in
            // the separate _fired counter checked at the end.
            EXPECT_TRUE(rig.Waiting("generic_unreachable_zone_tip")) << "re-armed for the next refusal";
        }
    }
    EXPECT_EQ(shown, 3);
    EXPECT_EQ(rig.fixture.world->counters.Item("generic_unreachable_zone_tip_fired"), 3);
}

TEST(SoldierEventsTest, AnIdleSoldierThatMovedOnIsLoggedNotShown)
{
    test_support::LogCapture log;
    ScriptedEventsRig rig;
    // No soldier was placed in Bravo, which stands for one that left between the reminder and the
    // pass. The table's idle row places one in Alpha first and gets the dialog.
    rig.events.Trigger("SoldierReminder", &rig.Zone("Bravo"));
    const size_t before = rig.fixture.world->dialogs.size();
    rig.PassOnly("inactive_soldier");
    EXPECT_EQ(rig.fixture.world->dialogs.size(), before);
    EXPECT_TRUE(log.Contains("Warning",
        "Attmpted to fire SoldierReminder event in zone " + rig.Zone("Bravo").local().real_zone_name
            + " but soldier was null, perhaps the soldier has been moved?"));
}

TEST(SoldierEventsTest, TheBillionaireNeverGetsTheFirstFightTip)
{
    // The partner has to come in with the launch data, because the rig registers its events while
    // it is being constructed. The second check shows that the other soldier events are not
    // dropped along with the tip.
    ScriptedEventsRig rig(game::test::FixtureLaunch(1, &game::Partner::Billionaire()));
    EXPECT_FALSE(rig.Registered("soldier_first_fight"));
    EXPECT_TRUE(rig.Registered("soldier_deploy_ready"));
}

} // namespace
} // namespace korvun
