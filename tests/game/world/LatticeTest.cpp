/*
 * Checks the hex grid of the fixture level and the way a zone spreads its hexes over three display
 * groups. The first tests cover finding hexes by cell, position and radius, and the colours a hex
 * writes into the grid's texture data. The later ones drive HexPopulation, which turns a zone's
 * stability and security into group sizes and moves hexes with draws from the shared random
 * generator. To pin down which hexes move, its results are held against stored cells and against a
 * plain version of the same algorithm written here. The last test loads levels whose lattice sizes
 * are refused.
 */
#include "tests/game/world/FixtureWorld.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

#include "foundation/core/Rand.h"
#include "foundation/core/RandomExtensions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>
#include <span>
#include <string>
#include <utility>

namespace korvun::game::test {
namespace {

// Cells stand in for pointers so that results can be compared with written-down lists and between
// two worlds. Being a set, the result ignores order, so tests that care about order compare the
// vectors themselves.
std::set<std::pair<int32_t, int32_t>> Cells(const std::vector<Hex*>& hexes)
{
    std::set<std::pair<int32_t, int32_t>> cells;
    for (const Hex* hex : hexes)
        cells.insert({ hex->col, hex->row });
    return cells;
}

struct NeighbourCase {
    int32_t col;
    int32_t row;
    std::set<std::pair<int32_t, int32_t>> cells;
};

TEST(LatticeTest, RadiusOneNeighboursFollowTheColumnParity)
{
    // Odd columns sit half a cell further along the rows. From column 4 the side neighbours are in
    // rows 4 and 5, the hex's own row and the one before, while from column 5 they are in rows 5
    // and 6, its own and the one after.
    const NeighbourCase cases[] = {
        { 4, 5, { { 4, 4 }, { 4, 6 }, { 3, 4 }, { 3, 5 }, { 5, 4 }, { 5, 5 } } },
        { 5, 5, { { 5, 4 }, { 5, 6 }, { 4, 5 }, { 4, 6 }, { 6, 5 }, { 6, 6 } } },
        { 0, 0, { { 0, 1 }, { 1, 0 } } }, // a corner keeps only the cells that exist
    };
    FixtureWorld fixture;
    Lattice& grid = fixture.Grid();
    for (const NeighbourCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.col << "," << c.row);
        Hex* center = grid.AtCell(c.col, c.row);
        ASSERT_NE(center, nullptr);
        const std::vector<Hex*> around = grid.GetNeighbours(*center, 1);
        EXPECT_EQ(Cells(around), c.cells);
        for (Hex* hex : around)
            EXPECT_TRUE(center->IsNeighbourOf(*hex));
        // At radius 1 the rim and the neighbourhood are the same cells, since neither contains the
        // centre.
        EXPECT_EQ(Cells(grid.GetRim(*center, 1)), c.cells);
    }
}

TEST(LatticeTest, TheKeptAdjacentHexesAreTheRadiusOneNeighboursInTheirOrder)
{
    FixtureWorld fixture;
    Lattice& grid = fixture.Grid();
    int32_t hexes = 0;
    grid.ForEachHex([&](Hex& hex) {
        ++hexes;
        const std::vector<Hex*> expected = grid.GetNeighbours(hex, 1);
        // Compared pointer by pointer with both ends given, so a different order or length fails
        // as well as a wrong hex. The order matters to the regrouping, which adds up float scores
        // along it.
        const std::span<Hex* const> kept = grid.Adjacent(hex);
        EXPECT_TRUE(std::equal(kept.begin(), kept.end(), expected.begin(), expected.end()))
            << "hex " << hex.col << "," << hex.row;
    });
    EXPECT_GT(hexes, 0);
    // A hex that is not the grid's own (a copy, or one outside it) is answered from its cell all the same.
    Hex* center = grid.AtCell(4, 5);
    ASSERT_NE(center, nullptr);
    // The copy has the same column and row but another address, so an answer found through the
    // hex's place in the grid's storage would go wrong here.
    Hex copy = *center;
    const std::span<Hex* const> around = grid.Adjacent(copy);
    EXPECT_EQ(Cells(std::vector<Hex*>(around.begin(), around.end())), Cells(grid.GetNeighbours(*center, 1)));
}

TEST(LatticeTest, RimsAndNeighbourhoodsByRadius)
{
    FixtureWorld fixture;
    Lattice& grid = fixture.Grid();
    Hex& center = *grid.AtCell(7, 5);
    // The two calls differ at radius 0: the rim is the centre itself, while the neighbourhood
    // leaves the centre out and is empty.
    EXPECT_EQ(grid.GetRim(center, 0), (std::vector<Hex*> { &center }));
    EXPECT_TRUE(grid.GetNeighbours(center, 0).empty());
    // A full ring of radius r has 6 * r hexes, so radius 2 gives 12, and the neighbourhood adds
    // the inner ring of 6 to make 18. The centre is far enough from the edges of the 16 by 10 grid
    // for nothing to be cut off.
    EXPECT_EQ(grid.GetRim(center, 2).size(), 12u);
    EXPECT_EQ(grid.GetNeighbours(center, 2).size(), 18u);
    const std::vector<Hex*> order = grid.GetNeighbours(center, 1);
    // The walk goes by cube offset: (-1, 0), (-1, 1), (0, -1), (0, 1), (1, -1), (1, 0).
    ASSERT_EQ(order.size(), 6u);
    EXPECT_EQ(order[0]->col, 6);
    EXPECT_EQ(order[5]->col, 8);
}

TEST(LatticeTest, EveryHexIsFoundAtItsOwnCentreAndNearIt)
{
    FixtureWorld fixture;
    Lattice& grid = fixture.Grid();
    int32_t hexes = 0;
    grid.ForEachHex([&](Hex& hex) {
        ++hexes;
        const eng::Vector2 p = hex.position();
        EXPECT_EQ(grid.GetHexAt(p), &hex) << hex.ToString();
        EXPECT_EQ(grid.GetHexAt({ p.x + 5.0f, p.y - 4.0f }), &hex) << hex.ToString();
        // Hexes outside a zone are left out because their Zone() may be null.
        if (hex.isInsideZone) {
            EXPECT_TRUE(hex.Zone()->Contains(hex)) << hex.ToString();
        }
        // Cube coordinates have one number more than a plane needs, and a sum of zero is what
        // keeps the three consistent.
        EXPECT_EQ(hex.hexCubeCoordinateX + hex.hexCubeCoordinateY + hex.hexCubeCoordinateZ, 0);
    });
    EXPECT_EQ(hexes, 16 * 10);
    EXPECT_EQ(grid.GetHexAt({ 2000.0f, 0.0f }), nullptr);
    // The index runs along the rows of 16: row 2, column 3 is 2 * 16 + 3 = 35.
    EXPECT_EQ(grid.AtCell(3, 2)->ToString(), "[Hex: r:2 c:3 index:35]");
}

TEST(LatticeTest, AZonesHexesComeFromItsBundle)
{
    FixtureWorld fixture;
    ZoneController& charlie = fixture.Zone("Charlie");
    EXPECT_EQ(charlie.hexes().size(), 30u);
    for (Hex* hex : charlie.hexes())
        EXPECT_EQ(hex->Zone(), &charlie);
    EXPECT_EQ(fixture.Zone("Delta").hexesOutside().size(), 5u) << "hexes beyond the outline at the map's edge";
}

TEST(LatticeTest, ColoursAreUploadedOncePerTurnOnlyWhenChanged)
{
    FixtureWorld fixture;
    Lattice& grid = fixture.Grid();
    Hex& hex = *grid.AtCell(7, 5);
    // Brings the texture up to date first, so that the dirty flag and the upload count below
    // reflect only the colours set in this test.
    grid.UpdateColors(fixture.world->playerSettings());
    const int32_t uploads = grid.Uploads();
    hex.SetColor(hex.color);
    EXPECT_FALSE(grid.IsDirty()) << "the same colour changes nothing";
    hex.SetColor({ 1.0f, 0.0f, 0.0f, 1.0f });
    EXPECT_TRUE(grid.IsDirty());
    // The texel is already written when SetColor returns. The upload later only sends the data on.
    EXPECT_EQ(grid.TextureData()[static_cast<size_t>(hex.index)], 0xFF0000FFu);
    // Two updates for one change: the first uploads and clears the dirty state, and the second
    // finds nothing to do.
    grid.UpdateColors(fixture.world->playerSettings());
    grid.UpdateColors(fixture.world->playerSettings());
    EXPECT_EQ(grid.Uploads(), uploads + 1);
    grid.potato = true;
    hex.SetColor({ 0.0f, 1.0f, 0.0f, 1.0f });
    grid.UpdateColors(fixture.world->playerSettings());
    EXPECT_EQ(grid.Uploads(), uploads + 1) << "low-end graphics never upload";
}

TEST(LatticeTest, AColoursChannelsArePackedAsRoundedBytes)
{
    struct PackCase {
        eng::Color color;
        uint32_t packed; ///< red in the lowest byte
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Values next to a rounding edge show that channels are rounded and not cut: 0.002 * 255 is
    // 0.51 and becomes 1, 0.0019 * 255 is 0.48 and becomes 0, and 0.998 * 255 is 254.49 and
    // becomes 254.
    const PackCase cases[] = {
        { { 1.0f, 0.0f, 0.0f, 1.0f }, 0xFF0000FFu },
        { { 0.5f, 0.2f, 0.0f, 0.15f }, 0x26003380u }, // 127.5 rounds up, 51.0 and 38.25 down
        { { 1.5f, -0.25f, nan, 0.002f }, 0x010000FFu }, // above 1 is 1; below 0 and not a number are 0
        { { 0.0019f, 0.998f, 0.25f, 0.75f }, 0xBF40FE00u },
    };
    FixtureWorld fixture;
    Lattice& grid = fixture.Grid();
    Hex& hex = *grid.AtCell(7, 5);
    for (const PackCase& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.packed);
        hex.SetColor(c.color);
        EXPECT_EQ(grid.TextureData()[static_cast<size_t>(hex.index)], c.packed);
    }
}

struct ShareCase {
    const char* what;
    bool grey;
    float stability;
    float security_perc;
    // Sizes of groups 0, 1 and 2: the stable share, the remainder and the insecure share of the
    // zone's 20 hexes. Stability 0.5 with security 0.75 leaves 0.25 insecure and 0.25 over, hence
    // 10, 5 and 5. Grey puts the whole zone in group 1 whatever the two figures are.
    std::array<size_t, 3> groups;
};

TEST(LatticeTest, DisplayGroupsConvergeOnTheZonesShares)
{
    const ShareCase cases[] = {
        { "unstable and secure", false, 0.0f, 1.0f, { 0, 20, 0 } },
        { "stable", false, 1.0f, 1.0f, { 20, 0, 0 } },
        { "half stable, a quarter insecure", false, 0.5f, 0.75f, { 10, 5, 5 } },
        { "grey", true, 1.0f, 0.0f, { 0, 20, 0 } },
    };
    for (const ShareCase& c : cases) {
        SCOPED_TRACE(c.what);
        FixtureWorld fixture;
        ZoneController& alpha = fixture.Zone("Alpha");
        alpha.SetGrayScale(c.grey);
        alpha.simulation->stability = c.stability;
        alpha.simulation->security_level_perc = c.security_perc;
        for (int turn = 0; turn < 3; ++turn)
            alpha.HexPopulation();
        EXPECT_EQ(alpha.hexpop[0].size(), c.groups[0]);
        EXPECT_EQ(alpha.hexpop[1].size(), c.groups[1]);
        EXPECT_EQ(alpha.hexpop[2].size(), c.groups[2]);
        // Membership is kept twice, in the group's list and in the hex's popIndex, and the two
        // have to agree.
        for (size_t g = 0; g < 3; ++g)
            for (Hex* hex : alpha.hexpop[g])
                EXPECT_EQ(hex->popIndex, static_cast<int32_t>(g));
        // Hexes outside the outline are not shared out. They take the number of the zone's largest
        // group.
        const size_t majority = static_cast<size_t>(alpha.hexIndexMajority);
        for (Hex* hex : alpha.hexesOutside())
            EXPECT_EQ(hex->popIndex, static_cast<int32_t>(majority));
    }
}

struct SettledChange {
    const char* what;
    void (*change)(ZoneController& zone);
    std::array<size_t, 3> groups; ///< the sizes the groups take after the change
    // On a tie the lower group wins. With security at 0.5 groups 0 and 2 both hold 10, and the
    // majority stays 0.
    int32_t majority; ///< the outside hexes' group after it
};

// The shares need not add up to 1. Stability 1.0 with security 0.75 gives 1.0, -0.25 and 0.25; the
// negative share becomes 0, the sum is 1.25, and 20 hexes split into 16, 0 and 4.
TEST(LatticeTest, SettledGroupsRegroupOnceAnythingTheirSharesFollowFromChanges)
{
    // Settled on stability 0.5 and security 0.75 the groups hold 10, 5 and 5 of Alpha's 20 hexes.
    const SettledChange cases[] = {
        { "nothing", [](ZoneController&) {}, { 10, 5, 5 }, 0 },
        { "stability", [](ZoneController& zone) { zone.simulation->stability = 1.0f; }, { 16, 0, 4 }, 0 },
        { "security", [](ZoneController& zone) { zone.simulation->security_level_perc = 0.5f; }, { 10, 0, 10 }, 0 },
        { "grey scale", [](ZoneController& zone) { zone.SetGrayScale(true); }, { 0, 20, 0 }, 1 },
        { "a hex put in another group, as a loaded game does",
            [](ZoneController& zone) {
                // Moves one hex by hand with list and popIndex kept in step, which makes the sizes
                // 9, 6 and 5. The shares are unchanged, so a zone that only watched its stability
                // and security would miss this.
                Hex* hex = zone.hexpop[0].back();
                zone.hexpop[0].pop_back();
                hex->popIndex = 1;
                zone.hexpop[1].push_back(hex);
            },
            { 10, 5, 5 }, 0 },
        { "the outside hexes' group, as a loaded game sets it", [](ZoneController& zone) { zone.hexIndexMajority = 2; },
            { 10, 5, 5 }, 0 },
    };
    for (const SettledChange& c : cases) {
        SCOPED_TRACE(c.what);
        FixtureWorld fixture;
        ZoneController& alpha = fixture.Zone("Alpha");
        alpha.SetGrayScale(false);
        alpha.simulation->stability = 0.5f;
        alpha.simulation->security_level_perc = 0.75f;
        alpha.HexPopulation();
        ASSERT_EQ(alpha.hexpop[0].size(), 10u);
        // The generator is shared by the whole game, so a draw by a settled zone would shift the
        // random numbers that everything after it gets.
        const uint32_t draws = korvun::engine::Rand::Default().GetState();
        alpha.HexPopulation();
        EXPECT_EQ(korvun::engine::Rand::Default().GetState(), draws) << "settled groups draw nothing";
        c.change(alpha);
        for (int turn = 0; turn < 3; ++turn)
            alpha.HexPopulation();
        for (size_t g = 0; g < 3; ++g) {
            EXPECT_EQ(alpha.hexpop[g].size(), c.groups[g]) << "group " << g;
            for (Hex* hex : alpha.hexpop[g])
                EXPECT_EQ(hex->popIndex, static_cast<int32_t>(g));
        }
        EXPECT_EQ(alpha.hexIndexMajority, c.majority);
        for (Hex* hex : alpha.hexesOutside())
            EXPECT_EQ(hex->popIndex, c.majority);
    }
}

struct RegroupStep {
    float stability;
    float security_perc;
    std::set<std::pair<int32_t, int32_t>> cells[3]; ///< each display group's, as the player sees them coloured
};

TEST(LatticeTest, ASeededZoneColoursTheSameHexesEveryRun)
{
    // Which hexes change group draws from the shared generator but decides nothing the rules read, so no kept
    // hash of a game sees it: a seeded zone's groups are kept here, turn by turn.
    const RegroupStep steps[] = {
        { 0.5f, 0.75f,
            { { { 1, 5 }, { 1, 6 }, { 1, 8 }, { 2, 5 }, { 2, 6 }, { 3, 5 }, { 3, 6 }, { 3, 7 }, { 3, 9 }, { 4, 8 } },
                { { 1, 7 }, { 1, 9 }, { 2, 8 }, { 2, 9 }, { 4, 7 } },
                { { 2, 7 }, { 3, 8 }, { 4, 5 }, { 4, 6 }, { 4, 9 } } } },
        { 0.25f, 0.5f,
            { { { 1, 5 }, { 1, 6 }, { 2, 6 }, { 3, 5 }, { 3, 7 } },
                { { 1, 7 }, { 1, 9 }, { 2, 8 }, { 2, 9 }, { 4, 7 } },
                { { 1, 8 }, { 2, 5 }, { 2, 7 }, { 3, 6 }, { 3, 8 }, { 3, 9 }, { 4, 5 }, { 4, 6 }, { 4, 8 },
                    { 4, 9 } } } },
        { 0.6f, 1.0f,
            { { { 1, 5 }, { 1, 6 }, { 1, 8 }, { 2, 6 }, { 3, 5 }, { 3, 6 }, { 3, 7 }, { 3, 8 }, { 3, 9 }, { 4, 5 },
                  { 4, 6 }, { 4, 8 }, { 4, 9 } },
                { { 1, 7 }, { 1, 9 }, { 2, 5 }, { 2, 7 }, { 2, 8 }, { 2, 9 }, { 4, 7 } }, {} } },
    };
    FixtureWorld fixture;
    ZoneController& alpha = fixture.Zone("Alpha");
    alpha.SetGrayScale(false);
    // Seeded after the world is built, because building it seeds the generator with its own number
    // and may draw from it.
    korvun::engine::Rand::Default().Seed(77);
    // The steps build on one another: a step starts from the groups and the generator state the
    // one before left, so a difference in an early step carries into the later ones.
    for (const RegroupStep& step : steps) {
        SCOPED_TRACE(testing::Message() << "stability " << step.stability << ", security " << step.security_perc);
        alpha.simulation->stability = step.stability;
        alpha.simulation->security_level_perc = step.security_perc;
        alpha.HexPopulation();
        for (size_t g = 0; g < 3; ++g)
            EXPECT_EQ(Cells(alpha.hexpop[g]), step.cells[g]) << "group " << g;
    }
}

/// A hex's score as the regrouping weighs it, every neighbour asked of the lattice: 1 off for a neighbour in no
/// zone, 0.8 for one in the hex's group, in the lattice's order (taking off nothing leaves the sum as it is).
float ScoreAskingEveryNeighbour(Lattice& grid, const Hex& hex)
{
    float score = 0.0f;
    // The score is 0 at most and -6 at least, with six neighbours. Two neighbours in the hex's own
    // group and one in no zone give -0.8 - 0.8 - 1 = -2.6. The highest score thus goes to the hex
    // with the weakest ties to its group, which is the one to give away.
    for (const Hex* around : grid.Adjacent(hex))
        score -= around->Zone() == nullptr ? 1.0f : (around->popIndex == hex.popIndex ? 0.8f : 0.0f);
    return score;
}

/// One regrouping done the plain way, for a zone's own to be held to: the groups' targets from the zone's shares,
/// then pass by pass the groups shuffled and every hex of a group with hexes to give drawn for and scored, the
/// first best moved. The same draws in the same order, so the same hexes move.
void RegroupScoringEveryHex(ZoneController& zone, Lattice& grid)
{
    using korvun::engine::RandomExtensions;
    korvun::engine::Rand& rand = korvun::engine::Rand::Default();
    float s0 = zone.simulation->stability;
    float s2 = 1.0f - zone.simulation->security_level_perc;
    // The remainder turns negative when stability and insecurity together exceed 1, which is why
    // the shares are clamped and divided by their sum below.
    float s1 = 1.0f - s0 - s2;
    if (zone.grayScale()) {
        s0 = 0.0f;
        s1 = 1.0f;
        s2 = 0.0f;
    }
    std::array<float, 3> shares { std::clamp(s0, 0.0f, 1.0f), std::clamp(s1, 0.0f, 1.0f), std::clamp(s2, 0.0f, 1.0f) };
    const float sum = shares[0] + shares[1] + shares[2];
    const auto n = static_cast<int32_t>(zone.hexes().size());
    std::array<int32_t, 3> needs {};
    size_t majority = 0;
    for (size_t g = 0; g < 3; ++g) {
        // The cast drops the fraction, so the three targets can add up to less than n.
        needs[g] = static_cast<int32_t>((sum > 0.0f ? shares[g] / sum : 0.0f) * static_cast<float>(n));
        // The strict comparison keeps the lower group on a tie.
        if (g > 0 && needs[g] > needs[majority]) majority = g;
    }
    // The hexes lost to the cut go to the largest group, so the targets add up to n. Stability 0.6
    // with security 1.0 on 20 hexes shows it: 1 - 0.6 in floats falls just short of 0.4, so the
    // targets are cut to 12 and 7, and the hex left over makes them 13 and 7.
    needs[majority] += n - (needs[0] + needs[1] + needs[2]);
    if (static_cast<int32_t>(majority) != zone.hexIndexMajority) {
        zone.hexIndexMajority = static_cast<int32_t>(majority);
        for (Hex* hex : zone.hexesOutside())
            hex->popIndex = zone.hexIndexMajority;
    }
    // From here on needs holds differences: above zero the group wants hexes, below zero it has
    // some to give. With targets of 10, 5 and 5 and groups of 9, 6 and 5 it becomes 1, -1 and 0.
    for (size_t g = 0; g < 3; ++g)
        needs[g] -= static_cast<int32_t>(zone.hexpop[g].size());
    // Kept outside the loop, so that a pass shuffles the order the previous one left and does not
    // start again from 0, 1, 2.
    std::array<int32_t, 3> order { 0, 1, 2 };
    // A pass moves one hex at most. The loop ends when no group wants or gives any, and the limit
    // stops it if that is never reached.
    for (int32_t pass = 0; pass < 1000 && needs != std::array<int32_t, 3> {}; ++pass) {
        // The shuffled order chooses at random which of the groups in want is served in this pass.
        RandomExtensions::Shuffle(order, rand);
        const auto taker = std::find_if(
            order.begin(), order.end(), [&needs](int32_t g) { return needs[static_cast<size_t>(g)] >= 1; });
        if (taker == order.end()) break;
        Hex* best = nullptr;
        float bestScore = 0.0f;
        size_t from = 0;
        size_t at = 0;
        for (size_t g = 0; g < 3; ++g) {
            // Shuffled before the check below, so groups with nothing to give use up draws too.
            // Swapping the two lines would change the generator's state and with it the hexes that
            // move.
            RandomExtensions::Shuffle(zone.hexpop[g], rand);
            if (needs[g] >= 0) continue;
            for (size_t k = 0; k < zone.hexpop[g].size(); ++k) {
                // Drawn once for each hex of a giving group, whatever its score. The bonus of 10
                // outweighs the neighbours: the worst hex with it scores 10 - 6 = 4, the best
                // without it 0, so a hex with the bonus beats any without.
                const bool bonus = rand.Chance(0.1005f);
                const float score = ScoreAskingEveryNeighbour(grid, *zone.hexpop[g][k]) + (bonus ? 10.0f : 0.0f);
                // Only a strictly higher score replaces the best, so among equals the first in the
                // shuffled list is moved.
                if (best == nullptr || score > bestScore) {
                    best = zone.hexpop[g][k];
                    bestScore = score;
                    from = g;
                    at = k;
                }
            }
        }
        if (best == nullptr) continue;
        // Erasing by position keeps the others in their order, and the new hex goes to the end of
        // its list. The next shuffle starts from these orders, so another way of removing or
        // adding would move other hexes later.
        zone.hexpop[from].erase(zone.hexpop[from].begin() + static_cast<std::ptrdiff_t>(at));
        best->popIndex = *taker;
        zone.hexpop[static_cast<size_t>(*taker)].push_back(best);
        // Both counts go one step towards zero and their sum stays the same.
        --needs[static_cast<size_t>(*taker)];
        ++needs[from];
    }
}

struct PlainRegroupCase {
    const char* zone;
    int32_t seed;
    std::vector<std::pair<float, float>> shares; ///< stability and security, turn by turn
};

TEST(LatticeTest, AZoneMovesTheHexesThatScoringEveryHexWouldMove)
{
    // Shares that move many hexes at once, back and forth, so that the passes take every turn the scan can take:
    // no bonus drawn, a hex without it that scores 0, one bonus drawn or several, and a hex with it that scores 10.
    const std::vector<std::pair<float, float>> swings { { 0.5f, 0.75f }, { 0.05f, 0.1f }, { 0.9f, 1.0f },
        { 0.3f, 0.4f }, { 0.0f, 1.0f }, { 1.0f, 1.0f }, { 0.2f, 0.9f }, { 0.6f, 0.3f } };
    const PlainRegroupCase cases[] = {
        { "Alpha", 77, swings },
        { "Alpha", 2027, swings },
        { "Bravo", 11, swings },
        { "Charlie", 12, swings },
        { "Echo", 5, { { 0.7f, 0.8f }, { 0.1f, 0.2f }, { 0.4f, 0.95f } } },
        { "Foxtrot", 31, swings },
    };
    for (const PlainRegroupCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.zone << ", seed " << c.seed);
        // Cells and not hex pointers are kept, since the plain world and its hexes are gone by the
        // time the second world is compared.
        std::vector<std::array<std::set<std::pair<int32_t, int32_t>>, 3>> expected;
        std::vector<uint32_t> drawsAfter;
        {
            // The plain run has its own block so that its world is destroyed before the next is
            // built. Both use the program-wide state and the one shared generator.
            FixtureWorld plain;
            ZoneController& zone = plain.Zone(c.zone);
            zone.SetGrayScale(false);
            korvun::engine::Rand::Default().Seed(c.seed);
            for (const auto& [stability, security] : c.shares) {
                zone.simulation->stability = stability;
                zone.simulation->security_level_perc = security;
                RegroupScoringEveryHex(zone, plain.Grid());
                expected.push_back({ Cells(zone.hexpop[0]), Cells(zone.hexpop[1]), Cells(zone.hexpop[2]) });
                drawsAfter.push_back(korvun::engine::Rand::Default().GetState());
            }
        }
        FixtureWorld fixture;
        ZoneController& zone = fixture.Zone(c.zone);
        ASSERT_GT(zone.hexes().size(), 1u);
        zone.SetGrayScale(false);
        korvun::engine::Rand::Default().Seed(c.seed);
        for (size_t turn = 0; turn < c.shares.size(); ++turn) {
            SCOPED_TRACE(testing::Message() << "turn " << turn);
            zone.simulation->stability = c.shares[turn].first;
            zone.simulation->security_level_perc = c.shares[turn].second;
            zone.HexPopulation();
            for (size_t g = 0; g < 3; ++g)
                EXPECT_EQ(Cells(zone.hexpop[g]), expected[turn][g]) << "group " << g;
            // Equal groups alone could hide a draw too many or too few, which would only show in
            // whatever draws next. The generator's state catches it in the same turn.
            EXPECT_EQ(korvun::engine::Rand::Default().GetState(), drawsAfter[turn]) << "the draws taken";
        }
    }
}

