/*
 * Works out what an initiative costs, decides whether it may be bought, and carries a purchase
 * through to the region's money, corruption and inflation. A purchase runs from `Buy` through
 * `PurchaseRefusal` to `Apply`, which charges the price, applies the effects and ends in
 * `AfterHexApplied`. The methods share the region's inflation values: a price reads them, and an
 * applied initiative raises them for later prices. The order inside `Apply` therefore matters,
 * because price and inflation have to be read before the purchase's own changes are written.
 */
#include "game/initiatives/TechCard.h"

#include "game/zoneprojects/ZoneActions.h"

#include "game/app/shell/LaunchData.h"
#include "game/world/CommandWorldRecord.h"
#include "game/world/ReplaySystem.h"
#include "game/world/Simulator.h"
#include "game/world/WorldController.h"
#include "game/world/WorldEvents.h"
#include "game/world/WorldSimulation.h"

#include "foundation/core/Log.h"
#include "foundation/core/Rand.h"
#include "foundation/core/RandomPicker.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

namespace korvun::ui {

using korvun::engine::Log;

namespace {

/// Whether prices and purchases leave inflation out: the cheat that switches corruption and inflation off, or the
/// region's own switch.
bool NoInflation(bool cheat, const game::WorldSimulation& r)
{
    return cheat || r.disable_inflation;
}

/// The price of `GetCostToDo` from the region and the initiative's kind, read once by the caller: a purchase's
/// refusal asks for the kind and the region again for its own test, about forty times a turn for a headless player,
/// so the price is worked out in its callers' own lines.
inline int32_t CostOf(
    const game::Tech& tech, const game::WorldSimulation& r, bool perk, bool withInflation, bool noInflation)
{
    // The sum stays in floating point until the single rounding at the end, so small discounts and
    // inflation shares are not lost one by one.
    float v = 0.0f;
    if (perk) {
        // The flat discount can take off at most 80 percent. With a support cost of 10 and a
        // discount of 9, the larger of 1 and 2 is taken, so the price is 2. Inflation and the
        // dollar discount do not reach this branch.
        v = std::max(tech.support_cost_to_do - r.supportCostDiscount, tech.support_cost_to_do * 0.2f);
    } else {
        // Both stay zero for the Government and Multiplayer tabs, which leaves the base cost
        // unchanged two lines further on.
        float m = 0.0f, f = 0.0f;
        if (tech.tab_classification == TechCard::Tab::Civilian) {
            m = r.civilian_tech_time_discount;
            f = r.civilian_tech_time_discount_num_change;
        } else if (tech.tab_classification == TechCard::Tab::Military) {
            m = r.military_tech_time_discount;
        }
        const float c = tech.dollar_cost_to_do;
        // This equals (c + f) * (1 + m), so a negative m or f lowers the price. With c = 10, f = 1
        // and m = -0.2 it gives 10 + (1 - 2.2) = 8.8, which rounds up to 9.
        v = c + (f + m * (f + c));
        // An initiative that pays the player may pay more with a discount; one that costs never pays.
        v = c >= 0.0f ? std::max(0.0f, v - tech.dollar_cost_discount) : v - tech.dollar_cost_discount;
        // Inflation goes on after the discount has been held at zero, so a fully discounted
        // initiative can still cost something: 0 plus an inflation of 4 at sensitivity 0.5 is 2.
        // For one that pays out, the same 2 shrinks the payment, from -10 to -8.
        if (withInflation && !noInflation) v += r.total_inflation() * tech.inflation_sensitivity;
    }
    // Rounding is towards the higher price on both sides of zero: 8.2 becomes 9, while a payment
    // of -8.5 becomes -8.
    return static_cast<int32_t>(std::ceil(v));
}

} // namespace

bool TechCard::InflationSwitchedOff() const
{
    return NoInflation(m_no_corr_or_inflat, region());
}

// Returns pointers into the live region, not copies, so `AfterHexApplied` can write through them.
// Multiplayer initiatives share the military values.
TechCard::InflationBucket TechCard::Bucket(Tab tab) const
{
    game::WorldSimulation& r = region();
    switch (tab) {
    case Tab::Government:
        return { &r.gov_temp_inflation, &r.gov_base_inflation, &r.recent_num_gov_tech };
    case Tab::Civilian:
        return { &r.civ_temp_inflation, &r.civ_base_inflation, &r.recent_num_civ_tech };
    case Tab::Military:
    case Tab::Multiplayer:
        break;
    }
    return { &r.mil_temp_inflation, &r.mil_base_inflation, &r.recent_num_mil_tech };
}

// `withInflation` has no effect on a perk, nor when inflation is switched off by the cheat or by
// the region.
int32_t TechCard::GetCostToDo(const Tech& tech, bool withInflation) const
{
    const game::WorldSimulation& r = region();
    return CostOf(tech, r, tech.IsPerkTech(), withInflation, NoInflation(m_no_corr_or_inflat, r));
}

namespace {

/// `CanAfford`, in the lines of a purchase's refusal too, which most of the headless players' questions end in.
inline bool Affords(const game::Tech& tech, const game::WorldSimulation& r, bool noInflation)
{
    const bool perk = tech.IsPerkTech();
    const int32_t p = CostOf(tech, r, perk, true, noInflation);
    // A free or paying initiative is affordable whatever the balance. Without this line a balance
    // of -5 would refuse a price of 0.
    if (p < 1) return true;
    // Perks are paid from authority, so the permitted overdraft of dollars does not help here.
    if (perk) return r.authority() >= static_cast<float>(p);
    return r.dollar_currency >= static_cast<float>(p) || r.allow_funds_overdraft;
}

} // namespace

bool TechCard::CanAfford(const Tech& tech) const
{
    const game::WorldSimulation& r = region();
    return Affords(tech, r, NoInflation(m_no_corr_or_inflat, r));
}

// Returns the temporary and then the base inflation one purchase would add, from the tab's recent
// count n. The temporary part grows with the square of n + 1, the base part with n times the
// present temporary inflation. With both factors at 1, n = 2 and temp = 4, it gives 9 * 0.09 =
// 0.81 and 2 * 0.4 = 0.8. At n = 0 the base part is zero.
std::pair<float, float> TechCard::ComputeInflation(const Tech& tech) const
{
    if (InflationSwitchedOff()) return { 0.0f, 0.0f };
    const game::WorldSimulation& r = region();
    const InflationBucket bucket = Bucket(tech.tab_classification);
    const float n = *bucket.recent, temp = *bucket.temp;
    const float k = tech.inflation_modifier, m = r.inflation_multiplier;
    return { k * (m * ((n + 1.0f) * (n + 1.0f) * 0.09f)), n * (k * (m * (temp * 0.1f))) };
}

// Takes `p` as a fraction of the six stored inflation values and returns the change without
// writing it. If they add up to 20, a `p` of 0.1 gives 2, and a negative `p` gives a drop.
float TechCard::ComputeInflationPreviewChange(const game::WorldSimulation& r, float p)
{
    float change = 0.0f;
    for (const float value : { r.civ_temp_inflation, r.civ_base_inflation, r.gov_temp_inflation, r.gov_base_inflation,
             r.mil_temp_inflation, r.mil_base_inflation })
        change += (1.0f + p) * value - value;
    return change;
}

// Shrinks the values by a fixed share per call, so the speed depends on how often it is called.
// Temporary inflation halves in about 14 calls, the recent counts in about 23 and base inflation
// in about 231. The counts are floats for this reason, and a negative value is lifted to zero.
void TechCard::DecayInflation(game::WorldSimulation& r)
{
    const auto fade = [](float& value, float factor) { value = std::max(0.0f, value * factor); };
    for (float* temp : { &r.civ_temp_inflation, &r.gov_temp_inflation, &r.mil_temp_inflation })
        fade(*temp, 0.95f);
    for (float* base : { &r.civ_base_inflation, &r.gov_base_inflation, &r.mil_base_inflation })
        fade(*base, 0.997f);
    for (float* recent : { &r.recent_num_civ_tech, &r.recent_num_gov_tech, &r.recent_num_mil_tech })
        fade(*recent, 0.97f);
}

// Rewrites the base costs in place, so a second call would raise them again: 10 becomes 19, then
// 31.6. `Setup` calls it once, after the governor's price changes, which are therefore scaled
// along with the rest.
void TechCard::ScrambleTechs()
{
    for (Tech* tech : m_order) {
        // Free and paying initiatives keep their cost; the minimum of 1 below would otherwise put
        // a price on them.
        if (tech->dollar_cost_to_do <= 0.0f) continue;
        if (expensive_techs.contains(tech->category)) tech->dollar_cost_to_do = tech->dollar_cost_to_do * 1.4f + 5.0f;
        tech->dollar_cost_to_do = std::max(tech->dollar_cost_to_do, 1.0f);
    }
}

// Lifts the tutorial player's money to the sum of the listed prices and never lowers it. Idents
// that are not found add nothing. The prices are those at the time of the call, before the
// purchases add inflation of their own.
void TechCard::RigMoney(const std::vector<std::string_view>& idents)
{
    if (!tutorialEnabled) return;
    float needed = 0.0f;
    for (std::string_view ident : idents)
        if (const Tech* tech = Find(ident)) needed += static_cast<float>(GetCostToDo(*tech, true));
    game::WorldSimulation& money = region();
    if (money.dollar_currency < needed) money.dollar_currency = needed;
}

TechCard::Refusal TechCard::Buy(std::string_view ident)
{
    Tech* tech = Find(ident);
    if (tech == nullptr) return Refusal::Unknown;
    // The whole test comes before any change, so a refused purchase leaves the region as it was.
    const Refusal refused = PurchaseRefusal(*tech);
    switch (refused) {
    case Refusal::AlreadyApplied:
        Log::Info("Initiative already applied. Devolve is disabled.");
        return refused;
    case Refusal::Padlocked:
        Log::Info("Can't apply initiative '{0}', it has a padlock.", tech->name);
        return refused;
    case Refusal::Unaffordable:
        Log::Info("Can't afford tech '{0}' with cost: ${1}, you have: ${2}.", tech->ident, GetCostToDo(*tech, true),
            region().dollar_currency);
        return refused;
    case Refusal::None:
        // When the partner has to be asked, nothing is charged or applied here and the caller
        // learns that the answer is pending. Without outlets the purchase goes straight through.
        if (m_outlets != nullptr && m_outlets->ClaimFromPartner(*tech)) return Refusal::AwaitingPartner;
        Apply(*tech, 1, false, true, true);
        // `Apply` tells the partner about devolved initiatives alone, so the news of a purchase
        // has to be sent from here.
        if (m_outlets != nullptr) m_outlets->NotifyPartnerOfPurchase(*tech, true);
        return refused;
    // A missing prerequisite ends here and is returned without a log line.
    default:
        return refused;
    }
}

// The first failing test decides the reason given, so an initiative that is both applied and
// padlocked reports `AlreadyApplied`. The price comes last because it takes the most work.
TechCard::Refusal TechCard::PurchaseRefusal(const Tech& tech) const
{
    if (tech.is_applied) return Refusal::AlreadyApplied;
    if (tech.padlock || tech.tempLockedByMultiplayer) return Refusal::Padlocked;
    // The grid hides what cannot be researched yet, so the player never reaches it there.
    if (!tech.AreDependenciesMet()) return Refusal::Prerequisites;
    const game::WorldSimulation& r = region();
    if (!Affords(tech, r, NoInflation(m_no_corr_or_inflat, r))) return Refusal::Unaffordable;
    return Refusal::None;
}

std::string TechCard::RefusalReason(Refusal refusal, std::string_view ident) const
{
    switch (refusal) {
    case Refusal::None:
        return {};
    case Refusal::Unknown:
        return "no initiative \"" + std::string(ident) + "\" in this game";
    case Refusal::AlreadyApplied:
        return "the initiative is already applied";
    case Refusal::Padlocked:
        return "the initiative is padlocked";
    case Refusal::Prerequisites:
        return "the initiative's prerequisites are not applied";
    case Refusal::AwaitingPartner:
        return "the initiative is claimed from the partner, whose answer is awaited";
    case Refusal::Unaffordable:
        // The price is worked out afresh, so it is the one at the time of asking. The money is cut
        // to whole units, 9.9 showing as 9. An ident that is no longer found falls through to the
        // plain answer at the end.
        if (const Tech* tech = Find(ident))
            return "the initiative costs " + std::to_string(GetCostToDo(*tech, true)) + " and the money is "
                + std::to_string(static_cast<int64_t>(region().dollar_currency));
        break;
    }
    return "refused";
}

TechCard::PurchasePreview TechCard::PreviewPurchase(const Tech& tech) const
{
    const game::WorldSimulation& r = region();
    PurchasePreview out;
    // The sign is turned because the preview shows changes: a price of 9 appears as -9, and a
    // payment as a gain. A perk leaves this field at its default.
    if (!tech.IsPerkTech()) out.money = -static_cast<float>(GetCostToDo(tech, true));
    // The support as the header shows it, after the initiative's perception and public-relations changes.
    const float support_after = game::WorldSimulation::VisualProGov(r.visual_pro_gov + tech.visual_pro_gov,
        r.gov_perception_max + tech.global_gov_perception_max,
        r.hostile_perception_max + tech.global_hostile_perception_max, r.corruption_impact_gov_perception);
    // Compares the two products rather than adding the two changes. If support goes from 50 to 55
    // while the modifier goes from 1.0 to 1.1, the change is 60.5 - 50 = 10.5.
    out.proGovernment = support_after * (r.pr_mod + tech.pr_mod_change) - r.total_visual_pro_gov() * r.pr_mod;
    // Corruption has its own switch in the region, while the cheat turns off corruption and
    // inflation together.
    if (!m_no_corr_or_inflat && !r.disable_corruption) out.corruption = tech.ComputeCorruptionChange(r, 1);
    if (!InflationSwitchedOff()) {
        const auto [temp, base] = ComputeInflation(tech);
        // Joins the inflation this purchase adds with the percentage change it makes to the
        // inflation already there.
        out.inflation = temp + base + ComputeInflationPreviewChange(r, tech.inflation_change_perc);
    }
    return out;
}

void TechCard::Apply(Tech& tech, int dir, bool isFree, bool scaleInflation, bool causesCorruption)
{
    // The replay record is written for both directions and for free initiatives too, before
    // anything changes.
    if (world != nullptr && world->replaySystem != nullptr)
        world->replaySystem->AddRecord(
            std::make_unique<game::ReplaySystem::Initiative>(game::Simulator::gameturn(), tech.ident, dir > 0));
    Log::Info("Starting initiative '{0}' immidiately.", tech.ident);
    game::WorldSimulation& r = region();
    game::WorldEvents* events = world != nullptr ? &world->events : nullptr;
    constexpr std::array<std::string_view, 4> ANTI_CORRUPTION_TEAMS { "anti-corruption_1", "anti-corruption_2",
        "anti-corruption_3", "anti-corruption_4" };
    if (events != nullptr
        && std::find(ANTI_CORRUPTION_TEAMS.begin(), ANTI_CORRUPTION_TEAMS.end(), tech.ident)
            != ANTI_CORRUPTION_TEAMS.end())
        events->statistic.Invoke("anti_corruption_team_count", 1.0f);
    // Perks stay out of this block, as their price is counted in authority and not in dollars.
    if (!isFree && !tech.IsPerkTech()) {
        // The price paid is the one before this purchase's own inflation.
        const int32_t p = GetCostToDo(tech, true);
        if (events != nullptr) {
            // A negative price gives money back, which the lifetime totals do not count as spent.
            const auto spent = static_cast<float>(std::max(0, p));
            events->statistic.Invoke("total_money_spent", spent);
            if (world->launchdata && world->launchdata->isCampaign())
                events->statistic.Invoke("total_campaign_money_spent", spent);
        }
        // A negative price adds to the balance here and also lowers the region's spending total.
        r.dollar_currency -= static_cast<float>(p);
        r.initiatives_money_spend += static_cast<float>(p);
        r.initiatives_money_spend_no_inflation += static_cast<float>(GetCostToDo(tech, false));
    }
    tech.Apply(r, *this, dir, causesCorruption);
    if (dir < 1) {
        ++totalTechsDevolved;
        if (m_outlets != nullptr) m_outlets->NotifyPartnerOfPurchase(tech, false);
    } else {
        ++totalTechsEvolved;
        // The history keeps a pointer, so the initiative has to outlive its entry.
        history.push_back({ game::Simulator::gameturn(), &tech });
    }
    AfterHexApplied(tech, dir, scaleInflation);
    // The bank and the withdrawal take turns: buying one takes the other back and opens it again.
    const std::string_view partner = tech.ident == "billionaire_bank" ? "billionaire_withdraw"
        : tech.ident == "billionaire_withdraw"                        ? "billionaire_bank"
                                                                      : std::string_view();
    if (!partner.empty())
        if (Tech* other = Find(partner)) {
            // This is the initiative's own `Apply`, not the card's, so taking the partner back
            // writes no replay record or history entry and leaves the devolved count alone.
            if (other->is_applied) other->Apply(r, *this, -1, false);
            other->padlock = false;
            tech.padlock = true;
        }
}

// Applies one randomly picked initiative from the given tabs and returns it, or returns null with
// nothing changed when none qualifies. With `isFree` the price is neither tested nor charged, but
// inflation still rises.
TechCard::Tech* TechCard::ApplyRandomTechFromTab(
    const std::vector<Tab>& tabsToDraw, bool useMutationChance, bool isFree, bool causesCorruption)
{
    korvun::engine::RandomPicker<Tech*> picker(korvun::engine::Rand::Default());
    for (Tech* tech : m_order) {
        if (std::find(tabsToDraw.begin(), tabsToDraw.end(), tech->tab_classification) == tabsToDraw.end()) continue;
        // Compares with the money in hand, so a permitted overdraft does not widen the choice.
        if (!isFree && static_cast<float>(GetCostToDo(*tech, true)) > region().dollar_currency) continue;
        if (useMutationChance && tech->mutation_chance <= 0.0f) continue;
        if (tech->is_applied || !tech->AreDependenciesMet() || tech->padlock) continue;
        picker.Add(tech, useMutationChance ? tech->mutation_chance : 1.0f);
    }
    if (picker.Count() == 0) return nullptr;
    Tech* picked = picker.Pick();
    Apply(*picked, 1, isFree, true, causesCorruption);
    return picked;
}

void TechCard::AfterHexApplied(Tech& tech, int dir, bool scaleInflation)
{
    TechTab& tab = GetTab(tech);
    if (dir >= 1)
        ++tab.num_evolved;
    else
        ++tab.num_devolved;
    // `SpeedUpPriorities` uses `m_projects` without testing it, so the test has to stay here.
    if (m_projects != nullptr) SpeedUpPriorities(tech.priority_type);
    if (scaleInflation) {
        // Must be read before the count goes up. For a first purchase with both factors at 1 the
        // temporary part is 0.09; with the count already raised it would be 0.36. When inflation
        // is switched off both parts are zero, yet the count still rises.
        const auto [temp, base] = ComputeInflation(tech);
        const InflationBucket bucket = Bucket(tech.tab_classification);
        *bucket.recent += 1.0f;
        *bucket.temp += temp;
        *bucket.base += base;
    }
    // What has just been applied or taken back can open or close other initiatives, so their
    // prerequisites are worked out again.
    ComputeAllDependencies();
    if (world != nullptr) game::CommandCentreCount::Of(*world).Improve();
}

void TechCard::SpeedUpPriorities(game::projects::PriorityType type)
{
    if (type == game::projects::PriorityType::None || world == nullptr) return;
    for (game::ZoneController* zone : world->zones) {
        game::projects::ZoneActionPriority& priority = *m_projects->Of(*zone).active_priority;
        // A priority without a target has nothing to be sped towards.
        if (priority.type != type || priority.target <= 0.0f) continue;
        // Takes 0.75 / target off the multiplier, as a share of its present value. With a target
        // of 3, a multiplier of 1 falls to 0.75, and a second initiative of the same type brings
        // it to 0.5625.
        priority.speed_mult += priority.speed_mult * (-1.0f / priority.target) * 0.75f;
    }
}

} // namespace korvun::ui
