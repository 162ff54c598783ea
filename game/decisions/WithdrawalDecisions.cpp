/*
 * Handles the two cards that ask what becomes of a soldier unit when its time is up: coalition
 * units may go home or be extended at a price, and the Warlord's national units may be disbanded,
 * paid off or left to their ways. CardSoldier ties each open card to its unit and is asked afresh
 * by every option, since the unit may vanish while the card is open. Keeping a unit resets its
 * withdraw_timer and raises its extension count, which makes later answers dearer. Sending one
 * away shares the days left on the card among the other coalition units.
 */
#include "game/decisions/WithdrawalDecisions.h"

#include "game/tokens/Soldier.h"
#include "game/tokens/SoldierKinds.h"
#include "game/world/Simulator.h"
#include "game/world/WorldController.h"
#include "game/world/WorldSimulation.h"
#include "game/world/WorldTokenAccess.h"

#include "game/app/tables/Partner.h"

#include "foundation/core/Log.h"
#include "foundation/core/Rand.h"
#include "foundation/data/Locale.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace korvun::game {

using korvun::engine::Locale;
using korvun::engine::Log;
using korvun::engine::Rand;
using korvun::engine::Rand1;

namespace {

/// The nearest whole number, halves to the even one.
int32_t NearestEven(float value)
{
    // nearbyint follows the current rounding mode, so the halves go to the even number only under
    // the default mode: 2.5 becomes 2 and 3.5 becomes 4.
    return static_cast<int32_t>(std::nearbyint(value));
}

/// What an extension of a coalition unit costs: Reputation, or money when the coalition is paid in money.
struct ExtensionPrice {
    int32_t amount = 0;
    // Tells callers which account to check and charge; the amount alone does not say whether it is
    // money or Reputation.
    bool money = false;
};

// Repeated extensions and a large coalition raise the price. Take a unit extended once, a global
// count of 2, five units and a cost factor of 1. Short: 0.4 + 2 + 1.5 = 3.9, rounded to 4, plus 6
// is 10. Long: 0.6 + 2 + 3 = 5.6, rounded to 6, plus 10 is 16.
ExtensionPrice PriceOfExtension(const WorldSimulation& region, const Soldier& soldier, bool longTerm)
{
    const auto units = static_cast<float>(region.total_int_soldiers);
    // The first two units are free of surcharge; the max keeps a smaller coalition from turning it
    // into a discount. The conditional covers the whole sum on each side, not just the first term.
    const float b = longTerm ? 0.6f * static_cast<float>(soldier.withdraw_extended_count)
            + static_cast<float>(region.global_withdraw_extended_count) + std::max(0.0f, units - 2.0f)
                             : 0.4f * static_cast<float>(soldier.withdraw_extended_count)
            + static_cast<float>(region.global_withdraw_extended_count) + std::max(0.0f, (units - 2.0f) / 2.0f);
    // Rounds twice, first the surcharge and then the scaled total, so merging the two steps would
    // shift some prices. A total of 10 with a factor of 1.25 gives 12.5, which becomes 12.
    const int32_t k
        = NearestEven(static_cast<float>(NearestEven(b) + (longTerm ? 10 : 6)) * region.int_withdraw_cost_mod);
    // Paying in money takes 3 off the figure: the 16 of a long extension becomes 13.
    if (region.extend_int_with_money) return { k - 3, true };
    return { k, false };
}

} // namespace

// Built once on the first call and shared from then on. Both cards have deadline 20 and
// do_not_serialize set, and they differ in their token, which separates coalition from national
// units.
const MethodTable<WithdrawalDecisions, VeskoDecisionAttribute>& WithdrawalDecisions::Table()
{
    // (maxfire, recent_event_and_dec_counter, reset_event_counter, repeat_interval, deadline, do_not_serialize,
    //  trigger, token, kibana, mutex, mutex_speed_mod)
    static const MethodTable<WithdrawalDecisions, VeskoDecisionAttribute> table {
        KORVUN_METHOD(WithdrawalDecisions, int_soldier_withdraw, 0, 0, false, 0, 20, true, std::nullopt, "int_soldier",
            true, std::nullopt, 1.0f),
        KORVUN_METHOD(WithdrawalDecisions, warlord_soldier_withdraw, 0, 0, false, 0, 20, true, std::nullopt,
            "nat_soldier", true, std::nullopt, 1.0f),
    };
    return table;
}

