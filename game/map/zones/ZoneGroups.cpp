#include "game/map/zones/ZoneGroups.h"

#include "game/app/shell/LaunchData.h"
#include "game/map/ZonePalette.h"
#include "game/map/ZoneShapes.h"
#include "game/map/zones/MultiplayerPingZoneGroup.h"
#include "game/map/zones/ZoneGroup2d.h"
#include "game/map/zones/ZoneGroup3d.h"
#include "game/world/WorldController.h"
#include "game/world/WorldMeta.h"
#include "game/world/ZoneController.h"
#include "game/world/ZoneSimulate.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Transform.h"
#include "eng/render/Material.h"
#include "eng/render/MeshFilter.h"
#include "eng/render/MeshRenderer.h"
#include "eng/res/Resources.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

namespace korvun::game {

namespace {

/// Over the zone looks' borders on the phone, over the desktop's selection outlines.
constexpr int kPhoneOrder = -1;
constexpr int kDesktopOrder = 5;
/// The desktop bands lie a little over the terrain, nearer the camera than the zones' own looks.
constexpr float kDesktopLift = -4.0f;
/// The phone's ribbon, inside the merged loops, in map units.
constexpr float kPhoneThickness = 6.0f;
/// The pinged zone's band: the link's blue, bright over any standing's colour.
constexpr eng::Color kPingColour { 0.4f, 0.85f, 1.0f, 1.0f };

eng::Color SlotColour(size_t slot)
{
    switch (slot) {
    case ZoneGroups::kInsurgentSlot:
        return ZonePalette::insurgent;
    case ZoneGroups::kGovernmentSlot:
        return ZonePalette::government;
    case ZoneGroups::kEruptionSlot:
        return { 0.96f, 0.55f, 0.13f, 1.0f };
    default:
        return ZonePalette::outline;
    }
}

constexpr uint8_t SlotBit(size_t slot)
{
    return static_cast<uint8_t>(1u << slot);
}

eng::ObjectId IdOf(const ZoneController* zone)
{
    return zone != nullptr ? zone->GetObjectId() : eng::ObjectId {};
}

/// The slots the zone belongs in now, one bit a slot.
uint8_t SlotsOf(const ZoneController& zone)
{
    const ZoneSimulate* state = zone.simulation.get();
    if (state == nullptr) return 0;
    uint8_t slots = 0;
    // Asked of every zone each frame: the standing is read from the state in hand, without a call.
    switch (ZonePalette::StandingOf(state->zone_rebel_control, state->zone_gov_control)) {
    case ZoneStanding::Insurgent:
        slots |= SlotBit(ZoneGroups::kInsurgentSlot);
        break;
    case ZoneStanding::Government:
        slots |= SlotBit(ZoneGroups::kGovernmentSlot);
        break;
    case ZoneStanding::Neutral:
        break;
    }
    if (state->eruption_zone_active) slots |= SlotBit(ZoneGroups::kEruptionSlot);
    return slots;
}

} // namespace

void ZoneGroups::Attach(WorldController& world)
{
    m_world = eng::Handle<WorldController>(&world);
    eng::Transform* parent = world.meta != nullptr ? &world.meta->GetTransform() : &world.GetTransform();
    eng::Entity& holder = eng::CreateEntity("Zone Groups", parent);
    std::shared_ptr<const TerrainHeights> terrain;
    if (world.desktopLayout)
        if (const eng::Mesh* mesh = TerrainMeshOf(world)) terrain = std::make_shared<const TerrainHeights>(*mesh);
    // The ping reaches only a match's desktop game, the one layout a match is played in.
    const bool match = world.desktopLayout && world.launchdata && world.launch().isMultiplayer();
    for (size_t slot = 0; slot < kSlots; ++slot) {
        const std::string name = "ZoneGroup " + std::to_string(slot);
        eng::Entity& entity = eng::CreateEntity(name, &holder.GetTransform());
        eng::MeshFilter& filter = entity.Add<eng::MeshFilter>();
        eng::MeshRenderer& renderer = entity.Add<eng::MeshRenderer>();
        auto material = std::make_shared<eng::Material>(eng::Resources::LoadShader("Korvun/Map/ZoneFill"), name);
        material->SetMainColor(eng::Color::White());
        material->EnableKeyword(ZoneShapes::kTwoCoats);
        renderer.SetSharedMaterial(std::move(material));
        renderer.sortingOrder = world.desktopLayout ? kDesktopOrder : kPhoneOrder;
        ZoneGroup* group = nullptr;
        if (world.desktopLayout) {
            ZoneGroup3d& desk
                = match && slot == kPingSlot ? entity.Add<MultiplayerPingZoneGroup>() : entity.Add<ZoneGroup3d>();
            if (terrain)
                desk.heightAt = [terrain](eng::Vector2 point) {
                    return ShapeGround { kDesktopLift, terrain.get() }.ZAt(point);
                };
            else
                desk.heightAt = [](eng::Vector2) { return kDesktopLift; };
            group = &desk;
        } else {
            ZoneGroup2d& phone = entity.Add<ZoneGroup2d>();
            phone.thickness = kPhoneThickness;
            group = &phone;
        }
        group->meshFilter = eng::Handle<eng::MeshFilter>(&filter);
        group->meshRenderer = eng::Handle<eng::MeshRenderer>(&renderer);
        group->colour = match && slot == kPingSlot ? kPingColour : SlotColour(slot);
        group->debugid = name;
        groups[slot] = eng::Handle<ZoneGroup>(group);
    }
    Follow();
}

void ZoneGroups::Follow()
{
    const WorldController* world = m_world.Get();
    if (world == nullptr) return;
    const std::vector<ZoneController*>& zones = world->zones;
    // A zone's slots mostly stand as they stood last frame: only a zone whose slots moved is looked for among a
    // group's members, unless the zones or the group's members changed since by other hands.
    bool sameZones = m_followed.size() == zones.size();
    uint8_t moved = 0;
    m_slotsNow.resize(zones.size());
    // Walked every frame: the lists are read through spans taken once, since each store of a zone's slots might
    // otherwise have moved any list's storage for the compiler.
    const std::span<ZoneController* const> listed(zones);
    const std::span<uint8_t> now(m_slotsNow);
    const std::span<const FollowedZone> before(m_followed);
    for (size_t i = 0; i < listed.size(); ++i) {
        const ZoneController* zone = listed[i];
        const uint8_t slots = zone != nullptr ? SlotsOf(*zone) : 0;
        now[i] = slots;
        sameZones = sameZones && before[i].zone == IdOf(zone);
        if (sameZones) moved |= static_cast<uint8_t>(slots ^ before[i].slots);
    }
    // Several zones often change hands in one frame (the first turns settle most of the map): each group then
    // merges its outline once.
    std::vector<ZoneController*> leaving;
    std::vector<ZoneController*> joining;
    static const eng::ComponentType& ping = eng::ComponentType::Of<MultiplayerPingZoneGroup>();
    for (size_t slot = 0; slot < kSlots; ++slot) {
        ZoneGroup* group = groups[slot].Get();
        // The ping highlight holds what the other player pinged, not a standing of the zones. Asked of every
        // slot each frame, the final kind is told by its type record, without the cast's search or the
        // comparison of the kinds' names that `typeid` makes.
        static_assert(std::is_final_v<MultiplayerPingZoneGroup>);
        if (group == nullptr || &group->Type() == &ping) continue;
        const bool followed = sameZones && m_followedGroups[slot].group == groups[slot].Id()
            && m_followedGroups[slot].version == group->MembersVersion();
        const uint8_t bit = SlotBit(slot);
        if (followed && (moved & bit) == 0) continue;
        leaving.clear();
        joining.clear();
        for (size_t i = 0; i < zones.size(); ++i) {
            ZoneController* zone = zones[i];
            if (zone == nullptr) continue;
            const bool belongs = (m_slotsNow[i] & bit) != 0;
            const bool member = followed ? (m_followed[i].slots & bit) != 0 : group->Contains(*zone);
            if (belongs == member) continue;
            (belongs ? joining : leaving).push_back(zone);
        }
        if (!leaving.empty() || !joining.empty()) group->Change(leaving, joining);
        m_followedGroups[slot] = { groups[slot].Id(), group->MembersVersion() };
    }
    if (sameZones && moved == 0) return;
    m_followed.resize(zones.size());
    for (size_t i = 0; i < zones.size(); ++i)
        m_followed[i] = { IdOf(zones[i]), m_slotsNow[i] };
}

MultiplayerPingZoneGroup* ZoneGroups::PingHighlight() const
{
    return dynamic_cast<MultiplayerPingZoneGroup*>(groups[kPingSlot].Get());
}

void ZoneGroups::OnFrame()
{
    Follow();
}

ZoneGroups& AddZoneGroups(WorldController& world)
{
    eng::Entity& entity = world.GetEntity();
    ZoneGroups* groups = entity.Get<ZoneGroups>();
    if (groups == nullptr) {
        groups = &entity.Add<ZoneGroups>();
        groups->Attach(world);
    }
    return *groups;
}

} // namespace korvun::game
