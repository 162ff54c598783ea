// The region's large infrastructure project and the convoys that bring its supplies: the dam on the dam map,
// a project named by the map ({lip_name}) everywhere else. spawn_convoy is the only thing that sends convoys;
// the other events tell of the project's course, and its destruction loses the game.

#include "game/events/BaseGameDecisions.h"
#include "game/events/GameEvents.h"
#include "game/events/WorldDecisions.h"

#include "game/campaign/ScoreCard.h"
#include "game/tokens/Convoy.h"
#include "game/tokens/Infrastructure.h"
#include "game/tokens/WorldTokens.h"
#include "game/world/WorldController.h"
#include "game/world/WorldEvents.h"
#include "game/world/WorldSimulation.h"
#include "game/world/ZoneController.h"
#include "game/world/ZoneSimulate.h"

#include "foundation/core/Log.h"
#include "foundation/core/RandomPicker.h"
#include "foundation/core/Utils.h"
#include "foundation/data/Locale.h"

#include <algorithm>
#include <vector>

namespace korvun {

using game::ScoreCard;
using game::ZoneController;
using korvun::engine::Locale;
using korvun::engine::Log;

namespace {

constexpr int32_t kNewsMedium = 1;

/// A zone drawn uniformly among those that pass; none when none does.
template <class Pass> ZoneController* RandomZoneWhere(const std::vector<ZoneController*>& zones, Pass pass)
{
    // The picker holds pointers to the world's own zones and copies nothing. An empty picker makes
    // TryPick fail, which is turned into null here, so callers must test the result before using
    // it.
    korvun::engine::RandomPicker<ZoneController*> picker;
    for (ZoneController* zone : zones)
        if (pass(*zone)) picker.Add(zone);
    ZoneController* chosen = nullptr;
    return picker.TryPick(chosen) ? chosen : nullptr;
}

/// The text of a project near collapse from what wore it down; empty when neither cause did much.
template <class Texts> std::string CollapseCause(const game::WorldSimulation& region, const Texts& texts)
{
    // The case of both causes has to be tested first, or the attack text would hide it. Rebel
    // damage of 0.08 with decay of 0.02 gives the attack text; 0.08 with 0.06 gives the combined
    // one. Exactly 0.05 does not count for either cause.
    const bool attacked = region.dam_damage_rebel_total > 0.05f;
    const bool decayed = region.dam_damage_decay_total > 0.05f;
    if (attacked && decayed) return texts.both;
    if (attacked) return texts.attacks;
    if (decayed) return texts.decay;
    return {};
}

// The callers fill this by position, so the order of both, attacks, decay must not change: the
// strings would still compile in the wrong places. CollapseCause can stand above this type because
// it is a template, and its member names are looked up only when it is used.
struct CollapseTexts {
    std::string both, attacks, decay;
};

} // namespace

// dam_complete and lip_complete share this, so both kinds of project earn the same reward. The
// changes add to or scale the current values, so it must run once per project: a
// rebel_max_strength_local of 50 becomes 40, and a second run would make it 32.
void GameEvents::RewardProjectCompletion()
{
    game::WorldSimulation& region = global();
    region.auth_change_other += 10.0f;
    region.dollar_currency += 20.0f;
    region.base_pot_turn_increase += 0.1f;
    region.gov_perception_max += 20.0f;
    region.hostile_perception_max -= 10.0f;
    region.rebel_max_strength_local *= 0.8f;
    region.build_point_remote_support += 0.1f;
}

void GameEvents::LoseToProjectDestruction()
{
    using Reason = ScoreCard::CustomReason;
    // The map picks the pair of reasons, and the project's starting Initiative picks one of the
    // two. On the dam map with dam_start applied the result is DamDestroyedDidStart; on another
    // map without lip_start it is LipDestroyedNotStarted. The two ids are not interchangeable,
    // since each belongs to its own kind of map.
    const Reason reason = OnDamMap()
        ? (TechApplied("dam_start") ? Reason::DamDestroyedDidStart : Reason::DamDestroyedNotStarted)
        : (TechApplied("lip_start") ? Reason::LipDestroyedDidStart : Reason::LipDestroyedNotStarted);
    // The world's end check sees the card at its next turn and ends the game lost after four turns.
    world.playerScoreCard = std::make_unique<ScoreCard>(false, world.ScoreCardValues(global()), 4, reason);
}

// The first tagged zone in the order of world.zones is taken, even if the site covers several.
// Without one the result is null, which the slow_peace events pass on to the dialog as it is.
game::ZoneController* GameEvents::ProjectOverlayZone() const
{
    // The project's overlays are drawn over the zones of its site, which the zone sheet tags "lip".
    for (ZoneController* candidate : world.zones)
        if (candidate->HasTag("lip")) return candidate;
    return nullptr;
}

void GameEvents::RevealProjectZones(bool damOnly)
{
    // This flag is set before the token check, so the project counts as introduced even when there
    // are no tokens to reveal. It is shared by both kinds of map despite its name, as lip_intro
    // comes through here too.
    global().dam_introduced = true;
    if (world.tokens == nullptr) return;
    // A project without a zone is skipped, since there is nowhere to reveal. With damOnly set, the
    // cast lets only Dam tokens through, so other infrastructure on the dam map keeps its zone's
    // intel unchanged; without it every project's zone is raised to 1.
    for (game::Infrastructure* project : world.tokens->GetTokens<game::Infrastructure>())
        if (project->zone() != nullptr && (!damOnly || dynamic_cast<game::Dam*>(project) != nullptr))
            project->zone()->local().intel = 1.0f;
}

std::optional<bool> GameEvents::dam_complete()
{
    // The dam events and their lip counterparts split on OnDamMap(): one set is enabled on the dam
    // map and the other elsewhere, so the two wordings do not appear in the same game.
    if (condition_enable) return OnDamMap();
    if (outcome) {
        ShowDialog(EventText("Dam complete"),
            EventText("{operation} is praised for its work restoring the region's major dam. Support Level, Annual "
                      "Budget and Reputation significantly increase."),
            "dam", nullptr, true);
        RewardProjectCompletion();
    }
    return std::nullopt;
}

std::optional<bool> GameEvents::dam_intro()
{
    if (condition_enable) return OnDamMap();
    // The site of the dam carries the same "lip" tag as any other project, so this local test
    // matches that of lip_intro.
    if (condition_local) return zone->HasTag("lip");
    if (outcome) {
        ShowDialog(EventText("Urgent: Restore the dam"),
            EventText("Intel suggests that restoring the dam could prevent catastrophic flooding and bring "
                      "significant financial and stability benefits. Fund the Dam Construction Initiative to begin "
                      "work."),
            "dam", zone, true);
        RevealProjectZones(true);
    }
    return std::nullopt;
}

std::optional<bool> GameEvents::dam_destroyed()
{
    if (condition_enable) return OnDamMap();
    if (outcome) {
        ShowDialog(EventText("Warning: dam breached!"),
            EventText("The dam has collapsed. Water floods the plains below, killing thousands and causing massive "
                      "economic damage. {operation} is forced to shut down."),
            "dam_destroyed", zone, true);
        LoseToProjectDestruction();
    }
    return std::nullopt;
}

// The global phase decides whether a convoy is due; the outcome then picks a start, spawns the
// token and finds it a destination. Each of these steps can fail, and a failure ends the dispatch
// without undoing what was done before it, so the order of the writes matters.
std::optional<bool> GameEvents::spawn_convoy()
{
    if (condition_global) {
        const game::WorldSimulation& region = global();
        // The wait shrinks as stability grows: (1 - 0.5 * stability) * 40 gives 40 turns at 0, 30
        // at 0.5 and 20 at 1. The comparison is strict, so at 0.5 the first turn count that passes
        // is 31. Hinterland convoys need neither a project nor a demand for supplies, but a
        // running delay or a forced stop holds back both kinds.
        return (region.region_has_lip || region.has_hinterland_convoys) && region.convoy_delay_count == 0
            && (region.lip_num_needing_convoy >= 1 || region.has_hinterland_convoys) && !region.convoy_force_stop
            && (1.0f - 0.5f * region.stability_perc) * 40.0f
            < static_cast<float>(region.convoy_turns_since_last_deployment);
    }
    if (outcome) {
        game::WorldSimulation& region = global();
        // The dispatch counts as the latest whatever becomes of the convoy.
        region.convoy_turns_since_last_deployment = 0;
        // Expected traffic fades with each dispatch: 0.5 becomes 0.25, then 0.125, then rests at
        // the floor of 0.1. Zones at zero stay there, and when no project needs a convoy every
        // zone is cleared. This must run before the start zone is set to 0.5 below, or that fresh
        // value would be halved at once.
        for (ZoneController* each : world.zones) {
            float& expected = each->local().convoy_route_expected_count;
            expected = expected > 0.0f && region.lip_num_needing_convoy > 0 ? std::max(expected * 0.5f, 0.1f) : 0.0f;
        }
        // Before the first convoy there is no last zone to avoid, so a random access zone with
        // rebels takes that place and the first convoy starts elsewhere. If no access zone has
        // rebels it stays null, which excludes nothing in the search below.
        if (region.convoy_last_deployment_zone == nullptr)
            region.convoy_last_deployment_zone = RandomZoneWhere(world.zones, [](const ZoneController& z) {
                // The insurgent test applies only to this first choice; later starts are not
                // checked for rebels.
                return z.HasTag("hinterlands_access") && z.simulation->rebel_rebel > 0;
            });
        // Leaving out the last zone keeps two convoys in a row from starting at the same place:
        // with access zones A and B the starts alternate. If no other access zone remains, start
        // is null and the dispatch ends just below.
        ZoneController* start = RandomZoneWhere(world.zones, [&](const ZoneController& z) {
            return z.HasTag("hinterlands_access") && &z != region.convoy_last_deployment_zone;
        });
        if (start == nullptr) {
            Log::Warning("No zone with hinterlands access to start a Convoy from. No Convoy dispatched.");
            return std::nullopt;
        }
        // This check comes before the start zone is marked and the effect is sent, so neither
        // happens when there is nowhere to spawn a convoy.
        if (world.tokens == nullptr) {
            Log::Warning("No token collection to spawn a Convoy in. No Convoy dispatched.");
            return std::nullopt;
        }
        // The start zone gets the highest expectation, after the fading above. It is written
        // before the spawn, so it stays even if the template gives no convoy.
        start->local().convoy_route_expected_count = 0.5f;
        world.events.effect.Invoke("ConvoyActivity", start->local());
        game::Convoy* convoy
            = world.tokens->SpawnToken<game::Convoy>(*start, start->position(), game::Convoy::kTemplatePath, true);
        // The last deployment zone has not been updated yet, so after this failure the same start
        // remains open to the next dispatch.
        if (convoy == nullptr) {
            Log::Warning("The Convoy template gave no Convoy. No Convoy dispatched.");
            return std::nullopt;
        }
        ZoneController* destination = convoy->ChooseDestination(region.has_hinterland_convoys);
        // The start is recorded only now that a convoy exists, and the next dispatch will avoid
        // it. It stays recorded even if the convoy is destroyed below for want of a destination.
        region.convoy_last_deployment_zone = start;
        // The two introductions are chosen by map and receive the start zone, which their dialogs
        // use. A region with only hinterland convoys gets neither, as their texts speak of a
        // project site.
        if (region.region_has_lip) Trigger(OnDamMap() ? "convoy_intro" : "convoy_intro_lip", start);
        if (destination != nullptr) {
            world.events.news.Invoke(
                Locale::News("Convoy dispatched to {0}", destination->local().real_zone_name), kNewsMedium);
        } else {
            Log::Warning("Couldn't pick destination for Convoy. Destroying it now. Convoy probably shouldn't have "
                         "been started.");
            // A convoy without a destination is removed at once so that it does not stand idle in
            // the start zone. The pointer must not be used after this call.
            convoy->Destroy();
        }
    }
    return std::nullopt;
}

std::optional<bool> GameEvents::crack_in_dam()
{
    if (condition_enable) return OnDamMap();
    // Decay passes here above 0.01, well below the 0.05 at which CollapseCause blames it, so the
    // early warning and the final one work from the same total at different marks.
    if (condition_global) return global().dam_damage_decay_total > 0.01f;
    if (outcome) {
        // The advice is chosen first and then inserted as {0}. With work under way the player is
        // told to protect the supplies; without it, to start. lip_started serves the dam as well
        // as the other projects.
        const std::string advice = global().lip_started
            ? EventText("Make sure Convoys keep reaching the dam site to restore it.")
            : EventText("If you don't start restoring the dam it could collapse and flood the region.");
        ShowDialog(EventText("Structural decay reported at dam site"),
            EventText("A local engineer warns of structural decay within the dam and expresses concerns for the "
                      "safety of civilians living downstream. {0}",
                advice),
            "dam", nullptr, true);
    }
    return std::nullopt;
}

std::optional<bool> GameEvents::dam_critical()
{
    if (condition_enable) return OnDamMap();
    if (outcome) {
        // All three texts are built before CollapseCause picks one, in the order of the
        // CollapseTexts members. The choice rests on the damage totals at the time of the outcome,
        // so the text names what has worn the dam down so far.
        const std::string cause = CollapseCause(global(),
            CollapseTexts { EventText("Insurgent attacks combined with internal structural decay have significantly "
                                      "damaged the dam. Protect it, and make sure Convoys bring supplies to the dam "
                                      "site to restore it."),
                EventText("Insurgent attacks have caused significant damage to the dam. Protect it to avoid "
                          "catastrophic flooding in the region."),
                EventText("The dam's structural integrity has reached a critical point and total collapse is "
                          "imminent. Convoys must bring supplies to the dam site to restore it.") });
        ShowDialog(
            EventText("Warning: dam near collapse"), EventText("{0} Time is crucial here.", cause), "dam", zone, true);
    }
    return std::nullopt;
}

std::optional<bool> GameEvents::dam_almost_complete()
{
    if (condition_enable) return OnDamMap();
    if (outcome)
        ShowDialog(EventText("Dam nears completion"),
            EventText("Reports from the dam site indicate that the restoration is nearly finished. Completing the "
                      "dam would be a significant step towards stabilising the region."),
            "dam", zone, true);
    return std::nullopt;
}

std::optional<bool> GameEvents::dam_under_fire()
{
    if (condition_enable) return OnDamMap();
    // This looks at damage by rebels alone, so decay cannot set it off. Unlike the decay test of
    // crack_in_dam, it includes the value 0.01 itself.
    if (condition_global) return global().dam_damage_rebel_total >= 0.01f;
    if (outcome)
        ShowDialog(EventText("Warning: dam under attack!"),
            EventText("Insurgents have moved into {zone} and are attacking the dam. Unless {operation} drives them "
                      "out, they will destroy it."),
            "dam", zone, true);
    return std::nullopt;
}

// spawn_convoy triggers this with the convoy's start zone, which becomes the zone of the dialog.
// insurgent_raid_tactics waits for this event to have fired, so its id matters beyond this method.
std::optional<bool> GameEvents::convoy_intro()
{
    if (condition_enable) return OnDamMap();
    if (outcome)
        ShowDialog(EventText("Convoys driving to the dam site"),
            EventText("Convoys from outside the region carry vital equipment and materials for the dam's "
                      "restoration. They are slow and vulnerable: {operation} must protect them until they arrive at "
                      "the dam site."),
            "convoy", zone, true);
    return std::nullopt;
}

std::optional<bool> GameEvents::truck_destroyed()
{
    if (condition_enable) return OnDamMap();
    if (outcome)
        ShowDialog(EventText("Convoy under attack!"),
            EventText("Insurgent forces are aggressively targeting a Convoy supply route, causing significant "
                      "damage. Protect Convoys with soldiers so that they reach the dam site safely."),
            "convoy", zone, true);
    return std::nullopt;
}

std::optional<bool> GameEvents::lip_complete()
{
    if (condition_enable) return !OnDamMap();
    // Being off the dam map does not mean there is a project, so the lip events ask for one in
    // their global phase. The dam events need no such test, as the map itself settles it.
    if (condition_global) return global().region_has_lip;
    if (outcome) {
        ShowDialog(EventText("{lip_name} complete"),
            EventText("{operation} is praised for its work on the {lip_name}. Support Level, Annual Budget and "
                      "Reputation significantly increase."),
            "dam", nullptr, true);
        RewardProjectCompletion();
    }
    return std::nullopt;
}

std::optional<bool> GameEvents::lip_intro()
{
    if (condition_enable) return !OnDamMap();
    if (condition_global) return global().region_has_lip;
    if (condition_local) return zone->HasTag("lip");
    if (outcome) {
        ShowDialog(EventText("Urgent: Restore the {lip_name}"),
            EventText("Intel suggests that restoring the {lip_name} could prevent a catastrophe and bring "
                      "significant financial and stability benefits. Fund its construction Initiative to begin "
                      "work."),
            "dam", zone, true);
        // Passing false reveals the zone of every infrastructure token, because the project here
        // need not be a Dam.
        RevealProjectZones(false);
    }
    return std::nullopt;
}

std::optional<bool> GameEvents::lip_destroyed()
{
    if (condition_enable) return !OnDamMap();
    if (condition_global) return global().region_has_lip;
    if (outcome) {
        ShowDialog(EventText("Warning: {lip_name} destroyed!"),
            EventText("The {lip_name} has been destroyed, causing massive economic damage. {operation} is forced to "
                      "shut down."),
            "dam_destroyed", zone, true);
        // The loss is set up after the dialog, through the same function as the dam's, which finds
        // the matching reason by itself.
        LoseToProjectDestruction();
    }
    return std::nullopt;
}

std::optional<bool> GameEvents::lip_structural_damage()
{
    if (condition_enable) return !OnDamMap();
    // The project test joins the same decay mark of 0.01 that crack_in_dam uses, and both read the
    // same total: the dam_ damage fields hold the damage of any project.
    if (condition_global) return global().region_has_lip && global().dam_damage_decay_total > 0.01f;
    if (outcome) {
        const std::string advice = global().lip_started
            ? EventText("Make sure Convoys keep reaching the {lip_name} to prevent collapse.")
            : EventText("If you don't start work on the {lip_name} it could collapse due to structural decay.");
        ShowDialog(EventText("Structural decay reported at {lip_name} site"),
            EventText(
                "A local engineer warns of structural decay within the {lip_name} and expresses concerns. {0}", advice),
            "dam", nullptr, true);
    }
    return std::nullopt;
}

std::optional<bool> GameEvents::lip_critical()
{
    if (condition_enable) return !OnDamMap();
    if (condition_global) return global().region_has_lip;
    if (outcome) {
        // The texts go in the same order as in dam_critical: both causes, attacks, decay.
        // CollapseCause applies the same 0.05 marks to both kinds of project.
        const std::string cause = CollapseCause(global(),
            CollapseTexts { EventText("Insurgent attacks combined with internal structural decay have significantly "
                                      "damaged the {lip_name}. Protect it, and make sure Convoys bring supplies to "
                                      "the {lip_name} site to complete it."),
                EventText("Insurgent attacks have caused significant damage to the {lip_name}. Protect it to avoid "
                          "its collapse."),
                EventText("The structural integrity of the {lip_name} has reached a critical point and total "
                          "collapse is imminent. Convoys must bring supplies to the {lip_name} site to complete "
                          "it.") });
        ShowDialog(EventText("Warning: {lip_name} near collapse"), EventText("{0} Time is crucial here.", cause), "dam",
            zone, true);
    }
    return std::nullopt;
}

std::optional<bool> GameEvents::lip_almost_complete()
{
    if (condition_enable) return !OnDamMap();
    if (condition_global) return global().region_has_lip;
    if (outcome)
        ShowDialog(EventText("{lip_name} nears completion"),
            EventText("Recent reports indicate that the work is nearly finished. Completing the {lip_name} would be "
                      "a significant step towards stabilising the region."),
            "dam", zone, true);
    return std::nullopt;
}

std::optional<bool> GameEvents::lip_under_fire()
{
    if (condition_enable) return !OnDamMap();
    if (condition_global) return global().region_has_lip && global().dam_damage_rebel_total >= 0.01f;
    if (outcome)
        ShowDialog(EventText("Warning: {lip_name} under attack!"),
            EventText("Insurgents have moved into {zone} and are attacking the {lip_name}. Unless {operation} "
                      "drives them out, they will destroy it."),
            "dam", zone, true);
    return std::nullopt;
}

std::optional<bool> GameEvents::convoy_intro_lip()
{
    // There is no enable phase here; spawn_convoy already chooses by map when it triggers this
    // event. The remaining test is only that the region has a project for the text to name.
    if (condition_global) return global().region_has_lip;
    if (outcome)
        ShowDialog(EventText("Convoys driving to the {lip_name} site"),
            EventText("Convoys from outside the region carry vital equipment and materials for the {lip_name}. They "
                      "are slow and vulnerable: {operation} must protect them until they arrive at the {lip_name} "
                      "site."),
            "convoy", zone, true);
    return std::nullopt;
}

std::optional<bool> GameEvents::truck_destroyed_lip()
{
    if (condition_global) return global().region_has_lip;
    if (outcome)
        ShowDialog(EventText("Convoy under attack!"),
            EventText("Insurgent forces are aggressively targeting a Convoy supply route, causing significant "
                      "damage. Protect Convoys with soldiers so that they reach the {lip_name} site safely."),
            "convoy", zone, true);
    return std::nullopt;
}

// Both slow_peace events share this. Contact with the insurgents must have been chosen and its
// timer must not be negative, and a project must still need convoys, or there would be nothing
// left to disrupt. The decisions may be null, so that test comes first. The one-in-ten draw is
// made only after the contact tests pass, so it sets how soon the tip appears and not whether
// contact exists.
bool GameEvents::InsurgentsMayStallPeace() const
{
    const game::BaseGameDecisions* decisions = game::DecisionsOf(world);
    return decisions != nullptr && decisions->DecisionOption("taliban_contact") >= 1 && global().contact_timer >= 0.0f
        && Utils::Chance(0.1f) && global().lip_num_needing_convoy > 0;
}

std::optional<bool> GameEvents::slow_peace_lip()
{
    // Both slow_peace events are disabled during a match as well as on the other kind of map.
    if (condition_enable) return !OnDamMap() && !InMatch();
    if (condition_global) return global().region_has_lip && InsurgentsMayStallPeace();
    if (outcome)
        ShowDialog(EventText("Insurgents unlikely to be interested in peace"),
            EventText("The {lip_name} is a priority target for the Insurgents of the region. They are far less "
                      "likely to agree to peace while they think they can disrupt or destroy it."),
            "dam", ProjectOverlayZone(), true);
    return std::nullopt;
}

std::optional<bool> GameEvents::insurgent_raid_tactics_lip()
{
    if (condition_enable) return !OnDamMap();
    // The change of tactics waits for the first convoy to have been introduced, since the text
    // speaks of raids on convoys. The draw spreads the moment: once the other tests hold, about
    // one check in ten passes.
    if (condition_global)
        return global().region_has_lip && Utils::Chance(0.1f) && global().insurgency_started
            && EventFired("convoy_intro_lip");
    if (outcome) {
        ShowDialog(EventText("Insurgents changing tactics"),
            EventText("Intel suggests the Insurgents are radically altering their tactics to prevent completion of "
                      "the {lip_name}: rather than controlling zones, they will aggressively target Convoys and raid "
                      "the {lip_name} site."),
            "dam", nullptr, true);
        // This flag is the event's real effect; the dialog only announces it. Nothing in these
        // events clears it again.
        global().rebel_raid = true;
    }
    return std::nullopt;
}

std::optional<bool> GameEvents::slow_peace()
{
    if (condition_enable) return OnDamMap() && !InMatch();
    // No project test is needed beside the shared one, because the enable phase has already
    // limited this event to the dam map.
    if (condition_global) return InsurgentsMayStallPeace();
    if (outcome)
        ShowDialog(EventText("Insurgents unlikely to be interested in peace"),
            EventText("The dam is a priority target for the Insurgents of the region. They are far less likely to "
                      "agree to peace while they think they can disrupt or destroy it."),
            "dam", ProjectOverlayZone(), true);
    return std::nullopt;
}

std::optional<bool> GameEvents::insurgent_raid_tactics()
{
    if (condition_enable) return OnDamMap();
    // This mirrors insurgent_raid_tactics_lip but waits for convoy_intro, the introduction that
    // spawn_convoy triggers on the dam map. Waiting for the other id would tie it to an event that
    // spawn_convoy does not trigger here.
    if (condition_global) return Utils::Chance(0.1f) && global().insurgency_started && EventFired("convoy_intro");
    if (outcome) {
        ShowDialog(EventText("Insurgents changing tactics"),
            EventText("Intel suggests the Insurgents are radically altering their tactics to prevent restoration of "
                      "the dam: rather than controlling zones, they will aggressively target Convoys and raid the dam "
                      "site."),
            "dam", nullptr, true);
        // Both raid events set the same flag, so code that reads it need not know which kind of
        // project the region has.
        global().rebel_raid = true;
    }
    return std::nullopt;
}

} // namespace korvun
