/*
 * Drives the scripted events of the dam and of other project sites against a fixture world and
 * compares dialogs, region values, convoys and news with what is expected. The first two tests
 * give tables of cases to a shared runner: a case names the event, a setup that bends the region,
 * a trigger with its zone, the expected title and image, and sometimes a further check. Another
 * test compares which events are registered on the two kinds of map. The convoy tests share a
 * fixture that levels the zones and region counters, then pass the dispatch event at chosen turns.
 * Setup must come before the pass, because the events judge the region as it stands then.
 */
#include "game/events/BaseGameDecisions.h"
#include "game/events/GameEvents.h"

#include "game/campaign/ScoreCard.h"
#include "game/decisions/GameDecisions.h"
#include "game/tokens/Convoy.h"
#include "game/tokens/Infrastructure.h"
#include "game/tokens/WorldTokens.h"
#include "game/world/WorldEvents.h"

#include "tests/game/events/ScriptedEventsRig.h"
#include "tests/support/LogCapture.h"

#include "game/app/tables/Launcher.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace korvun {
namespace {

using game::ScoreCard;
using game::ZoneController;
using test::ScriptedEventCase;
using test::ScriptedEventsRig;

// Selects the dam map. The case runner takes this as a function, while the map comparison and the
// convoy fixture call it themselves.
std::shared_ptr<game::LaunchData> DamLaunch()
{
    return game::test::FixtureLaunch(1, nullptr, game::Launcher::AzureDam());
}

/// The tag on that zone alone.
void TagOnly(ScriptedEventsRig& rig, const std::string& tag, const std::string& only)
{
    // The tag is stripped from all zones first, the chosen one included, so the push at the end
    // leaves exactly one copy even if that zone carried it already.
    for (ZoneController* zone : rig.fixture.world->zones) {
        auto& tags = zone->tags;
        tags.erase(std::remove(tags.begin(), tags.end(), tag), tags.end());
    }
    rig.Zone(only).tags.push_back(tag);
}

// Works against values a case stored before the event: with 100 money and 40 support stored, it
// wants 120 and 60. The authority change is compared with 10 outright, so the setup has to zero it
// first.
void ExpectCompletionReward(ScriptedEventsRig& rig, float money, float support)
{
    EXPECT_FLOAT_EQ(rig.Region().auth_change_other, 10.0f);
    EXPECT_FLOAT_EQ(rig.Region().dollar_currency, money + 20.0f);
    EXPECT_FLOAT_EQ(rig.Region().gov_perception_max, support + 20.0f);
}

void ExpectLoss(ScriptedEventsRig& rig, ScoreCard::CustomReason reason)
{
    const auto& card = rig.fixture.world->playerScoreCard;
    // The lines below dereference the card. A failed ASSERT returns from this helper alone; the
    // calling lambda carries on.
    ASSERT_NE(card, nullptr);
    EXPECT_FALSE(card->gameWin);
    EXPECT_EQ(card->turns_to_wait, 4);
    EXPECT_EQ(card->reason, reason);
}

TEST(InfrastructureEventsTest, TheDamEventsFireOnTheDamMap)
{
    // Static storage lets the lambdas below use these without a capture. The first case's setup
    // writes them and its check reads them, so the two must run in that order.
    static float money = 0.0f, support = 0.0f;
    const std::vector<ScriptedEventCase> cases {
        { "the dam restored", "dam_complete",
            [](ScriptedEventsRig& rig) {
                // Read before the event pays out, so the check measures a gain and does not depend
                // on the region's starting figures.
                money = rig.Region().dollar_currency;
                support = rig.Region().gov_perception_max;
                rig.Region().auth_change_other = 0.0f;
            },
            "dam_complete", "Delta", "Dam complete", "dam",
            [](ScriptedEventsRig& rig) { ExpectCompletionReward(rig, money, support); }, 30, true },
        { "the dam introduced at its site", "dam_intro", [](ScriptedEventsRig& rig) { TagOnly(rig, "lip", "Charlie"); },
            "dam_intro", nullptr, "Urgent: Restore the dam", "dam",
            [](ScriptedEventsRig& rig) { EXPECT_TRUE(rig.Region().dam_introduced); }, 30, false, "Charlie" },
        { "the dam breached before it was started", "dam_destroyed", nullptr, "dam_destroyed", "Delta",
            "Warning: dam breached!", "dam_destroyed",
            [](ScriptedEventsRig& rig) { ExpectLoss(rig, ScoreCard::CustomReason::DamDestroyedNotStarted); } },
        { "decay while work has begun", "crack_in_dam",
            [](ScriptedEventsRig& rig) {
                // Enough decay to be reported; the "little decay" case below sets 0.01 and names
                // no dialog.
                rig.Region().dam_damage_decay_total = 0.02f;
                // The check compares the whole text for a project already started, including the
                // closing advice to keep the convoys coming.
                rig.Region().lip_started = true;
            },
            nullptr, nullptr, "Structural decay reported at dam site", "dam",
            [](ScriptedEventsRig& rig) {
                const game::EventDialog* dialog = rig.Dialog("Structural decay reported at dam site");
                ASSERT_NE(dialog, nullptr);
                EXPECT_EQ(dialog->text,
                    "A local engineer warns of structural decay within the dam and expresses concerns for the safety "
                    "of civilians living downstream. Make sure Convoys keep reaching the dam site to restore it.");
            } },
        { "little decay", "crack_in_dam", [](ScriptedEventsRig& rig) { rig.Region().dam_damage_decay_total = 0.01f; } },
        { "near collapse by attacks", "dam_critical",
            [](ScriptedEventsRig& rig) { rig.Region().dam_damage_rebel_total = 0.06f; }, "dam_critical", "Delta",
            "Warning: dam near collapse", "dam",
            [](ScriptedEventsRig& rig) {
                EXPECT_EQ(rig.Dialog("Warning: dam near collapse")->text,
                    "Insurgent attacks have caused significant damage to the dam. Protect it to avoid catastrophic "
                    "flooding in the region. Time is crucial here.");
            } },
        { "near collapse from small damage only", "dam_critical", nullptr, "dam_critical", "Delta",
            "Warning: dam near collapse", "dam",
            [](ScriptedEventsRig& rig) {
                // This case sets neither damage total, so no cause is named and the closing
                // sentence remains. Its leading space is the one that follows a cause in the case
                // above, and the exact comparison needs it.
                EXPECT_EQ(rig.Dialog("Warning: dam near collapse")->text, " Time is crucial here.");
            } },
        { "nearly finished", "dam_almost_complete", nullptr, "dam_almost_complete", "Delta", "Dam nears completion",
            "dam" },
        { "under fire", "dam_under_fire", [](ScriptedEventsRig& rig) { rig.Region().dam_damage_rebel_total = 0.01f; },
            "dam_under_fire", "Delta", "Warning: dam under attack!", "dam" },
        { "the first convoy", "convoy_intro", nullptr, "convoy_intro", "Alpha", "Convoys driving to the dam site",
            "convoy" },
        { "a truck lost", "truck_destroyed", nullptr, "truck_destroyed", "Bravo", "Convoy under attack!", "convoy" },
        { "raids once the convoys came", "insurgent_raid_tactics",
            [](ScriptedEventsRig& rig) {
                rig.Region().insurgency_started = true;
                // The raids are expected after the convoy introduction, so that event is triggered
                // and passed on its own before the loop starts.
                rig.events.Trigger("convoy_intro", &rig.Zone("Alpha"));
                rig.PassOnly("convoy_intro");
                // Passes the event on successive turns and stops at its first firing. With a
                // chance of 0.1 a pass, 300 misses in a row have a probability of 0.9 to the power
                // of 300, about 2 in 10 to the 14, so the bound merely keeps a broken event from
                // looping forever.
                for (int pass = 0; pass < 300 && rig.events.EventCount("insurgent_raid_tactics") == 0; ++pass)
                    rig.PassOnly("insurgent_raid_tactics", 31 + pass); // the 0.1 chance
            },
            nullptr, nullptr, "Insurgents changing tactics", "dam",
            [](ScriptedEventsRig& rig) { EXPECT_TRUE(rig.Region().rebel_raid); }, 400 },
    };
    // The launch function is handed over uncalled, so the runner decides when a launch is made.
    test::RunScriptedEventCases(cases, DamLaunch);
}

TEST(InfrastructureEventsTest, TheProjectEventsFireOnAProjectMapThatHasOne)
{
    // No launch function is passed for these cases, and those that want a project say so with
    // region_has_lip. The two that leave it out name no title: they check that the event stays
    // silent without a project.
    const std::vector<ScriptedEventCase> cases {
        { "the project finished", "lip_complete", [](ScriptedEventsRig& rig) { rig.Region().region_has_lip = true; },
            "lip_complete", "Delta", "{lip_name} complete", "dam", nullptr, 30, true },
        { "no project on the map", "lip_complete", nullptr, "lip_complete", "Delta" },
        { "the project introduced", "lip_intro",
            [](ScriptedEventsRig& rig) {
                rig.Region().region_has_lip = true;
                // The case gives no trigger zone, so the tag is what ties the introduction to
                // Foxtrot, the zone named at the end of the case.
                TagOnly(rig, "lip", "Foxtrot");
            },
            "lip_intro", nullptr, "Urgent: Restore the {lip_name}", "dam",
            [](ScriptedEventsRig& rig) { EXPECT_TRUE(rig.Region().dam_introduced); }, 30, false, "Foxtrot" },
        { "the project destroyed after its start", "lip_destroyed",
            [](ScriptedEventsRig& rig) { rig.Region().region_has_lip = true; }, "lip_destroyed", "Delta",
            "Warning: {lip_name} destroyed!", "dam_destroyed",
            [](ScriptedEventsRig& rig) { ExpectLoss(rig, ScoreCard::CustomReason::LipDestroyedNotStarted); } },
        { "decay before work began", "lip_structural_damage",
            [](ScriptedEventsRig& rig) {
                rig.Region().region_has_lip = true;
                // Unlike the dam's decay case, this one leaves lip_started alone, and it checks
                // the title and image but not the text.
                rig.Region().dam_damage_decay_total = 0.5f;
            },
            nullptr, nullptr, "Structural decay reported at {lip_name} site", "dam" },
        { "near collapse from both causes", "lip_critical",
            [](ScriptedEventsRig& rig) {
                rig.Region().region_has_lip = true;
                // Attacks and decay are separate totals; raising both makes both causes apply at
                // once.
                rig.Region().dam_damage_rebel_total = 0.1f;
                rig.Region().dam_damage_decay_total = 0.1f;
            },
            "lip_critical", "Delta", "Warning: {lip_name} near collapse", "dam" },
        { "nearly finished", "lip_almost_complete", [](ScriptedEventsRig& rig) { rig.Region().region_has_lip = true; },
            "lip_almost_complete", "Delta", "{lip_name} nears completion", "dam" },
        { "under fire", "lip_under_fire",
            [](ScriptedEventsRig& rig) {
                rig.Region().region_has_lip = true;
                rig.Region().dam_damage_rebel_total = 0.2f;
            },
            "lip_under_fire", "Delta", "Warning: {lip_name} under attack!", "dam" },
        { "the first convoy", "convoy_intro_lip", [](ScriptedEventsRig& rig) { rig.Region().region_has_lip = true; },
            "convoy_intro_lip", "Alpha", "Convoys driving to the {lip_name} site", "convoy" },
        { "no convoy intro without a project", "convoy_intro_lip", nullptr, "convoy_intro_lip", "Alpha" },
        { "a truck lost", "truck_destroyed_lip", [](ScriptedEventsRig& rig) { rig.Region().region_has_lip = true; },
            "truck_destroyed_lip", "Bravo", "Convoy under attack!", "convoy" },
        { "peace stalls while the project stands unfinished", "slow_peace_lip",
            [](ScriptedEventsRig& rig) {
                rig.Region().region_has_lip = true;
                rig.Region().contact_timer = 0.0f;
                // One project still wanting a convoy stands for the unfinished work that stalls
                // the peace.
                rig.Region().lip_num_needing_convoy = 1;
                TagOnly(rig, "lip", "Charlie");
                // Contact is read from the decisions and not from a region field, so they are
                // added to the world and taliban_contact is marked as chosen once. The "no
                // stalling before contact" case leaves this out and must stay silent.
                game::BaseGameDecisions* decisions = game::GameDecisions::AddTo(*rig.fixture.world);
                ASSERT_NE(decisions, nullptr);
                game::BaseGameDecisions::Decision* contact = decisions->Find("taliban_contact");
                ASSERT_NE(contact, nullptr);
                contact->numchosen = 1;
                for (int pass = 0; pass < 300 && rig.events.EventCount("slow_peace_lip") == 0; ++pass)
                    rig.PassOnly("slow_peace_lip", 31 + pass); // the 0.1 chance
            },
            nullptr, nullptr, "Insurgents unlikely to be interested in peace", "dam", nullptr, 400, false, "Charlie" },
        { "no stalling before contact", "slow_peace_lip",
            [](ScriptedEventsRig& rig) {
                rig.Region().region_has_lip = true;
                rig.Region().contact_timer = 0.0f;
                rig.Region().lip_num_needing_convoy = 1;
                // There is no early stop, since the event must miss on all 100 passes. At a chance
                // of 0.1 that would happen by luck about 3 times in 100,000, so silence here
                // points to the missing contact.
                for (int pass = 0; pass < 100; ++pass)
                    rig.PassOnly("slow_peace_lip", 31 + pass);
            } },
    };
    test::RunScriptedEventCases(cases);
}

TEST(InfrastructureEventsTest, EachMapKeepsOnlyItsOwnProjectEvents)
{
    for (const bool dam : { true, false }) {
        SCOPED_TRACE(dam ? "the dam map" : "a project map");
        // A rig belongs to one launch, so each map gets its own.
        ScriptedEventsRig rig(dam ? DamLaunch() : game::test::FixtureLaunch());
        // Going through the event table instead of a list of names means that an event added later
        // with a dam_ or lip_ prefix is checked without a change here.
        for (const auto& entry : GameEvents::Events().Entries()) {
            const std::string& ident = entry.ident;
            // rfind with position 0 can match at the start alone, which makes it a prefix test.
            // Dam events without the prefix are listed by their whole name, so truck_destroyed
            // matches while truck_destroyed_lip does not.
            const bool damEvent = ident.rfind("dam_", 0) == 0 || ident == "crack_in_dam" || ident == "convoy_intro"
                || ident == "truck_destroyed" || ident == "slow_peace" || ident == "insurgent_raid_tactics";
            const bool projectEvent = ident.rfind("lip_", 0) == 0 || ident.ends_with("_lip");
            if (damEvent) {
                EXPECT_EQ(rig.Registered(ident), dam) << ident;
            }
            // These two idents are exempt from the one-map rule; the check after the inner loop
            // wants convoy_intro_lip registered on both maps.
            if (projectEvent && ident != "convoy_intro_lip" && ident != "truck_destroyed_lip") {
                EXPECT_EQ(rig.Registered(ident), !dam) << ident;
            }
        }
        EXPECT_TRUE(rig.Registered("convoy_intro_lip")) << "no enable condition: silent without a project instead";
    }
}

/// The dam map's fixture with its token collection, roads good enough for convoys, Alpha the only zone with
/// access to the hinterlands and a project site in Delta.
class ConvoyDispatch : public testing::Test {
protected:
    ConvoyDispatch()
    {
        // The collection must exist before a test spawns a token or asks for convoys. The pointer
        // is borrowed, not owned.
        tokens = &rig.fixture.world->GetEntity().Add<game::WorldTokens>();
        // Echo is neither the convoys' start, Alpha, nor the project's zone, Delta.
        rig.fixture.world->PlaceNexus(rig.Zone("Echo"));
        for (ZoneController* zone : rig.fixture.world->zones) {
            game::ZoneSimulate& s = zone->local();
            s.rebel_rebel = s.rebel_rebel_traveling = s.rebel_rebel_hiding = 0;
            s.road_assessment = 0.5f;
            s.average_gov_terrain_mod = 0.2f;
            // Gives the route counts a known base of zero, from which a test later expects 0.5 in
            // Alpha.
            s.convoy_route_expected_count = 0.0f;
        }
        // With a single zone of access the start of a convoy is certain, and a second dispatch in
        // a row has nowhere else to start from.
        TagOnly(rig, "hinterlands_access", "Alpha");
        game::WorldSimulation& region = rig.Region();
        region.region_has_lip = true;
        region.has_hinterland_convoys = false;
        // From here on nothing holds a dispatch back: no delay, no forced stop, one project in
        // want of a convoy, and full stability, at which the wait is shortest.
        region.convoy_delay_count = 0;
        region.convoy_force_stop = false;
        region.lip_num_needing_convoy = 1;
        region.stability_perc = 1.0f;
        m_news = rig.fixture.world->events.news.Connect(
            [this](const std::string& line, int32_t priority) { news.emplace_back(line, priority); });
    }

