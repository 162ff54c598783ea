#pragma once

#include "game/tokens/Token.h"
#include "game/world/TurnTimer.h"

namespace korvun::game {

/// A development-aid team marking the one zone where civilian zone projects are built much faster. It waits
/// where it was placed; the initiatives read its presence, and placing a new one removes it.
class DevAidBuilder final : public Token {
    ENG_SCRIPT(DevAidBuilder, 10)

public:
    static constexpr int32_t kLifetimeTurns = 10000;

    /// Whether a team stands in the zone; asked of each zone a project may start in, so by exact type.
    static bool StandsIn(const ZoneController& zone);

    void OnSpawn(WorldSimulation& global, WorldController& world, ZoneController& zone) override;
    void OnSimulate(WorldSimulation& global, WorldController& world, ZoneController& zone) override;

    TurnTimer timer; ///< Long enough that the team never leaves by itself within a game.

protected:
    void OnCreated() override;
};

} // namespace korvun::game
