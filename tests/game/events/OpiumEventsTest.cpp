/*
 * Drives opium-related game events through a table of cases run by RunEventCase. A row gives the
 * event's ident, a function that arranges the region and zones, whether the event should fire, and
 * the title text, picture, zone and follow-up check that go with it. The helpers at the top build
 * those functions as closures, so building the table touches no world; state changes when a
 * closure is called with a rig. Some rows start their event with Trigger, while others just set
 * region or zone figures and leave the event to its own conditions.
 */
#include "game/events/GameEvents.h"

#include "game/initiatives/TechCard.h"
#include "game/tokens/OpiumField.h"
#include "game/tokens/WorldTokens.h"

#include "tests/game/events/EventCaseRig.h"
#include "tests/game/initiatives/CardRig.h"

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

// The opium_start card is padlocked and opium_compensation is not, so the rumour case has a lock
// whose opening it can observe.
const std::string kCard
    = game::test::CardRig::Quoted("ident,name,tab_classification,padlock,category,dollar_cost_to_do\n"
                                  "opium_start,Counter-Narcotics,Military,TRUE,Basic,5\n"
                                  "opium_compensation,Farmer Compensation,Civilian,FALSE,Basic,5\n");

// Records one past firing without running the event or its effects. Cases use it for an event that
// has to lie in the past, or whose past firing should block another. The ident must be registered,
// as at() throws for a missing key.
void Fired(ScriptedEventsRig& rig, const std::string& ident)
{
    rig.events.lookup.at(ident)->numfired = 1;
}

/// No zone grows opium, holds soldiers or is known, to start with.
void QuietFields(ScriptedEventsRig& rig)
{
    // The loop covers all zones, so a zone search in an event can't settle on one the case did not
    // prepare. Call this before setting a case's own zone figures, because it overwrites them.
    for (game::ZoneController* zone : rig.fixture.world->zones) {
        game::ZoneSimulate& s = zone->local();
        s.has_opium = false;
        s.opium_production = 0;
        s.num_int_soldiers = 0;
        s.num_nat_soldiers = 0;
        s.full_intel = false;
        s.rebel_rebel = 0;
    }
}

// Spawns a hidden poppy field token at the named zone's position and returns a reference to it for
// further setup.
game::OpiumField& PlantField(ScriptedEventsRig& rig, const std::string& zone)
{
    // WorldTokens is added just once, so a second planting reuses the component. The spawn below
    // relies on the world's tokens pointer being set after this line.
    if (rig.fixture.world->tokens == nullptr) rig.fixture.world->GetEntity().Add<game::WorldTokens>();
    game::ZoneController& into = rig.Zone(zone);
    auto* field = rig.fixture.world->tokens->SpawnToken<game::OpiumField>(
        into, into.position(), game::OpiumField::kTemplatePath, true);
    // Throws instead of using an ASSERT macro, because those return without a value and this
    // function has to return a reference.
    if (field == nullptr) throw std::runtime_error("no poppy field");
    rig.fixture.harness.Step(2);
    // Cleared after the two steps, so the field ends up undiscovered whatever happened to the flag
    // while the world was stepping.
    field->SetDiscovered(false);
    return *field;
}

/// The newest dialog's body holds the text.
std::function<void(ScriptedEventsRig&)> BodySays(std::string part)
{
    // The text is captured by value, since the closure is kept in the case table and called long
    // after BodySays has returned.
    return [part](ScriptedEventsRig& rig) {
        // Needs at least one dialog, because back() on an empty container is undefined. The check
        // therefore belongs to rows whose event is expected to fire.
        const std::string& body = rig.fixture.world->dialogs.back().text;
        EXPECT_NE(body.find(part), std::string::npos) << body;
    };
}

/// A field hidden in Echo, its production high and nobody there to see it.
Arrange SuspectedField(bool withToken)
{
    // With withToken false, the zone's flag and production are set just the same, so the two rows
    // using this differ in the token alone and show that the flag by itself is not enough.
    return [=](ScriptedEventsRig& rig) {
        QuietFields(rig);
        if (withToken) PlantField(rig, "Echo");
        // Echo's figures are written after PlantField, so its two world steps can't alter what the
        // event will see.
        game::ZoneSimulate& echo = rig.Zone("Echo").local();
        echo.has_opium = true;
        echo.opium_production = 0.8f;
        rig.Region().opium_total_production = 0.5f;
        rig.Region().opium_num_fields_discovered = 2;
        Fired(rig, "opium_discovered");
    };
}

