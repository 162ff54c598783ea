/*
 * Narrows a list of candidate perks step by step and then draws from what is left, weighted by
 * campaign.perkOdds. The Remove and Isolate steps change the list they are given and return it, so
 * a caller's own list comes back filtered. PickPerk makes the draw and lowers the odds in the
 * campaign, which shapes later draws, and UpdatePerkTags scales the same odds by shared tags.
 * Perks are handled as pointers into the table and compared by address.
 */
#include "game/app/perks/PerkSelector.h"

#include "game/app/shell/LaunchNeighbours.h"

#include "foundation/core/Log.h"
#include "foundation/core/RandomPicker.h"

#include <algorithm>
#include <string>

namespace korvun::game {

using korvun::engine::Log;
using korvun::engine::RandomPicker;

PerkSelector::PerkSelector(Campaign& owner, std::span<const Perk* const> perkTable)
    : campaign(owner)
    , table(perkTable)
{
}

// With ten odds, idents 0 to 9 pass while 10 and -1 do not. Callers ask here before they index
// perkOdds, which is not checked again.
bool PerkSelector::HasOdds(int32_t ident) const
{
    return ident >= 0 && static_cast<size_t>(ident) < campaign.perkOdds.size();
}

PerkSelector::PerkList PerkSelector::PerksOfType(PerkType type) const
{
    PerkList perks;
    for (const Perk* perk : table)
        if (perk->perktype == type) perks.push_back(perk);
    return perks;
}

PerkSelector::PerkList& PerkSelector::RemoveDisabledPerks(PerkList& perks)
{
    std::erase_if(perks, [](const Perk* perk) { return perk->disable; });
    return perks;
}

PerkSelector::PerkList& PerkSelector::RemoveBlockDifficultyPerks(PerkList& perks)
{
    const int32_t difficulty = campaign.difficulty;
    std::erase_if(perks, [difficulty](const Perk* perk) {
        return std::ranges::find(perk->difficulty_block, difficulty) != perk->difficulty_block.end();
    });
    return perks;
}

// The test looks one way: a candidate goes when its perk_block holds the held perk's ident written
// in decimal, such as "12" for ident 12. The held perk's own block list is not consulted.
PerkSelector::PerkList& PerkSelector::RemoveClashingPerks(PerkList& perks, const PerkList& compareList)
{
    std::erase_if(perks, [&compareList](const Perk* candidate) {
        return std::ranges::any_of(compareList, [candidate](const Perk* held) {
            return std::ranges::find(candidate->perk_block, std::to_string(held->ident)) != candidate->perk_block.end();
        });
    });
    return perks;
}

// Candidates A1, B, A2, with A1 and A2 of one family, become B followed by whichever of the two is
// drawn. A family's sole candidate also moves to the end.
PerkSelector::PerkList& PerkSelector::IsolateFamilyPerks(PerkList& perks, PerkType type)
{
    std::vector<std::string> families;
    for (const Perk* perk : table)
        if (!perk->family.empty() && std::ranges::find(families, perk->family) == families.end())
            families.push_back(perk->family);
    for (const std::string& family : families) {
        RandomPicker<const Perk*> picker;
        // Walking from the back keeps the indices still to be visited valid while entries are
        // erased.
        for (size_t i = perks.size(); i-- > 0;) {
            if (perks[i]->family != family || perks[i]->perktype != type) continue;
            picker.Add(perks[i]);
            perks.erase(perks.begin() + static_cast<std::ptrdiff_t>(i));
        }
        if (picker.TryPick()) perks.push_back(picker.Pick());
    }
    return perks;
}

const Perk* PerkSelector::PickPerk(PerkType, const PerkList* perks, bool, bool useOdds)
{
    RandomPicker<const Perk*> picker;
    if (perks) {
        for (const Perk* perk : *perks)
            picker.Add(perk);
        if (useOdds) {
            // Only perks with an entry in perkOdds get a new weight; the others stay in the picker
            // with the one Add gave them.
            for (const Perk* perk : *perks) {
                if (!HasOdds(perk->ident)) {
                    Log::Warning("Cannot update perk's odds. perkOdds doesn't contain index.");
                    continue;
                }
                picker.Update(perk, campaign.perkOdds[static_cast<size_t>(perk->ident)]);
            }
        }
    }
    const Perk* drawn = picker.Pop();
    if (!useOdds) return drawn;
    if (!perks || perks->empty())
        Log::Error("No perks to be selected from. Something may be wrong in the sheet (e.g. a selected perk "
                   "blocking all of the other perks)");
    if (!drawn) {
        Log::Warning("Selected a null perk. Ignoring it.");
        return nullptr;
    }
    // The cut covers the family across the whole table, candidates or not. Odds of 1 fall to 0.25
    // after one draw and to 0.0625 after a second.
    for (const Perk* perk : table) {
        const bool sameFamily = !drawn->family.empty() && perk->family == drawn->family;
        if ((perk == drawn || sameFamily) && HasOdds(perk->ident))
            campaign.perkOdds[static_cast<size_t>(perk->ident)] *= drawnOddsFactor;
    }
    return drawn;
}

PerkSelector::PerkList PerkSelector::PickRandomPerks(PerkType type, const PerkList& existingPool, int numPerks,
    PerkList& selectionGroup, bool toSelect, bool mutuallyExclusiveFamily, bool useOdds)
{
    PerkList result;
    if (mutuallyExclusiveFamily) IsolateFamilyPerks(selectionGroup, type);
    RemoveDisabledPerks(selectionGroup);
    RemoveBlockDifficultyPerks(selectionGroup);
    RemoveClashingPerks(selectionGroup, existingPool);
    for (int i = 0; i < numPerks; ++i) {
        const Perk* drawn = PickPerk(type, &selectionGroup, false, useOdds);
        if (!drawn) continue;
        result.push_back(drawn);
        if (auto at = std::ranges::find(selectionGroup, drawn); at != selectionGroup.end()) selectionGroup.erase(at);
        // Clashes with existingPool were removed before the loop, so only the perks drawn so far
        // need checking.
        if (!toSelect) RemoveClashingPerks(selectionGroup, result);
    }
    return result;
}

PerkSelector::PerkList PerkSelector::PickRandomPerks(
    PerkType type, const PerkList& existingPool, int numPerks, bool mutuallyExclusiveFamily, bool useOdds)
{
    PerkList all = PerksOfType(type);
    // The caller's mutuallyExclusiveFamily lands in toSelect and its useOdds in the family flag.
    // Passing true, false thus lets the drawn perks block each other and isolates no families.
    return PickRandomPerks(type, existingPool, numPerks, all, mutuallyExclusiveFamily, useOdds, true);
}

const Perk* PerkSelector::PickRandomPerk(
    PerkType type, const PerkList& existingPool, PerkList* perks, bool mutuallyExclusiveFamily, bool useOdds)
{
    PerkList all;
    if (!perks) {
        all = PerksOfType(type);
        perks = &all;
    }
    RemoveDisabledPerks(*perks);
    if (mutuallyExclusiveFamily) IsolateFamilyPerks(*perks, type);
    RemoveBlockDifficultyPerks(*perks);
    RemoveClashingPerks(*perks, existingPool);
    return PickPerk(type, perks, false, useOdds);
}

void PerkSelector::UpdatePerkTags(const Perk& perk)
{
    for (const Perk* other : table) {
        if (other == &perk) continue;
        const bool playerPerk = other->perktype == PerkType::PLAYER_MINOR || other->perktype == PerkType::PLAYER_MAJOR;
        if (!playerPerk || !HasOdds(other->ident)) continue;
        // The factors compound: two shared tags multiply the odds twice, and later calls build on
        // that result.
        for (const std::string& tag : other->tag)
            if (std::ranges::find(perk.tag, tag) != perk.tag.end())
                campaign.perkOdds[static_cast<size_t>(other->ident)] *= Perk::tagAccumulationValue;
    }
}

} // namespace korvun::game