/// The fixture's data folder with its level's lattice given other sizes: a world set up from it without the
/// level check.
class ResizedLatticeLevel {
public:
    ResizedLatticeLevel(const nlohmann::json& numhexes, const nlohmann::json& lookupsize)
    {
        namespace fs = std::filesystem;
        fs::create_directories(m_data.Path() / "levels");
        // Everything beside the levels folder is linked and not copied. That folder is made anew
        // to hold only the changed scene, so the fixture's own files stay untouched.
        for (const fs::directory_entry& entry : fs::directory_iterator(WorldFixtureFolder()))
            if (entry.path().filename() != "levels")
                fs::create_symlink(entry.path(), m_data.Path() / entry.path().filename());
        nlohmann::json scene = nlohmann::json::parse(std::ifstream(WorldFixtureFolder() / "levels/Fixture2d.json"));
        Resize(scene["entities"], numhexes, lookupsize);
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete before a world reads it.
        std::ofstream(m_data.Path() / "levels/Resized2d.json") << scene.dump();
    }
    std::filesystem::path Data() const { return m_data.Path(); }

private:
    static void Resize(nlohmann::json& entities, const nlohmann::json& numhexes, const nlohmann::json& lookupsize)
    {
        for (nlohmann::json& entity : entities) {
            for (nlohmann::json& component : entity["components"])
                if (component["type"] == "korvun.game.Lattice") {
                    component["fields"]["numhexes"] = numhexes;
                    component["fields"]["lookupsize"] = lookupsize;
                }
            // Entities are nested, so the lattice is looked for at any depth.
            if (entity.contains("children")) Resize(entity["children"], numhexes, lookupsize);
        }
    }

