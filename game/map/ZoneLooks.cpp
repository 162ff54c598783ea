/*
 * Builds what each zone looks like on the map and keeps it in step with the zone's state.
 * AddZoneLooks runs Attach once, which gives each zone without a look a phone or a desktop one,
 * connects the zone's signals to it and hands the desktop grounds to the ground picture.
 * Selection, hover and scanner changes then arrive through those signals, while greyscale and
 * standing are polled in OnFrame. The standing's colour lives in the vertices of the mesh held in
 * `Shown`, which is why the desktop zones can share one ground material.
 */
#include "game/map/ZoneLooks.h"

#include "game/map/ZoneGroundPicture.h"

#include "game/map/Grayscale.h"
#include "game/map/MapAmbientOcclusion.h"
#include "game/map/MapDecals.h"
#include "game/map/ZoneDecorations.h"
#include "game/map/ZoneEffects3d.h"
#include "game/map/ZoneEffectsGroup3d.h"
#include "game/map/ZoneNames.h"
#include "game/map/ZoneRain.h"
#include "game/map/ZoneRenderer2d.h"
#include "game/map/ZoneRenderer3d.h"
#include "game/map/ZoneShapes.h"
#include "game/map/zones/WaterAnimator.h"
#include "game/map/zones/ZoneGroups.h"
#include "game/world/WorldController.h"
#include "game/world/WorldMeta.h"
#include "game/world/ZoneController.h"
#include "game/world/ZoneFill.h"
#include "game/world/ZoneSimulate.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Transform.h"
#include "eng/render/Material.h"
#include "eng/render/Mesh.h"
#include "eng/render/MeshFilter.h"
#include "eng/render/MeshRenderer.h"
#include "eng/render/Shader.h"
#include "eng/res/Resources.h"

#include <optional>

