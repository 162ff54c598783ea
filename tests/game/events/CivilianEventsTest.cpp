/*
 * Checks the events that grow out of civilian initiatives: charities that complete one for free,
 * protests over a lopsided card, and protests over a need that many zones share. Each test puts an
 * initiatives card into the rig's world, sets the counters, group counts or zone priorities an
 * event reads, and runs passes that ask for that event alone. Events with a chance are asked many
 * times over, until they fire or the passes run out. A protest leaves a trigger behind, and its
 * resolution event later gives back the support the protest took. The card has to be in the world
 * before those passes.
 */
#include "game/events/GameEvents.h"

#include "game/initiatives/Tech.h"
#include "game/initiatives/TechCard.h"
#include "game/zoneprojects/ZoneActions.h"

#include "foundation/data/CSVContainer.h"

#include "tests/game/events/ScriptedEventsRig.h"

#include "game/app/tables/Partner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvun {
namespace {

using Tab = ui::TechCard::Tab;
using PriorityType = com::korvunworks::foundation::TechVariables::ZoneActionPriorityType;
using test::ScriptedEventsRig;

/// The card of a few civilian initiatives (two of the needs protests' among them) and one of government; none
/// raises inflation itself, so that a charity's own inflation shows.
const char* const kInitiatives
    = "\"ident\",\"tab_classification\",\"name\",\"init_group_1\",\"mutation_chance\",\"inflation_modifier\"\n"
      "\"core_health_care\",\"Civilian\",\"Core Health Care\",\"services\",\"1\",\"0\"\n"
      "\"telecoms_1\",\"Civilian\",\"Telecoms 1\",\"development\",\"1\",\"0\"\n"
      "\"wells\",\"Civilian\",\"Village Wells\",\"services\",\"1\",\"0\"\n"
      "\"police\",\"Government\",\"Police\",\"\",\"1\",\"0\"\n";

// Adds the card to the rig's world, fills it from the sheet above and hands back a reference, so
// the tests go on to change the very card the events read.
ui::TechCard& AddCard(ScriptedEventsRig& rig)
{
    ui::TechCard* card = ui::TechCard::AddTo(*rig.fixture.world);
    // Throws because GoogleTest's fatal assertions work only in functions that return void; the
    // exception fails the test before a null card is used.
    if (card == nullptr) throw std::runtime_error("the fixture world took no initiatives card");
    korvun::engine::CSVContainer sheet(kInitiatives, "event test initiatives", true, 0);
    card->InitFromSheet(sheet, rig.fixture.world->launch());
    return *card;
}

/// The applied civilian initiatives, by group.
void Applied(ui::TechCard& card, int32_t services, int32_t development)
{
    // Writes the group counts directly without applying any initiative. The sheet has just two
    // services and one development initiative, so counts such as 12 could not be reached by
    // applying them.
    card.init_group_1.SetItem("services", services);
    card.init_group_1.SetItem("development", development);
}

/// Passes with only that event asked until it fires; answers whether it did.
bool PassUntilFired(ScriptedEventsRig& rig, const std::string& ident, int32_t passes, int32_t firstTurn = 100)
{
    // Firings from before the call are left out, so the helper can be used again for an event that
    // has already fired.
    const int32_t before = rig.events.EventCount(ident);
    for (int32_t pass = 0; pass < passes; ++pass) {
        // Each pass is also a new turn: 5000 passes from turn 61 reach turn 5060. Returning at the
        // first firing keeps the effects of a second one out of the checks that follow.
        rig.PassOnly(ident, firstTurn + pass);
        if (rig.events.EventCount(ident) > before) return true;
    }
    return false;
}

/// The dialog whose title ends so; none when there is none.
const game::EventDialog* DialogEndingWith(const ScriptedEventsRig& rig, const std::string& end)
{
    // Answers the first match, as a pointer to the world's own dialog and not to a copy.
    for (const game::EventDialog& dialog : rig.fixture.world->dialogs)
        if (dialog.title.size() >= end.size() && dialog.title.ends_with(end)) return &dialog;
    return nullptr;
}

// Counts the Civilian tab alone, so the sheet's government initiative stays out of the number.
int32_t AppliedCivilian(const ui::TechCard& card)
{
    return card.NumApplied(Tab::Civilian);
}

// Follows one charity from its counter passing the trigger to the finished initiative, with
// charity inflation as usual and held back.
TEST(CivilianEventsTest, ACharityCompletesACivilianInitiativeForInflationAndCorruption)
{
    // `temp` and `base` are the rises expected in the two inflation values when the charity
    // inflation modifier is 2. Holding inflation back lowers both rises but does not remove them.
    const struct {
        const char* name;
        bool inflationStop;
        float temp, base;
    } cases[] { { "a charity as usual", false, 7.0f, 1.3f }, { "charity inflation held back", true, 3.0f, 0.5f } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedEventsRig rig;
        ui::TechCard& card = AddCard(rig);
        game::WorldSimulation& region = rig.Region();
        // Just over the trigger of 50, so at turn 29 the turn alone keeps the event from firing.
        region.civilian_mutation_counter = 51.0f;
        region.civilian_mutation_trigger = 50.0f;
        region.ngo_charity_inflation_mod = 2.0f;
        region.charity_inflation_stop = c.inflationStop;
        const float temp = region.civ_temp_inflation, base = region.civ_base_inflation;
        const float corruptionMax = region.corruption_max;
        const int32_t applied = AppliedCivilian(card);
        rig.PassOnly("civilian_mutation", 29);
        EXPECT_EQ(rig.events.EventCount("civilian_mutation"), 0) << "not before turn 30";
        rig.PassOnly("civilian_mutation", 30);
        ASSERT_EQ(rig.events.EventCount("civilian_mutation"), 1);
        EXPECT_FLOAT_EQ(region.civilian_mutation_counter, 0.0f);
        // Each charity makes the next one rarer: the trigger goes from 50 to 68.5, while the
        // counter starts again from 0.
        EXPECT_FLOAT_EQ(region.civilian_mutation_trigger, 50.0f * 1.37f);
        EXPECT_EQ(AppliedCivilian(card), applied + 1);
        // Any of the three civilian initiatives may be the one completed, so the test asks the
        // card which it was and builds the expected title and text from that name.
        const ui::TechCard::Tech* tech = card.GetLastAppliedTech();
        ASSERT_NE(tech, nullptr);
        // The sheet's initiatives have an inflation modifier of 0, so the whole rise is the
        // charity's. The tolerance allows for rounding when two floats are subtracted.
        EXPECT_NEAR(region.civ_temp_inflation - temp, c.temp, 1e-4f);
        EXPECT_NEAR(region.civ_base_inflation - base, c.base, 1e-4f);
        // The expected rise uses the region's own corruption modifier, which the test leaves as it
        // finds it.
        EXPECT_NEAR(region.corruption_max - corruptionMax, 0.05f * region.ngo_charity_corruption_mod, 1e-5f);
        const game::EventDialog* dialog = rig.Dialog(tech->name + " completed by charity ");
        ASSERT_NE(dialog, nullptr) << "the title keeps its trailing space";
        EXPECT_EQ(dialog->text,
            "A major charity has completed the " + tech->name
                + " Initiative for free. This has increased Inflation and Corruption.");
        EXPECT_EQ(dialog->image, "news");
        EXPECT_EQ(dialog->zone, nullptr);
    }
}

// With nothing to complete, the event still counts as fired and still resets its counter and
// raises its trigger, but it brings no inflation, corruption or dialog.
TEST(CivilianEventsTest, ACharityWithNothingLeftToCompleteOnlyGrowsSlower)
{
    ScriptedEventsRig rig;
    ui::TechCard& card = AddCard(rig);
    // A mutation chance of 0 on every civilian initiative takes them all out of the charity's
    // choice although none has been applied.
    for (ui::TechCard::Tech* tech : card.Lookup())
        if (tech->tab_classification == Tab::Civilian) tech->mutation_chance = 0.0f;
    game::WorldSimulation& region = rig.Region();
    // Only the counter is set. The 68.5 expected below rests on the region starting with a trigger
    // of 50.
    region.civilian_mutation_counter = 80.0f;
    const float temp = region.civ_temp_inflation, corruptionMax = region.corruption_max;
    const size_t dialogs = rig.fixture.world->dialogs.size();
    rig.PassOnly("civilian_mutation", 40);
    EXPECT_EQ(rig.events.EventCount("civilian_mutation"), 1);
    EXPECT_FLOAT_EQ(region.civilian_mutation_counter, 0.0f);
    EXPECT_FLOAT_EQ(region.civilian_mutation_trigger, 50.0f * 1.37f);
    EXPECT_FLOAT_EQ(region.civ_temp_inflation, temp);
    EXPECT_FLOAT_EQ(region.corruption_max, corruptionMax);
    EXPECT_EQ(rig.fixture.world->dialogs.size(), dialogs);
}

// With the billionaire as partner, a separate event takes the place of the plain charity, with its
// own title and image and no rise in corruption.
TEST(CivilianEventsTest, TheBillionairesCharityReplacesTheOtherAndAddsNoCorruption)
{
    ScriptedEventsRig rig(game::test::FixtureLaunch(1, &game::Partner::Billionaire()));
    ASSERT_TRUE(rig.Registered("civilian_mutation_billionaire"));
    AddCard(rig);
    game::WorldSimulation& region = rig.Region();
    region.civilian_mutation_counter = 60.0f;
    const float corruptionMax = region.corruption_max;
    // The plain charity is asked first, while the counter still stands at 60. After the other
    // event fires, a counter that had been reset could be the reason for a count of 0.
    rig.PassOnly("civilian_mutation", 35);
    EXPECT_EQ(rig.events.EventCount("civilian_mutation"), 0) << "the plain charity never comes to this governor";
    rig.PassOnly("civilian_mutation_billionaire", 35);
    ASSERT_EQ(rig.events.EventCount("civilian_mutation_billionaire"), 1);
    // Searched by its ending, because the title begins with the name of whichever initiative was
    // completed.
    const game::EventDialog* dialog = DialogEndingWith(rig, " completed by Billionaire's Charity");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->image, "governor_billionaire");
    EXPECT_FLOAT_EQ(region.corruption_max, corruptionMax);

