/*
 * Drives the ability system through a small fixture world and checks unlocking, cooldown
 * arithmetic, target rules, automatic use, and the tokens, jets and drones that a use sends out.
 * Most tests share AbilityWorld; those that need special launch data build their own FixtureWorld,
 * because the cheats, staff or scenario go into the launch before the world is constructed from
 * it. A typical test unlocks both parts of an ability, writes turns_left directly to skip the
 * waiting, calls ApplyActive or a turn step, and reads the effect from the region, the zone, the
 * button slot or the vehicle list. Time is moved by hand in separate pieces: SetGameturn sets the
 * turn number, SimulateQ0 runs one system's turn step, and Fly advances a single vehicle.
 */
#include "game/tokens/AbilityButton.h"
#include "game/tokens/AbilitySystem.h"
#include "game/tokens/DevAidBuilder.h"
#include "game/tokens/Drone.h"
#include "game/tokens/FighterJet.h"
#include "game/tokens/TokenSystems.h"
#include "game/tokens/UIToken.h"
#include "game/tokens/VehicleSystem.h"
#include "game/tokens/WorldTokens.h"

#include "tests/game/world/FixtureWorld.h"
#include "tests/game/world/ScenarioFixtures.h"

#include "customscenarios/Scenario.h"
#include "tests/support/LogCapture.h"

#include "foundation/geometry/TouchEvent.h"

#include "eng/core/Entity.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace korvun::game::test {
namespace {

using Part = Ability::SubAbility;

/// The fixture world with the token collection, the vehicles and the abilities; the headquarters in Echo and
/// every zone revealed, so that the standard target rules accept them.
class AbilityWorld : public testing::Test {
protected:
    // The order matters: the systems have to be added before they can be fetched from the entity,
    // and the trigger handler is connected after that, so names raised while the systems are being
    // added are not recorded. The turn is set for each test because it is reached through a static
    // call, and several tests move it far ahead.
    AbilityWorld()
    {
        AddTokenSystems(*fixture.world);
        abilities = fixture.world->GetEntity().Get<AbilitySystem>();
        vehicles = fixture.world->GetEntity().Get<VehicleSystem>();
        fixture.world->PlaceNexus(fixture.Zone("Echo"));
        for (ZoneController* zone : fixture.world->zones)
            zone->local().full_intel = true;
        // Enough money that cost never decides a result by accident; the tests about money
        // overwrite it with their own amounts.
        fixture.Region().dollar_currency = 100.0f;
        m_triggers = fixture.world->events.trigger.Connect(
            [this](const std::string& name, ZoneSimulate*) { triggers.push_back(name); });
        Simulator::SetGameturn(10);
    }

    Ability& Get(AbilityType type) { return *abilities->Find(type); }
    void UnlockBoth(AbilityType type)
    {
        abilities->Unlock(type, SubAbilityType::passive, false);
        abilities->Unlock(type, SubAbilityType::active, false);
    }
    // Steps the ability system alone. The game turn stays where it is, and vehicles and tokens are
    // not stepped, so a test that needs those calls SetGameturn, the vehicle system or the harness
    // itself.
    void Turn() { abilities->SimulateQ0(fixture.Region(), *fixture.world); }
    int CountTriggers(const std::string& name) const
    {
        return static_cast<int>(std::count(triggers.begin(), triggers.end(), name));
    }
    std::vector<DevAidBuilder*> AidBuilders() const { return fixture.world->tokens->GetTokens<DevAidBuilder>(); }

