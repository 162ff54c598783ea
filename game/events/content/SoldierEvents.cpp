// The player's soldiers: tips on training, deploying and moving them, warnings about battles going badly,
// idle units, one group per zone and zones a unit cannot reach, the resentment foreign soldiers cause, and the
// approaching end of the coalition's deployment.

#include "game/events/BaseGameDecisions.h"
#include "game/events/GameEvents.h"
#include "game/events/WorldDecisions.h"
#include "game/events/ZoneScreen.h"
#include "game/events/content/ZoneHoldings.h"

#include "game/tokens/Deployment.h"
#include "game/tokens/Soldier.h"
#include "game/tokens/SoldierKinds.h"
#include "game/world/WorldController.h"
#include "game/world/WorldSimulation.h"
#include "game/world/ZoneController.h"
#include "game/world/ZoneSimulate.h"

#include "game/app/tables/Partner.h"

#include "foundation/core/Log.h"
#include "foundation/core/RandomPicker.h"
#include "foundation/core/Utils.h"
#include "foundation/data/Locale.h"

#include <array>
#include <utility>

namespace korvun {

using game::ZoneController;
using korvun::engine::Locale;
using korvun::engine::Log;
using OfficialScenario = com::korvunworks::foundation::MetaVariables::OfficialScenario;

namespace {

// The pointer is borrowed from the zone's token list and lasts no longer than the token itself.
// The cast gives null for tokens of other kinds and for a null entry, so both are passed over. A
// zone with no soldier gives null, which inactive_soldier takes to mean that the unit has left.
const game::Soldier* FirstSoldier(const ZoneController& zone)
{
    for (const game::Token* token : zone.tokens)
        if (const auto* soldier = dynamic_cast<const game::Soldier*>(token)) return soldier;
    return nullptr;
}

/// Coalition soldiers stay where no insurgent is left and the locals resent them.
bool SoldiersResented(const game::ZoneSimulate& state)
{
    // Resentment of exactly 0.85 does not pass, 0.9 does, and a single insurgent in the zone is
    // enough to silence the warning. soldier_resentment_warning puts this one test first to the
    // region and then to the zone, so the two stages cannot drift apart.
    return state.num_int_soldiers > 0 && state.int_soldier_resentment_impact > 0.85f && state.total_rebels() < 1;
}

bool CoalitionSoldiersStand(const game::ZoneSimulate& state)
{
    return state.num_int_soldiers >= 1;
}

/// A coalition soldier in the zone has at most 20 turns of its deployment left.
bool CoalitionLeavesSoon(const ZoneController& zone, const game::ZoneSimulate& state)
{
    // The count is read first, so a zone without coalition soldiers is dismissed without walking
    // and casting its tokens.
    if (!CoalitionSoldiersStand(state)) return false;
    // One coalition unit near its end is enough. Timers of 35 and 20 give true at the second unit,
    // since 20 itself is included; timers of 35 and 21 give false.
    for (const game::Token* token : zone.tokens)
        if (const auto* coalition = dynamic_cast<const game::IntSoldier*>(token))
            if (coalition->withdraw_timer <= 20.0f) return true;
    return false;
}

bool SoldiersStand(const game::ZoneSimulate& state)
{
    return state.num_soldiers() >= 1;
}

// Holds no random draw, so soldier_first_fight can ask it region-wide without spending one; the
// draw is added only in that event's zone branch.
bool FightGoesOn(const game::ZoneSimulate& state)
{
    return state.fight_active;
}

} // namespace

// Gives the option recorded for the int_soldier_withdraw decision, or 0 when the world has no base
// game decisions. Callers compare it with 1, so a world without decisions counts as one where no
// withdrawal was chosen.
int32_t GameEvents::WithdrawalsChosen() const
{
    const game::BaseGameDecisions* decisions = game::DecisionsOf(world);
    return decisions != nullptr ? decisions->DecisionOption("int_soldier_withdraw", "int_soldier_withdraw") : 0;
}

// The events share one shape. The flags condition_enable, condition_global, condition_local and
// outcome say which question is being put: a condition branch answers with a bool, the outcome
// branch acts, and nullopt comes back after an outcome or when the event has no branch for the
// question. This event has no zone branch, so it is decided for the whole region and its dialog
// gets a null zone.
std::optional<bool> GameEvents::soldier_retreat_tip()
{
    // The third retreat is the first to pass; counts of 0 to 2 do not.
    if (condition_global) return global().soldier_retreat_count > 2;
    if (outcome)
        ShowDialog(EventText("Insurgents strengthened when your soldiers retreat"),
            EventText("When soldiers retreat from a battle the Insurgents gain confidence and your Reputation falls. "
                      "Avoid retreating whenever you can."),
            "rebelsymbol", nullptr, true);
    return std::nullopt;
}

// Works in three stages: a region-wide gate, a zone test with a random draw, then the dialog. The
// gate makes no draw and leaves out the fight's progress, so it can pass in a round where the
// zones then all decline.
std::optional<bool> GameEvents::soldier_lose_streak()
{
    // The longLosses holding is read once for an asking round, so when it is false the zones are
    // not questioned at all.
    if (condition_global) return Holding().longLosses && game::SomeZoneMay<holdings::LosingForLong>(world);
    // A streak of 14 is the first to pass, and then one asking in five gets through. The draw
    // comes before the progress test, so it is spent even when progress is 0.1 or more; swapping
    // the two would change how many random numbers are used.
    if (condition_local)
        return holdings::LosingForLong(local()) && Utils::Chance(0.2f) && local().fight_progress < 0.1f;
    if (outcome) {
        // One title per terrain tag of the zone; farmland has two entries.
        static constexpr std::array<std::pair<const char*, const char*>, 7> kTitles { {
            { "mountain", "Help needed in mountains of {zone}" },
            { "desert", "Help needed in desert of {zone}" },
            { "farmland", "Help needed in {zone}" },
            { "forest", "Help needed in {zone}" },
            { "town", "Help needed in streets of {zone}" },
            { "city", "Help needed in streets of {zone}" },
            { "farmland", "Help needed in {zone}" },
        } };
        // Each matching tag adds a title with weight 1. A zone tagged farmland and town gets three
        // entries, two of them the farmland title. The picker holds plain pointers, which is sound
        // because the titles are string literals that live as long as the program.
        korvun::engine::RandomPicker<const char*> picker;
        for (const auto& [tag, title] : kTitles)
            if (zone->HasTag(tag)) picker.Add(title, 1.0f);
        const char* title = nullptr;
        // A zone with none of the listed tags leaves the picker empty, and the outcome then ends
        // without a dialog.
        if (picker.Count() > 0 && picker.TryPick(title))
            ShowDialog(EventText(title),
                EventText("Soldiers are struggling against the Insurgents in {zone}. Help them out by placing "
                          "soldiers in neighbouring zones and using airstrikes."),
                "soldiersfighting", zone, true);
    }
    return std::nullopt;
}

// Follows the same stages as soldier_lose_streak with a higher limit: a streak of 35 is the first
// to pass. Such a streak is also above 13, which is why the one longLosses holding can stand
// before both events. Neither event asks whether the other has fired, so a zone may receive both.
std::optional<bool> GameEvents::soldier_bad_lose_streak()
{
    if (condition_global) return Holding().longLosses && game::SomeZoneMay<holdings::LosingForVeryLong>(world);
    if (condition_local)
        return holdings::LosingForVeryLong(local()) && Utils::Chance(0.2f) && local().fight_progress < 0.1f;
    if (outcome) {
        // The advice to use drones is given only while the zone's intel is not full, since it
        // would gain the player nothing otherwise.
        const std::string body = local().full_intel
            ? EventText("{operation} needs to act to beat the Insurgents in {zone}: put more soldiers in "
                        "neighbouring zones and consider airstrikes.")
            : EventText("{operation} needs to act to beat the Insurgents in {zone}: put more soldiers in "
                        "neighbouring zones, consider airstrikes and use drones to provide intel.");
        ShowDialog(EventText("Soldiers need help to win in {zone}"), body, "soldiersfighting", zone, true);
    }
    return std::nullopt;
}

// Asks for a widespread insurgency first and a shortage second: at least four zones under
// insurgent control and at least 15 insurgents, then either few soldiers or a recorded withdrawal
// option.
std::optional<bool> GameEvents::need_more_soldiers()
{
    if (condition_global) {
        const game::WorldSimulation& region = global();
        if (region.num_zone_rebel_control < 4 || region.total_rebels() < 15) return false;
        const game::Deployment* queue = game::Deployment::Of(&world);
        // Soldiers still in deployment count as present, so a player who has already ordered
        // enough is not urged to order more: one in the field and two on the way make 3, above the
        // limit of 2. Without a deployment object that share is zero.
        const int32_t soldiers = region.total_soldiers + (queue != nullptr ? queue->NumSoldiersInDeployment() : 0);
        return soldiers <= 2 || WithdrawalsChosen() >= 1;
    }
    if (outcome) {
        // The withdrawal text wins whenever such an option is recorded, even if the low soldier
        // count alone would have opened the event.
        const std::string body = WithdrawalsChosen() >= 1
            ? EventText("Withdrawing Coalition Soldiers so soon might have been a mistake. Try to use Military "
                        "Deployment Initiatives to deploy more soldiers.")
            : EventText("Use Military Deployment Initiatives to deploy more soldiers. Remember, National (green) "
                        "soldiers take much longer to train than Coalition (blue) soldiers.");
        ShowDialog(EventText("More Soldiers needed to fight Insurgents"), body, "intsoldiers", nullptr, true);
    }
    return std::nullopt;
}

std::optional<bool> GameEvents::soldier_resentment_warning()
{
    if (condition_global) return game::SomeZoneMay<SoldiersResented>(world);
    if (condition_local) return SoldiersResented(local());
    if (outcome) {
        // The advice to get interpreters is dropped once soldier_culture_understand is set,
        // because the other text already speaks of them as present.
        const std::string body = global().soldier_culture_understand
            ? EventText("Despite the interpreters, the presence of foreign soldiers angers some locals in {zone} and "
                        "lowers the Support Level there. Avoid keeping them in one zone for long.")
            : EventText("The presence of foreign soldiers angers some locals in {zone} and lowers the Support Level "
                        "there. Avoid keeping them in one zone for long, and get the Interpreters Initiative.");
        ShowDialog(EventText("Locals in {zone} angry about {int_partner} soldiers"), body, "intsoldiers", zone, true);
    }
    return std::nullopt;
}

std::optional<bool> GameEvents::int_soldier_maintenance_start()
{
    // Region-wide, the zone question itself, so that no zone is asked in the many turns coalition soldiers stand
    // with long deployments ahead; it draws nothing.
    if (condition_global) return game::SomeZoneMay<CoalitionLeavesSoon>(world);
    // The zone is passed beside its simulated state because the deployment timers are read from
    // its tokens.
    if (condition_local) return CoalitionLeavesSoon(*zone, local());
    if (outcome) {
        // With coalition_no_extend set there is no extension to choose, so the text announces the
        // withdrawal instead of a coming choice.
        const std::string body = global().coalition_no_extend
            ? EventText("The {int_partner} is being pressured to send their soldiers home. When their deployment is "
                        "over they will have to withdraw from the region.")
            : EventText("The {int_partner} is being pressured to send their soldiers home. You will soon have to "
                        "choose whether to sacrifice Reputation to extend their deployment.");
        // The zone served only to find a unit near its end. The message concerns the partner's
        // soldiers as a whole, so no zone is attached to the dialog.
        ShowDialog(EventText("{int_partner} soldier deployment over soon"), body, "intsoldiers", nullptr, true);
    }
    return std::nullopt;
}

std::optional<bool> GameEvents::soldier_per_zone_tip()
{
    // The counter must reach 2, so a single count does not bring the tip.
    if (condition_global) return world.counters.Item("one_soldier_per_zone") > 1;
    if (outcome) {
        // Cleared when the tip is shown, so the condition cannot hold again until the counter has
        // climbed back to 2.
        world.counters.SetItem("one_soldier_per_zone", 0);
        ShowDialog(EventText("Tip: One Soldier group per zone"),
            EventText("Only one Soldier group can be deployed in each zone. Put soldiers in adjacent zones to give "
                      "extra combat support."),
            "natsoldiers", nullptr, true);
    }
    return std::nullopt;
}

std::optional<bool> GameEvents::generic_unreachable_zone_tip()
{
    if (condition_global) return world.counters.Item("generic_unreachable_zone_tip_fired") < 3;
    if (outcome) {
        world.counters.SetItem("generic_unreachable_zone_tip", 0);
        // This count is what limits the repeats, because UnTrigger below makes the event available
        // again. Counts of 0, 1 and 2 pass the condition; the third showing raises it to 3 and the
        // condition fails from then on.
        world.counters.SetItem(
            "generic_unreachable_zone_tip_fired", world.counters.Item("generic_unreachable_zone_tip_fired") + 1);
        ShowDialog(EventText("Tip: Unable to travel to {zone}"),
            EventText("This unit has limited mobility and can't travel into this zone."), "natsoldiers", zone, true);
        // The tip may come again, three times a game at most.
        UnTrigger("generic_unreachable_zone_tip");
    }
    return std::nullopt;
}

// Has no condition branch, so the outcome does its own checking. The soldier may have moved on by
// the time the reminder is shown, and then a warning is logged and the player sees nothing.
std::optional<bool> GameEvents::inactive_soldier()
{
    if (outcome && zone != nullptr) {
        const std::string name = local().real_zone_name;
        if (FirstSoldier(*zone) != nullptr)
            ShowDialog(Locale::Text("Soldier awaiting orders in {0}", name),
                Locale::Text("A Soldier unit is idle. Drag it to a different zone to deploy there"), "natsoldiers",
                zone, true);
        else
            Log::Warning("Attmpted to fire SoldierReminder event in zone {0} but soldier was null, perhaps the "
                         "soldier has been moved?",
                name);
    }
    return std::nullopt;
}

// The region and the zone are asked the same question with no draw, so a zone holding a soldier
// passes the first time it is asked. soldier_first_fight waits for this event by its name, which
// must stay in step.
std::optional<bool> GameEvents::soldier_deploy_ready()
{
    if (condition_global) return game::SomeZoneMay<SoldiersStand>(world);
    if (condition_local) return SoldiersStand(local());
    if (outcome)
        ShowDialog(EventText("Tip: Soldier deployed in {zone}"),
            EventText("The Soldier unit has been deployed in {zone}. Drag it to other zones to combat the "
                      "Insurgents."),
            "intsoldiers", zone, true);
    return std::nullopt;
}

std::optional<bool> GameEvents::soldier_first_fight()
{
    // Partners are compared by address, so this relies on world.partner pointing at the very
    // object Billionaire() returns and not at a copy.
    if (condition_enable) return world.partner != &game::Partner::Billionaire();
    // Region-wide, whether a fight goes on anywhere, the zone question's test before its draw: from the first
    // deployment on, every zone was asked in every turn without a fight.
    if (condition_global) return EventFired("soldier_deploy_ready") && game::SomeZoneMay<FightGoesOn>(world);
    // A fighting zone passes half the time it is asked. If two such zones are asked, at least one
    // passes with a chance of 1 - 0.5 * 0.5 = 0.75.
    if (condition_local) return FightGoesOn(local()) && Utils::Chance(0.5f);
    if (outcome)
        ShowDialog(EventText("Insurgents engaged in {zone}"),
            EventText("Your soldiers are fighting the Insurgents in {zone}. The bar shows how the battle goes. "
                      "Soldiers in adjacent zones add strength and stop Insurgents escaping."),
            "soldiersfighting", zone, true);
    return std::nullopt;
}

std::optional<bool> GameEvents::soldier_ready_to_deploy()
{
    // Passes with no soldier or a single one in the region. soldier_force_pause is stricter and
    // stops passing at the first soldier.
    if (condition_global) return global().total_soldiers < 2;
    if (outcome)
        ShowDialog(EventText("Soldier ready to deploy"),
            EventText("Some soldiers have finished training. To deploy them, drag the Soldier deployment token (on the "
                      "left of the screen) to a zone."),
            "intsoldiers", nullptr, true);
    return std::nullopt;
}

std::optional<bool> GameEvents::soldier_force_pause()
{
    if (condition_global) return global().total_soldiers < 1;
    if (outcome)
        ShowDialog(EventText("Soldier deployment required"),
            EventText(
                "You need to deploy your Soldiers. To deploy them, drag the Soldier deployment token (on the left "
                "of the screen) to a zone"),
            "intsoldiers", nullptr, true);
    return std::nullopt;
}

// Sets no condition of its own. That it has fired is what explain_training looks for, so the
// event's name links the two.
std::optional<bool> GameEvents::soldier_training()
{
    if (outcome)
        ShowDialog(EventText("Tip: Soldier training on left of screen"),
            EventText("Soldiers are being trained. Their progress shows on the deployment token at the left of the "
                      "screen; when they are ready, deploy them by dragging the token onto a zone."),
            "intsoldiers", nullptr, true);
    return std::nullopt;
}

std::optional<bool> GameEvents::soldier_training_penalty()
{
    // Only the Genie scenario switches this warning off; the event sets no further condition.
    if (condition_enable) return !InScenario(OfficialScenario::Genie);
    if (outcome)
        ShowDialog(EventText("Warning - soldier training slowing"),
            EventText("Recruits and training facilities are limited: training many soldiers of one type at once makes "
                      "them all take longer. Space them out."),
            "intsoldiers", nullptr, true);
    return std::nullopt;
}

std::optional<bool> GameEvents::explain_training()
{
    // Both parts must hold: the training tip has already fired, and the region still has fewer
    // than two soldiers. Once a second soldier counts, this explanation no longer comes.
    if (condition_global) return EventFired("soldier_training") && global().total_soldiers < 2;
    if (outcome)
        ShowDialog(EventText("Soldiers in training"),
            EventText("Soldiers are currently being trained. When they are ready you can deploy them here."),
            "intsoldiers", nullptr, true);
    return std::nullopt;
}

} // namespace korvun
