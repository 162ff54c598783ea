/*
 * Lays out the honeycomb once and then decides what each hex shows. The grid's constructor sizes
 * and places the tiles and links them to their neighbours; InitWith binds an initiative to a tile
 * and derives its look, images and dimming. Dependencies reads the initiatives of the neighbouring
 * tiles, so it has to run after all tiles are bound, and again when their state changes.
 */
#include "game/initiatives/HexGrid.h"

#include "game/initiatives/Tech.h"

#include "customscenarios/Scenario.h"

#include <algorithm>

namespace korvun::ui {

using com::korvunworks::foundation::Scenario;

namespace {

bool EndsWithPng(const std::string& name)
{
    // Without this check the subtraction below would wrap round for a shorter name and substr
    // would throw.
    if (name.size() < 4) return false;
    std::string tail = name.substr(name.size() - 4);
    // The unsigned char parameter matters: tolower is undefined for negative values, which a plain
    // char can hold.
    std::transform(tail.begin(), tail.end(), tail.begin(), [](unsigned char c) { return std::tolower(c); });
    return tail == ".png";
}

std::string ImageName(const std::string& name, bool off)
{
    // An empty name means no image and must stay empty rather than become a bare suffix.
    if (name.empty() || !off) return name;
    return Scenario::AddSuffix(name, "_off");
}

} // namespace

// ---- HexTile ----

void HexTile::InitWith(game::Tech* shown, bool canAfford, float disabledAlpha)
{
    // Everything shown is reset first, because the early returns below rely on a hidden or blank
    // hex keeping no image or padlock from its last state. The edges and the selection are left
    // alone.
    tech = shown;
    active = shown != nullptr;
    look = active ? Look::Blank : Look::Empty;
    padlock = false;
    backgroundState = "";
    alpha = 1.0f;
    icon.clear();
    overlay.clear();
    corner.clear();
    customIcon = false;
    desaturate = 0.0f;
    if (tech == nullptr) return;

    // Applied wins over every other state, and a padlock wins over the price: a padlocked
    // initiative the player can't afford shows as Padlocked, with the "available" background and
    // undimmed.
    if (tech->is_applied)
        look = Look::Applied;
    else if (tech->can_be_researched)
        look = tech->padlock ? Look::Padlocked : (canAfford ? Look::Available : Look::Unavailable);
    else
        return; // Active but blank until its prerequisites are met.

    const bool off = look != Look::Applied;
    icon = ImageName(tech->tech_icon, off);
    overlay = ImageName(tech->tech_overlay, off);
    corner = ImageName(tech->tech_corner, off);
    backgroundState = look == Look::Applied ? "bought" : (look == Look::Unavailable ? "unavailable" : "available");
    padlock = look == Look::Padlocked;
    if (look == Look::Unavailable) alpha = disabledAlpha;
    customIcon = EndsWithPng(tech->tech_icon);
    if (customIcon) desaturate = look == Look::Applied ? 0.0f : 0.5f;
}

void HexTile::Dependencies()
{
    edges.fill(false);
    if (tech == nullptr || !tech->can_be_researched) return;
    // The line belongs to the prerequisite's side: if B requires A, A's edge towards B is set and
    // B's edge towards A is not, unless A also requires B.
    for (size_t i = 0; i < kSides; ++i) {
        const HexTile* next = neighbours[i];
        edges[i]
            = next != nullptr && next->tech != nullptr && next->tech->can_be_researched && next->tech->DependsOn(tech);
    }
}

// ---- HexGrid ----

HexGrid::HexGrid(float width, float height, float hexScale)
{
    // Here a is a hex's width, r half of it and b its height. Eleven columns 1.5r apart span 15r +
    // 2r = 17r, which is 8.5a. The height tested, b + e, comes to 6b - r/2: a width of 850 gives a
    // = 100, r = 50 and about 495, so a height of 400 scales all four by about 0.81.
    float a = width / 8.5f;
    float r = a * 0.5f;
    float b = a * 0.8660254f;
    float e = 6.0f * b - r * 1.7320508f - r * 0.5f;
    if (b + e > height) {
        const float g = height / (b + e);
        a *= g;
        r *= g;
        b *= g;
        e *= g;
    }
    int32_t index = 0;
    for (int32_t row = 0; row < hexesPerHeight; ++row) {
        for (int32_t col = 0; col < hexesPerWidth; ++col) {
            // Skipping the gaps of the top row keeps the running index equal to IndexAt(col, row),
            // which the neighbour links below depend on.
            if (IndexAt(col, row) < 0) continue;
            HexTile& tile = m_tiles[static_cast<size_t>(index)];
            tile.index = index++;
            tile.col = col;
            tile.row = row;
            tile.size = { 0.8f * a, 0.8f * b };
            tile.iconSize = { 0.8f * a * hexScale, 0.8f * b * hexScale };
            tile.overlaySide = 1.8f * r;
            tile.padlockSide = 0.95f * r;
            tile.cornerSide = 0.4f * r;
            tile.connectionLength = b;
            // Subtracting 7.5r and 2.5b centres the grid: column 5, row 2 (index 27) lands on 0,
            // 0.
            tile.position = { 1.5f * r * static_cast<float>(col) - 7.5f * r,
                b * static_cast<float>(row) + (col % 2 == 1 ? b / 2.0f : 0.0f) - 2.5f * b };
        }
    }
    // A second pass, since neighbours are pointers into m_tiles found by index. They stay valid
    // because the grid can't be copied.
    for (HexTile& tile : m_tiles) {
        const auto around = NeighbourIndices(tile.index);
        for (size_t i = 0; i < HexTile::kSides; ++i)
            tile.neighbours[i] = around[i] < 0 ? nullptr : &m_tiles[static_cast<size_t>(around[i])];
    }
}

int32_t HexGrid::IndexAt(int32_t col, int32_t row)
{
    if (col < 0 || col >= hexesPerWidth || row < 0 || row >= hexesPerHeight) return -1;
    // The top row holds only even columns, packed together: column 4 is 55 + 2 = 57, and column 10
    // is 60, the last index.
    if (row == hexesPerHeight - 1) return col % 2 == 1 ? -1 : row * hexesPerWidth + col / 2;
    return row * hexesPerWidth + col;
}

std::array<int32_t, HexTile::kSides> HexGrid::NeighbourIndices(int32_t index)
{
    std::array<int32_t, HexTile::kSides> out;
    out.fill(-1);
    if (index < 0 || index >= numHexes) return out;
    const int32_t lastRow = hexesPerHeight - 1;
    const int32_t row = std::min(index / hexesPerWidth, lastRow);
    // Undoes the packing of the top row: 57 gives (57 - 55) * 2 = column 4. Its neighbours are
    // then 47, 48 and 49 on the lower three sides and -1 on the rest.
    const int32_t col = row == lastRow ? (index - lastRow * hexesPerWidth) * 2 : index % hexesPerWidth;
    // Odd columns sit half a hex higher, so their side neighbours are a row further up.
    const int32_t up = col % 2;
    const std::array<std::array<int32_t, 2>, HexTile::kSides> steps { { { 0, 1 }, { -1, up }, { -1, up - 1 }, { 0, -1 },
        { 1, up - 1 }, { 1, up } } };
    for (size_t i = 0; i < HexTile::kSides; ++i)
        out[i] = IndexAt(col + steps[i][0], row + steps[i][1]);
    return out;
}

} // namespace korvun::ui