// Returns the unit the current card is about, or null when there is no card or the unit is gone.
// The card's raw context is followed only on the first call, while the soldier still stands; later
// calls go through the stored handle, because by then that pointer may refer to a destroyed token.
Soldier* WithdrawalDecisions::CardSoldier()
{
    BaseGameDecisions::EngagedDecision* card = decision();
    if (card == nullptr) return nullptr;
    // Cards that are gone take their record with them.
    std::erase_if(m_unitCards, [this](const UnitCard& kept) {
        return std::none_of(shared.engaged.begin(), shared.engaged.end(),
            [&kept](
                const std::shared_ptr<BaseGameDecisions::EngagedDecision>& open) { return open.get() == kept.card; });
    });
    // A record counts for the card it was made for only: a later card may reuse a gone card's place.
    for (const UnitCard& kept : m_unitCards)
        if (kept.card == card && kept.context == card->context) return dynamic_cast<Soldier*>(kept.unit.Get());
    // The card is being made: its context is the soldier that forced it, standing now.
    auto* soldier = dynamic_cast<Soldier*>(card->context);
    // The context is stored for comparison only, as the second half of the card's identity. A null
    // soldier is recorded too, so the raw context is not looked into again for this card.
    m_unitCards.push_back({ card, card->context, eng::Handle<Token>(soldier) });
    return soldier;
}

// Answering a card early would waste the days left on it, so they are spread over the coalition
// units still serving. Both callers run it before Withdraw(), while the departing unit can still
// be left out by its pointer.
void WithdrawalDecisions::ShareRemainingDeadline(const Soldier* soldier)
{
    const BaseGameDecisions::EngagedDecision* card = decision();
    if (card == nullptr || world.tokenSystem == nullptr) return;
    const int32_t timeleft = card->timeleft();
    if (timeleft <= 0) return;
    std::vector<IntSoldier*> counting;
    // Only IntSoldier tokens with time left take part, whichever card calls this. Units whose own
    // timer has run out are passed over, and a null `soldier` excludes nobody.
    for (Token* token : world.tokenSystem->All())
        if (auto* other = dynamic_cast<IntSoldier*>(token);
            other != nullptr && other != soldier && other->withdraw_timer > 0.0f)
            counting.push_back(other);
    // Besides having nothing to do, an empty list would make the division below divide by zero.
    if (counting.empty()) return;
    // Whole days only, and the remainder is dropped: 17 days among 3 units give 5 each and lose 2.
    // With more units than days the share is 0.
    const int32_t share = timeleft / static_cast<int32_t>(counting.size());
    for (IntSoldier* other : counting)
        other->withdraw_timer += static_cast<float>(share);
    Log::Info("Gave {0} days extra withdraw_timer to {1} int_soldiers", share, static_cast<int32_t>(counting.size()));
}

// Backdates a late card and makes its map position follow the unit. A timer of -4.3 on turn 200 is
// rounded up to -4, so the card counts as engaged since turn 196; a delay of less than a day
// changes nothing.
void WithdrawalDecisions::FollowUnit(Soldier& soldier)
{
    // A card asked for late (a saved game restored past the end of the tour) keeps the deadline it had.
    if (soldier.withdraw_timer < 0.0f && decision() != nullptr)
        decision()->engagedtime = Simulator::gameturn() + static_cast<int32_t>(std::ceil(soldier.withdraw_timer));
    // The callback outlives this call, so it holds a handle and not the reference. Once the unit
    // is gone it yields no position instead of reading a dead token.
    eng::Handle<Token> followed(soldier);
    SetPosition([followed]() -> std::optional<eng::Vector2> {
        if (Token* unit = followed.Get()) return unit->position();
        return std::nullopt;
    });
}

