#pragma once

#include "eng/core/Math.h"

#include <array>
#include <cstdint>
#include <string>

namespace korvun::game {
class Tech;
}

namespace korvun::ui {

/// One hex of the initiatives card's honeycomb: where it sits, which initiative it shows in which state, and
/// which connection lines it draws. The window draws it; everything here is decided without a window.
class HexTile {
public:
    /// What the hex shows of its initiative: nothing, or the background state and padlock of the table below.
    enum class Look : int32_t { Empty, Blank, Applied, Available, Padlocked, Unavailable };
    static constexpr size_t kSides = 6;

    /// Binds the initiative (or none) and shows its state; `disabledAlpha` dims an unaffordable one.
    void InitWith(game::Tech* shown, bool canAfford, float disabledAlpha);
    void Reload(bool canAfford, float disabledAlpha) { InitWith(tech, canAfford, disabledAlpha); }
    /// Shows the line towards each neighbour whose researchable initiative requires this one.
    void Dependencies();

    int32_t index = 0;
    int32_t col = 0;
    int32_t row = 0;
    eng::Vector2 position; ///< Centre in the grid rectangle, y upwards, the rectangle's centre at 0.
    eng::Vector2 size;
    eng::Vector2 iconSize;
    float overlaySide = 0.0f;
    float padlockSide = 0.0f;
    float cornerSide = 0.0f;
    float connectionLength = 0.0f; ///< Distance between neighbouring centres.
    std::array<HexTile*, kSides> neighbours {};
    std::array<bool, kSides> edges {}; ///< Edge i faces neighbour i.

    game::Tech* tech = nullptr;
    bool active = false;
    Look look = Look::Empty;
    bool padlock = false;
    const char* backgroundState = ""; ///< "bought", "available" or "unavailable"; empty while hidden.
    float alpha = 1.0f; ///< Of icon, corner and overlay.
    std::string icon, overlay, corner; ///< Image names as loaded, with the "_off" variants where they apply.
    bool customIcon = false; ///< A scenario's own picture, drawn at a fixed size with its own material.
    float desaturate = 0.0f;
    bool selected = false;
};

/// The card's grid: 61 flat-topped hexes in 6 rows of 11 columns, odd columns raised by half a hex, the top
/// row without its odd columns. Hex indices count placed hexes row by row from the bottom; an initiative's
/// `grid_location` is such an index.
class HexGrid {
public:
    static constexpr int32_t hexesPerWidth = 11;
    static constexpr int32_t hexesPerHeight = 6;
    static constexpr int32_t numHexes = 61;

    /// Lays the hexes out in a grid rectangle of that size, shrunk to its height where it must be.
    HexGrid(float width, float height, float hexScale);
    HexGrid(const HexGrid&) = delete;
    HexGrid& operator=(const HexGrid&) = delete;

    /// The index of the hex at that column and row; -1 outside the grid or on a missing top hex.
    static int32_t IndexAt(int32_t col, int32_t row);
    /// The indices of hex `index`'s neighbours in edge order (above, upper left, lower left, below, lower
    /// right, upper right); -1 where there is none.
    static std::array<int32_t, HexTile::kSides> NeighbourIndices(int32_t index);

    HexTile& operator[](int32_t index) { return m_tiles.at(static_cast<size_t>(index)); }
    const HexTile& operator[](int32_t index) const { return m_tiles.at(static_cast<size_t>(index)); }
    std::array<HexTile, numHexes>& tiles() { return m_tiles; }
    const std::array<HexTile, numHexes>& tiles() const { return m_tiles; }

private:
    std::array<HexTile, numHexes> m_tiles;
};

} // namespace korvun::ui
