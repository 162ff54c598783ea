/*
 * Fits the zones' map into the interface rectangle and drives the features that draw it.
 * GenerateMesh measures the zones, turns each into a bundle in the rectangle's space and takes the
 * features through Build, Init, Generate, PostGenerate and Draw. When the rectangle changes,
 * RefitIfResized makes new bundles and hands them to the features without building these again.
 * ScalePosition holds the mapping from map to rectangle and needs the bounds GenerateMesh stores.
 * Pointer events go through the InteractiveZones feature, which Features finds or makes.
 */
#include "game/view/MinimapGraphic.h"

#include "game/view/AbstractMinimapFeature.h"
#include "game/view/InteractiveZones.h"
#include "game/view/MinimapKeyBundle.h"
#include "game/view/MinimapLayer.h"
#include "game/view/MinimapLayerFeatures.h"
#include "game/view/MinimapZoneButton.h"
#include "game/view/ShadingProfile.h"

#include "game/world/ZoneController.h"
#include "game/world/ZoneSimulate.h"

#include "foundation/core/Log.h"
#include "foundation/geometry/MeshTool2d.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Fields.h"
#include "eng/input/Input.h"
#include "eng/render/Mesh.h"
#include "eng/ui/Label.h"
#include "eng/ui/UiRect.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string_view>

