/*
 * Checks the story events: what must hold before each is told, and which region, zone or card
 * values it changes. The main test is a table of EventCase whose preparations first bring the
 * fields to known values, so that the check after firing can name exact results. Helpers single
 * out one suitable zone or set up the journalist's view, which keeps the outcome fixed even where
 * chance decides when a story comes. The remaining tests cover the governor's welcome, the quiet
 * period that stories share through the decision system, and a news line tied to a calendar month.
 */
#include "game/events/GameEvents.h"

#include "game/events/BaseGameDecisions.h"
#include "game/events/WorldDecisions.h"
#include "game/tokens/SoldierKinds.h"
#include "game/tokens/WorldTokens.h"
#include "game/world/Simulator.h"
#include "game/world/WorldEvents.h"

#include "game/app/tables/Partner.h"

#include "tests/game/events/EventCaseRig.h"
#include "tests/game/initiatives/CardRig.h"

#include "foundation/core/VeskoDate.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace korvun {
namespace {

using test::EventCase;
using test::ScriptedEventsRig;

// A turn no game reaches, used as the idle value of a scheduled turn. An event such as the
// replacement unit fires once its turn has passed, so 29 fires in the pass of turn 30 and 30 does
// not; writing this value back keeps it from firing again.
constexpr int32_t kNever = std::numeric_limits<int32_t>::max();

void Fired(ScriptedEventsRig& rig, const std::string& ident)
{
    // Marks the event as already told without running it. A misspelt ident throws from at(), where
    // operator[] would quietly add an empty entry.
    rig.events.lookup.at(ident)->numfired = 1;
}

/// Only the one zone passes a test of insurgent-free or government-held zones.
void OnlyZoneQuiet(ScriptedEventsRig& rig, const std::string& quiet)
{
    for (game::ZoneController* zone : rig.fixture.world->zones) {
        game::ZoneSimulate& s = zone->local();
        const bool isQuiet = zone == &rig.Zone(quiet);
        // Insurgents are removed from every zone, the unsuitable ones too. Those are ruled out by
        // a neighbour with insurgents and by insurgent control, not by insurgents of their own.
        s.rebel_rebel = 0;
        s.neighbours_with_rebels = isQuiet ? 0 : 1;
        s.zone_rebel_control = !isQuiet;
        s.zone_gov_control = isQuiet;
        // The eruption flags are cleared everywhere, so a caller that needs them must set them
        // after this helper, as the hotel row does.
        s.eruption_zone_active = false;
        s.eruption_zone_picked = false;
    }
}

/// The military picture and the civilian progress the journalist writes about.
std::function<void(ScriptedEventsRig&)> JournalistSees(int32_t insurgentZones, float stabilityProgress)
{
    return [=](ScriptedEventsRig& rig) {
        // Zones held and progress are judged in turn. Five held zones bring blame and none brings
        // praise, both at a progress of 0.4. With two held the progress decides: 0.1 is blamed and
        // 0.7 praised. Three held with 0.4 leaves the reputation alone.
        rig.Region().num_zone_rebel_control = insurgentZones;
        rig.Region().num_zone_rebels_contesting = 0;
        rig.Region().average_zone_stability_progress = stabilityProgress;
        rig.events.Trigger("hq_journalist_true");
    };
}

std::function<void(ScriptedEventsRig&)> ReputationMovedWithin(float low, float high)
{
    // Both ends are included, so a range of 0 to 0 demands no change at all. The field itself is
    // read, not a difference, so the ranges rely on it starting the case at zero.
    return [=](ScriptedEventsRig& rig) {
        EXPECT_GE(rig.Region().auth_change_other, low);
        EXPECT_LE(rig.Region().auth_change_other, high);
    };
}

// A small card table for the rows that need a card. The two military entries differ in
// int_manpower_change, 1 against 0, which is what the surge row uses to tell them apart.
const std::string kCard = game::test::CardRig::Quoted("ident,tab_classification,int_manpower_change,category,"
                                                      "dollar_cost_to_do\n"
                                                      "local_police_recruitment,Government,0,Basic,5\n"
                                                      "deploy_us_soldiers_1,Military,1,Basic,5\n"
                                                      "training_academy,Military,0,Basic,5\n");

TEST(NarrativeEventsTest, EachStoryFiresOnItsTriggerAndChanceAndChangesItsFields)
{
    // Shared by the preparation and the check of one refugee row, which capture it by reference.
    // It is declared ahead of the table so that it outlives the functions stored there.
    float neutralsBefore = 0;
    const std::vector<EventCase> cases {
        { "women's rights backed, a stable town", "womens_rights_narrative",
            [](ScriptedEventsRig& rig) {
                OnlyZoneQuiet(rig, "Bravo");
                rig.events.Trigger("decision_womens_rights_1");
            },
            true, "", "news_interview", nullptr,
            [](ScriptedEventsRig& rig) {
                // Either headline may come, so the title is compared here with both and printed if
                // it matches neither.
                const std::string& title = rig.fixture.world->dialogs.back().title;
                EXPECT_TRUE(title == "Women's TV network ratings soar" || title == "Female pilot makes headlines")
                    << title;
            },
            30, 3000 },
        { "women's rights backed, no stable town", "womens_rights_narrative",
            [](ScriptedEventsRig& rig) {
                OnlyZoneQuiet(rig, "Alpha");
                rig.events.Trigger("decision_womens_rights_1");
            },
            false, nullptr, nullptr, nullptr, {}, 30, 1000 },
        { "women's rights refused", "womens_rights_failstate",
            [](ScriptedEventsRig& rig) {
                rig.Region().num_zone_gov_control = 2;
                // Starting from zero lets the check read the penalty directly as -5.
                rig.Region().auth_change_other = 0;
                rig.events.Trigger("decision_womens_rights_fail");
            },
            true, "Women sentenced to death", "news", nullptr,
            [](ScriptedEventsRig& rig) { EXPECT_EQ(rig.Region().auth_change_other, -5.0f); }, 30, 3000 },
        { "refugees helped, a quiet rural zone", "refugee_resettlement_narrative",
            [&](ScriptedEventsRig& rig) {
                OnlyZoneQuiet(rig, "Delta");
                game::ZoneSimulate& delta = rig.Zone("Delta").local();
                // Both flows start at zero, so what the check reads is the event's own
                // contribution.
                delta.n2g = 0;
                delta.n2r = 0;
                // Taken before the event runs, because the expected gain is two percent of the
                // neutrals at that time. With 1000 neutrals, n2g must come out as 20.
                neutralsBefore = static_cast<float>(delta.neutral_supporter.persons);
                rig.events.Trigger("decision_refugee_resettlement_1");
            },
            true, "Refugees being re-housed in", "news", "Delta",
            [&](ScriptedEventsRig& rig) {
                const game::ZoneSimulate& delta = rig.Zone("Delta").local();
                EXPECT_FLOAT_EQ(delta.n2g, 0.02f * neutralsBefore);
                EXPECT_LE(delta.n2r, 0.0f);
            },
            30, 3000 },
        { "refugees helped, but insurgents next door", "refugee_resettlement_narrative",
            [](ScriptedEventsRig& rig) {
                OnlyZoneQuiet(rig, "Delta");
                // Has to follow OnlyZoneQuiet, which has just set this to 0 for Delta. It is the
                // single change from the suitable zone, and it must be enough to stop the story.
                rig.Zone("Delta").local().neighbours_with_rebels = 1;
                rig.events.Trigger("decision_refugee_resettlement_1");
            },
            false, nullptr, nullptr, nullptr, {}, 30, 1000 },
        { "refugees refused", "refugee_resettlement_failstate",
            [](ScriptedEventsRig& rig) {
                // Both perceptions start at zero, so the check can expect exactly 3 and -2
                // afterwards.
                rig.Region().hostile_perception_max = 0;
                rig.Region().gov_perception_max = 0;
                rig.events.Trigger("decision_refugee_resettlement_fail");
            },
            true, "Refugees illegally entering region", "news", nullptr,
            [](ScriptedEventsRig& rig) {
                EXPECT_EQ(rig.Region().hostile_perception_max, 3.0f);
                EXPECT_EQ(rig.Region().gov_perception_max, -2.0f);
            },
            30, 3000 },
        { "a police chief once local police are recruited", "police_chief_narrative",
            [](ScriptedEventsRig& rig) {
                // The card must have joined the rig before an entry can be found on it. The result
                // of Find is dereferenced unchecked, so the ident has to stay in kCard.
                ui::TechCard& card = test::JoinCard(rig, kCard);
                card.Apply(*card.Find("local_police_recruitment"), 1, true, false, false);
                rig.Region().insurgency_started = true;
                rig.Region().global_security_level_bonus = 0;
            },
            true, "New police chief boosts security", "natsoldiers", nullptr,
            [](ScriptedEventsRig& rig) { EXPECT_FLOAT_EQ(rig.Region().global_security_level_bonus, 0.3f); }, 30, 8000 },
        { "no police chief without local police", "police_chief_narrative",
            [](ScriptedEventsRig& rig) { rig.Region().insurgency_started = true; }, false, nullptr, nullptr, nullptr,
            {}, 30, 2000 },
        { "another war with coalition soldiers here", "military_resource_narrative",
            [](ScriptedEventsRig& rig) { rig.Region().total_int_soldiers = 3; }, true,
            "Another war distracts Coalition", "news", nullptr, {}, 30, 8000 },
        { "the replacement unit once its turn has passed", "military_resource_replace",
            [](ScriptedEventsRig& rig) { rig.Region().reenforcements_available_turn = 29; }, true,
            "Replacement ready for withdrawn soldiers", "news", nullptr,
            [](ScriptedEventsRig& rig) { EXPECT_EQ(rig.Region().reenforcements_available_turn, kNever); } },
        { "no replacement on its turn", "military_resource_replace",
            [](ScriptedEventsRig& rig) { rig.Region().reenforcements_available_turn = 30; }, false },
        { "a secure hotel in a stabilising region", "hotel_secure",
            [](ScriptedEventsRig& rig) {
                OnlyZoneQuiet(rig, "Echo");
                // Marks every zone except Echo as erupting, which leaves Echo as the only place
                // for the story. This comes after OnlyZoneQuiet because that helper clears the
                // same flag.
                for (game::ZoneController* zone : rig.fixture.world->zones)
                    zone->local().eruption_zone_active = zone != &rig.Zone("Echo");
                rig.Region().average_zone_stability_progress = 1;
                rig.Region().insurgency_started = true;
                rig.Region().auth_change_other = 0;
                rig.Region().gov_perception_max = 0;
                rig.events.Trigger("hotel_built");
            },
            true, "getting rave reviews", "city", "Echo",
            [](ScriptedEventsRig& rig) {
                EXPECT_EQ(rig.Region().auth_change_other, 3.0f);
                EXPECT_EQ(rig.Region().gov_perception_max, 2.0f);
                // The body must name the same 3 points that were added to the reputation, so text
                // and effect cannot drift apart.
                EXPECT_NE(rig.fixture.world->dialogs.back().text.find("3 reputation"), std::string::npos);
            },
            30, 3000 },
        { "no rave reviews after the rockets", "hotel_secure",
            [](ScriptedEventsRig& rig) {
                // The trigger and the region's figures match the row above; the rocket story
                // having been told is what rules the praise out.
                Fired(rig, "hotel_not_secure");
                rig.Region().average_zone_stability_progress = 1;
                rig.Region().insurgency_started = true;
                rig.events.Trigger("hotel_built");
            },
            false, nullptr, nullptr, nullptr, {}, 30, 2000 },
        { "rockets from an unguarded hotel", "hotel_not_secure",
            [](ScriptedEventsRig& rig) {
                OnlyZoneQuiet(rig, "Alpha");
                rig.Region().rebel_rebel = 500; // the chance grows with the insurgents: certain
                rig.Region().insurgency_started = true;
                game::ZoneSimulate& alpha = rig.Zone("Alpha").local();
                // Each field starts at a value different from the one expected later, for example
                // 0 for local_autospawn against 1 in the check, so a field the event failed to
                // touch would show up.
                alpha.security_level_max = 1;
                alpha.attack_priority_mod = 0;
                alpha.local_autospawn = 0;
                alpha.rebel_visual_activity = false;
                alpha.force_rebels_visible = false;
                rig.events.Trigger("hotel_security_not_funded");
            },
            true, "Insurgents fire rockets from luxury hotel rooftop", "explosion", "Alpha",
            [](ScriptedEventsRig& rig) {
                const game::ZoneSimulate& alpha = rig.Zone("Alpha").local();
                EXPECT_FLOAT_EQ(alpha.security_level_max, 0.2f);
                EXPECT_FLOAT_EQ(alpha.attack_priority_mod, 0.5f);
                EXPECT_EQ(alpha.local_autospawn, 1);
                EXPECT_TRUE(alpha.rebel_visual_activity);
                EXPECT_TRUE(alpha.force_rebels_visible);
            } },
        { "the surge ends once its turn has passed", "surge_withdraw",
            [](ScriptedEventsRig& rig) {
                // The surge's end touches soldiers and cards as well as region fields, so the
                // world needs a card, the token component and at least one coalition soldier
                // before the event runs.
                test::JoinCard(rig, kCard);
                rig.fixture.world->GetEntity().Add<game::WorldTokens>();
                game::ZoneController& bravo = rig.Zone("Bravo");
                // A failed spawn throws instead of carrying on. With no soldier on the map, the
                // loop in the check would have nothing to look at and would pass.
                if (rig.fixture.world->tokens->SpawnToken<game::IntSoldier>(
                        bravo, bravo.position(), game::IntSoldier::kTemplatePath, true)
                    == nullptr)
                    throw std::runtime_error("no coalition soldier");
                rig.fixture.harness.Step(2);
                // One turn before the pass of turn 30, so the end of the surge is already due.
                rig.Region().troop_surge_turn = 29;
                // Both limits start at 1 so that the 5 and 3 expected below can only come from the
                // event.
                rig.Region().rebel_max_strength_local = 1;
                rig.Region().max_num_rebel_base = 1;
            },
            true, "Military surge ends", "news", nullptr,
            [](ScriptedEventsRig& rig) {
                // Back to the idle value, so the surge cannot end a second time.
                EXPECT_EQ(rig.Region().troop_surge_turn, kNever);
                EXPECT_EQ(rig.Region().rebel_max_strength_local, 5.0f);
                EXPECT_EQ(rig.Region().max_num_rebel_base, 3.0f);
                for (const game::IntSoldier* soldier : rig.fixture.world->tokens->GetTokens<game::IntSoldier>())
                    EXPECT_TRUE(soldier->isWithdrawing);
                const ui::TechCard& card = *ui::TechCard::Of(*rig.fixture.world);
                // Both entries are in the Military tab, so the tab is not what decides. The one
                // with a manpower change of 1 is locked and the one with 0 stays open.
                EXPECT_TRUE(card.Find("deploy_us_soldiers_1")->padlock) << "it adds coalition manpower";
                EXPECT_FALSE(card.Find("training_academy")->padlock);
            } },
        { "the journalist slams a losing war", "hq_journalist_story", JournalistSees(5, 0.4f), true, "Journalist slams",
            "natsoldiers", nullptr, ReputationMovedWithin(-5, -4), 30, 3000 },
        { "the journalist praises a quiet region", "hq_journalist_story", JournalistSees(0, 0.4f), true,
            "Journalist praises", "natsoldiers", nullptr, ReputationMovedWithin(3, 4), 30, 3000 },
        { "the journalist slams slow civilian progress", "hq_journalist_story", JournalistSees(2, 0.1f), true,
            "Journalist slams", "natsoldiers", nullptr, ReputationMovedWithin(-5, -4), 30, 3000 },
        { "the journalist praises fast civilian progress", "hq_journalist_story", JournalistSees(2, 0.7f), true,
            "Journalist praises", "natsoldiers", nullptr, ReputationMovedWithin(3, 4), 30, 3000 },
        { "a middling picture and middling progress change nothing", "hq_journalist_story", JournalistSees(3, 0.4f),
            true, nullptr, nullptr, nullptr, ReputationMovedWithin(0, 0), 30, 3000 },
    };
    for (const EventCase& c : cases)
        test::RunEventCase(c);
}

// The picture follows the partner chosen at launch. For the civil servant the event still has to
// count as fired although nothing is expected on screen, so a missing dialog is no sign that it is
// waiting. Turn 6 is the first on which it comes; the same warlord on turn 5 gets nothing.
TEST(NarrativeEventsTest, TheGovernorIsWelcomedByNameExceptTheCivilServant)
{
    const EventCase warlord { "the warlord", "governor_welcome_event", {}, true, "Governor chosen", "governor_warlord",
        nullptr, {}, 6 };
    test::RunEventCase(warlord, game::test::FixtureLaunch(1, &game::Partner::Warlord()));
    const EventCase billionaire { "the billionaire", "governor_welcome_event", {}, true, "Governor chosen",
        "governor_billionaire", nullptr, {}, 6 };
    test::RunEventCase(billionaire, game::test::FixtureLaunch(1, &game::Partner::Billionaire()));
    const EventCase servant { "the civil servant counts it fired and shows nothing", "governor_welcome_event", {}, true,
        nullptr, nullptr, nullptr, {}, 6 };
    test::RunEventCase(servant, game::test::FixtureLaunch(1, &game::Partner::CivilServant()));
    const EventCase early { "not before turn 6", "governor_welcome_event", {}, false, nullptr, nullptr, nullptr, {},
        5 };
    test::RunEventCase(early, game::test::FixtureLaunch(1, &game::Partner::Warlord()));
}

TEST(NarrativeEventsTest, OneStoryHoldsTheQuietPeriodForThirtyTurnsButTheJournalistDoesNot)
{
    ScriptedEventsRig rig;
    // The quiet period is recorded in the decision system's mutex_last_fired, so the rig needs
    // that system before the test can read the stamp.
    game::BaseGameDecisions* decisions = game::AddDecisionSystem(*rig.fixture.world);
    ASSERT_NE(decisions, nullptr);
    test::KeepOnly(rig.events, "hotel_not_secure");
    OnlyZoneQuiet(rig, "Alpha");
    // Makes the story's chance certain. Otherwise its absence at turn 130 might be bad luck
    // instead of the quiet period.
    rig.Region().rebel_rebel = 500;
    rig.Region().insurgency_started = true;
    rig.events.Trigger("hotel_security_not_funded");

    // The turn is set first because the reset stamps the quiet period with the current turn, here
    // 100.
    game::Simulator::SetGameturn(100);
    rig.events.ResetNarrativeMutex(); // another story was told at turn 100
    // More than 30 turns must have gone by. At turn 130 exactly 30 have, which is too few; at 131
    // it is 31 and the story comes.
    rig.Pass(130);
    EXPECT_EQ(rig.events.EventCount("hotel_not_secure"), 0) << "30 turns are not past";
    rig.Pass(131);
    ASSERT_EQ(rig.events.EventCount("hotel_not_secure"), 1);
    EXPECT_EQ(decisions->mutex_last_fired.Item("narrative"), 131) << "the story starts the quiet period again";
    // Asked on the very turn of the firing, when no time has passed since the new stamp of 131.
    EXPECT_FALSE(rig.events.NarrativeMutexElapsed());

    ScriptedEventsRig journalist;
    game::BaseGameDecisions* its = game::AddDecisionSystem(*journalist.fixture.world);
    ASSERT_NE(its, nullptr);
    test::KeepOnly(journalist.events, "hq_journalist_story");
    journalist.events.Trigger("hq_journalist_true");
    // The journalist comes by chance, so the pass is repeated until he does, up to 3000 times. The
    // turn stays at 200 throughout, so a stamp left by him would read 200 and not 0.
    for (int32_t pass = 0; pass < 3000 && journalist.events.EventCount("hq_journalist_story") == 0; ++pass)
        journalist.Pass(200);
    // Needed before the stamp is read: if he had never come, an untouched 0 would say nothing
    // about him.
    ASSERT_EQ(journalist.events.EventCount("hq_journalist_story"), 1);
    EXPECT_EQ(its->mutex_last_fired.Item("narrative"), 0) << "the journalist leaves the quiet period alone";
}

TEST(NarrativeEventsTest, TheGameReleaseIsNewsOnlyInAprilOfTwentyTwelve)
{
    ScriptedEventsRig rig;
    test::KeepOnly(rig.events, "morbix_release_date");
    // -1 stands for not found. It cannot be mistaken for a turn, since the search starts at 0.
    int32_t april = -1, march = -1;
    for (int32_t turn = 0; turn < 5000 && april < 0; ++turn) {
        // The turns are found by asking the fixture's calendar, so the test does not depend on its
        // start date or turn length. The search ends at the first turn in April 2012, while march
        // is overwritten as it goes and keeps the last March turn before it.
        const engine::VeskoDate date = rig.fixture.world->simulator->GetDate(turn);
        if (date.year == 2012 && date.month == 3) march = turn;
        if (date.year == 2012 && date.month == 4) april = turn;
    }
    ASSERT_GE(april, 0) << "the fixture calendar never reaches April 2012";
    std::vector<std::string> news;
    // The story is heard through the news signal rather than the dialogs. The list is captured by
    // reference and declared before the connection, so it is destroyed after it.
    eng::Connection watch = rig.fixture.world->events.news.Connect([&](const std::string& title, int32_t priority) {
        news.push_back(title);
        EXPECT_EQ(priority, 2) << "a high priority line";
    });
    // A calendar with long turns may step over March altogether, in which case the check just
    // before the month is left out.
    if (march >= 0) {
        rig.Pass(march);
        EXPECT_EQ(rig.events.EventCount("morbix_release_date"), 0);
    }
    rig.Pass(april);
    ASSERT_EQ(rig.events.EventCount("morbix_release_date"), 1);
    // Exactly one line for the one firing, and a guard for the front() call below.
    ASSERT_EQ(news.size(), 1u);
    // The headline may be any of the three, so the test asks for membership and not for a
    // particular one.
    const std::set<std::string> titles { "Morbix. releases today", "'Morbix.' has over 120 million players",
        "Morbix. soars to top of charts" };
    EXPECT_EQ(titles.count(news.front()), 1u) << news.front();
}

} // namespace
} // namespace korvun
