#pragma once

#include "game/app/progress/Unlockable.h"

#include "eng/core/Math.h"
#include "foundation/core/DynBitSet.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace korvun::engine {
class IRand;
}

namespace korvun::game {

class StaffCategory;

/// One of the 48 advisors a player may take into a game, and the fixed roster of all of them. The launch
/// description keeps the chosen advisors as a bit set of ordinals; games started with each advisor are counted
/// in the cloud statistics under "staff_" + ordinal + "_started". Entries are referred to by pointer.
class Staff : public korvun::engine::DynBitSet::IOrdinal {
public:
    Staff(int32_t ordinal, Unlockable unlockable, std::string name, std::string description, std::string image,
        int32_t cost);

    /// Every advisor, category by category in table order, each in its category's display order.
    static std::vector<const Staff*> All();
    static int32_t Count();
    /// None, with a warning, for an ordinal no advisor has.
    static const Staff* FindByOrdinal(int32_t ordinal);
    static const StaffCategory* FindCategory(const Staff* staff);
    static eng::Color GetColor(const Staff& staff);
    static std::vector<const StaffCategory*> GetStaffCategories(int32_t ident);
    static std::span<const StaffCategory* const> GetAllStaffCategories();
    /// One advisor drawn uniformly among every category of that slot; none when no category has it.
    static const Staff* GetRandomStaff(int32_t index, korvun::engine::IRand& rng);
    /// Per category, the advisor with the most games started (the earlier on a tie).
    static std::vector<const Staff*> MostUsedStaffPerCategory();

    /// The localised description, followed by the cost when the advisor costs money.
    std::string GetLocalisedDescription() const;
    int32_t gamesStarted() const;
    void SetGamesStarted(int32_t value) const;
    std::string ToString() const { return name; }
    int32_t GetOrdinal() const override { return ordinal; }

    int32_t ordinal;
    Unlockable unlockable;
    std::string name;
    std::string description;
    std::string image;
    int32_t cost;
};

/// A group of advisors sharing one slot of the advisor screens and one colour.
class StaffCategory {
public:
    enum class CategoryType : int32_t { NORMAL = 0, TARVEN = 1 };

    eng::Color color;
    std::vector<const Staff*> staff;
    int32_t visualIndex = 0;
    CategoryType ident = CategoryType::NORMAL;
};

} // namespace korvun::game
