/*
 * Decides when three scenario cards may appear, what they offer and what a choice changes in the
 * world. The table registers the card methods with their limits, and one method serves several
 * phases: under a condition or validity flag it answers yes or no, under present_decision it
 * builds the card and returns no value. Option callbacks receive an outcome flag and keep their
 * own effects behind it. Phases share state through the region record, such as bunker_buster_1 and
 * the seismic counters, so the checks and the effects must go on using the same fields.
 */
#include "game/decisions/ScenarioMechanicDecisions.h"

#include "game/initiatives/Tech.h"
#include "game/initiatives/TechCard.h"
#include "game/tokens/GenericBuildingToken.h"
#include "game/tokens/VIP.h"
#include "game/tokens/WorldTokens.h"
#include "game/world/Simulator.h"
#include "game/world/WorldController.h"
#include "game/world/WorldSimulation.h"
#include "game/world/ZoneController.h"
#include "game/world/ZoneSimulate.h"

#include "game/app/shell/LaunchData.h"

#include "customscenarios/MetaVariables.h"

#include "foundation/core/Log.h"
#include "foundation/core/Rand.h"
#include "foundation/data/Locale.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace korvun::game {

using korvun::engine::Log;
using korvun::engine::Rand;
using OfficialScenario = com::korvunworks::foundation::MetaVariables::OfficialScenario;

namespace {

/// The two initiatives that stay padlocked while a bunker buster missile is ready.
constexpr std::array<const char*, 2> kBunkerBusterInitiatives { "9b0ee058-ffb7-4e7b-bdc8-8f0c283eb65c",
    "54eb723a-c661-4bef-abfa-2f25fd996d4e" };

/// An embassy may be evacuated only while no insurgent holds or lives in its zone.
bool EmbassyZoneSafe(ZoneSimulate& here)
{
    return !here.zone_rebel_control && here.rebel_rebel < 1;
}

/// Remote specialists can survey the zone: with a soldier to escort them, or from a garrison.
bool CanSurveySeismicActivity(ZoneSimulate& here)
{
    return (here.has_remote_specialist && here.num_soldiers() >= 1) || here.has_fort();
}

/// Turns of quiet a seismic card needs: the better the region's intel, the sooner activity is noticed.
int32_t SeismicQuietTurns(float intel)
{
    // Zero or negative intel takes the longest wait directly, which also keeps the division below
    // away from zero.
    if (intel <= 0.0f) return 200;
    // The wait falls with the square of intel: 0.5 gives 15 / 0.25 = 60 turns and 1.0 gives 15. At
    // 0.25 the formula yields 240, which the clamp cuts to 200. The cast drops any fraction, so
    // 41.7 becomes 41.
    return static_cast<int32_t>(std::clamp(15.0f / (intel * intel), 12.0f, 200.0f));
}

} // namespace

// The table is a function-local static, built on the first call and shared by later ones.
// Arguments are positional, in the order given by the comment inside. The seismic row differs from
// the other two in its repeat_interval of 24, its deadline of 28 and its "geo" token.
const MethodTable<ScenarioMechanicDecisions, VeskoDecisionAttribute>& ScenarioMechanicDecisions::Table()
{
    // (maxfire, recent_event_and_dec_counter, reset_event_counter, repeat_interval, deadline, do_not_serialize,
    //  trigger, token, kibana, mutex, mutex_speed_mod)
    static const MethodTable<ScenarioMechanicDecisions, VeskoDecisionAttribute> table {
        KORVUN_METHOD(ScenarioMechanicDecisions, tunnel_bunker_buster, -1, 1, false, 0, -1, false, std::nullopt,
            "default", true, std::nullopt, 1.0f),
        KORVUN_METHOD(ScenarioMechanicDecisions, embassy_evacuation, -1, 1, false, 0, -1, false, std::nullopt,
            "default", true, std::nullopt, 1.0f),
        KORVUN_METHOD(ScenarioMechanicDecisions, seismic_investigation, -1, 1, false, 24, 28, false, std::nullopt,
            "geo", true, std::nullopt, 1.0f),
    };
    return table;
}

// Works on the tokens first and on the zone's building record second, because the bunker buster's
// local condition reads the record and not the tokens.
bool ScenarioMechanicDecisions::DestroyTunnelIn(ZoneController& site)
{
    const auto tunnels = WorldTokens::TokensOf<GenericBuildingToken>(site.tokens,
        [](const GenericBuildingToken& b) { return b.info.buildingType == GenericBuildingToken::Type::Tunnel; });
    // Leaving here keeps front() off an empty list and tells the caller that nothing was hit.
    if (tunnels.empty()) return false;
    tunnels.front()->Destroy();
    // Looks for a second tunnel by pointer, so the one just destroyed is not counted even if it is
    // still listed. With two tunnels in the zone the record stays; with one it is removed.
    const bool another = std::any_of(site.tokens.begin(), site.tokens.end(), [&tunnels](Token* t) {
        const auto* b = dynamic_cast<const GenericBuildingToken*>(t);
        return b != nullptr && b != tunnels.front() && b->info.buildingType == GenericBuildingToken::Type::Tunnel;
    });
    // The zone's record follows at once, so no later check sees a tunnel that is already rubble.
    if (!another) site.local().genericBuildingsPresent.Remove(WorldSimulation::kTunnelBuilding);
    return true;
}