// Builds the short and the long extension from one body; `longTerm` is captured by value, since
// the lambda runs after this function has returned. The unit is looked up at each run, not when
// the option is made.
DecisionTheme::OptionAction WithdrawalDecisions::ExtensionOption(bool longTerm)
{
    return [this, longTerm](bool outcome) {
        WorldSimulation& region = global();
        Soldier* soldier = CardSoldier();
        OptionTitle(longTerm ? "Long extension" : "Short extension");
        // With the unit gone only the title is set, as there is nothing to price or extend.
        if (soldier == nullptr) return;
        // Priced before the counters rise at the end, so the amount checked, shown and charged is
        // the same within one call.
        const ExtensionPrice price = PriceOfExtension(region, *soldier, longTerm);
        no_extend_check();
        const std::string money = Locale::Money(price.amount);
        const std::string reputation = std::to_string(price.amount);
        if (price.money) {
            dollar_funds_check(price.amount);
            Flavour(longTerm ? "This unit will do two more tours of duty.\nCosts {0}."
                             : "This unit will do one more tour of duty.\nCosts {0}.",
                { money });
        } else {
            reputation_funds_check(price.amount);
            Flavour(longTerm ? "This unit will do two more tours of duty.\nLose {0} Reputation."
                             : "This unit will do one more tour of duty.\nLose {0} Reputation.",
                { reputation });
        }
        if (!outcome) return;
        const char* title = longTerm ? "Long term extension" : "Short term extension";
        if (price.money)
            ResultNeutral(DecisionOutcomeTitle(title),
                DecisionOutcomeDescription(longTerm ? "Extended this unit's tour of duty (x2) for {0}."
                                                    : "Extended this unit's tour of duty for {0}.",
                    { money }));
        else
            ResultNeutral(DecisionOutcomeTitle(title),
                DecisionOutcomeDescription(longTerm ? "Extended this unit's tour of duty (x2).\nLose {0} Reputation."
                                                    : "Extended this unit's tour of duty.\nLose {0} Reputation.",
                    { reputation }));
        const auto tour = static_cast<float>(region.coalition_deployment_time);
        // decision() needs no null test here: CardSoldier returns null without a card, and that
        // case has already left.
        const auto timeleft = static_cast<float>(decision()->timeleft());
        // The timer is replaced, not added to, and the days left on the card go on top so that an
        // early answer loses nothing. With a tour of 60 and 12 days left, a long extension gives
        // 72 and a short one 42.
        soldier->withdraw_timer = (longTerm ? tour : tour / 2.0f) + timeleft;
        if (price.money)
            region.dollar_currency -= static_cast<float>(price.amount);
        else
            region.auth_change_maintenance -= static_cast<float>(price.amount);
        // Both counters feed PriceOfExtension. The unit's own count adds 0.4 or 0.6 to its next
        // price, while the global one adds a full 1 to the next price of every coalition unit.
        soldier->withdraw_extended_count += 1;
        region.global_withdraw_extended_count += 1;
    };
}

// The global condition refuses outright, so this card does not arise by itself; it has to be
// forced with the soldier as its context. The valid check turns false once the unit is gone or
// already withdrawing.
std::optional<bool> WithdrawalDecisions::int_soldier_withdraw()
{
    if (condition_global) return false;
    if (valid_check) {
        const Soldier* soldier = CardSoldier();
        return soldier != nullptr && !soldier->isWithdrawing;
    }
    if (present_decision) {
        Soldier* unit = CardSoldier();
        DecisionTitle("{int_partner} soldier tour of duty over");
        std::string description = global().extend_int_with_money
            ? "One of our coalition soldier units has finished its tour of duty. Its tour can be extended, but that "
              "annoys {operation_s} international partners and reduces our funds."
            : "One of our coalition soldier units has finished its tour of duty. Its tour can be extended, but that "
              "annoys {operation_s} international partners and reduces our Reputation.";
        std::vector<std::string> arguments;
        // The count sentence and its argument are added together, so {0} appears in the text only
        // when there is a value to fill it.
        if (unit != nullptr && unit->withdraw_extended_count > 0) {
            description += " This unit's tour has been extended {0} times before.";
            arguments.push_back(std::to_string(unit->withdraw_extended_count));
        }
        DecisionDescription(description, arguments);
        DecisionIcon("intsoldiers");
        if (unit != nullptr) FollowUnit(*unit);
        AddOption("int_soldier_withdraw", [this](bool outcome) {
            Soldier* soldier = CardSoldier();
            OptionTitle("Send Home");
            Flavour("Send this unit home.\nIncrease Support Level.\nBoost Insurgent morale.");
            if (!outcome) return;
            ResultNeutral(DecisionOutcomeTitle("Soldiers withdrawn"),
                DecisionOutcomeDescription("This unit sent home.\nIncrease Support Level.\nBoost Insurgent morale."));
            // The changes to the region apply even if the unit has vanished meanwhile; only the
            // withdrawal itself depends on it.
            WorldSimulation& region = global();
            region.rebel_max_strength_local += 1.0f;
            region.gov_perception_max += 0.5f;
            region.hostile_perception_max -= 0.8f;
            ShareRemainingDeadline(soldier);
            if (soldier != nullptr) soldier->Withdraw();
        });
        AddOption("short term extension", ExtensionOption(false));
        AddOption("long term extension", ExtensionOption(true));
    }
    return std::nullopt;
}