/// Fields destroyed across the region, the last one in Delta, which is poor and angry.
Arrange FieldsBurnt(float deltaStability)
{
    // Two rows share this setup and differ in deltaStability: 0.2 lets the uprising happen and
    // 0.25 does not, which places the limit between them.
    return [=](ScriptedEventsRig& rig) {
        rig.Region().opium_fields_destroyed = 4;
        rig.Region().opium_compensation = false;
        // Difficulty 2 is what makes the uprising row expect 3, by difficulty + 1.
        rig.Region().difficulty = 2;
        game::ZoneSimulate& delta = rig.Zone("Delta").local();
        delta.opium_local_fields_destroyed = 1;
        delta.opium_turns_since_last_had_field = 5;
        delta.stability = deltaStability;
        // Starting from zero makes the final r2rr the effect of the uprising alone.
        delta.r2rr = 0;
        // The trigger names Delta but does not force the event: the same call with a stability of
        // 0.25 is expected to produce nothing.
        rig.events.Trigger("opium_uprising", &rig.Zone("Delta"));
    };
}

/// A productive region at that difficulty; every zone grows at 0.5.
Arrange Harvest(int32_t difficulty, const char* otherSummer = nullptr)
{
    // The production of 0.5 is the base for the expected values: a good summer on difficulty 1
    // gives 0.56, a factor of 1.12; a drought on difficulty 2 gives 0.45, a factor of 0.9; the
    // unknown difficulty 7 leaves 0.5 as it was.
    return [=](ScriptedEventsRig& rig) {
        rig.Region().opium_total_production = 1;
        rig.Region().difficulty = difficulty;
        // Zeroed so that the expected 0.5 or -0.5 is the whole change made by the summer.
        rig.Region().gov_perception_max = 0;
        for (game::ZoneController* zone : rig.fixture.world->zones)
            zone->local().opium_production = 0.5f;
        // Marks the opposite summer as already fired, for the rows that expect one to rule out the
        // other. The pointer is captured, not the text, so pass a string literal or something else
        // that outlives the table.
        if (otherSummer != nullptr) Fired(rig, otherSummer);
    };
}

std::function<void(ScriptedEventsRig&)> HarvestScaled(float production, float perception)
{
    // Checks every zone, not just one, because the harvest is expected to reach the whole region;
    // the zone's ident is printed when its value is off.
    return [=](ScriptedEventsRig& rig) {
        for (game::ZoneController* zone : rig.fixture.world->zones)
            EXPECT_FLOAT_EQ(zone->local().opium_production, production) << zone->ident();
        EXPECT_FLOAT_EQ(rig.Region().gov_perception_max, perception);
    };
}