    // An ordinary launch must not register the billionaire's event at all.
    ScriptedEventsRig plain;
    EXPECT_FALSE(plain.Registered("civilian_mutation_billionaire"));
}

// Takes the jobs protest from its first possible turn to its end, with the support and hostility
// it moves and later restores.
TEST(CivilianEventsTest, ServicesFarAheadOfDevelopmentRaiseAJobsProtestThatEndsWhenDevelopmentCatchesUp)
{
    ScriptedEventsRig rig;
    ui::TechCard& card = AddCard(rig);
    game::WorldSimulation& region = rig.Region();
    const float support = region.gov_perception_max, hostile = region.hostile_perception_max;
    Applied(card, 12, 2); // 12 > 4 x 2
    rig.PassOnly("civilian_tech_protest", 60);
    EXPECT_EQ(rig.events.EventCount("civilian_tech_protest"), 0) << "not before turn 61";
    // At 0.006 a pass, 5000 passes would be expected to fire about 30 times, so a run without any
    // firing is next to impossible.
    ASSERT_TRUE(PassUntilFired(rig, "civilian_tech_protest", 5000, 61)) << "chance 0.006 a pass";
    const game::EventDialog* dialog = rig.Dialog("Protests over lack of jobs!");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->image, "news");
    EXPECT_FLOAT_EQ(region.gov_perception_max, support - 5.0f);
    EXPECT_FLOAT_EQ(region.hostile_perception_max, hostile + 5.0f);
    // The trigger records which of the two protests began, since both come from the same event; it
    // must be the one for services and not the other.
    EXPECT_TRUE(rig.events.triggers.Contains("too_much_services"));
    EXPECT_FALSE(rig.events.triggers.Contains("too_much_development"));

    Applied(card, 12, 8); // neither D >= S - 1 nor D >= 9
    // At a chance of 0.2 a pass, 100 passes without a firing show that the condition is not met,
    // not that luck was bad.
    EXPECT_FALSE(PassUntilFired(rig, "too_much_services_protest_resolved", 100));
    // Meets just one of the two conditions: 9 reaches the fixed limit of 9 but is still below 12 -
    // 1. Either one is enough to end the protest.
    Applied(card, 12, 9);
    ASSERT_TRUE(PassUntilFired(rig, "too_much_services_protest_resolved", 300)) << "chance 0.2 a pass";
    EXPECT_NE(rig.Dialog("Jobs Protest ends"), nullptr);
    EXPECT_FLOAT_EQ(region.gov_perception_max, support);
    EXPECT_FLOAT_EQ(region.hostile_perception_max, hostile);
}