// Needs the Warlord as partner, compared by address with the table entry. Paying off and turning a
// blind eye both keep the unit and raise its extension count, so each postponement makes the next
// bonus dearer and a later disbanding worse.
std::optional<bool> WithdrawalDecisions::warlord_soldier_withdraw()
{
    if (condition_global) return world.partner == &Partner::Warlord();
    if (valid_check) {
        const Soldier* soldier = CardSoldier();
        return soldier != nullptr && !soldier->isWithdrawing;
    }
    if (present_decision) {
        Soldier* unit = CardSoldier();
        DecisionTitle("Warlord National Soldier Unit restless");
        DecisionDescription("The fighters of the Warlord's old militia dislike their regular salary and the "
                            "discipline of the national army. How will {operation} respond?");
        DecisionIcon("natsoldiers");
        if (unit != nullptr) FollowUnit(*unit);
        AddOption("disband", [this](bool outcome) {
            Soldier* soldier = CardSoldier();
            // Read before Withdraw() is called, because the recruits below are reckoned from it. A
            // missing unit counts as never extended.
            const int32_t extended = soldier != nullptr ? soldier->withdraw_extended_count : 0;
            OptionTitle("Disband");
            Flavour("Remove 1 National Soldier unit");
            if (outcome) {
                ResultNeutral(DecisionOutcomeTitle("National Soldiers disbanded"),
                    DecisionOutcomeDescription("One National soldier unit removed"));
                ShareRemainingDeadline(soldier);
                if (soldier != nullptr) soldier->Withdraw();
            }
            // Stands outside the test and passes `outcome` on, so the helper takes part in the
            // describing call as well. A unit kept on twice before sends 3 recruits to the
            // insurgents.
            generic_locals_join_insurgents(outcome, 1.0f, extended + 1);
        });
        AddOption("pay_off", [this](bool outcome) {
            Soldier* soldier = CardSoldier();
            // The bonus starts at 6 and grows by 1 with each earlier postponement, so a unit kept
            // on twice costs 8.
            const int32_t cost = (soldier != nullptr ? soldier->withdraw_extended_count : 0) + 6;
            dollar_funds_check(cost);
            OptionTitle("Pay Bonus");
            Flavour(
                "Pay the unit a bonus. It keeps the soldiers happy for now.\nCosts ${0}.", { std::to_string(cost) });
            if (!outcome || soldier == nullptr) return;
            ResultNeutral(DecisionOutcomeTitle("Pay Bonus"),
                DecisionOutcomeDescription("Pay the unit a bonus. It keeps the soldiers happy for now.\nCosts ${0}.",
                    { std::to_string(cost) }));
            WorldSimulation& region = global();
            // Gives 1.1 to 1.2 times the deployment time plus the days left on the card: with 50
            // and 10 days left, 65 to 70. The random part keeps units paid on the same day from
            // falling due together.
            soldier->withdraw_timer = Rand::Float(1.1f, 1.2f) * static_cast<float>(region.warlord_deployment_time)
                + static_cast<float>(decision()->timeleft());
            region.dollar_currency -= static_cast<float>(cost);
            // Raises the unit's own count but not global_withdraw_extended_count, so dealing with
            // the Warlord's men does not make coalition extensions dearer.
            soldier->withdraw_extended_count += 1;
        });
        AddOption("unleash", [this](bool outcome) {
            Soldier* soldier = CardSoldier();
            OptionTitle("Turn a Blind Eye");
            Flavour("Turn a blind eye to what the unit gets up to. It keeps the soldiers happy for now.");
            // Both strings have to match this method's name and the option's name above; renaming
            // either one would break the lookup.
            const int32_t unleashed = DecisionOption("warlord_soldier_withdraw", "unleash");
            // The three helpers run before the test for a missing unit, so their effects do not
            // depend on it still standing.
            corruption_increase(outcome, corruption_high, 1.0f);
            generic_regional_protests(outcome, 1.0f, static_cast<float>(unleashed + 1));
            // The number of recruits matters only when chosen: it is drawn then.
            const int32_t recruits = outcome && unleashed >= 1 ? Rand1::Int(1, unleashed) : 1;
            // The risk grows with the value looked up above: at 0 the chance is 0, at 3 it is 0.3
            // with the recruits drawn from the range 1 to 3.
            generic_locals_join_insurgents(outcome, 0.1f * static_cast<float>(unleashed), recruits);
            if (!outcome || soldier == nullptr) return;
            ResultNeutral(DecisionOutcomeTitle("Turn a Blind Eye"),
                DecisionOutcomeDescription(
                    "Turn a blind eye to what the unit gets up to. It keeps the soldiers happy for now."));
            // Uses the same formula as the bonus, so the two answers buy equal time; this one is
            // paid for in corruption and unrest and not in money.
            soldier->withdraw_timer = Rand::Float(1.1f, 1.2f) * static_cast<float>(global().warlord_deployment_time)
                + static_cast<float>(decision()->timeleft());
            soldier->withdraw_extended_count += 1;
        });
    }
    return std::nullopt;
}

} // namespace korvun::game
