/*
 * Shows the player's lifetime records in a recycling list behind three tabs. Build creates the
 * tabs, the list and the two row templates, then makes the panel the list's data source. On
 * enabling, InitStats turns the settings and the game tables into row bundles and files them in
 * statDictionary under their display mode. The list then asks the panel for the number of rows,
 * their sizes and their cells, which come from the bundles filed under currentDisplayMode. The
 * column count and the title indent are measured from the row template before the bundles are
 * made, so a changed column count calls for new bundles.
 */
#include "game/menus/MenuHighScoreStats3d.h"

#include "game/menus/ListStatItem.h"
#include "game/menus/MenuWidgets.h"

#include "game/app/perks/Perk.h"
#include "game/app/settings/CloudSettings.h"
#include "game/app/tables/Launcher.h"
#include "game/app/tables/Partner.h"
#include "game/app/tables/Staff.h"
#include "game/view/SpriteGenerator.h"

#include "foundation/core/Log.h"
#include "foundation/data/Locale.h"

#include "eng/core/Entity.h"
#include "eng/ui/Button.h"
#include "eng/ui/Label.h"
#include "eng/ui/LayoutGroup.h"
#include "eng/ui/ScrollRect.h"
#include "eng/ui/UiRect.h"

#include <array>
#include <cmath>
#include <string_view>
#include <utility>
#include <vector>

