/*
 * Lays the initiatives of one tab out on the hex grid and keeps the tiles in step with prices,
 * padlocks and the tutorial. `InitGrid` has to run before tiles exist; until then `LoadTaxonomy`
 * just remembers the tab. `ShuffleTechs` works on the initiatives themselves, moving them between
 * hexes of the same tab while the prerequisite pattern stays in place.
 */
#include "game/initiatives/TechCard.h"

#include "game/world/LaunchQueries.h"
#include "game/world/WorldController.h"

#include "foundation/core/Log.h"
#include "foundation/core/Rand.h"

#include <map>

namespace korvun::ui {

using korvun::engine::Log;

namespace {

// A null entry becomes -1 to keep its place in the list, and the lookup in `ShuffleTechs` turns it
// back into null.
std::vector<int32_t> Locations(const std::vector<game::Tech*>& required)
{
    std::vector<int32_t> out;
    out.reserve(required.size());
    for (const game::Tech* tech : required)
        out.push_back(tech != nullptr ? tech->grid_location : -1);
    return out;
}

} // namespace

void TechCard::InitGrid(float width, float height)
{
    // The selection points into the old grid, so it has to go before that grid is destroyed.
    selectedHex = nullptr;
    m_grid = std::make_unique<HexGrid>(width, height, hexScale);
    // The reload is forced because the tab asked for is the current one, which would otherwise
    // return early.
    LoadTaxonomy(currentTab, true);
}

float TechCard::DisabledAlpha(const Tech& tech) const
{
    const bool versus = world != nullptr && world->launchdata && game::launch_queries::IsVersus(*world->launchdata);
    return versus && tech.tab_classification == Tab::Multiplayer ? 0.85f : 0.35f;
}

void TechCard::LoadTaxonomy(Tab tab, bool forcereload)
{
    if (m_grid == nullptr) {
        currentTab = tab;
        return;
    }
    if (tab == currentTab && !forcereload) return;
    ComputeAllDependencies();
    // The selection survives a reload if its initiative belongs to the tab being shown.
    if (selectedHex != nullptr && (selectedHex->tech == nullptr || selectedHex->tech->tab_classification != tab)) {
        selectedHex->selected = false;
        selectedHex = nullptr;
    }
    currentTab = tab;
    // Empties the tiles from `from` up to but not including `to`.
    const auto clear = [this](int32_t from, int32_t to) {
        for (int32_t i = from; i < to; ++i)
            (*m_grid)[i].InitWith(nullptr, false, 0.0f);
    };
    // Holds the last filled location, so the gap before the next initiative can be emptied. With
    // initiatives at 0 and 3, tiles 1 and 2 are cleared. This relies on the tab's list running in
    // rising order of location.
    int32_t placed = -1;
    for (Tech* tech : GetTab(tab).techs) {
        const int32_t l = tech->grid_location;
        if (l < 0 || l > HexGrid::numHexes - 1) {
            Log::Warning("Skipping hex with ident '{0}' on tab '{1}'. The grid_location {2} is out-of-bounds of "
                         "maximum index {3}.",
                tech->ident, std::string(TabName(tab)), l, HexGrid::numHexes - 1);
            continue;
        }
        const bool affordable = CanAfford(*tech);
        // The padlock is set on the initiative itself, so `PurchaseRefusal` sees it too and not
        // just the tile.
        if (tutorialEnabled && !m_tutorialUnlocked.contains(tech->ident)) tech->padlock = true;
        (*m_grid)[l].InitWith(tech, affordable, DisabledAlpha(*tech));
        clear(placed + 1, l);
        placed = l;
    }
    clear(placed + 1, HexGrid::numHexes);
    // A separate pass, started once the tiles have been filled or emptied.
    for (HexTile& tile : m_grid->tiles())
        tile.Dependencies();
}

void TechCard::TutorialUnlock(Tech& tech)
{
    // Remembered by ident, so that a later `LoadTaxonomy` does not put the padlock back.
    m_tutorialUnlocked.insert(tech.ident);
    tech.padlock = false;
    if (HexTile* hex = GetHexTileByTech(tech.ident)) hex->InitWith(&tech, true, DisabledAlpha(tech));
}

void TechCard::ForceReloadTechUI(Tech& tech)
{
    if (HexTile* hex = GetHexTileByTech(tech.ident)) hex->Reload(CanAfford(tech), DisabledAlpha(tech));
}

// Finds initiatives on the loaded tab; for one on another tab, or before the grid exists, the
// answer is null.
HexTile* TechCard::GetHexTileByTech(std::string_view ident) const
{
    if (m_grid == nullptr) return nullptr;
    for (HexTile& tile : m_grid->tiles())
        if (tile.tech != nullptr && tile.tech->ident == ident) return &tile;
    return nullptr;
}

void TechCard::ShuffleTechs()
{
    // A seed of -1 means none was given. The drawn one is stored, so it can be read back to repeat
    // the same layout.
    if (shuffleSeed == -1) shuffleSeed = korvun::engine::Rand::Int(0, 10000000);
    korvun::engine::Rand draw(shuffleSeed);
    for (TechTab& tab : tabs) {
        std::vector<Tech*>& techs = tab.techs;
        // The prerequisite pattern belongs to the hexes: recorded by location before anything moves.
        std::map<int32_t, std::pair<std::vector<int32_t>, std::vector<int32_t>>> pattern;
        for (const Tech* tech : techs)
            pattern[tech->grid_location]
                = { Locations(tech->required_initiatives_and_techs), Locations(tech->required_initiatives_or_techs) };
        for (size_t i = techs.size(); i-- > 1;) {
            const auto j = static_cast<size_t>(draw.RandomInt(0, static_cast<int32_t>(i)));
            // Swapping first the locations and then the pointers leaves each list slot with its
            // old location. The list thus keeps the order `LoadTaxonomy` relies on.
            std::swap(techs[i]->grid_location, techs[j]->grid_location);
            std::swap(techs[i], techs[j]);
        }
        const auto at = [&techs](int32_t location) -> Tech* {
            if (location < 0) return nullptr;
            for (Tech* tech : techs)
                if (tech->grid_location == location) return tech;
            return nullptr;
        };
        for (Tech* tech : techs) {
            // Looks up the pattern of the hex the initiative now stands on. If hex 4 required hex
            // 2 before, whatever landed on 4 now requires whatever landed on 2.
            const auto& [andLocations, orLocations] = pattern[tech->grid_location];
            std::vector<Tech*> resolvedAnd, resolvedOr;
            for (const int32_t location : andLocations)
                resolvedAnd.push_back(at(location));
            for (const int32_t location : orLocations)
                resolvedOr.push_back(at(location));
            tech->LoadDependencies(resolvedAnd, resolvedOr);
        }
    }
    ComputeAllDependencies();
}

} // namespace korvun::ui
