#include "game/map/ZoneLooks.h"

#include "game/map/ZoneRenderer.h"
#include "game/world/WorldController.h"
#include "game/world/ZoneController.h"

#include "eng/core/Entity.h"
#include "eng/core/Handle.h"

namespace korvun::game {

namespace {
std::vector<eng::Vector2> WorldPoints(const korvun::engine::SvgPolygon& shape)
{
    std::vector<eng::Vector2> points;
    points.reserve(shape.coordinates.size());
    for (eng::Vector2 point : shape.coordinates)
        points.push_back(shape.position + point);
    return points;
}
} // namespace

void ZoneLooks::Attach(WorldController& world)
{
    m_connections.clear();
    for (ZoneController* zone : world.zones) {
        eng::Entity& entity = zone->GetEntity();
        ZoneRenderer* look = entity.Get<ZoneRenderer>();
        if (look == nullptr) look = &entity.Add<ZoneRenderer>();
        look->SetOutline(WorldPoints(zone->polygon), WorldPoints(zone->shrunk));
        if (zone->isSelected) look->OnSelect();
        if (zone->isHovered) look->BeginHover();
        eng::Handle<ZoneRenderer> held(look);
        m_connections.push_back(zone->selectionChanged.Connect([held](bool selected) {
            if (ZoneRenderer* shown = held.Get()) selected ? shown->OnSelect() : shown->OnDeselect();
        }));
        m_connections.push_back(zone->hoverChanged.Connect([held](bool hovered) {
            if (ZoneRenderer* shown = held.Get()) hovered ? shown->BeginHover() : shown->EndHover();
        }));
    }
}

ZoneLooks& AddZoneLooks(WorldController& world)
{
    eng::Entity& entity = world.GetEntity();
    ZoneLooks* looks = entity.Get<ZoneLooks>();
    if (looks == nullptr) {
        looks = &entity.Add<ZoneLooks>();
        looks->Attach(world);
    }
    return *looks;
}

ZoneRenderer* LookOf(const ZoneController& zone)
{
    return zone.GetEntity().Get<ZoneRenderer>();
}

} // namespace korvun::game
