/*
 * Shows the phone's difficulty cards and turns a press into the next step of the set-up.
 * OnWillBecomeVisible prepares the screen from the launch data: it may drop chosen modifiers,
 * frees all cards and then narrows them if a scenario fixes the level. The Go methods click and
 * call SelectDifficulty, which stores the level and either starts the active campaign or asks
 * DoRUV for the next set-up screen. Brutal and Mega Brutal share one place, so their active flags
 * are switched in opposite directions.
 */
#include "game/menus/MenuDifficulty.h"

#include "game/app/shell/Campaign.h"

#include "game/menus/DoRUV.h"
#include "game/menus/MenuWidgets.h"

#include "game/app/progress/UnlockManager.h"
#include "game/app/settings/GameSettings.h"
#include "game/app/shell/LaunchData.h"
#include "game/app/tables/Difficulty.h"
#include "game/app/tables/Launcher.h"
#include "game/app/tables/Staff.h"

#include "customscenarios/Scenario.h"

#include "foundation/core/Log.h"
#include "foundation/data/Locale.h"
#include "foundation/geometry/SoundController.h"

#include "eng/core/Entity.h"
#include "eng/ui/Button.h"
#include "eng/ui/Label.h"
#include "eng/ui/PanelGroup.h"
#include "eng/ui/UiRect.h"

