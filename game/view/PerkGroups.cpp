/*
 * Flattens three perk lists into one row list with null header rows, and sorts perks by type.
 */
#include "game/view/PerkGroups.h"

#include "game/app/perks/Perk.h"

#include <algorithm>

namespace korvun::game {

PerkGroupRows PerkGroupRows::Make(
    const std::vector<const Perk*>& player, const std::vector<const Perk*>& rebel, const std::vector<const Perk*>& map)
{
    PerkGroupRows made;
    const auto group = [&made](const std::vector<const Perk*>& perks, int32_t* headerIndex) {
        if (perks.empty()) return;
        // The index is taken before the header is added, so it names the header's own row. With
        // two player perks and one rebel perk the headers are at 0 and 3, and rows has five
        // entries.
        if (headerIndex != nullptr) *headerIndex = static_cast<int32_t>(made.rows.size());
        made.rows.push_back(nullptr);
        made.rows.insert(made.rows.end(), perks.begin(), perks.end());
    };
    group(player, &made.playerHeaderIndex);
    group(rebel, &made.rebelHeaderIndex);
    group(map, nullptr);
    return made;
}

std::vector<const Perk*> PerkGroupRows::MajorsFirst(std::vector<const Perk*> perks)
{
    std::ranges::stable_sort(perks, [](const Perk* a, const Perk* b) {
        return static_cast<int32_t>(a->perktype) > static_cast<int32_t>(b->perktype);
    });
    return perks;
}

} // namespace korvun::game