namespace korvun::game {

namespace {
using eng::Color;
using eng::Vector2;

constexpr const char* kFillShader = "Korvun/Map/ZoneFill";
constexpr const char* kOutlineShader = "Korvun/Map/ZoneOutline";
/// The desktop looks lie this far over the terrain, the later ones nearer the camera, so they never sink into
/// its hills nor fight each other for a pixel.
constexpr float kDesktopTintLift = -1.5f;
// More negative is nearer the camera: the outline lies 2 units in front of the tint.
constexpr float kDesktopOutlineLift = -3.5f;
/// The desktop looks draw after the terrain and the scene's roads and borders.
constexpr int kDesktopTintOrder = 2;
constexpr int kDesktopOutlineOrder = 4;
/// The desktop's ground lays the selection pulse and the hex lattice over each zone's tint in the same pass: a
/// second layer over the whole map would fill every pixel of it again.
constexpr const char* kWithCoat = "WITH_COAT";
constexpr int kNamesSortOrder = 3;
constexpr int kPhoneNameSize = 12;
constexpr int kDesktopNameSize = 12;

// The zone's ident stands in when it has no simulation or when the simulation's name is empty.
std::string NameOf(const ZoneController& zone)
{
    if (zone.simulation != nullptr && !zone.simulation->real_zone_name.empty()) return zone.simulation->real_zone_name;
    return zone.ident();
}

// Lays a zone out as a stack of flat shapes, all cut from the same outline at height zero; the
// order constants decide which covers which. Handles to the shapes that change later are stored in
// the look, while the two border shapes are left as they are built.
void BuildPhoneLook(ZoneController& zone, ZoneRenderer2d& look, const Color fill_colour)
{
    eng::Entity& entity = zone.GetEntity();
    const std::vector<Vector2> outline = ZoneShapes::WorldPoints(zone.polygon);
    const ShapeGround flat { 0.0f, nullptr, 0.0f };
    const std::string ident = zone.ident();

    // The land's colour goes into the mesh and the material stays white, so Recolour can change
    // the fill by rewriting vertices alone.
    eng::MeshRenderer& fill = ZoneShapes::AddShape(entity, "Fill", ZoneShapes::Fill(outline, fill_colour, flat),
        ZoneShapes::MaterialOf(kFillShader, ident + " fill", Color::White()), ZoneLooks::kFillOrder);
    fill.GetEntity().Add<ZoneFill>();
    look.fillRenderer = eng::Handle<eng::MeshRenderer>(&fill);
    look.fillFilter = eng::Handle<eng::MeshFilter>(fill.GetEntity().Get<eng::MeshFilter>());

    // The highlight covers the whole zone but starts with an alpha of zero, so it is there without
    // being seen.
    eng::MeshRenderer& highlight
        = ZoneShapes::AddShape(entity, "Highlight", ZoneShapes::Fill(outline, Color::White(), flat),
            ZoneShapes::MaterialOf(kFillShader, ident + " highlight", { 1, 1, 1, 0 }), ZoneLooks::kHighlightOrder);
    eng::MeshRenderer& band = ZoneShapes::AddShape(entity, "Selection",
        ZoneShapes::Band(outline, 0.0f, ZoneLooks::kSelectionWidth, ZonePalette::selection, flat),
        ZoneShapes::MaterialOf(kFillShader, ident + " selection", Color::White()), ZoneLooks::kSelectionOrder);
    // Renderers and filters are listed in the same order, band first and highlight second, so one
    // index names the same shape in both.
    look.selectionMeshrenderer = { eng::Handle<eng::MeshRenderer>(&band), eng::Handle<eng::MeshRenderer>(&highlight) };
    look.selectionMeshfilter = { eng::Handle<eng::MeshFilter>(band.GetEntity().Get<eng::MeshFilter>()),
        eng::Handle<eng::MeshFilter>(highlight.GetEntity().Get<eng::MeshFilter>()) };

    // The outline a drag lights on every zone it may end in, a little inside the border.
    eng::MeshRenderer& outline_renderer = ZoneShapes::AddShape(entity, "Outline",
        ZoneShapes::Band(outline, ZoneLooks::kSelectionWidth * 0.5f,
            ZoneLooks::kSelectionWidth * 0.5f + ZoneLooks::kOutlineWidth, ZonePalette::outline, flat),
        ZoneShapes::MaterialOf(kOutlineShader, ident + " outline", Color::White()), ZoneLooks::kSelectionOrder);
    look.outlineRenderer = eng::Handle<eng::MeshRenderer>(&outline_renderer);
    look.outlineFilter = eng::Handle<eng::MeshFilter>(outline_renderer.GetEntity().Get<eng::MeshFilter>());

    // The border: a dark seam under a light line, so it shows on pale and dark fills alike.
    const float half = ZoneLooks::kBorderWidth * 0.5f;
    // With a border width of 4, `half` is 2: the shade runs from -3 to 3 across the outline and
    // the light line from -1 to 1, which leaves 2 units of shade on either side.
    ZoneShapes::AddShape(entity, "Border Shade",
        ZoneShapes::Band(outline, -half - 1.0f, half + 1.0f, ZonePalette::borderShade, flat),
        ZoneShapes::MaterialOf(kFillShader, ident + " border shade", Color::White()), ZoneLooks::kBorderOrder);
    // Shade and line share one order value, so the line is added after the shade it has to lie on.
    ZoneShapes::AddShape(entity, "Border",
        ZoneShapes::Band(outline, -half * 0.5f, half * 0.5f, ZonePalette::border, flat),
        ZoneShapes::MaterialOf(kFillShader, ident + " border", Color::White()), ZoneLooks::kBorderOrder);

    // No shape here uses this material; Attach passes it to Grayscale::ApplyZoneMaterial once the
    // look is created.
    look.grayscaleMaterial = ZoneShapes::MaterialOf(kFillShader, ident + " greyscale sprites", Color::White());
}

// The two materials that all desktop zones built in one Attach share; on the phone both stay null.
struct DesktopMaterials {
    std::shared_ptr<eng::Material> ground;
    std::shared_ptr<eng::Material> outline;
};

DesktopMaterials MakeDesktopMaterials()
{
    DesktopMaterials made;
    // One ground material for every zone; each zone's marks, pulse and selection go through its renderer's block.
    made.ground = ZoneShapes::MaterialOf(kFillShader, "Zone grounds", Color::White());
    // With both strengths at zero, a ground whose own block holds no value for them counts as
    // still in ZoneGroundPicture, even with the keywords on.
    made.ground->SetFloat("_AlphaGrid", 0.0f);
    made.ground->SetFloat("_AlphaBars", 0.0f);
    made.ground->EnableKeyword(kWithCoat);
    made.outline = ZoneShapes::MaterialOf(kFillShader, "Zone selection outlines", Color::White());
    return made;
}

// Drapes a tinted ground and a selection outline over the terrain and ties both to the look. It
// returns the tint mesh, which the caller keeps so that Recolour can rewrite its vertices.
// `terrain` may be null on a map without one.
std::shared_ptr<eng::Mesh> BuildDesktopLook(
    ZoneController& zone, ZoneRenderer3d& look, const DesktopMaterials& materials, const TerrainHeights* terrain)
{
    eng::Entity& entity = zone.GetEntity();
    const std::vector<Vector2> outline = ZoneShapes::WorldPoints(zone.polygon);

    const ShapeGround tint_ground { kDesktopTintLift, terrain };
    // Neutral is only a starting colour: Attach recolours the mesh to the zone's real standing
    // before it returns.
    std::shared_ptr<eng::Mesh> tint
        = ZoneShapes::Fill(outline, ZonePalette::TintOf(ZoneStanding::Neutral), tint_ground);
    eng::MeshRenderer& ground = ZoneShapes::AddShape(entity, "Ground", tint, materials.ground, kDesktopTintOrder);
    ground.GetEntity().Add<ZoneFill>();
    ZoneEffects3d& effects = ground.GetEntity().Add<ZoneEffects3d>();
    // The renderer is handed over before Create runs, so the effects have it from the start.
    effects.meshRenderer = eng::Handle<eng::MeshRenderer>(&ground);
    effects.Create();
    look.fillRenderer = eng::Handle<eng::MeshRenderer>(&ground);
    look.fillFilter = eng::Handle<eng::MeshFilter>(ground.GetEntity().Get<eng::MeshFilter>());

    const ShapeGround outline_ground { kDesktopOutlineLift, terrain };
    eng::MeshRenderer& selection = ZoneShapes::AddShape(entity, "Selection Outline",
        ZoneShapes::Band(outline, 0.0f, ZoneLooks::kSelectionWidth, ZonePalette::outline, outline_ground),
        materials.outline, kDesktopOutlineOrder);
    look.selectionOutlineMeshRenderer = eng::Handle<eng::MeshRenderer>(&selection);
    look.selectionOutlineMeshFilter = eng::Handle<eng::MeshFilter>(selection.GetEntity().Get<eng::MeshFilter>());
    look.zone = eng::Handle<ZoneController>(&zone);
    return tint;
}

} // namespace

ZoneLooks::ZoneLooks() = default;
ZoneLooks::~ZoneLooks() = default;

// Goes through the world's zones once, building missing looks, showing each zone's present state
// and subscribing to its changes. What concerns the whole map, such as the water, the ground
// picture and the names, follows the loop because it needs the collected results.
void ZoneLooks::Attach(WorldController& world)
{
    // Both lists start empty, so attaching again does not enter a zone twice.
    m_connections.clear();
    m_zones.clear();
    m_desktop = world.desktopLayout;
    const eng::Mesh* terrain_mesh = m_desktop ? TerrainMeshOf(world) : nullptr;
    std::optional<TerrainHeights> terrain;
    // The heights are built once and lent to every zone by pointer. They live only as long as this
    // call.
    if (terrain_mesh != nullptr) terrain.emplace(*terrain_mesh);
    const DesktopMaterials desktop = m_desktop ? MakeDesktopMaterials() : DesktopMaterials {};
    std::vector<std::pair<std::string, eng::Vector3>> names;
    std::vector<eng::MeshRenderer*> grounds;
    for (ZoneController* zone : world.zones) {
        eng::Entity& entity = zone->GetEntity();
        ZoneRenderer* look = entity.Get<ZoneRenderer>();
        Shown shown;
        shown.zone = eng::Handle<ZoneController>(zone);
        shown.land = ZonePalette::LandOf(zone->tags, zone->core_zone_type);
        // A look that is already there is kept and not built again. `coloured` then stays empty,
        // and Recolour notes the standing without touching a mesh.
        if (look == nullptr) {
            if (m_desktop) {
                ZoneRenderer3d& made = entity.Add<ZoneRenderer3d>();
                shown.coloured = BuildDesktopLook(*zone, made, desktop, terrain ? &*terrain : nullptr);
                // Decorations stand on the terrain's heights, so a desktop map without a terrain
                // gets none.
                if (terrain) ZoneDecorations::Build(*zone, made, *terrain, world.meta);
                look = &made;
            } else {
                ZoneRenderer2d& made = entity.Add<ZoneRenderer2d>();
                BuildPhoneLook(*zone, made, shown.land);
                if (eng::MeshFilter* fill = made.fillFilter.Get()) shown.coloured = fill->mesh;
                look = &made;
            }
            look->Create();
            // Comes after the building and Create, when the look has its greyscale material.
            Grayscale::ApplyZoneMaterial(*zone, look->grayscaleMaterial);
            // A zone shows as it is from its first frame, not fading in from colour.
            if (auto* phone = dynamic_cast<ZoneRenderer2d*>(look)) phone->ForceGrayscale(zone->grayScale());
            if (auto* desk = dynamic_cast<ZoneRenderer3d*>(look)) {
                // The renderer, the decoration groups and the grounds each have a fader of their
                // own, so all three kinds are set. This has to follow the building above, as the
                // search below the entity finds only what is already there.
                desk->grayfader.Goto(zone->grayScale() ? 1 : -1);
                for (ZoneEffectsGroup3d* decorations : entity.GetAllInChildren<ZoneEffectsGroup3d>(true))
                    decorations->grayfader.Goto(zone->grayScale() ? 1 : -1);
                for (ZoneEffects3d* ground : entity.GetAllInChildren<ZoneEffects3d>(true))
                    ground->grayfader.Goto(zone->grayScale() ? 1 : -1);
            }
        }
        // The desktop look may be new or one that was already there; either way its ground goes
        // into the picture.
        if (auto* desk = dynamic_cast<ZoneRenderer3d*>(look))
            if (eng::MeshRenderer* ground = desk->fillRenderer.Get()) grounds.push_back(ground);
        shown.look = eng::Handle<ZoneRenderer>(look);
        // OnFrame recolours only when the standing moves, so the first colour has to be laid on
        // here.
        Recolour(shown, ZonePalette::StandingOf(*zone));
        // The signals connected below report changes only, so a zone that is already selected,
        // hovered or scanned is shown by hand.
        if (zone->isSelected) look->OnSelect(nullptr, FailReason::None);
        if (zone->isHovered) look->BeginHover();
        const Vector2 point = zone->position();
        // On a terrain the name takes the outline's height at the zone's position; without one,
        // and on the phone, it lies at zero.
        names.emplace_back(NameOf(*zone),
            eng::Vector3 {
                point.x, point.y, terrain ? ShapeGround { kDesktopOutlineLift, &*terrain }.ZAt(point) : 0.0f });
        // The handlers hold a handle and not a pointer: once the look is gone, Get returns null
        // and the signal passes without effect.
        eng::Handle<ZoneRenderer> held(look);
        m_connections.push_back(zone->selectionChanged.Connect([held](bool selected, FailReason failReason) {
            if (ZoneRenderer* drawn = held.Get())
                selected ? drawn->OnSelect(nullptr, failReason) : drawn->OnDeselect(nullptr);
        }));
        m_connections.push_back(zone->hoverChanged.Connect([held](bool hovering) {
            if (ZoneRenderer* drawn = held.Get()) hovering ? drawn->BeginHover() : drawn->EndHover();
        }));
        if (zone->scannerShown) look->ShowScanner();
        m_connections.push_back(zone->scannerChanged.Connect([held](bool scanning) {
            if (ZoneRenderer* drawn = held.Get()) scanning ? drawn->ShowScanner() : drawn->HideScanner();
        }));
        // Moved away last, since the lines above still read and fill it.
        m_zones.push_back(std::move(shown));
    }
    AddWater(world, terrain ? &*terrain : nullptr);
    // Waits for the end of the loop because the picture takes its grounds in a single call and
    // measures its area from all of them.
    if (m_desktop) AddZoneGroundPicture(world, grounds);
    ZoneNames* shown_names = GetEntity().Get<ZoneNames>();
    // Names are laid out only when none exist yet; a ZoneNames that is already there keeps what it
    // shows.
    if (shown_names == nullptr) {
        shown_names = &GetEntity().Add<ZoneNames>();
        shown_names->Show(names, m_desktop ? ZonePalette::desktopName : ZonePalette::name,
            m_desktop ? kDesktopNameSize : kPhoneNameSize, kNamesSortOrder);
    }
}

// Gives every vertex the same colour, so a mesh of six vertices gets a list of six. The desktop
// tint depends on the standing alone, the phone's fill on the land as well. The standing is noted
// even without a mesh, so OnFrame does not see the same change again.
void ZoneLooks::Recolour(Shown& shown, ZoneStanding standing) const
{
    shown.standing = standing;
    if (!shown.coloured) return;
    const Color colour = m_desktop ? ZonePalette::TintOf(standing) : ZonePalette::FillOf(shown.land, standing);
    shown.coloured->SetColors(std::vector<Color>(static_cast<size_t>(shown.coloured->VertexCount()), colour));
}

// Compares each zone's greyscale and standing with what was last shown and passes on only the
// differences. A zone without a simulation counts as neutral.
void ZoneLooks::OnFrame()
{
    for (Shown& shown : m_zones) {
        const ZoneController* zone = shown.zone.Get();
        if (zone == nullptr) continue;
        const bool grayscale = zone->grayScale();
        // Asked of every zone each frame: the standing is read from the zone's state here, without a call.
        const ZoneSimulate* state = zone->simulation.get();
        const ZoneStanding standing = state != nullptr
            ? ZonePalette::StandingOf(state->zone_rebel_control, state->zone_gov_control)
            : ZoneStanding::Neutral;
        // Most frames no zone's greyscale or standing moved: a zone's look is found only when it has something
        // new to show.
        if (shown.grayscale == grayscale && standing == shown.standing) continue;
        ZoneRenderer* look = shown.look.Get();
        // Leaving here keeps the old values in `shown`, so the difference is still open in the
        // next frame.
        if (look == nullptr) continue;
        if (shown.grayscale != grayscale) {
            shown.grayscale = grayscale;
            look->ShowGrayscale(grayscale);
        }
        if (standing != shown.standing) Recolour(shown, standing);
    }
}

// The standings come in the order of the zones at Attach, and hold what was last shown, which may
// be a frame behind the simulation.
std::vector<ZoneStanding> ZoneLooks::ShownStandings() const
{
    std::vector<ZoneStanding> standings;
    standings.reserve(m_zones.size());
    for (const Shown& shown : m_zones)
        standings.push_back(shown.standing);
    return standings;
}

// Everything inside the branch happens once for a world; later calls just return the looks that
// are there.
ZoneLooks& AddZoneLooks(WorldController& world)
{
    eng::Entity& entity = world.GetEntity();
    ZoneLooks* looks = entity.Get<ZoneLooks>();
    if (looks == nullptr) {
        looks = &entity.Add<ZoneLooks>();
        // Attach comes before the decals: it makes the ground picture that they are draped with.
        // On the phone there is no such picture, and the decals keep their own materials.
        looks->Attach(world);
        AddZoneGroups(world);
        AddRain(world);
        // The decals lie on the terrain under the grounds' tint, which the ground's picture lays over them.
        if (MapDecals* decals = AddGroundDecals(world))
            if (ZoneGroundPicture* picture = world.GetEntity().Get<ZoneGroundPicture>())
                for (eng::MeshRenderer* decal : decals->GetEntity().GetAllInChildren<eng::MeshRenderer>(true))
                    picture->Drape(*decal);
        AddAmbientOcclusion(world);
    }
    return *looks;
}

// Null for a zone that has not been given a look yet.
ZoneRenderer* LookOf(const ZoneController& zone)
{
    return zone.GetEntity().Get<ZoneRenderer>();
}

} // namespace korvun::game
