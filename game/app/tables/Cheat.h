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
    Cheat(int32_t ordinal, std::string ident, std::string title, std::string description);

    /// The seven modifiers in the order the screens show them (the insurgents' before the reshuffle).
    static std::span<const Cheat* const> All();
    /// None for an ordinal no modifier has.
    static const Cheat* FindByOrdinal(int32_t ordinal);

    /// The cloud keys of the three records: overall, per map, per governor.
    static std::string MakeKey(const Cheat& cheat);
    static std::string MakeKey(const Cheat& cheat, const Launcher& map);
    static std::string MakeKey(const Cheat& cheat, const Partner& governor);

    int32_t highestCompletedDifficulty() const;
    void SetHighestCompletedDifficulty(int32_t difficulty) const;
    int32_t GetHighestForLevel(const Launcher& map) const;
    void SetHighestForLevel(const Launcher& map, int32_t difficulty) const;
    int32_t GetHighestForPartner(const Partner& governor) const;
    void SetHighestForPartner(const Partner& governor, int32_t difficulty) const;

    int32_t GetOrdinal() const override { return ordinal; }
    const std::string& ToString() const { return ident; }

    int32_t ordinal;
    std::string ident;
    std::string title; ///< English; localised where shown.
    std::string description;
};

} // namespace korvun::game
