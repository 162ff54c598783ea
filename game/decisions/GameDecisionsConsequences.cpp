/*
 * Holds the side effects that decision options share, such as corruption, protests, insurgent
 * gains and reputation swings. A typical helper works out a chance from the region or zone, hands
 * it to ChanceLine, and stops unless that returns true; then it posts a result and changes the
 * simulation. ChanceLine writes the risk on the card in either run but rolls only when outcome is
 * true, so describing an option changes none of the simulation fields used here. Helpers that
 * return bool tell the option whether the event took place, so false also covers the describing
 * run.
 */
#include "game/decisions/GameDecisions.h"

#include "game/world/GameDifficulty.h"
#include "game/world/WorldSimulation.h"
#include "game/world/ZoneSimulate.h"

#include "game/app/tables/Difficulty.h"

#include "foundation/core/Rand.h"
#include "foundation/core/Utils.h"
#include "foundation/data/Locale.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace korvun::game {

using korvun::Utils;
using korvun::engine::Locale;
using korvun::engine::Rand1;

namespace {

/// Corruption and overruns rarer than this are not worth a line.
constexpr float kLeastShown = 0.01f;

// The cast drops the fraction, so a caller that wants rounding up applies std::ceil first.
std::string Whole(float value)
{
    return std::to_string(static_cast<int32_t>(value));
}

} // namespace

// Shows one risk and decides whether it happens. The formatted chance becomes {0} in the sentence
// and the entries of more follow from {1}. A chance that is zero, negative or below least gives no
// line and no roll, so an event that isn't shown can't occur either.
bool GameDecisions::ChanceLine(
    bool outcome, float p, const std::string& sentence, const std::vector<std::string>& more, float least)
{
    // Written so that an undefined chance hides the line too.
    if (!(p > 0.0f && p >= least)) return false;
    std::vector<std::string> parameters { default_chance(p) };
    parameters.insert(parameters.end(), more.begin(), more.end());
    Flavour(sentence, parameters);
    // The short circuit keeps the describing run from rolling at all.
    return outcome && Utils::Chance(p);
}

void GameDecisions::corruption_increase(bool outcome, const NamedFloat& corruption_amount, float chance)
{
    // Each point of reduction counts fifteenfold: with chance 0.7 and a reduction of 0.02 the
    // result is 0.7 * 0.7 = 0.49. From about 0.067 upwards the factor is zero or negative, and
    // ChanceLine then drops the risk.
    const float p = chance * (1.0f - 15.0f * global().corruption_reduction_perc);
    if (!ChanceLine(outcome, p, "{0} {1}", { corruption_amount.name }, kLeastShown)) return;
    ResultBad(DecisionOutcomeTitle("Corruption Increases"),
        DecisionOutcomeDescription("{operation_s} decision offers opportunities for unethical people to illegally "
                                   "enrich themselves.\n{0}",
            { corruption_amount.name }));
    // Both fields rise by the same amount, so the distance between the current level and
    // corruption_max stays as it was.
    global().corruption += corruption_amount.value;
    global().corruption_max += corruption_amount.value;
}

// Returns true only when the option is really taken and the cover up holds. The chance worked out
// here is that of failure, and its line is written directly, without ChanceLine's lower limit, so
// even a zero chance is shown.
bool GameDecisions::cover_up(bool outcome, float chance, float rep_cost)
{
    WorldSimulation& region = global();
    // Corruption of 0.6 or more already fills the clamped factor, while intel scales the chance
    // between half and full. With corruption 0.2, intel 0.5 and chance 1 the failure chance is 0.6
    // * 0.75 = 0.45.
    const float p = std::clamp(region.corruption + 0.4f, 0.0f, 1.0f) * chance * (0.5f + 0.5f * region.intel);
    Flavour("{0} Cover up fails.", { default_chance(p) });
    if (!outcome) return false;
    if (!Utils::Chance(p)) return true;
    ResultBad(DecisionOutcomeTitle("Cover up unsuccessful"),
        DecisionOutcomeDescription("International and local communities are outraged by your actions.\nDecrease "
                                   "Support Level.\nLose {0} Reputation.",
            { Locale::Number(rep_cost, 0, false) }));
    region.gov_perception_max -= 1.0f;
    region.hostile_perception_max += 1.0f;
    region.auth_change_other -= rep_cost;
    return false;
}

