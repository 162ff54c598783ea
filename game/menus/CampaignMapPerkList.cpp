/*
 * Supplies a list with the perks of one campaign map and is itself that list's data source. Build
 * makes the list and a row pattern and leaves them hidden. UpdateGauntlet takes over the map's
 * perks and reloads the list, whose questions about count, height and cells are answered from that
 * copy. Show and Hide merely switch the entity, so the content has to come from UpdateGauntlet.
 */
#include "game/menus/CampaignMapPerkList.h"

#include "game/menus/DoRUV.h"
#include "game/menus/MenuWidgets.h"
#include "game/menus/PerkRows.h"

#include "game/app/perks/Perk.h"
#include "game/app/shell/Campaign.h"
#include "game/view/ListBuffItem.h"

#include "eng/core/Entity.h"
#include "eng/ui/Label.h"
#include "eng/ui/ScrollRect.h"
#include "eng/ui/UiRect.h"

namespace korvun::game {

CampaignMapPerkList& CampaignMapPerkList::Build(
    eng::Transform& parent, eng::Vector2 anchorMin, eng::Vector2 anchorMax, float rowHeight)
{
    eng::RecyclingScrollList& shown = AddScrollList(parent, "Map Perks", anchorMin, anchorMax);
    CampaignMapPerkList& perks = shown.GetEntity().Add<CampaignMapPerkList>();
    perks.list = shown;
    perks.rect = shown.scrollRect;
    ListBuffItem& row = PerkRows::AddRowTemplate(shown.scrollRect->content->GetTransform());
    perks.listItem = &row;
    perks.rowHeight = rowHeight;
    // Low rows are laid out anew from the icon's size. With a rowHeight of 48 the icon is 40 wide
    // and placed at x 26; the text is 58 narrower than the row and shifted right by 25, which with
    // centred pivots puts it from 54 to 4 short of the right edge, clear of the icon.
    if (rowHeight < PerkRows::kRowHeight) {
        row.concatTitleAndDescription = true;
        const float icon = rowHeight - 8;
        if (eng::Entity* holder = row.perkParent.Get())
            if (eng::UiRect* square = holder->Get<eng::UiRect>()) {
                square->SetSizeDelta({ icon, icon });
                square->SetAnchoredPosition({ 6 + icon / 2, 0 });
            }
        // The name's own label goes, since the description label carries both texts in this
        // layout.
        if (eng::Label* name = row.title.Get()) name->GetEntity().SetActive(false);
        if (eng::Label* text = row.description.Get()) {
            text->fontSize = 15;
            text->alignment = eng::TextAlignment::MiddleLeft;
            if (eng::UiRect* area = text->GetEntity().Get<eng::UiRect>()) {
                area->SetAnchors({ 0, 0 }, { 1, 1 });
                area->SetSizeDelta({ -(icon + 18), -6 });
                area->SetAnchoredPosition({ (icon + 10) / 2, 0 });
            }
        }
    }
    shown.SetDataSource(&perks);
    shown.GetEntity().SetActive(false);
    return perks;
}

void CampaignMapPerkList::OnCreated()
{
    Script::OnCreated();
    // Build assigns the list handle after adding this component and therefore registers the source
    // itself; the check covers a handle that is still empty.
    if (eng::RecyclingScrollList* shown = list.Get()) shown->SetDataSource(this);
}

void CampaignMapPerkList::Show()
{
    if (eng::ScrollRect* area = rect.Get()) {
        area->horizontal = false;
        area->vertical = false;
    }
    GetEntity().SetActive(true);
}

void CampaignMapPerkList::Hide()
{
    GetEntity().SetActive(false);
}

void CampaignMapPerkList::UpdateGauntlet(const Gauntlet& gauntlet, DoRUV* menus)
{
    // The copy comes before the reload, which reads enabledPerks. It holds plain pointers, so the
    // perks must outlive their stay in the list.
    enabledPerks = gauntlet.perks;
    mainMenu = menus;
    if (eng::RecyclingScrollList* shown = list.Get()) {
        shown->ClearAll();
        shown->ReloadData(0.0f);
    }
}

int32_t CampaignMapPerkList::GetNumberOfCells(eng::RecyclingScrollList&)
{
    return static_cast<int32_t>(enabledPerks.size());
}

float CampaignMapPerkList::GetCellViewSize(eng::RecyclingScrollList&, int32_t)
{
    return rowHeight;
}

eng::CellView* CampaignMapPerkList::GetCellView(eng::RecyclingScrollList& shown, int32_t dataIndex, int32_t)
{
    ListBuffItem* pattern = listItem.Get();
    if (pattern == nullptr) return nullptr;
    // The pattern is active just while a cell is taken from it and filled; a failed cast still
    // reaches the line that hides it again.
    pattern->GetEntity().SetActive(true);
    auto* row = dynamic_cast<ListBuffItem*>(shown.GetCellView(*pattern));
    // An index outside the perks yields a row that is not filled. The icon processor is created
    // with the first filled row and kept for later ones.
    if (row != nullptr && dataIndex >= 0 && static_cast<size_t>(dataIndex) < enabledPerks.size()) {
        if (!iconProcessor) iconProcessor.emplace();
        const Perk* perk = enabledPerks[static_cast<size_t>(dataIndex)];
        row->InitWith(*iconProcessor, perk, ListBuffItem::Type::Buff, dataIndex % 2 == 0);
        // The width stays and the height follows rowHeight, the same value GetCellViewSize
        // reports, so that rows fit the spacing the list was told.
        if (eng::UiRect* shape = row->rect.Get()) shape->SetSizeDelta({ shape->SizeDelta().x, rowHeight });
    }
    pattern->GetEntity().SetActive(false);
    return row;
}

} // namespace korvun::game
