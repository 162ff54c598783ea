/*
 * Answers what one map cell can tell about itself: its place in the world, which cells touch it,
 * what its terrain costs a route and how it is coloured. Wider searches and the drawn pixel belong
 * to the lattice, reached through the pointer that BuildGrid sets. position and SetColor manage
 * without that pointer, but GetNeighbours needs it.
 */
#include "game/world/Hex.h"

#include "game/world/Lattice.h"
#include "game/world/ZoneController.h"

#include "foundation/core/Colors.h"
#include "foundation/core/Format.h"

#include <cmath>
#include <cstdlib>

namespace korvun::game {

void Hex::Reflect(eng::Fields& f)
{
    f.Add("isInsideZone", isInsideZone);
    f.Add("col", col).Min(0);
    f.Add("row", row).Min(0);
    f.Add("index", index).Min(0);
    f.Add("hexCubeCoordinateX", hexCubeCoordinateX);
    f.Add("hexCubeCoordinateY", hexCubeCoordinateY);
    f.Add("hexCubeCoordinateZ", hexCubeCoordinateZ);
    f.Add("zone", zone);
    f.Add("_position", _position);
    f.Add("isBorder", isBorder);
    f.Add("color", color);
    f.Add("terrain", terrain);
}

ZoneController* Hex::Zone() const
{
    return zone.Get();
}

eng::Vector2 Hex::position() const
{
    const eng::Vector2 factors = lattice != nullptr ? lattice->stretch : eng::Vector2 { 1.0f, 1.0f };
    return { _position.x * factors.x, _position.y * factors.y };
}

std::vector<Hex*> Hex::GetNeighbours(int32_t radius) const
{
    return lattice->GetNeighbours(*this, radius);
}

bool Hex::IsNeighbourOf(const Hex& other) const
{
    if (col == other.col && std::abs(row - other.row) == 1) return true;
    if (row == other.row && std::abs(col - other.col) == 1) return true;
    if (std::abs(col - other.col) != 1) return false;
    // Odd columns sit half a hex further along the row axis than even ones. Column 3, row 5
    // touches rows 5 and 6 of columns 2 and 4; column 2, row 5 touches rows 4 and 5 of columns 1
    // and 3.
    const bool odd = (col % 2) != 0;
    return (odd && other.row == row + 1) || (!odd && other.row == row - 1);
}

void Hex::SetColor(eng::Color new_color)
{
    const float dr = new_color.r - color.r;
    const float dg = new_color.g - color.g;
    const float db = new_color.b - color.b;
    const float da = new_color.a - color.a;
    // A skipped change is not stored either, so tiny steps add up until they pass the threshold,
    // and the lattice is not marked dirty for nothing.
    if (dr * dr + dg * dg + db * db + da * da < 1e-10f) return;
    color = new_color;
    if (lattice != nullptr) lattice->SetColor(*this, new_color);
}

void Hex::SetInvisible()
{
    SetColor({ color.r, color.g, color.b, 0.0f });
}

float Hex::RebelTerrainWeight(bool consider_outside_zone) const
{
    // Water weighs 0 in the table; this case makes it cost as much as plain ground.
    if (terrain == Terrain::Water && consider_outside_zone) return 1.0f;
    return TerrainWeights[static_cast<size_t>(terrain)];
}

eng::Color Hex::GetTerrainColor() const
{
    using korvun::engine::Colors;
    switch (terrain) {
    case Terrain::Default:
        return Colors::Red;
    case Terrain::Road:
        return Colors::Cyan;
    case Terrain::Farm:
        return Colors::Yellow;
    case Terrain::Water:
        return Colors::Blue;
    case Terrain::Desert:
        return Colors::White;
    case Terrain::Mountainous:
        return Colors::Gray;
    case Terrain::Forest:
        return { 0.0f, 1.0f, 0.0f, 1.0f };
    case Terrain::Urban:
        return { 0.647f, 0.165f, 0.165f, 1.0f };
    default:
        return Colors::Pink;
    }
}

std::string Hex::ToString() const
{
    return korvun::engine::Format("[Hex: r:{0} c:{1} index:{2}]", row, col, index);
}

} // namespace korvun::game
