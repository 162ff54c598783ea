#pragma once

#include "eng/core/ComponentType.h"
#include "eng/core/Handle.h"
#include "eng/core/Math.h"
#include "eng/core/Script.h"
#include "eng/ui/PointerEvents.h"

#include <string>
#include <vector>

namespace eng {
class Dropdown;
class ScrollRect;
} // namespace eng

namespace korvun::ui {

/// Localises the option texts of the drop-down list beside it: the first refresh with options keeps their
/// English texts, and every refresh shows their translations (after a language change too).
class KorvunDropdown final : public eng::Script {
    ENG_SCRIPT(KorvunDropdown, 0)

public:
    void Refresh();
    void Reflect(eng::Fields& fields) override;

    eng::Handle<eng::Dropdown> dropdown; ///< Its own object's when not set.
    std::vector<std::string> locale; ///< The English option texts, kept at the first refresh.

protected:
    void OnCreated() override;
};

} // namespace korvun::ui

namespace korvun::engine {

/// Stripes the items of an open drop-down list: the normal colour of each child's control alternates.
class AlternateDropdownColor final : public eng::Script {
    ENG_SCRIPT(AlternateDropdownColor, 0)

public:
    void Stripe();
    void Reflect(eng::Fields& fields) override;

    eng::Color evenColor { 0, 0, 1, 1 };
    eng::Color oddColor { 1, 0, 0, 1 };

protected:
    void OnFirstFrame() override;
};

} // namespace korvun::engine

namespace korvun::engine::ui {

/// Hands the drags and wheel turns that reach its object on to a list's scroll view, so that a drag starting
/// on a button inside the list still scrolls the list.
class UpdateScrollView final : public eng::Script,
                               public eng::IBeginDragHandler,
                               public eng::IDragHandler,
                               public eng::IEndDragHandler,
                               public eng::IScrollHandler {
    ENG_SCRIPT(UpdateScrollView, 0)

public:
    void OnBeginDrag(eng::PointerEvent& event) override;
    void OnDrag(eng::PointerEvent& event) override;
    void OnEndDrag(eng::PointerEvent& event) override;
    void OnScroll(eng::PointerEvent& event) override;
    void Reflect(eng::Fields& fields) override;

    eng::Handle<eng::ScrollRect> scrollView;
};

} // namespace korvun::engine::ui