namespace korvun::game {

namespace {

eng::Rect BoundsOf(const std::vector<ZoneController*>& zones)
{
    // The limits start inside out, so the first point sets all four. A zone at (10, 5) with
    // corners (0, 0), (4, 0) and (4, 2) gives { 10, 5, 4, 2 }.
    float x0 = std::numeric_limits<float>::max();
    float y0 = x0;
    float x1 = -x0;
    float y1 = -x0;
    for (const ZoneController* zone : zones)
        for (const eng::Vector2& c : zone->polygon.coordinates) {
            const eng::Vector2 p = zone->polygon.position + c;
            x0 = std::min(x0, p.x);
            y0 = std::min(y0, p.y);
            x1 = std::max(x1, p.x);
            y1 = std::max(y1, p.y);
        }
    // With no point at all the limits are still inside out, and the empty rectangle makes
    // ScalePosition return its offset alone.
    if (x0 > x1) return {};
    return { x0, y0, x1 - x0, y1 - y0 };
}

} // namespace

void MinimapGraphic::OnCreated()
{
    Features();
    if (eng::Entity* box = hoverBox.Get()) box->SetActive(false);
}

const std::vector<AbstractMinimapFeature*>& MinimapGraphic::Features()
{
    if (!m_found_features) {
        // Set before the Build calls below, so a feature that asks for Features from its Build
        // gets the list instead of starting the search again.
        m_found_features = true;
        m_features = GetEntity().GetAllInChildren<AbstractMinimapFeature>(true);
        const bool buttons
            = std::any_of(m_features.begin(), m_features.end(), [](const AbstractMinimapFeature* feature) {
                  return dynamic_cast<const InteractiveZones*>(feature) != nullptr;
              });
        // Without zone buttons the minimap would take no pointer: it makes them when its scene has none.
        if (!buttons)
            m_features.push_back(
                &eng::CreateEntity("InteractiveZones", &GetEntity().GetTransform()).Add<InteractiveZones>());
        // The first InteractiveZones takes the pointer, and the handle stays with it when the
        // features are searched for again.
        for (AbstractMinimapFeature* feature : m_features)
            if (auto* found = dynamic_cast<InteractiveZones*>(feature); found != nullptr && !m_interactive)
                m_interactive = eng::Handle<InteractiveZones>(*found);
        // The features belong to this minimap; it hands itself over once, whoever asks first.
        for (AbstractMinimapFeature* feature : m_features)
            feature->Build(*this);
    }
    return m_features;
}

void MinimapGraphic::GenerateMesh(const std::vector<ZoneController*>& zones)
{
    if (generated) return;
    korvun::engine::Log::Debug("Generate called");
    generated = true;
    // Stored before any feature generates: ScalePosition reads the bounds, and the water borders
    // reach their bodies through ShownZones.
    m_zones = zones;
    m_map_bounds = BoundsOf(zones);
    m_profile = &ShadingProfile::populationSupport();
    if (const eng::UiRect* area = Rect()) m_laid_out_for = area->GetRect();
    // Made before the features are built below, as ZoneBundles also sets scaling, which
    // MinimapLayerFeature::Build copies.
    const std::vector<ZoneFeatureBundle> bundles = ZoneBundles();
    // The features as the minimap's children stand now, those added since it was made included.
    m_found_features = false;
    const std::vector<AbstractMinimapFeature*>& features = Features();
    for (AbstractMinimapFeature* feature : features)
        feature->Build(*this);
    for (AbstractMinimapFeature* feature : features)
        feature->Init(m_zones);
    // Every feature gets the zones in the same order, and PostGenerate waits for the last one
    // because the region's merged border needs all the polygons together.
    for (const ZoneFeatureBundle& bundle : bundles)
        for (AbstractMinimapFeature* feature : features)
            feature->Generate(bundle);
    for (AbstractMinimapFeature* feature : features)
        feature->PostGenerate();
    // The plain background under the coloured zones, where the scene has one.
    if (MinimapLayer* background = GetLayerOfType<korvun::ui::ZonesBackground>())
        background->shadingProfile = &ShadingProfile::BlitProfile();
    Draw();
}

std::vector<ZoneFeatureBundle> MinimapGraphic::ZoneBundles()
{
    // Taking one mapped point from another cancels the centring and leaves the scale: at 2 pixels
    // a map unit scaling is (2, 2), and it is (0, 0) while there is no rectangle or no map.
    const eng::Vector2 origin = ScalePosition({}, {});
    const eng::Vector2 unit = ScalePosition({ 1.0f, 1.0f }, {});
    scaling = unit - origin;
    // Begun afresh on each fit, since Hinterlands::PostGenerate widens this extent by its padding,
    // which would otherwise add up with every resize. With no vertices minX stays above maxX, and
    // Hinterlands tests for that.
    minX = minY = std::numeric_limits<float>::infinity();
    maxX = maxY = -std::numeric_limits<float>::infinity();
    std::vector<ZoneFeatureBundle> bundles;
    bundles.reserve(m_zones.size());
    for (ZoneController* zone : m_zones) {
        ZoneFeatureBundle& bundle = bundles.emplace_back();
        bundle.zone = zone;
        std::vector<eng::Vector2> loop;
        loop.reserve(zone->polygon.coordinates.size());
        for (const eng::Vector2& c : zone->polygon.coordinates)
            loop.push_back(ScalePosition(zone->polygon.position + c, {}));
        korvun::engine::MeshTool2d tool(loop);
        tool.FixLoopDirection();
        for (const eng::Vector3& point : tool.coordinates)
            bundle.outline.push_back({ point.x, point.y });
        bundle.mesh = tool.GenerateMesh();
        // The vertices are shared, not copied: the fill and background layers hold the same list,
        // and MinimapLayer::BuildMesh writes its colours into it. The neutral colour stands until
        // a profile replaces it.
        bundle.vertices = std::make_shared<std::vector<MinimapVertex>>();
        bundle.vertices->reserve(bundle.mesh.vertices.size());
        for (size_t i = 0; i < bundle.mesh.vertices.size(); ++i) {
            const eng::Vector3& v = bundle.mesh.vertices[i];
            bundle.vertices->push_back({ v, CustomColors::Minimap::neutralZone,
                i < bundle.mesh.uv1.size() ? bundle.mesh.uv1[i] : eng::Vector2 {}, {} });
            minX = std::min(minX, v.x);
            maxX = std::max(maxX, v.x);
            minY = std::min(minY, v.y);
            maxY = std::max(maxY, v.y);
        }
    }
    return bundles;
}

void MinimapGraphic::RefitIfResized()
{
    const eng::UiRect* area = Rect();
    if (area == nullptr || !generated || area->GetRect() == m_laid_out_for) return;
    // The rectangle changed size: the map is fitted to it afresh, and the features follow.
    m_laid_out_for = area->GetRect();
    const std::vector<ZoneFeatureBundle> bundles = ZoneBundles();
    for (AbstractMinimapFeature* feature : Features())
        feature->Refit(m_zones, bundles);
    Draw();
}

void MinimapGraphic::ShowOverPicture()
{
    // Call this after GenerateMesh, whose Build calls make each layer's object active again. Refit
    // does not call Build, so the backdrop stays hidden when the rectangle changes.
    if (MinimapLayer* backdrop = GetLayerOfType<korvun::ui::Hinterlands>()) backdrop->GetEntity().SetActive(false);
    if (MinimapLayer* fills = GetLayerOfType<korvun::ui::Zones>()) {
        fills->alpha = pictureFillAlpha;
        fills->Draw();
    }
}

eng::Vector2 MinimapGraphic::ScalePosition(eng::Vector2 position, eng::Vector2 offset) const
{
    const eng::UiRect* area = Rect();
    if (area == nullptr || m_map_bounds.width <= 0.0f || m_map_bounds.height <= 0.0f) return offset;
    const eng::Rect box = area->GetRect();
    // At least one pixel of room keeps the scale positive in a rectangle smaller than its padding.
    // A 216 by 116 rectangle with padding 8 leaves 200 by 100; a map of 100 by 100 then gets the
    // smaller of 2 and 1, so a point 10 units right of the map's middle lands 10 pixels right of
    // the rectangle's.
    const float room_w = std::max(box.width - 2.0f * padding, 1.0f);
    const float room_h = std::max(box.height - 2.0f * padding, 1.0f);
    // The whole map fits the rectangle, centred, without stretching either way.
    const float scale = std::min(room_w / m_map_bounds.width, room_h / m_map_bounds.height);
    const eng::Vector2 centre = box.Center();
    const eng::Vector2 mid = m_map_bounds.Center();
    return { centre.x + (position.x - mid.x) * scale + offset.x, centre.y + (position.y - mid.y) * scale + offset.y };
}

eng::Rect MinimapGraphic::ShownMapRect() const
{
    const eng::UiRect* area = Rect();
    if (area == nullptr || m_map_bounds.width <= 0.0f || m_map_bounds.height <= 0.0f) return {};
    const eng::Rect box = area->GetRect();
    // The scale is read back from two mapped points one unit apart, so it cannot drift from
    // ScalePosition. A rectangle 216 pixels wide at scale 2 stands for 108 map units, padding
    // included.
    const eng::Vector2 low = ScalePosition(m_map_bounds.Center(), {}) - box.Center();
    const eng::Vector2 one = ScalePosition(m_map_bounds.Center() + eng::Vector2 { 1.0f, 1.0f }, {}) - box.Center();
    // ScalePosition's own scale, in pixels a map unit.
    const float scale = one.x - low.x;
    if (scale <= 0.0f) return {};
    const eng::Vector2 mid = m_map_bounds.Center();
    return { mid.x - box.width / 2.0f / scale, mid.y - box.height / 2.0f / scale, box.width / scale,
        box.height / scale };
}

eng::Vector2 MinimapGraphic::FromMiddle(eng::Vector2 position) const
{
    const eng::UiRect* area = Rect();
    const eng::Vector2 middle = area != nullptr ? area->GetRect().Center() : eng::Vector2 {};
    return ScalePosition(position, { -middle.x, -middle.y });
}

void MinimapGraphic::SetShadingProfile(const ShadingProfile& shading)
{
    // Stored before Draw, because Zones::Draw reads it back through Profile. The address is kept,
    // so the profile has to outlive its use here.
    m_profile = &shading;
    Draw();
    UpdateKey();
}

void MinimapGraphic::Draw()
{
    if (!generated) return;
    for (AbstractMinimapFeature* feature : Features())
        feature->Draw();
}

void MinimapGraphic::UpdateKey()
{
    // No profile counts as no keys and hides the rows. Five rows with three keys show rows 0 to 2
    // and hide 3 and 4; keys beyond the last row go unshown.
    const size_t shown = m_profile != nullptr ? m_profile->keys.size() : 0;
    for (size_t i = 0; i < key.size(); ++i) {
        MinimapKeyBundle* row = key[i].Get();
        if (row == nullptr) continue;
        row->GetEntity().SetActive(i < shown);
        if (i < shown) row->UpdateKey(m_profile->keys[i]);
    }
}

void MinimapGraphic::ReloadGui()
{
    Draw();
    for (AbstractMinimapFeature* feature : Features())
        feature->ReloadFeature();
}

bool MinimapGraphic::NeedsRebuild() const
{
    const eng::UiRect* area = Rect();
    return area != nullptr && generated && !(area->GetRect() == m_laid_out_for);
}

void MinimapGraphic::BuildMesh(eng::Mesh& mesh)
{
    // The layers draw the map; the minimap itself only takes the pointer.
    mesh.Clear();
    RefitIfResized();
}

ZoneController* MinimapGraphic::ZoneAt(eng::Vector2 screen) const
{
    const InteractiveZones* buttons = m_interactive.Get();
    const MinimapZoneButton* button = buttons != nullptr ? buttons->ButtonAt(screen) : nullptr;
    if (button == nullptr) return nullptr;
    for (ZoneController* zone : m_zones)
        if (zone != nullptr && zone->index == button->index) return zone;
    return nullptr;
}

bool MinimapGraphic::HitTest(eng::Vector2 screen_point) const
{
    return ZoneAt(screen_point) != nullptr;
}

void MinimapGraphic::OnPointerClick(eng::PointerEvent& event)
{
    if (InteractiveZones* buttons = m_interactive.Get()) buttons->ClickAt(event.position);
}

void MinimapGraphic::OnPointerEnter(eng::PointerEvent& event)
{
    m_pointer_inside = true;
    HoverAt(event.position);
}

void MinimapGraphic::OnPointerExit(eng::PointerEvent&)
{
    m_pointer_inside = false;
    if (InteractiveZones* buttons = m_interactive.Get()) buttons->HoverNone();
}

void MinimapGraphic::OnFrame()
{
    RefitIfResized();
    if (generated)
        for (AbstractMinimapFeature* feature : Features())
            feature->UpdateFeature();
    if (!m_pointer_inside) return;
    // The enter event tells only where the pointer came in, so the hover is moved on here each
    // frame until the exit event.
    const eng::ScreenPoint at = eng::Engine::Current().GetInput().MousePosition();
    HoverAt({ at.x, at.y });
}

void MinimapGraphic::HoverAt(eng::Vector2 screen)
{
    // Finds or makes the buttons when nothing has yet; until then the handle is empty.
    Features();
    if (InteractiveZones* buttons = m_interactive.Get()) buttons->HoverAt(screen);
}

InteractiveZones* MinimapGraphic::Buttons() const
{
    return m_interactive.Get();
}

const std::string& MinimapGraphic::HoverText() const
{
    // The text is returned by reference, so the empty answer needs storage that outlives the call.
    static const std::string kNone;
    const InteractiveZones* buttons = m_interactive.Get();
    return buttons != nullptr ? buttons->HoverText() : kNone;
}

void MinimapGraphic::Reflect(eng::Fields& f)
{
    Graphic::Reflect(f);
    f.Add("borderThickness", borderThickness);
    f.Add("borderOutline", borderOutline);
    f.Add("hoverOutlineColour", hoverOutlineColour);
    f.Add("padding", padding);
    f.Add("pictureFillAlpha", pictureFillAlpha);
    f.Add("key", key);
    f.Add("hoverBox", hoverBox);
    f.Add("hoverLabel", hoverLabel);
}

} // namespace korvun::game
