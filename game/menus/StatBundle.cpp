/*
 * Builds the row descriptions of a statistics list and derives each row's height from a template
 * row, so a height can be asked for without drawing the row. The grid kinds multiply a cell height
 * by their number of lines, while a map row switches between a closed and an opened height. Sizes
 * are copied out of the template, but entries, maps and the icon processor are held as plain
 * pointers and must outlive the bundle.
 */
#include "game/menus/StatBundle.h"

#include "game/menus/ListStatItem.h"

#include "foundation/core/Log.h"

#include "eng/ui/LayoutGroup.h"
#include "eng/ui/UiRect.h"

#include <cmath>
#include <utility>

namespace korvun::game {

using korvun::engine::Log;

namespace {

float TemplateHeight(const ListStatItem& row)
{
    const eng::UiRect* rect = row.rectArea.Get();
    return rect != nullptr ? rect->SizeDelta().y : 0.0f;
}

float TemplateCellHeight(const ListStatItem& row)
{
    const eng::GridLayoutGroup* grid = row.grid.Get();
    // The spacing is counted with every line, the last one too: cells of 40 with a spacing of 5
    // give 45 a line and 90 for two lines.
    return grid != nullptr ? grid->cellSize.y + grid->spacing.y : 0.0f;
}

} // namespace

StatBundle::StatBundle(std::string title, StatValue value, Type type)
    : statTitle(std::move(title))
    , stat(std::move(value))
    , bundleType(type)
{
}

StatBundle::StatBundle(std::string title, Type type)
    : statTitle(std::move(title))
    , bundleType(type)
{
}

std::string StatBundle::value() const
{
    return stat ? stat() : std::string {};
}

float StatBundle::GetCellViewSize() const
{
    Log::Error("No GetCellViewSize method provided for {0}", statTitle);
    return 0.0f;
}

float GridHeight(size_t count, float cellSize, float columns)
{
    if (count == 0 || columns <= 0.0f) return 0.0f;
    // A started line counts in full: 7 entries in 3 columns with cells of 45 give 3 lines, so 135.
    return cellSize * std::ceil(static_cast<float>(count) / columns);
}

SimpleStatBundle::SimpleStatBundle(std::string title, StatValue value, const ListStatItem& templateRow)
    : StatBundle(std::move(title), std::move(value), Type::Standard)
    , templateHeight(TemplateHeight(templateRow))
{
}

GovernorStatBundle::GovernorStatBundle(std::string title, std::vector<const Partner*> shown, bool campaign,
    const Launcher* map, const ListStatItem& templateRow, int32_t columnCount)
    : StatBundle(std::move(title), Type::GovernorGrid)
    , governors(std::move(shown))
    , isCampaign(campaign)
    , cellSize(TemplateCellHeight(templateRow))
    , columns(static_cast<float>(columnCount))
    , launcher(map)
{
}

StaffStatBundle::StaffStatBundle(
    std::string title, std::vector<const Staff*> shown, const ListStatItem& templateRow, int32_t columnCount)
    : StatBundle(std::move(title), Type::StaffGrid)
    , staff(std::move(shown))
    , cellSize(TemplateCellHeight(templateRow))
    , columns(static_cast<float>(columnCount))
{
}

PerkStatBundle::PerkStatBundle(std::string title, std::vector<const Perk*> shown, const ListStatItem& templateRow,
    int32_t columnCount, PerkIconProcessor& processor)
    : StatBundle(std::move(title), Type::PerkGrid)
    , perks(std::move(shown))
    , cellSize(TemplateCellHeight(templateRow))
    , columns(static_cast<float>(columnCount))
    , iconProcessor(&processor)
{
}

// The opened height starts at 0, so an expanded row measures 0 until CacheExpandedHeight has been
// called.
MapStatBundle::MapStatBundle(std::string title, const Launcher& shownMap, std::vector<std::unique_ptr<StatBundle>> rows,
    const ListStatItemMap& templateRow)
    : StatBundle(std::move(title), Type::Map)
    , map(&shownMap)
    , statBundles(std::move(rows))
    , cachedHeight { TemplateHeight(templateRow), 0.0f }
{
}

} // namespace korvun::game
