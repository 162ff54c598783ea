/*
 * Builds a grid by copying a hidden template cell under the template's own parent. AddGridCell
 * fills and shows a copy, and the setters reach cells later by their child index under that
 * parent, so the order of the children decides which cell an index means.
 */
#include "foundation/view/GridPopup.h"

#include "foundation/core/Log.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Fields.h"
#include "eng/ui/Button.h"
#include "eng/ui/Image.h"
#include "eng/ui/ScrollRect.h"

namespace com::korvunworks::foundation {

using korvun::engine::Log;

void GridPopupCell::SetOnClick(Popup::Action onClick)
{
    // Lets go of the earlier connection before making the new one, so a new action replaces the
    // old one. This happens even without a button.
    m_clicked = {};
    if (eng::Button* pressed = button.Get())
        m_clicked = pressed->onClick.Connect([onClick = std::move(onClick)] {
            // An empty action is accepted; the click then does nothing.
            if (onClick) onClick();
        });
}

void GridPopupCell::Reflect(eng::Fields& f)
{
    f.Add("button", button);
    f.Add("background", background);
    f.Add("preview", preview);
    f.Add("foreground", foreground);
}

void GridPopup::HideParts()
{
    Popup::HideParts();
    if (GridPopupCell* original = cell.Get()) original->GetEntity().SetActive(false);
}

GridPopupCell* GridPopup::AddGridCell(std::shared_ptr<eng::Sprite> picture, Action onClick)
{
    GridPopupCell* original = cell.Get();
    if (!original) {
        Log::Error("Grid popup '{0}' has no cell template.", GetEntity().name);
        return nullptr;
    }
    eng::Entity& copy = eng::Instantiate(original->GetEntity(), original->GetTransform().Parent());
    // The template's entity carries the cell component, so its copy does as well.
    GridPopupCell* made = copy.Get<GridPopupCell>();
    if (eng::Image* shown = made->preview.Get()) shown->sprite = std::move(picture);
    made->SetOnClick(std::move(onClick));
    // Shown last, once picture and action are in place, as the copy starts hidden like its
    // template.
    copy.SetActive(true);
    return made;
}

GridPopupCell* GridPopup::CellAt(int index) const
{
    const GridPopupCell* original = cell.Get();
    const eng::Transform* parent = original ? original->GetTransform().Parent() : nullptr;
    // A negative index turns into a huge number in the cast and fails this check too. The index
    // counts all children of the parent, including the template itself.
    if (!parent || static_cast<size_t>(index) >= parent->ChildCount()) {
        Log::Error("Grid popup '{0}' has no cell at {1}.", GetEntity().name, index);
        return nullptr;
    }
    return parent->GetChild(static_cast<size_t>(index)).GetEntity().Get<GridPopupCell>();
}

void GridPopup::SetGridImage(int index, std::shared_ptr<eng::Sprite> picture)
{
    // A null picture is refused here, so a cell's picture cannot be cleared this way, although
    // AddGridCell takes one.
    if (index < 0 || !picture) {
        Log::Error("Cannot set a grid image with a negative index or null sprite!");
        return;
    }
    if (GridPopupCell* target = CellAt(index))
        if (eng::Image* shown = target->preview.Get()) shown->sprite = std::move(picture);
}

void GridPopup::SetGridOnClick(int index, Action onClick)
{
    if (index < 0) {
        Log::Error("Cannot set a grid onClick with a negative index");
        return;
    }
    if (GridPopupCell* target = CellAt(index)) target->SetOnClick(std::move(onClick));
}

void GridPopup::Reflect(eng::Fields& f)
{
    Popup::Reflect(f);
    f.Add("scrollView", scrollView);
    f.Add("cell", cell);
}

} // namespace com::korvunworks::foundation
