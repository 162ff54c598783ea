/*
 * Fills the rows, cards and buttons that present a perk with its texts and pictures. Most fill
 * methods take the perk, translate its title and description through Locale and get pictures from
 * a PerkIconProcessor that the caller passes in; ListSummaryPerkItem takes finished texts instead.
 * They test each handle before using it, so a layout may lack some of the parts. Derived classes
 * run the base version first and then add their own parts, in filling as well as in Reflect.
 */
#include "game/menus/PerkWidgets.h"

#include "game/menus/MenuWidgets.h"

#include "game/app/perks/Perk.h"
#include "game/view/PerkIcon.h"

#include "foundation/core/Format.h"
#include "foundation/core/Log.h"
#include "foundation/data/Locale.h"

#include "eng/anim/Animator.h"
#include "eng/core/Entity.h"
#include "eng/core/Fields.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"
#include "eng/ui/Toggle.h"
#include "eng/ui/UiRect.h"

namespace korvun::game {

using korvun::engine::Locale;
using Scale = PerkIconProcessor::IconScale;

namespace {

/// Shows the picture when there is one and hides the image otherwise.
void ShowOrHide(const eng::Handle<eng::Image>& target, const std::shared_ptr<eng::Sprite>& sprite)
{
    eng::Image* image = target.Get();
    if (image == nullptr) return;
    image->sprite = sprite;
    image->SetEnabled(sprite != nullptr);
}

} // namespace

void ChallengeModePerkInfoPanel::Configure(const Perk& perk, PerkIconProcessor& iconProcessor)
{
    const PerkIconProcessor::Icons icons = iconProcessor.NewPerkIcon(perk, Scale::Small);
    // The main icon only has its sprite replaced and keeps its enabled state, unlike the overlay
    // and corner, which are hidden when the perk has none. ChallengePerkIcon3D adds that check for
    // the icon.
    if (eng::Image* image = icon.Get()) image->sprite = icons.icon;
    ShowOrHide(overlay, icons.overlay);
    ShowOrHide(corner, icons.corner);
}

void ChallengeModePerkInfoPanel::Reflect(eng::Fields& f)
{
    f.Add("icon", icon);
    f.Add("overlay", overlay);
    f.Add("corner", corner);
}

void ListSummaryPerkItem::InitWith(const std::string& identText, const std::string& descriptionText, bool mega, bool on)
{
    // The texts are shown as given, so the caller translates them first; ListPerkItem does its own
    // lookup from the perk.
    if (eng::Label* text = ident.Get()) text->SetText("<b>" + identText + "</b>");
    if (eng::Label* text = description.Get()) text->SetText(descriptionText);
    if (eng::Image* shade = background.Get()) shade->color = on ? onColor : offColor;
    if (eng::Image* mark = megaIcon.Get()) mark->SetEnabled(mega);
}

void ListSummaryPerkItem::Reflect(eng::Fields& f)
{
    CellView::Reflect(f);
    f.Add("rectTransform", rectTransform);
    f.Add("ident", ident);
    f.Add("description", description);
    f.Add("background", background);
    f.Add("megaIcon", megaIcon);
    f.Add("onColor", onColor);
    f.Add("offColor", offColor);
}

ListSummaryPerkItem& ListSummaryPerkItem::Build(eng::Transform& parent)
{
    eng::UiRect& rect = AddRect(parent, "Tactic Row", { 0, 1 }, { 1, 1 }, { 0, kRowHeight });
    rect.SetPivot({ 0.5f, 1 });
    eng::Image& shade = rect.GetEntity().Add<eng::Image>();
    shade.raycastTarget = false;
    ListSummaryPerkItem& row = rect.GetEntity().Add<ListSummaryPerkItem>();
    row.cellIdentifier = "tactic row";
    row.rectTransform = &rect;
    row.background = &shade;
    // The colour comes from the row's default, so the row component has to be added before the
    // background can be shaded.
    shade.color = row.offColor;
    eng::Image& mega = AddPanel(rect.GetTransform(), "Mega", { 0.01f, 0.2f }, { 0.05f, 0.8f }, MenuLook::kShieldOn);
    mega.raycastTarget = false;
    row.megaIcon = &mega;
    // The texts start at 0.07 of the width, clear of the mega mark, which ends at 0.05. The name
    // takes the upper half and the description the lower.
    row.ident = &AddLabel(rect.GetTransform(), "Ident", "", 17, { 0.07f, 0.5f }, { 0.98f, 0.96f }, MenuLook::kTitle);
    row.ident->alignment = eng::TextAlignment::MiddleLeft;
    row.description = &AddLabel(rect.GetTransform(), "Description", "", 14, { 0.07f, 0.04f }, { 0.98f, 0.52f });
    row.description->alignment = eng::TextAlignment::MiddleLeft;
    rect.GetEntity().SetActive(false);
    return row;
}

void ChallengePerkIcon3D::Configure(const Perk& perk, PerkIconProcessor& iconProcessor)
{
    // The base call sets the icon's sprite, so it must come before the check below, which would
    // otherwise judge the picture of the previous perk.
    ChallengeModePerkInfoPanel::Configure(perk, iconProcessor);
    // The card's icon is drawn only once there is a picture to draw.
    if (eng::Image* image = icon.Get()) image->SetEnabled(image->sprite != nullptr);
    if (eng::Label* text = description.Get()) text->SetText(Locale::Text(perk.description));
    if (eng::Label* text = title.Get()) text->SetText(Locale::Text(perk.title));
}

void ChallengePerkIcon3D::Reflect(eng::Fields& f)
{
    ChallengeModePerkInfoPanel::Reflect(f);
    f.Add("title", title);
    f.Add("description", description);
}

// Panels are matched to perks by index, and perks beyond the last panel are not shown. With three
// panels and the list { A, null }, panel 0 shows A while panels 1 and 2 are hidden.
void ChallengeModePerkPanelParent::Configure(const std::vector<const Perk*>& perks, PerkIconProcessor& iconProcessor)
{
    for (size_t k = 0; k < panels.size(); ++k) {
        ChallengeModePerkInfoPanel* panel = panels[k].Get();
        if (panel == nullptr) continue;
        const bool shown = k < perks.size() && perks[k] != nullptr;
        panel->GetEntity().SetActive(shown);
        if (shown) panel->Configure(*perks[k], iconProcessor);
    }
    // Follows the list's length alone, so null entries count as content.
    if (eng::Entity* empty = noContentObject.Get()) empty->SetActive(perks.empty());
}

void ChallengeModePerkPanelParent::Reflect(eng::Fields& f)
{
    f.Add("panels", panels);
    f.Add("noContentObject", noContentObject);
}

void ListPerkItem::InitWith(PerkIconProcessor& icon, const Perk& perk, bool mega, bool on)
{
    if (PerkIcon* shown = perkIcon.Get()) shown->Init(perk, icon, Scale::Small);
    if (eng::Image* shade = background.Get()) shade->color = on ? onColor : offColor;
    const std::string perkTitle = Locale::Text(perk.title);
    const std::string perkDescription = Locale::Text(perk.description);
    // In the joined form both texts go into the description label, as "<b> Title </b>:
    // Description", and the ident label is not written. Otherwise each text has its own label.
    if (concatTitleAndDescription) {
        if (eng::Label* text = description.Get())
            text->SetText(korvun::engine::Format("<b> {0} </b>: {1}", perkTitle, perkDescription));
    } else {
        if (eng::Label* text = ident.Get()) text->SetText(korvun::engine::Format("<b>{0}</b>", perkTitle));
        if (eng::Label* text = description.Get()) text->SetText(perkDescription);
    }
    if (eng::Image* mark = megaIcon.Get()) mark->SetEnabled(mega);
}

// Fills the row through the shorter overload, then swaps the marks only if mega and altMega are
// both true and both images exist. In the other cases the shorter overload's result stands.
void ListPerkItem::InitWith(PerkIconProcessor& icon, const Perk& perk, bool mega, bool on, bool altMega)
{
    InitWith(icon, perk, mega, on);
    eng::Image* mark = megaIcon.Get();
    eng::Image* alternative = altMegaIcon.Get();
    if (!mega || !altMega || mark == nullptr || alternative == nullptr) return;
    mark->SetEnabled(false);
    mark->GetEntity().SetActive(false);
    alternative->SetEnabled(true);
    alternative->GetEntity().SetActive(true);
}

void ListPerkItem::Reflect(eng::Fields& f)
{
    eng::CellView::Reflect(f);
    f.Add("perkIcon", perkIcon);
    f.Add("rectArea", rectArea);
    f.Add("ident", ident);
    f.Add("description", description);
    f.Add("background", background);
    f.Add("megaIcon", megaIcon);
    f.Add("altMegaIcon", altMegaIcon);
    f.Add("onColor", onColor);
    f.Add("offColor", offColor);
    f.Add("concatTitleAndDescription", concatTitleAndDescription);
}

// The processor goes unused at this level, so null is accepted here; MenuPerkButton2d needs it for
// the icon.
void MenuPerkButton::InitWith(const Perk& perk, PerkIconProcessor*)
{
    if (eng::Label* text = title.Get()) text->SetText(Locale::Text(perk.title));
    if (eng::Label* text = description.Get()) text->SetText(Locale::Text(perk.description));
}

void MenuPerkButton::Toggle(bool active)
{
    // The name must match the flag in the animator's controller. The toggle handle is not touched
    // here.
    if (eng::Animator* played = animator.Get()) played->SetBool("Toggled", active);
}

void MenuPerkButton::Reflect(eng::Fields& f)
{
    f.Add("title", title);
    f.Add("description", description);
    f.Add("toggle", toggle);
    f.Add("animator", animator);
}

void MenuPerkButton2d::InitWith(const Perk& perk, PerkIconProcessor* iconProcessor)
{
    MenuPerkButton::InitWith(perk, iconProcessor);
    // The texts are already set at this point; without a processor the icon and the stars keep
    // their former state.
    if (iconProcessor == nullptr) {
        korvun::engine::Log::Error("Campaign passed in was null. Not able to access icon processor");
        return;
    }
    if (PerkIcon* shown = perkIcon.Get()) shown->Init(perk, *iconProcessor, Scale::Medium);
    // Lights the first perk.stars entries and switches the rest off: with 2 stars and three
    // entities, 0 and 1 are on and 2 is off. Both ways are set, so a button can be filled again
    // with another perk.
    for (size_t i = 0; i < stars.size(); ++i)
        if (eng::Entity* star = stars[i].Get()) star->SetActive(static_cast<int32_t>(i) < perk.stars);
}

void MenuPerkButton2d::Reflect(eng::Fields& f)
{
    MenuPerkButton::Reflect(f);
    f.Add("perkIcon", perkIcon);
    f.Add("stars", stars);
}

void PerkInfoStatic::Init(const Perk& perk, PerkIconProcessor& iconProcessor)
{
    // The card uses the medium icon size, like MenuPerkButton2d, whereas list rows use the small
    // one.
    if (PerkIcon* shown = icon.Get()) shown->Init(perk, iconProcessor, Scale::Medium);
    if (eng::Label* text = title.Get()) text->SetText(Locale::Text(perk.title));
    if (eng::Label* text = description.Get()) text->SetText(Locale::Text(perk.description));
}

void PerkInfoStatic::Reflect(eng::Fields& f)
{
    f.Add("title", title);
    f.Add("description", description);
    f.Add("icon", icon);
}

} // namespace korvun::game
