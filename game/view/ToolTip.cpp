/*
 * Waits out a hover with hoverTimer, then copies a panel from a template, fills in its text and
 * keeps it beside the pointer. An enter sets m_onDisplay and starts the timer; OnFrame sees it
 * elapse and calls Display, which readies the panel through Init and raises showOnNextFrame, after
 * which OnFrame places and shows it. SetPosition works from lastMouse, so its callers store the
 * pointer there first. OnExit ends the hover and drops the panel, so the next hover builds a new
 * one.
 */
#include "game/view/ToolTip.h"

#include "game/view/LetterboxCamera.h"
#include "game/view/RectPlacement.h"
#include "game/view/ToolTipComponent.h"

#include "game/app/settings/ButtonEvent.h"

#include "foundation/data/Locale.h"
#include "foundation/data/LocalizedText.h"

#include "foundation/core/Log.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Scenes.h"
#include "eng/core/Time.h"
#include "eng/input/Input.h"
#include "eng/render/Camera.h"
#include "eng/res/Resources.h"
#include "eng/res/Template.h"
#include "eng/text/Utf8.h"
#include "eng/ui/Canvas.h"
#include "eng/ui/UiRect.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace korvun::ui {

namespace {

/// The letterbox camera the interface is drawn through, when it is drawn through one.
const korvun::game::LetterboxCamera* InterfaceCamera()
{
    for (const korvun::game::LetterboxCamera* camera :
        eng::Engine::Current().GetScenes().FindAllOfType<korvun::game::LetterboxCamera>())
        if (camera->GetEntity().tag == "UICamera") return camera;
    return nullptr;
}

void ReplaceAll(std::string& text, std::string_view marker, const std::string& with)
{
    // The search resumes after the inserted text, so a replacement that itself contains the marker
    // is not replaced again. The marker must not be empty, or the loop would not end.
    for (size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at + with.size()))
        text.replace(at, marker.size(), with);
}

} // namespace

void ToolTip::Reflect(eng::Fields& f)
{
    f.Add("tooltip_Text", tooltip_Text);
    f.Add("parent", parent);
    f.Add("fixedWidth", fixedWidth);
    f.Add("orientation", orientation);
    f.Add("hotkey", hotkey);
}

eng::Vector3 ToolTip::Pointer() const
{
    const eng::ScreenPoint at = eng::Engine::Current().GetInput().MousePosition();
    return { at.x, at.y, 0.0f };
}

void ToolTip::SetText(std::string text)
{
    tooltip_Text = std::move(text);
    ToolTipComponent* panel = toolTipComponent.Get();
    if (panel == nullptr) return;
    panel->SetText(tooltip_Text);
    panel->Resize(CalculateTextWidth());
}

void ToolTip::OnEnter()
{
    // A hover without text does not start, and a repeated call while one is under way must not
    // restart the wait.
    if (tooltip_Text.empty() || m_onDisplay || hoverTimer.running()) return;
    m_onDisplay = true;
    hoverTimer.Restart(false);
}

void ToolTip::OnExit()
{
    m_onDisplay = false;
    hoverTimer.Stop();
    showOnNextFrame = false;
    if (ToolTipComponent* panel = toolTipComponent.Get()) {
        panel->Show(false);
        eng::Destroy(panel->GetEntity());
    }
    toolTipComponent = {};
}

void ToolTip::OnPointerEnter(eng::PointerEvent&)
{
    if (tooltip_Text.empty()) return;
    m_onDisplay = true;
    // Unlike OnEnter, this restarts the wait even during a hover; Display then refills the panel
    // that is already there.
    hoverTimer.Restart(false);
}

void ToolTip::OnPointerExit(eng::PointerEvent&)
{
    if (autoHide) OnExit();
}

void ToolTip::OnDisabled()
{
    if (autoHide) OnExit();
}

void ToolTip::OnDestroyed()
{
    // The panel is a child of parent, or of nothing, so it is removed explicitly, whatever
    // autoHide says.
    if (ToolTipComponent* panel = toolTipComponent.Get()) eng::Destroy(panel->GetEntity());
}

void ToolTip::OnFrame()
{
    if (!m_onDisplay) return;
    if (hoverTimer.Elapsed()) {
        hoverTimer.Stop();
        Display();
    }
    ToolTipComponent* panel = toolTipComponent.Get();
    if (showOnNextFrame && panel != nullptr) {
        showOnNextFrame = false;
        SetPosition();
        panel->Show(true);
    }
    const eng::Vector3 pointer = Pointer();
    const eng::Vector3 moved = pointer - lastMouse;
    // Movement is measured from lastMouse, which Display and the branch at the end of this method
    // refresh. While the timer runs it is not looked at, so it does not delay a pending hover.
    if (moved.x * moved.x + moved.y * moved.y + moved.z * moved.z < 1e-10f || hoverTimer.running() || showOnNextFrame)
        return;
    const float dt = eng::Time::unscaledDeltaTime();
    // Each axis is judged alone: at 0.02 s a frame, 75 pixels a second is 1.5 pixels, so a step of
    // (1, 1) is slow and (2, 0) is fast. A zero dt counts as slow, which avoids a division by
    // zero.
    const bool fast
        = dt > 0.0f && (std::abs(moved.x) / dt >= movementThreshold || std::abs(moved.y) / dt >= movementThreshold);
    if (autoHide && fast) {
        hoverTimer.Restart(false);
        if (panel != nullptr) panel->Show(false);
    }
    if (panel != nullptr && !hoverTimer.running()) {
        lastMouse = pointer;
        SetPosition();
    }
}

