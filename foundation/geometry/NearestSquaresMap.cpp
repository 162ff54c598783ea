/*
 * Fills a grid with zone numbers from the border inwards, all within the constructor. The outer
 * ring is dealt out in runs, and rings further in then take zones from neighbours that already
 * have one. The seeded generator is carried through both steps, so adding or moving a draw changes
 * the map a seed gives.
 */
#include "foundation/geometry/NearestSquaresMap.h"

#include "foundation/core/RandomExtensions.h"
#include "foundation/core/Utils.h"

#include <algorithm>
#include <map>

namespace korvun::engine {

NearestSquaresMap::NearestSquaresMap(int32_t w, int32_t h, int32_t numZones_, int32_t seed)
    : numZones(numZones_)
    , rng(seed)
{
    grid.resize(static_cast<size_t>(std::max(w, 0)));
    for (int32_t x = 0; x < Width(); ++x)
        for (int32_t y = 0; y < std::max(h, 0); ++y)
            grid[static_cast<size_t>(x)].push_back(Square { x, y, Unassigned });
    DoIt();
}

void NearestSquaresMap::DoIt()
{
    // Goes first, as the rings can only spread zones they find. Nothing is cleared, so on a second
    // call the old inner zones carry weight too.
    AssignOutline();
    AssignRings();
}

std::vector<NearestSquaresMap::Square*> NearestSquaresMap::GetRing(int32_t ring)
{
    std::vector<Square*> squares;
    const int32_t left = ring, right = Width() - 1 - ring, bottom = ring, top = Height() - 1 - ring;
    if (left > right || bottom > top) return squares;
    for (int32_t x = left; x <= right; ++x)
        squares.push_back(&At(x, bottom));
    // The rows hold the corners, so the columns leave out their ends: ring 0 of a 3 by 3 grid has
    // 3 + 1 + 3 + 1 = 8 squares.
    for (int32_t y = bottom + 1; y <= top - 1; ++y)
        squares.push_back(&At(right, y));
    // A ring one square high or wide has no way back that does not repeat squares.
    if (top == bottom) return squares;
    for (int32_t x = right; x >= left; --x)
        squares.push_back(&At(x, top));
    if (left == right) return squares;
    for (int32_t y = top - 1; y >= bottom + 1; --y)
        squares.push_back(&At(left, y));
    return squares;
}

void NearestSquaresMap::AssignOutline()
{
    const std::vector<Square*> ring = GetRing(0);
    if (ring.empty() || numZones <= 0) return;
    const int32_t size = static_cast<int32_t>(ring.size());
    const std::vector<int32_t> counts = Utils::DistributeRandom(numZones, size, true);
    int32_t index = rng.RandomInt(0, size);
    for (int32_t zone = 0; zone < static_cast<int32_t>(counts.size()); ++zone)
        for (int32_t k = 0; k < counts[static_cast<size_t>(zone)]; ++k) {
            ring[static_cast<size_t>(index)]->zone = zone;
            // Runs wrap round the ring: of 8 squares, a run of 3 from index 6 takes 6, 7 and 0.
            index = (index + 1) % size;
        }
}

void NearestSquaresMap::AssignRings()
{
    const int32_t m = std::min(Width(), Height());
    if (m <= 3) return;
    for (int32_t r = 1; r <= m / 2 - 1; ++r) {
        std::vector<Square*> ring = GetRing(r);
        RandomExtensions::Shuffle(ring, rng);
        for (Square* square : ring) {
            // Draws add up by zone, so more neighbours help but do not decide: draws of 3 and 4
            // for one zone tie with a single 7 for another.
            std::map<int32_t, int32_t> weights;
            for (const Square* neighbour : GetNeighbours(*square))
                if (neighbour->zone != Unassigned) weights[neighbour->zone] += rng.RandomInt(1, 10);
            // With no zones on the outline there is nothing to spread, and the square stays
            // Unassigned.
            if (weights.empty()) continue;
            int32_t best = 0;
            for (const auto& [zone, weight] : weights)
                best = std::max(best, weight);
            std::vector<int32_t> tied;
            for (const auto& [zone, weight] : weights)
                if (weight == best) tied.push_back(zone);
            square->zone = tied[static_cast<size_t>(Rand::Default().RandomInt(0, static_cast<int32_t>(tied.size())))];
        }
    }
}

std::vector<NearestSquaresMap::Square*> NearestSquaresMap::GetNeighbours(const Square& center)
{
    // Weights are drawn in this order, so reordering the offsets changes a seed's layout.
    static constexpr int32_t kAround[8][2]
        = { { 0, 1 }, { 0, -1 }, { 1, 0 }, { -1, 0 }, { -1, 1 }, { -1, -1 }, { 1, 1 }, { 1, -1 } };
    std::vector<Square*> around;
    for (const auto& offset : kAround) {
        const int32_t x = center.w + offset[0], y = center.h + offset[1];
        if (x >= 0 && y >= 0 && x < Width() && y < Height()) around.push_back(&At(x, y));
    }
    return around;
}

} // namespace korvun::engine
