#pragma once

#include "game/app/tables/SimulationTypes.h"

#include "customscenarios/TechVariables.h"

#include <cstdint>

namespace korvun::game {

class WorldController;

/// Applies the partner's gifts to the local region: soldiers into the training queue, money into the funds,
/// support charges into the region's counters.
class CardEffects {
public:
    using AttachmentType = com::korvunworks::foundation::TechVariables::AttachmentType;
    using AbilityType = com::korvunworks::foundation::TechVariables::AbilityType;

    explicit CardEffects(WorldController& runningWorld)
        : world(runningWorld)
    {
    }

    /// One trainee of the party with that single attachment, training that many turns, with no withdraw timer.
    void GiftSoldier(Partisan type, AttachmentType attachment, int32_t training_time);
    /// The same, keeping the withdraw timer and extension count the soldier had at the giver's.
    void GiftSoldier(Partisan type, AttachmentType attachment, int32_t training_time, float withdrawTimer,
        float withdrawExtendedCount);
    /// Adds to the funds and to the running total of gifted money.
    void GiftMoney(float amount);
    /// One more airstrike, drone or garrison charge; any other kind does nothing. The reduction has no effect.
    void GiftSupport(AbilityType type, float reduction_perc);
    /// A zone insurgent from the partner has no effect.
    void GiftZoneRebel();

    WorldController& world;
};

} // namespace korvun::game
