/*
 * Builds and fills the two pieces of the phone's advisors screen: the slots that show who is hired
 * and the picker cells that offer advisors. Build lays out the child parts and keeps handles to
 * them; InitWithStaff then paints an advisor into those parts and can be called again for another
 * one. Visibility doubles as state: ShowsAdvisor, IsSelected and IsLocked read whether a part is
 * switched on, so showing or hiding a part changes their answers.
 */
#include "game/menus/MenuStaffButton.h"

#include "game/menus/MenuStaff.h"
#include "game/menus/MenuWidgets.h"

#include "game/app/settings/GameSettings.h"
#include "game/app/shell/App.h"
#include "game/app/tables/Staff.h"

#include "foundation/core/Colors.h"
#include "foundation/data/Locale.h"

#include "eng/core/Entity.h"
#include "eng/res/Resources.h"
#include "eng/ui/Button.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"
#include "eng/ui/UiRect.h"

namespace korvun::game {

using korvun::engine::Colors;
using korvun::engine::Locale;

namespace {

constexpr eng::Color kWhite { 1, 1, 1, 1 };

// An empty handle is skipped, so a piece can be painted even when one of its parts is absent.
void Show(const eng::Handle<eng::Image>& image, bool shown)
{
    if (eng::Image* part = image.Get()) part->GetEntity().SetActive(shown);
}

// A missing part counts as hidden.
bool Shown(const eng::Handle<eng::Image>& image)
{
    return image && image->GetEntity().ActiveSelf();
}

std::shared_ptr<eng::Sprite> Portrait(const Staff& advisor)
{
    return LoadPortrait(advisor.image);
}

} // namespace

MenuStaffButton& MenuStaffButton::Build(eng::Transform& parent, int slot)
{
    // Slots fill two columns from the top left. Slot 5 gives column 1 and row 2, so left is 0.51
    // and top is 0.51, and the entry spans 0.38 to 0.51 in height.
    const float column = static_cast<float>(slot % 2);
    const float row = static_cast<float>(slot / 2);
    const float left = 0.05f + 0.46f * column;
    const float top = 0.8f - 0.145f * row;
    eng::UiRect& rect = AddRect(parent, "Slot " + std::to_string(slot), { left, top - 0.13f }, { left + 0.44f, top });
    eng::Image& face = rect.GetEntity().Add<eng::Image>();
    face.color = MenuLook::kButton;
    eng::Button& press = rect.GetEntity().Add<eng::Button>();
    press.targetGraphic = &face;
    MenuStaffButton& entry = rect.GetEntity().Add<MenuStaffButton>();
    entry.button = &press;
    eng::Transform& inside = rect.GetTransform();
    entry.baseHex = &AddPanel(inside, "Hex", { 0.04f, 0.1f }, { 0.38f, 0.9f }, entry.deselectedHex);
    entry.profile = &AddPanel(inside, "Profile", { 0.07f, 0.16f }, { 0.35f, 0.84f }, kWhite);
    entry.plusIcon = &AddPicture(inside, "Plus", { 0.15f, 0.35f }, { 0.27f, 0.65f }, "sprites/hud/Plus");
    entry.text = &AddLabel(inside, "Name", "", 22, { 0.42f, 0.1f }, { 0.97f, 0.9f });
    entry.recentUnlockIndicator = &AddPanel(inside, "New", { 0.86f, 0.74f }, { 0.97f, 0.95f }, MenuLook::kShieldOn);
    entry.recentUnlockIndicator->GetEntity().SetActive(false);
    // Comes last because it paints through the portrait, plus, hex and name handles set above.
    entry.InitWithStaff(nullptr);
    return entry;
}

void MenuStaffButton::InitWithStaff(const Staff* staff)
{
    if (staff != nullptr) {
        current = staff;
        Show(plusIcon, false);
        Show(profile, true);
        if (eng::Image* portrait = profile.Get()) portrait->sprite = Portrait(*staff);
        if (eng::Image* hex = baseHex.Get()) hex->color = selectedHex;
        if (eng::Label* name = text.Get()) name->SetText(Locale::Text(staff->name));
        return;
    }
    Show(profile, false);
    Show(plusIcon, true);
    if (eng::Image* hex = baseHex.Get()) hex->color = deselectedHex;
    if (eng::Label* name = text.Get()) name->SetText(Locale::Text("Empty"));
}

bool MenuStaffButton::ShowsAdvisor() const
{
    // Judged by the portrait's visibility, because current still points at the last advisor once
    // the slot is emptied.
    return Shown(profile);
}

MenuStaffHex& MenuStaffHex::Build(eng::Transform& parent, int index)
{
    // Four columns, with indices 0 to 3 in the upper row and later ones in the lower. Index 5
    // gives left 0.27 and top 0.66. Index 8 would land on index 4, so a parent has room for eight
    // cells.
    const float left = 0.03f + 0.24f * static_cast<float>(index % 4);
    const float top = index < 4 ? 0.97f : 0.66f;
    eng::UiRect& rect = AddRect(parent, "Cell " + std::to_string(index), { left, top - 0.29f }, { left + 0.22f, top });
    MenuStaffHex& cell = rect.GetEntity().Add<MenuStaffHex>();
    eng::Transform& inside = rect.GetTransform();
    cell.selectedHex = &AddPanel(inside, "Highlight", { -0.04f, -0.04f }, { 1.04f, 1.04f }, MenuLook::kShieldOn);
    eng::Image& back = AddPanel(inside, "Background", { 0, 0 }, { 1, 1 }, MenuLook::kButton);
    back.raycastTarget = true;
    eng::Button& press = rect.GetEntity().Add<eng::Button>();
    press.targetGraphic = &back;
    cell.button = &press;
    cell.background = &back;
    cell.profile = &AddPanel(inside, "Profile", { 0.15f, 0.3f }, { 0.85f, 0.95f }, kWhite);
    cell.nameText = &AddLabel(inside, "Name", "", 14, { 0.02f, 0.02f }, { 0.98f, 0.28f });
    cell.lockedOverlay = &AddPanel(inside, "Locked", { 0, 0 }, { 1, 1 }, { 0, 0, 0, 0.45f });
    cell.padlock = &AddPadlock(inside, "Padlock", { 0.35f, 0.45f }, { 0.65f, 0.75f });
    cell.exhaustion = &AddStamp(inside, "Exhausted", { 0, 0.4f }, { 1, 0.58f }, Locale::Text("EXHAUSTED"), 14);
    cell.discourageIcon = &AddBlockedMark(inside, "Blocked", { 0.04f, 0.74f }, { 0.24f, 0.97f });
    cell.recentUnlockIndicator = &AddPanel(inside, "New", { 0.76f, 0.78f }, { 0.96f, 0.97f }, MenuLook::kShieldOn);
    // The marks start hidden, so IsSelected and IsLocked answer false until something switches
    // their part on.
    for (const eng::Handle<eng::Image>* part : { &cell.selectedHex, &cell.lockedOverlay, &cell.padlock,
             &cell.exhaustion, &cell.discourageIcon, &cell.recentUnlockIndicator })
        Show(*part, false);
    return cell;
}

// The menu handle has to be set before this call: without a screen the blocked mark stays hidden
// for everyone. The advisor is kept by address and so must outlive the cell.
void MenuStaffHex::InitWithStaff(const Staff& advisor, eng::Color baseColor, bool isHired)
{
    staff = &advisor;
    const MenuStaff* screen = menu.Get();
    Show(discourageIcon, screen != nullptr && screen->IsAdvisorDiscouraged(&advisor));
    // A reused cell may still carry the stamp of its former advisor; the overload with isExhausted
    // sets it again afterwards.
    Show(exhaustion, false);
    if (eng::Image* portrait = profile.Get()) portrait->sprite = Portrait(advisor);
    if (eng::Label* name = nameText.Get()) name->SetText(Locale::Text(advisor.name));
    const bool recent
        = App::areSharedSettingsLoaded() && App::sharedSettings().recent_unviewed_staff.Contains(advisor.ordinal);
    Show(recentUnlockIndicator, recent);
    const bool unlocked = MenuStaff::IsUnlocked(advisor);
    Show(lockedOverlay, !unlocked);
    Show(padlock, !unlocked);
    // Being locked outranks being hired. A locked advisor's portrait is darkened by 0.7 and the
    // background by 0.5, whatever isHired says; an unlocked one has one tint for both, 0.2 lighter
    // when hired and 0.2 darker when not.
    const eng::Color tint = !unlocked ? Colors::Darken(baseColor, 0.7f)
                                      : (isHired ? Colors::Lighten(baseColor, 0.2f) : Colors::Darken(baseColor, 0.2f));
    if (eng::Image* portrait = profile.Get()) portrait->color = tint;
    if (eng::Image* back = background.Get()) back->color = !unlocked ? Colors::Darken(baseColor, 0.5f) : tint;
}

void MenuStaffHex::InitWithStaff(const Staff& advisor, eng::Color baseColor, bool isHired, bool isExhausted)
{
    // The shorter overload hides the stamp, so it has to run before the stamp is set.
    InitWithStaff(advisor, baseColor, isHired);
    Show(exhaustion, isExhausted);
}

void MenuStaffHex::Select()
{
    Show(selectedHex, true);
}

void MenuStaffHex::Deselect()
{
    Show(selectedHex, false);
}

bool MenuStaffHex::IsSelected() const
{
    return Shown(selectedHex);
}

bool MenuStaffHex::IsLocked() const
{
    // Reflects the last InitWithStaff: an advisor unlocked since then still reads as locked until
    // the cell is filled again.
    return Shown(padlock);
}

} // namespace korvun::game