void GameDecisions::cost_overrun(bool outcome, int32_t dollar_cost, float chance_mod, float impact_mod)
{
    if (!ChanceLine(outcome, 0.7f * chance_mod, "{0} Costs overrun.", {}, kLeastShown)) return;
    // The ceiling keeps the upper bound at 1 or more for any positive cost and impact, so it
    // doesn't fall below the lower bound. A cost of 5 with impact_mod 0.5 gives 2.5, hence a bound
    // of 3.
    const int32_t extra = Rand1::Int(1, static_cast<int32_t>(std::ceil(static_cast<float>(dollar_cost) * impact_mod)));
    ResultBad(DecisionOutcomeTitle("Costs overrun"),
        DecisionOutcomeDescription(
            "{operation} has to foot the bill to cover the unexpected costs.\nSpent an additional ${0}.",
            { std::to_string(extra) }));
    global().dollar_currency -= static_cast<float>(extra);
}

void GameDecisions::generic_conservative_backlash(bool outcome, float chance_mod, float impact_mod)
{
    float a = 1.0f;
    // Either initiative of a pair halves the base and owning both doesn't halve it again. One from
    // each pair brings the factor to 0.25.
    if (IsInitiativeApplied("remote_outreach_1") || IsInitiativeApplied("remote_outreach_2")) a *= 0.5f;
    if (IsInitiativeApplied("rural_outreach_1") || IsInitiativeApplied("rural_outreach_2")) a *= 0.5f;
    WorldSimulation& region = global();
    const float p = 0.7f * a - region.average_zone_stability_progress * chance_mod;
    if (!ChanceLine(outcome, p, "{0} Conservative backlash.")) return;
    ResultBad(DecisionOutcomeTitle("Conservative backlash"),
        DecisionOutcomeDescription("Many people see {operation_s} decision as an attack on traditional "
                                   "values.\nDecrease Support Level, particularly in Rural and Remote zones."));
    region.rural_civilian_terrain_mod -= 0.1f * impact_mod;
    region.remote_civilian_terrain_mod -= 0.1f * impact_mod;
    region.hostile_perception_max += 2.0f * impact_mod;
}

void GameDecisions::generic_local_support_level_fall(bool outcome, float chance_mod, const NamedFloat& loc_support_fall)
{
    ZoneSimulate& zoneState = local();
    // The base runs from 0.8 at stability 1 to 1.2 at stability 0. At stability 0.5 it is 1.0, so
    // with chance_mod 1 the fall is certain from there down.
    const float p = (0.8f + 0.4f * (1.0f - zoneState.stability)) * chance_mod;
    if (!ChanceLine(outcome, p, "{0} {1}.", { loc_support_fall.name })) return;
    ResultBad(DecisionOutcomeTitle("Zone Support Level falls"),
        DecisionOutcomeDescription(
            "{operation_s} decision angers local people in {zone}.\n{0}.", { loc_support_fall.name }));
    zoneState.gov_perception_local_mod -= loc_support_fall.value;
    // Hostility gains 60% of what support loses: a fall of 5 adds 3.
    zoneState.hostile_perception_local_gov_mod += 0.6f * loc_support_fall.value;
}

// Region-wide counterpart of the zone helper, driven by stability_perc and writing to the regional
// maxima. The return value lets an option react to the fall.
bool GameDecisions::generic_regional_support_level_fall(bool outcome, float chance_mod, const NamedFloat& support_fall)
{
    WorldSimulation& region = global();
    const float p = (0.8f + 0.4f * (1.0f - region.stability_perc)) * chance_mod;
    if (!ChanceLine(outcome, p, "{0} {1}.", { support_fall.name })) return false;
    ResultBad(DecisionOutcomeTitle("Support Level falls"),
        DecisionOutcomeDescription("{operation_s} decision angers the local population.\n{0}.", { support_fall.name }));
    region.gov_perception_max -= support_fall.value;
    region.hostile_perception_max += 0.6f * support_fall.value;
    return true;
}

