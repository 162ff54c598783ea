/*
 * Builds and queries the map's hex grid and keeps its colour image. On creation the sizes are
 * checked, each stored hex is entered in a row-major table of cells, the neighbour runs are worked
 * out from that table, and the image is filled from the hexes' colours. Later colour changes write
 * one pixel and raise a dirty flag, which the turn's simulation step takes down. The table and
 * runs point into the orphan and bundle vectors, so adding or removing hexes there calls for
 * BuildGrid again.
 */
#include "game/world/Lattice.h"

#include "game/world/WorldController.h"
#include "game/world/ZoneController.h"

#include "game/app/settings/GameSettings.h"
#include "game/app/settings/PlayerSettings.h"

#include "foundation/core/Bench.h"
#include "foundation/core/Log.h"

#include <algorithm>
#include <cmath>

namespace korvun::game {

using korvun::engine::Log;

namespace {

constexpr float kSqrt3 = 1.7320508f;

uint32_t PackColor(eng::Color color)
{
    // A channel rounds half away from zero, as lround does, without the library's call: adding a half in double
    // carries no float of [0, 255] across a whole number, so cutting off the fraction rounds it. A channel that is
    // not a number packs as 0.
    const auto channel = [](float v) {
        const float unit = v > 0.0f ? std::min(v, 1.0f) : 0.0f;
        return static_cast<uint32_t>(static_cast<double>(unit * 255.0f) + 0.5);
    };
    // For example, red 1, green 0.5, blue 0 and alpha 1 become 255, 128, 0 and 255, packed as
    // 0xFF0080FF.
    return channel(color.r) | (channel(color.g) << 8) | (channel(color.b) << 16) | (channel(color.a) << 24);
}

} // namespace

std::vector<eng::Vector2> Lattice::CreateHexCoordinates(float radius)
{
    std::vector<eng::Vector2> corners;
    corners.reserve(6);
    for (int i = 0; i < 6; ++i) {
        // With radius 18 the first corner is (18, 0) and the second about (9, 15.6).
        const float angle = static_cast<float>(i) * 1.0471976f; // sixths of a turn
        corners.push_back({ radius * std::cos(angle), radius * std::sin(angle) });
    }
    return corners;
}

std::optional<std::string> Lattice::SizeRefusal(
    int64_t radius, int64_t columns, int64_t rows, int64_t lookupWidth, int64_t lookupHeight)
{
    const auto size
        = [](int64_t width, int64_t height) { return std::to_string(width) + " x " + std::to_string(height); };
    if (radius < 1 || radius > kMaxRadius)
        return "\"radius\" is " + std::to_string(radius) + ": a hex's radius is 1 to " + std::to_string(kMaxRadius)
            + " map units";
    // Each side is bounded before the product is taken, so the product cannot overflow.
    if (columns < 0 || rows < 0 || columns > kMaxHexes || rows > kMaxHexes || columns * rows > kMaxHexes)
        return "\"numhexes\" is " + size(columns, rows) + ": a lattice holds at most " + std::to_string(kMaxHexes)
            + " hexes";
    // Both limits matter: 4096 x 1024 is exactly the most pixels allowed, while 4096 x 4096 passes
    // the side limit but not the total.
    if (lookupWidth < 0 || lookupHeight < 0 || lookupWidth > kMaxLookupSide || lookupHeight > kMaxLookupSide
        || lookupWidth * lookupHeight > kMaxLookupPixels)
        return "\"lookupsize\" is " + size(lookupWidth, lookupHeight) + ": the lookup picture is at most "
            + std::to_string(kMaxLookupSide) + " pixels a side and " + std::to_string(kMaxLookupPixels)
            + " pixels in all";
    return std::nullopt;
}

Lattice::Lattice() = default;
Lattice::~Lattice() = default;

void Lattice::Reflect(eng::Fields& f)
{
    f.Add("hexColors", hexColors);
    f.Add("perzone", perzone);
    f.Add("orphans", orphans);
    f.Add("radius", radius).Min(1);
    f.Add("lookupsize", lookupsize);
    f.Add("numhexes", numhexes);
}

void Lattice::OnCreated()
{
    // The level check refuses such a file; a lattice made some other way still builds no grid it cannot hold.
    if (const std::optional<std::string> refused
        = SizeRefusal(radius, numhexes.width, numhexes.height, lookupsize.width, lookupsize.height)) {
        Log::Error("The lattice is left without hexes: {0}", *refused);
        // Zero sizes give an empty grid and image, so cell lookups answer null. The radius is
        // clamped because GetHexAt divides by it.
        numhexes = {};
        lookupsize = {};
        radius = std::clamp<int32_t>(radius, 1, static_cast<int32_t>(kMaxRadius));
    }
    BuildGrid();
    SetupTexture();
}

void Lattice::BuildGrid()
{
    m_grid.assign(static_cast<size_t>(std::max<int64_t>(0, numhexes.area())), nullptr);
    ForEachHex([this](Hex& hex) {
        hex.lattice = this;
        // A hex outside the grid still gets its lattice pointer but no cell. If two hexes claim
        // one cell the later visited wins, so a bundle's hex replaces an orphan.
        if (hex.col < 0 || hex.row < 0 || hex.col >= numhexes.width || hex.row >= numhexes.height) return;
        m_grid[static_cast<size_t>(static_cast<int64_t>(hex.row) * numhexes.width + hex.col)] = &hex;
    });
    // Neighbours are looked up through the grid, so it must be completely filled before this pass.
    m_adjacent.clear();
    m_adjacentStart.assign(1, 0);
    m_adjacentStart.reserve(m_grid.size() + 1);
    for (const Hex* hex : m_grid) {
        if (hex != nullptr) Neighbourhood(*hex, 1, false, m_adjacent);
        // Empty cells add a start too, which gives them a run of length zero. Runs of 3, 0 and 2
        // hexes give the starts 0, 3, 3, 5, and the extra last entry closes the final run.
        m_adjacentStart.push_back(static_cast<uint32_t>(m_adjacent.size()));
    }
}

void Lattice::SetupTexture()
{
    texturedata.assign(static_cast<size_t>(std::max<int64_t>(0, lookupsize.area())), 0);
    ForEachHex([this](Hex& hex) {
        if (hex.index >= 0 && static_cast<size_t>(hex.index) < texturedata.size())
            texturedata[static_cast<size_t>(hex.index)] = PackColor(hex.color);
    });
    isDirty = true;
}

void Lattice::SimulateQ0(WorldSimulation&, WorldController& world)
{
    UpdateColors(world.playerSettings());
}

void Lattice::UpdateColors(PlayerSettings& settings)
{
    if (!isDirty) return;
    // The flag drops even on low-end graphics, so turning that setting off uploads nothing until
    // the image is marked dirty again.
    isDirty = false;
    if (potato || (settings.IsRead() && settings.Get().potato)) return;
    korvun::engine::Bench::Single().Begin("Hex lookup gen");
    ++m_uploads;
    korvun::engine::Bench::Single().End("Hex lookup gen");
}

void Lattice::SetColor(const Hex& hex, eng::Color color)
{
    if (hex.index < 0 || static_cast<size_t>(hex.index) >= texturedata.size()) {
        if (!m_warned_index) {
            m_warned_index = true;
            Log::Warning("Could not set hex color for index {0} it is out of bounds for maximum {1}.", hex.index,
                texturedata.size());
        }
        return;
    }
    // Only the pixel changes here; Hex::SetColor stores the colour in the hex first, and
    // SetupTexture would refill the image from that stored value.
    texturedata[static_cast<size_t>(hex.index)] = PackColor(color);
    isDirty = true;
}

std::vector<Hex>& Lattice::GetHexes(const ZoneController& zone)
{
    const std::string ident = zone.ident();
    for (HexZoneBundle& bundle : perzone)
        if (bundle.ident == ident) return bundle.hexes;
    Log::Debug("Could not determine which hexes belong to zone with ident '{0}'", ident);
    // One empty vector shared by all lattices, so a caller must not add hexes to it.
    static std::vector<Hex> none;
    return perzone.empty() ? none : perzone.front().hexes;
}

void Lattice::ForEachHex(const std::function<void(Hex&)>& visit)
{
    ForEachHexRun([&visit](std::span<Hex> run) {
        for (Hex& hex : run)
            visit(hex);
    });
}

void Lattice::ForEachHexRun(const std::function<void(std::span<Hex>)>& visit)
{
    visit(orphans);
    for (HexZoneBundle& bundle : perzone)
        visit(bundle.hexes);
}

Hex* Lattice::AtCell(int32_t column, int32_t row)
{
    if (column < 0 || row < 0 || column >= numhexes.width || row >= numhexes.height) return nullptr;
    const auto cell = static_cast<size_t>(static_cast<int64_t>(row) * numhexes.width + column);
    // Guards against numhexes having changed since the grid was built.
    return cell < m_grid.size() ? m_grid[cell] : nullptr;
}

Hex* Lattice::GetHexAt(eng::Vector2 worldpos)
{
    const float r = static_cast<float>(radius);
    const float w = static_cast<float>(numhexes.width);
    const float h = static_cast<float>(numhexes.height);
    const float px = worldpos.x / stretch.x;
    const float py = worldpos.y / stretch.y;
    // Columns lie 1.5 radii apart. Rows are measured in half hex heights, hence the halving of k2
    // below. With radius 18, a 10 x 10 lattice and the point (0, 0), colF is about 4.67 and rowF
    // about 8.85, so c is 5 and k is 4.
    const float colF = (px - r / 2.0f + 0.75f * w * r) / (1.5f * r);
    const float rowF = (py + (kSqrt3 / 2.0f) * r * h - r) / ((kSqrt3 / 2.0f) * r);
    const int32_t c = static_cast<int32_t>(std::nearbyint(colF));
    const int32_t k2 = static_cast<int32_t>(std::nearbyint(rowF));
    // The signs point to the side the rounding moved away from; in the example both are -1, so
    // columns 4 and 5 and rows 3 and 4 are tried.
    const int32_t sx = colF - static_cast<float>(c) < 0.0f ? -1 : 1;
    const int32_t sy = rowF - static_cast<float>(k2) < 0.0f ? -1 : 1;
    const int32_t k = k2 / 2;
    const int32_t candidates[4][2] = { { c, k }, { c + sx, k + sy }, { c, k + sy }, { c + sx, k } };
    Hex* best = nullptr;
    float best_distance = 0.0f;
    for (const auto& cell : candidates) {
        Hex* hex = AtCell(cell[0], cell[1]);
        if (hex == nullptr) continue;
        // The real centres decide, since rounding ignores the half-hex shift between columns. The
        // nearest candidate is returned even when the point lies outside it; null means that none
        // of the four cells holds a hex.
        const eng::Vector2 p = hex->position();
        const float dx = p.x - worldpos.x;
        const float dy = p.y - worldpos.y;
        const float distance = dx * dx + dy * dy;
        if (best == nullptr || distance < best_distance) {
            best = hex;
            best_distance = distance;
        }
    }
    return best;
}

Hex* Lattice::Get(int32_t x, int32_t, int32_t z)
{
    // Testing against 0 rather than 1 matters, as the remainder of a negative odd x is -1. For x 3
    // and z 5 the cell is column 4, row 6.
    const int32_t o = (x % 2) != 0 ? 1 : 0;
    return AtCell(x + 1, z + (x + o) / 2 - 1);
}

void Lattice::Neighbourhood(const Hex& center, int32_t n, bool rim_only, std::vector<Hex*>& out)
{
    // The inverse of Get's mapping: column 3, row 5 becomes x 2, z 5, which Get turns back into
    // the same cell.
    const int32_t cx = center.col - 1;
    const int32_t cz = center.row + 1 - static_cast<int32_t>(std::floor(static_cast<float>(center.col) / 2.0f));
    const int32_t cy = -cx - cz;
    for (int32_t dx = -n; dx <= n; ++dx) {
        // These bounds keep the third offset within n too, so n = 1 visits 7 offsets and n = 2
        // visits 19.
        for (int32_t dy = std::max(-n, -dx - n); dy <= std::min(n, n - dx); ++dy) {
            const int32_t dz = -dx - dy;
            const int32_t ring = std::max({ std::abs(dx), std::abs(dy), std::abs(dz) });
            // The centre is left out of a neighbourhood, but a rim of radius 0 is the centre
            // itself.
            if (rim_only ? ring != n : ring == 0) continue;
            // The cube's third axis follows from the row mapping, which pairs x with z.
            if (Hex* hex = Get(cx + dx, cy + dy, cz + dz)) out.push_back(hex);
        }
    }
}

std::vector<Hex*> Lattice::GetNeighbours(const Hex& center, int32_t n)
{
    std::vector<Hex*> out;
    Neighbourhood(center, n, false, out);
    return out;
}

std::span<Hex* const> Lattice::Adjacent(const Hex& center)
{
    if (center.col >= 0 && center.row >= 0 && center.col < numhexes.width && center.row < numhexes.height) {
        const auto cell = static_cast<size_t>(static_cast<int64_t>(center.row) * numhexes.width + center.col);
        // The address is compared because a copy of a hex, or one whose cell went to another, has
        // no run of its own.
        if (cell + 1 < m_adjacentStart.size() && m_grid[cell] == &center)
            return std::span<Hex* const>(m_adjacent)
                .subspan(m_adjacentStart[cell], m_adjacentStart[cell + 1] - m_adjacentStart[cell]);
    }
    // This answer lasts only until the next call that ends up here, which refills the same buffer;
    // a kept run lasts until the grid is rebuilt.
    m_scratch.clear();
    Neighbourhood(center, 1, false, m_scratch);
    return m_scratch;
}

std::vector<Hex*> Lattice::GetRim(const Hex& center, int32_t n)
{
    std::vector<Hex*> out;
    Neighbourhood(center, n, true, out);
    return out;
}

} // namespace korvun::game
