/*
 * Lets the player fill six advisor slots through a picker and carries the choice in the launch
 * description. Entering forward loads launch->staff from the campaign or the settings, and
 * ReloadGui redraws the slots from that set, so edits go to the set first and the slots follow. A
 * slot tap runs ShowCategory, a cell tap moves `selected` through SelectStaff, and GoHire turns
 * the selection into a change of the set. GoHire and GoFireAll call ReloadGui before SaveStaff,
 * because the redraw can itself drop advisors from the set.
 */
#include "game/menus/MenuStaff.h"

#include "game/menus/AdvisorChoice.h"
#include "game/menus/DoRUV.h"
#include "game/menus/MenuStaffButton.h"
#include "game/menus/MenuWidgets.h"

#include "game/app/settings/GameSettings.h"
#include "game/app/shell/LaunchData.h"
#include "game/app/shell/LaunchNeighbours.h"
#include "game/app/tables/Staff.h"

#include "customscenarios/Scenario.h"

#include "foundation/core/Log.h"
#include "foundation/data/Locale.h"
#include "foundation/geometry/SoundController.h"

#include "eng/core/Entity.h"
#include "eng/ui/Button.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"
#include "eng/ui/PanelGroup.h"
#include "eng/ui/UiRect.h"

#include <algorithm>
#include <cctype>