void GameDecisions::insurgents_help_locals(bool outcome, float chance_mod)
{
    WorldSimulation& region = global();
    ZoneSimulate& zoneState = local();
    // Regional territory, insurgents in this zone and neighbouring zones that hold some are simply
    // added, and each point is worth 10% before chance_mod. With 0.5, 2 and 1 the sum is 3.5,
    // giving 0.35 at a factor of 1. The cap of 0.95 leaves some room for escape, and a negative
    // chance_mod hides the line.
    const float threat = region.max_rebel_territory + static_cast<float>(zoneState.total_rebels())
        + static_cast<float>(zoneState.neighbours_with_rebels);
    const float p = std::min(0.95f, threat * 0.1f * chance_mod);
    if (!ChanceLine(outcome, p, "{0} Insurgents help locals.")) return;
    ResultBad(DecisionOutcomeTitle("Insurgents help locals"),
        DecisionOutcomeDescription("In {operation_s} absence, Insurgents have taken action to help the local "
                                   "population in {zone}.\n{0}.\nIncrease Insurgent Capability.",
            { loc_support_fall_medium.name }));
    zoneState.hostile_perception_local_mod += loc_support_fall_medium.value;
    region.rebel_max_strength_local += 1.0f;
}

void GameDecisions::generic_good_pr(bool outcome, float chance_mod, float impact)
{
    if (!ChanceLine(outcome, global().pr_mod * chance_mod, "{0} Publicity boosts Reputation")) return;
    ResultGood(DecisionOutcomeTitle("Reputation boost"),
        DecisionOutcomeDescription("Word has got out about {operation_s} decision.\nGain {0} Reputation.",
            { Locale::Number(impact, 0, false) }));
    global().auth_change_other += impact;
}

void GameDecisions::generic_regional_protests(bool outcome, float chance_mod, float impact)
{
    WorldSimulation& region = global();
    // Supporters and stability progress count equally against protest: 0.3 and 0.4 leave 0.3
    // before chance_mod. Once they add up to 1 the chance is gone.
    const float p = (1.0f - (region.gov_supporter_perc + region.average_zone_stability_progress)) * chance_mod;
    if (!ChanceLine(outcome, p, "{0} Protests.")) return;
    ResultBad(DecisionOutcomeTitle("Protests reduce Support Level"),
        DecisionOutcomeDescription(
            "People across the region feel {operation} doesn't care about them.\nIncrease hostility."));
    region.hostile_perception_max += impact;
}

void GameDecisions::generic_locals_join_insurgents(bool outcome, float chance_mod, int32_t rebel_strength_increase)
{
    WorldSimulation& region = global();
    // Negotiation speed works against recruitment, but a negative speed is read as zero and can't
    // raise the chance. With chance_mod 0.5, speed 0.2 and progress 0.25 this gives 0.75 * (1.0 -
    // 0.2) = 0.6.
    const float p = (1.0f - region.average_zone_stability_progress)
        * (2.0f * chance_mod - std::max(0.0f, region.new_negotiation_speed));
    if (!ChanceLine(outcome, p, "{0} Insurgent recruitment bonus.")) return;
    ResultBad(DecisionOutcomeTitle("Insurgent recruitment bonus"),
        DecisionOutcomeDescription("Due to {operation_s} decision, there is an increase in local population "
                                   "joining the Insurgents.\nIncrease Insurgent Capability."));
    region.rebel_max_strength_local += static_cast<float>(rebel_strength_increase);
}

bool GameDecisions::universal_justice_check(bool outcome, float chance_mod, const NamedFloat& support_fall_amount)
{
    WorldSimulation& region = global();
    // Without the pledge there is nothing to contradict, so the card doesn't even mention the
    // risk.
    if (!region.universal_justice) return false;
    // Good publicity softens the anger by a fifth at most while pr_mod lies between 0 and
    // total_pr_mod: equal values give 0.8, and a pr_mod of 0 gives 1. If both are zero the
    // division yields NaN, which ChanceLine turns into no line.
    const float p = (1.0f - 0.2f * region.pr_mod / region.total_pr_mod) * chance_mod;
    if (!ChanceLine(outcome, p, "{0} Anger over justice hypocrisy")) return false;
    ResultBad(DecisionOutcomeTitle("Anger over Universal Justice Hypocrisy"),
        DecisionOutcomeDescription("People feel let down: {operation_s} decision contradicts the pledge to apply "
                                   "justice evenly and fairly to everyone.\n{0}.",
            { support_fall_amount.name }));
    region.gov_perception_max -= support_fall_amount.value;
    region.hostile_perception_max += support_fall_amount.value;
    return true;
}

