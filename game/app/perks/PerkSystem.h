#pragma once

#include "game/app/tables/SimulationTypes.h"

#include "foundation/core/DynBitSet.h"
#include "foundation/data/Serializable.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace korvun::game {

class IPerkWorld;
class Perk;

/// The perks of one running game: the launch's start-up perks, the advisors' perks the world adds, and perks
/// granted during play. In each set-up phase of a new game it asks every perk, in order, to apply its effects;
/// it saves only the perks granted during play, since the others come back with the launch description.
class PerkSystem : public korvun::engine::Serializable {
public:
    PerkSystem() = default;
    explicit PerkSystem(const std::vector<const Perk*>& startupPerks);

    int32_t Count() const { return static_cast<int32_t>(perks.size()); }
    const Perk& Item(int32_t index) const { return *perks.at(static_cast<size_t>(index)); }
    /// Every perk of the game, not only those added later.
    const std::vector<const Perk*>& GetAddedPerks() const { return perks; }
    bool IsEnabled(const Perk& perk) const;
    bool IsEnabled(int32_t perkIdent) const;
    /// Appends without testing for duplicates; callers ask IsEnabled first.
    void Add(const Perk& perk, bool requiresSaving);

    void Setup(IPerkWorld& world, LoadPhase phase);
    /// Registered for the fourth quarter of each turn, with no work there.
    void SimulateQ3() { }
    /// One debug line per perk: its position, then its title and type name.
    void OnLogger(const std::function<void(const std::string& key, const std::string& value)>& logger, bool more) const;

    void Serialize(korvun::engine::Context& context, korvun::engine::Phase phase) override;

    const std::vector<const Perk*>& RequireSaving() const { return requireSaving; }

private:
    /// Sheet perks by ident; generated perks (negative or huge idents) apart, so they never stand for a sheet perk.
    korvun::engine::DynBitSet enabled;
    std::vector<int32_t> enabledCustom;
    std::vector<const Perk*> perks;
    std::vector<const Perk*> requireSaving;
};

} // namespace korvun::game
