/*
 * Shows six advisor cards, each with its own drop-down, and turns the cards' picks into the
 * launch's staff. On each showing RefreshMode loads launcherStaff from the campaign or the
 * settings and filters it, and SetupStaffCategories then rebuilds the cards. From there the cards'
 * `current` holds the choice, and SaveStaff collects it back into launcherStaff, the launch
 * description and the remembered set. Saving happens on Next and again when the screen hides.
 * OnNext also counts the started game when a campaign or a speed run begins from here.
 */
#include "game/menus/MenuStaff3d.h"

#include "game/menus/AdvisorChoice.h"
#include "game/menus/DoRUV.h"
#include "game/menus/MenuStaffButton3d.h"
#include "game/menus/MenuWidgets.h"

#include "game/app/progress/UnlockManager.h"
#include "game/app/settings/GameSettings.h"
#include "game/app/shell/LaunchData.h"
#include "game/app/shell/LaunchNeighbours.h"
#include "game/app/tables/Launcher.h"
#include "game/app/tables/Partner.h"
#include "game/app/tables/Staff.h"

#include "customscenarios/Scenario.h"

#include "foundation/core/Log.h"
#include "foundation/data/Locale.h"
#include "foundation/geometry/SoundController.h"

#include "eng/core/Entity.h"
#include "eng/ui/Button.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"
#include "eng/ui/Toggle.h"
#include "eng/ui/ToggleGroup.h"
#include "eng/ui/UiRect.h"

#include <algorithm>

