#pragma once

#include "game/app/perks/Perk.h"

#include <span>
#include <vector>

namespace korvun::game {

class Campaign;

/// The campaign's weighted perk draws: player and insurgent perks offered between maps, and the perks of each
/// map. Candidate lists are filtered (disabled, families, difficulty blocks, clashes with held perks) and drawn
/// from by the campaign's odds, which each draw lowers for the drawn perk and its family. Draws come from the
/// shared generator, so a campaign seeded alike draws alike. The odds belong to the campaign; the selector only
/// reads and changes them.
class PerkSelector {
public:
    using PerkList = std::vector<const Perk*>;

    static constexpr float drawnOddsFactor = 0.25f;

    /// `table` is the whole perk table (the packaged one unless a test brings its own).
    explicit PerkSelector(Campaign& campaign, std::span<const Perk* const> table = Perk::All());

    /// Up to numPerks perks drawn from selectionGroup (changed in place), in draw order. With toSelect the
    /// drawn perks may block each other (the player takes one of them); without it a later draw never clashes
    /// with an earlier one.
    PerkList PickRandomPerks(PerkType type, const PerkList& existingPool, int numPerks, PerkList& selectionGroup,
        bool toSelect, bool mutuallyExclusiveFamily, bool useOdds);
    /// The same over every perk of the type, in table order. The flags move one place along and odds are
    /// always used: the map generator's callers rely on that order of meaning.
    PerkList PickRandomPerks(
        PerkType type, const PerkList& existingPool, int numPerks, bool mutuallyExclusiveFamily, bool useOdds);
    /// One perk from perks (changed in place), or from every perk of the type when perks is null; null when
    /// nothing can be drawn.
    const Perk* PickRandomPerk(
        PerkType type, const PerkList& existingPool, PerkList* perks, bool mutuallyExclusiveFamily, bool useOdds);

    /// Leaves at most one candidate of the type per family, drawn uniformly, appended after the others in the
    /// table's order of families.
    PerkList& IsolateFamilyPerks(PerkList& perks, PerkType type);
    PerkList& RemoveBlockDifficultyPerks(PerkList& perks);
    /// Drops candidates whose own block list names a perk of compareList.
    PerkList& RemoveClashingPerks(PerkList& perks, const PerkList& compareList);
    static PerkList& RemoveDisabledPerks(PerkList& perks);

    /// One weighted draw from perks; with useOdds the drawn perk and its family become less likely.
    const Perk* PickPerk(PerkType type, const PerkList* perks, bool mutuallyExclusiveFamily, bool useOdds);
    /// Makes player perks sharing a tag with the chosen perk more likely, once per shared tag.
    void UpdatePerkTags(const Perk& perk);

private:
    bool HasOdds(int32_t ident) const;
    PerkList PerksOfType(PerkType type) const;

    Campaign& campaign;
    std::span<const Perk* const> table;
};

} // namespace korvun::game
