#pragma once

#include "game/world/PathAttributes.h"

#include "eng/core/Fields.h"
#include "eng/core/Handle.h"
#include "eng/core/Math.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace korvun::game {

class Lattice;
class ZoneController;

/// One cell of the map's hex lattice, stored with the level: its zone (none at the map's edge), whether it
/// lies inside that zone's outline and on its border, its terrain and its display colour.
class Hex {
public:
    enum class Terrain : int32_t {
        Default = 0,
        Unknown = 1,
        Road = 2,
        Farm = 3,
        Water = 4,
        Desert = 5,
        Mountainous = 6,
        Forest = 7,
        Urban = 8,
    };
    /// Route cost factor of each terrain.
    static constexpr std::array<float, 9> TerrainWeights { 1.0f, 1.0f, 0.5f, 1.0f, 0.0f, 1.0f, 2.0f, 1.0f, 1.0f };

    void Reflect(eng::Fields& f);

    /// The centre in world space: the stored centre scaled by the lattice's stretch.
    eng::Vector2 position() const;
    std::vector<Hex*> GetNeighbours(int32_t radius) const;
    bool IsNeighbourOf(const Hex& other) const;
    /// Stores and draws the colour when it differs from the current one.
    void SetColor(eng::Color new_color);
    void SetInvisible();
    float RebelTerrainWeight(bool consider_outside_zone) const;
    float SoldierTerrainWeight() const { return TerrainWeights[static_cast<size_t>(terrain)]; }
    eng::Color GetTerrainColor() const;
    std::string ToString() const;
    ZoneController* Zone() const;

    bool isInsideZone = false;
    int32_t col = 0;
    int32_t row = 0;
    int32_t index = 0; ///< Also the hex's pixel in the lookup texture.
    int32_t popIndex = 0;
    int32_t prevPopIndex = 0;
    int32_t hexCubeCoordinateX = 0;
    int32_t hexCubeCoordinateY = 0;
    int32_t hexCubeCoordinateZ = 0;
    Lattice* lattice = nullptr; ///< Set by the lattice when it is created.
    eng::Handle<ZoneController> zone;
    eng::Vector2 _position; ///< The centre before the map stretch.
    bool isBorder = false;
    eng::Color color { 0.0f, 0.0f, 0.0f, 0.0f };
    Terrain terrain = Terrain::Default;
    std::array<PathAttributes<Hex>, 1> pathattributes; ///< This hex's record in route searches.
};

ENG_ENUM(Hex::Terrain, "Hex.Terrain", { "Default", 0 }, { "Unknown", 1 }, { "Road", 2 }, { "Farm", 3 }, { "Water", 4 },
    { "Desert", 5 }, { "Mountainous", 6 }, { "Forest", 7 }, { "Urban", 8 })

/// The hexes of one zone, by the zone's ident.
struct HexZoneBundle {
    void Reflect(eng::Fields& f)
    {
        f.Add("ident", ident);
        f.Add("hexes", hexes);
    }
    std::string ident;
    std::vector<Hex> hexes;
};

} // namespace korvun::game
