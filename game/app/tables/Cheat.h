#pragma once

#include "foundation/core/DynBitSet.h"

#include <cstdint>
#include <span>
#include <string>

namespace korvun::game {

class Launcher;
class Partner;

/// A game modifier chosen at launch, and the fixed table of them; the launch keeps its modifiers as a bit set
/// of these ordinals. The best difficulty won with each is kept in the cloud statistics: overall, per map and
/// per governor (-1 when none).
class Cheat : public korvun::engine::DynBitSet::IOrdinal {
public:
    Cheat(int32_t ordinal, std::string ident);

    static std::span<const Cheat* const> All();
    /// None for an ordinal no modifier has.
    static const Cheat* FindByOrdinal(int32_t ordinal);

    int32_t highestCompletedDifficulty() const;
    void SetHighestCompletedDifficulty(int32_t difficulty) const;
    int32_t GetHighestForLevel(const Launcher& map) const;
    void SetHighestForLevel(const Launcher& map, int32_t difficulty) const;
    int32_t GetHighestForPartner(const Partner& governor) const;
    void SetHighestForPartner(const Partner& governor, int32_t difficulty) const;

    int32_t GetOrdinal() const override { return ordinal; }

    int32_t ordinal;
    std::string ident;
};

} // namespace korvun::game
