/*
 * Puts up to four natural disasters before the player as decision cards and supplies the answers
 * to them. Each card method passes its own constant record to AskDisaster, which looks at the flag
 * set on the decisions object to tell which question is being asked: may it come now, does it fit
 * this zone, or what does the card say. Presenting a card builds the three aid options, whose
 * actions later charge the funds and change the zone's support. The disasters exclude one another
 * through the fired counts kept under their names.
 */
#include "game/decisions/GameDecisions.h"

#include "game/world/WorldSimulation.h"
#include "game/world/ZoneController.h"
#include "game/world/ZoneSimulate.h"

#include "game/app/tables/SimulationTypes.h"

#include "foundation/core/Rand.h"
#include "foundation/core/Utils.h"

#include <array>
#include <string>

namespace korvun::game {

using korvun::Utils;
using korvun::engine::Rand1;

namespace {

/// A disaster: where it strikes and how its card reads.
struct Disaster {
    // Has to match the entry in kDisasters, because the check for other disasters leaves out its
    // own card by this text.
    const char* ident;
    // A plain function pointer, so the lambdas assigned to it can't capture anything and must
    // judge by the zone alone.
    bool (*strikes)(const ZoneController& zone);
    const char* title;
    const char* icon;
    const char* description;
};

const std::array<const char*, 4> kDisasters { "earthquake", "flood", "drought", "mudslide" };

const Disaster kEarthquake { "earthquake",
    [](const ZoneController& z) { return z.core_zone_type != CoreZoneType::Remote; }, "Earthquake devastates {zone}",
    "news",
    "Buildings in {zone} collapsed in an unexpected earthquake. People have died and many are injured. Local "
    "councillors ask {operation} for more aid." };
const Disaster kFlood { "flood",
    [](const ZoneController& z) { return z.is_by_river && z.core_zone_type != CoreZoneType::Remote; },
    "Floods devastates {zone}", "news",
    "Heavy rain has flooded {zone}, displacing many civilians and damaging much property. What will {operation} "
    "do?" };
// River zones are ruled out here and required for a flood, so no zone qualifies for both.
const Disaster kDrought { "drought",
    [](const ZoneController& z) { return !z.is_by_river && z.core_zone_type != CoreZoneType::Urban; },
    "Drought devastates {zone}", "news",
    "Dry conditions have hurt the crops in {zone} and left its most vulnerable families without income or food. "
    "What will {operation} do?" };
const Disaster kMudslide { "mudslide", [](const ZoneController& z) { return z.HasTag("mountain"); },
    "Mudslides devastate mountain villages", "mountains",
    "Unusually high rainfall in {zone} caused catastrophic mudslides. Village elders ask {operation} for more "
    "aid." };

/// At most one disaster a game: none may come once another was engaged.
bool NoOtherDisasterYet(const GameDecisions& d, const char* self)
{
    // Turning one side into std::string compares the text and not the pointer addresses. The
    // card's own name is skipped, so an earlier firing of the same disaster isn't what blocks it
    // here.
    for (const char* other : kDisasters)
        if (std::string(other) != self && d.NumFired(other) >= 1) return false;
    return true;
}

std::optional<bool> AskDisaster(GameDecisions& d, const Disaster& disaster)
{
    // The roll comes first, at 1 in 2000 for each time it is asked, and the later tests run only
    // if it succeeds. NarrativeDraw stands last, so it is reached only by a disaster that has
    // passed the other two.
    if (d.condition_global) return Utils::Chance(0.0005f) && NoOtherDisasterYet(d, disaster.ident) && d.NarrativeDraw();
    if (d.condition_local) {
        const ZoneSimulate& here = d.local();
        // A zone picked for an eruption, or already in one, is spared a second catastrophe.
        return disaster.strikes(*d.zone) && !here.eruption_zone_picked && !here.eruption_zone_active;
    }
    if (d.present_decision) {
        d.DecisionTitle(disaster.title);
        d.DecisionDescription(disaster.description);
        d.DecisionIcon(disaster.icon);
        // The cost is drawn once, while the card is built, and the action keeps it. Drawing inside
        // the action could charge a different price from the one shown.
        d.AddOption("send_basic_aid", d.send_basic_aid(3 + Rand1::Int(-1, 1), d.loc_support_medium));
        d.AddOption("send_Unlimited_aid", d.send_Unlimited_aid(6 + Rand1::Int(-1, 1), d.loc_support_vhigh));
        d.AddOption("no_aid", d.no_aid());
    }
    // A phase other than the two conditions gets no verdict, and presenting the card ends here as
    // well.
    return std::nullopt;
}

} // namespace

GameDecisions::OptionAction GameDecisions::send_basic_aid(int32_t dollar_cost, const NamedFloat& support_gain)
{
    return [=, this](bool outcome) {
        dollar_funds_check(dollar_cost);
        // The checks run in the describing run too, ahead of the title and the outcome test.
        // Extensive aid adds an intel check to the two used here.
        security_check();
        OptionTitle("Basic aid");
        Flavour("Provide basic aid to help with the immediate recovery.\n{1}.\nCosts ${0}.",
            { std::to_string(dollar_cost), support_gain.name });
        if (outcome) {
            ResultNeutral(DecisionOutcomeTitle("Basic emergency aid provided"),
                DecisionOutcomeDescription(
                    "Provided basic aid to help with the immediate recovery.\n{0}.", { support_gain.name }));
            global().dollar_currency -= static_cast<float>(dollar_cost);
            local().gov_perception_local_mod += support_gain.value;
        }
        // With a corruption_reduction_perc of 0.02 the 0.7 passed here becomes 0.49. The extensive
        // option uses the same chance but a different amount, corruption_high.
        corruption_increase(outcome, corruption_low, 0.7f);
    };
}

GameDecisions::OptionAction GameDecisions::send_Unlimited_aid(int32_t dollar_cost, const NamedFloat& support_gain)
{
    return [=, this](bool outcome) {
        dollar_funds_check(dollar_cost);
        intel_check();
        security_check();
        OptionTitle("Extensive aid");
        Flavour("Provide extensive aid and recovery support.\n{1}.\nCosts ${0}.",
            { std::to_string(dollar_cost), support_gain.name });
        if (outcome) {
            ResultNeutral(DecisionOutcomeTitle("Unlimited aid provided"),
                DecisionOutcomeDescription("Provide extensive aid and recovery support.\n{0}.", { support_gain.name }));
            global().dollar_currency -= static_cast<float>(dollar_cost);
            // The zone's next step folds the pending change into its support.
            local().gov_perception_local_change += support_gain.value;
        }
        corruption_increase(outcome, corruption_high, 0.7f);
    };
}

GameDecisions::OptionAction GameDecisions::no_aid()
{
    return [this](bool outcome) {
        OptionTitle("No aid");
        Flavour("Do nothing due to ‘logistical and security challenges’.");
        if (outcome)
            ResultNeutral(DecisionOutcomeTitle("Aid offer declined"),
                DecisionOutcomeDescription("Did nothing due to ‘logistical and security challenges’."));
        // Three separate rolls follow, so refusing can bring all of these setbacks at once or none
        // of them.
        generic_local_support_level_fall(outcome, 1.0f, loc_support_fall_medium);
        // The 0.5 is doubled inside the helper, so with no negotiation speed the chance is simply
        // one minus the average stability progress.
        generic_locals_join_insurgents(outcome, 0.5f, 1);
        insurgents_help_locals(outcome, 1.5f - local().gov_reach);
    };
}

std::optional<bool> GameDecisions::earthquake()
{
    return AskDisaster(*this, kEarthquake);
}

std::optional<bool> GameDecisions::flood()
{
    return AskDisaster(*this, kFlood);
}

std::optional<bool> GameDecisions::drought()
{
    return AskDisaster(*this, kDrought);
}

std::optional<bool> GameDecisions::mudslide()
{
    return AskDisaster(*this, kMudslide);
}

} // namespace korvun::game
