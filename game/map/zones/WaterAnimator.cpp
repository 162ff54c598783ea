#include "game/map/zones/WaterAnimator.h"

#include "game/app/settings/MapQualityTargets.h"
#include "game/map/ZoneLooks.h"
#include "game/map/ZonePalette.h"
#include "game/map/ZoneShapes.h"
#include "game/map/zones/FloodRenderer.h"
#include "game/map/zones/WaterController.h"
#include "game/map/zones/WaterRenderer2d.h"
#include "game/world/Simulator.h"
#include "game/world/WorldController.h"
#include "game/world/WorldMeta.h"
#include "game/world/WorldSimulation.h"

#include "foundation/core/Log.h"
#include "foundation/geometry/PolygonClipper.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Transform.h"
#include "eng/render/Material.h"
#include "eng/render/MeshFilter.h"
#include "eng/render/MeshRenderer.h"

#include <algorithm>
#include <string>

namespace korvun::game {

namespace {
using eng::Color;
using eng::Vector2;
using korvun::engine::InterpolatorExtensions;

constexpr const char* kWaterShader = "Korvun/Map/Water";
constexpr const char* kFillShader = "Korvun/Map/ZoneFill";
/// The ripples of the high quality water; the optimised water lies still.
constexpr const char* kRipples = "RIPPLES";
/// How far a river's flood reaches over its banks, in map units: further on the desktop, whose camera shows the
/// whole region smaller.
constexpr float kPhoneFloodReach = 16.0f;
constexpr float kDesktopFloodReach = 30.0f;
/// The phone's flood lies over the zones' fills and under the river, which still shows inside it.
constexpr int kPhoneFloodOrder = ZoneLooks::kWaterOrder - 1;
/// The desktop's water and flood draw over the zones' tints and under their fills; the river first, so that its
/// surface hides the flood in its bed and shows inside it.
constexpr int kDesktopWaterOrder = 2;
constexpr int kDesktopFloodOrder = 2;
/// The desktop's water lies flat over the scene's own water surface (which is wider, its banks), the flood on the
/// terrain: it covers the low ground, the hills stand out of it. In the river's bed the flood lies on the ground
/// a little under the surface: the surface keeps well above it there, or the depth test lets the flood through it
/// in flickering patches.
constexpr float kDesktopWaterDepth = WaterAnimator::kDesktopWaterLevel;
constexpr float kDesktopFloodLift = -2.0f;
/// The flood follows the steep banks closely, or their slopes would rise through it.
constexpr float kDesktopFloodStep = 3.0f;
constexpr Color kFlood { 0.52f, 0.43f, 0.28f, 0.92f };

struct WaterMaterials {
    std::shared_ptr<eng::Material> phone;
    std::shared_ptr<eng::Material> desktop;
    std::shared_ptr<eng::Material> desktopOptimised;
    std::shared_ptr<eng::Material> flood;
};

WaterMaterials MakeWaterMaterials(bool desktop)
{
    WaterMaterials made;
    if (desktop) {
        made.desktop = ZoneShapes::MaterialOf(kWaterShader, "Water", Color::White());
        made.desktop->EnableKeyword(kRipples);
        made.desktopOptimised = ZoneShapes::MaterialOf(kWaterShader, "Water optimised", Color::White());
    } else {
        made.phone = ZoneShapes::MaterialOf(kWaterShader, "Water", Color::White());
        made.phone->EnableKeyword(kRipples);
    }
    made.flood = ZoneShapes::MaterialOf(kWaterShader, "Flood", Color::White());
    made.flood->EnableKeyword(kRipples);
    return made;
}

/// The river's banks as far as its flood reaches; none when the shore has no area.
std::vector<Vector2> FloodPlainOf(std::vector<Vector2> shore, float reach)
{
    if (!ZoneShapes::CounterClockwise(shore)) std::reverse(shore.begin(), shore.end());
    std::vector<korvun::engine::PolygonClipper::Path> reached
        = korvun::engine::PolygonClipper::OffsetMitred(shore, reach);
    if (reached.empty()) return {};
    return *std::max_element(
        reached.begin(), reached.end(), [](const auto& a, const auto& b) { return a.size() < b.size(); });
}

WaterController& AddBody(eng::Entity& parent, const std::string& ident, const korvun::engine::SvgPolygon& polygon)
{
    eng::Entity& entity = eng::CreateEntity(ident.c_str(), &parent.GetTransform());
    WaterController& body = entity.Add<WaterController>();
    body.ident = ident;
    body.polygon = polygon;
    return body;
}
} // namespace

WaterAnimator::WaterAnimator()
    : interpolator({}, {}, 0.5f, korvun::engine::EasingMode::Linear, false, 1.0f)
{
}

WaterAnimator::~WaterAnimator() = default;

void WaterAnimator::OnCreated()
{
    const eng::Vector3 normal = GetTransform().LocalPosition();
    interpolator = korvun::engine::Interpolator<eng::Vector3>(normal + eng::Vector3 { 0.0f, 0.0f, kDroughtDepth },
        normal, speed, korvun::engine::EasingMode::Linear, false, 1.0f);
    interpolator.Goto(1);
    water.clear();
    for (WaterRenderer2d* renderer : GetEntity().GetAllInChildren<WaterRenderer2d>(true))
        water.emplace_back(renderer);
}

void WaterAnimator::OnFrame()
{
    const eng::Vector3 before = interpolator.current;
    if (InterpolatorExtensions::Interpolate(interpolator, Simulator::animationTime())
        && !(interpolator.current == before))
        GetTransform().SetLocalPosition(interpolator.current);
}

void WaterAnimator::BeginDrought()
{
    korvun::engine::Log::Info("Beginning drought");
    m_drought = true;
    for (const eng::Handle<WaterRenderer2d>& held : water)
        if (WaterRenderer2d* renderer = held.Get()) renderer->SetDroughtMode(true);
    interpolator.FadeOut();
}

void WaterAnimator::EndDrought()
{
    m_drought = false;
    for (const eng::Handle<WaterRenderer2d>& held : water)
        if (WaterRenderer2d* renderer = held.Get()) renderer->SetDroughtMode(false);
    interpolator.FadeIn();
}

void WaterAnimator::Listen(WorldController& world)
{
    m_connections.clear();
    m_connections.push_back(world.events.trigger.Connect([this](const std::string& name, ZoneSimulate*) {
        if (name == "start_drought") BeginDrought();
        if (name == "end_drought") EndDrought();
    }));
    m_connections.push_back(world.events.floodRivers.Connect([this] {
        for (const eng::Handle<WaterController>& held : bodies)
            if (WaterController* body = held.Get()) body->ApplyFlood(true);
    }));
    if (world.simulation != nullptr && world.simulation->all_units_traverse_water && !m_drought) BeginDrought();
}

WaterAnimator* WaterAnimator::Of(const WorldController& world)
{
    return world.meta != nullptr ? world.meta->GetEntity().GetInChildren<WaterAnimator>(true) : nullptr;
}

WaterAnimator& AddWater(WorldController& world, const TerrainHeights* terrain)
{
    if (WaterAnimator* made = WaterAnimator::Of(world)) return *made;
    eng::Entity& root = eng::CreateEntity("Water Bodies",
        world.meta != nullptr ? &world.meta->GetEntity().GetTransform() : &world.GetEntity().GetTransform());
    // Everything below is set before any of it is created.
    root.SetActive(false);
    WaterAnimator& animator = root.Add<WaterAnimator>();
    const bool desktop = world.desktopLayout;
    const WaterMaterials materials = MakeWaterMaterials(desktop);
    const ShapeGround water_ground { desktop ? kDesktopWaterDepth : 0.0f, nullptr };
    const ShapeGround flood_ground { desktop ? kDesktopFloodLift : 0.0f, terrain, desktop ? kDesktopFloodStep : 12.0f };
    const std::vector<WaterOutline> none;
    for (const WaterOutline& outline : world.meta != nullptr ? world.meta->water : none) {
        const std::vector<Vector2> shore = ZoneShapes::WorldPoints(outline.polygon);
        if (shore.size() < 3) continue;
        WaterController& body = AddBody(root, outline.ident, outline.polygon);
        body.hinterland = outline.hinterland;
        body.floodland = outline.floodland;
        body.group = outline.group;
        for (const eng::Handle<ZoneController>& zone : outline.neighbours)
            body.neighbours.push_back({ eng::Handle<WaterController>(&body), zone });
        eng::Entity& holder = body.GetEntity();
        if (desktop) {
            eng::MeshRenderer& surface = ZoneShapes::AddShape(holder, "Water",
                ZoneShapes::Fill(shore, ZonePalette::desktopWater, water_ground), materials.desktop,
                kDesktopWaterOrder);
            materials.desktopOptimised->EnableKeyword(ZoneShapes::kTwoCoats);
            WaterRenderer3d& look = surface.GetEntity().Add<WaterRenderer3d>();
            look.meshRendererWater = eng::Handle<eng::MeshRenderer>(&surface);
            look.waterMaterial = materials.desktop;
            look.optimisedWaterMaterial = materials.desktopOptimised;
            body.waterrenderer = eng::Handle<WaterRenderer>(&look);
        } else {
            eng::MeshRenderer& surface = ZoneShapes::AddShape(holder, "Water",
                ZoneShapes::Fill(shore, ZonePalette::water, water_ground), materials.phone, ZoneLooks::kWaterOrder);
            ZoneShapes::AddShape(holder, "Shore",
                ZoneShapes::Band(shore, -1.0f, 1.5f, ZonePalette::waterShore, water_ground),
                ZoneShapes::MaterialOf(kFillShader, outline.ident + " shore", Color::White()), ZoneLooks::kWaterOrder);
            WaterRenderer2d& look = surface.GetEntity().Add<WaterRenderer2d>();
            look.meshRenderer = eng::Handle<eng::MeshRenderer>(&surface);
            body.waterrenderer = eng::Handle<WaterRenderer>(&look);
        }
        world.TakeOverPending(outline.TurnClockKind(), body);
        animator.bodies.emplace_back(&body);
        if (outline.floodland || outline.hinterland) continue;

        // A river's flood plain lies over its banks, unseen until a dam breaks.
        const std::vector<Vector2> plain = FloodPlainOf(shore, desktop ? kDesktopFloodReach : kPhoneFloodReach);
        if (plain.size() < 3) continue;
        WaterController& flood_plain
            = AddBody(root, outline.ident + " flood plain", korvun::engine::SvgPolygon({ 0.0f, 0.0f }, plain));
        flood_plain.floodland = true;
        eng::MeshRenderer& layer
            = ZoneShapes::AddShape(flood_plain.GetEntity(), "Flood", ZoneShapes::Fill(plain, kFlood, flood_ground),
                materials.flood, desktop ? kDesktopFloodOrder : kPhoneFloodOrder);
        FloodRenderer& flood = layer.GetEntity().Add<FloodRenderer>();
        flood.meshRenderer = eng::Handle<eng::MeshRenderer>(&layer);
        flood.meshFilter = eng::Handle<eng::MeshFilter>(layer.GetEntity().Get<eng::MeshFilter>());
        flood_plain.waterrenderer = eng::Handle<WaterRenderer>(&flood);
        animator.bodies.emplace_back(&flood_plain);
    }
    root.SetActive(true);
    // A water body shows its neighbours' colour from its first frame instead of fading from grey.
    for (const eng::Handle<WaterController>& held : animator.bodies) {
        WaterController* body = held.Get();
        if (body == nullptr || body->floodland) continue;
        const bool coloured = !body->NoNeighbourInColour();
        WaterRenderer* look = body->waterrenderer.Get();
        if (auto* phone = dynamic_cast<WaterRenderer2d*>(look)) phone->grayfader.Goto(coloured ? -1 : 1);
        if (auto* desk = dynamic_cast<WaterRenderer3d*>(look)) desk->grayfader.Goto(coloured ? -1 : 1);
    }
    animator.Listen(world);
    return animator;
}

} // namespace korvun::game
