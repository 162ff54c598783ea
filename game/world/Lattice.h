#pragma once

#include "game/world/Hex.h"
#include "game/world/PathSearch.h"
#include "game/world/SimulationInterfaces.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Script.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace korvun::game {

class PlayerSettings;
class ZoneController;

/// Width and height of a grid or texture.
struct LatticeSize {
    void Reflect(eng::Fields& f)
    {
        f.Add("width", width).Min(0);
        f.Add("height", height).Min(0);
    }
    int32_t width = 0;
    int32_t height = 0;
    /// Wide enough for the product of any two sides a file may give.
    int64_t area() const { return static_cast<int64_t>(width) * height; }
};

/// The map's grid of flat-topped hexagons, stored with the level: which hex lies at a world point, which
/// hexes surround a hex, which hexes belong to a zone. It keeps one colour per hex in a lookup image that the
/// zone shader reads, uploaded at most once a turn.
class Lattice : public eng::Script, public ISimulateQ0 {
    ENG_SCRIPT(Lattice, 0)

public:
    /// A hex's circumradius in map units: a map is a few thousand units across.
    static constexpr int64_t kMaxRadius = 1024;
    /// Far more hexes than a level file can describe one by one; the grid keeps a cell and its neighbours' run
    /// for each.
    static constexpr int64_t kMaxHexes = int64_t { 1 } << 20;
    /// The lookup picture: a texture's side, and four pixels for every hex a lattice may have.
    static constexpr int64_t kMaxLookupSide = 4096;
    static constexpr int64_t kMaxLookupPixels = 4 * kMaxHexes;

    /// Why a lattice of these sizes cannot be set up, naming the field ("numhexes"); none when it can.
    static std::optional<std::string> SizeRefusal(
        int64_t radius, int64_t columns, int64_t rows, int64_t lookupWidth, int64_t lookupHeight);

    Lattice();
    Lattice(const Lattice&) = delete;
    Lattice& operator=(const Lattice&) = delete;
    ~Lattice() override;

    void Reflect(eng::Fields& f) override;

    void SimulateQ0(WorldSimulation& global, WorldController& world) override;
    void Stretch(eng::Vector2 factors) { stretch = factors; }
    /// The six corners of a hex of that radius around the origin, as the grid lays them (flat top: the first
    /// corner on the +x axis, then counter-clockwise).
    static std::vector<eng::Vector2> CreateHexCoordinates(float radius);

    /// The zone's hexes; without a bundle of its ident, the first bundle's (logged at debug level).
    std::vector<Hex>& GetHexes(const ZoneController& zone);
    Hex* GetHexAt(eng::Vector2 worldpos);
    std::vector<Hex*> GetNeighbours(const Hex& center, int32_t radius);
    /// The hexes next to one, in `GetNeighbours(hex, 1)` order, kept since the grid was built: the display groups
    /// ask for them for every hex of every zone each turn.
    std::span<Hex* const> Adjacent(const Hex& center);
    std::vector<Hex*> GetRim(const Hex& center, int32_t radius);
    /// The cell of a cube coordinate, or none outside the grid or for an empty cell.
    Hex* Get(int32_t x, int32_t y, int32_t z);
    Hex* AtCell(int32_t column, int32_t row);
    /// Hex route; empty when none is found within the expansion budget.
    PathRoute<Hex> Path(Hex& from, Hex& to, const PathHelper::CostMethod& customCost)
    {
        return FindHexPath(from, to, customCost);
    }
    /// Every hex: the orphans first, then each bundle's hexes in bundle order.
    void ForEachHex(const std::function<void(Hex&)>& visit);
    /// The same hexes in the same order, a stored run at a time: the orphans, then each bundle's.
    void ForEachHexRun(const std::function<void(std::span<Hex>)>& visit);
    void SetColor(const Hex& hex, eng::Color color);
    /// Uploads the colours when they changed since the last upload; never on the player's low-end graphics.
    void UpdateColors(PlayerSettings& settings);
    void SetupTexture();
    /// Places every stored hex in its grid cell; done when the lattice is created.
    void BuildGrid();
    bool IsDirty() const { return isDirty; }
    const std::vector<uint32_t>& TextureData() const { return texturedata; }
    int32_t Uploads() const { return m_uploads; }

    std::vector<eng::Color> hexColors { { 0.0f, 0.0f, 0.0f, 0.0f }, { 0.0f, 0.0f, 0.0f, 0.15f },
        { 0.25f, 0.0f, 0.0f, 0.25f } };
    std::vector<HexZoneBundle> perzone;
    std::vector<Hex> orphans;
    eng::Vector2 stretch { 1.0f, 1.0f };
    int32_t radius = 18;
    LatticeSize lookupsize { 128, 64 };
    LatticeSize numhexes;
    /// One RGBA pixel (8 bits a channel, red lowest) per hex number.
    std::vector<uint32_t> texturedata;
    bool isDirty = true;
    /// The low-end graphics setting: colours are tracked but never uploaded.
    bool potato = false;

protected:
    void OnCreated() override;

private:
    void Neighbourhood(const Hex& center, int32_t radius, bool rim_only, std::vector<Hex*>& out);

    std::vector<Hex*> m_grid; ///< Row-major, numhexes.height rows of numhexes.width cells; null for empty cells.
    /// Each grid cell's adjacent hexes, one run per cell: cell i's run starts at m_adjacentStart[i].
    std::vector<Hex*> m_adjacent;
    std::vector<uint32_t> m_adjacentStart;
    std::vector<Hex*> m_scratch; ///< The adjacent hexes of a hex outside the grid, made when asked.
    int32_t m_uploads = 0;
    bool m_warned_index = false;
};

} // namespace korvun::game
