#pragma once

#include <cstdint>
#include <vector>

namespace korvun::game {

class Perk;

/// Perk lists shown as rows under their group headers: the player's tactics, the insurgents' and the map's
/// features, in that order. A null row is a header; a group without perks has neither header nor rows.
struct PerkGroupRows {
    std::vector<const Perk*> rows;
    int32_t playerHeaderIndex = -1; ///< Row of the player's header, -1 when none.
    int32_t rebelHeaderIndex = -1; ///< Row of the insurgents' header, -1 when none.

    static PerkGroupRows Make(const std::vector<const Perk*>& player, const std::vector<const Perk*>& rebel,
        const std::vector<const Perk*>& map);
    /// The perks by type, highest first (majors before minors), keeping their order within a type.
    static std::vector<const Perk*> MajorsFirst(std::vector<const Perk*> perks);
};

} // namespace korvun::game