// The mirror case, in which development needs only to pass twice the services, where services had
// to pass four times the development.
TEST(CivilianEventsTest, DevelopmentFarAheadOfServicesRaiseAServicesProtestThatEndsWhenServicesCatchUp)
{
    ScriptedEventsRig rig;
    ui::TechCard& card = AddCard(rig);
    Applied(card, 3, 7); // 7 > 2 x 3
    ASSERT_TRUE(PassUntilFired(rig, "civilian_tech_protest", 5000, 61));
    EXPECT_NE(rig.Dialog(ScriptedEventsRig::Expected("Protests over lack of basic services!", nullptr)), nullptr);
    EXPECT_TRUE(rig.events.triggers.Contains("too_much_development"));
    Applied(card, 9, 7); // neither S > 10 nor D + 2 < S
    EXPECT_FALSE(PassUntilFired(rig, "too_much_development_protest_resolved", 100));
    // Ends the protest by the gap alone: 7 + 2 is below 10, while 10 is not above the fixed limit
    // of 10. With 9 services, 7 + 2 only equalled them.
    Applied(card, 10, 7);
    ASSERT_TRUE(PassUntilFired(rig, "too_much_development_protest_resolved", 300));
    EXPECT_NE(rig.Dialog("Services Protest ends"), nullptr);
    EXPECT_FALSE(PassUntilFired(rig, "civilian_tech_protest", 2000, 400)) << "once a game";
}