// Differs from the helpers above in that a taken option always reports something once the chance
// is positive: success lowers the foreign strength, and failure posts a bad result without
// touching the state.
void GameDecisions::generic_foreign_strength_reduce(bool outcome, float chance, float strength_reduce)
{
    const std::string label = default_chance(chance);
    // The word sits directly before "cut" in the sentences, so it has to bring its own trailing
    // space. With no value from default_scale it falls back to an empty string and the sentence
    // still reads well.
    const std::string word = Text(default_scale(strength_reduce, 6.0f).value_or(std::string()));
    if (chance <= 0.0f) return;
    Flavour("{0} Rival {1}cuts support for Insurgents.", { label, word });
    if (!outcome) return;
    if (Utils::Chance(chance)) {
        global().rebel_max_strength_foreign -= strength_reduce;
        ResultGood(DecisionOutcomeTitle("Insurgents lose support"),
            DecisionOutcomeDescription("The foreign rival has {0}cut the funding and manpower that they are providing "
                                       "to the Insurgents... for now.\nDecrease Insurgent Capability.",
                { word }));
        return;
    }
    ResultBad(DecisionOutcomeTitle("Efforts fail"),
        DecisionOutcomeDescription("{operation_s} efforts failed to prevent the foreign rival from providing support "
                                   "to the Insurgents.\nInsurgent Capability unchanged."));
}

void GameDecisions::bad_international_pr(bool outcome, float chance_mod, float impact)
{
    WorldSimulation& region = global();
    // Publicity counts for more here than in the justice check: pr_mod equal to total_pr_mod
    // halves the chance, against a cut of a fifth there.
    const float p = (1.0f - 0.5f * region.pr_mod / region.total_pr_mod) * chance_mod;
    if (!ChanceLine(outcome, p, "{0} International anger.")) return;
    ResultBad(DecisionOutcomeTitle("International anger damages Reputation"),
        DecisionOutcomeDescription("{operation_s} actions have become a headline news item and have angered the "
                                   "International community.\nLose {0} Reputation.",
            { Whole(std::ceil(impact)) }));
    // The exact impact is taken, while the text shows it rounded up: 2.5 reads as 3.
    region.auth_change_other -= impact;
}

bool GameDecisions::warlord_escapes_arrest(bool outcome)
{
    WorldSimulation& region = global();
    ZoneSimulate& zoneState = local();
    // However high the zone's security, a tenth of the second factor remains. With security 0.6,
    // corruption_max 0.3, hostile support 0.5 and government support 0.3 the chance is 0.4 * 0.5 =
    // 0.2, and a single soldier in the zone cuts it to 0.02. If government support outweighs the
    // other two, the chance is negative and the risk vanishes.
    float p = std::clamp(1.0f - zoneState.security_level_max, 0.1f, 1.0f)
        * (region.corruption_max + zoneState.hostile_support_perc - zoneState.gov_support_perc);
    if (zoneState.num_soldiers() >= 1) p *= 0.1f;
    if (!ChanceLine(outcome, p, "{0} Warlord escapes.")) return false;
    ResultBad(DecisionOutcomeTitle("Warlord escapes arrest"),
        DecisionOutcomeDescription(
            "After {operation} failed to apprehend them, the warlord and his forces joined the Insurgents."));
    zoneState.local_autospawn += 2;
    region.rebel_max_strength_local += 1.0f;
    return true;
}

void GameDecisions::farmers_bankrupted(bool outcome, float chance, int32_t insurgents_join)
{
    ZoneSimulate& zoneState = local();
    // Stability matters little, moving the base only from 0.5 to 0.4, whereas the zone's relative
    // size scales the chance in full.
    const float p = (0.5f - 0.1f * zoneState.stability) * zoneState.relative_zone_size * chance;
    if (!ChanceLine(outcome, p, "{0} Farms collapse.")) return;
    ResultBad(DecisionOutcomeTitle("Farms collapse"),
        DecisionOutcomeDescription("The farmers' livelihoods are ruined. With no way to support themselves, they "
                                   "are forced to join the Insurgents."));
    zoneState.local_autospawn += Rand1::Int(1, insurgents_join + 1);
}

