#include "game/view/InteractiveZones.h"

#include "game/view/MinimapGraphic.h"
#include "game/view/MinimapZoneButton.h"

#include "game/world/ZoneController.h"
#include "game/world/ZoneSimulate.h"

#include "foundation/data/Locale.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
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
    m_buttons.clear();
    m_hovered = nullptr;
}

std::vector<eng::Vector2> InteractiveZones::ShapeOf(size_t entry) const
{
    std::vector<eng::Vector2> shape;
    const MinimapGraphic* owner = minimap.Get();
    if (owner == nullptr || entry >= owner->ZonesLayer().size()) return shape;
    const korvun::engine::MutableMesh& fill = owner->ZonesLayer()[entry].fill;
    for (const int32_t index : fill.triangles) {
        const eng::Vector3 at = fill.vertices[static_cast<size_t>(index)];
        shape.push_back({ at.x, at.y });
    }
    return shape;
}

void InteractiveZones::Generate()
{
    MinimapGraphic* owner = minimap.Get();
    if (owner == nullptr) return;
    for (size_t i = 0; i < owner->ZonesLayer().size(); ++i) {
        ZoneController* zone = owner->ZonesLayer()[i].zone;
        if (zone == nullptr) continue;
        eng::Entity& entity = eng::CreateEntity(zone->ident(), &GetEntity().GetTransform());
        MinimapZoneButton& button = entity.Add<MinimapZoneButton>();
        const eng::Handle<MinimapGraphic> held = minimap;
        button.Init(
            ShapeOf(i), zone->index,
            [held, zone] {
                if (MinimapGraphic* map = held.Get(); map != nullptr && map->onZoneSelected) map->onZoneSelected(*zone);
            },
            [this, zone] {
                const MinimapGraphic* map = minimap.Get();
                const bool told = map != nullptr && map->onZoneHover && zone->simulation != nullptr
                    && zone->simulation->ever_intel && !korvun::engine::Locale::CurrentLanguage().rightToLeft;
                m_hover_text = told ? korvun::engine::Locale::Text(map->onZoneHover(*zone)) : std::string {};
            });
        m_buttons.emplace_back(button);
    }
}

void InteractiveZones::UpdateFeature()
{
    for (size_t i = 0; i < m_buttons.size(); ++i)
        if (MinimapZoneButton* button = m_buttons[i].Get()) button->Reshape(ShapeOf(i));
}

void InteractiveZones::ReloadFeature()
{
    if (m_hovered == nullptr) return;
    m_hovered = nullptr;
    HoverAt(m_last_at);
}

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
    if (MinimapGraphic* owner = minimap.Get()) owner->SetVerticesDirty();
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
    m_hover_text.clear();
    if (button != nullptr && button->onHover) button->onHover();
    PlaceBox(screen);
}

void InteractiveZones::HoverNone()
{
    Light(nullptr);
    m_hover_text.clear();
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
    eng::UiRect* boxRect = box->Get<eng::UiRect>();
    const eng::UiRect* area = owner->Rect();
    if (boxRect == nullptr || area == nullptr) return;
    if (label != nullptr)
        boxRect->SetSizeDelta({ static_cast<float>(CalculateTextWidth(*label, m_hover_text)), boxRect->SizeDelta().y });
    // Beside the pointer, on the side of the map's centre, so the box stays over the minimap.
    const eng::Rect whole = area->GetRect();
    const eng::Vector2 local = area->WorldToLocal(screen) - whole.Center();
    const float dx = local.x < 0.0f ? 16.0f : -16.0f - boxRect->Size().x;
    const float dy = local.y < 0.0f ? 16.0f + boxRect->Size().y : -16.0f;
    boxRect->SetAnchoredPosition({ local.x + dx, local.y + dy });
}

int InteractiveZones::CalculateTextWidth(const eng::Label& label, const std::string& text)
{
    float widest = 0.0f;
    size_t start = 0;
    while (start <= text.size()) {
        const size_t end = std::min(text.find("\n ", start), text.size());
        std::string line = text.substr(start, end - start);
        for (const std::string_view tag : { "<b>", "</b>" })
            for (size_t at = line.find(tag); at != std::string::npos; at = line.find(tag, at))
                line.erase(at, tag.size());
        float width = 0.0f;
        for (const char32_t code : eng::DecodeUtf8(line))
            width += label.CharacterAdvance(code);
        widest = std::max(widest, width);
        start = end + 2;
    }
    return static_cast<int>(widest) + 20;
}

} // namespace korvun::game
