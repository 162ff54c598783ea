/*
 * Writes zone names as screen labels that follow points on the map. Show builds one canvas with a
 * label per point and stores handles and anchors in m_names; OnLateFrame walks that list and
 * projects each anchor through the main camera. Names added by a further Show call join the same
 * list, on a canvas of their own.
 */
#include "game/map/ZoneNames.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Scene.h"
#include "eng/core/Transform.h"
#include "eng/render/Camera.h"
#include "eng/ui/Canvas.h"
#include "eng/ui/Label.h"
#include "eng/ui/UiRect.h"

#include <cmath>

namespace korvun::game {

namespace {
constexpr eng::Vector2 kNameBox { 160.0f, 24.0f };
}

void ZoneNames::Show(
    const std::vector<std::pair<std::string, eng::Vector3>>& names, eng::Color colour, int fontSize, int sortOrder)
{
    eng::Entity& canvas_entity = eng::CreateEntity("Zone Names", &GetEntity().GetTransform());
    eng::Canvas& canvas = canvas_entity.Add<eng::Canvas>();
    canvas.sortOrder = sortOrder;
    // One canvas unit stays one screen pixel, so projected points serve as anchored positions
    // without conversion.
    canvas.scaleMode = eng::CanvasScaleMode::ConstantPixelSize;
    for (const auto& [text, anchor] : names) {
        eng::Entity& entity = eng::CreateEntity(text, &canvas.Rect().GetTransform());
        eng::UiRect& rect = entity.Add<eng::UiRect>();
        // With both anchors in the corner, the anchored position counts from the screen's origin,
        // as the projected point does.
        rect.SetAnchors({ 0, 0 }, { 0, 0 });
        rect.SetPivot({ 0.5f, 0.5f });
        rect.SetSizeDelta(kNameBox);
        eng::Label& label = entity.Add<eng::Label>();
        label.SetText(text);
        label.fontSize = fontSize;
        label.fontStyle = eng::FontStyle::Bold;
        label.alignment = eng::TextAlignment::MiddleCenter;
        label.color = colour;
        label.raycastTarget = false;
        m_names.push_back({ eng::Handle<eng::UiRect>(&rect), eng::Handle<eng::Label>(&label), anchor });
    }
    // Places the new names at once instead of leaving them unplaced until the next late frame.
    OnLateFrame();
}

void ZoneNames::OnLateFrame()
{
    const eng::Camera* camera = eng::Camera::Main();
    if (camera == nullptr) return;
    for (const Name& name : m_names) {
        eng::UiRect* rect = name.rect.Get();
        if (rect == nullptr) continue;
        const eng::Vector3 screen = camera->WorldToScreenPoint(name.anchor);
        // Whole pixels keep the text steady: a point at (100.4, 250.7) puts the name's middle at
        // (100, 231).
        const eng::Vector2 at { std::round(screen.x), std::round(screen.y - kBelowPoint) };
        // Behind the camera a name has no place on the screen. Only a name that moved is laid out again.
        const bool before_camera = screen.z > 0.0f;
        if (rect->GetEntity().ActiveSelf() != before_camera) rect->GetEntity().SetActive(before_camera);
        if (rect->AnchoredPosition().x != at.x || rect->AnchoredPosition().y != at.y) rect->SetAnchoredPosition(at);
    }
}

} // namespace korvun::game
