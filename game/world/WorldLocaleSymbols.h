#pragma once

#include <cstdint>
#include <memory>

namespace korvun::game {

class Perk;
class WorldController;

/// The world's symbols in every text of a running game, and the generic perks a custom scenario switches on
/// by bit.
class WorldLocaleSymbols {
public:
    explicit WorldLocaleSymbols(WorldController& world)
        : m_world(world)
    {
    }

    /// Registers the world's symbols of every text: the operation, governor and region, the calendar, flavour
    /// numbers and produce, the end-of-game figures and the other player's details.
    void SetupLocaleSymbols();
    /// The generic insurgent perk of one bit of a custom scenario's set; none for an unknown bit.
    static std::unique_ptr<Perk> GetScenarioPerk(int32_t id);
    /// The generic player perk of one bit; none for an unknown bit.
    static std::unique_ptr<Perk> GetScenarioPlayerPerk(int32_t id);

private:
    WorldController& m_world;
    std::shared_ptr<WorldController*> m_symbol_owner; ///< What the locale's world symbols hold on to.
};

} // namespace korvun::game