void ToolTip::Init()
{
    if (toolTipComponent.Get() != nullptr) return;
    eng::UiRect* area = parent.Get();
    eng::Entity& made
        = eng::Copy(*eng::Resources::LoadTemplate(kPanelTemplate), area ? &area->GetTransform() : nullptr);
    eng::Transform& place = made.GetTransform();
    place.SetLocalPosition({});
    if (area != nullptr) place.SetRotation(area->GetTransform().Rotation());
    toolTipComponent = eng::Handle<ToolTipComponent>(made.GetInChildren<ToolTipComponent>(true));
    // A template without a ToolTipComponent leaves the handle empty, and its copy is destroyed so
    // that it does not stay behind.
    if (ToolTipComponent* panel = toolTipComponent.Get())
        panel->Show(false);
    else
        eng::Destroy(made);
}

void ToolTip::Display()
{
    Init();
    ToolTipComponent* panel = toolTipComponent.Get();
    std::string text;
    if (panel != nullptr) {
        panel->Show(true);
        text = korvun::engine::Locale::Text(tooltip_Text);
    } else
        korvun::engine::Log::Warning("No toolTipComponent component is available.");
    if (hotkey != 0) {
        const std::vector<korvun::game::ButtonEvent>& bindings = korvun::game::ButtonEvent::GetAll();
        const auto bound = std::find_if(bindings.begin(), bindings.end(),
            [&](const korvun::game::ButtonEvent& binding) { return binding.ident == hotkey; });
        // An ident with no binding leaves the marker in the text; a binding without a remapped
        // name falls back to KeyName.
        if (bound != bindings.end()) {
            std::string key = korvun::game::ButtonEvent::GetNameRemap(bound->key);
            ReplaceAll(text, kHotkeyMarker, key.empty() ? korvun::game::ButtonEvent::KeyName(bound->key) : key);
        }
    }
    if (panel == nullptr) return;
    panel->SetText(text);
    panel->Resize(CalculateTextWidth());
    // SetPosition reads the parent's corners and the panel's size, so the layout is brought up to
    // date first.
    if (eng::UiRect* area = parent.Get()) area->ForceUpdate();
    lastMouse = Pointer();
    showOnNextFrame = true;
}

float ToolTip::CalculateTextWidth()
{
    const ToolTipComponent* panel = toolTipComponent.Get();
    const korvun::engine::LocalizedText* label = panel != nullptr ? panel->toolTipText.Get() : nullptr;
    if (label == nullptr) return oldWidth;
    const std::string& text = label->Text();
    // The width is remembered per text, so a changed fixedWidth counts only from the next
    // different text.
    if (text == oldString) return oldWidth;
    float width = 10.0f;
    for (const char32_t code : eng::DecodeUtf8(text))
        width += label->CharacterAdvance(code);
    oldString = text;
    // Thirty glyphs of 9 units give 10 + 270 = 280 and are cut to the default 250; twenty give 190
    // and stay.
    oldWidth = std::min(width, fixedWidth);
    return oldWidth;
}

void ToolTip::SetPosition()
{
    ToolTipComponent* panel = toolTipComponent.Get();
    eng::UiRect* area = parent.Get();
    if (panel == nullptr || area == nullptr) return;
    eng::Vector3 point = lastMouse;
    if (const korvun::game::LetterboxCamera* camera = InterfaceCamera()) {
        point = camera->ScreenToLetterboxView({ lastMouse.x, lastMouse.y });
    } else {
        // An overlay interface is laid out in screen pixels already; only one drawn through a camera needs one.
        const eng::Canvas* canvas = area->GetEntity().GetInParents<eng::Canvas>(true);
        if (canvas == nullptr || canvas->renderMode != eng::CanvasRenderMode::ScreenSpaceOverlay)
            korvun::engine::Log::Error("Failed to locate any UI letterbox camera for positioning tooltip! Have you "
                                       "tagged it as 'UICamera'?");
    }
    const std::array<eng::Vector3, 4> corners = area->GetLocalCorners();
    const float left = corners[0].x, bottom = corners[0].y, right = corners[2].x, top = corners[2].y;
    eng::Vector2 at = area->WorldToLocal({ point.x, point.y });
    const eng::UiRect* outer = panel->toolTipRect.Get();
    const eng::UiRect* inner = panel->toolTipTextRect.Get();
    const float w = outer != nullptr ? outer->Size().x : 0.0f;
    const float h = outer != nullptr ? outer->Size().y : 0.0f;
    const float th = inner != nullptr ? inner->Size().y : 0.0f;
    const bool toRight = orientation == Orientation::bottomRight || orientation == Orientation::topRight;
    const bool below = orientation == Orientation::bottomLeft || orientation == Orientation::bottomRight;
    // From here on the point is the panel's centre. For a panel 200 wide, a text area 40 high, the
    // pointer at (0, 0) and bottomRight, it is 0 + 100 + 22 = 122 across and 0 - (40 + 22) = -62
    // down.
    at.x = toRight ? at.x + w / 2.0f + padding : at.x - (w / 2.0f + padding);
    at.y = below ? at.y - (th + padding) : at.y + th + padding;
    // With right at 300 and a 200 wide panel centred at 272, the edge would reach 372, so the
    // centre moves to 300 - 122 = 178. In an area too small for the panel the right and bottom
    // borders win, as they are tested first.
    if (at.x + w / 2.0f >= right)
        at.x = right - (w / 2.0f + padding);
    else if (at.x - w / 2.0f <= left)
        at.x = left + (w / 2.0f + padding);
    if (at.y - h / 2.0f <= bottom)
        at.y = bottom + (h / 2.0f + padding);
    else if (at.y + h / 2.0f >= top)
        at.y = top - (h / 2.0f + padding);
    korvun::engine::RectPlacement::PlaceLocally(panel->GetEntity(), *area, at);
}

} // namespace korvun::ui