    FixtureWorld fixture;
    AbilitySystem* abilities = nullptr;
    VehicleSystem* vehicles = nullptr;
    std::vector<std::string> triggers;

private:
    // As the last member it is destroyed first, before the vector its handler writes to and before
    // the world whose event it is connected to. Keep it below both.
    eng::Connection m_triggers;
};

TEST_F(AbilityWorld, TheFiveKindsAreCreatedOnceInTheirOrderWithTheirSettings)
{
    ASSERT_EQ(abilities->abilities.size(), 5u) << "the late-joining system caught up on the set-up";
    struct Expected {
        AbilityType type;
        Partisan party;
        int32_t delay;
        int32_t slot;
        const char* buttonState;
    };
    // Rows stand in creation order, since the loop compares row i with abilities[i]. Slot order is
    // a different thing: Fort is created third but sits in slot 3, Airstrike is created fourth and
    // sits in slot 2, and Ping names slot 3 as well, so a slot number alone does not identify an
    // ability.
    const Expected table[] = {
        { AbilityType::DevAidBuilder, Partisan::International, 9, 0, "ngo_builder" },
        { AbilityType::Drone, Partisan::National, 35, 1, "drone" },
        { AbilityType::Fort, Partisan::National, 40, 3, "fort" },
        { AbilityType::Airstrike, Partisan::International, 16, 2, "airstrike" },
        { AbilityType::Ping, Partisan::International, 0, 3, "ping" },
    };
    for (size_t i = 0; i < std::size(table); ++i) {
        const Ability& ability = *abilities->abilities[i];
        SCOPED_TRACE(static_cast<int>(table[i].type));
        EXPECT_EQ(ability.type, table[i].type);
        EXPECT_EQ(ability.party, table[i].party);
        EXPECT_EQ(ability.base_delay_between_uses, table[i].delay);
        EXPECT_EQ(ability.Get(SubAbilityType::active)->slot_index, table[i].slot);
        EXPECT_EQ(ability.Get(SubAbilityType::active)->button_state, table[i].buttonState);
    }
    // A passive part has no place on the button bar, which is expressed as slot -1; code that
    // indexes buttonslots has to use the active part's index.
    EXPECT_EQ(Get(AbilityType::Airstrike).Get(SubAbilityType::passive)->slot_index, -1);
    abilities->LoadAbilities();
    EXPECT_EQ(abilities->abilities.size(), 5u) << "a second load adds nothing";
}

// The active part comes first here, while UnlockBoth starts with the passive one; a button appears
// either way, so what counts is that both parts are unlocked and not which came last. The trigger
// is tied to the same moment: its count is 0 after the first part, 1 after the second, and still 1
// after a repeated unlock.
TEST_F(AbilityWorld, TheButtonAndTheTriggerComeOnlyOnceBothPartsAreUnlocked)
{
    test_support::LogCapture log;
    abilities->Unlock(AbilityType::Airstrike, SubAbilityType::active, false);
    EXPECT_TRUE(log.Contains("Info", "Created not-so-active ability 'Airstrike'"));
    EXPECT_TRUE(abilities->buttons.empty());
    EXPECT_EQ(CountTriggers("aa_unlock_Airstrike"), 0);
    EXPECT_TRUE(abilities->unlocked.Get(AbilityType::Airstrike)) << "the type is marked even without a button";

    // Airstrike_Passive is an alias without an ability of its own. It is mapped to Airstrike
    // before the lookup, which is why the trigger counted below carries the plain name.
    abilities->Unlock(AbilityType::Airstrike_Passive, SubAbilityType::passive, false);
    EXPECT_TRUE(log.Contains("Info", "Remapped Airstrike_Passive to Airstrike"));
    EXPECT_TRUE(log.Contains("Info", "Created active ability 'Airstrike'"));
    EXPECT_EQ(CountTriggers("aa_unlock_Airstrike"), 1);
    ASSERT_EQ(abilities->buttons.size(), 1u);
    // The index is the airstrike's slot_index. The buttons list holds pointers into buttonslots,
    // so the entry and the slot are the same object and a change to one is seen through the other.
    const AbilityButtonSlot& button = abilities->buttonslots[2];
    EXPECT_EQ(abilities->buttons[0], &button);
    EXPECT_TRUE(button.shown);
    EXPECT_EQ(button.icon, "airstrike");
    EXPECT_EQ(button.background, "int");
    EXPECT_EQ(button.ability, Get(AbilityType::Airstrike).Get(SubAbilityType::active));

    // Unlocking again without force changes nothing and raises nothing.
    abilities->Unlock(AbilityType::Airstrike, SubAbilityType::passive, false);
    EXPECT_EQ(CountTriggers("aa_unlock_Airstrike"), 1);
    EXPECT_EQ(abilities->buttons.size(), 1u);

    // Locking one part is enough to take the button away, although the passive part stays
    // unlocked. The return value tells whether the call changed anything, hence false for the
    // second attempt.
    EXPECT_TRUE(abilities->Lock(AbilityType::Airstrike, SubAbilityType::active));
    EXPECT_TRUE(abilities->buttons.empty());
    EXPECT_FALSE(abilities->buttonslots[2].shown);
    EXPECT_FALSE(abilities->Lock(AbilityType::Airstrike, SubAbilityType::active)) << "already locked";
}

// Aliases are mapped one by one, not by their ending: Airstrike_Passive and Drone_Passive lead to
// an ability, DevAidBuilder_Passive does not. The refusal must name the type as it was passed in
// and must leave the real DevAidBuilder untouched.
TEST_F(AbilityWorld, TypesWithoutAnAbilityAreRefusedWithTheirName)
{
    test_support::LogCapture log;
    EXPECT_FALSE(abilities->Unlock(AbilityType::DevAidBuilder_Passive, SubAbilityType::passive, false));
    EXPECT_TRUE(log.Contains("Error", "Unable to locate ability of type DevAidBuilder_Passive"));
    EXPECT_FALSE(log.Contains("Info", "Remapped DevAidBuilder_Passive"));
    EXPECT_FALSE(Get(AbilityType::DevAidBuilder).IsUnlocked(SubAbilityType::passive));
    EXPECT_FALSE(abilities->IsUnlocked(AbilityType::RequestDrone));
    // The part returned follows the second argument and not the alias, so asking for the active
    // part of Drone_Passive yields the drone's active part.
    EXPECT_EQ(abilities->Find(AbilityType::Drone_Passive, SubAbilityType::active),
        Get(AbilityType::Drone).Get(SubAbilityType::active));
}

// The unlock is requested from the world and read back from the ability system, so this covers the
// link between them that exists once the token systems are added.
TEST_F(AbilityWorld, AnInitiativeUnlocksThePassivePartThroughTheWorld)
{
    fixture.world->UnlockAbility(AbilityType::Drone, SubAbilityType::passive, false);
    EXPECT_TRUE(Get(AbilityType::Drone).IsUnlocked(SubAbilityType::passive));
}

TEST(AbilityCharges, ChargeLengthAndModifiersFollowWhoHoldsTheButton)
{
    AbilitySystem system;
    struct Case {
        int32_t base;
        float modifier;
        bool active;
        int32_t charge;
    };
    const Case table[] = {
        { 16, 0.5f, true, 12 }, // a reduction counts half while the player holds the button
        { 16, 0.5f, false, 8 },
        { 16, 1.0f, true, 16 },
        { 35, 0.8f, true, 32 }, // ceiling(1.8 * 35 * 0.5) = ceiling(31.5)
        { 35, 1.2f, true, 42 }, // an increase counts whole
        { 40, 0.0f, false, 0 },
    };
    for (const Case& c : table) {
        // A fresh ability for each row, because unlocks made for one row would otherwise carry
        // over and turn a passive-only case into an active one.
        Ability ability(system, AbilityType::Airstrike);
        ability.base_delay_between_uses = c.base;
        ability.aa_cooldown_modifier = c.modifier;
        ability.Unlock(SubAbilityType::passive);
        if (c.active) ability.Unlock(SubAbilityType::active);
        EXPECT_EQ(ability.GetSingleChargeLength(), c.charge) << c.base << " " << c.modifier << " " << c.active;
    }

    Ability ability(system, AbilityType::Drone);
    ability.base_delay_between_uses = 20;
    ability.turns_left = 10;
    // A new modifier rescales the turns still to wait by the ratio of new to old: 10 turns at
    // modifier 1 become 5 at 0.5. Once the modifier is 0 there is no ratio to form, so going back
    // to 1 leaves the remaining turns at 0.
    ability.ModifyCooldown(0.5f);
    EXPECT_EQ(ability.turns_left, 5);
    ability.ModifyCooldown(0.0f);
    EXPECT_EQ(ability.turns_left, 0);
    EXPECT_EQ(ability.aa_cooldown_modifier, 0.0f);
    ability.ModifyCooldown(1.0f);
    EXPECT_EQ(ability.turns_left, 0) << "from a modifier of 0 nothing is left to scale";

    ability.extra_delay_between_uses = 30;
    // The call hands back the delay that was in force, 20 base + 30 extra = 50, so a caller can
    // restore it later; from then on actual_delay_between_uses reports the override of 12 without
    // the extra turns.
    EXPECT_EQ(ability.OverrideCooldown(12), 50);
    EXPECT_EQ(ability.actual_delay_between_uses(), 12);
}

// Turn 40 is far enough in for the back-dated charge time to be positive: 40 - 16 = 24. The first
// wait in a cooperative game is 8 turns, half of the airstrike's 16, while a use starts the full
// 16.
TEST_F(AbilityWorld, TheCoOperativeMatchKeepsItsOwnChargeBookkeeping)
{
    Simulator::SetGameturn(40);
    Part& strike = *Get(AbilityType::Airstrike).Get(SubAbilityType::active);
    strike.OffsetCooldownForCoop(fixture.Region());
    EXPECT_EQ(strike.last_charge_time, 40 - 16);
    EXPECT_EQ(strike.turns_left_multiplayer, 8);
    strike.ApplyMultiplayerActiveAbility(fixture.Region());
    EXPECT_EQ(strike.last_use, 40);
    EXPECT_EQ(Get(AbilityType::Airstrike).turns_left, 16);
    // RebelCamp is not among the five abilities the system creates, so the ability and its part
    // are built by hand. Its multiplayer counter has to stay at 0 after the same call that gave
    // the airstrike 8.
    Ability camp(*abilities, AbilityType::RebelCamp);
    Part campPart(camp, SubAbilityType::active);
    campPart.OffsetCooldownForCoop(fixture.Region());
    EXPECT_EQ(campPart.turns_left_multiplayer, 0) << "the insurgents' camp keeps its cooldown";
}

// The cheat changes what GetTurnsLeft reports and not the counter: turns_left is set to 30, yet
// the query answers 0. The drone with the same 30 shows that the exemption belongs to the
// airstrike alone.
TEST(AbilityCheats, TheAirstrikeCheatGivesTheButtonAndNoCooldown)
{
    std::shared_ptr<LaunchData> launch = FixtureLaunch();
    launch->cheats.Add(static_cast<int32_t>(CheatOrdinal::Airstrike));
    FixtureWorld fixture(launch);
    AddTokenSystems(*fixture.world);
    AbilitySystem& abilities = *fixture.world->GetEntity().Get<AbilitySystem>();
    EXPECT_TRUE(fixture.Region().has_airstrike);
    Ability& strike = *abilities.Find(AbilityType::Airstrike);
    EXPECT_TRUE(strike.IsUnlocked(SubAbilityType::active));
    strike.turns_left = 30;
    EXPECT_EQ(strike.GetTurnsLeft(SubAbilityType::active), 0);
    abilities.Find(AbilityType::Drone)->turns_left = 30;
    EXPECT_EQ(abilities.Find(AbilityType::Drone)->GetTurnsLeft(SubAbilityType::active), 30) << "only the strike";
}

// These advisors unlock the active part and bar the passive one, through one forceDisablePassive
// flag per ability. Since a button needs both parts, the button list is still empty after the
// start, and that is the expected state, not a failed unlock. The aid builder is the
// counterexample that no advisor here touches.
TEST(AbilityAdvisors, TheThreeMilitaryAdvisorsTakeTheirAbilitiesIntoThePlayersHands)
{
    std::shared_ptr<LaunchData> launch = FixtureLaunch();
    for (const char* advisor : { "FriendlyRobot", "DefenceMinister", "SquadronLeader" })
        launch->staff.Add(launch_queries::StaffOrdinal(advisor));
    FixtureWorld fixture(launch);
    AddTokenSystems(*fixture.world);
    AbilitySystem* system = fixture.world->GetEntity().Get<AbilitySystem>();
    ASSERT_NE(system, nullptr);
    AbilitySystem& abilities = *system;
    EXPECT_TRUE(abilities.forceDisablePassiveDrone);
    EXPECT_TRUE(abilities.forceDisablePassiveForts);
    EXPECT_TRUE(abilities.forceDisablePassiveAirstrikes);
    for (AbilityType type : { AbilityType::Drone, AbilityType::Fort, AbilityType::Airstrike }) {
        const Ability& ability = *abilities.Find(type);
        const bool active = ability.IsUnlocked(SubAbilityType::active);
        const bool passive = ability.IsUnlocked(SubAbilityType::passive);
        EXPECT_TRUE(active);
        EXPECT_FALSE(passive);
    }
    EXPECT_TRUE(abilities.buttons.empty()) << "the buttons wait for the initiatives";
    EXPECT_FALSE(abilities.Find(AbilityType::DevAidBuilder)->IsUnlocked(SubAbilityType::active));
}

// Both parts share one turns_left counter, and the passive part adds a whole charge to it: with 3
// turns left the button waits 3 and the automatic use 3 + 16 = 19. That gap gives the player 16
// turns to act before the ability is used without them.
TEST_F(AbilityWorld, ThePassivePartWaitsOneChargeLongerThanTheButton)
{
    Ability& strike = Get(AbilityType::Airstrike);
    UnlockBoth(AbilityType::Airstrike);
    strike.turns_left = 3;
    EXPECT_EQ(strike.GetTurnsLeft(SubAbilityType::active), 3);
    EXPECT_EQ(strike.GetTurnsLeft(SubAbilityType::passive), 3 + 16);
    const AbilityButtonSlot& button = abilities->buttonslots[2];
    // The query comes before the step, so it sees 3 and then 2 turns left; the steps bring the
    // counter to 2 and 1. Only the third step, after the loop, reaches 0.
    for (int turn = 0; turn < 2; ++turn) {
        EXPECT_FALSE(abilities->CanBeginUse(button)) << turn;
        Turn();
        EXPECT_FALSE(button.isVisuallyEnabled);
    }
    Turn(); // turns_left reaches 0 after the third step: the button is ready, the automatic use is not
    EXPECT_EQ(strike.turns_left, 0);
    EXPECT_EQ(strike.GetTurnsLeft(SubAbilityType::passive), 16);
    EXPECT_TRUE(abilities->CanBeginUse(button));
    EXPECT_TRUE(button.isVisuallyEnabled);
    EXPECT_FLOAT_EQ(button.fill, 1.0f);
}

// The counter keeps falling below 0 while a ready ability lies unused, so its negative value
// measures the idle time. From -18 the first step gives -19 and no prompt, the second -20 and the
// first prompt, the third -21 and another; the prompt repeats and is not a one-time event.
TEST_F(AbilityWorld, AnUnusedReadyAbilityPromptsThePlayerEveryTurnFromTwentyTurnsOn)
{
    Ability& aid = Get(AbilityType::DevAidBuilder);
    UnlockBoth(AbilityType::DevAidBuilder);
    aid.turns_left = -18;
    Turn();
    EXPECT_EQ(CountTriggers("active_ability_prompt"), 0);
    Turn();
    EXPECT_EQ(CountTriggers("active_ability_prompt"), 1);
    Turn();
    EXPECT_EQ(CountTriggers("active_ability_prompt"), 2);
}

// Follows one successful use and then the reasons for refusal. On turn 10 the use takes 3 from the
// money and 0.5 from the authority, records last_use and sets the counter to 16. The costs are
// compared with values read beforehand, so the starting amounts can change without breaking the
// test.
TEST_F(AbilityWorld, ThePlayersUseChargesTheCostsAndStartsTheCooldown)
{
    UnlockBoth(AbilityType::Airstrike);
    Ability& strike = Get(AbilityType::Airstrike);
    strike.dollar_cost = 3;
    Part& active = *strike.Get(SubAbilityType::active);
    active.authority_cost = 0.5f;
    const float money = fixture.Region().dollar_currency;
    const float authority = fixture.Region().auth_change_other;
    ZoneController& charlie = fixture.Zone("Charlie");
    EXPECT_TRUE(abilities->ApplyActive(AbilityType::Airstrike, &charlie, charlie.position()));
    EXPECT_EQ(active.last_use, 10);
    EXPECT_FLOAT_EQ(fixture.Region().dollar_currency, money - 3.0f);
    EXPECT_FLOAT_EQ(fixture.Region().auth_change_other, authority - 0.5f);
    EXPECT_EQ(strike.turns_left, 16);
    EXPECT_FLOAT_EQ(active.GetCooldown(), 1.0f);
    EXPECT_FALSE(abilities->ApplyActive(AbilityType::Airstrike, &charlie, charlie.position())) << "cooling down";
    Simulator::SetGameturn(11);
    // The step lowers the counter from 16 to 15, so one sixteenth of the charge is done. The
    // slot's fill grows towards 1 while GetCooldown starts at 1 right after the use: the two run
    // in opposite directions.
    Turn();
    EXPECT_FLOAT_EQ(abilities->buttonslots[2].fill, 1.0f / 16.0f);

    test_support::LogCapture log;
    // The cooldown is cleared first, otherwise it would refuse the call before the missing zone is
    // looked at and the log line would not appear.
    strike.turns_left = 0;
    EXPECT_FALSE(abilities->ApplyActive(AbilityType::Airstrike, nullptr, {}));
    EXPECT_TRUE(log.Contains("Info", "Active ability cancelled. It ended not over a zone."));
    // 2 is below the cost of 3, so the button refuses; with allow_funds_overdraft the same 2 is
    // enough. The counter is still 0 here, which leaves money as the only reason.
    fixture.Region().dollar_currency = 2.0f;
    EXPECT_FALSE(abilities->CanBeginUse(abilities->buttonslots[2])) << "too little money";
    fixture.Region().allow_funds_overdraft = true;
    EXPECT_TRUE(abilities->CanBeginUse(abilities->buttonslots[2]));
}

// Each refusal is set up alone and undone before the next one, so every failing expectation points
// to one rule. The exception is zone_rebel_control, which stays on to the end: it stops the fort
// but not the aid builder, so the money cases below run in an insurgent zone.
TEST_F(AbilityWorld, TheKindsRefuseTheirZones)
{
    UnlockBoth(AbilityType::Fort);
    UnlockBoth(AbilityType::DevAidBuilder);
    const AbilityButtonSlot& fort = abilities->buttonslots[3];
    const AbilityButtonSlot& aid = abilities->buttonslots[0];
    ZoneController& alpha = fixture.Zone("Alpha");
    EXPECT_TRUE(abilities->IsApplicable(fort, alpha));
    EXPECT_FALSE(abilities->IsApplicable(fort, fixture.Zone("Echo"))) << "the headquarters' zone";
    alpha.local().num_forts = 1;
    EXPECT_FALSE(abilities->IsApplicable(fort, alpha)) << "a zone with a fort";
    alpha.local().num_forts = 0;
    alpha.local().zone_rebel_control = true;
    EXPECT_FALSE(abilities->IsApplicable(fort, alpha)) << "the garrison refuses insurgent zones";
    EXPECT_TRUE(abilities->IsApplicable(aid, alpha)) << "the aid builder does not";
    alpha.local().full_intel = false;
    EXPECT_FALSE(abilities->IsApplicable(aid, alpha)) << "the aid builder needs full intel";
    alpha.local().full_intel = true;

    struct Money {
        float impact;
        float money;
        bool accepted;
    };
    // The money needed depends on dev_aid_builder_impact: 4 at an impact of 2.5 and 6 at 3.5. Each
    // pair tests the exact amount, which is accepted, and 0.1 less, which is not.
    const Money table[] = { { 2.5f, 4.0f, true }, { 2.5f, 3.9f, false }, { 3.5f, 6.0f, true }, { 3.5f, 5.9f, false } };
    for (const Money& m : table) {
        fixture.Region().dev_aid_builder_impact = m.impact;
        fixture.Region().dollar_currency = m.money;
        EXPECT_EQ(abilities->IsApplicable(aid, alpha), m.accepted) << m.impact << " " << m.money;
    }
}

TEST_F(AbilityWorld, TheAutomaticAidBuilderPicksTheBestSupportedSecureZone)
{
    // One value per zone, in the order of the world's zone list; a zone added to the fixture needs
    // a value here too, because the loop below runs over the zones and not over this table.
    const float support[] = { 0.4f, 0.9f, 0.6f, 1.0f, 0.2f, 0.95f };
    for (size_t i = 0; i < fixture.world->zones.size(); ++i) {
        ZoneSimulate& s = fixture.world->zones[i]->local();
        s.population_support_percentage = support[i];
        s.security_level_perc = 1.0f;
    }
    // Lowered after the loop that makes all zones secure. Foxtrot's 0.95 would otherwise beat
    // Bravo's 0.9, so this line is what makes security count in the choice.
    fixture.Zone("Foxtrot").local().security_level_perc = 0.5f; // 0.95 but insecure
    fixture.Region().devaidbuilder_passive = true;
    abilities->Unlock(AbilityType::DevAidBuilder, SubAbilityType::passive, false);
    Turn();
    const std::vector<DevAidBuilder*> builders = AidBuilders();
    ASSERT_EQ(builders.size(), 1u);
    EXPECT_EQ(builders[0]->zone(), &fixture.Zone("Bravo")) << "Delta is fully supportive, Foxtrot insecure";
    EXPECT_EQ(Get(AbilityType::DevAidBuilder).turns_left, 9) << "the charge starts again";
}

// Scoring is not a pure read: each call with a rejection on the zone also lowers that rejection by
// 0.35, so the number and order of the calls matter. The plain score is 2 * (1 + 1 + 2) = 8. A
// rejection of 1 leaves only a hundredth, 0.08, and drops to 0.65; the next call then yields 8 *
// (1 - 0.65) = 2.8.
TEST_F(AbilityWorld, GarrisonScoresFavourGuardedZonesNearInsurgentsAndRememberRejections)
{
    WorldSimulation& region = fixture.Region();
    Part& passive = *Get(AbilityType::Fort).Get(SubAbilityType::passive);
    ZoneController& alpha = fixture.Zone("Alpha");
    ZoneSimulate& a = alpha.local();
    a.num_int_soldiers = 1;
    a.neighbours_with_rebels = 1;
    a.neighbour_rebels_territory_count = 1.0f;
    const float guarded = passive.local_condition(region, *fixture.world, alpha);
    EXPECT_FLOAT_EQ(guarded, 2.0f * (1.0f + 1.0f + 2.0f));

    a.garrison_reject_mod = 1.0f;
    EXPECT_FLOAT_EQ(passive.local_condition(region, *fixture.world, alpha), guarded * 0.01f);
    EXPECT_FLOAT_EQ(a.garrison_reject_mod, 0.65f);
    EXPECT_FLOAT_EQ(passive.local_condition(region, *fixture.world, alpha), guarded * 0.35f);

    // Clears the rejection so that the zeros below can come only from the mark and then from the
    // forceDisablePassiveForts flag, not from a reduced score.
    a.garrison_reject_mod = 0.0f;
    a.spawn_fort_here = true;
    EXPECT_EQ(passive.local_condition(region, *fixture.world, alpha), 0.0f) << "already marked";
    a.spawn_fort_here = false;
    abilities->forceDisablePassiveForts = true;
    EXPECT_EQ(passive.local_condition(region, *fixture.world, alpha), 0.0f);
}

// The base score is the part of the fight still open, 1 - 0.25 = 0.75. An international soldier in
// the zone and an active count of 2 together raise it fourfold to 3. Each veto then turns the
// score into exactly 0, whatever it was before.
TEST_F(AbilityWorld, AirstrikeScoresRefuseZonesWhereSoldiersWinOrCiviliansWouldBeHit)
{
    WorldSimulation& region = fixture.Region();
    Part& passive = *Get(AbilityType::Airstrike).Get(SubAbilityType::passive);
    ZoneController& charlie = fixture.Zone("Charlie");
    ZoneSimulate& c = charlie.local();
    region.acceptable_collateral_chance = 1.0f;
    c.fight_active = true;
    c.fight_progress = 0.25f;
    c.rebel_strength = 10.0f;
    c.total_soldier_strength = 5.0f;
    EXPECT_FLOAT_EQ(passive.local_condition(region, *fixture.world, charlie), 0.75f);
    c.num_int_soldiers = 1;
    c.air_strike_active_count = 2.0f;
    EXPECT_FLOAT_EQ(passive.local_condition(region, *fixture.world, charlie), 3.0f);
    c.total_soldier_strength = 15.0f;
    EXPECT_EQ(passive.local_condition(region, *fixture.world, charlie), 0.0f) << "the soldiers win alone";
    // Puts the soldiers back below the insurgents' 10, so that the collateral limit is the only
    // reason left for a zero.
    c.total_soldier_strength = 5.0f;
    region.acceptable_collateral_chance = 0.0f;
    EXPECT_EQ(passive.local_condition(region, *fixture.world, charlie), 0.0f) << "too much collateral";
}

// There is at most one aid builder: using the ability again brings no second one, and the old zone
// ends up without tokens.
TEST_F(AbilityWorld, TheAidBuilderMovesToTheNewZone)
{
    UnlockBoth(AbilityType::DevAidBuilder);
    ZoneController& alpha = fixture.Zone("Alpha");
    ZoneController& bravo = fixture.Zone("Bravo");
    ASSERT_TRUE(abilities->ApplyActive(AbilityType::DevAidBuilder, &alpha, alpha.position()));
    ASSERT_EQ(AidBuilders().size(), 1u);
    EXPECT_EQ(AidBuilders()[0]->zone(), &alpha);
    const AbilityButtonSlot& button = abilities->buttonslots[0];
    EXPECT_FALSE(abilities->IsApplicable(button, alpha)) << "a zone holding a builder refuses another";

    Get(AbilityType::DevAidBuilder).turns_left = 0;
    ASSERT_TRUE(abilities->ApplyActive(AbilityType::DevAidBuilder, &bravo, bravo.position()));
    ASSERT_EQ(AidBuilders().size(), 1u);
    EXPECT_EQ(AidBuilders()[0]->zone(), &bravo);
    EXPECT_TRUE(alpha.tokens.empty());

    fixture.harness.Step(2);
    DevAidBuilder& builder = *AidBuilders()[0];
    EXPECT_TRUE(builder.discovered());
    EXPECT_TRUE(builder.lockMovement);
    // Jumps 9999 turns past the use and runs the builder's own step, where a limited stay would
    // end.
    Simulator::SetGameturn(10 + 9999);
    builder.SimulateQ0(fixture.Region(), *fixture.world);
    EXPECT_EQ(AidBuilders().size(), 1u) << "it stays within any game";
}

// A player's use and an automatic use place a fort differently: the first raises the forced
// decision auto_fort_placement for the zone, the second marks the zone with spawn_fort_here. Both
// add to potential_num_forts, and that count sets the extra delay: 40 * 1 + 30 = 70 after the
// first, 40 * 2 + 30 = 110 after the second.
TEST_F(AbilityWorld, TheGarrisonOffersTheSiteAndEachGarrisonSlowsTheNext)
{
    UnlockBoth(AbilityType::Fort);
    std::vector<std::string> decisions;
    fixture.world->events.forceDecision
        = [&](const std::string& name, ZoneController& zone) { decisions.push_back(name + "@" + zone.ident()); };
    ZoneController& alpha = fixture.Zone("Alpha");
    ASSERT_TRUE(abilities->ApplyActive(AbilityType::Fort, &alpha, alpha.position()));
    EXPECT_EQ(decisions, (std::vector<std::string> { "auto_fort_placement@Alpha" }));
    EXPECT_EQ(fixture.Region().potential_num_forts, 1);
    Ability& fort = Get(AbilityType::Fort);
    EXPECT_EQ(fort.extra_delay_between_uses, 70);
    // 40 base + 70 extra = 110, so the extra delay has to be raised before the cooldown starts; in
    // the other order the first use would wait only 40 turns.
    EXPECT_EQ(fort.turns_left, 110);

    Part& passive = *fort.Get(SubAbilityType::passive);
    ZoneController& bravo = fixture.Zone("Bravo");
    passive.Apply(fixture.Region(), *fixture.world, bravo, bravo.position());
    EXPECT_TRUE(bravo.local().spawn_fort_here);
    EXPECT_EQ(fixture.Region().potential_num_forts, 2);
    EXPECT_EQ(fort.extra_delay_between_uses, 40 * 2 + 30);
}

TEST_F(AbilityWorld, APingAppliedHereOnlySaysSo)
{
    test_support::LogCapture log;
    Part& ping = *Get(AbilityType::Ping).Get(SubAbilityType::active);
    ZoneController& alpha = fixture.Zone("Alpha");
    ping.Apply(fixture.Region(), *fixture.world, alpha, alpha.position());
    EXPECT_TRUE(log.Contains("Warning", "Ability 'Ping' hasn't been programmed yet."));
}

// The use itself counts the strike for the region at once, but the zone is hit only as the jet
// flies. The hit is counted once although many frames pass, and the jet then marks itself with
// destroy.
TEST_F(AbilityWorld, TheAirstrikeJetHitsItsZoneOnceAndFliesOffTheMap)
{
    UnlockBoth(AbilityType::Airstrike);
    ZoneController& charlie = fixture.Zone("Charlie");
    ASSERT_TRUE(abilities->ApplyActive(AbilityType::Airstrike, &charlie, charlie.position()));
    EXPECT_EQ(fixture.Region().airstrike_count, 1);
    const std::vector<FighterJet*> jets = vehicles->Get<FighterJet>();
    ASSERT_EQ(jets.size(), 1u);
    FighterJet& jet = *jets[0];
    EXPECT_TRUE(vehicles->Get<Drone>().empty()) << "a jet is not a drone";
    // At most 200 frames of 0.1, so a jet that never finishes fails the expectations below and
    // does not hang the run.
    for (int frame = 0; frame < 200 && !jet.destroy; ++frame)
        jet.Fly(0.1f);
    EXPECT_EQ(charlie.local().air_strike_active, 1);
    EXPECT_EQ(charlie.local().air_strike_last_turn, 10);
    EXPECT_TRUE(jet.destroy);
    // The destroy flag alone removes nothing; this step takes the jet out of the list. The jet
    // reference must not be used after it.
    vehicles->SimulateQ0(fixture.Region(), *fixture.world);
    EXPECT_TRUE(vehicles->vehicles.empty()) << "the finished jet is removed in the next turn step";
}

// Two additional zones are allowed, so of Charlie's neighbours only the two with the highest
// scores are covered: Foxtrot with 10 ahead of Echo with 2.5. The intel and the surveillance marks
// are written in the drone's turn step, not in Fly, so the test alternates the two calls.
TEST_F(AbilityWorld, TheDroneWatchesItsZoneAndTheBestNeighbours)
{
    fixture.Region().drones_additional_zones = 2;
    fixture.Region().drone_intel_max = 2.0f;
    UnlockBoth(AbilityType::Drone);
    ZoneController& charlie = fixture.Zone("Charlie");
    for (const Neighbour& link : charlie.neighbours)
        link.Zone()->local().full_intel = false;
    fixture.Zone("Foxtrot").local().fight_active = true; // scores 10
    fixture.Zone("Echo").local().num_int_soldiers = 1; // soldiers next to insurgents: 2.5
    fixture.Zone("Echo").local().neighbours_with_rebels = 2;
    ASSERT_TRUE(abilities->ApplyActive(AbilityType::Drone, &charlie, charlie.position()));
    const std::vector<Drone*> drones = vehicles->Get<Drone>();
    ASSERT_EQ(drones.size(), 1u);
    Drone& drone = *drones[0];
    EXPECT_EQ(drone.zone, &charlie);
    EXPECT_EQ(drone.state, Drone::State::dispatch);
    EXPECT_EQ(drone.path.size(), 25u);
    // The entries of neighbouringZones are positions in Charlie's own neighbour list, not in the
    // world's zone list, and mean nothing without the drone's current zone.
    std::vector<std::string> covered;
    for (const int32_t index : drone.neighbouringZones)
        covered.push_back(charlie.neighbours[static_cast<size_t>(index)].Zone()->ident());
    EXPECT_EQ(covered, (std::vector<std::string> { "Foxtrot", "Echo" })) << "the two best neighbours, best first";
    const int32_t turns = drone.activeTimer.TurnsLeft();
    EXPECT_GE(turns, 10);
    EXPECT_LE(turns, 12);

    for (int frame = 0; frame < 100 && drone.state == Drone::State::dispatch; ++frame)
        drone.Fly(0.1f);
    ASSERT_EQ(drone.state, Drone::State::surveillance);
    drone.SimulateQ0(fixture.Region(), *fixture.world);
    EXPECT_TRUE(charlie.local().has_surveillance);
    EXPECT_GE(charlie.local().secondary_intel, 2.0f);
    for (const int32_t index : drone.neighbouringZones)
        EXPECT_TRUE(charlie.neighbours[static_cast<size_t>(index)].Zone()->local().has_surveillance);

    // Fly changes the state to home, and the marks are taken back in the turn step after it. All
    // neighbours are checked, not just the two that were covered.
    drone.force_home = true;
    drone.Fly(0.1f);
    EXPECT_EQ(drone.state, Drone::State::home);
    drone.SimulateQ0(fixture.Region(), *fixture.world);
    EXPECT_FALSE(charlie.local().has_surveillance);
    for (const Neighbour& link : charlie.neighbours)
        EXPECT_FALSE(link.Zone()->local().has_surveillance) << "every neighbour loses the mark";
}

// The length increase doubles both ends of the usual range of 10 to 12 turns, which gives 20 to
// 24. It is set before the use, as the timer already shows the longer stay right after
// ApplyActive.
TEST_F(AbilityWorld, APermanentDroneNeverLeavesAndALongerOneCirclesTwiceAsLong)
{
    fixture.Region().drone_length_increase = true;
    UnlockBoth(AbilityType::Drone);
    ZoneController& bravo = fixture.Zone("Bravo");
    ASSERT_TRUE(abilities->ApplyActive(AbilityType::Drone, &bravo, bravo.position()));
    Drone& drone = *vehicles->Get<Drone>().front();
    EXPECT_GE(drone.activeTimer.TurnsLeft(), 20);
    EXPECT_LE(drone.activeTimer.TurnsLeft(), 24);
    for (int frame = 0; frame < 100 && drone.state == Drone::State::dispatch; ++frame)
        drone.Fly(0.1f);
    // The flag is switched on only when the drone is already circling, and the turn step runs with
    // it before the clock jumps. Turn 100 lies well past 10 + 24 = 34, where the timer would have
    // run out.
    fixture.Region().permanent_drone = true;
    drone.SimulateQ0(fixture.Region(), *fixture.world);
    Simulator::SetGameturn(100);
    drone.Fly(0.1f);
    EXPECT_EQ(drone.state, Drone::State::surveillance);
}

// Plays the whole gesture: SpawnToken creates the dragged token, TouchMove finds the zone under
// it, and TouchEnd uses the ability there and restarts the 9-turn cooldown. Refusal comes as early
// as SpawnToken, which returns null while the ability cools down, so callers have to check the
// pointer.
TEST_F(AbilityWorld, DraggingFromTheButtonOntoAZoneUsesTheAbility)
{
    UnlockBoth(AbilityType::DevAidBuilder);
    AbilityButtonSlot& slot = abilities->buttonslots[0];
    Get(AbilityType::DevAidBuilder).turns_left = 4;
    EXPECT_EQ(abilities->SpawnToken(slot, {}), nullptr) << "no drag while the ability cools down";
    Get(AbilityType::DevAidBuilder).turns_left = 0;

    ZoneController& alpha = fixture.Zone("Alpha");
    UITokenZone* token = abilities->SpawnToken(slot, alpha.position());
    ASSERT_NE(token, nullptr);
    EXPECT_EQ(token->sprite, "sprites/abilities/aa_uitoken_ngo_builder");
    korvun::engine::TouchEvent touch;
    touch.world = alpha.position();
    token->TouchBegin(touch);
    token->TouchMove(touch);
    EXPECT_EQ(token->current, &alpha);
    token->TouchEnd(touch);
    ASSERT_EQ(AidBuilders().size(), 1u);
    EXPECT_EQ(AidBuilders()[0]->zone(), &alpha);
    EXPECT_EQ(Get(AbilityType::DevAidBuilder).turns_left, 9);

    // A drop outside every zone cancels.
    Get(AbilityType::DevAidBuilder).turns_left = 0;
    test_support::LogCapture log;
    // The point lies far from every zone. The drop is only logged, and the builder from the first
    // drag stays in Alpha.
    UITokenZone* second = abilities->SpawnToken(slot, { -5000.0f, -5000.0f });
    ASSERT_NE(second, nullptr);
    touch.world = { -5000.0f, -5000.0f };
    second->TouchBegin(touch);
    second->TouchMove(touch);
    second->TouchEnd(touch);
    EXPECT_TRUE(log.Contains("Info", "Active ability cancelled. It ended not over a zone."));
    EXPECT_EQ(AidBuilders()[0]->zone(), &alpha);
}

// The arrival animation plays on the first reload with a button to show. Later reloads of an
// enabled button do nothing, while ForceVisuallyEnable plays the end of the cooldown even though
// the button was enabled already. Using the ability dims it at once, without a turn step.
TEST_F(AbilityWorld, TheButtonArrivesOnceAndDimsWhileCoolingDown)
{
    AbilityButton& button = fixture.world->GetEntity().Add<AbilityButton>();
    button.slot = 2;
    button.abilities = abilities;
    fixture.harness.Step(1);
    UnlockBoth(AbilityType::Airstrike);
    abilities->ReloadGui();
    EXPECT_EQ(button.animation, "AAArrive");
    EXPECT_TRUE(button.isVisuallyEnabled);
    abilities->ReloadGui();
    EXPECT_EQ(button.cooldownEndPlays, 0) << "an enabled button plays nothing more";
    abilities->ForceVisuallyEnable();
    EXPECT_EQ(button.cooldownEndPlays, 1);

    ZoneController& charlie = fixture.Zone("Charlie");
    ASSERT_TRUE(abilities->ApplyActive(AbilityType::Airstrike, &charlie, charlie.position()));
    EXPECT_FALSE(button.isVisuallyEnabled);
    EXPECT_FLOAT_EQ(button.alpha, 0.3f);

    korvun::engine::TouchEvent touch;
    EXPECT_EQ(button.TouchBegin(touch), AbilityButton::Outcome::Ignored) << "cooling down";
    Get(AbilityType::Airstrike).turns_left = 0;
    // The limit is global and counted, so each Retain needs its Release or later tests would find
    // their buttons blocked. The check in between is an EXPECT, which lets the test go on to the
    // Release when it fails; an ASSERT would return first.
    GlobalState::LimitedInteraction().Retain();
    EXPECT_EQ(button.TouchBegin(touch), AbilityButton::Outcome::Ignored) << "limited interaction";
    GlobalState::LimitedInteraction().Release();
    EXPECT_EQ(button.TouchBegin(touch), AbilityButton::Outcome::Claim);
}

/// A launch of the official scenario in which the drone is a support helicopter.
std::shared_ptr<LaunchData> FlyingFortressLaunch()
{
    return ScenarioLaunch(NamedOfficialScenario(launch_queries::OfficialScenario::FlyingFortress));
}

// In this scenario the drone ability differs in delay (30 turns, not 35), button state and
// background. Its helicopter comes only from the player and stays 1000 turns; a second use
// redirects the one in the air, which the comparison of the pointers proves.
TEST(FlyingFortressAbilities, TheHelicopterIsNeverAutomaticAndASecondUseSendsTheSameOne)
{
    FixtureWorld fixture(FlyingFortressLaunch());
    AddTokenSystems(*fixture.world);
    AbilitySystem& abilities = *fixture.world->GetEntity().Get<AbilitySystem>();
    VehicleSystem& vehicles = *fixture.world->GetEntity().Get<VehicleSystem>();
    fixture.world->PlaceNexus(fixture.Zone("Echo"));
    Ability& drone = *abilities.Find(AbilityType::Drone);
    EXPECT_EQ(drone.base_delay_between_uses, 30);
    EXPECT_EQ(drone.Get(SubAbilityType::active)->button_state, "helicopter");
    EXPECT_TRUE(abilities.NeverAutomatic(drone));

    abilities.Unlock(AbilityType::Drone, SubAbilityType::passive, false);
    EXPECT_TRUE(fixture.Region().drone_passive) << "a scenario's unlock switches the region's flag";
    abilities.Unlock(AbilityType::Drone, SubAbilityType::active, false);
    EXPECT_EQ(abilities.buttonslots[1].background, "int");
    EXPECT_FALSE(abilities.buttonslots[1].abilityName.empty());

    // With the passive wait of one charge on top, -100 + 30 is still far below 0, so an ordinary
    // automatic use would be due. The empty vehicle list is therefore owed to the NeverAutomatic
    // rule.
    drone.turns_left = -100;
    abilities.SimulateQ0(fixture.Region(), *fixture.world);
    EXPECT_TRUE(vehicles.vehicles.empty()) << "the helicopter is only sent by the player";

    drone.turns_left = 0;
    ZoneController& alpha = fixture.Zone("Alpha");
    ASSERT_TRUE(abilities.ApplyActive(AbilityType::Drone, &alpha, alpha.position()));
    ASSERT_EQ(vehicles.vehicles.size(), 1u);
    Drone* helicopter = vehicles.Get<Drone>().front();
    EXPECT_EQ(helicopter->templatePath, AbilitySystem::kHelicopterTemplate);
    EXPECT_EQ(helicopter->activeTimer.TurnsLeft(), 1000);
    EXPECT_TRUE(fixture.Region().scenario_strike_had_first_heli);

    drone.turns_left = 0;
    ZoneController& bravo = fixture.Zone("Bravo");
    ASSERT_TRUE(abilities.ApplyActive(AbilityType::Drone, &bravo, bravo.position()));
    ASSERT_EQ(vehicles.vehicles.size(), 1u) << "the helicopter is reused";
    EXPECT_EQ(vehicles.Get<Drone>().front(), helicopter);
    EXPECT_EQ(helicopter->zone, &bravo);
    EXPECT_EQ(helicopter->state, Drone::State::dispatch);
}

} // namespace
} // namespace korvun::game::test