    // Asks the collection anew on each call, so call it again after a pass or a step instead of
    // keeping an earlier result.
    std::vector<game::Convoy*> Convoys() const { return tokens->GetTokens<game::Convoy>(); }

    // Declared first and so destroyed last: the token pointer below refers into this rig's world.
    ScriptedEventsRig rig { DamLaunch() };
    game::WorldTokens* tokens = nullptr;
    std::vector<std::pair<std::string, int32_t>> news;

private:
    // Declared last and so destroyed first, while the news list its handler writes to and the
    // world it listens to still exist.
    eng::Connection m_news;
};

TEST_F(ConvoyDispatch, ConvoysLeaveMoreOftenTheMoreStableTheRegion)
{
    // The count of turns must exceed a wait that shrinks with stability: 20 turns at 1 and 40 at
    // 0, so 20 and 40 hold the convoy back while 21 and 41 send it. At 0.5 the wait lies halfway,
    // at 30, and 31 is enough.
    const struct {
        float stability;
        int32_t sinceLast;
        bool dispatched;
    } cases[] { { 1.0f, 20, false }, { 1.0f, 21, true }, { 0.0f, 40, false }, { 0.0f, 41, true }, { 0.5f, 31, true } };
    int32_t turn = 30;
    for (const auto& c : cases) {
        SCOPED_TRACE("stability " + std::to_string(c.stability) + ", " + std::to_string(c.sinceLast) + " turns");
        rig.Region().stability_perc = c.stability;
        rig.Region().convoy_turns_since_last_deployment = c.sinceLast;
        // The firings add up over the cases on this one rig, so the difference is compared and not
        // the total.
        const int32_t before = rig.events.EventCount("spawn_convoy");
        turn += 10; // the repeat interval
        rig.PassOnly("spawn_convoy", turn);
        EXPECT_EQ(rig.events.EventCount("spawn_convoy") - before, c.dispatched ? 1 : 0);
        // A dispatch resets the counter to 0. A pass that sends nothing leaves it as set, which
        // shows that the event does not count the turns itself.
        EXPECT_EQ(rig.Region().convoy_turns_since_last_deployment, c.dispatched ? 0 : c.sinceLast);
    }
    // 100 is beyond any wait, so the repeat interval alone can hold this dispatch back. The last
    // case fired at turn 30 + 5 x 10 = 80, and this pass comes at 89, one turn too early.
    rig.Region().convoy_turns_since_last_deployment = 100;
    rig.PassOnly("spawn_convoy", turn + 9);
    EXPECT_EQ(rig.Region().convoy_turns_since_last_deployment, 100) << "never sooner than ten turns after the last";
}

TEST_F(ConvoyDispatch, AConvoyWithoutADestinationIsDestroyedAtOnceAndTheDispatchStillCounts)
{
    test_support::LogCapture log;
    // No project token is spawned in this test although the region counts one in need of a convoy.
    // That mismatch is what leaves the convoy without a destination.
    rig.Region().convoy_turns_since_last_deployment = 50;
    rig.PassOnly("spawn_convoy");
    EXPECT_EQ(rig.events.EventCount("spawn_convoy"), 1);
    // The reset comes even though the convoy is lost, so the next attempt has to wait its full
    // time again.
    EXPECT_EQ(rig.Region().convoy_turns_since_last_deployment, 0);
    EXPECT_EQ(rig.Region().convoy_last_deployment_zone, &rig.Zone("Alpha"));
    EXPECT_TRUE(log.Contains("Warning",
        "Couldn't pick destination for Convoy. Destroying it now. Convoy probably shouldn't have been started."));
    rig.fixture.harness.Step(2);
    EXPECT_TRUE(Convoys().empty());
    // No destination means no news line to send, yet the introduction's trigger below is fired all
    // the same.
    EXPECT_TRUE(news.empty());
    EXPECT_TRUE(rig.events.triggers.Contains("convoy_intro")) << "the dam map's convoy introduction";
}

TEST_F(ConvoyDispatch, AConvoyLeavesTheHinterlandsForTheProjectSiteAndTheNewsSaysWhere)
{
    // A real dam token gives the search for a destination something to find, unlike in the test
    // above.
    auto& project = *tokens->SpawnToken<game::Dam>(
        rig.Zone("Delta"), rig.Zone("Delta").position(), game::Dam::kTemplatePath, true);
    rig.fixture.harness.Step(1);
    // The region's step recounts what the convoys read; they are set again after it.
    game::WorldSimulation& region = rig.Region();
    region.lip_started = true;
    region.lip_num_needing_convoy = 1;
    region.convoy_delay_count = 0;
    region.stability_perc = 1.0f;
    // If the project wanted no convoy, the failures further down would point at the dispatch
    // instead of at this setup.
    ASSERT_TRUE(project.needs_convoy());
    rig.Zone("Bravo").local().convoy_route_expected_count = 0.6f;
    rig.Region().convoy_turns_since_last_deployment = 50;
    rig.PassOnly("spawn_convoy");
    ASSERT_EQ(Convoys().size(), 1u);
    EXPECT_EQ(Convoys().front()->destination, &rig.Zone("Delta"));
    // Alpha was set to 0 by the fixture and Bravo to 0.6 above, so 0.5 is a copy of neither.
    EXPECT_FLOAT_EQ(rig.Zone("Alpha").local().convoy_route_expected_count, 0.5f);
    ASSERT_EQ(news.size(), 1u);
    // The news carries the zone's real_zone_name, not the key "Delta" by which the tests look the
    // zone up.
    EXPECT_EQ(news[0].first, "Convoy dispatched to " + rig.Zone("Delta").local().real_zone_name);
    EXPECT_EQ(news[0].second, 1);
    EXPECT_EQ(rig.Region().convoy_last_deployment_zone, &rig.Zone("Alpha"));
    // A second dispatch needs another zone with access than the last start: there is none, so none leaves.
    rig.Region().convoy_turns_since_last_deployment = 50;
    rig.PassOnly("spawn_convoy", 45);
    EXPECT_EQ(Convoys().size(), 1u);
}

TEST_F(ConvoyDispatch, TheWorldsTriggersReachTheEvents)
{
    // A token fires its trigger through the world; the events hear it like one fired on them.
    rig.fixture.world->events.trigger.Invoke("dam_almost_complete", &rig.Zone("Delta").local());
    EXPECT_TRUE(rig.events.triggers.Contains("dam_almost_complete"));
    ASSERT_NE(rig.events.Find("dam_almost_complete"), nullptr);
    // The trigger was sent with the zone's local state, while the event records the controller, so
    // this also checks the way back from one to the other.
    EXPECT_EQ(rig.events.Find("dam_almost_complete")->zone, &rig.Zone("Delta"));
}

} // namespace
} // namespace korvun
