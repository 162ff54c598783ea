/*
 * Runs three decision cards for the volcano map: evacuating a zone before it erupts, helping
 * volcanologists, and dealing with a sulfur mine. Each card method serves several phases: the
 * condition phases answer true or false, and the present phase builds the card and returns
 * nullopt. Options are lambdas that describe themselves when `outcome` is false and also take
 * effect when it is true, so their checks and texts run in both cases. The cards meet in shared
 * region and zone state: a strike on the mine picks the zone and sets eruption_decision_override,
 * which lets the evacuation card follow without waiting for its turn limit.
 */
#include "game/decisions/VolcanoMapDecisions.h"

#include "game/tokens/Deployment.h"
#include "game/tokens/Soldier.h"
#include "game/tokens/WorldTokens.h"
#include "game/world/Neighbour.h"
#include "game/world/Simulator.h"
#include "game/world/WorldController.h"
#include "game/world/WorldSimulation.h"
#include "game/world/ZoneController.h"
#include "game/world/ZoneSimulate.h"

#include "game/app/progress/Achievement.h"
#include "game/app/progress/AchievementController.h"
#include "game/app/shell/LaunchData.h"
#include "game/app/tables/Launcher.h"
#include "game/app/tables/Partner.h"

#include "foundation/core/Rand.h"
#include "foundation/core/SortedPicker.h"
#include "foundation/core/Utils.h"
#include "foundation/data/Locale.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>

