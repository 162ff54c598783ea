#pragma once

#include "apps/korvun-sim/OrdersFile.h"

#include <cstdint>
#include <string>
#include <vector>

#include "game/app/tables/SimulationTypes.h"

namespace korvun::game {
class Deployment;
class Tech;
class Token;
class WorldController;
class ZoneController;
} // namespace korvun::game

namespace korvun::ui {
class TechCard;
}

namespace korvun::sim {

class SimDecisions;

/// The first order that names a zone the world lacks, as a reason; empty when every zone exists.
std::string CheckZones(const SimOrders& script, const korvun::game::WorldController& world);

/// What became of the orders of a run.
struct OrderLog {
    int32_t done = 0;
    std::vector<std::string> refused; ///< "turn 7 deploy to Alpha: no trained unit of the party"
};

/// Whether a unit of the party has finished its training and waits to be placed.
bool UnitReadyToPlace(korvun::game::WorldController& world, korvun::game::Partisan party);
/// The same in the world's training queue, found already.
bool UnitReadyToPlace(korvun::game::Deployment& queue, korvun::game::Partisan party);

/// The soldiers' initiatives on the card, read in one pass: how many of either party's are applied, and the one a
/// train order of each party buys next (the first of the party's soldiers, in sheet order, not yet applied; none
/// when every one is). A specialist's party takes the international soldiers'.
struct SoldierInitiatives {
    int32_t applied = 0;
    const korvun::game::Tech* nextNational = nullptr;
    const korvun::game::Tech* nextInternational = nullptr;

    explicit SoldierInitiatives(const korvun::ui::TechCard& card);
    const korvun::game::Tech* Next(korvun::game::Partisan party) const
    {
        return party == korvun::game::Partisan::National ? nextNational : nextInternational;
    }
};

/// Whether a unit of the party waits to be placed in the world's training queue and the zone would take it.
bool UnitMayGoTo(
    korvun::game::Deployment& queue, korvun::game::Partisan party, const korvun::game::ZoneController& zone);

/// The unit a move order from the zone moves: the first movable token standing there; none when none does.
korvun::game::Token* UnitIn(korvun::game::ZoneController& zone);

/// Whether the unit may be dragged to the zone now: the move order would take it.
bool UnitMayMove(korvun::game::Token& unit, korvun::game::WorldController& world, korvun::game::ZoneController& to);

/// Carries out one order now; empty when done, else why not.
std::string CarryOut(const SimOrder& order, korvun::game::WorldController& world, SimDecisions& decisions);

/// A deploy or move order carried out now; empty when done, else why not.
std::string CarryOutUnitOrder(const SimOrder& order, korvun::game::WorldController& world);

/// A gift, an ability or the opening of gift boxes in a match; empty when done, else why not.
std::string CarryOutMatchOrder(const SimOrder& order, korvun::game::WorldController& world);

/// Carries out the orders of this game turn that have not run yet, from `next` on; answers the next one.
size_t CarryOutOrders(const SimOrders& script, size_t next, int64_t turn, korvun::game::WorldController& world,
    SimDecisions& decisions, OrderLog& log);

} // namespace korvun::sim
