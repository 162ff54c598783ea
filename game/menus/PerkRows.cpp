/*
 * Builds the hidden row template of the perk lists and the three-layer perk icon inside it.
 * AddRowTemplate puts a perk part, an advisor part and a header into one ListBuffItem and stores
 * pointers to them, so the same cell can serve as any of the three. The template is left inactive,
 * and whoever takes rows from it has to switch it on, as PerkPopup::GetCellView does.
 */
#include "game/menus/PerkRows.h"

#include "game/menus/MenuWidgets.h"

#include "game/view/ListBuffItem.h"
#include "game/view/PerkIcon.h"

#include "eng/core/Entity.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"
#include "eng/ui/UiRect.h"

namespace korvun::game {

namespace {

/// Keeps a stretched label `left` units from its rectangle's left edge and `right` from its right one.
void Inset(eng::Label& label, float left, float right)
{
    eng::UiRect* rect = label.GetEntity().Get<eng::UiRect>();
    if (rect == nullptr) return;
    // On a label stretched across its parent with a centred pivot, the size is cut by both margins
    // and the centre moves by half their difference. For margins of 72 and 8 in a row 480 wide,
    // the width becomes 400 and the centre moves 32 to the right, so the text runs from 72 to 472.
    rect->SetSizeDelta({ -(left + right), rect->SizeDelta().y });
    rect->SetAnchoredPosition({ (left - right) / 2, rect->AnchoredPosition().y });
}

} // namespace

PerkIcon& PerkRows::AddPerkIcon(eng::Transform& parent, const std::string& name, eng::Vector2 anchorMin,
    eng::Vector2 anchorMax, eng::Vector2 sizeDelta)
{
    eng::UiRect& frame = AddRect(parent, name, anchorMin, anchorMax, sizeDelta);
    PerkIcon& icon = frame.GetEntity().Add<PerkIcon>();
    // Drawn in this order: the icon, the overlay over it, the corner badge on top.
    const auto layer = [&frame](const char* part) {
        eng::Image& image = AddRect(frame.GetTransform(), part, { 0, 0 }, { 1, 1 }).GetEntity().Add<eng::Image>();
        image.preserveAspect = true;
        // Starts disabled, so a layer that has no picture yet draws nothing.
        image.SetEnabled(false);
        return &image;
    };
    icon.tech = layer("Icon");
    icon.overlay = layer("Overlay");
    icon.corner = layer("Corner");
    return icon;
}

ListBuffItem& PerkRows::AddRowTemplate(eng::Transform& parent)
{
    eng::UiRect& rect = AddRect(parent, "Row", { 0, 1 }, { 1, 1 }, { 0, kRowHeight });
    rect.SetPivot({ 0.5f, 1 });
    ListBuffItem& row = rect.GetEntity().Add<ListBuffItem>();
    row.cellIdentifier = "perk row";
    row.rect = &rect;

    eng::UiRect& buff = AddRect(rect.GetTransform(), "Buff", { 0, 0 }, { 1, 1 });
    row.buffObject = &buff.GetEntity();
    row.perkBackground = &buff.GetEntity().Add<eng::Image>();
    eng::UiRect& perkParent = AddRect(buff.GetTransform(), "Perk", { 0, 0.5f }, { 0, 0.5f }, { kIconSize, kIconSize });
    perkParent.SetAnchoredPosition({ 8 + kIconSize / 2, 0 });
    row.perkParent = &perkParent.GetEntity();
    row.perkIcon = &AddPerkIcon(perkParent.GetTransform(), "Icon", { 0, 0 }, { 1, 1 });
    eng::UiRect& staffParent
        = AddRect(buff.GetTransform(), "Advisor", { 0, 0.5f }, { 0, 0.5f }, { kIconSize, kIconSize });
    // The same square as the perk icon, from 8 to 64 units, since a row shows either a perk or an
    // advisor.
    staffParent.SetAnchoredPosition({ 8 + kIconSize / 2, 0 });
    row.staffParent = &staffParent.GetEntity();
    row.staffBackground = &staffParent.GetEntity().Add<eng::Image>();
    row.staffSprite = &AddRect(staffParent.GetTransform(), "Picture", { 0, 0 }, { 1, 1 }).GetEntity().Add<eng::Image>();
    // The text starts at 72, which leaves 8 units after the icon.
    const float textLeft = 16 + kIconSize;
    eng::Label& title = AddLabel(buff.GetTransform(), "Title", "", 20, { 0, 0.55f }, { 1, 0.95f });
    Inset(title, textLeft, 8);
    title.alignment = eng::TextAlignment::MiddleLeft;
    row.title = &title;
    eng::Label& description = AddLabel(buff.GetTransform(), "Description", "", 16, { 0, 0.05f }, { 1, 0.55f });
    Inset(description, textLeft, 8);
    description.alignment = eng::TextAlignment::UpperLeft;
    row.description = &description;

    // Hangs from the row's top edge, so when a header row is shrunk to kHeaderHeight this part
    // fills it exactly.
    eng::UiRect& header = AddRect(rect.GetTransform(), "Header", { 0, 1 }, { 1, 1 }, { 0, kHeaderHeight });
    header.SetPivot({ 0.5f, 1 });
    row.headerObject = &header.GetEntity();
    row.headerRect = &header;
    row.headerBackrgound = &header.GetEntity().Add<eng::Image>();
    eng::Label& heading = AddLabel(header.GetTransform(), "Text", "", 22, { 0, 0 }, { 1, 1 }, MenuLook::kTitle);
    Inset(heading, 12, 12);
    heading.alignment = eng::TextAlignment::MiddleLeft;
    row.header = &heading;
    rect.GetEntity().SetActive(false);
    return row;
}

} // namespace korvun::game
