#pragma once

#include "game/insurgents/RouteStrategy.h"

#include "game/app/tables/SimulationTypes.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Handle.h"
#include "eng/core/Script.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace eng {
class Entity;
class Transform;
} // namespace eng

namespace korvun::game {

/// The footprints of a unit's planned route between zones, in the look of its party. Prints are made from
/// the print template on demand and reused from one drawing to the next.
class Footprints : public eng::Script {
    ENG_SCRIPT(Footprints, 20)

public:
    static constexpr std::string_view kPrintTemplate = "prefabs/Footprints";
    /// Each party's print picture is sprites/footprints/<state>.
    static constexpr std::string_view kPrintSprites = "sprites/footprints/";

    /// Draws a searched route of zones (see RouteStrategy::Route).
    template <class ZoneRoute> void DrawRoute(const ZoneRoute& route, Partisan party)
    {
        DrawRoute(RouteStrategy::ControlPoints(route), party);
    }
    /// Draws the route through the control points.
    void DrawRoute(const std::vector<eng::Vector2>& controlPoints, Partisan party);
    /// Hides every print; they stay for the next drawing.
    void ClearRoute();
    /// Removes every print and the footprints' own object.
    void Destroy();

    /// The prints shown now, in route order.
    std::vector<eng::Entity*> ShownPrints() const;

    std::vector<eng::Handle<eng::Entity>> spawnedPrints;
    /// The parent of the prints: the scene object "Top" when there is one as the first print is made, else the
    /// scene's root.
    eng::Transform* footprintRoot = nullptr;
    RouteStrategy strategy { 6.0f, 100.0f };
    std::array<std::string, 3> states { "int_soldier", "nat_soldier", "expert" };

protected:
    void OnDestroyed() override;

private:
    eng::Entity* PrintFor(size_t index);
    eng::Transform* PrintParent();
    void DestroyPrints();

    bool m_rootSought = false;
};

} // namespace korvun::game
