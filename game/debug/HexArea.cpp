/*
 * Tests map points against a round area and lists the fields that two map-building components
 * expose. CheckHex hands the area's shifted centre to the free test, which needs no component.
 */
#include "game/debug/HexArea.h"

#include "game/view/TerrainObject.h"

#include "eng/core/Entity.h"
#include "eng/core/Fields.h"
#include "eng/core/Transform.h"

namespace korvun::engine::editor {

bool HexAreaHolds(eng::Vector3 centre, float radius, eng::Vector2 at)
{
    const float dx = at.x - centre.x;
    const float dy = at.y - centre.y;
    // Squares are compared, so no root is needed, and the edge counts as inside: 3 across and 4 up
    // is held at radius 5.
    return dx * dx + dy * dy <= radius * radius;
}

eng::Vector3 HexArea::Centre() const
{
    return GetEntity().GetTransform().Position() + localOffset;
}

bool HexArea::CheckHex(const korvun::game::Hex& hex, float hexRadius) const
{
    static_cast<void>(hexRadius);
    return HexAreaHolds(Centre(), radius, hex.position());
}

void HexArea::Reflect(eng::Fields& f)
{
    f.Add("localOffset", localOffset);
    f.Add("radius", radius);
    f.Add("type", type);
}

void MapPlacementTool::Reflect(eng::Fields& f)
{
    f.Add("templateObject", templateObject);
    f.Add("placementOffset", placementOffset);
    f.Add("rotateByNormals", rotateByNormals);
    f.Add("onlyAllowInZones", onlyAllowInZones);
}

} // namespace korvun::engine::editor
