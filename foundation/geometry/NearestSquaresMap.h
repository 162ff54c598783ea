#pragma once

#include "foundation/core/Rand.h"

#include <cstdint>
#include <vector>

namespace korvun::engine {

/// Divides a grid of squares among zones ring by ring from the edge inwards: the outer ring is cut into one
/// run per zone and every inner square joins a zone its neighbours already hold, by weighted chance, so each
/// zone is one patch touching the border. A layout experiment; the seed fixes the runs' start, the shuffles
/// and the weights, while run lengths and ties come from the shared generator.
class NearestSquaresMap {
public:
    static constexpr int32_t Unassigned = -1;

    struct Square {
        int32_t w = 0;
        int32_t h = 0;
        int32_t zone = Unassigned;
    };

    NearestSquaresMap(int32_t w, int32_t h, int32_t numZones_, int32_t seed);

    void DoIt();
    /// Ring 0 is the outermost, walked once around: along the first row, up the last column, back along the
    /// last row and down the first column.
    std::vector<Square*> GetRing(int32_t ring);
    void AssignOutline();
    void AssignRings();
    /// The up to eight squares around center inside the grid: the four sides first, then the corners.
    std::vector<Square*> GetNeighbours(const Square& center);

    int32_t Width() const { return static_cast<int32_t>(grid.size()); }
    int32_t Height() const { return grid.empty() ? 0 : static_cast<int32_t>(grid.front().size()); }
    Square& At(int32_t w, int32_t h) { return grid[static_cast<size_t>(w)][static_cast<size_t>(h)]; }

    std::vector<std::vector<Square>> grid; ///< [column][row]
    int32_t numZones = 0;
    Rand rng;
};

} // namespace korvun::engine
