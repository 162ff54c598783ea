#pragma once

#include "foundation/core/CountSet.h"

#include <cstdint>
#include <map>
#include <set>
#include <span>
#include <string>
#include <vector>

namespace korvun::engine {
class IRand;
template <typename T> class RandomPicker;
} // namespace korvun::engine

namespace korvun::game {

class Perk;
class Staff;

/// A seeded weighted draw of perks for a generated game that remembers what earlier draws brought: perks shut
/// out by the family or the block groups of a perk already chosen, the tags counted so far (some perks need a
/// tag before they may come), and the launch's advisors, with whom some perks clash. It draws only from the
/// generator it is given and visits the candidates in list order, so the same inputs give the same perks.
class ChallengePerkSelector {
public:
    using Picker = korvun::engine::RandomPicker<const Perk*>;

    /// `table` is the whole perk table (the packaged one unless a test brings its own): families, block groups
    /// and tags are looked up in it.
    explicit ChallengePerkSelector(std::vector<const Staff*> staff, std::span<const Perk* const> table = {});
    virtual ~ChallengePerkSelector() = default;

    void AddTag(const std::string& tag);
    /// Up to numPerksToSelect perks of the list, in the order drawn. The co-operative flag and the difficulty
    /// shut out perks blocked in co-operative games and at that difficulty.
    std::vector<const Perk*> SelectPerks(const std::vector<const Perk*>& perks, int32_t numPerksToSelect,
        korvun::engine::IRand& rand, bool isCoop, int32_t difficulty);

    bool MeetsStaffRequirements(const Perk& perk) const;
    bool MeetsTagRequirements(const Perk& perk) const;

    /// The chosen perk, its family and its block groups never come again; their weights drop to 0 now.
    virtual void UpdateExclusions(const Perk& selected, Picker& picker);
    /// Perks sharing a tag with the chosen one weigh twice their own odds.
    void UpdateOdds(const Perk& selected, Picker& picker) const;
    void UpdateTags(const Perk& perk);

    const std::set<int32_t>& identExclusionList() const { return m_excluded; }
    int32_t TagCount(const std::string& tag) const { return m_tags[tag]; }
    /// Whether the table has a block group of that name.
    bool HasBlockGroup(const std::string& block) const { return m_byBlock.contains(block); }

private:
    using PerksByKey = std::map<std::string, std::vector<const Perk*>>;

    std::set<int32_t> m_excluded;
    /// The table's perks by family, by block group and by tag, in table order; a perk listing an entry twice
    /// stands twice under it.
    PerksByKey m_byFamily;
    PerksByKey m_byBlock;
    PerksByKey m_byTag;
    korvun::engine::CountSet<std::string> m_tags;
    std::vector<const Staff*> m_staff;
};

} // namespace korvun::game