// The limits here are 4 x 3 for services and 2 x 6 for development. At 0.006 a pass, 2000 passes
// would be expected to bring about 12 protests if either limit were crossed.
TEST(CivilianEventsTest, ABalancedCardRaisesNoProtest)
{
    ScriptedEventsRig rig;
    ui::TechCard& card = AddCard(rig);
    Applied(card, 6, 3); // neither 6 > 12 nor 3 > 12
    EXPECT_FALSE(PassUntilFired(rig, "civilian_tech_protest", 2000, 61));
}

/// Every zone's active project priority of that type.
void EveryZonePrioritises(ScriptedEventsRig& rig, PriorityType type, int32_t zones)
{
    // Sets only the number of zones under that priority and leaves the zones themselves alone, so
    // a test can claim one zone, six or all of them.
    game::projects::ZoneActions* projects = game::projects::ZoneActions::AddTo(*rig.fixture.world);
    ASSERT_NE(projects, nullptr);
    projects->active_priorities.SetItem(type, zones);
}

// Takes one needs protest through its firing, its hold over the other needs protests, and its end
// once the missing initiative is applied.
TEST(CivilianEventsTest, ZonesPrioritisingHealthProtestOnceAndTheProtestEndsWithItsInitiative)
{
    ScriptedEventsRig rig;
    ui::TechCard& card = AddCard(rig);
    ASSERT_FALSE(card.IsApplied("core_health_care"));
    // The chance depends on how many zones share the priority, so all of them are counted. At
    // 0.0005 a pass, the 40000 passes below would be expected to bring about 20 firings.
    EveryZonePrioritises(rig, PriorityType::Health, static_cast<int32_t>(rig.fixture.world->zones.size()));
    game::WorldSimulation& region = rig.Region();
    const float support = region.gov_perception_max;
    // With every zone prioritising health the chance is 0.0005 a pass.
    ASSERT_TRUE(PassUntilFired(rig, "core_medical_needed", 40000, 41));
    const game::EventDialog* dialog = rig.Dialog("Protests over poor health care");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->text,
        korvun::engine::Locale::Text("There is a widespread perception that {operation} is not doing enough to "
                                     "improve Core Health Care in the region. Significant Support Level fall."));
    EXPECT_FLOAT_EQ(region.gov_perception_max, support - 5.0f);
    EXPECT_TRUE(rig.events.triggers.Contains("core_medical_needed"));

    // Once one needs protest fired, no other does in the game.
    EveryZonePrioritises(rig, PriorityType::Water, static_cast<int32_t>(rig.fixture.world->zones.size()));
    EXPECT_FALSE(PassUntilFired(rig, "sanitation_tech_needed", 20000, 41));

    // Asked once before the initiative is applied and once after, so the initiative is what
    // changes the answer.
    rig.PassOnly("core_medical_resolve");
    EXPECT_EQ(rig.events.EventCount("core_medical_resolve"), 0) << "the initiative is still missing";
    ui::TechCard::Tech* health = card.Find("core_health_care");
    ASSERT_NE(health, nullptr);
    card.Apply(*health, 1, true, false, false);
    rig.PassOnly("core_medical_resolve");
    EXPECT_EQ(rig.events.EventCount("core_medical_resolve"), 1);
    EXPECT_NE(rig.Dialog("Protests over poor health care stop"), nullptr);
    // The resolution gives back the 5 points of support that the protest took.
    EXPECT_FLOAT_EQ(region.gov_perception_max, support);
}