namespace korvun::game {

using korvun::engine::Locale;
using korvun::engine::Log;
using korvun::engine::SoundController;

// Blocks the press and dims the card to half opacity; the card stays visible, since hiding is done
// separately through its entity.
void DifficultySelectButton::SetUsable(bool usable)
{
    if (eng::Button* press = button.Get()) press->interactable = usable;
    if (eng::PanelGroup* group = canvasGroup.Get()) group->alpha = usable ? 1.0f : 0.5f;
}

// Also needs the card to be active in the hierarchy. Whichever of Brutal and Mega Brutal is hidden
// therefore counts as unusable, although SetUsable(true) was called on it.
bool DifficultySelectButton::IsUsable() const
{
    return button && button->interactable && GetEntity().ActiveInHierarchy();
}

namespace {

// Makes one card: a button whose caption is moved up to leave room for a line of description
// below.
DifficultySelectButton& AddDifficulty(
    eng::Transform& parent, const std::string& name, const std::string& caption, const std::string& line, float y)
{
    eng::Button& press = korvun::game::AddButton(parent, name, caption, { 0.5f, y }, { 380, 120 }, 34);
    // The caption is found by its child name "Text". Its new anchors give it the upper 60 percent,
    // 72 of the card's 120 units, and the description label goes beneath.
    if (auto* text = press.GetEntity().GetTransform().Find("Text"))
        if (auto* rect = text->GetEntity().Get<eng::UiRect>()) rect->SetAnchors({ 0, 0.4f }, { 1, 1 });
    AddLabel(press.GetEntity().GetTransform(), "Line", line, 18, { 0.05f, 0.08f }, { 0.95f, 0.42f });
    DifficultySelectButton& entry = press.GetEntity().Add<DifficultySelectButton>();
    entry.button = &press;
    entry.canvasGroup = &press.GetEntity().Add<eng::PanelGroup>();
    return entry;
}

} // namespace

MenuDifficulty& MenuDifficulty::Build(eng::Transform& canvas)
{
    eng::UiRect& rect = AddRect(canvas, "Difficulty", { 0, 0 }, { 1, 1 });
    AddBackdrop(rect.GetTransform());
    MenuDifficulty& screen = rect.GetEntity().Add<MenuDifficulty>();
    screen.rectTransform = &rect;
    eng::Transform& frame = rect.GetTransform();
    screen.title = &AddLabel(frame, "Title", "", 44, { 0.05f, 0.84f }, { 0.95f, 0.94f }, MenuLook::kTitle);
    screen.casual = &AddDifficulty(frame, "Casual", "Casual", "Easy to engage locals", 0.72f);
    screen.normal = &AddDifficulty(frame, "Normal", "Normal", "Challenging to engage locals", 0.57f);
    screen.brutal = &AddDifficulty(frame, "Brutal", "Brutal", "Extremely difficult to engage locals", 0.42f);
    // Same height on the screen as Brutal, so it starts hidden and the switch trades the two.
    screen.megaBrutal = &AddDifficulty(frame, "Mega Brutal", "Mega Brutal", "Exceptionally demanding locals", 0.42f);
    screen.megaBrutal->GetEntity().SetActive(false);
    eng::Button& toggle = korvun::game::AddButton(frame, "Mega Brutal Switch", "", { 0.5f, 0.31f }, { 300, 48 }, 22);
    screen.brutalToggle.emplace_back(&toggle.GetEntity());
    const std::pair<DifficultySelectButton*, void (MenuDifficulty::*)()> choices[]
        = { { screen.casual.Get(), &MenuDifficulty::GoCasual }, { screen.normal.Get(), &MenuDifficulty::GoNormal },
              { screen.brutal.Get(), &MenuDifficulty::GoBrutal },
              { screen.megaBrutal.Get(), &MenuDifficulty::GoMegaBrutal } };
    // The member pointer is copied into the handler because the choices array is gone once Build
    // returns.
    for (const auto& [choice, go] : choices)
        screen.m_clicks.push_back(choice->button->onClick.Connect([&screen, go = go] { (screen.*go)(); }));
    screen.m_clicks.push_back(toggle.onClick.Connect([&screen] {
        SoundController::Click();
        screen.ToggleMegaBrutal();
    }));
    eng::Button& modifiers
        = korvun::game::AddButton(frame, "Game Modifiers", "Game Modifiers", { 0.5f, 0.22f }, { 300, 48 }, 22);
    screen.cheats = &modifiers;
    screen.m_clicks.push_back(modifiers.onClick.Connect([&screen] { screen.GoCheats(); }));
    eng::Button& back = korvun::game::AddButton(frame, "Back", "Back", { 0.5f, 0.1f }, { 200, 56 });
    screen.m_clicks.push_back(back.onClick.Connect([&screen] { screen.GoBack(); }));
    rect.GetEntity().SetActive(false);
    return screen;
}

// Does nothing until cheatsScreen is set, which Build leaves to others.
void MenuDifficulty::GoCheats()
{
    if (DoRUV* root = doRUV.Get(); root != nullptr && cheatsScreen) root->GoForwardWithSound(*cheatsScreen);
}

DifficultySelectButton* MenuDifficulty::ButtonFor(int32_t difficulty) const
{
    switch (difficulty) {
    case Difficulty::Casual:
        return casual.Get();
    case Difficulty::Normal:
        return normal.Get();
    case Difficulty::Brutal:
        return brutal.Get();
    case Difficulty::MegaBrutal:
        return megaBrutal.Get();
    default:
        return nullptr;
    }
}

// Reads the caption from Mega Brutal's own active flag, so a caller that swaps the cards must do
// so before showing the switch. ActiveSelf is used because it does not depend on whether the
// screen around the card is active.
void MenuDifficulty::ShowSwitch(bool shown)
{
    const bool on = megaBrutal && megaBrutal->GetEntity().ActiveSelf();
    for (const eng::Handle<eng::Entity>& part : brutalToggle)
        if (eng::Entity* entity = part.Get()) {
            entity->SetActive(shown);
            // The switch says which of the two cards is in play, not only that it switches.
            SetCaption(entity->Get<eng::Button>(), Locale::Text(on ? "Mega Brutal: on" : "Mega Brutal: off"));
        }
}

void MenuDifficulty::OnWillBecomeVisible(MenuScreen* previous, bool)
{
    allowBack = true;
    DoRUV* root = doRUV.Get();
    LaunchData* launch = root != nullptr && root->launcher ? root->launcher.get() : nullptr;
    const bool campaign = root != nullptr && root->activeCampaign != nullptr;
    if (eng::Label* heading = title.Get())
        heading->SetText(Locale::Text(campaign ? "<b>Select a Campaign Difficulty</b>" : "<b>Select a Difficulty</b>"));
    // Coming back from the modifiers keeps them; any other way here drops what was chosen before.
    if (launch != nullptr && (previous == nullptr || previous != cheatsScreen.Get())) launch->cheats.Clear();
    // Outside a campaign the button shows for an ordinary game, and for a scenario just when its
    // overview enables cheats.
    if (eng::Button* modifiers = cheats.Get())
        modifiers->GetEntity().SetActive(
            !campaign && (launch == nullptr || !launch->isScenario() || launch->scenario->overview.enable_cheats));
    // Undoes the dimming an earlier scenario may have left, before any new limit is applied.
    for (int32_t d = Difficulty::Casual; d <= Difficulty::MegaBrutal; ++d)
        if (DifficultySelectButton* choice = ButtonFor(d)) choice->SetUsable(true);
    ShowSwitch(true);
    if (launch == nullptr || !launch->isScenario()) return;
    // The scenario counts levels from one, the cards from one lower. A value of 3 leaves level 2,
    // Brutal, usable and dims the rest; a value below 1 or above Difficulty::Count leaves the
    // choice open.
    const auto fixed = static_cast<int32_t>(launch->scenario->overview.difficulty);
    if (fixed < 1 || fixed > Difficulty::Count) return;
    for (int32_t d = Difficulty::Casual; d <= Difficulty::MegaBrutal; ++d)
        if (DifficultySelectButton* choice = ButtonFor(d); choice != nullptr && d != fixed - 1)
            choice->SetUsable(false);
    // The two top levels share a place, so the fixed one must be brought forward and the switch
    // removed, or the player could swap it for a dimmed card.
    if (fixed == 4) ShowScenarioMegaBrutal();
    if (fixed == 3) ShowScenarioBrutal();
}

// The switch is hidden before the cards change, so its caption may be out of date meanwhile; the
// next ShowSwitch(true) writes it again.
void MenuDifficulty::ShowScenarioBrutal()
{
    ShowSwitch(false);
    if (brutal) brutal->GetEntity().SetActive(true);
    if (megaBrutal) megaBrutal->GetEntity().SetActive(false);
}

// The mirror image of ShowScenarioBrutal, for a scenario fixed at the highest level.
void MenuDifficulty::ShowScenarioMegaBrutal()
{
    ShowSwitch(false);
    if (megaBrutal) megaBrutal->GetEntity().SetActive(true);
    if (brutal) brutal->GetEntity().SetActive(false);
}

void MenuDifficulty::ToggleMegaBrutal()
{
    if (!brutal || !megaBrutal) return;
    // Read once before either card changes, as both new states derive from it: with Brutal
    // showing, Mega Brutal goes on and Brutal off, and the next press reverses that.
    const bool brutal_shown = brutal->GetEntity().ActiveSelf();
    megaBrutal->GetEntity().SetActive(brutal_shown);
    brutal->GetEntity().SetActive(!brutal_shown);
    // Comes after the swap so that the caption names the card now in play.
    ShowSwitch(true);
    if (brutal->GetEntity().ActiveSelf() == megaBrutal->GetEntity().ActiveSelf())
        Log::Error("Both mega brutal and brutal buttons activated. Only one should be enabled in the scene");
}

// The click is played here and not in SelectDifficulty, which other code can call without a sound.
void MenuDifficulty::GoCasual()
{
    SoundController::Click();
    SelectDifficulty(Difficulty::Casual);
}

void MenuDifficulty::GoNormal()
{
    SoundController::Click();
    SelectDifficulty(Difficulty::Normal);
}

void MenuDifficulty::GoBrutal()
{
    SoundController::Click();
    SelectDifficulty(Difficulty::Brutal);
}

void MenuDifficulty::GoMegaBrutal()
{
    SoundController::Click();
    SelectDifficulty(Difficulty::MegaBrutal);
}

void MenuDifficulty::GoBack()
{
    // StartCampaign may have marked this screen to be passed over; leaving it by its own button
    // takes the mark away.
    ignoredByBackButton = false;
    SoundController::Click();
    if (DoRUV* root = doRUV.Get()) root->GoBackward();
}

// True when no game has been started, no advisor in the listed categories is available and no map
// after the first is. One hit in any of the three checks is enough to keep the advisors step.
bool MenuDifficulty::SkipsAdvisors() const
{
    if (settings().cloud.games_started > 0) return false;
    for (const StaffCategory* category : Staff::GetStaffCategories(0))
        for (const Staff* advisor : category->staff)
            if (UnlockManager::IsAvailable(advisor->unlockable)) return false;
    const std::span<const Launcher* const> maps = Launcher::All();
    // Starts at 1 because the first map says nothing about progress here; with one map or none the
    // loop does not run.
    for (size_t i = 1; i < maps.size(); ++i)
        if (UnlockManager::IsAvailable(maps[i]->unlockable_ident)) return false;
    return true;
}

// Needs root.activeCampaign to be set, which SelectDifficulty checks before calling. The level is
// stored first, so the campaign already carries it when its maps are generated and when it is
// saved.
void MenuDifficulty::StartCampaign(DoRUV& root, MenuScreen& difficultyScreen, int32_t difficulty)
{
    Campaign& campaign = *root.activeCampaign;
    campaign.difficulty = difficulty;
    if (const auto made = campaign.GenerateGauntlets(); made.HasError())
        Log::Error("The campaign's maps could not be made: {0}", made.ErrorText());
    campaign.Save();
    // Going back from the campaign's next screen leaves the naming and this screen behind.
    difficultyScreen.ignoredByBackButton = true;
    if (MenuScreen* name = root.setupScreens.operationName.Get()) name->ignoredByBackButton = true;
    const bool perkDue = campaign.needPlayerPerkMajor || campaign.needPlayerPerkMinor || campaign.needRebelPerk;
    // The rebel perk goes first when it is due and its screen exists, even if a player perk is due
    // as well. Without that screen the general perk screen is used, and with nothing due the
    // campaign map selection follows.
    MenuScreen* next = perkDue
        ? (campaign.needRebelPerk && root.exitScreens.rebelPerk ? root.exitScreens.rebelPerk.Get()
                                                                : root.exitScreens.perk.Get())
        : root.exitScreens.campaignMapSelect.Get();
    if (next != nullptr) root.GoForwardWithSound(*next);
}

// Stores the level in the launch data before the paths part, so campaign, scenario and ordinary
// games all carry it. A scenario launch takes the ordinary set-up path even while a campaign is
// active.
void MenuDifficulty::SelectDifficulty(int32_t difficulty)
{
    DoRUV* root = doRUV.Get();
    if (root == nullptr || !root->launcher) return;
    LaunchData& launch = *root->launcher;
    Log::Info("Selected difficulty {0} ({1})", difficulty, Locale::Text(Difficulty::ByName(difficulty)));
    launch.difficulty = difficulty;
    if (root->activeCampaign && !launch.isScenario()) {
        StartCampaign(*root, *this, difficulty);
        return;
    }
    // Held false while the next screen is looked up and opened, then restored, also when
    // NextSetupScreen finds none and this screen stays.
    allowBack = false;
    // A first game names its operation straight away; a scenario asks only what it leaves open.
    const DoRUV::SetupStep from
        = !launch.isScenario() && SkipsAdvisors() ? DoRUV::SetupStep::OperationName : DoRUV::SetupStep::Advisors;
    if (MenuScreen* next = root->NextSetupScreen(launch, from)) {
        // The choice clicked already; a scenario's further screens, but the naming, click again.
        if (!launch.isScenario() || next == root->setupScreens.operationName.Get())
            root->GoForward(*next);
        else
            root->GoForwardWithSound(*next);
    }
    allowBack = true;
}

} // namespace korvun::game
