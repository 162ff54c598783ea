/*
 * Runs the slot cards of the desktop's advisors screen, the rows in their drop-downs and the cells
 * in those rows. InitStaffCategory builds a row; a cell switched on reaches OnHexToggled, which
 * calls the card's HireStaff, and that edits the screen's launcherStaff and repaints the card. The
 * working set is shared by the cards, while current is one card's own view of it. A card needs
 * menu and rowParent set before its rows are built. The photograph has its own state, a blend that
 * OnFrame moves towards a target.
 */
#include "game/menus/MenuStaffButton3d.h"

#include "game/menus/AdvisorChoice.h"
#include "game/menus/MenuStaff3d.h"
#include "game/menus/MenuWidgets.h"

#include "game/app/tables/Staff.h"

#include "foundation/core/Colors.h"
#include "foundation/core/Log.h"
#include "foundation/data/Locale.h"
#include "foundation/geometry/SoundController.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Time.h"
#include "eng/res/Resources.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"
#include "eng/ui/Toggle.h"
#include "eng/ui/ToggleGroup.h"
#include "eng/ui/UiRect.h"

#include <algorithm>

namespace korvun::game {

using korvun::engine::Colors;
using korvun::engine::Locale;
using korvun::engine::Log;
using korvun::engine::SoundController;

namespace {

constexpr eng::Color kWhite { 1, 1, 1, 1 };
constexpr eng::Color kFull { 0.86f, 0.74f, 0.45f, 1.0f };
constexpr eng::Color kEmpty { 0.78039217f, 0.64705884f, 0.49803922f, 1.0f };
constexpr eng::Color kPolaroidFrame { 0.93f, 0.91f, 0.84f, 1.0f };
// Seven cells fill a row's width. Cells do not wrap, so an eighth would start beyond the right
// edge.
constexpr float kCellWidth = 1.0f / 7.0f;

void Show(eng::Component* part, bool shown)
{
    if (part != nullptr) part->GetEntity().SetActive(shown);
}

bool Shown(const eng::Component* part)
{
    return part != nullptr && part->GetEntity().ActiveSelf();
}

} // namespace

// The padlock outranks the blocked mark: an advisor both locked and blocked shows only the
// padlock, since isDiscouraged also needs isUnlocked. With isMultiplayer set neither shows. A null
// advisor returns early, leaving the toggle, the background colour and isDiscouraged as they were.
void MenuStaffHex3d::InitWithStaff(const Staff* advisor, eng::Color baseColor, bool isHired, bool isExhausted,
    bool isMultiplayer, bool isUnlocked, bool discouraged)
{
    staff = advisor;
    Show(plusIcon.Get(), false);
    if (advisor == nullptr) {
        Show(tooltip.Get(), false);
        Show(plusIcon.Get(), true);
        if (advisorName) advisorName->SetText(Locale::Text("Empty"));
        Show(profile.Get(), false);
        Show(padlock.Get(), false);
        Show(discourageIcon.Get(), false);
        Show(exhausted.Get(), false);
        return;
    }
    if (profile) profile->sprite = LoadPortrait(advisor->image);
    if (advisorName) advisorName->SetText(Locale::Text(advisor->name));
    if (tooltip) tooltip->SetText(Locale::Text(advisor->description));
    Show(exhausted.Get(), isExhausted);
    isDiscouraged = isUnlocked && discouraged && !isMultiplayer;
    if (background) background->color = Colors::Darken(baseColor, 0.35f);
    if (isMultiplayer || (isUnlocked && !discouraged)) {
        Show(padlock.Get(), false);
        Show(discourageIcon.Get(), false);
        // Set without notifying, so painting a cell does not hire anyone. The other branch leaves
        // the toggle as it was.
        if (toggle) toggle->SetIsOnWithoutNotify(isHired);
        if (profile) profile->color = kWhite;
    } else {
        Show(padlock.Get(), !isUnlocked);
        Show(discourageIcon.Get(), isDiscouraged);
        if (profile) profile->color = Colors::Darken(baseColor, 0.7f);
    }
}

bool MenuStaffHex3d::IsLocked() const
{
    return Shown(padlock.Get());
}

void StaffRowController::InitRow(const StaffCategory& category, bool doEmpty, bool isMultiplayer)
{
    // Stored before any cell is made, because CreateHex takes the empty cell's colour from it.
    cachedCategory = &category;
    Log::Debug("Creating row for {0}", category.ident == StaffCategory::CategoryType::NORMAL ? "NORMAL" : "TARVEN");
    const bool expansion = category.ident == StaffCategory::CategoryType::TARVEN;
    // In multiplayer the expansion's row is switched off and gets no cells at all.
    const bool visible = !(expansion && isMultiplayer);
    GetEntity().SetActive(visible);
    if (visible) {
        const MenuStaffButton3d* owner = ownerButton.Get();
        const MenuStaff3d* screen = owner != nullptr ? owner->menu.Get() : nullptr;
        // The empty cell comes first on screen.
        if (doEmpty) CreateHex(nullptr, false, false);
        for (const Staff* advisor : category.staff) {
            const bool tired = screen != nullptr && screen->IsExhausted(advisor);
            MenuStaffHex3d& cell
                = CreateHex(advisor, tired, screen != nullptr && screen->IsAdvisorDiscouraged(advisor));
            // Unlike the silent setter used when painting, this one is meant to notify: the
            // restored advisor goes through OnHexToggled and HireStaff and so meets the same
            // checks as a clicked one. A worn-out advisor is left off even while still in the
            // working set.
            if (screen != nullptr && screen->launcherStaff.Contains(advisor->ordinal) && !tired && cell.toggle)
                cell.toggle->SetIsOn(true);
        }
    }
    Show(background.Get(), expansion);
    // Set only after the cells are switched on, so restoring a choice makes no click sound.
    hasinited = true;
}

MenuStaffHex3d& StaffRowController::CreateHex(const Staff* staff, bool isTired, bool discouraged)
{
    // The place is the number of cells made so far, so it is read before hexes grows. The third
    // cell has place 2 and spans about 0.296 to 0.429 of the row.
    const auto place = static_cast<float>(hexes.size());
    eng::UiRect& rect = AddRect(GetTransform(), staff != nullptr ? staff->name : "Empty",
        { 0.01f + kCellWidth * place, 0.06f }, { kCellWidth * (place + 1), 0.94f });
    eng::Image& back = rect.GetEntity().Add<eng::Image>();
    back.color = MenuLook::kButton;
    eng::Toggle& press = rect.GetEntity().Add<eng::Toggle>();
    press.targetGraphic = &back;
    // The group sits on the row's own entity and covers this row alone; OnHexToggled sees to the
    // card's other rows.
    if (ownerButton && ownerButton->menu) press.SetGroup(GetEntity().Get<eng::ToggleGroup>());
    MenuStaffHex3d& cell = rect.GetEntity().Add<MenuStaffHex3d>();
    cell.toggle = &press;
    cell.background = &back;
    eng::Transform& inside = rect.GetTransform();
    // A band along the bottom marks the cell whose advisor the slot holds.
    press.graphic = &AddPanel(inside, "Chosen", { 0, 0 }, { 1, 0.06f }, MenuLook::kShieldOn);
    cell.profile = &AddPanel(inside, "Profile", { 0.2f, 0.42f }, { 0.8f, 0.94f }, kWhite);
    cell.plusIcon = &AddPicture(inside, "Plus", { 0.4f, 0.55f }, { 0.6f, 0.8f }, "sprites/hud/Plus");
    cell.advisorName = &AddLabel(inside, "Name", "", 15, { 0.03f, 0.04f }, { 0.97f, 0.4f });
    cell.padlock = &AddPadlock(inside, "Padlock", { 0.38f, 0.56f }, { 0.62f, 0.8f });
    cell.discourageIcon = &AddBlockedMark(inside, "Blocked", { 0.04f, 0.7f }, { 0.2f, 0.97f });
    cell.exhausted = &AddStamp(inside, "Exhausted", { 0, 0.5f }, { 1, 0.68f }, Locale::Text("EXHAUSTED"), 14);
    // An advisor is coloured by their own category; the empty cell has none and borrows the row's.
    const StaffCategory* category = staff != nullptr ? Staff::FindCategory(staff) : cachedCategory;
    const eng::Color color = category != nullptr ? category->color : MenuLook::kButton;
    cell.InitWithStaff(staff, color, false, isTired, false, MenuStaff3d::IsAdvisorAvailable(staff), discouraged);
    // Connected before InitRow switches the cell on, since that step relies on the listener to do
    // the hiring.
    AddHexListener(cell);
    hexes.emplace_back(&cell);
    return cell;
}

void StaffRowController::SetBraces(bool enabled, const std::string& state)
{
    Show(brace.Get(), enabled);
    Show(dlcIcon.Get(), enabled);
    if (enabled && dlcIcon) dlcIcon->SetText(state);
}

// Switches the cells off silently, so clearing a card hires and fires no one. The old connections
// are dropped first; otherwise a cell would have two listeners and one click would run
// OnHexToggled twice.
void StaffRowController::ResetAllHexes()
{
    m_connections.clear();
    for (const eng::Handle<MenuStaffHex3d>& handle : hexes)
        if (MenuStaffHex3d* cell = handle.Get()) {
            if (cell->toggle) cell->toggle->SetIsOnWithoutNotify(false);
            AddHexListener(*cell);
        }
}

void StaffRowController::AddHexListener(MenuStaffHex3d& hex)
{
    if (!hex.toggle) return;
    // The cell is captured by handle and looked up at each change, so one that is gone is skipped.
    // The row is captured bare, and the connection is kept in the row's own list.
    m_connections.push_back(
        hex.toggle->onValueChanged.Connect([this, cell = eng::Handle<MenuStaffHex3d>(&hex)](bool on) {
            if (MenuStaffHex3d* tapped = cell.Get()) OnHexToggled(*tapped, on);
        }));
}

void StaffRowController::OnHexToggled(MenuStaffHex3d& hex, bool on)
{
    MenuStaffButton3d* owner = ownerButton.Get();
    if (owner == nullptr) return;
    const Staff* advisor = hex.staff;
    // Compared before HireStaff changes current. Choosing the advisor already held makes no sound.
    if (hasinited && on && owner->current != advisor) SoundController::Click();
    // Switching a cell off fires no one, because that also happens when another cell takes over. A
    // slot is emptied through its empty cell, whose null advisor goes on to HireStaff.
    if (!on) return;
    MenuStaff3d* screen = owner->menu.Get();
    if (screen != nullptr && screen->IsAdvisorDiscouraged(advisor)) return;
    owner->HireStaff(advisor, true);
    // One cell of the slot stays on, whichever row it is in.
    for (const eng::Handle<StaffRowController>& row : owner->rows)
        if (StaffRowController* each = row.Get())
            for (const eng::Handle<MenuStaffHex3d>& cell : each->hexes)
                if (MenuStaffHex3d* other = cell.Get(); other != nullptr && other != &hex && other->toggle)
                    other->toggle->SetIsOnWithoutNotify(false);
    // The argument is false for a locked or worn-out advisor. The empty cell asks for no reload.
    if (advisor != nullptr && screen != nullptr)
        screen->ReloadGui(MenuStaff3d::IsAdvisorAvailable(advisor) && !screen->IsExhausted(advisor));
}

MenuStaffButton3d& MenuStaffButton3d::Build(eng::Transform& parent, int slot, eng::Transform& dropDown)
{
    // Slots fill three columns in two rows. Slot 4 gives column 1 and row 1, so left is 0.35 and
    // top is 0.64, and the card spans 0.35 to 0.65 across and 0.46 to 0.64 up.
    const float column = static_cast<float>(slot % 3);
    const float row = static_cast<float>(slot / 3);
    const float left = 0.04f + 0.31f * column;
    const float top = 0.84f - 0.2f * row;
    eng::UiRect& rect = AddRect(parent, "Slot " + std::to_string(slot), { left, top - 0.18f }, { left + 0.3f, top });
    eng::Image& face = rect.GetEntity().Add<eng::Image>();
    face.color = { 0.16f, 0.19f, 0.26f, 1.0f };
    eng::Toggle& toggle = rect.GetEntity().Add<eng::Toggle>();
    toggle.targetGraphic = &face;
    MenuStaffButton3d& card = rect.GetEntity().Add<MenuStaffButton3d>();
    card.toggle = &toggle;
    card.slot = slot;
    card.rowParent = &dropDown;
    eng::Transform& inside = rect.GetTransform();
    card.hex = &AddPanel(inside, "Hex", { 0.03f, 0.1f }, { 0.25f, 0.9f }, kEmpty);
    card.profile = &AddPanel(inside, "Profile", { 0.05f, 0.16f }, { 0.23f, 0.84f }, kWhite);
    card.plusIcon = &AddPicture(inside, "Plus", { 0.11f, 0.35f }, { 0.17f, 0.65f }, "sprites/hud/Plus");
    card.title = &AddLabel(inside, "Title", "", 22, { 0.28f, 0.6f }, { 0.76f, 0.94f }, MenuLook::kTitle);
    card.title->alignment = eng::TextAlignment::MiddleLeft;
    card.description = &AddLabel(inside, "Description", "", 13, { 0.28f, 0.06f }, { 0.76f, 0.6f });
    card.polaroid = &AddPanel(inside, "Polaroid", { 0.78f, 0.07f }, { 0.97f, 0.93f }, kPolaroidFrame);
    card.polaroidPicture
        = &AddPanel(card.polaroid->GetTransform(), "Photograph", { 0.07f, 0.2f }, { 0.93f, 0.95f }, kWhite);
    card.polaroidPicture->preserveAspect = true;
    // Needs both photograph handles. The blend is still 0, so this switches the frame off and a
    // new card starts without a photograph.
    card.ApplyPolaroidBlend();
    card.description->alignment = eng::TextAlignment::UpperLeft;
    card.ReloadStaffIcon();
    return card;
}

// Paints the card from current alone, so callers set current first. Neither the working set nor
// the photograph is touched.
void MenuStaffButton3d::ReloadStaffIcon()
{
    Log::Debug("Reloading staff icon");
    if (current != nullptr) {
        Show(plusIcon.Get(), false);
        Show(profile.Get(), true);
        if (profile) profile->sprite = LoadPortrait(current->image);
        hexState = "Full";
        if (title) title->SetText(Locale::Text(current->name));
        if (description) description->SetText(current->GetLocalisedDescription());
    } else {
        Show(profile.Get(), false);
        Show(plusIcon.Get(), true);
        hexState = "Empty";
        if (title) title->SetText(Locale::Text("Empty Advisor Slot"));
        if (description) description->SetText(Locale::Text("No Advisor selected. Click here to select one."));
    }
    if (hex) hex->color = hexState == "Full" ? kFull : kEmpty;
}

void MenuStaffButton3d::InitWithStaff(const Staff* staff)
{
    current = staff;
    ReloadStaffIcon();
}

// Empties only the card's own view: launcherStaff keeps its members, and the photograph stays as
// it was until it is wiped or faded separately.
void MenuStaffButton3d::ClearStaff()
{
    current = nullptr;
    for (const eng::Handle<StaffRowController>& row : rows)
        if (StaffRowController* each = row.Get()) each->ResetAllHexes();
    ReloadStaffIcon();
}

// Leaves current and the working set alone, so rows can be built again for the same choice.
void MenuStaffButton3d::ResetRows()
{
    for (const eng::Handle<StaffRowController>& row : rows)
        if (StaffRowController* each = row.Get()) eng::Destroy(each->GetEntity());
    rows.clear();
}

// The expansion's row takes the lower half of the drop-down and any other category the upper half,
// so two ordinary categories in one card would overlap. Without rowParent nothing is built and
// current stays as it was.
void MenuStaffButton3d::InitStaffCategory(
    const StaffCategory& category, bool addEmpty, bool enableBraces, const std::string& iconState, bool isMultiplayer)
{
    Log::Debug("Initing staff category {0}", category.visualIndex);
    if (!rowParent) return;
    const bool expansion = category.ident == StaffCategory::CategoryType::TARVEN;
    eng::UiRect& rect = AddRect(*rowParent, expansion ? "Expansion Row" : "Row", { 0.02f, expansion ? 0.04f : 0.52f },
        { 0.98f, expansion ? 0.48f : 0.96f });
    // Added before InitRow, whose cells look the group up on this entity. Switching off is allowed
    // because a row may have no chosen cell: the slot can be empty, or its advisor can be in the
    // other row.
    rect.GetEntity().Add<eng::ToggleGroup>().allowSwitchOff = true;
    StaffRowController& row = rect.GetEntity().Add<StaffRowController>();
    // InitRow finds the screen through ownerButton and shows or hides the background, so both are
    // set before it runs.
    row.ownerButton = this;
    row.background = &AddPanel(rect.GetTransform(), "Background", { 0, 0 }, { 1, 1 }, { 0.2f, 0.16f, 0.1f, 0.6f });
    row.brace = &AddPanel(rect.GetTransform(), "Brace", { 0, 0.9f }, { 1, 1 }, MenuLook::kShieldOn);
    row.dlcIcon = &AddLabel(rect.GetTransform(), "Expansion", "", 14, { 0.86f, 0.1f }, { 0.99f, 0.9f });
    row.InitRow(category, addEmpty, isMultiplayer);
    row.SetBraces(enableBraces, iconState);
    // Joins the list after InitRow. While this row's cells are being switched on, the sweep in
    // OnHexToggled therefore reaches only the rows built earlier.
    rows.emplace_back(&row);
    const MenuStaff3d* screen = menu.Get();
    // Takes current from the working set. Members of other categories are skipped, so building the
    // expansion's row keeps an advisor found for the first row. If several members belong to this
    // category the last one wins, and a blocked one resets current to none.
    if (screen != nullptr)
        for (const int32_t ordinal : screen->launcherStaff.Members()) {
            const Staff* advisor = Staff::FindByOrdinal(ordinal);
            if (advisor == nullptr
                || std::find(category.staff.begin(), category.staff.end(), advisor) == category.staff.end())
                continue;
            if (screen->IsAdvisorDiscouraged(advisor)) {
                Log::Debug("{0} is invalid, refusing to select", advisor->name);
                current = nullptr;
            } else {
                Log::Debug("Setting {0} as current", advisor->name);
                current = advisor;
            }
        }
    ReloadStaffIcon();
}

// Decides what the slot holds. A null staff empties it; hire set to false, or a blocked advisor,
// takes that advisor out; anyone else is checked against the screen's mode. Without a screen there
// is no working set to edit, so nothing happens.
void MenuStaffButton3d::HireStaff(const Staff* staff, bool hire)
{
    MenuStaff3d* screen = menu.Get();
    if (screen == nullptr) return;
    korvun::engine::DynBitSet& working = screen->launcherStaff;
    if (staff == nullptr) {
        // The working set is edited first, because UpdateStaff clears current and the ordinal
        // would be lost.
        if (current != nullptr) {
            working.Remove(current->ordinal);
            Log::Debug("Fired {0}", current->name);
        }
        UpdateStaff(nullptr);
        FadeOutPolaroid();
        return;
    }
    if (!hire || screen->IsAdvisorDiscouraged(staff)) {
        UpdateStaff(nullptr);
        working.Remove(staff->ordinal);
        Log::Debug("Fired {0}", staff->name);
        FadeOutPolaroid();
        ReloadPolaroid();
        return;
    }
    const bool available = MenuStaff3d::IsAdvisorAvailable(staff);
    const StaffCategory* category = Staff::FindCategory(staff);
    const bool expansion = category != nullptr && category->ident == StaffCategory::CategoryType::TARVEN;
    bool refused = false;
    // A locked advisor is refused in each mode. A campaign also refuses a worn-out one, and
    // multiplayer an advisor of the expansion.
    switch (screen->mode) {
    case MenuStaff3d::Mode::Campaign:
        refused = !available || screen->IsExhausted(staff);
        break;
    case MenuStaff3d::Mode::Multiplayer:
        refused = !available || expansion;
        break;
    case MenuStaff3d::Mode::Normal:
        refused = !available;
        break;
    }
    // A refusal leaves the working set untouched; UpdateStaff settles what the card shows for the
    // advisor.
    if (refused) {
        UpdateStaff(staff);
        ReloadPolaroid();
        return;
    }
    // Removing comes before adding so that hiring the same advisor again keeps them. With ordinal
    // 7 held and chosen again, 7 is removed and put back; in the reverse order the slot would lose
    // it.
    if (current != nullptr) {
        working.Remove(current->ordinal);
        Log::Debug("Fired {0}", current->name);
    }
    working.Add(staff->ordinal);
    Log::Debug("Hired {0}", staff->name);
    current = staff;
    UpdateStaff(staff);
    ReloadPolaroid();
}

std::string MenuStaffButton3d::PhotoOf(const Staff& staff)
{
    // Uses the raw name, not the translated one, so the path is the same in every language: the
    // name Cook gives PC/polaroids/T_Polaroid_Advisor_Cook.
    return "PC/polaroids/T_Polaroid_Advisor_" + staff.name;
}

void MenuStaffButton3d::SetupPolaroid()
{
    if (m_blendMade) return;
    // Set before anything else, because the calls below can come back through ReloadPolaroid,
    // which would otherwise start this setup again without end.
    m_blendMade = true;
    m_blend = 0.0f;
    m_blendTarget = 0.0f;
    ApplyPolaroidBlend();
    MenuStaff3d* screen = menu.Get();
    if (current == nullptr) {
        HireStaff(nullptr, false);
        return;
    }
    // Being worn out counts only in a campaign; in the other modes an advisor is fresh here.
    const bool fresh = screen == nullptr || !screen->isCampaign() || !screen->IsExhausted(current);
    const bool hired = screen != nullptr && screen->launcherStaff.Contains(current->ordinal);
    if (fresh && hired && !(screen != nullptr && screen->IsAdvisorDiscouraged(current))) {
        ReloadPolaroid();
        return;
    }
    // Takes out an advisor whom the campaign has worn out or the scenario blocks, such as one that
    // InitStaffCategory took over from the working set. A usable advisor who is not in the working
    // set stays on the card, with the photograph hidden.
    if (!fresh || (screen != nullptr && screen->IsAdvisorDiscouraged(current))) HireStaff(current, false);
}

void MenuStaffButton3d::ReloadPolaroid()
{
    // The first call goes to the setup, which returns here only for a card holding a hired, usable
    // advisor.
    if (!m_blendMade) {
        SetupPolaroid();
        return;
    }
    // The blend is left alone for an empty card, so a fade-out already under way runs to its end.
    if (current == nullptr) return;
    if (eng::Image* picture = polaroidPicture.Get()) picture->sprite = LoadPortrait(PhotoOf(*current));
    // Fades in again even when the same photograph shows.
    m_blend = 0.0f;
    m_blendTarget = 1.0f;
    ApplyPolaroidBlend();
}

// Sets the blend as well as the target, so OnFrame has nothing left to fade.
void MenuStaffButton3d::ForceWipePolaroid()
{
    m_blend = 0.0f;
    m_blendTarget = 0.0f;
    ApplyPolaroidBlend();
}

void MenuStaffButton3d::FadeOutPolaroid()
{
    // Only the target changes. The picture keeps its sprite, so the former advisor's photograph
    // stays visible while OnFrame fades it, even though current is already cleared.
    m_blendTarget = 0.0f;
}

void MenuStaffButton3d::OnFrame()
{
    // Exact comparison works because the step below is clamped to the target, so the blend ends on
    // that very value.
    if (m_blend == m_blendTarget) return;
    // The menus' fades run on the real clock: they go on while a game behind them is paused.
    constexpr float kBlendSpeed = 5.0f;
    // At 5 per second a full fade takes 0.2 seconds. A frame of 0.02 seconds moves the blend by
    // 0.1, and from 0.95 it stops at 1 instead of overshooting.
    const float step = kBlendSpeed * eng::Time::unscaledDeltaTime();
    m_blend
        = m_blend < m_blendTarget ? std::min(m_blend + step, m_blendTarget) : std::max(m_blend - step, m_blendTarget);
    ApplyPolaroidBlend();
}

void MenuStaffButton3d::ApplyPolaroidBlend()
{
    eng::Image* frame = polaroid.Get();
    eng::Image* picture = polaroidPicture.Get();
    if (frame == nullptr) return;
    // At 0 the frame is switched off rather than merely drawn transparent.
    frame->GetEntity().SetActive(m_blend > 0.0f);
    frame->color.a = m_blend;
    if (picture != nullptr) {
        // A photograph shows in its own colours; without one the frame keeps a dark placeholder.
        const eng::Color placeholder { 0.24f, 0.27f, 0.33f, 1 };
        picture->color = picture->sprite ? eng::Color { 1, 1, 1, 1 } : placeholder;
        // Written after the colour is chosen, since both colours come with an alpha of 1 that
        // would undo the fade.
        picture->color.a = m_blend;
    }
}

// Changes the card but never the working set, which is up to HireStaff.
void MenuStaffButton3d::UpdateStaff(const Staff* staff)
{
    current = staff;
    if (staff == nullptr) {
        ReloadStaffIcon();
        return;
    }
    const MenuStaff3d* screen = menu.Get();
    const bool available = MenuStaff3d::IsAdvisorAvailable(staff);
    // In a campaign the advisor must be unlocked and not worn out. In multiplayer anyone passes,
    // and in a single game being unlocked is enough.
    const bool usable = screen != nullptr && screen->isCampaign()
        ? available && !screen->IsExhausted(staff)
        : (screen != nullptr && screen->isMultiplayer()) || available;
    ReloadStaffIcon();
    if (usable) return;
    // Overwrites parts of what ReloadStaffIcon has just painted, so it has to follow it. The
    // advisor's name and the full hex colour stay, while the text gives the reason and the plus
    // replaces the portrait. Clearing current last means the card names the advisor without
    // holding them.
    if (description) description->SetText(GetLockedDescription(staff, false));
    Show(profile.Get(), false);
    Show(plusIcon.Get(), true);
    current = nullptr;
}

std::string MenuStaffButton3d::GetLockedDescription(const Staff* staff, bool) const
{
    const MenuStaff3d* screen = menu.Get();
    // Exhaustion is tested first, so a campaign advisor who is both worn out and locked gets the
    // exhaustion text.
    if (screen != nullptr && screen->isCampaign() && screen->IsExhausted(staff))
        return Locale::Text("This advisor is exhausted. They cannot be used again");
    return Locale::Text("These Advisors are currently locked. You can unlock them by playing the main game.");
}

// Takes current from the working set again without rebuilding the rows, matching members against
// the category each row cached in InitRow. The last match wins, and with no match current stays.
// Blocked advisors are not filtered here, and the photograph is not reloaded.
void MenuStaffButton3d::ForceSetStaffReload()
{
    Log::Debug("Force setting staff in a reload");
    const MenuStaff3d* screen = menu.Get();
    if (screen == nullptr) return;
    for (const int32_t ordinal : screen->launcherStaff.Members()) {
        const Staff* advisor = Staff::FindByOrdinal(ordinal);
        if (advisor == nullptr) continue;
        for (const eng::Handle<StaffRowController>& row : rows)
            if (const StaffRowController* each = row.Get(); each != nullptr && each->cachedCategory != nullptr
                && std::find(each->cachedCategory->staff.begin(), each->cachedCategory->staff.end(), advisor)
                    != each->cachedCategory->staff.end()) {
                current = advisor;
                ReloadStaffIcon();
            }
    }
}

} // namespace korvun::game
