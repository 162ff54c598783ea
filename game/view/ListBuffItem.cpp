/*
 * Fills one list row from a perk, an advisor or a bare header type. Both InitWith overloads follow
 * the same path: record the type, write the texts and pictures that type needs, then let
 * ShowHideElements pick the visible parts and UpdatePanelColor tint the row. Unset label, image
 * and entity handles are skipped, so a row laid out without some of the parts still works.
 */
#include "game/view/ListBuffItem.h"

#include "game/app/perks/Perk.h"
#include "game/app/tables/Staff.h"
#include "game/view/PerkIcon.h"
#include "game/view/PerkIconProcessor.h"

#include "foundation/core/Log.h"
#include "foundation/data/Locale.h"

#include "eng/core/Entity.h"
#include "eng/core/Fields.h"
#include "eng/res/Resources.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"
#include "eng/ui/UiRect.h"

#include <string_view>

namespace korvun::game {

using korvun::engine::Locale;

namespace {

void SetText(const eng::Handle<eng::Label>& label, const std::string& text)
{
    if (eng::Label* shown = label.Get()) shown->SetText(text);
}

void Show(const eng::Handle<eng::Entity>& part, bool show)
{
    if (eng::Entity* entity = part.Get()) entity->SetActive(show);
}

} // namespace

// Name and text are locale keys here: each is translated first, and the result is then put into
// the bold pattern.
void ListBuffItem::ShowTitleAndDescription(const std::string& name, const std::string& text)
{
    if (concatTitleAndDescription) {
        // The joined form goes into the description alone; the title label keeps whatever it held.
        SetText(description, Locale::Text("<b>{0}</b>: {1}", Locale::Text(name), Locale::Text(text)));
        return;
    }
    SetText(title, Locale::Text("<b>{0}</b>", Locale::Text(name)));
    SetText(description, Locale::Text(text));
}

void ListBuffItem::InitWith(PerkIconProcessor& iconProcessor, const Perk* perk, Type type, bool isOn)
{
    shown = type;
    switch (type) {
    case Type::Buff:
        // Without a perk the icon and texts stay as they were, but the row is still shown and
        // tinted below.
        if (perk == nullptr) break;
        if (PerkIcon* icon = perkIcon.Get()) icon->Init(*perk, iconProcessor, PerkIconProcessor::IconScale::Small);
        ShowTitleAndDescription(perk->title, perk->description);
        break;
    case Type::RebelHeader:
        SetText(header, Locale::Text("<b>Insurgent Tactics</b>"));
        break;
    case Type::PlayerHeader:
        SetText(header, Locale::Text("<b>Player Tactics</b>"));
        break;
    case Type::MapHeader:
        SetText(header, Locale::Text("<b>Map Features</b>"));
        break;
    // Advisor types handled by the other overload write no text here and only affect visibility
    // and colour.
    default:
        break;
    }
    ShowHideElements(type);
    UpdatePanelColor(isOn);
}

void ListBuffItem::InitWith(const Staff* staff, Type type, bool isOn)
{
    shown = type;
    switch (type) {
    case Type::Staff:
        if (staff == nullptr) break;
        ShowTitleAndDescription(staff->name, staff->description);
        if (eng::Image* picture = staffSprite.Get()) {
            static constexpr std::string_view kPicture[] = { ".png" };
            // An empty image name counts as not found without a file search, and the name is tried
            // with the .png ending.
            const bool found = !staff->image.empty() && eng::Resources::FindFile(staff->image, kPicture);
            // Clearing the sprite when no file is found keeps a reused row from showing the
            // previous advisor's picture.
            picture->sprite = found ? eng::Resources::LoadSprite(staff->image) : nullptr;
            if (!found)
                korvun::engine::Log::Warning(
                    "The advisor {0}'s picture '{1}' is not found.", staff->name, staff->image);
        }
        if (eng::Image* background = staffBackground.Get()) background->color = Staff::GetColor(*staff);
        break;
    case Type::StaffHeader:
        SetText(header, Locale::Text("<b>{0}</b>", Locale::Text("Advisors")));
        break;
    case Type::NoneText:
        // Header and title are emptied because the row may have held other content before; "None"
        // then stands alone in the description.
        SetText(header, "");
        SetText(title, "");
        SetText(description, Locale::Text("None"));
        break;
    default:
        break;
    }
    ShowHideElements(type);
    UpdatePanelColor(isOn);
}

void ListBuffItem::ShowHideElements(Type type)
{
    // The "None" row uses the same body as perks and advisors, since its text sits in the
    // description label; the remaining types show the header object instead.
    const bool row = type == Type::Buff || type == Type::Staff || type == Type::NoneText;
    Show(buffObject, row);
    Show(headerObject, !row);
    // A row without an advisor part ends here, so its perk part keeps its current state.
    if (staffParent.Get() == nullptr) return;
    // At most one of the two parts is on; for "None" and for headers both go off.
    Show(staffParent, type == Type::Staff);
    Show(perkParent, type == Type::Buff);
}

void ListBuffItem::UpdatePanelColor(bool isOn)
{
    // Both backgrounds get the colour, whichever of them is visible, so the tint doesn't depend on
    // the row type.
    for (const eng::Handle<eng::Image>& background : { headerBackrgound, perkBackground })
        if (eng::Image* image = background.Get()) image->color = isOn ? onColor : offColor;
}

void ListBuffItem::Reflect(eng::Fields& f)
{
    eng::CellView::Reflect(f);
    f.Add("rect", rect);
    f.Add("header", header);
    f.Add("headerBackrgound", headerBackrgound);
    f.Add("perkBackground", perkBackground);
    f.Add("onColor", onColor);
    f.Add("offColor", offColor);
    f.Add("headerObject", headerObject);
    f.Add("headerRect", headerRect);
    f.Add("buffObject", buffObject);
    f.Add("perkParent", perkParent);
    f.Add("perkIcon", perkIcon);
    f.Add("staffParent", staffParent);
    f.Add("staffSprite", staffSprite);
    f.Add("staffBackground", staffBackground);
    f.Add("title", title);
    f.Add("description", description);
    f.Add("concatTitleAndDescription", concatTitleAndDescription);
}

} // namespace korvun::game