// Looks up the difficulty from the region and leaves the rest to NegotiationObjection, which takes
// it as a parameter.
void GameDecisions::insurgent_negotiate_object(bool outcome, float chance)
{
    NegotiationObjection(outcome, chance, RulesDifficulty(global()));
}

void GameDecisions::NegotiationObjection(bool outcome, float chance, int32_t difficulty)
{
    WorldSimulation& region = global();
    const bool hardest = difficulty == Difficulty::MegaBrutal;
    // The small deduction pushes a chance that is nearly zero below it, so talks that are sure to
    // succeed show no objection. The hardest setting doubles the chance before the deduction.
    const float p = (hardest ? 2.0f : 1.0f) * (1.0f - region.peace_deal_succeed_perc) * chance - 0.005f;
    if (!ChanceLine(outcome, p, "{0} Insurgent objections.")) return;
    ResultBad(DecisionOutcomeTitle("Insurgent objections disrupt talks"),
        DecisionOutcomeDescription("The peace talks have been set back significantly: the Insurgents feel unfairly "
                                   "treated, and negotiations will take longer."));
    // The share has to be worked out before the total is reduced, since the next line subtracts
    // it. Of 50 points, 10 are set aside and 40 stay, or 30 and 20 on the hardest setting. An
    // earlier temporary amount is overwritten, not added to.
    region.temp_negotiation_points = region.total_negotiation_points * (hardest ? 0.6f : 0.2f);
    region.total_negotiation_points -= region.temp_negotiation_points;
}

// Rolls once between two endings: a taken option posts either the release or the killing, never
// both and never neither. The chance falls as the insurgent threat rises, and military_response
// adds the state of the fight in the zone.
void GameDecisions::person_release_or_kill(bool outcome, const std::string& release_title,
    const std::string& kill_title, float chance_mod, int32_t reputation_outcome, float release_rep_mod,
    bool military_response)
{
    WorldSimulation& region = global();
    ZoneSimulate& zoneState = local();
    const auto strength = static_cast<float>(region.rebel_max_strength_total());
    const float rest[] = { static_cast<float>(region.total_rebels()) / strength };
    // Averages present strength against the starting maximum with the share of that strength now
    // fielded. Strength 20 against a start of 20 with 10 insurgents gives (1 + 0.5) / 2 = 0.75.
    const float threat = Utils::Average(strength / static_cast<float>(region.starting_rebel_max), rest);
    float m = 1.0f;
    if (military_response) {
        // International soldiers take precedence over national ones, so a mixed force counts as
        // 0.8. Without full intel the value is halved, then scaled by fight progress: 0.8 * 0.5 *
        // 0.5 = 0.2.
        float base = zoneState.num_int_soldiers > 0 ? 0.8f : (zoneState.num_nat_soldiers < 1 ? 1.0f : 0.4f);
        if (!zoneState.full_intel) base *= 0.5f;
        m = base * zoneState.fight_progress;
        // With no insurgents left in the zone the factor is lifted to 0.95, whatever troops, intel
        // or progress gave.
        if (zoneState.rebel_rebel <= 0 && m < 0.95f) m = 0.95f;
    }
    // The added 0.01 keeps the divisor above zero when the threat is nil. A low threat can carry
    // the result past 1.
    const float p = chance_mod * m / (threat + 0.01f);
    if (p > 0.0f) Flavour("{0} {1}", { default_chance(p), release_title });
    if (!outcome) return;
    if (Utils::Chance(p)) {
        // Only the gain is scaled by release_rep_mod and rounded up, so 10 at 0.25 earns 3. The
        // loss further down is the full reputation_outcome.
        const auto gained = static_cast<int32_t>(std::ceil(static_cast<float>(reputation_outcome) * release_rep_mod));
        ResultGood(release_title,
            DecisionOutcomeDescription(
                "It has been confirmed that they have been released unharmed.\n Gain {0} Reputation.",
                { std::to_string(gained) }));
        region.auth_change_other += static_cast<float>(gained);
        return;
    }
    ResultBad(kill_title,
        DecisionOutcomeDescription("They have vanished along with their captors.\nLose {0} Reputation.",
            { std::to_string(reputation_outcome) }));
    region.auth_change_other -= static_cast<float>(reputation_outcome);
}

} // namespace korvun::game
