/*
 * Tests the cards that bring in forces: Garrison sites, replacement Experts, fallen or deserting
 * national soldiers and the national airforce. A test sets money and troop counts, forces a card
 * through the rig, chooses an option by ident and compares the region with values read beforehand.
 * Forcing skips the conditions under which a card is normally offered, so those are checked
 * separately. Prices are drawn from a range, so they are read from the card's own text and then
 * used to check the charge.
 */
#include "game/decisions/GameDecisions.h"

#include "game/tokens/Ability.h"
#include "game/tokens/AbilitySystem.h"
#include "game/tokens/Fort.h"
#include "game/world/Simulator.h"

#include "game/app/settings/CloudSettings.h"
#include "game/app/settings/GameSettings.h"
#include "game/app/shell/App.h"
#include "game/app/tables/Partner.h"

#include "tests/game/decisions/ArmedDecisionsRig.h"
#include "tests/game/decisions/BuilderCases.h"
#include "tests/game/decisions/CardChecks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvun::game {
namespace {

using test::ArmedDecisionsRig;
using test::OptionIdents;
using test::OptionOf;
using test::OptionTitles;
using test::SetReputation;
using test::TestSymbols;
using AbilityType = com::korvunworks::foundation::TechVariables::AbilityType;

// Counts the zone's tokens that are Forts, leaving out those already marked to be destroyed, since
// they can still be in the list.
int32_t FortsIn(const ArmedDecisionsRig& rig, const std::string& zone)
{
    int32_t forts = 0;
    for (Token* token : rig.Zone(zone).tokens)
        if (dynamic_cast<Fort*>(token) != nullptr && !token->destroyAndDissipate) ++forts;
    return forts;
}

/// The price a "Costs $N." line names, within [low, high]; fails the test otherwise.
int32_t PriceShown(const std::vector<std::string>& flavours, int32_t low, int32_t high)
{
    // The closing full stop is part of the search, so a price of 1 does not match a line that
    // names 12. If several lines name a price in range, the lowest is returned. The failure does
    // not stop the test, and the -1 then upsets the caller's sum as well.
    for (int32_t price = low; price <= high; ++price)
        for (const std::string& line : flavours)
            if (line.find("Costs $" + std::to_string(price) + ".") != std::string::npos) return price;
    ADD_FAILURE() << "no price from " << low << " to " << high << " is shown";
    return -1;
}

// Hands back a reference, so a missing ability has to be an exception. GoogleTest reports that as
// a failure of the running test.
Ability& Garrison(ArmedDecisionsRig& rig)
{
    Ability* ability = rig.World().GetEntity().Get<AbilitySystem>()->GetAbility(AbilityType::Fort);
    if (ability == nullptr) throw std::runtime_error("no garrison ability");
    return *ability;
}

TEST(GameDecisionsReinforcementsTest, AProposedSiteIsBuiltForThreeToSixDollarsOrRejectedForAWhile)
{
    const korvun::engine::SymbolSet symbols = TestSymbols();
    {
        // This rig is used for the condition alone and is gone before the card is played, so its
        // site flag cannot leak into the next rig.
        ArmedDecisionsRig rig;
        BaseGameDecisions::Decision& decision = *rig.decisions->Find("auto_fort_placement");
        EXPECT_FALSE(rig.decisions->meetsLocalCondition(decision, &rig.Zone("Bravo")));
        rig.Local("Bravo").spawn_fort_here = true;
        EXPECT_TRUE(rig.decisions->meetsLocalCondition(decision, &rig.Zone("Bravo")));
    }
    ArmedDecisionsRig rig;
    // 50 covers the highest price of 6, so the build option is open whatever price is drawn.
    rig.Region().dollar_currency = 50.0f;
    rig.Region().potential_num_forts = 1;
    rig.Local("Bravo").spawn_fort_here = true;
    // The counter lives in the application's shared settings and not in the rig, so other tests
    // may have raised it. Just the difference is meaningful.
    const int32_t builtBefore = App::sharedSettings().cloud.garrisons_built;
    // No zone is named, and the title below shows that the card stands at Bravo. The later calls
    // pass their zone.
    rig.Force("auto_fort_placement");
    EXPECT_EQ(rig.card->title, "Site in Bravo Town chosen for The Mission Garrison");
    EXPECT_EQ(OptionIdents(*rig.card), (std::vector<std::string> { "Build it", "Don't build a Fort" }));
    EXPECT_EQ(OptionTitles(*rig.card), (std::vector<std::string> { "Build Garrison", "Reject location" }));
    const int32_t price = PriceShown(OptionOf(*rig.card, "Build it").flavours, 3, 6);
    rig.Choose(OptionOf(*rig.card, "Build it"));
    EXPECT_EQ(FortsIn(rig, "Bravo"), 1) << "the Garrison stands in the site's zone";
    // With a shown price of 4, for example, 46 must be left.
    EXPECT_FLOAT_EQ(rig.Region().dollar_currency, 50.0f - static_cast<float>(price));
    EXPECT_EQ(rig.Region().potential_num_forts, 0);
    EXPECT_FALSE(rig.Local("Bravo").spawn_fort_here);
    EXPECT_EQ(App::sharedSettings().cloud.garrisons_built, builtBefore + 1);
    EXPECT_FLOAT_EQ(Garrison(rig).aa_cooldown_modifier, 1.0f);
    ASSERT_FALSE(rig.card->results.empty());
    EXPECT_EQ(rig.card->results.front().title, "Garrison built in Bravo Town");

    // Building used up the flag and the potential fort, so both are set again for the rejection.
    rig.Local("Charlie").spawn_fort_here = true;
    rig.Region().potential_num_forts = 1;
    // Any value but zero will do: it makes the reset to 0 after the rejection visible.
    Garrison(rig).extra_delay_between_uses = 7;
    rig.Force("auto_fort_placement", "Charlie");
    rig.Choose(OptionOf(*rig.card, "Don't build a Fort"));
    EXPECT_EQ(FortsIn(rig, "Charlie"), 0);
    EXPECT_EQ(rig.Region().potential_num_forts, 0);
    EXPECT_FALSE(rig.Local("Charlie").spawn_fort_here);
    EXPECT_FLOAT_EQ(rig.Local("Charlie").garrison_reject_mod, 1.0f);
    EXPECT_EQ(Garrison(rig).extra_delay_between_uses, 0);
    // Building left this modifier at 1, while a rejection brings it down to 0.45.
    EXPECT_FLOAT_EQ(Garrison(rig).aa_cooldown_modifier, 0.45f);
    EXPECT_EQ(rig.card->results.front().title, "Location rejected");

    // Short of money the site cannot be built.
    rig.Region().dollar_currency = 2.0f;
    // Delta was never flagged as a site, yet the card opens, because forcing does not ask the
    // local condition. Two dollars is below the lowest price of 3, so the lock does not depend on
    // the draw.
    rig.Force("auto_fort_placement", "Delta");
    EXPECT_TRUE(OptionOf(*rig.card, "Build it").isLocked());
    EXPECT_FALSE(OptionOf(*rig.card, "Don't build a Fort").isLocked());
}

TEST(GameDecisionsReinforcementsTest, UsingTheGarrisonAbilityOpensTheSiteCardInThatZone)
{
    ArmedDecisionsRig rig;
    // Checked first because the next line calls it.
    ASSERT_TRUE(rig.World().events.forceDecision) << "the decisions answer the world's forcing";
    // A zone other than Bravo, where the card went when no zone was named, proves that the
    // argument is passed on.
    rig.World().events.forceDecision("auto_fort_placement", rig.Zone("Delta"));
    ASSERT_EQ(rig.decisions->engaged.size(), 1u);
    EXPECT_EQ(rig.decisions->engaged.front()->decision->ident, "auto_fort_placement");
    EXPECT_EQ(rig.decisions->engaged.front()->zone, &rig.Zone("Delta"));
}

TEST(GameDecisionsReinforcementsTest, GarrisonsGoOnlyToKnownQuietZonesWithoutOneAndRevealThem)
{
    ArmedDecisionsRig rig;
    // Five zones are ruled out for five different reasons: a headquarters, a site already
    // proposed, incomplete intel, rebel control and insurgents present. Echo is cleared of its
    // headquarters and forts and is left as the one choice.
    rig.Local("Alpha").has_militairy_hq = true;
    rig.Local("Bravo").spawn_fort_here = true;
    rig.Local("Charlie").full_intel = false;
    rig.Local("Delta").zone_rebel_control = true;
    rig.Local("Foxtrot").rebel_rebel = 2;
    rig.Local("Echo").has_militairy_hq = false;
    rig.Local("Echo").num_forts = 0;
    // Starts well below full, so the jump to 1.0 shows that placing a Garrison reveals the zone.
    rig.Local("Echo").intel = 0.3f;
    const float funds = rig.Region().dollar_currency;
    // The number is an upper limit: two are asked for, one zone qualifies and one is placed.
    rig.decisions->SpawnGarrisons(2);
    for (const char* zone : { "Alpha", "Bravo", "Charlie", "Delta", "Foxtrot" })
        EXPECT_EQ(FortsIn(rig, zone), 0) << zone;
    EXPECT_EQ(FortsIn(rig, "Echo"), 1) << "one site qualifies, so one Garrison is placed";
    EXPECT_FLOAT_EQ(rig.Local("Echo").intel, 1.0f);
    EXPECT_FLOAT_EQ(rig.Region().dollar_currency, funds) << "placed Garrisons are free";
}

TEST(GameDecisionsReinforcementsTest, ExpertReplacementsCostMoreAfterEachHireAndRejectingEndsThem)
{
    {
        ArmedDecisionsRig rig;
        EXPECT_EQ(rig.decisions->Find("expert_ready"), nullptr) << "only the development director hires Experts";
    }
    const korvun::engine::SymbolSet symbols = TestSymbols();
    ArmedDecisionsRig rig;
    // Registration picks the decisions by partner, so the partner has to be set before registering
    // again. The decision is looked up after that, so the reference belongs to the new list.
    rig.World().partner = &Partner::DevelopmentDirector();
    rig.RegisterAgain();
    BaseGameDecisions::Decision& decision = *rig.decisions->Find("expert_ready");
    WorldSimulation& region = rig.Region();
    region.dollar_currency = 100.0f;
    SetReputation(region, 50.0f);
    Simulator::SetGameturn(100);
    region.expert_killed = true;
    // The replacement is due on the stored turn itself: 101 is too early on turn 100, while 100 is
    // accepted.
    region.expert_killed_turn_delay = 101;
    EXPECT_FALSE(rig.decisions->MeetsGlobalCondition(decision)) << "not before the turn";
    region.expert_killed_turn_delay = 100;
    EXPECT_TRUE(rig.decisions->MeetsGlobalCondition(decision));

    struct Hire {
        int32_t low;
        int32_t high;
        float reputation;
    };
    // The ranges rise by 6 and do not overlap, so the price goes up with each hire whatever is
    // drawn. At worst the three cost 10 + 16 + 22 = 48, within the 100 dollars given above.
    const Hire hires[] = { { 5, 10, 0.0f }, { 11, 16, 2.0f }, { 17, 22, 4.0f } };
    for (const Hire& hire : hires) {
        // Set again in each round, because presenting the previous card cleared it.
        region.expert_killed = true;
        rig.Force("expert_ready");
        EXPECT_FALSE(region.expert_killed) << "presenting the card clears the loss";
        EXPECT_EQ(OptionIdents(*rig.card), (std::vector<std::string> { "buy_new_unit", "delay_unit", "reject_unit" }));
        const auto& flavours = OptionOf(*rig.card, "buy_new_unit").flavours;
        const int32_t price = PriceShown(flavours, hire.low, hire.high);
        // The reputation cost is 2 for each earlier hire, so half of it is the number named in the
        // text: 1 for the second hire and 2 for the third.
        if (hire.reputation > 0.0f) {
            ASSERT_EQ(flavours.size(), 1u);
            EXPECT_NE(flavours.front().find("as " + std::to_string(static_cast<int32_t>(hire.reputation / 2.0f))
                          + " teams of Experts have been killed"),
                std::string::npos)
                << flavours.front();
        }
        // Read after the card is open, so the checks below measure the answer alone.
        const float funds = region.dollar_currency;
        const float reputation = region.auth_change_other;
        const int32_t training = rig.InTraining();
        rig.Choose(OptionOf(*rig.card, "buy_new_unit"));
        EXPECT_FLOAT_EQ(region.dollar_currency, funds - static_cast<float>(price));
        EXPECT_FLOAT_EQ(region.auth_change_other, reputation - hire.reputation);
        EXPECT_EQ(rig.InTraining(), training + 1);
        EXPECT_EQ(rig.card->results.front().title, "Replacements Hired");
    }

    region.expert_killed = true;
    Simulator::SetGameturn(200);
    rig.Force("expert_ready");
    rig.Choose(OptionOf(*rig.card, "delay_unit"));
    // Presenting the card cleared the loss, and delaying puts it back so that the card can return.
    EXPECT_TRUE(region.expert_killed);
    // The wait is 50 to 54 turns plus 10 for each time the card has fired. With a count of 4 the
    // new turn lies between 290 and 294.
    const int32_t fired = rig.decisions->NumFired("expert_ready");
    EXPECT_GE(region.expert_killed_turn_delay, 200 + 50 + 10 * fired);
    EXPECT_LE(region.expert_killed_turn_delay, 200 + 54 + 10 * fired);

    rig.Force("expert_ready");
    rig.Choose(OptionOf(*rig.card, "reject_unit"));
    EXPECT_EQ(rig.card->results.front().ident, "bad");
    // Moves the due turn into the past, so an early turn cannot be the reason for the refusal.
    region.expert_killed_turn_delay = 0;
    EXPECT_FALSE(rig.decisions->MeetsGlobalCondition(decision)) << "a rejection is final";
}

TEST(GameDecisionsReinforcementsTest, AFallenNationalUnitIsReplacedForSixDollarsOrFromTheMilitia)
{
    const korvun::engine::SymbolSet symbols = TestSymbols();
    ArmedDecisionsRig rig;
    // Not offered on an untouched rig, which is why the card is forced below.
    EXPECT_FALSE(rig.decisions->MeetsGlobalCondition(*rig.decisions->Find("nat_soldier_down")));
    WorldSimulation& region = rig.Region();
    region.dollar_currency = 20.0f;
    // A known start of 0.2 shows the 0.1 that funding adds. The sum is compared with a tolerance
    // because of float rounding.
    region.corruption_max = 0.2f;
    rig.Force("nat_soldier_down");
    EXPECT_EQ(rig.card->title, "National soldier has died");
    EXPECT_EQ(OptionIdents(*rig.card),
        (std::vector<std::string> { "fund_replacement", "recruit_militia", "nothing_happens" }));
    EXPECT_EQ(OptionOf(*rig.card, "fund_replacement").flavours,
        (std::vector<std::string> { "Fund the recruitment of new national soldiers.\nCosts $6." }));
    rig.Choose(OptionOf(*rig.card, "fund_replacement"));
    EXPECT_EQ(rig.InTraining(), 1);
    EXPECT_FLOAT_EQ(region.dollar_currency, 14.0f);
    EXPECT_NEAR(region.corruption_max, 0.3f, 1e-5f);
    EXPECT_EQ(rig.card->results.front().title, "Soldier in training");

    // One dollar short of the price of 6: funding is locked, while the militia option can still be
    // chosen.
    region.dollar_currency = 5.0f;
    rig.Force("nat_soldier_down");
    EXPECT_TRUE(OptionOf(*rig.card, "fund_replacement").isLocked());
    const auto& militia = OptionOf(*rig.card, "recruit_militia").flavours;
    ASSERT_EQ(militia.size(), 2u) << "the line and the corruption chance";
    // The wording comes from the decisions' own level, so renaming that level does not break the
    // test.
    EXPECT_NE(militia[1].find(rig.decisions->corruption_vhigh.name), std::string::npos);
    rig.Choose(OptionOf(*rig.card, "recruit_militia"));
    // The count runs on from the funded replacement, so 2 means one more unit, and doing nothing
    // must leave it at 2.
    EXPECT_EQ(rig.InTraining(), 2);
    EXPECT_FLOAT_EQ(region.dollar_currency, 5.0f) << "the militia costs no money";
    EXPECT_EQ(rig.card->results.front().title, "Militia Recruited");

    rig.Force("nat_soldier_down");
    rig.Choose(OptionOf(*rig.card, "nothing_happens"));
    EXPECT_EQ(rig.InTraining(), 2);
    EXPECT_EQ(rig.card->results.front().ident, "bad");
}

TEST(GameDecisionsReinforcementsTest, DesertionWeakensTheNationalSoldiersAtOnceAndEachAnswerRestoresItsShare)
{
    const korvun::engine::SymbolSet symbols = TestSymbols();
    struct Case {
        const char* option;
        float natChange; ///< Against the strength before the card.
        float intChange;
    };
    // The card itself takes 1 from the national strength, so the answers give back 2, 1 and 3.
    // Embedding restores the most, but the coalition pays 4 for it.
    const Case cases[]
        = { { "train_and_pay", 1.0f, 0.0f }, { "threaten", 0.0f, 0.0f }, { "embed_coalition", 2.0f, -4.0f } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        ArmedDecisionsRig rig;
        WorldSimulation& region = rig.Region();
        region.dollar_currency = 30.0f;
        // Two national against three coalition soldiers keeps the embed option open. The last part
        // of the test uses four against three, which locks it.
        region.total_nat_soldiers = 2;
        region.total_int_soldiers = 3;
        // The local condition needs a national soldier in the zone: Bravo gets one, while Delta is
        // left as it was.
        rig.Local("Bravo").num_nat_soldiers = 1;
        EXPECT_TRUE(
            rig.decisions->meetsLocalCondition(*rig.decisions->Find("nat_soldier_deserting"), &rig.Zone("Bravo")));
        EXPECT_FALSE(
            rig.decisions->meetsLocalCondition(*rig.decisions->Find("nat_soldier_deserting"), &rig.Zone("Delta")));
        // Read before the card is forced, because presenting it already lowers the national
        // strength.
        const float nat = region.nat_soldier_strength_mult;
        const float coalition = region.int_soldier_strength_mult;
        rig.Force("nat_soldier_deserting");
        EXPECT_FLOAT_EQ(region.nat_soldier_strength_mult, nat - 1.0f) << "the desertion comes with the card";
        EXPECT_EQ(
            OptionIdents(*rig.card), (std::vector<std::string> { "train_and_pay", "threaten", "embed_coalition" }));
        const int32_t price = PriceShown(OptionOf(*rig.card, "train_and_pay").flavours, 5, 8);
        EXPECT_FALSE(OptionOf(*rig.card, "embed_coalition").isLocked());
        const float funds = region.dollar_currency;
        rig.Choose(OptionOf(*rig.card, c.option));
        EXPECT_FLOAT_EQ(region.nat_soldier_strength_mult, nat + c.natChange);
        EXPECT_FLOAT_EQ(region.int_soldier_strength_mult, coalition + c.intChange);
        // Paying for training is the one answer that costs money, and the other two must leave the
        // funds alone. std::string makes this a comparison of text, not of pointers.
        if (std::string(c.option) == "train_and_pay")
            EXPECT_FLOAT_EQ(region.dollar_currency, funds - static_cast<float>(price));
        else
            EXPECT_FLOAT_EQ(region.dollar_currency, funds);
    }
    ArmedDecisionsRig rig;
    rig.Region().total_nat_soldiers = 4;
    rig.Region().total_int_soldiers = 3;
    rig.Force("nat_soldier_deserting");
    const auto& embed = OptionOf(*rig.card, "embed_coalition");
    ASSERT_TRUE(embed.isLocked());
    EXPECT_EQ(embed.lockedTitle, "Option Locked");
    EXPECT_EQ(embed.lockedMessage, "You need to have more Coalition soldiers to do this");
}

TEST(GameDecisionsReinforcementsTest, TheNationalAirforceIsBoughtSharedOrRefusedAtTheRiskOfMorale)
{
    const korvun::engine::SymbolSet symbols = TestSymbols();
    ArmedDecisionsRig rig;
    WorldSimulation& region = rig.Region();
    region.dollar_currency = 30.0f;
    rig.Force("afghan_air");
    EXPECT_EQ(rig.card->title, "National airforce 'inadequate'");
    EXPECT_EQ(OptionIdents(*rig.card), (std::vector<std::string> { "new_airpower", "shared_airforce", "no_airpower" }));
    const int32_t price = PriceShown(OptionOf(*rig.card, "new_airpower").flavours, 12, 14);
    const float nat = region.nat_soldier_strength_mult;
    rig.Choose(OptionOf(*rig.card, "new_airpower"));
    EXPECT_FLOAT_EQ(region.nat_soldier_strength_mult, nat + 1.2f);
    EXPECT_FLOAT_EQ(region.dollar_currency, 30.0f - static_cast<float>(price));

    rig.Force("afghan_air");
    const float coalition = region.int_soldier_strength_mult;
    rig.Choose(OptionOf(*rig.card, "shared_airforce"));
    // nat is still the value from before the purchase, so the 2.2 is the 1.2 bought earlier plus
    // 1.0 for sharing.
    EXPECT_FLOAT_EQ(region.nat_soldier_strength_mult, nat + 2.2f);
    EXPECT_FLOAT_EQ(region.int_soldier_strength_mult, coalition - 1.0f);

    // With 30 Insurgents the morale drop is certain.
    region.rebel_rebel = 30;
    // The morale drop takes 1.0 off the 2.2 reached so far, which gives the 1.2 expected below.
    rig.Force("afghan_air");
    const auto& refuse = OptionOf(*rig.card, "no_airpower").flavours;
    ASSERT_EQ(refuse.size(), 2u);
    EXPECT_EQ(refuse[1], GameDecisions::default_chance(1.0f) + " National soldier morale drop.");
    rig.Choose(OptionOf(*rig.card, "no_airpower"));
    EXPECT_FLOAT_EQ(region.nat_soldier_strength_mult, nat + 1.2f);
    // Fatal because both results are read by index. The refusal comes first and the morale drop
    // follows as a result of its own.
    ASSERT_EQ(rig.card->results.size(), 2u);
    EXPECT_EQ(rig.card->results[0].title, "No airforce");
    EXPECT_EQ(rig.card->results[1].title, "Morale drops among National soldiers");
}

} // namespace
} // namespace korvun::game
