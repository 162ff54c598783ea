#pragma once

#include "customscenarios/sources/CoreZoneType.h"
#include "eng/core/Fields.h"
#include "eng/core/Math.h"
#include "foundation/geometry/SvgPolygon.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace eng {
class Mesh;
}

namespace com::korvunworks::foundation {

/// One region's zones prepared for an editor's zone map: outlines, fill meshes and starting values, so the map
/// draws without loading the region's level. One asset per region.
class MapScenarioData {
public:
    /// One zone of the region.
    class Zone {
    public:
        /// The outline strip as a mesh (see ConvertToMesh).
        std::shared_ptr<eng::Mesh> ConvertOutlineToMesh() const;
        /// Triangles (i, i+1, i+2) for i = 0, 2, 4... while i < count - 2: consecutive triangles share a vertex.
        /// Each vertex has its two coordinate sets and the colour white.
        static std::shared_ptr<eng::Mesh> ConvertToMesh(const std::vector<eng::Vector3>& vertices,
            const std::vector<eng::Vector2>& uv1, const std::vector<eng::Vector2>& uv2);
        /// The fill triangles, three indices of `fillMesh` each, in order.
        std::shared_ptr<eng::Mesh> ConvertFillToMesh() const;
        /// A spreadsheet row needs no finishing.
        void AfterRow() { }

        void Reflect(eng::Fields& f);

        std::string ident;
        korvun::engine::SvgPolygon outline;
        std::vector<eng::Vector3> outlineMesh;
        std::vector<eng::Vector2> outlineMeshUV1;
        std::vector<eng::Vector2> outlineMeshUV2;
        std::vector<eng::Vector3> fillMesh;
        std::vector<eng::Vector2> fillMeshUV1;
        std::vector<eng::Vector2> fillMeshUV2;
        std::vector<int32_t> fillTriangles;
        eng::Vector2 position;
        sources::CoreZoneType::Type coreZoneType = sources::CoreZoneType::Type::Rural;
        std::string base_terrain;
        std::string real_zone_name;
        float gov_support_perc = 0.0f;
        float taliban_bias = 0.0f;
        int32_t initial_population = 0;
    };

    void Reflect(eng::Fields& f);

    std::vector<Zone> zones;
    eng::Vector2 worldSize;
    eng::Vector2 oldTextureSize;
    eng::Vector2 textureSize;
};

} // namespace com::korvunworks::foundation