namespace korvun::game {

using korvun::engine::Locale;
using korvun::engine::Log;

namespace {

using Counter = int32_t CloudSettings::*;
using Amount = float CloudSettings::*;

/// The most hired advisor of each category, leaving out the categories none of whose advisors was ever hired: an
/// advisor never taken into a game is nobody's favourite.
std::vector<const Staff*> FavouriteStaff()
{
    // The table may hand back null entries, so the filter tests the pointer before it reads
    // gamesStarted. What is left can be dereferenced, but the vector itself may be empty, a case
    // InitStats handles with a row of its own.
    std::vector<const Staff*> favourites = Staff::MostUsedStaffPerCategory();
    std::erase_if(favourites, [](const Staff* member) { return member == nullptr || member->gamesStarted() <= 0; });
    return favourites;
}

// Captures which field to read, not its value: the settings are looked up again at each call of
// the returned function, so a row drawn later shows the count of that moment. The counter must not
// be null, because it is dereferenced unchecked.
SimpleStatBundle::StatValue CountOf(Counter counter)
{
    return [counter] { return Locale::Number(CloudSettings::Current().*counter, false); };
}

// The same late reading as CountOf, for the float fields. The two pointer types are distinct, so
// an amount cannot be put in a CountRow table.
SimpleStatBundle::StatValue MoneyOf(Amount amount)
{
    return [amount] { return Locale::Money(CloudSettings::Current().*amount, 0); };
}

// Pairs a row's title with the settings field it reads. In the campaign table a null counter marks
// the place of the money row, so a loop over that table has to test it before calling CountOf.
struct CountRow {
    const char* title;
    Counter counter;
};

/// The all-games view's value rows, in order: each a lifetime count.
constexpr std::array<CountRow, 16> kMainCounts { {
    { "Total Turns Played", &CloudSettings::turns_played },
    { "Peace Deals Signed", &CloudSettings::peace_deals_total },
    { "Zones Stabilised", &CloudSettings::zones_stabilised },
    { "Service Initiatives Rolled Out", &CloudSettings::service_initiatives_rolled_out },
    { "Job Initiatives Rolled Out", &CloudSettings::job_initiatives_rolled_out },
    { "Roads Built", &CloudSettings::roads_built },
    { "Elections Held", &CloudSettings::elections_held },
    { "Anti-Corruption Teams Formed", &CloudSettings::anti_corruption_team_count },
    { "Decisions Responded To", &CloudSettings::decisions_made },
    { "Soldier Units Deployed", &CloudSettings::soldiers_deployed },
    { "Garrisons Built", &CloudSettings::garrisons_built },
    { "Total Insurgents Killed", &CloudSettings::insurgents_killed },
    { "Airstrikes Called In", &CloudSettings::airstrikes_called },
    { "Insurgent Camps Destroyed", &CloudSettings::insurgent_camps_destroyed },
    { "Standard Challenges Completed", &CloudSettings::challenges_won_normal },
    { "Brutal Challenges Completed", &CloudSettings::challenges_won_brutal },
} };

} // namespace

// Makes the entity first and fills the component's handles afterwards. The templates have to exist
// before the panel is enabled, since InitStats measures them and returns early without the row
// template.
MenuHighScoreStats3d& MenuHighScoreStats3d::Build(
    eng::Transform& parent, eng::Vector2 anchorMin, eng::Vector2 anchorMax)
{
    eng::UiRect& rect = AddRect(parent, "Statistics", anchorMin, anchorMax);
    MenuHighScoreStats3d& panel = rect.GetEntity().Add<MenuHighScoreStats3d>();
    eng::Transform& root = rect.GetTransform();
    struct Tab {
        const char* caption;
        void (MenuHighScoreStats3d::*show)();
    };
    static constexpr std::array<Tab, 3> kTabs { { { "All Games", &MenuHighScoreStats3d::ShowMain },
        { "Campaign", &MenuHighScoreStats3d::ShowCampaign }, { "Maps", &MenuHighScoreStats3d::ShowMap } } };
    // Spreads the tabs by a fixed step of 0.19 from 0.1, giving horizontal anchors of 0.1, 0.29
    // and 0.48 for the three. A further tab in kTabs would land at 0.67 with no change here.
    for (size_t i = 0; i < kTabs.size(); ++i) {
        eng::Button& tab = AddButton(root, kTabs[i].caption, Locale::Text(kTabs[i].caption),
            { 0.1f + 0.19f * static_cast<float>(i), 0.95f }, { 200, 44 }, 20);
        // The member pointer is copied into the closure because the loop moves on, while the panel
        // is held by reference. The panel keeps the connection in m_clicks beside the data the
        // click works on.
        panel.m_clicks.push_back(tab.onClick.Connect([&panel, show = kTabs[i].show] { (panel.*show)(); }));
    }
    eng::RecyclingScrollList& shown = AddScrollList(root, "Statistics List", { 0, 0 }, { 1, 0.89f });
    panel.list = &shown;
    panel.listRect = shown.GetEntity().Get<eng::UiRect>();
    panel.tooltipParent = &rect;
    eng::Transform& content = shown.scrollRect->content->GetTransform();
    const float width = 1100.0f;
    panel.listStatItem = &ListStatItem::Build(content, width);
    panel.listStatItemMap = &ListStatItemMap::Build(content, width);
    shown.SetDataSource(&panel);
    // Runs once the list handle is set, so that OnCreated finds the list and can register the
    // panel with it.
    panel.OnCreated();
    return panel;
}

// Can run again without harm to the icon processor, which is made only when absent. Clearing
// generated makes the next OnEnabled count as the first one, and storing the current language
// gives that call something to compare with.
void MenuHighScoreStats3d::OnCreated()
{
    Script::OnCreated();
    if (!iconProcessor) iconProcessor.emplace();
    if (eng::RecyclingScrollList* shown = list.Get()) shown->SetDataSource(this);
    generated = false;
    localizedLanguage = Locale::CurrentLanguage().ident;
}

// Both GetColumnCount and GetValueIndent measure from this width, so they agree on the same
// layout. Without a list rectangle it gives 0; with one that has no size yet it gives 1280 * 0.9 =
// 1152.
float MenuHighScoreStats3d::ListWidth() const
{
    const eng::UiRect* area = listRect.Get();
    if (area == nullptr) return 0.0f;
    const float laidOut = area->Size().x;
    // Before the first layout the rectangle has no size: the desktop reference width stands in.
    return laidOut > 0.0f ? laidOut : 1280.0f * 0.9f;
}

// Counts the grid columns that fit beside the row's fixed part, which is the row width less the
// grid space. For example, with a list of 1152, a fixed part of 100, cells of 90 and a spacing of
// 10, 1152 - 100 - 10 leaves 1042, a column takes 100, and 10 columns fit. A template without its
// grid or rectangles gives 1.
int32_t MenuHighScoreStats3d::GetColumnCount() const
{
    const ListStatItem* row = listStatItem.Get();
    const eng::GridLayoutGroup* grid = row != nullptr ? row->grid.Get() : nullptr;
    const eng::UiRect* rowRect = row != nullptr ? row->rectArea.Get() : nullptr;
    const eng::UiRect* space = row != nullptr ? row->gridSpace.Get() : nullptr;
    if (grid == nullptr || rowRect == nullptr || space == nullptr) return 1;
    const auto available = static_cast<int32_t>(
        std::floor(ListWidth() - (rowRect->SizeDelta().x - space->SizeDelta().x) - grid->spacing.x));
    // One column takes its cell and one gap. The sum must not be zero, as it is the divisor below.
    const float step = grid->cellSize.x + grid->spacing.x;
    // The layout must leave room for one column at least.
    return std::max(1, static_cast<int32_t>(std::floor(static_cast<float>(available) / step)));
}

// Returns the width left over once the whole columns are placed: with the 1042 and 100 from the
// GetColumnCount example, 42. The available width must be worked out exactly as there, or the
// titles would be widened by an amount that does not match the grid.
float MenuHighScoreStats3d::GetValueIndent() const
{
    const ListStatItem* row = listStatItem.Get();
    const eng::GridLayoutGroup* grid = row != nullptr ? row->grid.Get() : nullptr;
    const eng::UiRect* rowRect = row != nullptr ? row->rectArea.Get() : nullptr;
    const eng::UiRect* space = row != nullptr ? row->gridSpace.Get() : nullptr;
    if (grid == nullptr || rowRect == nullptr || space == nullptr) return 0.0f;
    const auto available = static_cast<int32_t>(
        std::floor(ListWidth() - (rowRect->SizeDelta().x - space->SizeDelta().x) - grid->spacing.x));
    return std::fmod(static_cast<float>(available), grid->cellSize.x + grid->spacing.x);
}

// Stores both measurements together, so that the column count given to the bundles and the indent
// used by WidenTitle come from the same width.
void MenuHighScoreStats3d::RefreshOffsets()
{
    columnCount = GetColumnCount();
    valueOffset = GetValueIndent();
}

// Rebuilds the three row lists from scratch and then files them by display mode. The order of the
// push_back calls is the order of the rows on screen. When the row template or the icon processor
// is absent it stops with the lists empty and the dictionary untouched; OnEnabled has already
// cleared the dictionary, so the views then report no rows.
void MenuHighScoreStats3d::InitStats()
{
    mainStats.clear();
    campaignStats.clear();
    mapStats.clear();
    // Must come before the first bundle, because the governor, staff and perk bundles are
    // constructed with columnCount.
    RefreshOffsets();
    const ListStatItem* rowPattern = listStatItem.Get();
    if (rowPattern == nullptr || !iconProcessor) return;
    const ListStatItem& row = *rowPattern;

    mainStats.push_back(std::make_unique<GovernorStatBundle>(
        "Favourite Governors", Partner::OrderedByHighestPlayed(false, nullptr), false, nullptr, row, columnCount));
    // Before any advisor was hired the row says so, rather than showing an empty grid.
    std::vector<const Staff*> favourites = FavouriteStaff();
    // Testing the list here keeps the move below in the branch where there is something to show.
    if (favourites.empty())
        mainStats.push_back(std::make_unique<SimpleStatBundle>(
            "Favourite Staff", [] { return Locale::Text("None"); }, row));
    else
        mainStats.push_back(
            std::make_unique<StaffStatBundle>("Favourite Staff", std::move(favourites), row, columnCount));
    mainStats.push_back(std::make_unique<SimpleStatBundle>("Games Won", CountOf(&CloudSettings::games_won), row));
    mainStats.push_back(
        std::make_unique<SimpleStatBundle>("Total Money Spent", MoneyOf(&CloudSettings::total_money_spent), row));
    for (const CountRow& count : kMainCounts)
        mainStats.push_back(std::make_unique<SimpleStatBundle>(count.title, CountOf(count.counter), row));
    mainStats.push_back(std::make_unique<StaffStatBundle>("Advisors Unlocked", Staff::All(), row, columnCount));

    campaignStats.push_back(std::make_unique<GovernorStatBundle>(
        "Favourite Governors", Partner::OrderedByHighestPlayed(true, nullptr), true, nullptr, row, columnCount));
    // The null entry holds second place for the campaign's money total, which is a float field and
    // so does not fit a CountRow. Moving that entry moves the money row; its title is not read.
    static constexpr std::array<CountRow, 7> kCampaignCounts { {
        { "Campaigns Won", &CloudSettings::campaigns_won },
        { "", nullptr },
        { "Best Campaign Time", &CloudSettings::best_campaign_time },
        { "Campaign Regions Stabilised", &CloudSettings::campaign_regions_stabilised },
        { "Refugee Groups Accepted", &CloudSettings::refugee_groups_accepted },
        { "Aid Programs Accepted", &CloudSettings::aid_programs_accepted },
        { "Insurgents Run Over by Tanks", &CloudSettings::insurgents_run_over_by_tanks },
    } };
    for (const CountRow& count : kCampaignCounts) {
        // Has to be tested before CountOf, which would otherwise return a function that
        // dereferences a null member pointer when the row is drawn.
        if (count.counter == nullptr)
            campaignStats.push_back(std::make_unique<SimpleStatBundle>(
                "Total Money Spent", MoneyOf(&CloudSettings::total_campaign_money_spent), row));
        else
            campaignStats.push_back(std::make_unique<SimpleStatBundle>(count.title, CountOf(count.counter), row));
    }
    campaignStats.push_back(std::make_unique<SimpleStatBundle>(
        "Money Lost to 'Creative Accountants'", MoneyOf(&CloudSettings::money_lost_to_accountants), row));
    static constexpr std::array<PerkType, 2> kPlayerTypes { PerkType::PLAYER_MAJOR, PerkType::PLAYER_MINOR };
    static constexpr std::array<PerkType, 2> kMapTypes { PerkType::MAP_MAJOR, PerkType::MAP_MINOR };
    static constexpr std::array<PerkType, 1> kRebelTypes { PerkType::REBEL };
    static const std::array<std::string, 1> kNarrowed { "significantconcern" };
    campaignStats.push_back(std::make_unique<PerkStatBundle>(
        "Player Tactics Discovered", Perk::GetPlayedPerks(true, kPlayerTypes, {}), row, columnCount, *iconProcessor));
    // The map features are the one perk row that passes kNarrowed; the player and insurgent rows
    // leave that argument empty.
    campaignStats.push_back(std::make_unique<PerkStatBundle>(
        "Map Features Discovered", Perk::GetPlayedPerks(true, kMapTypes, kNarrowed), row, columnCount, *iconProcessor));
    campaignStats.push_back(std::make_unique<PerkStatBundle>(
        "Insurgent Tactics Discovered", Perk::GetPlayedPerks(true, kRebelTypes, {}), row, columnCount, *iconProcessor));

    // Maps keep the order of the launcher table, and null entries are skipped because AddMapStats
    // takes a reference.
    for (const Launcher* map : Launcher::All())
        if (map != nullptr) AddMapStats(*map);

    // The dictionary receives copies of the vectors, but the bundles inside are shared, so an
    // expanded flag changed through one is seen through the other. A row pushed to mainStats after
    // this point would not appear in the view.
    statDictionary.clear();
    statDictionary[DisplayMode::All] = mainStats;
    statDictionary[DisplayMode::Campaign] = campaignStats;
    statDictionary[DisplayMode::Map] = mapStats;
}

// Gathers one map's inner rows and wraps them in a single bundle that can open and close. If
// either template is missing, the map gets no row.
void MenuHighScoreStats3d::AddMapStats(const Launcher& launcher)
{
    const ListStatItem* rowPattern = listStatItem.Get();
    const ListStatItemMap* mapPattern = listStatItemMap.Get();
    if (rowPattern == nullptr || mapPattern == nullptr) return;
    // The closures below keep this pointer and call it when a row is drawn, so the launcher has to
    // outlive the rows.
    const Launcher* map = &launcher;
    std::vector<std::unique_ptr<StatBundle>> rows;
    // The inner grid uses the map template's fixed column count instead of the measured
    // columnCount, which applies to the full-width rows.
    rows.push_back(std::make_unique<GovernorStatBundle>("Favourite Governors",
        Partner::OrderedByHighestPlayed(false, map), false, map, *rowPattern, ListStatItemMap::kInnerColumns));
    rows.push_back(std::make_unique<SimpleStatBundle>(
        "Games Won", [map] { return Locale::Number(map->gamesWon(), false); }, *rowPattern));
    rows.push_back(std::make_unique<SimpleStatBundle>(
        "Games Played", [map] { return Locale::Number(map->gamesStarted(), false); }, *rowPattern));
    mapStats.push_back(std::make_unique<MapStatBundle>(launcher.region_name, launcher, std::move(rows), *mapPattern));
}

// Builds the rows on the first enabling, and from the second on rebuilds them as well because
// generated is then true, so that orderings such as the favourite governors follow the games
// played since.
void MenuHighScoreStats3d::OnEnabled()
{
    Script::OnEnabled();
    // The width may have changed while the panel was off; a different column count makes the
    // existing grid bundles out of date.
    if (GetColumnCount() != columnCount || generated || statDictionary.empty()) {
        statDictionary.clear();
        InitStats();
    }
    const std::string language = Locale::CurrentLanguage().ident;
    const bool relocalise = language != localizedLanguage || generated;
    if (relocalise) {
        Log::Info("The language was changed. Rows are force updating.");
        localizedLanguage = language;
    }
    // The first enabling is the list's own first load.
    if (eng::RecyclingScrollList* shown = list.Get(); shown != nullptr && (relocalise || !generated)) {
        // Old cells are dropped before the reload, so that the list is filled from the new
        // bundles.
        shown->ClearAll();
        shown->ReloadData(0.0f);
    }
    // Set last, because the tests above still need to know whether this was the first enabling.
    generated = true;
}

// Works from the template's width and not from the cell's own, so a recycled cell does not grow at
// each reuse: a template title of 400 with an indent of 42 gives 442 however often the cell comes
// back. The height stays the cell's own.
void MenuHighScoreStats3d::WidenTitle(ListStatItem& cell) const
{
    const ListStatItem* rowPattern = listStatItem.Get();
    const eng::Label* patternTitle = rowPattern != nullptr ? rowPattern->statTitle.Get() : nullptr;
    const eng::UiRect* patternRect = patternTitle != nullptr ? patternTitle->GetEntity().Get<eng::UiRect>() : nullptr;
    eng::Label* title = cell.statTitle.Get();
    eng::UiRect* titleRect = title != nullptr ? title->GetEntity().Get<eng::UiRect>() : nullptr;
    if (patternRect == nullptr || titleRect == nullptr) return;
    titleRect->SetSizeDelta({ patternRect->SizeDelta().x + valueOffset, titleRect->SizeDelta().y });
}

// The mode has to change before the reload, since the panel's answers to the list depend on it.
// The reload starts at position 0 because the old scroll position belonged to other rows.
void MenuHighScoreStats3d::Show(DisplayMode mode)
{
    currentDisplayMode = mode;
    if (eng::RecyclingScrollList* shown = list.Get()) {
        shown->ClearAll();
        shown->ReloadData(0.0f);
    }
}

void MenuHighScoreStats3d::ShowMain()
{
    Show(DisplayMode::All);
}

void MenuHighScoreStats3d::ShowMap()
{
    Show(DisplayMode::Map);
}

void MenuHighScoreStats3d::ShowCampaign()
{
    Show(DisplayMode::Campaign);
}

// Uses find and not the index operator, which would insert an empty list and make statDictionary
// look filled to OnEnabled. The pointer leads into the dictionary and holds until that entry is
// cleared.
MenuHighScoreStats3d::StatList* MenuHighScoreStats3d::CurrentList()
{
    const auto found = statDictionary.find(currentDisplayMode);
    return found != statDictionary.end() ? &found->second : nullptr;
}

// Tells a missing view from an empty one: a missing view is logged, while an empty list gives 0
// silently.
int32_t MenuHighScoreStats3d::GetNumberOfCells(eng::RecyclingScrollList&)
{
    const StatList* rows = CurrentList();
    if (rows == nullptr) {
        Log::Error("Display Mode hasn't been accounted for. Cannot get number of cells");
        return 0;
    }
    return static_cast<int32_t>(rows->size());
}

// Leaves the size to the bundle, since an opened map and a single value do not need the same room.
// An index out of range gives 0.
float MenuHighScoreStats3d::GetCellViewSize(eng::RecyclingScrollList&, int32_t dataIndex)
{
    const StatList* rows = CurrentList();
    if (rows == nullptr) {
        Log::Error("Display Mode hasn't been accounted for. Cannot get cell size");
        return 0.0f;
    }
    if (dataIndex < 0 || static_cast<size_t>(dataIndex) >= rows->size()) return 0.0f;
    return (*rows)[static_cast<size_t>(dataIndex)]->GetCellViewSize();
}

// Takes a cell for the row's kind from the list, resets what an earlier row may have left on it,
// and fills it from the bundle. Null is returned for an unknown view, a bad index, a missing
// template or a cell of the wrong type.
eng::CellView* MenuHighScoreStats3d::GetCellView(eng::RecyclingScrollList& shown, int32_t dataIndex, int32_t)
{
    StatList* rows = CurrentList();
    if (rows == nullptr || dataIndex < 0 || static_cast<size_t>(dataIndex) >= rows->size()) {
        Log::Error("No stat item was created");
        return nullptr;
    }
    StatBundle& stat = *(*rows)[static_cast<size_t>(dataIndex)];
    ListStatItem* cell = nullptr;
    if (currentDisplayMode == DisplayMode::Map && stat.bundleType == StatBundle::Type::Map) {
        ListStatItemMap* pattern = listStatItemMap.Get();
        if (pattern == nullptr) return nullptr;
        auto* mapCell = dynamic_cast<ListStatItemMap*>(shown.GetCellView(*pattern));
        if (mapCell == nullptr) return nullptr;
        // Keeps at most one map open: with maps A, B and C, a call for B clears the flags of A and
        // C. The callback is replaced at each use of the cell, so that it speaks for the row now
        // shown.
        mapCell->onExpand = [this, rows, mapped = dynamic_cast<MapStatBundle*>(&stat)](bool expanded, bool manual) {
            for (const auto& other : *rows)
                if (auto* otherMap = dynamic_cast<MapStatBundle*>(other.get());
                    otherMap != nullptr && otherMap != mapped)
                    otherMap->expanded = false;
            // An opening that did not come from the player ends here. Reloading for it would ask
            // for the cells again while GetCellView is still preparing one.
            if (expanded && !manual) return;
            if (eng::RecyclingScrollList* reloaded = list.Get()) {
                // The position is read before the reload and handed back to it, so the list does
                // not jump away from the map the player touched.
                const float at = reloaded->NormalizedScrollPosition();
                reloaded->ReloadData(at);
            }
        };
        // A recycled cell takes its new row before it opens or closes, so the flag goes to that row's description.
        auto* mapped = dynamic_cast<MapStatBundle*>(&stat);
        mapCell->stat = mapped;
        if (mapped != nullptr && mapped->expanded)
            mapCell->Expand();
        else
            mapCell->Close();
        cell = mapCell;
    } else {
        ListStatItem* pattern = listStatItem.Get();
        if (pattern == nullptr) return nullptr;
        cell = dynamic_cast<ListStatItem*>(shown.GetCellView(*pattern));
        if (cell == nullptr) return nullptr;
    }
    // Set on each cell handed out, because a recycled one may carry the column count of an earlier
    // width.
    if (eng::GridLayoutGroup* tiles = cell->grid.Get()) tiles->constraintCount = columnCount;
    // Map rows come from another template, so the indent measured on the plain row does not apply
    // to them.
    if (stat.bundleType != StatBundle::Type::Map) WidenTitle(*cell);
    cell->InitWith(stat, tooltipParent.Get(), sprites, dataIndex != 0);
    return cell;
}

} // namespace korvun::game
