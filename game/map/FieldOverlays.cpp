/*
 * Lays farm fields over the zones' farmland and hooks them to the zones' overlay systems. Attach
 * adds those systems first, then builds the fields, then pushes the present level to them. On the
 * phone one Fields component speaks for all of a zone's sprites; on the desktop each patch is a
 * Field3d with its own mesh. A zone's holder entity, found by name, marks it as built.
 */
#include "game/map/FieldOverlays.h"

#include "game/map/Field.h"
#include "game/map/Field3d.h"
#include "game/map/ZoneShapes.h"
#include "game/map/overlays/MapOverlays.h"
#include "game/world/Hex.h"
#include "game/world/WorldController.h"
#include "game/world/ZoneController.h"
#include "game/world/ZoneSimulate.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Transform.h"
#include "eng/render/Material.h"
#include "eng/render/MeshFilter.h"
#include "eng/render/MeshRenderer.h"
#include "eng/render/SpriteRenderer.h"
#include "eng/res/Resources.h"

#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

namespace korvun::game {

namespace {

constexpr const char* kHolderName = "Fields";
/// Fields draw over the zone's land and under its names, dots and tokens.
constexpr int kPhoneOrder = 2;
constexpr int kDesktopOrder = 4;
/// The desktop fields lie over the zones' tint and fill.
constexpr float kDesktopLift = -3.0f;
/// A desktop field's half sizes, in map units.
constexpr float kHalfLength = 18.0f;
constexpr float kHalfWidth = 12.0f;

// Build names the holder with this and FieldsOf searches by it, so two zones with the same ident
// would count as one.
std::string HolderName(const ZoneController& zone)
{
    return zone.ident() + " fields";
}

/// The non-border farm hexes of the zone, in lattice order.
std::vector<const Hex*> FarmHexes(const ZoneController& zone)
{
    std::vector<const Hex*> farms;
    for (const Hex* hex : zone.hexes())
        if (hex->terrain == Hex::Terrain::Farm && !hex->isBorder) farms.push_back(hex);
    return farms;
}

/// A field patch turned by `angle` degrees about its centre.
std::vector<eng::Vector2> Patch(eng::Vector2 centre, float angle)
{
    // At angle 0 the corners lie at (-18, -12), (18, -12), (18, 12) and (-18, 12) from the centre,
    // in order around the patch.
    const float a = angle * std::numbers::pi_v<float> / 180.0f;
    const eng::Vector2 u { std::cos(a), std::sin(a) };
    const eng::Vector2 v { -u.y, u.x };
    return { centre - u * kHalfLength - v * kHalfWidth, centre + u * kHalfLength - v * kHalfWidth,
        centre + u * kHalfLength + v * kHalfWidth, centre - u * kHalfLength + v * kHalfWidth };
}

} // namespace

int32_t FieldOverlays::Level(const ZoneSimulate& zone)
{
    // Build casts this straight to a FieldTier, so it has to stay within 0 to 2.
    return static_cast<int32_t>(OverlaySystem::FieldsLevel(zone.population_support_percentage));
}

void FieldOverlays::Attach(WorldController& world)
{
    // Set before any building, since Build reads the layout from m_world to choose between sprites
    // and meshes.
    m_world = &world;
    const eng::Mesh* terrain_mesh = world.desktopLayout ? TerrainMeshOf(world) : nullptr;
    std::optional<TerrainHeights> terrain;
    if (terrain_mesh != nullptr) terrain.emplace(*terrain_mesh);
    // The ground points into the local `terrain`, so it is valid only during this call and nothing
    // built may keep it.
    const ShapeGround ground { world.desktopLayout ? kDesktopLift : 0.0f, terrain ? &*terrain : nullptr };
    // The fields are overlays of their zones: the zones' overlay systems push their level from now on.
    AddMapOverlays(world);
    for (ZoneController* zone : world.zones)
        if (FieldsOf(*zone) == nullptr) Build(*zone, ground);
    // Runs after every field is registered. The phone's fields are built hidden and need this push
    // to appear.
    for (ZoneController* zone : world.zones)
        Apply(*zone);
}

eng::Entity* FieldOverlays::FieldsOf(const ZoneController& zone) const
{
    eng::Transform* under = GetEntity().GetTransform().Find(kHolderName);
    if (under == nullptr) return nullptr;
    eng::Transform* holder = under->Find(HolderName(zone));
    return holder != nullptr ? &holder->GetEntity() : nullptr;
}

void FieldOverlays::Build(ZoneController& zone, const ShapeGround& ground)
{
    const std::vector<const Hex*> farms = FarmHexes(zone);
    // A zone without inner farm hexes gets no holder, so FieldsOf keeps returning null for it.
    if (farms.empty()) return;
    eng::Transform* under = GetEntity().GetTransform().Find(kHolderName);
    if (under == nullptr) under = &eng::CreateEntity(kHolderName, &GetEntity().GetTransform()).GetTransform();
    eng::Entity& holder = eng::CreateEntity(HolderName(zone), under);
    OverlaySystem* system = MapOverlays::SystemOf(zone);
    // Each zone draws its own fields the same way every time, whatever else the map has drawn.
    m_rand.Seed(zone.index * 104729 + 25);
    const bool desktop = m_world != nullptr && m_world->desktopLayout;
    Fields* phone = desktop ? nullptr : &holder.Add<Fields>();
    std::shared_ptr<eng::Material> material;
    if (desktop) {
        // One material serves all of the zone's patches; what differs between them is carried in
        // their vertices.
        material = std::make_shared<eng::Material>(eng::Resources::LoadShader(kShader), "Field");
        material->EnableKeyword(ZoneShapes::kTwoCoats);
    }
    // Spread the fields over the farmland: every field takes a hex of its own, as far apart as the count allows.
    const int32_t wanted = std::min<int32_t>(3 * kFieldsPerTier, static_cast<int32_t>(farms.size()));
    for (int32_t k = 0; k < wanted; ++k) {
        // Multiplying before dividing spreads the picks evenly: 6 fields over 10 hexes take 0, 1,
        // 3, 5, 6 and 8. As `wanted` never exceeds the number of farms, no hex is taken twice.
        const Hex& hex = *farms[static_cast<size_t>(k) * farms.size() / static_cast<size_t>(wanted)];
        // Tiers are dealt in turn, so even a zone with little farmland gets a mix: four fields
        // become Basic, Standard, Advanced, Basic.
        const auto tier = static_cast<FieldTier>(k % 3);
        const eng::Vector2 at = hex.position();
        // The angle is drawn first on both layouts; another draw in this loop would change the
        // look of the fields after it.
        const float angle = m_rand.RandomFloat(0.0f, 180.0f);
        eng::Entity& object = eng::CreateEntity("Field", &holder.GetTransform());
        if (phone != nullptr) {
            object.GetTransform().SetLocalPosition({ at.x, at.y, 0.0f });
            object.GetTransform().SetLocalEulerAngles({ 0.0f, 0.0f, angle });
            Field& field = object.Add<Field>();
            field.tier = tier;
            field.variation = m_rand.RandomInt(1, Field::kVariations + 1);
            auto& picture = object.Add<eng::SpriteRenderer>();
            picture.sortingOrder = kPhoneOrder;
            picture.drawsStill = true;
            // The renderer is already added, so Show finds it and just turns it off; no sprite is
            // loaded until a level shows the field.
            field.Show(false, "basic");
            phone->groups[static_cast<size_t>(tier)].emplace_back(field);
            // The group is registered once, with its first field; registering it for each would
            // apply every level several times over.
            if (system != nullptr && k == 0) system->overlays.emplace_back(*phone);
        } else {
            // The patch's corners are already in map coordinates, so the entity is not moved as
            // the phone's is. Field3d writes its fades into the vertices, which is why each field
            // needs its own mesh.
            object.Add<eng::MeshFilter>().mesh = ZoneShapes::Fill(Patch(at, angle), eng::Color::White(), ground);
            eng::MeshRenderer& renderer = object.Add<eng::MeshRenderer>();
            renderer.SetSharedMaterial(material);
            renderer.sortingOrder = kDesktopOrder;
            renderer.drawsStill = true;
            Field3d& field = object.Add<Field3d>();
            field.tier = tier;
            field.current = zone.simulation ? static_cast<FieldTier>(Level(zone.local())) : FieldTier::Basic;
            // Needs the mesh, tier and current level in place. A later push of the same level
            // returns early in Field3d, so the starting look has to be written here.
            field.Settle();
            if (system != nullptr) system->overlays.emplace_back(field);
        }
    }
}

void FieldOverlays::Apply(ZoneController& zone)
{
    if (OverlaySystem* system = MapOverlays::SystemOf(zone)) system->ApplyLevel(AbstractOverlay::Taxonomy::Fields);
}

FieldOverlays& AddFieldOverlays(WorldController& world)
{
    eng::Entity& entity = world.GetEntity();
    FieldOverlays* fields = entity.Get<FieldOverlays>();
    // Attach runs only when the component is new; later calls return it as it is and build
    // nothing.
    if (fields == nullptr) {
        fields = &entity.Add<FieldOverlays>();
        fields->Attach(world);
    }
    return *fields;
}

} // namespace korvun::game