// Each block leaves out one condition and meets the other: first a single zone with the initiative
// missing, then six zones with the initiative applied.
TEST(CivilianEventsTest, ANeedsProtestNeedsMoreThanOneZoneAndItsInitiativeMissing)
{
    {
        ScriptedEventsRig rig;
        AddCard(rig);
        EveryZonePrioritises(rig, PriorityType::Telecom, 1);
        EXPECT_FALSE(PassUntilFired(rig, "telecoms_tech_needed", 20000, 41)) << "one zone is not enough";
    }
    {
        ScriptedEventsRig rig;
        ui::TechCard& card = AddCard(rig);
        ui::TechCard::Tech* telecoms = card.Find("telecoms_1");
        ASSERT_NE(telecoms, nullptr);
        card.Apply(*telecoms, 1, true, false, false);
        EveryZonePrioritises(rig, PriorityType::Telecom, 6);
        EXPECT_FALSE(PassUntilFired(rig, "telecoms_tech_needed", 20000, 41)) << "the initiative is there";
    }
}

TEST(CivilianEventsTest, ANeedsResolutionReadsTheInitiativeTheCardHoldsAfterItReadsItsSheetAgain)
{
    ScriptedEventsRig rig;
    ui::TechCard& card = AddCard(rig);
    // Sets the trigger by hand in place of waiting for the protest, as the trigger is what opens
    // the way to the resolution.
    rig.events.Trigger("core_medical_needed");
    rig.PassOnly("core_medical_resolve");
    ASSERT_EQ(rig.events.EventCount("core_medical_resolve"), 0) << "the initiative is still missing";

    // Reading the sheet again makes every initiative anew: the one applied now is not the one asked before.
    korvun::engine::CSVContainer sheet(kInitiatives, "event test initiatives", true, 0);
    card.InitFromSheet(sheet, rig.fixture.world->launch());
    // Looked up after the second reading, because that reading replaced the initiatives. An event
    // that held on to the one it saw in the first pass would miss this one being applied.
    ui::TechCard::Tech* health = card.Find("core_health_care");
    ASSERT_NE(health, nullptr);
    card.Apply(*health, 1, true, false, false);
    rig.PassOnly("core_medical_resolve");
    EXPECT_EQ(rig.events.EventCount("core_medical_resolve"), 1);
}

} // namespace
} // namespace korvun