// The missile flag bunker_buster_1 gates this card from start to finish: it opens the global
// condition, keeps a waiting card valid and is cleared by the strike.
std::optional<bool> ScenarioMechanicDecisions::tunnel_bunker_buster()
{
    if (condition_global) return global().bunker_buster_1;
    // A recorded tunnel is not enough: the zone must also have full intel before its entrance can
    // be offered as a target.
    if (condition_local) return zone->HasGenericBuilding(WorldSimulation::kTunnelBuilding) && local().full_intel;
    // The missile can be spent through another card while this one waits, so the flag is asked for
    // again.
    if (valid_check) return global().bunker_buster_1;
    if (present_decision) {
        // The callback holds its own copy of the zone pointer, so the strike lands in the zone the
        // card was built for even if zone has changed by the time the player chooses.
        ZoneController* cardZone = zone;
        DecisionTitle("Bunker Buster Available");
        DecisionDescription("A bunker buster missile is armed and ready. {operation} may fire it at the Tunnel "
                            "entrance of its choice.");
        DecisionIcon("scenario_tunnel");
        AddOption("strike", [this, cardZone](bool outcome) {
            OptionTitle("Select");
            Flavour("Target Tunnel entrance in {zone} to destroy it.");
            generic_local_support_level_fall(outcome, 1.0f, support_fall_low);
            // The second test stops a card that outlived its missile from destroying a tunnel
            // without one.
            if (!outcome || !global().bunker_buster_1) return;
            // A missile fired at an entrance that has since collapsed still leaves the launcher: it is spent.
            const bool destroyed = DestroyTunnelIn(*cardZone);
            global().bunker_buster_1 = false;
            // With the missile gone, the initiatives held back by it are released. The tech card
            // is looked up at this moment, and the step is skipped when there is none.
            if (korvun::ui::TechCard* card = korvun::ui::TechCard::Of(world))
                for (const char* ident : kBunkerBusterInitiatives)
                    card->Find(ident, [card](Tech& tech) { card->PadlockTech(&tech, false); });
            if (destroyed)
                ResultGood(DecisionOutcomeTitle("Tunnel Destroyed"),
                    DecisionOutcomeDescription("The Bunker Buster destroyed the Tunnel in {zone}"));
            else
                ResultNeutral(DecisionOutcomeTitle("Tunnel Already Gone"),
                    DecisionOutcomeDescription("The Tunnel in {zone} had already collapsed when the missile struck."));
        });
        // Rejecting leaves bunker_buster_1 set, so the missile remains ready for another target.
        AddOption("do_nothing", [this](bool outcome) {
            OptionTitle("Reject location");
            Flavour("Have your team re-assess the decision");
            if (outcome)
                ResultNeutral(DecisionOutcomeTitle("Rejected"), DecisionOutcomeDescription("Target Rejected for now."));
        });
    }
    return std::nullopt;
}

// Pairs a region-wide timer, which must have reached 1, with a zone that holds a VIP and is free
// of insurgents.
std::optional<bool> ScenarioMechanicDecisions::embassy_evacuation()
{
    if (condition_global) return global().embassy_evacuation_timer >= 1.0f;
    if (condition_local) return local().has_vip && EmbassyZoneSafe(local());
    // Safety is tested again because insurgents may move in while the card waits; the card then
    // stops being valid.
    if (valid_check) return global().embassy_evacuation_timer >= 1.0f && EmbassyZoneSafe(local());
    if (present_decision) {
        ZoneController* cardZone = zone;
        DecisionTitle("Evacuation Available in {zone}");
        DecisionDescription("Extraction teams are standing by to remove everyone safely from an Embassy. Choose "
                            "their target.");
        DecisionIcon("vip");
        AddOption("strike", [this, cardZone](bool outcome) {
            OptionTitle("Select");
            Flavour("Evacuate the Embassy in {zone}, removing it safely along with its confidential documents and "
                    "paperwork.");
            if (!outcome || global().embassy_evacuation_timer < 1.0f) return;
            // One VIP token is drawn at random from those in the zone now. The empty case is split
            // off before the draw, since there would be no element to index.
            const auto vips = WorldTokens::TokensOf<VIP>(cardZone->tokens);
            if (vips.empty())
                Log::Warning("No VIP token found. No need to destroy it.");
            else
                vips[static_cast<size_t>(Rand::Int(0, static_cast<int32_t>(vips.size())))]->Destroy();
            ResultGood(DecisionOutcomeTitle("Embassy Evacuated"),
                DecisionOutcomeDescription("Extraction teams successfully evacuated the Embassy in {zone}."));
        });
        AddOption("do_nothing", [this](bool outcome) {
            OptionTitle("Reject location");
            Flavour("Reject location for now");
            if (outcome)
                ResultNeutral(DecisionOutcomeTitle("Rejected"), DecisionOutcomeDescription("Target Rejected for now."));
        });
    }
    return std::nullopt;
}

