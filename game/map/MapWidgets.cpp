/*
 * Launches widgets over the map from a fixed timetable, driven by the world's turn event.
 * AddMapWidgets puts one scheduler on the world's entity and attaches it to that event. From then
 * on a stepped turn runs through OnTurn and Send to SendMapWidget, which copies a template and
 * dispatches the copy's widget toward a randomly drawn zone.
 */
#include "game/map/MapWidgets.h"

#include "game/map/MapAgents.h"
#include "game/world/Simulator.h"
#include "game/world/WorldController.h"

#include "foundation/core/Log.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/res/Resources.h"
#include "eng/res/Template.h"

namespace korvun::game {

using korvun::engine::Log;

const std::vector<MapWidgets::Entry>& MapWidgets::Schedule()
{
    static const std::vector<Entry> schedule { { "prefabs/tokens/GoatTest", 10 },
        { "prefabs/tokens/HelicopterWidget", 20, true } };
    return schedule;
}

void MapWidgets::Attach(WorldController& world)
{
    m_world = &world;
    m_connection = world.events.turnStepped.Connect([this] { OnTurn(Simulator::gameturn()); });
}

int32_t MapWidgets::OnTurn(int32_t turn)
{
    // Turn 0 is turned away here because it is a multiple of every interval; the zones check keeps
    // the draw below from indexing an empty list.
    if (m_world == nullptr || m_world->IsTutorialActive() || m_world->zones.empty() || turn <= 0) return 0;
    int32_t sent = 0;
    for (const Entry& entry : Schedule()) {
        // Turn 10 sends only the first entry, turn 20 both once the headquarters stands. A skipped
        // entry makes no draw.
        if (turn % entry.everyTurns != 0 || (entry.needsHeadquarters && m_world->nexus == nullptr)) continue;
        const auto pick = m_rand.RandomInt(0, static_cast<int32_t>(m_world->zones.size()));
        sent += Send(entry.resource, *m_world->zones[static_cast<size_t>(pick)]) ? 1 : 0;
    }
    return sent;
}

bool MapWidgets::Send(const std::string& resource, ZoneController& target)
{
    return m_world != nullptr && SendMapWidget(resource, GetEntity().GetTransform(), *m_world, target) != nullptr;
}

eng::Entity* SendMapWidget(
    const std::string& resource, eng::Transform& parent, WorldController& world, ZoneController& target)
{
    std::shared_ptr<const eng::Template> original = eng::Resources::LoadTemplate(resource);
    if (!original) return nullptr;
    eng::Entity& copy = eng::Copy(*original, &parent);
    IWidget* widget = nullptr;
    // The first script that is an IWidget wins; when none is, the last failed cast leaves null and
    // the copy is removed again.
    for (eng::Script* script : copy.GetAll<eng::Script>())
        if ((widget = dynamic_cast<IWidget*>(script)) != nullptr) break;
    if (widget == nullptr) {
        Log::Warning("Map widget {0} holds no widget to send.", resource);
        eng::Destroy(copy);
        return nullptr;
    }
    widget->Dispatch(world, target);
    return &copy;
}

void MapWidgets::OnDestroyed()
{
    // The connected callback holds a bare this, so it must not outlive the component.
    m_connection.Disconnect();
}

MapWidgets& AddMapWidgets(WorldController& world)
{
    eng::Entity& entity = world.GetEntity();
    MapWidgets* widgets = entity.Get<MapWidgets>();
    // Attaching only on creation keeps repeated calls from connecting again.
    if (widgets == nullptr) {
        widgets = &entity.Add<MapWidgets>();
        widgets->Attach(world);
    }
    return *widgets;
}

} // namespace korvun::game