namespace korvun::game {

using korvun::engine::Locale;
using korvun::engine::Log;
using korvun::engine::SoundController;

namespace {

// Colour channels run from 0 to 1, so byte values are divided by 255 as floats: 220 becomes about
// 0.86, 20 about 0.08 and 60 about 0.24. Integer division would turn all three into 0.
constexpr eng::Color kCrimson { 220 / 255.0f, 20 / 255.0f, 60 / 255.0f, 1 };
constexpr eng::Color kHireText = MenuLook::kText;

// Null stands for a single game, whether the root is absent or has no campaign, and callers branch
// on it to choose between campaign and settings. The pointer is borrowed from the root, which
// keeps ownership.
const Campaign* CampaignOf(const DoRUV* root)
{
    return root != nullptr ? root->activeCampaign.get() : nullptr;
}

} // namespace

MenuStaff& MenuStaff::Build(eng::Transform& canvas)
{
    eng::UiRect& rect = AddScreenFrame(canvas, "Advisors", "<b>Hire your advisors</b>", false);
    eng::Transform& frame = rect.GetTransform();
    MenuStaff& screen = rect.GetEntity().Add<MenuStaff>();
    screen.rectTransform = &rect;
    // The slot number is the index into `buttons` and also the category index that a tap hands to
    // ShowCategory, so the two numberings have to stay the same.
    for (size_t slot = 0; slot < kSlots; ++slot)
        screen.buttons[slot] = &MenuStaffButton::Build(frame, static_cast<int>(slot));
    screen.fireAllButton = &korvun::game::AddButton(frame, "Fire All", "Fire All", { 0.27f, 0.27f }, { 210, 60 });
    screen.nextButton = &korvun::game::AddButton(frame, "Next", "Next", { 0.73f, 0.27f }, { 210, 60 });
    eng::Button& back = korvun::game::AddButton(frame, "Back", "Back", { 0.5f, 0.1f }, { 200, 56 });
    // GoFireAll is silent, so its click is played here. GoNext and GoCloseStaffPicker play their
    // own sound, and adding one to their handlers would double it.
    screen.m_clicks.push_back(screen.fireAllButton->onClick.Connect([&screen] {
        SoundController::Click();
        screen.GoFireAll();
    }));
    screen.m_clicks.push_back(screen.nextButton->onClick.Connect([&screen] { screen.GoNext(); }));
    screen.m_clicks.push_back(back.onClick.Connect([&screen] {
        if (DoRUV* root = screen.doRUV.Get()) root->GoBackwardWithSound();
    }));

    // The picker covers the slots while it is open.
    eng::UiRect& picker = AddRect(frame, "Picker", { 0.03f, 0.14f }, { 0.97f, 0.86f });
    eng::Image& sheet = picker.GetEntity().Add<eng::Image>();
    sheet.color = { 0.16f, 0.19f, 0.26f, 0.98f };
    screen.selector = &picker.GetEntity().Add<eng::PanelGroup>();
    eng::Transform& cells = AddRect(picker.GetTransform(), "Cells", { 0.02f, 0.5f }, { 0.98f, 0.98f }).GetTransform();
    for (size_t index = 0; index < kCells; ++index)
        screen.hexes[index] = &MenuStaffHex::Build(cells, static_cast<int>(index));
    eng::Transform& sheetInside = picker.GetTransform();
    screen.staffName = &AddLabel(sheetInside, "Name", "", 30, { 0.05f, 0.4f }, { 0.95f, 0.48f }, MenuLook::kTitle);
    screen.staffDescription = &AddLabel(sheetInside, "Description", "", 20, { 0.06f, 0.2f }, { 0.94f, 0.4f });
    screen.staffDescription->alignment = eng::TextAlignment::UpperCenter;
    screen.staffHireButton = &korvun::game::AddButton(sheetInside, "Hire", "Hire", { 0.3f, 0.1f }, { 200, 60 });
    // The caption is looked up once here because SelectStaff keeps switching its text and colour
    // between hiring and dismissing.
    screen.staffHireButtonText = screen.staffHireButton->GetEntity().GetInChildren<eng::Label>();
    eng::Button& close = korvun::game::AddButton(sheetInside, "Close", "Close", { 0.72f, 0.1f }, { 200, 60 });
    screen.m_clicks.push_back(screen.staffHireButton->onClick.Connect([&screen] { screen.GoHire(); }));
    screen.m_clicks.push_back(close.onClick.Connect([&screen] { screen.GoCloseStaffPicker(); }));
    picker.GetEntity().SetActive(false);
    rect.GetEntity().SetActive(false);
    return screen;
}

bool MenuStaff::IsUnlocked(const Staff& staff)
{
    return AdvisorChoice::IsAvailable(&staff);
}

bool MenuStaff::IsAdvisorDiscouraged(const Staff* staff) const
{
    return AdvisorChoice::IsDiscouraged(Launch(), staff);
}

bool MenuStaff::IsPickerOpen() const
{
    return selector && selector->GetEntity().ActiveSelf();
}

// Connections are appended and not replaced, so this must run once. With two handlers on a cell,
// one tap would select the advisor and the second call would find it already selected and clear it
// again.
void MenuStaff::WillShowFirstTime()
{
    for (size_t slot = 0; slot < kSlots; ++slot)
        if (MenuStaffButton* button = buttons[slot].Get())
            m_clicks.push_back(button->button->onClick.Connect([this, button, slot] {
                SoundController::Click();
                ShowCategory(*button, static_cast<int>(slot));
            }));
    for (size_t index = 0; index < kCells; ++index)
        if (MenuStaffHex* cell = hexes[index].Get()) {
            cell->menu = this;
            m_clicks.push_back(cell->button->onClick.Connect([this, index] { OnCellTapped(index); }));
        }
}

void MenuStaff::OnWillBecomeVisible(MenuScreen*, bool forward)
{
    LaunchData* launch = Launch();
    // Only a forward entry reloads the choice. Coming back from a later screen keeps launch->staff
    // as the player left it and just redraws.
    if (forward && launch != nullptr) {
        // The picker may still be open from an earlier visit. Closing it first also keeps
        // ReloadGui below from refilling it through ShowCategory.
        if (selector) selector->GetEntity().SetActive(false);
        const Campaign* campaign = CampaignOf(doRUV.Get());
        launch->staff = campaign != nullptr ? campaign->staffSelected : settings().previousStaff;
        // Exhaustion is judged against a campaign, so single games skip this pass. Advisors
        // blocked by the scenario are dropped later, in ReloadGui.
        if (campaign != nullptr)
            for (const int32_t ordinal : launch->staff.Members())
                if (const Staff* advisor = Staff::FindByOrdinal(ordinal);
                    advisor != nullptr && AdvisorChoice::IsExhausted(campaign, advisor))
                    launch->staff.Remove(ordinal);
    }
    ReloadGui();
}

void MenuStaff::ReloadGui()
{
    LaunchData* launch = Launch();
    // An open picker is refilled before the slots are reset below, because ShowCategory asks the
    // slot whether it shows an advisor when it decides which cell to preselect.
    if (IsPickerOpen() && selectedCategory >= 0 && static_cast<size_t>(selectedCategory) < kSlots)
        if (MenuStaffButton* open = buttons[static_cast<size_t>(selectedCategory)].Get())
            ShowCategory(*open, selectedCategory);
    for (const eng::Handle<MenuStaffButton>& handle : buttons)
        if (MenuStaffButton* button = handle.Get()) {
            // Every slot is emptied and its mark hidden first, since the loops below only switch
            // things on. Without this a dismissed advisor would stay on its slot.
            button->InitWithStaff(nullptr);
            if (button->recentUnlockIndicator) button->recentUnlockIndicator->GetEntity().SetActive(false);
        }
    // One unviewed advisor is enough to mark its slot, and several in the same category just set
    // the same mark again. Unknown ordinals and categories outside the six slots are passed over.
    for (const int32_t ordinal : settings().recent_unviewed_staff.Members()) {
        const Staff* advisor = Staff::FindByOrdinal(ordinal);
        const StaffCategory* category = advisor != nullptr ? Staff::FindCategory(advisor) : nullptr;
        if (category == nullptr || category->visualIndex < 0 || static_cast<size_t>(category->visualIndex) >= kSlots)
            continue;
        if (MenuStaffButton* button = buttons[static_cast<size_t>(category->visualIndex)].Get())
            if (button->recentUnlockIndicator) button->recentUnlockIndicator->GetEntity().SetActive(true);
    }
    // Without a launch description the slots stay empty, though the marks above are already up to
    // date.
    if (launch == nullptr) return;
    for (const int32_t ordinal : launch->staff.Members()) {
        const Staff* advisor = Staff::FindByOrdinal(ordinal);
        const StaffCategory* category = advisor != nullptr ? Staff::FindCategory(advisor) : nullptr;
        if (category == nullptr) continue;
        const int slot = category->visualIndex;
        // Valid slots are 0 to 5. An advisor whose category says 6 is logged and not drawn, but it
        // stays in launch->staff.
        if (slot < 0 || static_cast<size_t>(slot) >= kSlots) {
            Log::Warning("Staf category '{0}' is out-of-bounds.", slot);
            continue;
        }
        MenuStaffButton* button = buttons[static_cast<size_t>(slot)].Get();
        if (button == nullptr) continue;
        // A blocked advisor leaves the launch description as well as the slot, so it cannot reach
        // the game unseen. The remembered choice changes only when SaveStaff next runs.
        if (IsAdvisorDiscouraged(advisor)) {
            launch->staff.Remove(ordinal);
            button->InitWithStaff(nullptr);
        } else {
            button->InitWithStaff(advisor);
        }
    }
}

// Fills the picker with the advisors at position `index` in each category type's list, NORMAL
// before TARVEN. With five and three advisors they take cells 0 to 4 and 5 to 7. ReloadGui places
// advisors by visualIndex instead, so list position and visualIndex must agree for a hire to
// appear in the slot that was tapped.
void MenuStaff::ShowCategory(MenuStaffButton& button, int index)
{
    selectedCategory = index;
    // Starts from no selection, which leaves the prompt showing unless the loop below finds the
    // advisor this slot already holds.
    SelectStaff(nullptr);
    const LaunchData* launch = Launch();
    const Campaign* campaign = CampaignOf(doRUV.Get());
    std::vector<const StaffCategory*> categories;
    for (const StaffCategory::CategoryType type :
        { StaffCategory::CategoryType::NORMAL, StaffCategory::CategoryType::TARVEN }) {
        const std::vector<const StaffCategory*> ofType = Staff::GetStaffCategories(static_cast<int32_t>(type));
        if (index >= 0 && static_cast<size_t>(index) < ofType.size())
            categories.push_back(ofType[static_cast<size_t>(index)]);
    }
    size_t cell_index = 0;
    for (const StaffCategory* category : categories)
        for (const Staff* advisor : category->staff) {
            // Advisors beyond the eighth get no cell. The break leaves only the inner loop, but
            // cell_index stays at the limit, so a following category stops at once too.
            if (cell_index >= kCells) break;
            MenuStaffHex* cell = hexes[cell_index++].Get();
            if (cell == nullptr) continue;
            cell->GetEntity().SetActive(true);
            const bool hired = launch != nullptr && launch->staff.Contains(advisor->ordinal);
            if (campaign != nullptr)
                cell->InitWithStaff(*advisor, category->color, hired, AdvisorChoice::IsExhausted(campaign, advisor));
            else
                cell->InitWithStaff(*advisor, category->color, hired);
            // Preselects the hired advisor so that the panel opens on it with the dismiss caption.
            // A blocked advisor is not preselected even while it is still in the set.
            if (hired && !IsAdvisorDiscouraged(advisor) && button.ShowsAdvisor()) {
                cell->Select();
                SelectStaff(advisor);
            } else {
                cell->Deselect();
            }
        }
    // A slot with fewer advisors leaves the remaining cells empty.
    for (; cell_index < kCells; ++cell_index)
        if (MenuStaffHex* cell = hexes[cell_index].Get()) cell->GetEntity().SetActive(false);
    // GoHire reads this to know whose advisor must make room for the new one.
    currentStaffButton = &button;
    if (selector) selector->GetEntity().SetActive(true);
}

void MenuStaff::OnCellTapped(size_t index)
{
    for (const eng::Handle<MenuStaffHex>& handle : hexes)
        if (MenuStaffHex* cell = handle.Get()) cell->Deselect();
    MenuStaffHex* tapped = index < kCells ? hexes[index].Get() : nullptr;
    // A cell can have no staff value at all or hold a null one. Both count as empty, and both must
    // be ruled out before the dereference below.
    if (tapped == nullptr || !tapped->staff || *tapped->staff == nullptr) {
        Log::Warning("Clicked on a not initialized MenuStaffHex at index {0}", index);
        return;
    }
    const Staff* advisor = *tapped->staff;
    // A second tap on the selected advisor takes the selection back. Its highlight is already
    // gone, because the loop above deselected every cell.
    if (advisor == selected) {
        SoundController::Clack();
        SelectStaff(nullptr);
        return;
    }
    SoundController::Click();
    tapped->Select();
    // The first look at a new advisor ends its mark and is saved at once. The mark on the slot
    // itself goes at the next ReloadGui, for instance when the picker closes, if no other unviewed
    // advisor shares the slot.
    if (settings().recent_unviewed_staff.Contains(advisor->ordinal)) {
        if (tapped->recentUnlockIndicator) tapped->recentUnlockIndicator->GetEntity().SetActive(false);
        settings().recent_unviewed_staff.Remove(advisor->ordinal);
        SaveSettings();
    }
    SelectStaff(advisor);
}

// Sets the name, description and hire button for one advisor, or the prompt for null. The button
// is shown first and then hidden by the cases that forbid it. Exhausted is tested before hired,
// and hired before unlocked, so an exhausted advisor offers no button even while it is in the set,
// and a locked one shows its description only.
void MenuStaff::SelectStaff(const Staff* staff)
{
    selected = staff;
    eng::Button* hire = staffHireButton.Get();
    const auto showHire = [hire](bool shown) {
        if (hire != nullptr) hire->GetEntity().SetActive(shown);
    };
    showHire(true);
    const LaunchData* launch = Launch();
    const Campaign* campaign = CampaignOf(doRUV.Get());
    const auto setDescription = [this](const std::string& text) {
        if (eng::Label* label = staffDescription.Get()) label->SetText(text);
    };
    if (staff != nullptr) {
        if (eng::Label* name = staffName.Get()) name->SetText(Locale::Text(staff->name));
        setDescription(staff->GetLocalisedDescription());
        if (campaign != nullptr && AdvisorChoice::IsExhausted(campaign, staff)) {
            setDescription(Locale::Text("This advisor is exhausted. They cannot be used again"));
            showHire(false);
        } else if (launch != nullptr && launch->staff.Contains(staff->ordinal)) {
            if (eng::Label* caption = staffHireButtonText.Get()) {
                caption->SetText(Locale::Text("Dismiss"));
                caption->color = kCrimson;
            }
        } else if (IsUnlocked(*staff)) {
            if (eng::Label* caption = staffHireButtonText.Get()) {
                caption->SetText(Locale::Text("Hire"));
                caption->color = kHireText;
            }
        } else {
            showHire(false);
        }
    } else {
        if (eng::Label* name = staffName.Get()) name->SetText(Locale::Text("Select an Advisor"));
        setDescription(Locale::Text("Tap on an Advisor to learn more about them."));
        showHire(false);
    }
    // Comes last so that a scenario's block overrides whatever was set above, even for a hired
    // advisor. It is also asked for a null staff, so AdvisorChoice::IsDiscouraged has to accept
    // null.
    if (IsAdvisorDiscouraged(staff)) {
        showHire(false);
        setDescription(Locale::Text("Use of this advisor is blocked in the selected scenario"));
    }
}

void MenuStaff::GoHire()
{
    LaunchData* launch = Launch();
    if (selected == nullptr || launch == nullptr) {
        Log::Warning("Tried to hire selected staff member, but none is selected.");
        return;
    }
    const Staff* advisor = selected;
    // Membership in the set decides what the one button does. Dismissing leaves the picker open,
    // and the ReloadGui below refills it through ShowCategory, which clears the selection.
    if (launch->staff.Contains(advisor->ordinal)) {
        SoundController::Clack();
        Log::Debug("Fire the selected one: {0}", advisor->name);
        launch->staff.Remove(advisor->ordinal);
        SelectStaff(advisor);
    } else {
        Log::Debug("Hire the selected one: {0}", advisor->name);
        // One advisor a slot: whoever held it goes.
        if (const MenuStaffButton* slot = currentStaffButton.Get();
            slot != nullptr && slot->current != nullptr && slot->ShowsAdvisor()) {
            Log::Debug("Firing the previously selected one: {0}", slot->current->name);
            launch->staff.Remove(slot->current->ordinal);
        }
        launch->staff.Add(advisor->ordinal);
        // Closes the picker before the ReloadGui below, which therefore redraws only the slots.
        GoCloseStaffPicker();
    }
    ReloadGui();
    // Saved after the redraw, so an advisor that ReloadGui dropped as blocked is not written back.
    SaveStaff();
}

void MenuStaff::GoCloseStaffPicker()
{
    SoundController::Clack();
    if (selector) selector->GetEntity().SetActive(false);
    ReloadGui();
}

void MenuStaff::GoFireAll()
{
    if (LaunchData* launch = Launch()) launch->staff.Clear();
    ReloadGui();
    SaveStaff();
}

bool MenuStaff::OnBackButton()
{
    if (IsPickerOpen())
        GoCloseStaffPicker();
    else if (DoRUV* root = doRUV.Get())
        root->GoBackwardWithSound();
    return true;
}

bool MenuStaff::OnBackKey()
{
    return OnBackButton();
}

void MenuStaff::GoNext()
{
    SoundController::Click();
    DoRUV* root = doRUV.Get();
    LaunchData* launch = Launch();
    if (root == nullptr || launch == nullptr) return;
    // A campaign game has no further setup and goes straight to the preloader. A scenario takes
    // the other path even if isCampaign() holds. The advisors need no saving here, since each hire
    // or dismissal already did it.
    if (!launch->isScenario() && launch->isCampaign()) {
        SaveSettings();
        if (MenuScreen* preloader = root->setupScreens.preloader.Get()) root->GoForwardWithSound(*preloader);
        return;
    }
    if (MenuScreen* next = root->NextSetupScreen(*launch, DoRUV::SetupStep::OperationName)) root->GoForward(*next);
}

// Writes to the same place OnWillBecomeVisible reads from. The early return keeps a campaign's
// advisors out of previousStaff, so they do not turn up in the next single game.
void MenuStaff::SaveStaff()
{
    const LaunchData* launch = Launch();
    if (launch == nullptr) return;
    DoRUV* root = doRUV.Get();
    if (Campaign* campaign = root != nullptr ? root->activeCampaign.get() : nullptr) {
        campaign->staffSelected = launch->staff;
        campaign->Save();
        return;
    }
    settings().previousStaff = launch->staff;
    SaveSettings();
}

} // namespace korvun::game
