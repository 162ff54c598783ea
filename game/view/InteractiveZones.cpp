/*
 * Turns each zone's mesh into a button and a prepared outline, and answers the pointer with them.
 * Init drops the old set, then Generate adds one button and one outline per bundle, and Refit
 * later reshapes both in the same order. A pointer position goes through ButtonAt to a zone, Light
 * swaps the outline in the highlight layer, the button's onHover fills the hover text, and
 * PlaceBox shows or hides the box by that text. Zones are held as plain pointers, also inside the
 * button callbacks, so they must outlive the buttons made for them.
 */
#include "game/view/InteractiveZones.h"

#include "game/view/MinimapGraphic.h"
#include "game/view/MinimapLayer.h"
#include "game/view/MinimapZoneButton.h"

#include "game/world/ZoneController.h"
#include "game/world/ZoneSimulate.h"

#include "foundation/data/Locale.h"
#include "foundation/geometry/MeshTool2d.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Fields.h"
#include "eng/text/Utf8.h"
#include "eng/ui/Label.h"
#include "eng/ui/UiRect.h"

#include <algorithm>
#include <string_view>

namespace korvun::game {

void InteractiveZones::Init(const std::vector<ZoneController*>& zones)
{
    m_zones = zones;
    for (const eng::Handle<MinimapZoneButton>& button : m_buttons)
        if (MinimapZoneButton* made = button.Get()) eng::Destroy(made->GetEntity());
    // Buttons and outlines are emptied together because Refit uses one index for both lists.
    m_buttons.clear();
    m_outlines.clear();
    m_hovered = nullptr;
    Highlight().Clear();
}

// Returns the layer set in the field, or on first use makes a child entity and keeps it in the
// handle for later calls.
MinimapLayer& InteractiveZones::Highlight()
{
    if (MinimapLayer* held = highlight.Get()) return *held;
    eng::Entity& entity = eng::CreateEntity("Highlight", &GetEntity().GetTransform());
    eng::UiRect& area = entity.Add<eng::UiRect>();
    // Anchors at opposite corners with no size delta stretch the layer over its whole parent, so
    // it follows when the parent is resized.
    area.SetAnchorMin({ 0.0f, 0.0f });
    area.SetAnchorMax({ 1.0f, 1.0f });
    area.SetSizeDelta({ 0.0f, 0.0f });
    MinimapLayer& made = entity.Add<MinimapLayer>();
    highlight = made;
    return made;
}

// Unrolls the indexed mesh into a flat list in which every three points are one triangle. Indices
// 0 1 2 0 2 3 over four vertices give six points, with the shared corners repeated and z dropped.
std::vector<eng::Vector2> InteractiveZones::ShapeOf(const ZoneFeatureBundle& bundle)
{
    std::vector<eng::Vector2> shape;
    shape.reserve(bundle.mesh.triangles.size());
    for (const int32_t index : bundle.mesh.triangles) {
        const eng::Vector3 at = bundle.mesh.vertices[static_cast<size_t>(index)];
        shape.push_back({ at.x, at.y });
    }
    return shape;
}

MinimapBundle InteractiveZones::OutlineOf(const ZoneFeatureBundle& bundle) const
{
    const MinimapGraphic* owner = minimap.Get();
    // Without a minimap there is no thickness or colour to draw with. The bundle then has no
    // vertices but still names its zone, so the outline list keeps its length.
    if (owner == nullptr) return { bundle.zone, std::make_shared<std::vector<MinimapVertex>>(), {} };
    korvun::engine::MeshTool2d tool(bundle.outline);
    return MinimapBundle::FromMesh(tool.GenerateOutline(owner->borderThickness, owner->borderOutline, false,
                                       korvun::engine::MeshTool2d::OverlapStrategy::None, 0),
        bundle.zone, owner->hoverOutlineColour);
}

void InteractiveZones::Generate(const ZoneFeatureBundle& bundle)
{
    MinimapGraphic* owner = minimap.Get();
    ZoneController* zone = bundle.zone;
    // Nothing is added to either list for a bundle without a zone, and Refit skips such bundles in
    // the same way.
    if (owner == nullptr || zone == nullptr) return;
    Highlight().minimap = *owner;
    m_outlines.push_back(OutlineOf(bundle));
    eng::Entity& entity = eng::CreateEntity(zone->ident(), &GetEntity().GetTransform());
    MinimapZoneButton& button = entity.Add<MinimapZoneButton>();
    // The click callback holds a handle and looks the minimap up at each click, so a minimap
    // destroyed in the meantime makes the click do nothing.
    const eng::Handle<MinimapGraphic> held = minimap;
    button.Init(
        ShapeOf(bundle), zone->index,
        [held, zone] {
            if (MinimapGraphic* map = held.Get(); map != nullptr && map->onZoneSelected) map->onZoneSelected(*zone);
        },
        [this, zone] {
            const MinimapGraphic* map = minimap.Get();
            const bool told = map != nullptr && map->onZoneHover && zone->simulation != nullptr
                && zone->simulation->ever_intel && !korvun::engine::Locale::CurrentLanguage().rightToLeft;
            // Whenever one of the conditions fails the text becomes empty, which PlaceBox takes as
            // the order to hide the box.
            m_hover_text = told ? korvun::engine::Locale::Text(map->onZoneHover(*zone)) : std::string {};
        });
    m_buttons.emplace_back(button);
}

// Matches bundles to buttons by position, not by zone, so the bundles must come in the order
// Generate received them. Bundles beyond the last button are ignored.
void InteractiveZones::Refit(const std::vector<ZoneController*>&, const std::vector<ZoneFeatureBundle>& bundles)
{
    size_t next = 0;
    for (const ZoneFeatureBundle& bundle : bundles) {
        if (bundle.zone == nullptr || next >= m_buttons.size()) continue;
        if (MinimapZoneButton* button = m_buttons[next].Get()) button->Reshape(ShapeOf(bundle));
        m_outlines[next] = OutlineOf(bundle);
        ++next;
    }
    ZoneController* lit = m_hovered;
    // Light returns at once when asked for the zone already lit. Forgetting it first forces the
    // new outline into the layer; with no zone lit, the call does nothing.
    m_hovered = nullptr;
    Light(lit);
}

void InteractiveZones::ReloadFeature()
{
    if (m_hovered == nullptr) return;
    // Cleared for the same reason as in Refit: the zone is still under the last point, and Light
    // would otherwise keep the old outline.
    m_hovered = nullptr;
    HoverAt(m_last_at);
}

// Tests the point in the local space of the minimap's rectangle. Where shapes overlap, the button
// made first wins.
MinimapZoneButton* InteractiveZones::ButtonAt(eng::Vector2 screen) const
{
    const MinimapGraphic* owner = minimap.Get();
    const eng::UiRect* area = owner != nullptr ? owner->Rect() : nullptr;
    if (area == nullptr || !owner->Generated()) return nullptr;
    const eng::Vector2 local = area->WorldToLocal(screen);
    for (const eng::Handle<MinimapZoneButton>& held : m_buttons)
        if (MinimapZoneButton* button = held.Get(); button != nullptr && button->Contains(local)) return button;
    return nullptr;
}

void InteractiveZones::Light(ZoneController* zone)
{
    if (zone == m_hovered) return;
    m_hovered = zone;
    MinimapLayer& lit = Highlight();
    lit.Clear();
    // No early exit: a zone that came in several bundles has all its outlines lit. A null zone
    // leaves the layer empty.
    for (const MinimapBundle& outline : m_outlines)
        if (zone != nullptr && outline.zone == zone) lit.Add(outline);
}

void InteractiveZones::HoverAt(eng::Vector2 screen)
{
    MinimapZoneButton* button = ButtonAt(screen);
    ZoneController* zone = nullptr;
    if (button != nullptr)
        for (ZoneController* known : m_zones)
            if (known != nullptr && known->index == button->index) zone = known;
    Light(zone);
    m_last_at = screen;
    // The text must be cleared before onHover, which may fill it, and PlaceBox must come last
    // since it reads the result. Over no zone the text stays empty and the box hides.
    m_hover_text.clear();
    if (button != nullptr && button->onHover) button->onHover();
    PlaceBox(screen);
}

void InteractiveZones::HoverNone()
{
    Light(nullptr);
    m_hover_text.clear();
    // The point does not matter here, because with an empty text PlaceBox returns before using it.
    PlaceBox({});
}

void InteractiveZones::ClickAt(eng::Vector2 screen)
{
    if (MinimapZoneButton* button = ButtonAt(screen); button != nullptr && button->onSelected) button->onSelected();
}

void InteractiveZones::PlaceBox(eng::Vector2 screen)
{
    const MinimapGraphic* owner = minimap.Get();
    eng::Entity* box = owner != nullptr ? owner->hoverBox.Get() : nullptr;
    if (box == nullptr) return;
    box->SetActive(!m_hover_text.empty());
    if (m_hover_text.empty()) return;
    eng::Label* label = owner->hoverLabel.Get();
    if (label != nullptr) label->SetText(m_hover_text);
    // The box gets its width before it is placed, since the horizontal offset below depends on its
    // size.
    eng::UiRect* boxRect = box->Get<eng::UiRect>();
    const eng::UiRect* area = owner->Rect();
    if (boxRect == nullptr || area == nullptr) return;
    if (label != nullptr)
        boxRect->SetSizeDelta({ static_cast<float>(CalculateTextWidth(*label, m_hover_text)), boxRect->SizeDelta().y });
    // Beside the pointer, on the side of the map's centre, so the box stays over the minimap.
    const eng::Rect whole = area->GetRect();
    const eng::Vector2 local = area->WorldToLocal(screen) - whole.Center();
    // The offsets treat the box's position as its top left corner, measured from the map's middle,
    // with a gap of 16. With the pointer at (100, 50) and a box of 80 by 30, the corner lands at
    // (4, 34) and the box spans x 4 to 84 and y 4 to 34, left of and below the pointer.
    const float dx = local.x < 0.0f ? 16.0f : -16.0f - boxRect->Size().x;
    const float dy = local.y < 0.0f ? 16.0f + boxRect->Size().y : -16.0f;
    boxRect->SetAnchoredPosition({ local.x + dx, local.y + dy });
}

int InteractiveZones::CalculateTextWidth(const eng::Label& label, const std::string& text)
{
    float widest = 0.0f;
    size_t start = 0;
    while (start <= text.size()) {
        // A line break without a space after it does not split; its characters are measured with
        // the rest of the line.
        const size_t end = std::min(text.find("\n ", start), text.size());
        std::string line = text.substr(start, end - start);
        // Each search resumes where the last tag was cut, so "<b>Hi</b>" is measured as "Hi".
        for (const std::string_view tag : { "<b>", "</b>" })
            for (size_t at = line.find(tag); at != std::string::npos; at = line.find(tag, at))
                line.erase(at, tag.size());
        float width = 0.0f;
        for (const char32_t code : eng::DecodeUtf8(line))
            width += label.CharacterAdvance(code);
        widest = std::max(widest, width);
        // Steps over the two separator characters. On the last line this passes the end of the
        // text and stops the loop; an empty text runs it once and returns 20.
        start = end + 2;
    }
    // The fraction is dropped before the margin is added: a widest line of 72.9 gives 92.
    return static_cast<int>(widest) + 20;
}

void InteractiveZones::Reflect(eng::Fields& f)
{
    f.Add("highlight", highlight);
}

} // namespace korvun::game
