/*
 * Drives the early tip events through RunEventCase, one on a fresh rig at a time, and checks on
 * which turn and in which state each fires and what it shows. Each table row sets up the world,
 * names the expected dialog and may check what the firing changed. Several rows come in pairs that
 * differ by a single fact, so a silent row shows what held the tip back. The other two tests leave
 * the passes out: one looks at which tips a launch registers, the other asks the progress report's
 * rule directly.
 */
#include "game/events/GameEvents.h"

#include "game/initiatives/Tech.h"

#include "game/app/tables/Partner.h"

#include "tests/game/events/EventCaseRig.h"
#include "tests/game/initiatives/CardRig.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvun {
namespace {

using test::EventCase;
using test::ScriptedEventsRig;

/// Every zone stable by its own support and seen is a candidate for the first stable zone; to start with none is
/// stable and every zone is seen.
void NoZoneStable(ScriptedEventsRig& rig)
{
    for (game::ZoneController* zone : rig.fixture.world->zones) {
        zone->local().zone_gov_control = false;
        zone->local().force_gov_control = false;
        zone->local().full_intel = true;
    }
}

// Marks an event as fired without running it, for tips that wait on an earlier one. KeepOnly has
// by then taken that earlier event out of the passes but not out of the lookup, so its count can
// still be set here. An event this launch did not register makes at() throw.
void Fired(ScriptedEventsRig& rig, const std::string& ident)
{
    rig.events.lookup.at(ident)->numfired = 1;
}

// The wells row carries a group and both report texts. The district_representatives row leaves
// those three columns empty, so it can be bought but has nothing to report.
const std::string kReportSheet = game::test::CardRig::Quoted(
    "ident,tab_classification,init_group_1,event_progress_title,event_progress_text,category,dollar_cost_to_do\n"
    "wells,Civilian,services,Wells are flowing,Half the wells are dug.,Basic,5\n"
    "district_representatives,Government,,,,Basic,5\n");

TEST(EarlyTipEventsTest, EachTipFiresOnItsTurnAndStateAndNotBefore)
{
    // Rows are filled by position, and what is left out takes the defaults of EventCase: turn 30,
    // one pass, no check. To reach the turn, a row must spell out every field before it, hence the
    // runs of nullptr and {}.
    const std::vector<EventCase> cases {
        { "the stability bar after turn 5", "explain_stability", [](ScriptedEventsRig& rig) { rig.OpenGameScreen(); },
            true, "To Win: Stabilise 100% of the region", "fort", nullptr,
            [](ScriptedEventsRig& rig) {
                EXPECT_TRUE(rig.ScreenShows(game::RegionBar::Stability));
                EXPECT_FALSE(rig.ScreenShows(game::RegionBar::Reputation)) << "the reputation bar waits for its tip";
            },
            6 },
        { "not at turn 5", "explain_stability", {}, false, nullptr, nullptr, nullptr, {}, 5 },
        { "a zone stable by its own support", "first_zone_stabilised",
            [](ScriptedEventsRig& rig) {
                NoZoneStable(rig);
                // Bravo is the one zone left with its own support, so the dialog has to name it.
                rig.Zone("Bravo").local().zone_gov_control = true;
            },
            true, "is now Stable", "authority", "Bravo" },
        { "a zone held stable by a rule is not won over", "first_zone_stabilised",
            [](ScriptedEventsRig& rig) {
                NoZoneStable(rig);
                rig.Zone("Bravo").local().zone_gov_control = true;
                // The rule's flag is all that differs from the case before, so it alone must keep
                // the tip silent.
                rig.Zone("Bravo").local().force_gov_control = true;
            },
            false },
        { "a stable zone the player cannot see yet is not announced", "first_zone_stabilised",
            [](ScriptedEventsRig& rig) {
                NoZoneStable(rig);
                rig.Zone("Bravo").local().zone_gov_control = true;
                // Only the player's intel differs from the firing case here; the zone itself is
                // stable.
                rig.Zone("Bravo").local().full_intel = false;
            },
            false },
        { "nothing bought after turn 10", "explain_initiatives_1", {}, true,
            "Authorise Initiatives in the Operation screen", "unflag", nullptr, {}, 11 },
        { "an initiative bought", "explain_initiatives_1",
            [](ScriptedEventsRig& rig) {
                ui::TechCard& card = test::JoinCard(rig, kReportSheet);
                // Bought at turn 11, the same turn on which the case before expects the tip, so
                // the purchase is what stops it.
                card.Apply(*card.Find("wells"), 1, true, false, false);
            },
            false, nullptr, nullptr, nullptr, {}, 11 },
        { "few supporters and money after the first tip", "explain_civ_initiatives",
            [](ScriptedEventsRig& rig) {
                // The tip follows explain_initiatives_1, which takes no part in this case's
                // passes, so its firing is entered by hand.
                Fired(rig, "explain_initiatives_1");
                rig.Region().visual_pro_gov = 0;
                rig.Region().gov_perception_max = 0;
                rig.Region().dollar_currency = 6;
            },
            true, "Get Civilian Initiatives to increase your Support Level", "city", nullptr, {}, 46 },
        { "not before the first initiatives tip", "explain_civ_initiatives",
            [](ScriptedEventsRig& rig) {
                // The same supporters, money and turn as above, but without the earlier tip's
                // firing: the order of the tips is what is tested.
                rig.Region().visual_pro_gov = 0;
                rig.Region().gov_perception_max = 0;
                rig.Region().dollar_currency = 6;
            },
            false, nullptr, nullptr, nullptr, {}, 46 },
        { "after the reputation tip", "explain_money", [](ScriptedEventsRig& rig) { Fired(rig, "explain_authority"); },
            true, "receives funds every month", "unflag", nullptr, {}, 36 },
        { "not before the reputation tip", "explain_money", {}, false, nullptr, nullptr, nullptr, {}, 36 },
        { "without district representatives", "explain_intel", {}, true, "needs local Intel", "newintel", nullptr, {},
            46 },
        { "district representatives gather intel", "explain_intel",
            [](ScriptedEventsRig& rig) {
                ui::TechCard& card = test::JoinCard(rig, kReportSheet);
                card.Apply(*card.Find("district_representatives"), 1, true, false, false);
            },
            false, nullptr, nullptr, nullptr, {}, 46 },
        { "70 in the bank", "too_much_money", [](ScriptedEventsRig& rig) { rig.Region().dollar_currency = 70; }, true,
            "accused of wasting budget", "unflag", nullptr },
        { "just under 70", "too_much_money", [](ScriptedEventsRig& rig) { rig.Region().dollar_currency = 69.9f; },
            false },
        { "a report from the sheet for projects well under way", "initiative_progress_report",
            [](ScriptedEventsRig& rig) {
                ui::TechCard& card = test::JoinCard(rig, kReportSheet);
                game::Tech& wells = *card.Find("wells");
                wells.num_actions_available = 10;
                // 6 of 10 is 0.6, above the 0.5 asked of the services group, and 6 is more than 5
                // completed. The report is drawn by chance, so the case allows up to 400 passes
                // and stops at the first firing.
                wells.num_actions_completed = 6;
            },
            true, "Wells are flowing", "news", nullptr,
            [](ScriptedEventsRig& rig) {
                // The outcome marks the initiative as reported, which keeps it from being a
                // candidate again. The card is looked up through the world because the reference
                // from the set-up is gone by now.
                EXPECT_TRUE(ui::TechCard::Of(*rig.fixture.world)->Find("wells")->num_actions_event_fired);
            },
            31, 400 },
        { "nothing to report counts as fired and shows nothing", "initiative_progress_report",
            [](ScriptedEventsRig& rig) { test::JoinCard(rig, kReportSheet); }, true, nullptr, nullptr, nullptr, {}, 31,
            400 },
        { "not before turn 31", "initiative_progress_report", {}, false, nullptr, nullptr, nullptr, {}, 30, 400 },
    };
    // A fatal failure inside RunEventCase leaves only that call, so the remaining cases still run,
    // and its trace names the case that failed.
    for (const EventCase& c : cases)
        test::RunEventCase(c);
}

TEST(EarlyTipEventsTest, TheLaunchDecidesWhichTipsExist)
{
    const auto economist = game::test::FixtureLaunch(1, &game::Partner::Economist());
    // The tips are chosen while the rig is built, so the lookup can be read at once without a
    // pass.
    ScriptedEventsRig withEconomist(economist);
    EXPECT_EQ(withEconomist.events.lookup.count("explain_money"), 0u) << "the economist needs no budget tip";
    EXPECT_EQ(withEconomist.events.lookup.count("explain_stability"), 1u);

    auto tutorial = game::test::FixtureLaunch();
    // The mode has to be set before the rig takes the launch; afterwards the events are already
    // registered.
    tutorial->tutorialMode = game::TutorialMode::Civilian;
    ScriptedEventsRig inTutorial(tutorial);
    EXPECT_EQ(inTutorial.events.lookup.count("explain_stability"), 0u) << "the tutorial teaches it";
    EXPECT_EQ(inTutorial.events.lookup.count("explain_initiatives_1"), 0u);
    // The budget tip stays in the tutorial, so the economist's rule and the tutorial's rule are
    // separate ones.
    EXPECT_EQ(inTutorial.events.lookup.count("explain_money"), 1u);
}

// Asks the rule on techs built by hand, with no world or chance involved. An initiative qualifies
// when its progress is above its group's limit, more than 5 actions are completed, it is not
// finished, not yet reported and has its texts. For example, 5 of 20 in development is 0.25, above
// 0.2, but 5 is not more than 5, so it is turned down.
TEST(EarlyTipEventsTest, AnInitiativeIsReportedOnlyWellUnderWayAndNotYetDone)
{
    struct Row {
        const char* group;
        // Kept as int32_t so that a failure prints numbers; a uint8_t would be streamed as a
        // character. The values must still fit a uint8_t, since the tech stores them as one.
        int32_t available, completed;
        bool reported, hasTexts;
        bool candidate;
    };
    const std::vector<Row> rows {
        { "services", 10, 5, false, true, false }, // 0.5 is not above 0.5, 5 completed are not more than 5
        { "services", 10, 6, false, true, true }, { "development", 20, 5, false, true, false },
        { "development", 20, 6, false, true, true }, // 0.3 above 0.2 with 6 completed
        { "health", 20, 6, false, true, false }, // 0.3 is not above the other groups' 0.3
        { "health", 20, 7, false, true, true }, { "services", 0, 0, false, true, false }, // no projects: progress 1
        { "services", 10, 10, false, true, false }, // done
        { "services", 10, 8, true, true, false }, // told once already
        { "services", 10, 8, false, false, false }, // the sheet gives no report
    };
    for (const Row& row : rows) {
        game::Tech tech;
        tech.init_group_1 = row.group;
        tech.num_actions_available = static_cast<uint8_t>(row.available);
        tech.num_actions_completed = static_cast<uint8_t>(row.completed);
        tech.num_actions_event_fired = row.reported;
        // Title and text are given or left out together; no row tries one without the other.
        if (row.hasTexts) {
            tech.event_progress_title = "Progress";
            tech.event_progress_text = "Under way.";
        }
        EXPECT_EQ(GameEvents::IsProgressReportCandidate(tech), row.candidate)
            << row.group << " " << row.completed << "/" << row.available;
    }
}

} // namespace
} // namespace korvun