    test_support::TempFolder m_data { "lattice-sizes" };
};

TEST(LatticeTest, SizesNoMapHasLeaveTheLatticeWithoutHexesInsteadOfOverrunningItsGrid)
{
    struct SizesCase {
        const char* name;
        nlohmann::json numhexes;
        nlohmann::json lookupsize;
        const char* refusal;
    };
    // Only one of the two sizes is out of range in a case: the first has a small lookup picture,
    // and the second keeps the fixture's 16 by 10 grid. The message then shows which of them was
    // refused.
    const SizesCase cases[] = {
        { "a grid whose cells overflow", { { "width", 2147483647 }, { "height", 2147483647 } },
            { { "width", 128 }, { "height", 64 } }, "\"numhexes\" is 2147483647 x 2147483647" },
        { "a lookup picture of ten billion pixels", { { "width", 16 }, { "height", 10 } },
            { { "width", 100000 }, { "height", 100000 } }, "\"lookupsize\" is 100000 x 100000" },
    };
    for (const SizesCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before the world, so the folder object outlives the world that loads from it.
        ResizedLatticeLevel level(c.numhexes, c.lookupsize);
        // The refusal is logged while the world is being set up, so the capture has to start
        // before the fixture is built.
        test_support::LogCapture log;
        // The constructor throws if the level fails to load or no world comes of it, so getting
        // past this line already shows that a refused lattice does not stop the set-up.
        FixtureWorld fixture(FixtureLaunch(), 10, "levels/Resized2d", level.Data());
        Lattice& grid = fixture.Grid();
        EXPECT_EQ(log.CountContaining("Error", std::string("The lattice is left without hexes: ") + c.refusal), 1);
        EXPECT_EQ(grid.numhexes.area(), 0);
        EXPECT_TRUE(grid.TextureData().empty());
        // In the level as it normally is, this cell belongs to Alpha. Here the lookup has to
        // notice that the grid is empty and answer null.
        EXPECT_EQ(grid.AtCell(1, 5), nullptr);
        EXPECT_EQ(grid.GetHexAt({ 0.0f, 0.0f }), nullptr);
    }
}

} // namespace
} // namespace korvun::game::test