namespace korvun::game {

using korvun::engine::Locale;
using korvun::engine::Log;
using korvun::engine::SoundController;

MenuStaff3d& MenuStaff3d::Build(eng::Transform& canvas)
{
    eng::UiRect& rect = AddScreenFrame(canvas, "Advisors 3d", "<b>Hire your advisors</b>", true);
    eng::Transform& root = rect.GetTransform();
    MenuStaff3d& screen = rect.GetEntity().Add<MenuStaff3d>();
    screen.rectTransform = &rect;
    eng::UiRect& cards = AddRect(root, "Cards", { 0, 0 }, { 1, 1 });
    screen.cardGroup = &cards.GetEntity().Add<eng::ToggleGroup>();
    // Lets the open card be switched off with no other taking its place. OnWillBecomeHidden
    // depends on this when it turns all the toggles off.
    screen.cardGroup->allowSwitchOff = true;
    for (size_t slot = 0; slot < kSlots; ++slot) {
        // All six drop-downs occupy the same rectangle, so only one may be open at a time. The
        // shared toggle group sees to that.
        eng::UiRect& dropDown = AddRect(root, "Drop-down " + std::to_string(slot), { 0.04f, 0.15f }, { 0.96f, 0.44f });
        eng::Image& sheet = dropDown.GetEntity().Add<eng::Image>();
        sheet.color = { 0.13f, 0.16f, 0.22f, 1.0f };
        dropDown.GetEntity().SetActive(false);
        screen.selector[slot] = &dropDown;
        MenuStaffButton3d& card
            = MenuStaffButton3d::Build(cards.GetTransform(), static_cast<int>(slot), dropDown.GetTransform());
        card.toggle->SetGroup(screen.cardGroup.Get());
        card.menu = &screen;
        screen.buttons[slot] = &card;
        // Runs for a card switching on and for one switching off. The click sounds only for the
        // former, so moving from one card to another is heard once.
        screen.m_connections.push_back(card.toggle->onValueChanged.Connect([&screen, slot](bool on) {
            MenuStaffButton3d* owner = screen.buttons[slot].Get();
            if (owner == nullptr) return;
            // Read before ReloadStaffButtons and hired again after it, so the card keeps its
            // advisor through the reload.
            const Staff* held = owner->current;
            if (on) SoundController::Click();
            screen.SelectCategory(slot, on);
            screen.ReloadStaffButtons();
            owner->HireStaff(held, true);
        }));
    }
    const ProgressBar bar = ProgressBar::Add(root, { 0.6f, 0.86f }, { 0.96f, 0.875f });
    screen.progressTitle = bar.title;
    screen.progressSlider = bar.fill;
    screen.progressText = bar.text;
    screen.backButton = &korvun::game::AddButton(root, "Back", "Back", { 0.14f, 0.07f }, { 220, 56 });
    screen.nextButton = &korvun::game::AddButton(root, "Next", "Next", { 0.86f, 0.07f }, { 220, 56 });
    screen.nextButtonText = screen.nextButton->GetEntity().GetInChildren<eng::Label>();
    screen.m_connections.push_back(screen.backButton->onClick.Connect([&screen] { screen.OnBack(); }));
    screen.m_connections.push_back(screen.nextButton->onClick.Connect([&screen] { screen.OnNext(); }));
    rect.GetEntity().SetActive(false);
    return screen;
}

const Campaign* MenuStaff3d::ActiveCampaign() const
{
    const DoRUV* root = doRUV.Get();
    return root != nullptr ? root->activeCampaign.get() : nullptr;
}

bool MenuStaff3d::IsAdvisorDiscouraged(const Staff* staff) const
{
    return AdvisorChoice::IsDiscouraged(Launch(), staff);
}

bool MenuStaff3d::IsAdvisorAvailable(const Staff* staff)
{
    return AdvisorChoice::IsAvailable(staff);
}

bool MenuStaff3d::IsExhausted(const Staff* staff) const
{
    return AdvisorChoice::IsExhausted(ActiveCampaign(), staff);
}

// Gives the lowest slot whose drop-down is active, 0 to 5, or -1 when all are closed.
int MenuStaff3d::OpenSlot() const
{
    for (size_t slot = 0; slot < kSlots; ++slot)
        if (selector[slot] && selector[slot]->GetEntity().ActiveSelf()) return static_cast<int>(slot);
    return -1;
}

void MenuStaff3d::SelectCategory(size_t slot, bool show)
{
    if (slot < kSlots && selector[slot]) selector[slot]->GetEntity().SetActive(show);
}

void MenuStaff3d::ClearStaffMembers()
{
    launcherStaff.Clear();
    for (const eng::Handle<MenuStaffButton3d>& card : buttons)
        if (MenuStaffButton3d* each = card.Get()) each->ClearStaff();
}

// Drops scenario-blocked advisors from the cards and from launcherStaff. The second loop walks
// previousStaff, which RefreshMode has just copied into launcherStaff, so the set being changed is
// not the one being walked, and the settings stay as they were.
void MenuStaff3d::RemoveDisallowedStaff()
{
    for (const eng::Handle<MenuStaffButton3d>& card : buttons)
        if (MenuStaffButton3d* each = card.Get(); each != nullptr && IsAdvisorDiscouraged(each->current))
            each->HireStaff(each->current, false);
    for (const int32_t ordinal : settings().previousStaff.Members())
        if (IsAdvisorDiscouraged(Staff::FindByOrdinal(ordinal))) launcherStaff.Remove(ordinal);
}

// Walks the campaign's own set and removes from launcherStaff, so the campaign keeps its exhausted
// advisors until SaveStaff replaces the set.
void MenuStaff3d::RemoveTiredStaff()
{
    if (const Campaign* campaign = ActiveCampaign())
        for (const int32_t ordinal : campaign->staffSelected.Members())
            if (const Staff* advisor = Staff::FindByOrdinal(ordinal); advisor != nullptr && IsExhausted(advisor))
                launcherStaff.Remove(ordinal);
}

void MenuStaff3d::RefreshMode()
{
    Log::Debug("Refreshing modes");
    // No lobby runs on this platform: the screen serves single games and campaigns.
    const Mode next = ActiveCampaign() != nullptr ? Mode::Campaign : Mode::Normal;
    // Compared before `mode` is overwritten. On a change the cards are cleared as well, or
    // SaveStaff could collect a campaign's advisors into a single game's choice.
    if (next != mode) ClearStaffMembers();
    mode = next;
    if (mode == Mode::Campaign) {
        // The remembered set is copied first and filtered afterwards. In the other order the copy
        // would bring the removed advisors back.
        launcherStaff = ActiveCampaign()->staffSelected;
        RemoveTiredStaff();
    } else {
        launcherStaff = settings().previousStaff;
        RemoveDisallowedStaff();
    }
    ReloadStaffButtons();
}

void MenuStaff3d::ReloadStaffButtons()
{
    for (const eng::Handle<MenuStaffButton3d>& card : buttons)
        if (MenuStaffButton3d* each = card.Get()) {
            each->menu = this;
            each->ForceSetStaffReload();
        }
}

// Empties all the cards before filling any, because more than one category can land on the same
// card: a TARVEN category joins the regular one with the same visualIndex and gets the expansion
// caption. Resetting inside the second loop would wipe the rows added before.
void MenuStaff3d::SetupStaffCategories()
{
    for (const eng::Handle<MenuStaffButton3d>& card : buttons)
        if (MenuStaffButton3d* each = card.Get()) {
            each->ResetRows();
            each->menu = this;
            each->current = nullptr;
        }
    for (const StaffCategory* category : Staff::GetAllStaffCategories()) {
        if (category->visualIndex < 0 || static_cast<size_t>(category->visualIndex) >= kSlots) continue;
        MenuStaffButton3d* card = buttons[static_cast<size_t>(category->visualIndex)].Get();
        if (card == nullptr) continue;
        const bool expansion = category->ident == StaffCategory::CategoryType::TARVEN;
        card->InitStaffCategory(
            *category, !expansion, expansion, expansion ? Locale::Text("Expansion") : "", isMultiplayer());
    }
}

void MenuStaff3d::ReloadGui(bool reloadButtons)
{
    if (reloadButtons) ReloadStaffButtons();
}

// Reloads on every showing, whichever way the player came, so edits must have been saved when the
// screen was hidden. RefreshMode goes first so that launcherStaff is already filled and filtered
// when the cards are rebuilt.
void MenuStaff3d::OnWillBecomeVisible(MenuScreen*, bool)
{
    RefreshMode();
    SetupStaffCategories();
    for (size_t slot = 0; slot < kSlots; ++slot)
        SelectCategory(slot, false);
    const Campaign* campaign = ActiveCampaign();
    const ProgressBar bar { progressTitle.Get(), progressSlider.Get(), progressText.Get() };
    const LaunchData* launch = Launch();
    // The bar serves the campaign if ShowCampaign accepts it. Otherwise it shows how many advisors
    // are available: 12 out of 48 fills a quarter. An empty table gives 0 instead of dividing by
    // zero.
    if (!bar.ShowCampaign(campaign, launch != nullptr ? launch->operationName : std::string())) {
        const std::vector<const Staff*> all = Staff::All();
        const auto unlocked
            = std::count_if(all.begin(), all.end(), [](const Staff* each) { return IsAdvisorAvailable(each); });
        bar.Show(Locale::Text("Advisor Progress Unlock"),
            all.empty() ? 0 : static_cast<float>(unlocked) / static_cast<float>(all.size()),
            Locale::Text("{0}/{1}", unlocked, Staff::Count()));
    }
    if (nextButtonText) nextButtonText->SetText(Locale::Text(isCampaign() ? "Start Game" : "Next"));
    // Clears exhausted advisors from the cards themselves, since SaveStaff reads the cards and not
    // the filtered launcherStaff.
    if (isCampaign())
        for (const eng::Handle<MenuStaffButton3d>& card : buttons)
            if (MenuStaffButton3d* each = card.Get(); each != nullptr && IsExhausted(each->current))
                each->HireStaff(each->current, false);
    ReloadPolaroids();
}

void MenuStaff3d::ReloadPolaroids()
{
    for (const eng::Handle<MenuStaffButton3d>& card : buttons)
        if (MenuStaffButton3d* each = card.Get()) {
            // A card without an advisor is wiped before the reload, so that no earlier picture is
            // left on it.
            if (each->current == nullptr) each->ForceWipePolaroid();
            each->ReloadPolaroid();
        }
}

void MenuStaff3d::OnWillBecomeHidden(MenuScreen*, bool)
{
    // Switching a toggle off runs the handler from Build, which closes the drop-down and hires the
    // held advisor again. The save has to wait until all the cards have settled.
    for (const eng::Handle<MenuStaffButton3d>& card : buttons)
        if (MenuStaffButton3d* each = card.Get(); each != nullptr && each->toggle) each->toggle->SetIsOn(false);
    SaveStaff();
}

// Rebuilds launcherStaff from the cards, so an advisor that no card holds is lost from it. Running
// it twice in a row, on Next and then on hiding, stores the same set again.
void MenuStaff3d::SaveStaff()
{
    launcherStaff.Clear();
    for (const eng::Handle<MenuStaffButton3d>& card : buttons)
        if (const MenuStaffButton3d* each = card.Get()) {
            Log::Debug("Selected staff: {0}", each->current != nullptr ? each->current->name : std::string("null"));
            if (each->current != nullptr) launcherStaff.Add(each->current->ordinal);
        }
    LaunchData* launch = Launch();
    DoRUV* root = doRUV.Get();
    if (mode == Mode::Campaign && root != nullptr && root->activeCampaign) {
        root->activeCampaign->staffSelected = launcherStaff;
        if (launch != nullptr) launch->staff = launcherStaff;
        root->activeCampaign->Save();
        return;
    }
    settings().previousStaff = launcherStaff;
    if (launch != nullptr) launch->staff = launcherStaff;
    SaveSettings();
}

void MenuStaff3d::OnNext()
{
    // Comes first because the launch description must carry the chosen advisors before the next
    // screen is picked, and because the counting below walks launcherStaff.
    SaveStaff();
    DoRUV* root = doRUV.Get();
    LaunchData* launch = Launch();
    if (root == nullptr || launch == nullptr) return;
    // Ordinary games continue through the setup screens, and without a next one the player stays
    // here. Campaigns and speed runs skip the rest and start.
    if (!isCampaign() && !launch->isSpeedrun) {
        MenuScreen* next = root->NextSetupScreen(*launch, DoRUV::SetupStep::DifficultyLevel);
        if (next == nullptr) return;
        if (next == root->setupScreens.operationName.Get())
            root->GoForward(*next);
        else
            root->GoForwardWithSound(*next);
        return;
    }
    // A campaign's map or a speed run starts from here.
    settings().cloud.games_started += 1;
    // A speed run skips the remaining setup screens, so its difficulty is fixed here before the
    // preloader opens.
    if (launch->isSpeedrun) launch->difficulty = Difficulty::Normal;
    const Partner* governor = launch->partner;
    if (governor != nullptr) {
        // A campaign game counts twice for the governor: 3 campaign games and 10 in all become 4
        // and 11. A speed run raises only the total, and then the map's count and the governor's
        // count for that map.
        if (isCampaign()) governor->SetCampaignGamesStarted(governor->campaignGamesStarted() + 1);
        governor->SetGamesStarted(governor->gamesStarted() + 1);
        if (!isCampaign() && launch->meta != nullptr) {
            launch->meta->SetGamesStarted(launch->meta->gamesStarted() + 1);
            governor->IncreaseStartedForLevel(*launch->meta);
        }
    }
    for (const int32_t ordinal : launcherStaff.Members())
        if (const Staff* advisor = Staff::FindByOrdinal(ordinal)) advisor->SetGamesStarted(advisor->gamesStarted() + 1);
    if (MenuScreen* preloader = root->setupScreens.preloader.Get()) root->GoForward(*preloader);
}

// Saves nothing itself, because the choice is stored by OnWillBecomeHidden.
void MenuStaff3d::OnBack()
{
    SoundController::Click();
    if (DoRUV* root = doRUV.Get()) root->GoBackward();
}

} // namespace korvun::game