namespace korvun::game {

using korvun::Utils;
using korvun::engine::Locale;
using korvun::engine::Rand;

namespace {

/// The eight zones of the volcano map where the sulfur mine may be found.
constexpr std::array<const char*, 8> kMineZones { "Sierra", "Romeo", "Oscar", "Yankee", "Charlie", "Zulu", "India",
    "Delta" };

// A picked zone counts as well as an erupting one. The mine card and the choice of a rising
// neighbour both use this to keep away from zones whose eruption is still to come.
bool EruptionTouches(const ZoneSimulate& zone)
{
    return zone.eruption_zone_picked || zone.eruption_zone_active;
}

/// A soldier at hand: one in a neighbour that is not fighting, or any in the zone itself.
bool SoldierNearby(ZoneController& zone)
{
    for (const Neighbour& link : zone.neighbours) {
        ZoneController* next = link.Zone();
        // A link without a zone is skipped. The fight is tested for each neighbour by itself, so
        // one embattled neighbour does not rule out soldiers in a quiet one.
        if (next != nullptr && next->local().num_soldiers() >= 1 && !next->local().fight_active) return true;
    }
    return zone.local().num_soldiers() >= 1;
}

} // namespace

// The table is a function-local static, built on the first call and shared afterwards, so the
// returned reference stays valid. Values are matched by position with the legend below: the
// evacuation has maxfire -1 and deadline 8, the other two cards maxfire 1 and deadline 20.
const MethodTable<VolcanoMapDecisions, VeskoDecisionAttribute>& VolcanoMapDecisions::Table()
{
    // (maxfire, recent_event_and_dec_counter, reset_event_counter, repeat_interval, deadline, do_not_serialize,
    //  trigger, token, kibana, mutex, mutex_speed_mod)
    static const MethodTable<VolcanoMapDecisions, VeskoDecisionAttribute> table {
        KORVUN_METHOD(VolcanoMapDecisions, eruption_evacuation, -1, 0, true, 0, 8, false, std::nullopt, "erupt", true,
            std::nullopt, 1.0f),
        KORVUN_METHOD(VolcanoMapDecisions, eruption_study, 1, 5, true, 0, 20, false, std::nullopt, "default", true,
            std::nullopt, 1.0f),
        KORVUN_METHOD(VolcanoMapDecisions, eruption_mine, 1, 0, true, 0, 20, false, std::nullopt, "default", true,
            std::nullopt, 1.0f),
    };
    return table;
}

bool VolcanoMapDecisions::OnVolcanoMap() const
{
    // The launch data is tested before launch() is called. The map is recognised by address, so
    // Launcher::Eruption() has to return the same table entry every time; an equal copy would not
    // match.
    return world.launchdata && world.launch().meta == &Launcher::Eruption();
}

// Shared ending of the paid and the soldier-backed evacuation. It takes no money: "midevac"
// subtracts its cost before calling, and "fullevac" has none.
void VolcanoMapDecisions::EruptionEvacuated(ZoneController& cardZone)
{
    // This flag makes the card's local condition false, so the same zone is not offered for
    // evacuation again while it stays set.
    cardZone.local().eruption_zone_evacuated = true;
    world.Achievements().TryUnlock(
        cardZone.core_zone_type == CoreZoneType::Urban, Achievement::come_with_me_if_you_want_to_live());
    ResultGood(DecisionOutcomeTitle("{zone} Evacuated"),
        DecisionOutcomeDescription("The local population were successfully evacuated."));
    if (cardZone.local().has_militairy_hq)
        ResultGood(DecisionOutcomeTitle("HQ Survives"),
            DecisionOutcomeDescription(
                "The evacuation has allowed {operation} to sustain the HQ during the eruption."));
}

// The local phase selects a zone that has been picked but is neither evacuated nor erupting yet.
// Every option that takes effect ends by setting eruption_zone_evacuated, even the one that moves
// nobody, because that flag is what closes the matter for this condition.
std::optional<bool> VolcanoMapDecisions::eruption_evacuation()
{
    // Of the three cards, this one alone is also switched off by disable_map_features.
    if (condition_enable) return OnVolcanoMap() && !global().disable_map_features;
    if (condition_global) {
        const WorldSimulation& region = global();
        // With eruption_start_turn at 100 the card can come from turn 131 on. The override, set by
        // the missile strike in eruption_mine, skips that wait but not the victory test.
        return (Simulator::gameturn() >= region.eruption_start_turn + 31 || region.eruption_decision_override)
            && !region.peace_or_control_victory();
    }
    if (condition_local) {
        const ZoneSimulate& here = local();
        return here.eruption_zone_picked && !here.eruption_zone_evacuated && !here.eruption_zone_active;
    }
    if (present_decision) {
        // The override is used up as soon as a card is presented. Left set, it would keep the turn
        // limit bypassed for later evacuations too.
        global().eruption_decision_override = false;
        // The options capture this pointer by value, so they act on the zone the card was made
        // for, whatever `zone` holds when they run. It is dereferenced unchecked and must not be
        // null.
        ZoneController* cardZone = zone;
        DecisionTitle("Eruption Imminent");
        DecisionDescription("Rising thermals and strong seismic activity have been detected in {zone}: an eruption is "
                            "imminent and the population must be evacuated at once. How should {operation} proceed?");
        DecisionIcon("event_eruption");
        AddOption("fullevac", [this, cardZone](bool outcome) {
            // Locking does not leave the lambda, so the title and text below are set for a locked
            // option as well.
            if (!SoldierNearby(*cardZone))
                Locked(Text("Nearby Soldier required"),
                    Text("You need a Soldier in this or an adjacent zone to do this option."));
            OptionTitle("Controlled Evacuation");
            Flavour("Use military transports to efficiently relocate the population and their belongings.");
            if (outcome) EruptionEvacuated(*cardZone);
        });
        // The lambda is not mutable, so it could not assign to an int captured by value. The
        // shared cell can be written from it and lives as long as the option does.
        auto refund = std::make_shared<int32_t>(0);
        AddOption("midevac", [this, cardZone, refund](bool outcome) {
            const ZoneSimulate& here = cardZone->local();
            // The figure starts at 5 for a zone_pop_perc of 0 and is capped at 10. A zone_pop_perc
            // of 0.02 gives 7.4, rounded up to 8; anything above about 0.033 already reaches the
            // cap.
            const float people = std::min(std::ceil(120.0f * here.zone_pop_perc + 5.0f), 10.0f);
            // Lower stability makes the evacuation dearer, with a floor of 3. For example 10
            // people at stability 0.25 give 7.5, so the cost is 8 and the refund 2; 8 people at
            // stability 0.5 cost 4 with a refund of 1.
            const int32_t cost = std::max(3, static_cast<int32_t>(std::ceil(people * (1.0f - here.stability))));
            *refund = cost < 6 ? 1 : 2;
            const bool general = world.partner == &Partner::General();
            // The General is checked for the net price only, since the refund comes back in the
            // same step. At cost 8 he needs 6, where any other partner needs 8.
            dollar_funds_check(general ? cost - *refund : cost);
            if (here.zone_rebel_control)
                Locked(Text("Insurgent Controlled"),
                    Text("The zone must be Neutral or Government controlled to do this option."));
            OptionTitle("Emergency Evacuation");
            Flavour("Relocate the population and a few of their belongings.\nCosts {0}.", { Locale::Money(cost) });
            // Copied to a plain value so that the bonus callback does not depend on the shared
            // cell, which each call of this option rewrites.
            const int32_t back = *refund;
            PartnerBonus(outcome, Partner::General(),
                Text("Superior training reduced the cost of this evacuation.\nRefunded {0}", { Locale::Money(back) }),
                [this, back] { global().dollar_currency += static_cast<float>(back); });
            if (!outcome) return;
            // The full cost is taken here although the General was checked for less: his bonus
            // callback adds the refund separately. Cost 8 and refund 2 leave him 6 poorer.
            // Changing one of the three places means changing the others.
            global().dollar_currency -= static_cast<float>(cost);
            EruptionEvacuated(*cardZone);
        });
        AddOption("poorevac", [this, cardZone](bool outcome) {
            WorldSimulation& region = global();
            ZoneSimulate& here = cardZone->local();
            // Gives 0.97 to 0.99 if the upper bound is exclusive, as the indexing in
            // eruption_study relies on. The same value is printed in the text and rolled against
            // further down.
            const float chance = static_cast<float>(Rand::Int(97, 100)) / 100.0f;
            const bool suits = IsInitiativeApplied("eruption_fire_suit");
            OptionTitle("Ignore");
            // The text depends on the headquarters because the outcomes do: with one in the zone
            // its loss is the main risk, without one it is the fall in support and the uprising.
            if (here.has_militairy_hq) {
                if (suits)
                    Flavour("Leave the local population to fend for themselves, sacrificing the HQ in the process.\n"
                            "<i>Fire Proximity Suits equipped.</i>\n{0} HQ destroyed.",
                        { default_chance(0.5f) });
                else
                    Flavour(
                        "Leave the local population to fend for themselves, sacrificing the HQ in the process.\n{0} "
                        "HQ destroyed.",
                        { default_chance(1.0f) });
            } else {
                Flavour("Leave the local population to fend for themselves.\n{0}.\n{1} Insurgent uprising.",
                    { support_fall_medium.name, default_chance(chance) });
            }
            if (!outcome) return;
            if (here.has_militairy_hq) {
                // Without the suits the headquarters is lost for certain and no roll is made; with
                // them it is an even chance. These odds must agree with the 1.0 and 0.5 shown in
                // the option's text.
                if (!suits || Utils::Chance(0.5f)) {
                    ResultBad(DecisionOutcomeTitle("HQ Destroyed"),
                        DecisionOutcomeDescription("{operation} has lost the HQ"));
                    region.eruption_hq_gamble = 1;
                    // Losing the headquarters ends the option here, so neither the uprising nor
                    // the fall in support is added to it. The zone must be marked before
                    // returning, or its card could come up again.
                    here.eruption_zone_evacuated = true;
                    return;
                }
                ResultGood(DecisionOutcomeTitle("HQ Survives"),
                    DecisionOutcomeDescription(
                        "The use of Fire Proximity Suits has allowed {operation} to sustain the HQ "
                        "during the eruption."));
            }
            // Reached when the zone has no headquarters or when the suits saved it. A surviving
            // headquarters therefore does not spare the player the uprising or the fall in
            // support.
            if (Utils::Chance(chance)) {
                ResultBad(DecisionOutcomeTitle("Insurgent Uprising"),
                    DecisionOutcomeDescription("Due to {operation_s} decision, the local population feel abandoned "
                                               "sparking a local Insurgent uprising."));
                korvun::engine::SortedPicker<ZoneController*> picker;
                for (const Neighbour& link : cardZone->neighbours) {
                    ZoneController* next = link.Zone();
                    // Missing neighbours and those picked for or in eruption are left out, so the
                    // uprising goes to a neighbour that the volcano is not about to hit.
                    if (next == nullptr || EruptionTouches(next->local())) continue;
                    // A government-controlled neighbour stays possible but gets a tenth of the
                    // weight of any other.
                    picker.Add(next, next->local().zone_gov_control ? 0.1f : 1.0f);
                }
                // The picker may be empty, when the zone has no neighbours or all were skipped, so
                // TryPick() is asked before Pick().
                ZoneController* rising = picker.TryPick() ? picker.Pick() : nullptr;
                // With no neighbour to choose, the first zone in world.zones that holds a
                // headquarters takes the uprising. This search does not filter out erupting zones,
                // and it may find nothing, hence the null test after it.
                if (rising == nullptr)
                    for (ZoneController* candidate : world.zones)
                        if (candidate->local().has_militairy_hq) {
                            rising = candidate;
                            break;
                        }
                if (rising != nullptr) rising->local().r2rr += 3.0f;
            }
            ResultBad(DecisionOutcomeTitle("Support Level falls"),
                DecisionOutcomeDescription(
                    "{operation_s} decision angers the population of {region}.\n{0}.", { support_fall_medium.name }));
            // The result text takes its wording from the same support_fall_medium entry, so the
            // message and the effect change together.
            region.gov_perception_max -= support_fall_medium.value;
            here.eruption_zone_evacuated = true;
        });
    }
    return std::nullopt;
}

// Only reports the two results. The early warning, the achievement and any payment are left to the
// caller, so a new caller has to set eruption_early_warning itself.
void VolcanoMapDecisions::VolcanicStudySucceeded()
{
    ResultNeutral(DecisionOutcomeTitle("Expedition Begins"),
        DecisionOutcomeDescription(
            "With {operation_s} permission and guidance, the volcanologists are making their way to the Volcano."));
    ResultGood(DecisionOutcomeTitle("Volcanic Study Successful"),
        DecisionOutcomeDescription("Grateful for the support, the volcanologists share their research with "
                                   "{operation}. Volcanic eruption warnings now trigger earlier."));
}

// Offers the expedition in the zone that holds the headquarters. A successful study sets
// region-wide eruption_early_warning, whichever option led to it; the options differ in price,
// certainty and who may choose them.
std::optional<bool> VolcanoMapDecisions::eruption_study()
{
    if (condition_enable) return OnVolcanoMap();
    if (condition_global) {
        const WorldSimulation& region = global();
        // The roll comes after the cheap tests, so no random number is drawn while the map is not
        // ready. From the third eruption zone on, each evaluation of this phase has a 5% chance.
        return region.eruption_enabled && region.eruption_num_zones_total > 2 && Utils::Chance(0.05f)
            && !region.peace_or_control_victory();
    }
    if (condition_local) return local().has_militairy_hq;
    if (present_decision) {
        DecisionTitle("Volcanic Study proposed");
        DecisionDescription("Volcanologists request passage to the Volcano. The route is risky, and they will pay for "
                            "a guide. How does {operation} want to proceed?");
        DecisionIcon("event_volcanologists");
        // The Billionaire gets a paid guide in place of the soldier's escort; every other partner
        // sees the first option. The two have different option names, so code that looks options
        // up by name must handle both.
        if (world.partner != &Partner::Billionaire()) {
            AddOption("guide", [this](bool outcome) {
                WorldSimulation& region = global();
                if (region.total_nat_soldiers < 1)
                    Locked(Text("National Soldier required"), Text("You need a National Soldier to do this option."));
                // A single draw feeds both the text and the payment below, so within one call the
                // sum shown is the sum gained.
                const int32_t gain = Rand::Int(3, 6);
                OptionTitle("Allow and Guide");
                Flavour("Reassign a National Soldier to safely guide the volcanologists to the Volcano.\nWithdraw a "
                        "National Soldier for 1 year.\nGain {0}.\n{1} Volcanologists arrive.",
                    { Locale::Money(gain), default_chance(1.0f) });
                if (!outcome) return;
                VolcanicStudySucceeded();
                region.dollar_currency += static_cast<float>(gain);
                region.eruption_early_warning = true;
                world.Achievements().Unlock(Achievement::just_a_peak());
                if (world.tokens != nullptr) {
                    // The lock above reads the region's counter, while this list comes from the
                    // tokens on the map. The two are separate sources, so the list is tested for
                    // being empty before one is drawn from it.
                    const std::vector<Soldier*> national
                        = world.tokens->GetTokens<Soldier>([](const Soldier& s) { return s.nat_soldier; });
                    // Rand::Int must exclude its upper bound here, because size() is one past the
                    // last index. With three soldiers the valid indices are 0, 1 and 2.
                    if (!national.empty())
                        national[static_cast<size_t>(Rand::Int(0, static_cast<int32_t>(national.size())))]->Withdraw();
                }
                // Queues one national trainee in return for the soldier withdrawn above. A world
                // without a deployment queue simply gets no replacement.
                if (Deployment* queue = Deployment::Of(&world)) queue->SpawnTrainee(1, Partisan::National, 72);
            });
        } else {
            AddOption("guide_billionaire", [this](bool outcome) {
                const int32_t cost = Rand::Int(20, 23);
                dollar_funds_check(cost);
                OptionTitle("Hire Local Guide");
                Flavour("The Billionaire hires a local team to safely guide the volcanologists to the Volcano.\nCosts "
                        "{0}.\n{1} Volcanologists arrive.",
                    { Locale::Money(cost), default_chance(1.0f) });
                if (!outcome) return;
                // Passes true because the early return has already ruled out the describing call.
                // Payment, early warning and achievement all sit in the callback, so they depend
                // on PartnerBonus running it.
                PartnerBonus(true, Partner::Billionaire(),
                    Text("The Billionaire, lacking local connections, pays a premium for guides.\nSpent {0}",
                        { Locale::Money(cost) }),
                    [this, cost] {
                        global().dollar_currency -= static_cast<float>(cost);
                        global().eruption_early_warning = true;
                        world.Achievements().Unlock(Achievement::just_a_peak());
                    });
                VolcanicStudySucceeded();
            });
        }
        AddOption("unguided", [this](bool outcome) {
            WorldSimulation& region = global();
            // A steadier region makes the unguided trip safer. A stability() of 0 gives 0.2, 50
            // gives 0.8, and from about 67 the clamp holds it at 1.
            const float chance = std::clamp(0.2f + 0.012f * region.stability(), 0.0f, 1.0f);
            OptionTitle("Allow");
            Flavour("Grant the volcanologists unguided passage to the Volcano.\n{0} Volcanologists arrive.",
                { default_chance(chance) });
            if (!outcome) return;
            ResultNeutral(DecisionOutcomeTitle("Expedition Begins"),
                DecisionOutcomeDescription("With {operation_s} permission and guidance, the volcanologists are making "
                                           "their way to the Volcano."));
            // Rolls against the same value the option displayed in this call. Failure costs
            // nothing but the early warning, which stays as it was.
            if (Utils::Chance(chance)) {
                ResultGood(DecisionOutcomeTitle("Volcanic Study Successful"),
                    DecisionOutcomeDescription("Grateful for the support, the volcanologists share their research with "
                                               "{operation}. Volcanic eruption warnings now trigger earlier."));
                region.eruption_early_warning = true;
            } else {
                ResultBad(DecisionOutcomeTitle("Volcanologists Missing"),
                    DecisionOutcomeDescription(
                        "Contact has been lost with the volcanologists. Their whereabouts are unknown..."));
            }
        });
        AddOption("reject", [this](bool outcome) {
            OptionTitle("Reject");
            Flavour("Do not allow the volcanologists access to the Volcano. It's too dangerous.");
            if (outcome)
                ResultNeutral(DecisionOutcomeTitle("Reject"),
                    DecisionOutcomeDescription("The volcanologists were refused access to the Volcano."));
        });
    }
    return std::nullopt;
}

// Brings up the mine in one of the listed zones while insurgents hold it. Flooding costs money,
// the strike costs Reputation and starts an eruption, and ignoring it strengthens the insurgents;
// the first two lower rebel_max_strength_local by 1 and the last raises it by 1.
std::optional<bool> VolcanoMapDecisions::eruption_mine()
{
    if (condition_enable) return OnVolcanoMap();
    if (condition_global) {
        const WorldSimulation& region = global();
        // Needs one eruption zone more than the study does, so from the fourth on, with the same
        // 5% roll.
        return region.eruption_enabled && region.eruption_num_zones_total > 3 && Utils::Chance(0.05f)
            && !region.peace_or_control_victory();
    }
    if (condition_local) {
        const ZoneSimulate& here = local();
        // A zone already picked or erupting is refused, because the strike option would otherwise
        // pick it a second time and overwrite its timer.
        if (EruptionTouches(here) || !here.zone_rebel_control) return false;
        if (std::find(kMineZones.begin(), kMineZones.end(), zone->ident()) == kMineZones.end()) return false;
        // Rolled last, for zones that passed every other test. With the exclusive upper bound this
        // is one chance in six per zone, on top of the 5% in the global phase.
        return Rand::Int(0, 6) == 0;
    }
    if (present_decision) {
        ZoneController* cardZone = zone;
        DecisionTitle("Insurgents harvesting Sulfur");
        DecisionDescription(
            "Insurgents occupy an abandoned sulfur mine deep within the Volcano. Mixed with solid fuel, "
            "the sulfur makes explosives. How should {operation} respond?");
        DecisionIcon("event_sulphurmine");
        AddOption("flood", [this](bool outcome) {
            const int32_t cost = Rand::Int(5, 8);
            dollar_funds_check(cost);
            OptionTitle("Flood");
            Flavour("Ruin the explosive mixtures and render the mine inaccessible by flooding the shaft with "
                    "water.\nCosts {0}.\nSulfur harvesting operations stop.\nDecrease Insurgent Capability.",
                { Locale::Money(cost) });
            if (!outcome) return;
            WorldSimulation& region = global();
            ResultGood(DecisionOutcomeTitle("Sulfur Mine Flooded"),
                DecisionOutcomeDescription("{operation} has successfully flooded the mine, ruining the explosive "
                                           "mixtures.\nDecrease Insurgent Capability"));
            region.dollar_currency -= static_cast<float>(cost);
            region.rebel_max_strength_local -= 1.0f;
        });
        AddOption("strike", [this, cardZone](bool outcome) {
            // The 2 stands in four places that have to agree: this check, the option's text, the
            // result text and the amount taken from auth_change_other.
            reputation_funds_check(2);
            OptionTitle("Destroy");
            Flavour("Request a cruise missile strike to destroy the mine and seal the entrance.\nSulfur harvesting "
                    "operations stop.\nDecrease Insurgent Capability.\nLose {0} Reputation.\n{1} Volcano erupts.",
                { "2", default_chance(1.0f) });
            if (!outcome) return;
            WorldSimulation& region = global();
            ResultGood(DecisionOutcomeTitle("Sulfur Mine Sealed"),
                DecisionOutcomeDescription("{operation} has successfully sealed the mine, preventing further Sulfur "
                                           "harvesting.\nDecrease Insurgent Capability."));
            ResultBad(DecisionOutcomeTitle("Volcano Erupts"),
                DecisionOutcomeDescription("Cruise Missile strike has destabilised the volcano, causing an imminent "
                                           "eruption in {zone}.\n{0}.",
                    { support_fall_medium.name }));
            ResultBad(DecisionOutcomeTitle("Reputation decreases"),
                DecisionOutcomeDescription("{operation} loses {0} reputation", { "2" }));
            region.rebel_max_strength_local -= 1.0f;
            region.auth_change_other -= 2.0f;
            ZoneSimulate& here = cardZone->local();
            // Picking the zone satisfies the local condition of eruption_evacuation, provided it
            // is neither evacuated nor active. Together with the override set below, that lets the
            // evacuation card follow in this very zone.
            here.eruption_zone_picked = true;
            // The timer is the region's maximum stretched by up to 60%, never shortened: a maximum
            // of 10 gives between 10 and 16. That leaves time for the evacuation card to be
            // answered.
            here.eruption_zone_timer = region.eruption_zone_timer_max * Rand::Float(1.0f, 1.6f);
            // The evacuation may come for this zone at once rather than after the usual warnings.
            region.eruption_decision_override = true;
        });
        AddOption("reject", [this](bool outcome) {
            OptionTitle("Ignore");
            Flavour(
                "Leave the Insurgents to continue harvesting Sulfur from the mine.\nIncrease Insurgent Capability.");
            if (!outcome) return;
            ResultBad(DecisionOutcomeTitle("Ignored"),
                DecisionOutcomeDescription("No action taken.\nIncrease Insurgent Capability"));
            global().rebel_max_strength_local += 1.0f;
        });
    }
    return std::nullopt;
}

} // namespace korvun::game
