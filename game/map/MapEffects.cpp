/*
 * Turns requests from the game's rules into effects on the map, by two routes. Named requests
 * arrive through the world's effect event and go either to a factory function from a table or to a
 * particle template. Zone flags are polled each frame instead, and are cleared here as they are
 * handled. Bombings are owned, run and destroyed by this component, while markers belong to the
 * effect system and are only watched through weak pointers. Attach has to come first: without a
 * world and an effect system a frame does nothing.
 */
#include "game/map/MapEffects.h"

#include "game/map/EffectFactory.h"
#include "game/view/EffectSystem.h"
#include "game/view/IEffect.h"
#include "game/world/Hex.h"
#include "game/world/TraversableHex.h"
#include "game/world/WorldController.h"
#include "game/world/ZoneController.h"
#include "game/world/ZoneSimulate.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Transform.h"

#include <string_view>
#include <unordered_map>

namespace korvun::game {

using korvun::engine::EffectSystem;

namespace {

using ShowEffect = void (*)(EffectSystem&, const ZoneController&);

// Adapts ConvoyActivity, which takes a root, a position and a raycast, to the signature the table
// below needs.
void Convoy(EffectSystem& system, const ZoneController& zone)
{
    const EffectFactory::Spot spot = EffectFactory::SpotAt(zone, zone.position());
    EffectFactory::ConvoyActivity(system, system.GetRoot(EffectFactory::kMiddleLayer), spot.position, spot.raycast);
}

/// The effects the rules name that are more than a particle template of the same name.
const std::unordered_map<std::string_view, ShowEffect>& NamedEffects()
{
    // Built once, on first use. Two names share the zone bombing, and the cast picks the Intel
    // overload that matches ShowEffect.
    static const std::unordered_map<std::string_view, ShowEffect> effects {
        { "ZoneBombing", &EffectFactory::ZoneBombing },
        { "AirstrikeExplosion", &EffectFactory::ZoneBombing },
        { "Intel", static_cast<ShowEffect>(&EffectFactory::Intel) },
        { "StableRipple", &EffectFactory::StableRipple },
        { "ConvoyActivity", &Convoy },
    };
    return effects;
}

} // namespace

void MapEffects::Attach(WorldController& world)
{
    m_world = &world;
    if (System() == nullptr) {
        // A system already below this entity is preferred, so its own layers are used and no
        // second one is made.
        if (EffectSystem* found = GetEntity().GetInChildren<EffectSystem>(true)) {
            m_system = eng::Handle<eng::Entity>(found->GetEntity());
        } else {
            eng::Entity& holder = eng::CreateEntity("Effects", &GetEntity().GetTransform());
            auto& system = holder.Add<korvun::engine::EffectSystem2d>();
            for (const char* layer : kLayers)
                system.roots.emplace_back(eng::CreateEntity(layer, &holder.GetTransform()));
            m_system = eng::Handle<eng::Entity>(holder);
        }
    }
    // The callback captures `this`, so the connection must not outlive the component; OnDestroyed
    // cuts it.
    m_connection
        = world.events.effect.Connect([this](const std::string& name, ZoneSimulate& zone) { Show(name, zone); });
}

EffectSystem* MapEffects::System() const
{
    // The handle holds the entity and the component is looked up at each call, so once the entity
    // is gone callers get null and skip their work.
    eng::Entity* holder = m_system.Get();
    return holder != nullptr ? holder->Get<EffectSystem>() : nullptr;
}

void MapEffects::Show(const std::string& name, ZoneSimulate& zone)
{
    EffectSystem* system = System();
    if (system == nullptr || zone.zone == nullptr) return;
    const auto named = NamedEffects().find(name);
    if (named != NamedEffects().end()) {
        named->second(*system, *zone.zone);
        return;
    }
    ShowAt(name, zone.zone->position(), EffectFactory::kMiddleLayer, *zone.zone);
}

void MapEffects::ShowAt(
    const std::string& name, eng::Vector2 position, std::string_view layer, const ZoneController& zone)
{
    EffectSystem* system = System();
    if (system == nullptr) return;
    // A name with a folder is the template's own path; a bare one is one of the map's particle templates.
    const std::string resource = name.find('/') != std::string::npos ? name : "prefabs/Particles/" + name;
    const EffectFactory::Spot spot = EffectFactory::SpotAt(zone, position);
    system->FireAndForget(resource, spot.position, system->GetRoot(layer), spot.raycast);
}

korvun::engine::IEffect* MapEffects::BombingOver(size_t zone) const
{
    // Slots first appear in OnFrame, so an index can be beyond the end before the first frame as
    // well as for an unknown zone.
    return zone < m_bombings.size() ? m_bombings[zone].get() : nullptr;
}

void MapEffects::OnFrame()
{
    EffectSystem* system = System();
    if (m_world == nullptr || system == nullptr) return;
    const std::vector<ZoneController*>& zones = m_world->zones;
    // Both lists grow together and never shrink, so the index of a zone fits either one, even when
    // zones are added later.
    if (m_bombings.size() < zones.size()) {
        m_bombings.resize(zones.size());
        m_markers.resize(zones.size());
    }
    for (size_t index = 0; index < zones.size(); ++index)
        if (zones[index] != nullptr && zones[index]->simulation != nullptr)
            ShowZoneActivity(index, *zones[index], *system);
}

void MapEffects::ShowZoneActivity(size_t index, ZoneController& zone, EffectSystem& system)
{
    ZoneSimulate& local = zone.local();
    std::shared_ptr<korvun::engine::IEffect>& bombing = m_bombings[index];
    if (local.rebel_visual_activity && bombing == nullptr) {
        bombing = EffectFactory::CreateZoneBombing();
        bombing->SetParent(system.GetRoot(EffectFactory::kMiddleLayer));
        // The bombing falls on a random traversable hex, or at the zone's own position when there
        // is none to draw.
        const Hex* target = RandomTraversableHex(zone.hexes(), false, m_draws);
        const EffectFactory::Spot spot
            = EffectFactory::SpotAt(zone, target != nullptr ? target->position() : zone.position());
        bombing->Play(spot.position, spot.raycast);
    }
    if (bombing != nullptr) {
        // This bombing was not handed to the effect system, so it is run here each frame, starting
        // with the frame it is created in.
        bombing->Run();
        // A zone attacked again while its bombing runs shows that one bombing only.
        local.rebel_visual_activity = false;
        // Emptying the slot is what lets a later attack on the zone start a new bombing.
        if (!bombing->running) {
            bombing->Destroy();
            bombing.reset();
        }
    }
    const std::shared_ptr<korvun::engine::IEffect> marker = m_markers[index].lock();
    // A marker that has been released and one that has merely stopped both leave the zone free for
    // a new one.
    const bool marked = marker != nullptr && marker->running;
    // Unlike a bombing's flag, this one stays raised while a marker is running, so a rising in
    // that time gets its marker afterwards.
    if (local.rebel_visual_spawn_activity && !marked) {
        // Cleared before the checks below: a rising in a zone without full intel, or during the
        // military tutorial, is dropped and does not appear later when the zone becomes known.
        local.rebel_visual_spawn_activity = false;
        // The query may be unset, so it is tested before it is called; unset counts as no
        // tutorial.
        const bool militaryTutorial = m_world->events.tutorialMilitary && m_world->events.tutorialMilitary();
        if (local.full_intel && !militaryTutorial) {
            const EffectFactory::Spot spot = EffectFactory::SpotAt(zone, zone.position());
            m_markers[index] = EffectFactory::RebelVisualActivity(
                system, spot.position, system.GetRoot(EffectFactory::kMiddleLayer), spot.raycast);
        }
    }
}

void MapEffects::OnDestroyed()
{
    m_connection.Disconnect();
    // Only the bombings are destroyed here, since the markers are not owned by this component.
    for (const std::shared_ptr<korvun::engine::IEffect>& bombing : m_bombings)
        if (bombing != nullptr) bombing->Destroy();
    m_bombings.clear();
}

MapEffects& AddMapEffects(WorldController& world)
{
    eng::Entity& entity = world.GetEntity();
    MapEffects* effects = entity.Get<MapEffects>();
    // Attaching only a newly added component keeps a second call from connecting to the event
    // again.
    if (effects == nullptr) {
        effects = &entity.Add<MapEffects>();
        effects->Attach(world);
    }
    return *effects;
}

} // namespace korvun::game
