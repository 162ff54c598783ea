#pragma once

#include "game/world/AbstractOverlay.h"

#include "foundation/geometry/CatmullRom.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Fields.h"
#include "eng/core/Math.h"
#include "eng/core/Script.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace eng {
class Material;
class Mesh;
} // namespace eng

namespace korvun::game {

class Road;
class ZoneController;

/// The look of a road segment: the paved main roads, ordinary roads and dirt trails.
enum class RoadType : int32_t { Tarmac = 0, Road = 1, Trail = 2 };
ENG_ENUM(RoadType, "RoadType", { "Tarmac", 0 }, { "Road", 1 }, { "Trail", 2 })

/// A road segment as the level stores it with its zone: the polyline in the road object's local space and how
/// its ribbon is drawn.
struct RoadLayout {
    void Reflect(eng::Fields& f);

    std::string name; ///< The road object's name ("Road to Bravo").
    std::vector<eng::Vector2> coordinates;
    RoadType roadType = RoadType::Tarmac;
    int32_t roadLevel = 3; ///< Upgrade level 0 to 3.
    korvun::engine::CatmullRomType curveType = korvun::engine::CatmullRomType::Chordal;
    float textureShift = 0.0f; ///< Texture offset along the road.
    bool textureFlip = false; ///< Swaps the texture's two sides.
    int32_t verticesPerSegment = 5; ///< Curve points per polyline segment.
    float deckingStretch = 128.0f; ///< Road length one texture repeat covers, at scale 1.
    float roadThickness = 8.0f; ///< Half the ribbon's width, at scale 1.
    bool useExtensions = true; ///< Lengthens the ribbon 2 and 6 units beyond both ends.
};

/// A junction of two road segments seen from `origin`: the vertex of each polyline where they meet.
struct RoadNeighbour {
    Road* intersecting = nullptr;
    Road* origin = nullptr;
    int32_t originCoordIndex = 0;
    int32_t remoteCoordIndex = 0; ///< The first or the last vertex of `intersecting`.
    float distance = 0.0f;

    /// The segment across the junction from `road`; none when the junction does not touch it.
    Road* Other(const Road* road) const;
    bool LeadsTo(const Road* road) const { return road == origin || road == intersecting; }
    RoadNeighbour Mirrored() const;
};

/// One road segment of the map, a child of its zone's object. It knows the segments it meets (built once at
/// load), carries the scratch values of the last road search, and draws itself as a flat ribbon whose smoothed
/// centre line vehicles follow. As an overlay of its zone it climbs or falls through its four levels with the
/// zone's road assessment and shows traffic while the zone is free of insurgents; the phone and desktop roads
/// (`Road2d`, `Road3d`) give each level its material.
class Road : public AbstractOverlay, public RoadLayout {
    ENG_SCRIPT(Road, 0)

public:
    Road();
    Road(const Road&) = delete;
    Road& operator=(const Road&) = delete;
    ~Road() override;

    void Reflect(eng::Fields& f) override { RoadLayout::Reflect(f); }

    /// Files the junction under the segment across it; a segment holds one junction per other segment.
    void AddConnection(const RoadNeighbour& connection);
    bool IsConnectedTo(const Road* road) const { return FindConnection(road) != nullptr; }
    /// The junction toward `road`, or none.
    const RoadNeighbour* FindConnection(const Road* road) const;

    eng::Vector3 ToWorld(eng::Vector3 local) const;
    eng::Vector2 VertexToWorld(size_t index) const;
    int32_t LastCoordIndex() const { return static_cast<int32_t>(coordinates.size()) - 1; }

    /// The polyline in world space, smoothed with this segment's curve settings.
    std::vector<eng::Vector2> GetCurvedPoints() const;
    /// Points every |b - a| / sampleLevel along each consecutive pair, each pair's start point doubled.
    static std::vector<eng::Vector2> QuantiseCurvePoints(const std::vector<eng::Vector2>& points, int sampleLevel);
    /// The ribbon along the smoothed waypoints (stored in `curve`), texture running along the road.
    eng::Mesh CreateRoadMesh(const std::vector<eng::Vector2>& waypoints, float scaleFactor);
    /// The ribbon's colour by road kind and upgrade level.
    eng::Color LookColor() const;
    /// Rebuilds the ribbon from the stored polyline at scale 1 into the object's mesh, drawn by its renderer.
    virtual void RecreateMesh();

    /// The assessment each road type needs for each level (rows by `RoadType`).
    static constexpr float kAssessmentThresholds[3][4]
        = { { 0.0001f, 0.05f, 0.4f, 0.6f }, { 0.0001f, 0.05f, 0.25f, 0.4f }, { 0.0001f, 0.15f, 0.25f, 1.8f } };

    /// The zone's road assessment: traffic shows only in a zone without insurgents in or next to it and not
    /// under their control.
    void ApplyLevel(WorldController* world, ZoneController* zone, Taxonomy subject, float level) override;
    /// Steps `roadLevel` as far as the assessment allows, applying the level's material at each step.
    void SetRoadAssessment(float assessment, bool showCars);
    /// The material of the present type and level; the plain road keeps the one it draws with.
    virtual std::shared_ptr<eng::Material> GetMaterial(bool showCars);
    /// Whether the last material applied shows traffic.
    bool ShowsCars() const { return m_show_cars; }

    /// The world points of a chain of connected segments, each shared point once.
    static std::vector<eng::Vector3> RoadsToVertices(const std::vector<Road*>& roads);

    static int32_t LastGeneration; ///< Counter of road searches; -1 before the first.

    ZoneController* zone = nullptr;
    Road* parent = nullptr; ///< The segment the last road search came from.
    int32_t generation = -1; ///< The road search that last reached the segment.
    std::vector<RoadNeighbour> connections; ///< In the order found.
    std::vector<eng::Vector3> curve; ///< Smoothed points of the last mesh build, local space.

protected:
    void ApplyMaterial(bool showCars);

private:
    bool m_show_cars = true;
};

} // namespace korvun::game
