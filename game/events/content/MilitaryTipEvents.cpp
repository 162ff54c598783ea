// Military mechanics explained the first time they come up, and what happens at the map's sites: depots, caves,
// insurgent flight and river crossings, the embassy, rigged garrisons, hidden insurgents, tanks, morale,
// abilities, sleeper cells, ambushes, attachments, airstrike splits, on-the-job training and bribes. Nearly all
// wait for the trigger the token, mission or zone code fires when the thing happens.

#include "game/events/GameEvents.h"

#include "game/tokens/AbilitySystem.h"
#include "game/tokens/CaveToken.h"
#include "game/tokens/WorldTokens.h"
#include "game/world/WorldController.h"
#include "game/world/WorldSimulation.h"
#include "game/world/ZoneController.h"
#include "game/world/ZoneSimulate.h"

#include "game/app/tables/Partner.h"

#include "foundation/core/Rand.h"

#include "eng/core/Handle.h"

#include <any>

namespace korvun {

// Shows explanatory dialogs through one shared helper that fills in the texts, opens the dialog
// and returns nullopt, so an outcome can return the helper's result directly. Many events here
// have no conditions and answer every question but the outcome with nullopt, leaving the moment
// and the zone to their trigger. Others add a test on region or zone state. A few outcomes go
// further: they rearm the event, mark a cave as discovered or switch on the ability display.
std::optional<bool> GameEvents::ShowTip(
    const char* title, const char* body, const char* image, game::ZoneController* at, int32_t value)
{
    // Title and body receive the same value, for texts with a numbered placeholder. Callers that
    // have no number to show leave it to the default.
    ShowDialog(EventText(title, value), EventText(body, value), image, at, true);
    return std::nullopt;
}

// With no condition to choose a place, the zone named in the text is whatever the trigger put into
// the event.
std::optional<bool> GameEvents::depot_discovered()
{
    if (outcome)
        return ShowTip("Tank depot reported in {zone}",
            "{operation} is getting reports of a tank depot in a nearby zone. Recommend sending soldiers to secure.",
            "tank", zone);
    return std::nullopt;
}

std::optional<bool> GameEvents::specialist_depot_discovered()
{
    if (outcome)
        return ShowTip("Specialist depot uncovered in {zone}.",
            "{operation} has reports of a specialist depot in a nearby zone. Recommend sending soldiers to secure.",
            "specialist", zone);
    return std::nullopt;
}

// No zone is passed, because the upgrade sits in the training bar rather than anywhere on the map.
std::optional<bool> GameEvents::attachment_tip()
{
    if (outcome)
        return ShowTip("Soldier upgrade ready to equip",
            "{operation} has gained a military upgrade. Deploy it by dragging its icon from the training bar on the "
            "left onto a valid Soldier unit on the map.",
            "tank", nullptr);
    return std::nullopt;
}

std::optional<bool> GameEvents::depot_destroyed()
{
    if (outcome) {
        // The result is dropped rather than returned, because UnTrigger still has to run after the
        // dialog is shown.
        ShowTip("Tank depot destroyed in {zone}",
            "Insurgents have located and destroyed a tank depot in this zone. Insurgent capacity significantly "
            "increased.",
            "tank", zone);
        // Every destroyed depot is announced: the event waits for the next one.
        UnTrigger("depot_destroyed");
    }
    return std::nullopt;
}

std::optional<bool> GameEvents::specialist_destroyed()
{
    if (outcome) {
        ShowTip("Specialist depot destroyed in {zone}.",
            "Insurgents have destroyed a specialist depot in this zone. Insurgent capacity significantly increased.",
            "specialist", zone);
        // Rearms the event as depot_destroyed does. The string has to match this event's own
        // identifier, so renaming the event means changing it here too.
        UnTrigger("specialist_destroyed");
    }
    return std::nullopt;
}

std::optional<bool> GameEvents::rebels_enter_cave()
{
    if (outcome) {
        // The zone and its simulation are tested before local() is read; without them the count of
        // hiding insurgents is 0 and the tip is still shown.
        const int32_t hiding = zone != nullptr && zone->simulation != nullptr ? local().rebel_rebel_hiding : 0;
        return ShowTip("Insurgents in {zone} hiding in cave complex",
            "Some Insurgents have fled into an underground cave complex. Your soldiers will need to clear them out "
            "cave by cave.",
            "cave", zone, hiding);
    }
    return std::nullopt;
}

std::optional<bool> GameEvents::cave_cleared()
{
    if (outcome)
        return ShowTip("Cave complex in {zone} cleared",
            "{operation} has destroyed the Insurgents hiding in the cave system. Keep other Insurgents from gaining "
            "access to it.",
            "cave", zone);
    return std::nullopt;
}

// Reveals an empty cave by chance. The condition does more than answer: it also chooses the cave
// and stores it in the event, and the outcome takes it from there instead of searching again.
std::optional<bool> GameEvents::children_trapped_in_cave()
{
    if (condition_global) {
        // The roll comes before the search, so the tokens are looked through in only about 2 of
        // every 1000 askings.
        if (engine::Rand::Default().RandomFloat(0.0f, 1.0f) >= 0.002f) return false;
        // Without a token store there is no cave to find, and the condition answers no below.
        game::CaveToken* cave = world.tokens == nullptr
            ? nullptr
            : world.tokens->GetToken<game::CaveToken>([](const game::CaveToken& candidate) {
                  // The cave must be empty and lie in a zone with full intel. The order matters:
                  // the zone and its simulation are tested for null before local() is read.
                  return !candidate.isOccupied() && candidate.zone() != nullptr
                      && candidate.zone()->simulation != nullptr && candidate.zone()->local().full_intel;
              });
        if (cave == nullptr) return false;
        // Keeps the zone for the text and a handle to the cave for the outcome. A handle can
        // report that its token is gone, which a plain pointer could not.
        UseContext(cave->zone(), eng::Handle<game::CaveToken>(cave));
        return true;
    }
    // The pointer form of any_cast gives null when the context holds another type, where the
    // reference form would throw. The type named here must be exactly the one stored by the
    // condition above.
    if (outcome) {
        // The cave may have gone since the question was asked.
        const auto* kept
            = gameEvent != nullptr ? std::any_cast<eng::Handle<game::CaveToken>>(&gameEvent->context) : nullptr;
        // Only a cave that still exists is marked as discovered. The tip is shown in either case,
        // since its text needs just the zone.
        if (game::CaveToken* cave = kept != nullptr ? kept->Get() : nullptr) cave->SetDiscovered(true);
        ShowTip("Empty cave discovered in {zone}",
            "Children trapped in a cave were rescued by the local community, who found a complex cave network that "
            "Insurgents could use in the future.",
            "cave", zone);
    }
    return std::nullopt;
}

std::optional<bool> GameEvents::taliban_flee_multiple_tip()
{
    // One destination is ordinary flight; the tip is due once insurgents may split between at
    // least two.
    if (condition_global) return global().max_flee_destinations > 1;
    if (outcome)
        return ShowTip("Insurgents flee to multiple zones",
            "Insurgents always try and flee to multiple neighbouring zones when defeated. To destroy, surround with "
            "soldiers to cut off escape routes.",
            "rebelsymbol", zone);
    return std::nullopt;
}

std::optional<bool> GameEvents::taliban_flee_river_tip()
{
    // Holds the tip back until the region's insurgents are able to cross water, so it does not
    // describe something that cannot happen yet.
    if (condition_global) return global().rebels_flee_across_water;
    if (outcome)
        return ShowTip("Insurgents flee across rivers",
            "Insurgents able to cross rivers when fleeing from {operation_s} soldiers. To destroy, surround and block "
            "off river escape routes.",
            "river", zone);
    return std::nullopt;
}

std::optional<bool> GameEvents::river_attack_warn()
{
    if (outcome)
        return ShowTip("Insurgents attack {zone} from across river",
            "Insurgents will occasionally cross rivers to attack in new directions.", "rebelfighting", zone);
    return std::nullopt;
}

std::optional<bool> GameEvents::vip_intro()
{
    if (outcome)
        return ShowTip("Embassy in {zone} requires {operation_s} protection",
            "A critical embassy in this region needs {operation_s} protection. Destruction of the embassy will result "
            "in {operation} losing control of the region.",
            "vip", zone);
    return std::nullopt;
}

std::optional<bool> GameEvents::vip_under_fire()
{
    // Insurgents present, or a zone under their control, count as an attack only while no soldier
    // is there: 3 insurgents against 0 soldiers say yes, against 1 soldier no. The brackets
    // matter, since without them insurgents alone would be enough.
    if (condition_local) return (local().rebel_rebel > 0 || local().zone_rebel_control) && local().num_soldiers() < 1;
    if (outcome)
        return ShowTip("Embassy in {zone} under attack!",
            "The Embassy in {zone} is under attack! If destroyed, {operation} will lose control of the region.", "vip",
            zone);
    return std::nullopt;
}

std::optional<bool> GameEvents::fort_explosion()
{
    if (outcome)
        return ShowTip("Trip wires activated in {zone}",
            "A garrison rigged with explosives in {zone} was destroyed by insurgents. The explosion took out all "
            "insurgents in the surrounding areas.",
            "explosion", zone);
    return std::nullopt;
}

std::optional<bool> GameEvents::rebel_activity_hidden_explain()
{
    // Both flags are needed: insurgents must be hidden and the insurgency must have begun, or the
    // tip would come before there is anything to look for. In a competitive match
    // taliban_forces_spotted_versus sets the second flag.
    if (condition_global) return global().rebel_hidden && global().insurgency_started;
    if (outcome)
        return ShowTip("Insurgent activity hidden",
            "Insurgents use advanced tactics to hide their location. Use soldiers and drones to find insurgent units.",
            "rebelsymbol", nullptr);
    return std::nullopt;
}

std::optional<bool> GameEvents::tank_squash_explain()
{
    if (outcome)
        return ShowTip("Tanks destroy insurgents",
            "Insurgents in {zone} take casualties as tanks arrive and kill insurgent units.", "tank", zone);
    return std::nullopt;
}

std::optional<bool> GameEvents::coalition_win_deploy_bonus_explain()
{
    if (outcome)
        return ShowTip("Morale Boost", "Victory in combat allows coalition units to stay in region for longer.",
            "intsoldiers", zone);
    return std::nullopt;
}

// Besides the tip, this makes the ability display visible, so the player can see what the text
// refers to.
std::optional<bool> GameEvents::active_ability_prompt()
{
    if (outcome) {
        ShowTip("Active Abilities Available", "There are active abilities ready to be used", "rebelcamp", nullptr);
        // The system is looked up by name and its type is checked by the cast. If it is absent or
        // of another type the result is null, and only the dialog appears.
        if (auto* abilities = dynamic_cast<game::AbilitySystem*>(world.TakenOver("AbilitySystem")))
            abilities->ForceVisuallyEnable();
    }
    return std::nullopt;
}

std::optional<bool> GameEvents::sleeper_cells_event()
{
    if (outcome)
        return ShowTip("Insurgent Sleeper Cells",
            "Insurgent sleeper cells operate in this area, taking action against {operation} once a zone is "
            "stabilised for the first time.",
            "rebelcamp", zone);
    return std::nullopt;
}

std::optional<bool> GameEvents::insurgent_ambush_event()
{
    if (outcome)
        return ShowTip("Insurgent Ambush",
            "Soldiers have no intel in this zone. When zones have no intel insurgent ambushes occur. ", "rebelcamp",
            zone);
    return std::nullopt;
}

std::optional<bool> GameEvents::rebel_retreat_spawn_explain()
{
    if (outcome)
        return ShowTip("Insurgents Claim Victory in {zone}",
            "Insurgents are recruiting after their recent victory in {zone}. Retreating from combat inspires "
            "confidence in the Insurgents and increases their capability.",
            "rebelsymbol", zone);
    return std::nullopt;
}

std::optional<bool> GameEvents::stacked_attachment()
{
    if (outcome)
        return ShowTip("Multiple Attachments",
            "Multiple attachments are now available. Tap the attachment button to cycle through the available "
            "attachments.",
            "tank", nullptr);
    return std::nullopt;
}

std::optional<bool> GameEvents::taliban_airstrike_flee_warn()
{
    // At 0 no insurgents can escape an airstrike, so the tip has nothing to explain.
    if (condition_global) return global().max_rebels_flee_airstrike > 0;
    if (outcome)
        return ShowTip("Insurgents splitting!",
            "After the recent airstrike, a small group of insurgents has split off into another zone.", "airstrike",
            nullptr);
    return std::nullopt;
}

std::optional<bool> GameEvents::int_leaves_nat_unit_withdraw()
{
    // The replacement of withdrawn coalition soldiers by a national unit depends on this region
    // flag; while it is off the tip is held back.
    if (condition_global) return global().int_to_nat_on_withdraw;
    if (outcome)
        return ShowTip("Coalition soldiers withdraw from {zone}",
            "Thanks to the 'On The Job Training' program, a new National Soldier unit has been deployed in {zone} "
            "where Coalition forces withdrew from.",
            "intsoldiers", zone);
    return std::nullopt;
}

// Uses all the stages: the right partner enables the event, the region's insurgent losses open it,
// and the local test finds a zone where the two sides meet.
std::optional<bool> GameEvents::billionaire_bribe_success()
{
    // Compares addresses, not contents, so it relies on Billionaire() returning the same object
    // that was assigned as the partner.
    if (condition_enable) return world.partner == &game::Partner::Billionaire();
    // Needs at least 2 insurgents killed in the region; a single one is not enough.
    if (condition_global) return global().total_rebels_killed > 1;
    // At least one insurgent and one coalition soldier must share the zone. National soldiers
    // alone do not count, in keeping with the text, where a Coalition Facilitator makes the offer.
    if (condition_local) return local().total_rebels() >= 1 && local().num_int_soldiers > 0;
    if (outcome)
        return ShowTip("Insurgents in {zone} accept bribe",
            "A Coalition Facilitator has bribed an Insurgent to stop fighting. Bribes will be automatically offered to "
            "Insurgents during combat.",
            "event_bribe", zone);
    return std::nullopt;
}

} // namespace korvun
