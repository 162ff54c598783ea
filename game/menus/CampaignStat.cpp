/*
 * Fills a row of a campaign's statistics with a name and a value. The base sets the texts and can
 * blank the background; the 2d kind calls it first and then adds a coloured marker for a win or a
 * loss.
 */
#include "game/menus/CampaignStat.h"

#include "game/menus/MenuWidgets.h"

#include "eng/core/Entity.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"
#include "eng/ui/UiRect.h"

namespace korvun::game {

void CampaignStat::Init(const Bundle& bundle, bool backgroundOn, bool win)
{
    Init(bundle.ident, bundle.value, backgroundOn, win);
}

void CampaignStat::Init(const std::string& identText, const std::string& valueText, bool backgroundOn, bool)
{
    if (eng::Label* name = ident.Get()) name->SetText(identText);
    if (eng::Label* shown = value.Get()) shown->SetText(valueText);
    // The background is made transparent and not switched off: in the 2d row the texts and the
    // marker are its children and would vanish with it.
    if (eng::Image* back = background.Get(); back != nullptr && !backgroundOn) back->color = { 0, 0, 0, 0 };
}

void CampaignStat2d::Init(const std::string& identText, const std::string& valueText, bool backgroundOn, bool win)
{
    CampaignStat::Init(identText, valueText, backgroundOn, win);
    // The result counts just for rows with a background. A call with backgroundOn false and win
    // true gives "empty", and the marker is hidden whatever its colour.
    state = backgroundOn ? (win ? "win" : "lose") : "empty";
    if (eng::Image* shown = marker.Get()) {
        shown->GetEntity().SetActive(state != "empty");
        shown->color = win ? kWin : kLose;
    }
}

CampaignStat2d& CampaignStat2d::Build(
    eng::Transform& parent, const std::string& name, eng::Vector2 anchorMin, eng::Vector2 anchorMax)
{
    eng::Image& back = AddPanel(parent, name, anchorMin, anchorMax, MenuLook::kButton);
    // The component sits on the background panel's own entity, so that panel is the whole row. The
    // marker is a strip over its left 2 percent, clear of the name, which starts at 5 percent.
    CampaignStat2d& row = back.GetEntity().Add<CampaignStat2d>();
    row.background = &back;
    row.marker = &AddPanel(back.GetTransform(), "Marker", { 0, 0 }, { 0.02f, 1 }, kWin);
    eng::Label& ident = AddLabel(back.GetTransform(), "Ident", "", 17, { 0.05f, 0 }, { 0.42f, 1 });
    ident.alignment = eng::TextAlignment::MiddleLeft;
    eng::Label& value = AddLabel(back.GetTransform(), "Value", "", 17, { 0.45f, 0 }, { 0.97f, 1 });
    value.alignment = eng::TextAlignment::MiddleRight;
    row.ident = &ident;
    row.value = &value;
    return row;
}

} // namespace korvun::game
