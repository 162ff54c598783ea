/*
 * Checks the hex grid on which the card shows its initiatives, from the bare geometry up to saved
 * layouts. The first tests build a HexGrid or a HexTile directly. The later ones go through
 * TechCard, where InitGrid creates the grid, LoadTaxonomy fills it with one tab and ShuffleTechs
 * moves initiatives between hexes before any layout. Location numbers tie it together: an
 * initiative's grid_location is the index of its hex, and prerequisites are compared by location
 * too.
 */
#include "game/initiatives/HexGrid.h"
#include "game/initiatives/TechCard.h"
#include "tests/game/initiatives/CardRig.h"

#include "foundation/data/LoadContext.h"
#include "foundation/data/SaveContext.h"
#include "game/world/LaunchQueries.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace korvun::game {
namespace {

using test::CardRig;
using ui::HexGrid;
using ui::HexTile;
using Tab = ui::TechCard::Tab;
using Look = HexTile::Look;

// ---- Geometry and neighbours ----

TEST(HexGridTest, HexesSitWhereTheRectangleLetsThemAndShrinkToItsHeight)
{
    struct Case {
        float width, height;
        int32_t index;
        float x, y, between;
    };
    // Unshrunk, the formula's height is 86.60254 + 519.61524 - 86.60254 - 25 = 494.61524. A height
    // of 600 holds that, so the first three cases keep full size. A height of 300 does not, and
    // everything is scaled by 300 / 494.61524, about 0.6065, which moves hex 10 from x = 375 to
    // about 227.4.
    const float shrink = 300.0f / (86.60254f + 6.0f * 86.60254f - 50.0f * 1.7320508f - 25.0f);
    for (const Case& c : std::vector<Case> {
             { 850.0f, 600.0f, 10, 375.0f, -216.50635f, 86.60254f },
             { 850.0f, 600.0f, 60, 375.0f, 216.50635f, 86.60254f },
             { 850.0f, 600.0f, 16, 0.0f, -86.60254f, 86.60254f },
             { 850.0f, 300.0f, 10, 375.0f * shrink, -216.50635f * shrink, 86.60254f * shrink },
         }) {
        const HexGrid grid(c.width, c.height, 1.0f);
        const HexTile& tile = grid[c.index];
        EXPECT_NEAR(tile.position.x, c.x, 0.01f) << c.index << " in " << c.height;
        EXPECT_NEAR(tile.position.y, c.y, 0.01f) << c.index << " in " << c.height;
        EXPECT_NEAR(tile.connectionLength, c.between, 0.01f);
    }
}

TEST(HexGridTest, EachHexKnowsItsNeighboursInEdgeOrder)
{
    struct Case {
        int32_t index;
        // An entry of -1 means that there is no hex on that side.
        std::array<int32_t, 6> neighbours; // above, upper left, lower left, below, lower right, upper right
    };
    // There are eleven columns, with odd ones half a hex higher. Five full rows take indices 0 to
    // 54; the sixth has hexes in even columns only, so 55 is in column 0, 56 in column 2 and 60 in
    // column 10. That is why hex 45, in column 1, has nothing above it but 55 and 56 at its upper
    // left and upper right.
    for (const Case& c : std::vector<Case> {
             { 0, { 11, -1, -1, -1, -1, 1 } },
             { 1, { 12, 11, 0, -1, 2, 13 } },
             { 45, { -1, 55, 44, 34, 46, 56 } },
             { 54, { 60, 53, 42, 43, -1, -1 } },
             { 55, { -1, -1, -1, 44, 45, -1 } },
             { 60, { -1, -1, 53, 54, -1, -1 } },
         })
        EXPECT_EQ(HexGrid::NeighbourIndices(c.index), c.neighbours) << c.index;
}

TEST(HexGridTest, NeighboursAreMutualOneHexApartAndNoTwoHexesOverlap)
{
    const HexGrid grid(850.0f, 600.0f, 1.0f);
    std::set<int32_t> indices;
    for (const HexTile& tile : grid.tiles()) {
        indices.insert(tile.index);
        // Column and row must lead back to the same index, also in the short top row.
        EXPECT_EQ(HexGrid::IndexAt(tile.col, tile.row), tile.index);
        for (size_t i = 0; i < HexTile::kSides; ++i) {
            const HexTile* next = tile.neighbours[i];
            if (next == nullptr) continue;
            // Sides run round the hex, so the opposite one is three further on: above (0) faces
            // below (3), and upper right (5) faces lower left (5 + 3) % 6 = 2.
            EXPECT_EQ(next->neighbours[(i + 3) % HexTile::kSides], &tile) << tile.index << " side " << i;
            EXPECT_NEAR(eng::Vector2::Distance(tile.position, next->position), tile.connectionLength, 0.01f);
        }
        for (const HexTile& other : grid.tiles()) {
            if (&other == &tile) continue;
            // Centres closer than one connection length would mean overlapping hexes; the small
            // allowance covers float rounding.
            EXPECT_GE(eng::Vector2::Distance(tile.position, other.position), tile.connectionLength - 0.01f);
        }
    }
    // A set drops duplicates, so a full count shows that no index occurs twice.
    EXPECT_EQ(indices.size(), static_cast<size_t>(HexGrid::numHexes));
}

// ---- What a hex shows ----

TEST(HexGridTest, AHexShowsItsInitiativesState)
{
    struct Case {
        const char* name;
        bool applied, researchable, padlock, affordable;
        std::string icon;
        Look look;
        std::string background, shownIcon;
        float alpha, desaturate;
        bool padlockShown;
    };
    // An applied initiative looks bought even when it is not affordable, and one that cannot be
    // researched yet stays blank even when it is. Until bought, the icon's name gets "_off": at
    // the end of a plain name, but before the extension in "mine.png", which is also half
    // desaturated.
    for (const Case& c : std::vector<Case> {
             { "applied", true, true, false, false, "icons/well", Look::Applied, "bought", "icons/well", 1.0f, 0.0f,
                 false },
             { "open", false, true, false, true, "icons/well", Look::Available, "available", "icons/well_off", 1.0f,
                 0.0f, false },
             { "locked", false, true, true, true, "icons/well", Look::Padlocked, "available", "icons/well_off", 1.0f,
                 0.0f, true },
             { "too dear", false, true, false, false, "icons/well", Look::Unavailable, "unavailable", "icons/well_off",
                 0.35f, 0.0f, false },
             { "waiting", false, false, false, true, "icons/well", Look::Blank, "", "", 1.0f, 0.0f, false },
             { "own picture bought", true, true, false, true, "mine.png", Look::Applied, "bought", "mine.png", 1.0f,
                 0.0f, false },
             { "own picture open", false, true, false, true, "mine.png", Look::Available, "available", "mine_off.png",
                 1.0f, 0.5f, false },
         }) {
        Tech tech;
        tech.is_applied = c.applied;
        tech.can_be_researched = c.researchable;
        tech.padlock = c.padlock;
        tech.tech_icon = c.icon;
        HexTile tile;
        // The last argument is the alpha for an initiative that costs too much; the other looks
        // keep 1.
        tile.InitWith(&tech, c.affordable, 0.35f);
        EXPECT_TRUE(tile.active) << c.name;
        EXPECT_EQ(tile.look, c.look) << c.name;
        EXPECT_EQ(std::string(tile.backgroundState), c.background) << c.name;
        EXPECT_EQ(tile.icon, c.shownIcon) << c.name;
        EXPECT_FLOAT_EQ(tile.alpha, c.alpha) << c.name;
        EXPECT_FLOAT_EQ(tile.desaturate, c.desaturate) << c.name;
        EXPECT_EQ(tile.padlock, c.padlockShown) << c.name;
        // The same tile is used again without an initiative, so what it showed before must be
        // cleared.
        tile.InitWith(nullptr, true, 0.35f);
        EXPECT_FALSE(tile.active) << c.name;
        EXPECT_EQ(tile.look, Look::Empty) << c.name;
    }
}

// ---- Laying a tab out ----

const std::string kSmallTabs = "ident,tab_classification,grid_location,required_initiatives_and\n"
                               "wells,Civilian,0,\n"
                               "pumps,Civilian,11,wells\n"
                               "canals,Civilian,1,wells\n"
                               "lost,Civilian,61,\n"
                               "audits,Government,5,\n";

TEST(HexGridTest, ATabIsLaidOutOnItsHexesWithLinesToWhatItOpens)
{
    CardRig rig(kSmallTabs);
    // With no grid yet, this only records the tab; InitGrid then lays that tab out by itself.
    rig.card.LoadTaxonomy(Tab::Civilian, false);
    EXPECT_EQ(rig.card.grid(), nullptr);
    EXPECT_EQ(rig.card.currentTab, Tab::Civilian);

    rig.card.InitGrid(850.0f, 600.0f);
    HexGrid& grid = *rig.card.grid();
    EXPECT_EQ(grid[0].tech, &rig.Get("wells"));
    EXPECT_EQ(grid[11].tech, &rig.Get("pumps"));
    EXPECT_EQ(rig.card.GetHexTileByTech("canals"), &grid[1]);
    // Location 61 is one past the last hex, 60, so "lost" gets no tile. "audits" has a valid
    // location, but on a tab that is not showing.
    EXPECT_EQ(rig.card.GetHexTileByTech("lost"), nullptr);
    EXPECT_EQ(rig.card.GetHexTileByTech("audits"), nullptr);
    for (int32_t i = 2; i < HexGrid::numHexes; ++i) {
        if (i == 11) continue;
        EXPECT_FALSE(grid[i].active) << i;
    }
    // Nothing but "wells" is open yet: lines are drawn only between researchable initiatives.
    EXPECT_EQ(grid[0].edges, (std::array<bool, 6> {}));

    // Applying wells makes pumps and canals researchable, but the lines change only when the tab
    // is loaded again.
    rig.card.Apply(rig.Get("wells"), 1, true, true, false);
    rig.card.LoadTaxonomy(Tab::Civilian, true);
    // Edges use the neighbour order: side 0 leads up to pumps on hex 11 and side 5 to canals on
    // hex 1, at the upper right.
    EXPECT_EQ(grid[0].edges, (std::array<bool, 6> { true, false, false, false, false, true }));
    EXPECT_EQ(grid[0].look, Look::Applied);

    rig.card.LoadTaxonomy(Tab::Government, false);
    EXPECT_EQ(grid[5].tech, &rig.Get("audits"));
    // The grid is filled again in place, so hexes of the previous tab have to be switched off and
    // the reference taken above stays valid.
    EXPECT_FALSE(grid[0].active);
    EXPECT_FALSE(grid[11].active);
}

TEST(HexGridTest, WhileTheTutorialRunsEveryInitiativeLaidOutIsPadlocked)
{
    CardRig rig(kSmallTabs);
    // Has to be set before InitGrid, because the padlocks are put on while the tab is laid out.
    rig.card.tutorialEnabled = true;
    rig.card.currentTab = Tab::Civilian;
    rig.card.InitGrid(850.0f, 600.0f);
    for (const char* laidOut : { "wells", "pumps", "canals" })
        EXPECT_TRUE(rig.Get(laidOut).padlock) << laidOut;
    // Neither an initiative off the grid nor one of another tab was laid out.
    EXPECT_FALSE(rig.Get("lost").padlock);
    EXPECT_FALSE(rig.Get("audits").padlock);
}

TEST(HexGridTest, EveryTabOfTheGamesSheetIsLaidOutWithEachInitiativeOnItsOwnHex)
{
    CardRig rig;
    rig.card.InitWithLauncher(*rig.launch);
    rig.card.InitGrid(850.0f, 600.0f);
    for (const Tab tab : { Tab::Government, Tab::Civilian, Tab::Military, Tab::Multiplayer }) {
        rig.card.LoadTaxonomy(tab, true);
        const auto& techs = rig.card.GetTab(tab).techs;
        int32_t shown = 0;
        for (const HexTile& tile : rig.card.grid()->tiles())
            shown += tile.active ? 1 : 0;
        // Two initiatives sharing a hex, or one placed off the grid, would leave fewer active
        // tiles than the tab has initiatives.
        EXPECT_EQ(shown, static_cast<int32_t>(techs.size())) << ui::TechCard::TabName(tab);
        for (const Tech* tech : techs)
            EXPECT_EQ(rig.card.GetHexTileByTech(tech->ident), &(*rig.card.grid())[tech->grid_location]) << tech->ident;
    }
}

// ---- Shuffling ----

/// Where each initiative sits and the locations of its prerequisites, by ident.
using Layout = std::map<std::string, std::pair<int32_t, std::vector<int32_t>>>;

Layout LayoutOf(const ui::TechCard& card)
{
    Layout out;
    for (const Tech* tech : card.Lookup()) {
        std::vector<int32_t> required;
        for (const auto* list : { &tech->required_initiatives_and_techs, &tech->required_initiatives_or_techs }) {
            // A null prerequisite is written as -1, so it still takes its place in the list.
            for (const Tech* r : *list)
                required.push_back(r != nullptr ? r->grid_location : -1);
            // Closes each of the two lists, so that a prerequisite moving between them changes the
            // result: 3 in the "and" list gives 3, -2, -2, but in the "or" list -2, 3, -2.
            required.push_back(-2);
        }
        out[tech->ident] = { tech->grid_location, required };
    }
    return out;
}

TEST(HexGridTest, AShuffledTabMovesEveryInitiativeWhenItHasCompany)
{
    struct Case {
        std::string rows;
        std::map<std::string, int32_t> after;
    };
    for (const Case& c : std::vector<Case> {
             { "alone,Civilian,7\n", { { "alone", 7 } } },
             { "first,Civilian,3\nsecond,Civilian,9\n", { { "first", 9 }, { "second", 3 } } },
         }) {
        // Two initiatives that must both move can only swap, and one alone has nowhere to go, so
        // the result is the same for each seed.
        for (const int32_t seed : { 1, 2, 3, 40 }) {
            CardRig rig("ident,tab_classification,grid_location\n" + c.rows);
            rig.card.shuffleSeed = seed;
            rig.card.ShuffleTechs();
            for (const auto& [ident, location] : c.after)
                EXPECT_EQ(rig.Get(ident).grid_location, location) << ident << " seed " << seed;
        }
    }
}

TEST(HexGridTest, TheShuffleFollowsItsSeedAndLeavesThePrerequisitePatternOnTheHexes)
{
    CardRig before;
    before.card.InitWithLauncher(*before.launch);
    // The prerequisite pattern by tab and location, within the tab, as the sheet lays it out.
    std::map<std::pair<Tab, int32_t>, std::vector<int32_t>> pattern;
    for (const Tech* tech : before.card.Lookup()) {
        std::set<int32_t> onTab;
        for (const Tech* other : before.card.GetTab(tech->tab_classification).techs)
            onTab.insert(other->grid_location);
        std::vector<int32_t> required;
        for (const auto* list : { &tech->required_initiatives_and_techs, &tech->required_initiatives_or_techs }) {
            // A prerequisite whose location this tab does not use is written as -1, the value
            // LayoutOf gives a null entry, so that is what a shuffled card must hold in its place.
            for (const Tech* r : *list)
                required.push_back(r != nullptr && onTab.contains(r->grid_location) ? r->grid_location : -1);
            required.push_back(-2);
        }
        pattern[{ tech->tab_classification, tech->grid_location }] = required;
    }
    const Layout sheet = LayoutOf(before.card);

    std::vector<Layout> shuffled;
    // The repeated 11 shows that a seed gives the same layout each time, and 12 that another seed
    // gives a different one.
    for (const int32_t seed : { 11, 11, 12 }) {
        CardRig rig;
        rig.card.InitWithLauncher(*rig.launch);
        rig.card.shuffleSeed = seed;
        rig.card.ShuffleTechs();
        shuffled.push_back(LayoutOf(rig.card));
        for (const Tech* tech : rig.card.Lookup()) {
            const bool hasCompany = rig.card.GetTab(tech->tab_classification).techs.size() > 1;
            EXPECT_TRUE(!hasCompany || tech->grid_location != sheet.at(tech->ident).first) << tech->ident;
            // The pattern belongs to the hexes, not to the initiatives. If the sheet's initiative
            // on hex 11 needs the one on hex 0, whichever lands on 11 must need whichever lands on
            // 0, with the "and" and "or" lists kept apart.
            EXPECT_EQ(
                shuffled.back().at(tech->ident).second, pattern.at({ tech->tab_classification, tech->grid_location }))
                << tech->ident;
        }
    }
    EXPECT_EQ(shuffled[0], shuffled[1]);
    EXPECT_NE(shuffled[0], shuffled[2]);
}

TEST(HexGridTest, TheMessyDeskShufflesAtSetUpAndASavedGameShowsTheSameLayout)
{
    using korvun::engine::LoadContext;
    using korvun::engine::SaveContext;
    CardRig rig;
    // Added before Setup, which is where the shuffle takes place.
    rig.launch->cheats.Add(static_cast<int32_t>(CheatOrdinal::Reshuffle));
    rig.card.InitWithLauncher(*rig.launch);
    const Layout sheet = LayoutOf(rig.card);
    rig.card.Setup(rig.region(), *rig.clock.world, LoadPhase::Secondary);
    // A seed of -1 means that no shuffle has been chosen. Without a seed the rest of the test
    // would have nothing to restore.
    ASSERT_NE(rig.card.shuffleSeed, -1);
    const Layout played = LayoutOf(rig.card);
    EXPECT_NE(played, sheet);

    SaveContext save(korvun::engine::CurrentSerializationVersion, false);
    rig.card.Serialize(save, save.phase);
    CardRig resumed;
    // This launch has no cheat added and Setup is not called, so the card starts from the sheet's
    // layout and can reach the played one only through the saved data.
    resumed.card.InitWithLauncher(*resumed.launch);
    LoadContext load(save);
    // The same Serialize writes or reads according to the context it is given; RunPass collects
    // the errors of the reading pass for the check below.
    const auto read = korvun::engine::Context::RunPass([&] { resumed.card.Serialize(load, load.phase); });
    ASSERT_FALSE(read.HasError()) << read.ErrorText();
    EXPECT_EQ(resumed.card.shuffleSeed, rig.card.shuffleSeed);
    // Equal seeds alone would not do: the shuffle has to be carried out again on loading,
    // prerequisites included.
    EXPECT_EQ(LayoutOf(resumed.card), played);
}

} // namespace
} // namespace korvun::game
