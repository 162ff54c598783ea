/*
 * Runs scripted events about corruption, inflation, public relations, reputation and elections
 * against a region whose numbers are set by hand. Most checks are rows of one table: a row
 * prepares the region, names the event and gives the dialog it should show, if there is one. The
 * later tests drive single passes themselves, because they depend on how often events have fired
 * and in which order. The last one loads a second set of events under a scenario and compares it
 * with the plain set.
 */
#include "game/events/GameEvents.h"

#include "game/initiatives/TechCard.h"

#include "tests/game/events/ScriptedEventsRig.h"

#include "customscenarios/Scenario.h"
#include "foundation/data/CSVContainer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace korvun {
namespace {

using test::ScriptedEventCase;
using test::ScriptedEventsRig;

/// Reputation at that share of its maximum of 100, every other part of it at rest.
void Reputation(ScriptedEventsRig& rig, float share)
{
    game::WorldSimulation& region = rig.Region();
    region.max_authority = 100.0f;
    region.starting_authority = 100.0f * share;
    // The other contributions are zeroed so that the share alone decides: 0.25 gives an authority
    // of 25 out of 100, a loss of 75%.
    region.int_support_authority = region.no_progress_auth = region.rebel_activity_authority = 0.0f;
    region.total_corruption_authority = region.total_afghan_support = 0.0f;
    // Peace and victory flags are cleared on each call, so a test that wants one of them has to
    // set it after calling this helper.
    region.peace_complete = region.control_point_victory = region.peace_victory_override = false;
}

/// The people seen as supporting the government, and how much public relations would add to them.
void PublicRelations(ScriptedEventsRig& rig, float seen, float prMod)
{
    game::WorldSimulation& region = rig.Region();
    region.visual_pro_gov = seen;
    region.gov_perception_max = region.hostile_perception_max = 0.0f;
    region.corruption_impact_gov_perception = 0.0f;
    region.total_pr_mod = 1.25f;
    region.pr_dificulty_average_unit = 1.0f;
    // With prMod 0, a seen support of 20 leaves a gap of 20 x 0.625 = 12.5, and 40 leaves 25. With
    // prMod 1.25 the bracket is 0, so there is no gap however large the support.
    region.pr_mod = prMod; // gap = seen x (1.25 - (prMod + 1.25) / 2)
}

/// A population of 1000 of which that many live in secure zones.
void Population(ScriptedEventsRig& rig, float secure)
{
    game::WorldSimulation& region = rig.Region();
    region.gov_supporter = 1000;
    // Everyone is put in one group, so the total stays 1000 and secure / 1000 is the share: 700
    // gives 0.7.
    region.neutral_supporter = region.hostile_supporter = region.rebel_rebel = region.dead_population = 0;
    region.election_secure_zone_population = secure;
}

TEST(CorruptionEventsTest, EachWarningFiresOnItsConditionsAndShowsItsDialog)
{
    // Rows without a dialog title are the quiet ones. Many stand beside a firing row just across a
    // limit: corruption of 0.8 warns and 0.75 does not, and the intro comes at turn 11 but not at
    // turn 10. The last number in a row, where given, is the turn.
    const std::vector<ScriptedEventCase> cases {
        { "corruption very high", "high_corruption_warning",
            [](ScriptedEventsRig& rig) { rig.Region().corruption = 0.8f; }, nullptr, nullptr,
            "Warning: Corruption very high", "corruption",
            [](ScriptedEventsRig& rig) {
                EXPECT_EQ(rig.Dialog("Warning: Corruption very high")->text,
                    "Corruption is reducing your Support Level and Reputation. Immediate anti-corruption focused "
                    "Initiatives are needed.");
            } },
        { "corruption at the limit", "high_corruption_warning",
            [](ScriptedEventsRig& rig) { rig.Region().corruption = 0.75f; } },
        { "corruption rising after turn 10", "corruption_intro",
            [](ScriptedEventsRig& rig) { rig.Region().corruption = 0.3f; }, nullptr, nullptr,
            "Warning: Corruption rising", "corruption", nullptr, 11 },
        { "corruption rising too early", "corruption_intro",
            [](ScriptedEventsRig& rig) { rig.Region().corruption = 0.3f; }, nullptr, nullptr, nullptr, nullptr, nullptr,
            10 },
        { "no procurement teams", "corruption_due_to_no_procurement",
            [](ScriptedEventsRig& rig) { rig.Region().corruption = 0.7f; }, nullptr, nullptr,
            "Inadequate procurement boosting Corruption", "corruption" },
        { "procurement teams at work", "corruption_due_to_no_procurement",
            [](ScriptedEventsRig& rig) {
                // Corruption is the same 0.7 as in the row before, so the applied team is the only
                // thing that can keep the event quiet.
                rig.Region().corruption = 0.7f;
                ui::TechCard* card = ui::TechCard::AddTo(*rig.fixture.world);
                ASSERT_NE(card, nullptr);
                // A sheet with a header and one row is enough to give the card the single entry
                // this case applies.
                korvun::engine::CSVContainer sheet(
                    "\"ident\",\"tab_classification\"\n\"procurement_team\",\"Government\"\n", "teams", true, 0);
                card->InitFromSheet(sheet, rig.fixture.world->launch());
                // Apply dereferences the entry found, so a missing one must stop the lambda here.
                ASSERT_NE(card->Find("procurement_team"), nullptr);
                card->Apply(*card->Find("procurement_team"), 1, true, false, false);
            } },
        { "anti-corruption teams overwhelmed", "anti_corruption_team_help",
            [](ScriptedEventsRig& rig) {
                game::WorldSimulation& region = rig.Region();
                region.corr_team_need_help = true;
                region.num_anti_corrupt_team = 2.0f;
                region.corruption = 0.6f;
                // The event is left to chance, so passes are repeated until it has fired once. At
                // 0.1 a pass, 300 misses in a row would have odds of about 2 in 10^14. The numbers
                // run from 31 to 330 at most, below the 400 that ends the row.
                for (int pass = 0; pass < 300 && rig.events.EventCount("anti_corruption_team_help") == 0; ++pass)
                    rig.PassOnly("anti_corruption_team_help", 31 + pass); // the 0.1 chance
            },
            nullptr, nullptr, "Warning: Anti-corruption teams overwhelmed", "corruption", nullptr, 400 },
        { "four teams cope", "anti_corruption_team_help",
            [](ScriptedEventsRig& rig) {
                game::WorldSimulation& region = rig.Region();
                region.corr_team_need_help = true;
                region.num_anti_corrupt_team = 4.0f;
                region.corruption = 0.6f;
                // All 200 passes are played, with no early stop. At a chance of 0.1 an event free
                // to fire would stay quiet that long about once in a billion runs, so silence
                // shows that four teams hold it back.
                for (int pass = 0; pass < 200; ++pass)
                    rig.PassOnly("anti_corruption_team_help", 31 + pass);
            } },
        { "inflation", "inflation_intro", [](ScriptedEventsRig& rig) { rig.Region().civ_temp_inflation = 3.5f; },
            nullptr, nullptr, "Watch out for Inflation", "inflation" },
        { "high inflation", "inflation_warning",
            [](ScriptedEventsRig& rig) {
                // Neither figure passes 7 by itself, but together they make 7.5, above the 7.0
                // that stays quiet in the next row.
                rig.Region().gov_temp_inflation = 4.0f;
                rig.Region().mil_base_inflation = 3.5f;
            },
            nullptr, nullptr, "Warning - high Inflation increases costs", "inflation" },
        { "inflation of 7 is not high yet", "inflation_warning",
            [](ScriptedEventsRig& rig) { rig.Region().civ_temp_inflation = 7.0f; } },
        { "the public relations battle before the insurgency", "pr_needed_tip_1",
            [](ScriptedEventsRig& rig) { PublicRelations(rig, 20.0f, 0.0f); }, nullptr, nullptr,
            "{operation} losing the public relations battle", "news_interview",
            [](ScriptedEventsRig& rig) {
                // The title contains a placeholder, so Expected has to turn it into the shown
                // title before the dialog can be looked up.
                const game::EventDialog* dialog = rig.Dialog(
                    ScriptedEventsRig::Expected("{operation} losing the public relations battle", nullptr));
                EXPECT_NE(dialog->text.find("educate local people"), std::string::npos) << dialog->text;
            } },
        { "public relations already enough", "pr_needed_tip_1",
            [](ScriptedEventsRig& rig) { PublicRelations(rig, 20.0f, 1.25f); } },
        { "public relations vital after the first tip", "pr_needed_tip_2",
            [](ScriptedEventsRig& rig) {
                rig.Region().insurgency_started = true;
                PublicRelations(rig, 40.0f, 0.0f); // a gap of 25
                // The second tip waits for the first, so the first is fired while the region is
                // being prepared.
                rig.FireFirst("pr_needed_tip_1");
            },
            nullptr, nullptr, "Public Relations improvements vital", "news",
            [](ScriptedEventsRig& rig) {
                EXPECT_NE(
                    rig.Dialog("Public Relations improvements vital")->text.find("propaganda"), std::string::npos);
            } },
        { "no second tip before the first", "pr_needed_tip_2",
            [](ScriptedEventsRig& rig) { PublicRelations(rig, 40.0f, 0.0f); } },
        { "the reputation bar at turn 21", "explain_authority",
            [](ScriptedEventsRig& rig) {
                // Reputation is still full, so here the turn alone brings the tip. The two rows
                // that follow separate the causes: full at turn 20 stays quiet, while 0.99 shows
                // the tip as early as turn 5.
                Reputation(rig, 1.0f);
                // The screen is opened before the event fires, so that the check can see which
                // bars the event reveals.
                rig.OpenGameScreen();
            },
            nullptr, nullptr, "Tip: The Reputation bar shows how long until you lose", "authority",
            [](ScriptedEventsRig& rig) {
                EXPECT_TRUE(rig.ScreenShows(game::RegionBar::Reputation));
                EXPECT_FALSE(rig.ScreenShows(game::RegionBar::Stability)) << "the stability bar waits for its tip";
            },
            21 },
        { "a full reputation before turn 21", "explain_authority",
            [](ScriptedEventsRig& rig) { Reputation(rig, 1.0f); }, nullptr, nullptr, nullptr, nullptr, nullptr, 20 },
        { "reputation starting to fall early", "explain_authority",
            [](ScriptedEventsRig& rig) { Reputation(rig, 0.99f); }, nullptr, nullptr,
            "Tip: The Reputation bar shows how long until you lose", "authority", nullptr, 5 },
        { "elections soon", "elections_starting_soon",
            [](ScriptedEventsRig& rig) { rig.Region().election_count_down = 20; }, nullptr, nullptr,
            "Elections due to be held", "news" },
        { "elections at risk", "elections_at_risk",
            [](ScriptedEventsRig& rig) {
                rig.Region().election_count_down = 4;
                // 700 of 1000 is a secure share of 0.7, low enough to warn.
                Population(rig, 700.0f);
            },
            nullptr, nullptr, "Major security concerns over elections", "news_onsite" },
        { "four fifths secure is safe enough", "elections_at_risk",
            [](ScriptedEventsRig& rig) {
                rig.Region().election_count_down = 4;
                // The countdown is the same as in the row before, so only the share differs:
                // exactly 0.8 already counts as enough.
                Population(rig, 800.0f);
            } },
    };
    test::RunScriptedEventCases(cases);
}

TEST(CorruptionEventsTest, TheElectionsWarnAtEveryPassTheirCountdownHolds)
{
    ScriptedEventsRig rig;
    rig.Region().election_count_down = 20;
    rig.PassOnly("elections_starting_soon", 40);
    rig.PassOnly("elections_starting_soon", 41);
    EXPECT_EQ(rig.events.EventCount("elections_starting_soon"), 2) << "no fire limit";
    // One step further the event is quiet again, so the count stays at 2. The test moves the
    // countdown by hand, which is why both earlier passes saw 20.
    rig.Region().election_count_down = 19;
    rig.PassOnly("elections_starting_soon", 42);
    EXPECT_EQ(rig.events.EventCount("elections_starting_soon"), 2);
}

// Each block has its own rig because the warnings look at which others have already fired. The
// loss is one minus the share, so 0.75, 0.5, 0.25 and 0.05 stand for losses of 25%, 50%, 75% and
// 95%.
TEST(CorruptionEventsTest, TheReputationWarningsClimbTheirLadder)
{
    {
        SCOPED_TRACE("a slow fall: warnings 1 and 2 in turn");
        ScriptedEventsRig rig;
        Reputation(rig, 0.75f);
        rig.PassOnly("authority_falling_warning_2");
        EXPECT_EQ(rig.events.EventCount("authority_falling_warning_2"), 0) << "warning 2 needs warning 1";
        rig.PassOnly("authority_falling_warning_1");
        EXPECT_EQ(rig.events.EventCount("authority_falling_warning_1"), 1);
        // This refers to the newest dialog in the world's list, so it is read before another pass
        // can add one.
        const game::EventDialog& first = rig.fixture.world->dialogs.back();
        // Only the fixed endings of title and text are compared; their beginnings are left open.
        EXPECT_TRUE(first.title.ends_with(" slightly impacting your Reputation")) << first.title;
        EXPECT_TRUE(first.text.ends_with(". You need to keep your Reputation as high as possible.")) << first.text;
        EXPECT_EQ(first.image, "authority");
        Reputation(rig, 0.5f);
        rig.PassOnly("authority_falling_warning_2");
        EXPECT_EQ(rig.events.EventCount("authority_falling_warning_2"), 1) << "a loss of 50% is above 0.45";
    }
    {
        SCOPED_TRACE("a sudden fall: warning 3 first, then warning 2 never");
        ScriptedEventsRig rig;
        Reputation(rig, 0.25f);
        rig.PassOnly("authority_falling_warning_3");
        // The rest of the block builds on this firing, so the test ends here without it.
        ASSERT_EQ(rig.events.EventCount("authority_falling_warning_3"), 1);
        rig.PassOnly("authority_falling_warning_1");
        EXPECT_EQ(rig.events.EventCount("authority_falling_warning_1"), 1);
        // Warning 1 has fired and a loss of 75% is above 0.45, so both needs of warning 2 are met.
        // What keeps it quiet is that warning 3 came first.
        rig.PassOnly("authority_falling_warning_2");
        EXPECT_EQ(rig.events.EventCount("authority_falling_warning_2"), 0);
        Reputation(rig, 0.05f);
        rig.PassOnly("authority_falling_warning_4");
        EXPECT_EQ(rig.events.EventCount("authority_falling_warning_4"), 1) << "warning 4 after warning 3";
    }
    {
        SCOPED_TRACE("a won peace silences them");
        ScriptedEventsRig rig;
        Reputation(rig, 0.05f);
        // Set after Reputation, which would otherwise clear the flag again.
        rig.Region().peace_complete = true;
        // Warnings 1 and 3 fired above without needing another before them, so their silence can
        // be put down to the peace. Warnings 2 and 4 would be quiet here anyway, as each follows
        // an earlier one.
        for (const char* warning : { "authority_falling_warning_1", "authority_falling_warning_3" }) {
            rig.PassOnly(warning);
            EXPECT_EQ(rig.events.EventCount(warning), 0) << warning;
        }
    }
}

TEST(CorruptionEventsTest, TheOilControlScenarioHasNoReputationTipNorWarnings)
{
    ScriptedEventsRig rig;
    auto scenario = std::make_shared<com::korvunworks::foundation::Scenario>();
    scenario->meta.officialScenario = com::korvunworks::foundation::MetaVariables::OfficialScenario::OilControl;
    // The scenario must be in place before LoadEvents runs below, as it decides which events are
    // registered. The rig's own events are not loaded again, so they still hold the plain set.
    rig.fixture.world->launchdata->scenario = scenario;
    GameEvents oilControl { *rig.fixture.world };
    oilControl.LoadEvents(nullptr);
    for (const char* ident : { "explain_authority", "authority_falling_warning_1", "authority_falling_warning_2",
             "authority_falling_warning_3", "authority_falling_warning_4" }) {
        EXPECT_EQ(oilControl.lookup.count(ident), 0u) << ident;
        EXPECT_EQ(rig.events.lookup.count(ident), 1u) << ident << " in the plain game";
    }
    // An event unrelated to reputation is still registered, so the missing ones were left out by
    // the scenario and not by an empty load.
    EXPECT_EQ(oilControl.lookup.count("high_corruption_warning"), 1u);
}

} // namespace
} // namespace korvun