TEST(OpiumEventsTest, EachOpiumEventFollowsTheFieldsAndTheRegionsProduction)
{
    // Trigger takes the name of a trigger, which may differ from the event's ident: the
    // opium_first_auth_loss row calls it with opium_auth_loss.
    const std::vector<EventCase> cases {
        { "the first field unlocks counter-narcotics", "opium_rumours",
            [](ScriptedEventsRig& rig) {
                // Proves that the card starts locked, otherwise the check after the event would
                // pass without any change. A failed ASSERT here leaves just this lambda, so the
                // trigger below is skipped.
                ASSERT_TRUE(test::JoinCard(rig, kCard).Find("opium_start")->padlock);
                rig.events.Trigger("opium_rumours");
            },
            true, "Opium farming rumoured", "opiumfield", nullptr,
            [](ScriptedEventsRig& rig) {
                // The card is looked up afresh from the world, so the check sees the state the
                // event left behind.
                EXPECT_FALSE(ui::TechCard::Of(*rig.fixture.world)->Find("opium_start")->padlock);
            } },
        { "a field discovered with counter-narcotics funded", "opium_discovered",
            [](ScriptedEventsRig& rig) {
                rig.Region().opium_start = true;
                rig.Zone("Charlie").local().full_intel = true;
                rig.events.Trigger("opium_discovered", &rig.Zone("Charlie"));
            },
            true, "Poppy Field discovered", "opiumfield", "Charlie", BodySays("Use soldiers to destroy it.") },
        { "a field discovered before counter-narcotics", "opium_discovered",
            [](ScriptedEventsRig& rig) {
                // The one difference from the row above is this flag, and it decides which advice
                // the dialog's body gives.
                rig.Region().opium_start = false;
                rig.Zone("Charlie").local().full_intel = true;
                rig.events.Trigger("opium_discovered", &rig.Zone("Charlie"));
            },
            true, "Poppy Field discovered", "opiumfield", "Charlie",
            BodySays("Fund Counter-Narcotics to enable soldiers to destroy Poppy Fields.") },
        { "production out of control", "opium_out_of_control",
            [](ScriptedEventsRig& rig) {
                rig.Region().opium_total_production = 3;
                rig.Region().insurgency_started = true;
            },
            true, "losing War on Drugs", "opiumfieldbusy", nullptr },
        { "no drug war after a peace", "opium_out_of_control",
            [](ScriptedEventsRig& rig) {
                rig.Region().opium_total_production = 3;
                rig.Region().insurgency_started = true;
                // Production and insurgency match the row above, so peace alone must be what holds
                // the event back.
                rig.Region().peace_complete = true;
            },
            false },
        { "a field destroyed without compensation", "opium_destroyed",
            [](ScriptedEventsRig& rig) {
                // The cards are joined here because this row expects a text that advises funding
                // Farmer Compensation; the compensated row below does without them.
                test::JoinCard(rig, kCard);
                rig.Region().opium_start = true;
                rig.Region().opium_compensation = false;
                rig.events.Trigger("opium_destroyed", &rig.Zone("Bravo"));
            },
            true, " destroyed", "opiumfielddestroyed", "Bravo",
            BodySays("Fund Farmer Compensation to prevent locals from becoming hostile when a Poppy Field is "
                     "destroyed. Hostile population increased. No opium will be produced here, for now...") },
        { "a field destroyed with compensation", "opium_destroyed",
            [](ScriptedEventsRig& rig) {
                rig.Region().opium_start = true;
                rig.Region().opium_compensation = true;
                rig.events.Trigger("opium_destroyed", &rig.Zone("Bravo"));
            },
            true, " destroyed", "opiumfielddestroyed", "Bravo", BodySays("Employment support programmes") },
        { "three fields burnt without compensation", "opium_destruction_anger",
            [](ScriptedEventsRig& rig) {
                test::JoinCard(rig, kCard);
                rig.Region().opium_start = true;
                // No trigger is called in this row: the count of three has to be enough for the
                // event to fire by itself.
                rig.Region().opium_fields_destroyed = 3;
            },
            true, "Poppy Field destruction causing hostility", "opiumfielddestroyed", nullptr,
            BodySays("Fund Farmer Compensation to prevent") },
        { "a poor zone rises after its field burnt", "opium_uprising", FieldsBurnt(0.2f), true, "Local Uprising in",
            "opiumfielddestroyed", "Delta",
            [](ScriptedEventsRig& rig) { EXPECT_EQ(rig.Zone("Delta").local().r2rr, 3.0f) << "difficulty + 1"; }, 30,
            2000 },
        { "a zone grown stable does not rise", "opium_uprising", FieldsBurnt(0.25f), false, nullptr, nullptr, nullptr,
            {}, 30, 2000 },
        { "a hidden field behind high production", "opium_undiscovered_zone", SuspectedField(true), true,
            "Suspected Poppy Field in", "opiumfield", "Echo" },
        { "the flag without a field token", "opium_undiscovered_zone", SuspectedField(false), false },
        { "many hidden fields, on a twelfth turn", "opium_undiscovered_region",
            [](ScriptedEventsRig& rig) {
                // Seven fields with two discovered leave five hidden.
                rig.Region().opium_total_production = 2.5f;
                rig.Region().opium_num_fields = 7;
                rig.Region().opium_num_fields_discovered = 2;
                Fired(rig, "opium_undiscovered_zone");
            },
            true, "Large number of undiscovered Poppy Fields", "opiumfieldbusy", nullptr, {}, 36 },
        { "many hidden fields, between twelfth turns", "opium_undiscovered_region",
            [](ScriptedEventsRig& rig) {
                // The same region as in the row above. Just the turn differs: 36 is 3 x 12 and
                // lets the event fire, while 37 falls between two multiples of twelve.
                rig.Region().opium_total_production = 2.5f;
                rig.Region().opium_num_fields = 7;
                rig.Region().opium_num_fields_discovered = 2;
                Fired(rig, "opium_undiscovered_zone");
            },
            false, nullptr, nullptr, nullptr, {}, 37 },
        { "production without counter-narcotics", "opium_no_remove",
            [](ScriptedEventsRig& rig) {
                rig.Region().opium_start = false;
                rig.Region().opium_total_production = 1.6f;
            },
            true, "Fund Counter-Narcotics initiative", "opiumfield", nullptr },
        { "soldiers waiting at a field they may not burn", "opium_soldiers_no_remove",
            [](ScriptedEventsRig& rig) {
                // Clears the other zones first, so Alpha is the single zone with both a field and
                // a soldier. The zone flag is enough here, as the row plants no token.
                QuietFields(rig);
                rig.Region().opium_start = false;
                rig.Region().opium_total_production = 0.1f;
                game::ZoneSimulate& alpha = rig.Zone("Alpha").local();
                alpha.has_opium = true;
                alpha.num_nat_soldiers = 1;
                alpha.soldier_present_timer = 11;
            },
            true, "Fund Counter-Narcotics initiative", "opiumfield", "Alpha" },
        { "a good summer on normal", "opium_favorable_summer", Harvest(1), true,
            "Farmers celebrate exceptional harvest", "rural", nullptr, HarvestScaled(0.56f, 0.5f), 30, 20000 },
        { "a good summer on an unknown difficulty", "opium_favorable_summer", Harvest(7), true,
            "Farmers celebrate exceptional harvest", "rural", nullptr, HarvestScaled(0.5f, 0.5f), 30, 20000 },
        { "a drought on hard", "opium_bad_summer", Harvest(2), true, "Drought impacts harvest", "desert", nullptr,
            HarvestScaled(0.45f, -0.5f), 30, 20000 },
        { "no drought after a good summer", "opium_bad_summer", Harvest(2, "opium_favorable_summer"), false, nullptr,
            nullptr, nullptr, {}, 30, 5000 },
        { "no good summer after a drought", "opium_favorable_summer", Harvest(1, "opium_bad_summer"), false, nullptr,
            nullptr, nullptr, {}, 30, 5000 },
        { "the first reputation lost to a field", "opium_first_auth_loss",
            [](ScriptedEventsRig& rig) { rig.events.Trigger("opium_auth_loss", &rig.Zone("Foxtrot")); }, true,
            "damaging Reputation", "opiumfieldbusy", "Foxtrot", BodySays("\u2019s Reputation will suffer") },
        { "the trade collapses, on a twelfth turn", "opium_winning_drug_war",
            [](ScriptedEventsRig& rig) {
                rig.Region().opium_start = true;
                rig.Region().stability_perc = 0.7f;
                rig.Region().opium_total_production = 0.5f;
            },
            true, "Opium Production has collapsed region wide", "rural", nullptr, {}, 36 },
        { "the trade collapses, between twelfth turns", "opium_winning_drug_war",
            [](ScriptedEventsRig& rig) {
                // Repeats the figures of the row above, so the silence on turn 37 can come from
                // the turn alone.
                rig.Region().opium_start = true;
                rig.Region().stability_perc = 0.7f;
                rig.Region().opium_total_production = 0.5f;
            },
            false, nullptr, nullptr, nullptr, {}, 37 },
    };
    for (const EventCase& c : cases)
        test::RunEventCase(c);
}

} // namespace
} // namespace korvun
