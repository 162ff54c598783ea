/*
 * Keeps a UI panel clear of screen cutouts by moving its anchors. Insets come from the platform,
 * are turned into a safe rectangle in pixels, and that rectangle is divided by the canvas area to
 * give anchors. This runs on creation, on the first frame and whenever the screen orientation
 * changes.
 */
#include "game/view/SafeArea.h"

#include "game/app/settings/GameSettings.h"
#include "game/app/shell/App.h"

#include "foundation/core/Log.h"

#include "platform/NativeTools.h"

#include "eng/core/Entity.h"
#include "eng/core/Fields.h"
#include "eng/ui/Canvas.h"
#include "eng/ui/UiRect.h"

#include <algorithm>

namespace korvun::engine {

SafeArea::Insets SafeArea::GetInsets()
{
    // With the setting off there is no inset to find, so ApplySafeArea leaves the anchors alone.
    if (!korvun::game::App::sharedSettings().androidInsets) return {};
    // The platform answers left, top, right and bottom.
    const std::array<float, 4> native = platform::NativeTools::GetSafeArea();
    // Both sides take the larger inset, which keeps the panel centred horizontally. A native {0,
    // 80, 40, 0} becomes top 80, right 40, bottom 0, left 40.
    const float side = std::max(native[0], native[2]);
    return { native[1], side, native[3], side };
}

bool SafeArea::HasNotch(const Insets& insets)
{
    return std::any_of(insets.begin(), insets.end(), [](float inset) { return inset != 0.0f; });
}

std::optional<eng::Rect> SafeArea::SafeRectangle(const Insets& insets, eng::Vector2 screen) const
{
    if (!HasNotch(insets)) return std::nullopt;
    Log::Info("Screen size: {0}x{1} with insets [{2}, {3}, {4}, {5}]", screen.x, screen.y, insets[0], insets[1],
        insets[2], insets[3]);
    const eng::UiRect* panel = rectangle.Get();
    const eng::Vector2 sd = panel ? panel->SizeDelta() : eng::Vector2 {};
    const eng::Vector2 pv = panel ? panel->Pivot() : eng::Vector2 { 0.5f, 0.5f };
    // Sides that antiApple has no entry for keep their full inset.
    auto factor = [this](size_t side) { return side < antiApple.size() ? antiApple[side] : 1.0f; };
    // The panel's own size delta, weighted by its pivot, counts towards the margin: inset 80,
    // factor 1, height delta -20 and pivot 0.5 leave 70. Negative margins become 0.
    const float top = std::max(insets[0] * factor(0) + sd.y * pv.y, 0.0f);
    const float right = std::max(insets[1] * factor(1) + sd.x * pv.x, 0.0f);
    const float bottom = std::max(insets[2] * factor(2) + sd.y * pv.y, 0.0f);
    const float left = std::max(insets[3] * factor(3) + sd.x * pv.x, 0.0f);
    return eng::Rect { left, bottom, screen.x - left - right, screen.y - bottom - top };
}

std::optional<eng::Rect> SafeArea::GetSafeArea() const
{
    return SafeRectangle(
        GetInsets(), { static_cast<float>(eng::Screen::Width()), static_cast<float>(eng::Screen::Height()) });
}

// On a 1000x2000 screen with a safe rectangle of {0, 40, 1000, 1880}, centerOffset.y is 40 + 940 -
// 1000 = -20, and an equally large canvas gets vertical anchors 0.02 and 0.96. The insets and
// offset are stored even when there is no panel to move.
void SafeArea::ApplyRectangle(const eng::Rect& safe, eng::Vector2 screen, const Insets& insets)
{
    lastKnownInsets = insets;
    centerOffset
        = { safe.x + safe.width / 2.0f - screen.x / 2.0f, safe.y + safe.height / 2.0f - screen.y / 2.0f, 0.0f };
    eng::UiRect* panel = rectangle.Get();
    if (!panel) return;
    const eng::Canvas* parent = canvas.Get();
    const eng::Rect area = parent ? parent->Area(screen) : eng::Rect { 0, 0, screen.x, screen.y };
    // Guards the divisions below.
    if (area.width <= 0.0f || area.height <= 0.0f) return;
    panel->SetAnchors({ safe.x / area.width, safe.y / area.height },
        { (safe.x + safe.width) / area.width, (safe.y + safe.height) / area.height });
}

void SafeArea::ApplySafeArea()
{
    const eng::Vector2 screen { static_cast<float>(eng::Screen::Width()), static_cast<float>(eng::Screen::Height()) };
    const Insets insets = GetInsets();
    if (const std::optional<eng::Rect> safe = SafeRectangle(insets, screen)) ApplyRectangle(*safe, screen, insets);
}

void SafeArea::UnapplySafeArea()
{
    // Stretches the anchors over the whole parent; lastKnownInsets and centerOffset keep their
    // values.
    if (eng::UiRect* panel = rectangle.Get()) panel->SetAnchors({ 0, 0 }, { 1, 1 });
}

void SafeArea::OnCreated()
{
    lastOrientation = eng::Screen::Orientation();
    // References that are already set win over the lookup.
    if (!rectangle.Get()) rectangle = GetEntity().Get<eng::UiRect>();
    if (!canvas.Get()) canvas = GetEntity().GetInParents<eng::Canvas>(true);
    if (const eng::UiRect* panel = rectangle.Get()) initialSizeDelta = panel->SizeDelta();
    ApplySafeArea();
    const eng::Transform* parent = GetTransform().Parent();
    Log::Verbose("Safe area applied to rectTransform '{0}' with parent '{1}'", GetEntity().name,
        parent ? parent->GetEntity().name : std::string());
}

void SafeArea::OnFirstFrame()
{
    if (const eng::UiRect* panel = rectangle.Get()) initialSizeDelta = panel->SizeDelta();
    ApplySafeArea();
}

void SafeArea::OnFrame()
{
    const eng::ScreenOrientation now = eng::Screen::Orientation();
    // A resize that keeps the orientation does not trigger a new layout.
    if (now == lastOrientation) return;
    ApplySafeArea();
    lastOrientation = now;
}

void SafeArea::Reflect(eng::Fields& f)
{
    f.Add("rectangle", rectangle);
    f.Add("canvas", canvas);
    f.Add("antiApple", antiApple);
    f.Add("minitorInsets", minitorInsets);
}

} // namespace korvun::engine
