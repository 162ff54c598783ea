#pragma once

#include "foundation/view/OwnedFader.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Event.h"
#include "eng/core/Handle.h"
#include "eng/core/Math.h"
#include "eng/core/Script.h"

#include <array>
#include <optional>
#include <vector>

namespace eng {
class Image;
class PanelGroup;
class UiRect;
} // namespace eng

namespace korvun::engine {

class SvgPolygon;

/// The dark overlay that leaves one or two things uncovered to draw the eye to them: seven panels around one
/// hole, or two holes side by side, with an optional click blocker in the hole. The cloak's rectangle spans
/// the screen with its origin at its centre; the panels are its children, anchored at that centre.
class Cloak : public eng::Script {
    ENG_SCRIPT(Cloak, 0)

public:
    /// A hole's corners in cloak coordinates: bottom-left, top-left, top-right, bottom-right.
    using Corners = std::array<eng::Vector2, 4>;
    eng::Event<> OnPanelClick;
    eng::Handle<eng::Image> blocker;
    eng::Handle<eng::PanelGroup> cloakPanelGroup;
    /// Built at creation over `cloakPanelGroup`, from hidden.
    OwnedFader cloakFader;
    eng::Handle<eng::Image> top;
    eng::Handle<eng::Image> right;
    eng::Handle<eng::Image> bottom;
    eng::Handle<eng::Image> left;
    eng::Handle<eng::Image> secondTop;
    eng::Handle<eng::Image> secondBottom;
    eng::Handle<eng::Image> secondRight;
    /// Margin around every hole: top, right, bottom, left; empty for none.
    std::vector<float> padding;

    void Show();
    void Hide();
    /// Shown or on its way there.
    bool IsShown() const;
    /// Every panel (not the blocker) takes the top panel's colour at this alpha.
    void SetAlpha(float alpha);
    /// Four margins (top, right, bottom, left), or none to clear; any other count is refused with a warning.
    void SetPadding(std::optional<std::array<float, 4>> margins);
    /// Covers the whole screen.
    void Fill();

    void Encase(const eng::UiRect& element, bool blockClickEvents);
    void Encase(const SvgPolygon& zone, bool blockClickEvents);
    void Encase(Corners corners, bool blockClickEvents);
    void Encase(const eng::UiRect& element, const SvgPolygon& zone);
    void Encase(const eng::UiRect& a, const eng::UiRect& b);
    void Encase(const SvgPolygon& a, const SvgPolygon& b);
    void Encase(const Corners& a, const Corners& b);
    void EncaseFully(const SvgPolygon& a, const SvgPolygon& b, bool blockClickEvents);
    void EncaseFully(const eng::UiRect& a, const SvgPolygon& b, bool blockClickEvents);
    void EncaseFully(const Corners& a, const Corners& b, bool blockClickEvents);
    /// A hole around a square of side `size` whose centre is given in cloak coordinates; never blocks clicks.
    void Encase(eng::Vector3 position, float size, bool blockClickEvents);

    /// A subject's hole in cloak coordinates, padding included.
    Corners GetWorldCorners(const SvgPolygon& zone) const;
    Corners GetWorldCorners(const eng::UiRect& element) const;

    void OnClick() { OnPanelClick.Invoke(); }

    void Reflect(eng::Fields& f) override;

protected:
    void OnCreated() override;

private:
    Corners Padded(Corners corners) const;
    eng::Vector2 Size() const;
    eng::Vector2 ToCloak(eng::Vector3 world) const;
    void SetSecondHoleShown(bool shown);
    /// Two holes that share columns: one above the other, or one hole around both where they overlap.
    void EncaseStacked(const Corners& a, const Corners& b);
};

} // namespace korvun::engine
