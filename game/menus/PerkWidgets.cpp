#include "game/menus/PerkWidgets.h"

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

void ChallengeModePerkPanelParent::Configure(const std::vector<const Perk*>& perks, PerkIconProcessor& iconProcessor)
{
    for (size_t k = 0; k < panels.size(); ++k) {
        ChallengeModePerkInfoPanel* panel = panels[k].Get();
        if (panel == nullptr) continue;
        const bool shown = k < perks.size() && perks[k] != nullptr;
        panel->GetEntity().SetActive(shown);
        if (shown) panel->Configure(*perks[k], iconProcessor);
    }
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
    if (concatTitleAndDescription) {
        if (eng::Label* text = description.Get())
            text->SetText(korvun::engine::Format("<b> {0} </b>: {1}", perkTitle, perkDescription));
    } else {
        if (eng::Label* text = ident.Get()) text->SetText(korvun::engine::Format("<b>{0}</b>", perkTitle));
        if (eng::Label* text = description.Get()) text->SetText(perkDescription);
    }
    if (eng::Image* mark = megaIcon.Get()) mark->SetEnabled(mega);
}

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

void MenuPerkButton::InitWith(const Perk& perk, PerkIconProcessor*)
{
    if (eng::Label* text = title.Get()) text->SetText(Locale::Text(perk.title));
    if (eng::Label* text = description.Get()) text->SetText(Locale::Text(perk.description));
}

void MenuPerkButton::Toggle(bool active)
{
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
    if (iconProcessor == nullptr) {
        korvun::engine::Log::Error("Campaign passed in was null. Not able to access icon processor");
        return;
    }
    if (PerkIcon* shown = perkIcon.Get()) shown->Init(perk, *iconProcessor, Scale::Medium);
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
