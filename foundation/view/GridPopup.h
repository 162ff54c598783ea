#pragma once

#include "foundation/view/Popup.h"

namespace eng {
class ScrollRect;
}

namespace com::korvunworks::foundation {

/// One picture cell of a grid popup, with its own click action.
class GridPopupCell final : public eng::Script {
    ENG_SCRIPT(GridPopupCell, 0)

public:
    /// Replaces the cell's click action (the popup stays open).
    void SetOnClick(Popup::Action onClick);
    void Reflect(eng::Fields& fields) override;

    eng::Handle<eng::Button> button;
    eng::Handle<eng::Image> background;
    eng::Handle<eng::Image> preview;
    eng::Handle<eng::Image> foreground;

private:
    eng::Connection m_clicked;
};

/// A popup with a grid of picture cells copied from its cell template.
class GridPopup final : public Popup {
    ENG_SCRIPT(GridPopup, 0)

public:
    GridPopupCell* AddGridCell(std::shared_ptr<eng::Sprite> preview, Action onClick);
    /// The cell that is child number index of the cells' parent (the hidden template counts).
    void SetGridImage(int index, std::shared_ptr<eng::Sprite> picture);
    void SetGridOnClick(int index, Action onClick);

    void Reflect(eng::Fields& fields) override;

    eng::Handle<eng::ScrollRect> scrollView;
    eng::Handle<GridPopupCell> cell;

protected:
    void HideParts() override;

private:
    GridPopupCell* CellAt(int index) const;
};

} // namespace com::korvunworks::foundation
