// Zones turning against the operation, and the insurgent pressure that follows: unmet local concerns (the
// zone's active project priority), the insurgents they raise, tanks that annoy civilians, the last-ditch attack
// of mega-brutal games, anger at soldiers sent into insurgent zones before the insurgency, urban destruction
// and the notice that peace talks are impossible.

#include "game/events/GameEvents.h"
#include "game/events/ZoneScreen.h"
#include "game/events/content/ZoneHoldings.h"

#include "game/world/GameDifficulty.h"
#include "game/world/WorldController.h"
#include "game/world/WorldEvents.h"
#include "game/world/WorldSimulation.h"
#include "game/world/ZoneController.h"
#include "game/world/ZoneSimulate.h"
#include "game/zoneprojects/LocalActions.h"
#include "game/zoneprojects/ZoneActions.h"

#include "game/app/shell/LaunchData.h"
#include "game/app/tables/Difficulty.h"

#include "foundation/core/Rand.h"
#include "foundation/core/RandomPicker.h"
#include "foundation/core/Utils.h"
#include "foundation/data/Locale.h"

#include <algorithm>
#include <cmath>

namespace korvun {

using game::ZoneController;
using korvun::engine::Locale;
using OfficialScenario = com::korvunworks::foundation::MetaVariables::OfficialScenario;

namespace {

/// Soldiers with a tank stand among the people of a zone with no fight, fort or military headquarters.
bool TankAmongPeople(const game::ZoneSimulate& state)
{
    // Any one of a fight, a fort or a headquarters excuses the tank. tank_annoying_people asks
    // this for the whole region first, then again for the single zone together with stricter tests
    // and a draw.
    return !state.fight_active && state.num_soldiers() > 0 && state.has_tank && state.num_forts < 1
        && !state.has_militairy_hq;
}

/// The zone is calm, its people seen clearly and held by neither side.
bool CalmAndUnheld(const game::ZoneSimulate& state)
{
    // Full intel is part of the test, so a zone the player cannot see clearly fails both priority
    // questions below, however heavily its priority weighs.
    return !state.fight_active && !state.rebels_present && state.full_intel && !state.zone_rebel_control
        && !state.zone_gov_control;
}

/// The zone's unmet priority weighs on how its people see the government, and weighs heavily.
bool PriorityWeighs(const game::ZoneSimulate& state)
{
    // A modifier of 2 and a perception of 3 weigh 6, which passes here but is not heavy; a weight
    // of exactly 5 does not pass.
    return holdings::PriorityWeight(state) > holdings::kPriorityWeighs && CalmAndUnheld(state);
}
bool PriorityWeighsHeavily(const game::ZoneSimulate& state)
{
    // Whatever passes here also passes PriorityWeighs, since both share the calm test and 8 lies
    // above 5. One weighingPriorities holding can therefore stand before both events.
    return holdings::PriorityWeight(state) > holdings::kPriorityWeighsHeavily && CalmAndUnheld(state);
}

} // namespace

// Null means the world has no zone projects or the zone has no priority set. A pointer is not yet
// proof of a concern, because it may be the zone's placeholder priority_none, which
// HasActiveConcern rules out. The caller does not own the result.
const game::projects::ZoneActionPriority* GameEvents::ActiveConcern(const ZoneController& of) const
{
    const game::projects::ZoneActions* actions = game::projects::ZoneActions::Of(world);
    return actions != nullptr ? actions->Of(of).active_priority : nullptr;
}

bool GameEvents::HasActiveConcern(const ZoneController& of) const
{
    const game::projects::ZoneActions* actions = game::projects::ZoneActions::Of(world);
    if (actions == nullptr) return false;
    const game::projects::LocalActions& local = actions->Of(of);
    // The placeholder is a member of the same LocalActions object, so it is recognised by its
    // address and not by its contents.
    return local.active_priority != nullptr && local.active_priority != &local.priority_none;
}

// Works on the event's current zone and gives an empty string when there is no zone or no
// priority. It does not filter out the placeholder; that is left to HasActiveConcern.
std::string GameEvents::ActiveConcernName() const
{
    const game::projects::ZoneActionPriority* concern = zone != nullptr ? ActiveConcern(*zone) : nullptr;
    return concern != nullptr ? Locale::Text(concern->name) : std::string();
}

// Shared by zone_priority_predict_warning and ignoring_zone_priority, which differ here only in
// the image. The name is looked up once and fills {0} in both title and body, so the two always
// agree.
void GameEvents::ShowUnmetConcern(const char* image)
{
    const std::string concern = ActiveConcernName();
    ShowDialog(EventText("Significant concern over lack of {0}", concern),
        EventText("Government support is significantly reduced in {zone} because {operation} is not addressing the "
                  "concerns of local people. Fund {0} Initiatives to improve the situation.",
            concern),
        image, zone, true);
}

std::optional<bool> GameEvents::tank_annoying_people()
{
    // The two region flags come first, so the zones are questioned only when tanks can matter at
    // all.
    if (condition_global) return !global().tank_support && Holding().tanks && game::SomeZoneMay<TankAmongPeople>(world);
    if (condition_local) {
        const game::ZoneSimulate& state = local();
        // Preparedness must have reached 1.0 before the one-in-ten draw is made. The draw comes
        // before intel and zone type are looked at, so it is also spent on zones that these then
        // turn away.
        return TankAmongPeople(state) && !global().tank_support && state.local_soldier_preparedness >= 1.0f
            && Utils::Chance(0.1f) && state.full_intel && zone->core_zone_type != game::CoreZoneType::Remote;
    }
    if (outcome)
        ShowDialog(EventText("Tanks in {zone} reducing Support level"),
            EventText("Tanks in the zone are causing significant disruption to civilian life and damaging roads. As "
                      "long as they are present, local support levels will fall significantly."),
            "tank", zone, true);
    return std::nullopt;
}

// Has no zone branch: the region decides whether the attack comes, and the outcome chooses the
// zone itself.
std::optional<bool> GameEvents::mega_brutal_rebel_surge()
{
    if (condition_enable) {
        // In the Genie scenario the event stays off until the turn reaches
        // prevent_base_until_turn: with a value of 20, turn 19 is still quiet and turn 20 is not.
        const bool genieTruce = InScenario(OfficialScenario::Genie)
            && game::WorldSimulation::gameturn() < global().prevent_base_until_turn;
        return !genieTruce && world.launchdata != nullptr
            && game::RulesDifficulty(world) == game::Difficulty::MegaBrutal && !InCompetitiveMatch();
    }
    if (condition_global) {
        const game::WorldSimulation& region = global();
        if (!region.insurgency_started) return false;
        // Either measure opens the window, but stability alone closes it: peace at 0.85 opens it
        // even at stability 0.6, while stability at 0.96 closes it whatever the peace value is.
        // Written as negated comparisons, the tests also refuse NaN, which reversed comparisons
        // would let through.
        if (!(region.stability_perc >= 0.75f || region.negotiation_peace_perc > 0.8f)) return false;
        if (!(region.stability_perc <= 0.95f) || region.peace_or_control_victory()) return false;
        // The measure nearer to victory sets x, and the fourth power keeps the odds low until
        // late. With peace below 0.8, stability 0.85 gives x = 0.5 and a chance of 0.0625,
        // stability 0.9 gives 0.75 and about 0.32, and stability 0.95 gives certainty.
        const float x = std::max(Utils::Remap(0.8f, 0.98f, 0.0f, 1.0f, region.negotiation_peace_perc),
            Utils::Remap(0.75f, 0.95f, 0.0f, 1.0f, region.stability_perc));
        return Utils::Chance(x * x * x * x);
    }
    if (outcome) {
        korvun::engine::RandomPicker<ZoneController*> picker;
        for (ZoneController* candidate : world.zones) {
            const game::ZoneSimulate& state = *candidate->simulation;
            const int32_t links = candidate->numConnectedNeighbours;
            // Only undefended zones with three to five connected neighbours are candidates, so
            // both dead ends and the busiest crossings are left out.
            if (state.num_soldiers() + state.num_forts >= 1 || state.has_militairy_hq || links < 3 || links > 5)
                continue;
            if (global().eruption_enabled && state.eruption_zone_active) continue;
            // Priority counts squared and links count once: with four links, a priority of 0
            // weighs 4 and a priority of 1 weighs 16.
            const float weight
                = (state.attack_priority + 1.0f) * (state.attack_priority + 1.0f) * static_cast<float>(links);
            if (weight > 0.0f) picker.Add(candidate, weight);
        }
        // When the picker yields nothing, a zone is drawn from the whole world without the filters
        // above, so the attack still takes place. The pointer then stays null only if the world
        // has no zones, and the outcome ends without effect.
        ZoneController* attacked = nullptr;
        if (!picker.TryPick(attacked) && !world.zones.empty())
            attacked = world.zones[static_cast<size_t>(
                korvun::engine::Rand::Default().RandomInt(0, static_cast<int32_t>(world.zones.size())))];
        if (attacked == nullptr) return std::nullopt;
        // The event was asked region-wide, so the chosen zone must become the context before
        // local() and the {zone} texts can refer to it.
        SetZoneContext(attacked);
        world.events.sound.Invoke("audio/insurgents_spawn-v3", 1.0f, nullptr);
        game::ZoneSimulate& state = local();
        // The attack shrinks as insurgents hold more zones but never falls below 1: two held zones
        // add 4, five add 1, and eight would give -2 and so also add 1.
        state.local_autospawn += std::max(6 - global().num_zone_rebel_control, 1);
        state.rebel_visual_spawn_activity = true;
        state.force_rebels_visible = true;
        ShowDialog(EventText("Desperate Insurgent attack in {zone}"),
            EventText("Pushed into a corner, Insurgents have made a last effort to stop {operation} by launching an "
                      "attack on {zone}."),
            "rebelsymbol", attacked, true);
    }
    return std::nullopt;
}

std::optional<bool> GameEvents::zone_priority_predict_warning()
{
    // Waits until ignoring_zone_priority has fired, so it can only come as a later warning.
    if (condition_global) return global().auth_change_no_progress >= 0.4f && EventFired("ignoring_zone_priority");
    if (condition_local) {
        // Dividing by the missing stability makes the same concern count for more in a stable
        // zone: a product of 2.5 gives exactly 5 at stability 0.5 and passes, but about 4.2 at 0.4
        // and fails. A zero concern at full stability is 0/0, which is NaN and fails. Unlike
        // CalmAndUnheld, this test does not look at fight_active.
        const game::ZoneSimulate& state = local();
        // At full stability a positive concern divides into infinity and passes.
        return !state.rebels_present && state.full_intel && !state.zone_rebel_control && !state.zone_gov_control
            && HasActiveConcern(*zone)
            && state.priority_modifer * state.gov_perception / (1.0f - state.stability) >= 5.0f;
    }
    if (outcome) ShowUnmetConcern("authority");
    return std::nullopt;
}

std::optional<bool> GameEvents::ignoring_zone_priority()
{
    // Makes no draw and does not look up the concern, so it can pass while the zone branch still
    // declines.
    if (condition_global) return Holding().weighingPriorities && game::SomeZoneMay<PriorityWeighsHeavily>(world);
    if (condition_local) {
        // The zone's own state first: the concern is looked up in the zone projects, which costs more.
        if (!PriorityWeighsHeavily(local()) || !HasActiveConcern(*zone)) return false;
        // Certain the first time, then ever rarer: 1/3, 1/5 and so on.
        return Utils::Chance(1.0f / static_cast<float>(2 * EventCount("ignoring_zone_priority") + 1));
    }
    if (outcome) ShowUnmetConcern("newintel");
    return std::nullopt;
}

std::optional<bool> GameEvents::zone_priority_tip()
{
    if (condition_global) return Holding().weighingPriorities && game::SomeZoneMay<PriorityWeighs>(world);
    // No draw is made and the limit is the lower one, so a zone weighing between 5 and 8 can bring
    // this tip while ignoring_zone_priority still holds back.
    if (condition_local) return PriorityWeighs(local());
    if (outcome) {
        const std::string concern = ActiveConcernName();
        ShowDialog(EventText("Concern over lack of {0}", concern),
            EventText("{operation} Support Level is falling in {zone} because it isn't addressing local civilians' "
                      "needs. Check the Zone and Region screens for information on specific local concerns."),
            "news_onsite", zone, true);
    }
    return std::nullopt;
}

// Raises insurgents without a dialog of its own. The message is handed to
// unmet_concern_rebel_spawn_explain, and the number of firings feeds
// unmet_concern_rebel_spawn_major.
std::optional<bool> GameEvents::unmet_concern_rebel_spawn()
{
    if (condition_global) return global().rebel_unmet_concern_spawn >= 1 && global().insurgency_started;
    if (condition_local) {
        // The chance grows with the cube of the concern: 0.8 gives about 0.026, 1.0 gives 0.05 and
        // 2.0 gives 0.4.
        const float concern = local().priority_modifer;
        return !local().zone_gov_control && concern >= 0.8f && Utils::Chance(0.05f * concern * concern * concern);
    }
    if (outcome) {
        // The zone is passed along so that the explanation names the place where the insurgents
        // rose.
        Trigger("unmet_concern_rebel_spawn_explain", zone);
        local().r2rr += global().rebel_unmet_concern_spawn;
        local().rebel_visual_spawn_activity = true;
    }
    return std::nullopt;
}

std::optional<bool> GameEvents::unmet_concern_rebel_spawn_explain()
{
    if (outcome)
        ShowDialog(EventText("Violent protests over lack of {0}", ActiveConcernName()),
            EventText("Significant unmet concerns in {zone} have led to violent actions against {operation}. Check "
                      "Zone and Region screens for information on specific concerns."),
            "protest", zone, true);
    return std::nullopt;
}

std::optional<bool> GameEvents::unmet_concern_rebel_spawn_major()
{
    // The eighth spawn is the first to pass. Spawns are counted over all zones together, which is
    // why the dialog has no zone.
    if (condition_global) return EventCount("unmet_concern_rebel_spawn") > 7;
    if (outcome)
        ShowDialog(EventText("Insurgent uprising over unmet concerns"),
            EventText("Significant unmet concerns across the region caused insurgents to rise up against "
                      "{operation}. Check Zone and Region screens for information on specific concerns."),
            "protest", nullptr, true);
    return std::nullopt;
}

std::optional<bool> GameEvents::rebel_precontrol_damage_invasionshock()
{
    // Apart from this scenario the event sets no condition. Its outcome only shows the dialog and
    // changes no state of the zone.
    if (condition_enable) return !InScenario(OfficialScenario::InsurgentTank);
    if (outcome)
        ShowDialog(EventText("Local anger at soldier movement in {zone}"),
            EventText("{operation} has angered locals in {zone} by moving soldiers into the zone unprovoked. "
                      "Insurgency advanced."),
            "rebelcamp", zone, true);
    return std::nullopt;
}

std::optional<bool> GameEvents::insurgent_city_purge_warning()
{
    if (condition_global) return global().rebel_city_control_penalty && global().insurgency_started;
    // Control must have lasted longer than 12; a value of exactly 12 does not pass yet.
    if (condition_local)
        return zone->core_zone_type == game::CoreZoneType::Urban && local().zone_rebel_control
            && local().time_zone_rebel_control > 12.0f;
    if (outcome)
        ShowDialog(EventText("Destruction in urban areas"),
            EventText("Insurgents activity in {zone} is causing catastrophic damage to the urban life of the populace, "
                      "causing loss of reputation."),
            "rebelfighting", zone, true);
    return std::nullopt;
}

std::optional<bool> GameEvents::no_peace_narrative_explain()
{
    if (condition_enable)
        return !InScenario(OfficialScenario::InsurgentTank) && !InScenario(OfficialScenario::EmbassyEvacuation)
            && !InScenario(OfficialScenario::BeforeTheStorm);
    // The delay is compared with exactly zero, so a remainder of 0.5 holds the notice back unless
    // taliban_open_to_peace is set. Without disable_peace neither matters.
    if (condition_global)
        return global().disable_peace && (global().taliban_contact_delay == 0.0f || global().taliban_open_to_peace);
    if (outcome)
        ShowDialog(EventText("Peace not possible"),
            EventText("Pockets of independent insurgent groups make contact with insurgency leaders impossible. Peace "
                      "is not an option."),
            "rebelsymbol", nullptr, true);
    return std::nullopt;
}

} // namespace korvun
