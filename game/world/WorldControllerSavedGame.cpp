/*
 * Condenses the running game into the summary that goes with a save. Launch data, simulation and
 * simulator are each read only if present, so a world without one of them still yields a summary,
 * with those fields left at their defaults.
 */
#include "game/world/Simulator.h"
#include "game/world/WorldController.h"
#include "game/world/WorldSimulation.h"

#include "game/app/tables/Launcher.h"
#include "game/app/tables/Partner.h"

#include "customscenarios/Scenario.h"

namespace korvun::game {

korvun::engine::SaveMeta::GameSummary WorldController::GetSaveSummary() const
{
    korvun::engine::SaveMeta::GameSummary summary;
    if (launchdata) {
        summary.operationName = launchdata->operationName;
        // A launch without a map or partner gives an empty ident instead of reading through null.
        summary.mapIdent = launchdata->meta != nullptr ? launchdata->meta->ident : "";
        summary.partnerIdent = launchdata->partner != nullptr ? launchdata->partner->ident : "";
        summary.difficulty = launchdata->difficulty;
        summary.isSpeedrun = launchdata->isSpeedrun;
        if (launchdata->scenario) {
            // The scenario model keeps no last-saved stamp nor custom governor name yet: they stay empty.
            summary.scenario = korvun::engine::SaveMeta::GameSummary::Scenario { launchdata->scenario->meta.uniqueDir,
                0, launchdata->scenario->overview.custom_map_name, {} };
        }
    }
    if (simulation) {
        summary.authority = simulation->authority();
        summary.averageZoneStabilityProgress = simulation->average_zone_stability_progress;
        summary.negotiationPeacePercent = simulation->negotiation_peace_perc;
    }
    if (simulator != nullptr) {
        summary.startDate = simulator->GetDate(0);
        summary.currentDate = simulator->GetDate();
    }
    // The turn is read through the class, not the instance, so it is filled in even when simulator
    // is null.
    summary.gameturn = Simulator::gameturn();
    return summary;
}

} // namespace korvun::game
