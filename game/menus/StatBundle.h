#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace korvun::game {

class Launcher;
class ListStatItem;
class ListStatItemMap;
class Partner;
class Perk;
class PerkIconProcessor;
class Staff;

/// The description of one row of a statistics list: its title, how to produce its value when the row is drawn,
/// and how tall its row is. The kinds below add the entries of grid rows and the rows inside a map row.
class StatBundle {
public:
    enum class Type : int32_t { Standard = 0, GovernorGrid = 1, PerkGrid = 2, StaffGrid = 3, Map = 4 };
    using StatValue = std::function<std::string()>;

    StatBundle(std::string title, StatValue value, Type type);
    StatBundle(std::string title, Type type);
    StatBundle(const StatBundle&) = delete;
    StatBundle& operator=(const StatBundle&) = delete;
    virtual ~StatBundle() = default;

    /// The function's answer, or the empty text without one.
    std::string value() const;
    /// The row's height; a kind that does not say logs and answers 0.
    virtual float GetCellViewSize() const;

    std::string statTitle; ///< An English key, localised when shown.
    StatValue stat;
    Type bundleType = Type::Standard;
};

/// A title and one value, as tall as the template row.
class SimpleStatBundle final : public StatBundle {
public:
    SimpleStatBundle(std::string title, StatValue value, const ListStatItem& templateRow);
    float GetCellViewSize() const override { return templateHeight; }

    float templateHeight = 0.0f;
};

/// The height of a grid of `count` entries: whole lines of `columns` cells.
float GridHeight(size_t count, float cellSize, float columns);

class GovernorStatBundle final : public StatBundle {
public:
    GovernorStatBundle(std::string title, std::vector<const Partner*> shown, bool campaign, const Launcher* map,
        const ListStatItem& templateRow, int32_t columnCount);
    float GetCellViewSize() const override { return GridHeight(governors.size(), cellSize, columns); }

    std::vector<const Partner*> governors;
    bool isCampaign = false;
    float cellSize = 0.0f;
    float columns = 1.0f;
    const Launcher* launcher = nullptr; ///< Counts games on this map only; none for all maps.
};

class StaffStatBundle final : public StatBundle {
public:
    StaffStatBundle(
        std::string title, std::vector<const Staff*> shown, const ListStatItem& templateRow, int32_t columnCount);
    float GetCellViewSize() const override { return GridHeight(staff.size(), cellSize, columns); }

    std::vector<const Staff*> staff;
    float cellSize = 0.0f;
    float columns = 1.0f;
};

class PerkStatBundle final : public StatBundle {
public:
    PerkStatBundle(std::string title, std::vector<const Perk*> shown, const ListStatItem& templateRow,
        int32_t columnCount, PerkIconProcessor& processor);
    float GetCellViewSize() const override { return GridHeight(perks.size(), cellSize, columns); }

    std::vector<const Perk*> perks; ///< A missing entry is a perk not yet discovered.
    float cellSize = 0.0f;
    float columns = 1.0f;
    PerkIconProcessor* iconProcessor = nullptr;
};

/// One official map's row, which opens to show rows of its own; it keeps its opened flag and heights between
/// draws, so a recycled cell shows it as the player left it.
class MapStatBundle final : public StatBundle {
public:
    MapStatBundle(std::string title, const Launcher& map, std::vector<std::unique_ptr<StatBundle>> rows,
        const ListStatItemMap& templateRow);
    float GetCellViewSize() const override { return expanded ? cachedHeight[1] : cachedHeight[0]; }
    void CacheExpandedHeight(float height) { cachedHeight[1] = height; }

    const Launcher* map = nullptr;
    std::vector<std::unique_ptr<StatBundle>> statBundles;
    bool expanded = false;
    std::array<float, 2> cachedHeight { 0.0f, 0.0f }; ///< Closed, opened.
};

} // namespace korvun::game