// Shared by the player's own survey and the automatic one on expiry, so both pay the same 0.1 of
// peace progress. Clearing the missed count means the next miss costs 1 Reputation again instead
// of continuing the streak.
void ScenarioMechanicDecisions::SeismicDataCollected()
{
    add_peace_perc(0.1f);
    global().turns_since_last_seismic_activity = 0;
    global().num_seismic_missed_sequentially = 0;
}

// Besides the usual phases this card has an enabling test and a handler for when it stops being
// valid. An unanswered card therefore still has a result: a survey if the zone can make one,
// otherwise a growing loss.
std::optional<bool> ScenarioMechanicDecisions::seismic_investigation()
{
    // The launch data is tested first, so launch() is not reached without it.
    if (condition_enable) return world.launchdata && world.launch().IsScenario(OfficialScenario::BeforeTheStorm);
    if (condition_global) {
        const WorldSimulation& region = global();
        // The comparison is strict: at intel 0.5 the wait is 60 turns, so the card can come from a
        // count of 61.
        return !region.peace_or_control_victory() && region.invasion_shock <= 0
            && region.turns_since_last_seismic_activity > SeismicQuietTurns(region.intel);
    }
    if (condition_local) {
        const ZoneSimulate& here = local();
        // Only Remote zones other than the nexus qualify, and those with three or more
        // neighbouring rebel territories are left out.
        return zone->core_zone_type == CoreZoneType::Remote && here.neighbour_rebels_territory_count < 3.0f
            && zone != world.nexusZone;
    }
    // Without a decision object there is no time to read, so the null test comes first and counts
    // as not valid. A remaining time of zero also ends the card.
    if (valid_check) return decision() != nullptr && decision()->timeleft() > 0;
    if (on_valid_check_fail) {
        Log::Debug("seismic_investigation valid_check failed, auto-firing output.");
        WorldSimulation& region = global();
        // Reset on both paths below, so the next quiet period is counted from this expiry whether
        // or not data was gathered.
        region.turns_since_last_seismic_activity = 0;
        // The zone is tested before local() is used; without a zone the expiry counts as a miss.
        if (zone != nullptr && CanSurveySeismicActivity(local())) {
            SeismicDataCollected();
            return std::nullopt;
        }
        region.num_seismic_missed_sequentially += 1;
        // The loss grows with consecutive misses: 1, 2, 3, then 4 for the fourth and later ones.
        // Only the loss is capped, while the counter itself goes on rising.
        const int32_t lost = std::min(region.num_seismic_missed_sequentially, 4);
        // The loss floats over the zone as every other Reputation change on the map does.
        if (zone != nullptr) world.events.zoneNotification.Invoke(local(), -static_cast<float>(lost));
        region.auth_change_other -= static_cast<float>(lost);
        FireStoryTrigger("missed_seismic_decision", zone);
        return std::nullopt;
    }
    if (present_decision) {
        ZoneController* cardZone = zone;
        DecisionTitle("Seismic activity in {zone}");
        DecisionDescription("Tectonic activity has been detected in {zone} and must be investigated before it "
                            "subsides. What should {operation} do?");
        DecisionIcon("scenario_beforethestorm");
        AddOption("action", [this, cardZone](bool outcome) {
            // Evaluated whenever the callback runs, against the zone as it is then, so an escort
            // that arrives while the card waits can open the option.
            if (!CanSurveySeismicActivity(cardZone->local()))
                Locked(Text("Soldier Required"),
                    Text("You need a Remote Specialist to perform this action in this Zone."));
            OptionTitle("Investigate");
            Flavour("Gather geological data from {zone}.\n\nIncrease peace progress.");
            if (!outcome) return;
            SeismicDataCollected();
            ResultGood(DecisionOutcomeTitle("Seismic Data Collected"),
                DecisionOutcomeDescription("Remote specialists gathered seismic data in {zone}, increasing peace "
                                           "progress."));
        });
    }
    return std::nullopt;
}

} // namespace korvun::game
