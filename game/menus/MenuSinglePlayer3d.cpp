/*
 * Runs the desktop's single-player menu, where each button prepares the root's shared state and
 * then moves on. Main game, speed run and campaign put a fresh launch description in the root,
 * which later screens read and fill in; the campaign path also loads or creates the root's active
 * campaign. Scenarios, tutorial and manual only navigate, and resume hands over to the quick-save
 * screen. The weekly challenge may first wait for its data, so its move forward can happen in a
 * callback. Coming back to this screen clears the active campaign, and GoCampaign then reads it
 * from its save again.
 */
#include "game/menus/MenuSinglePlayer3d.h"

#include "game/menus/DoRUV.h"
#include "game/menus/MenuPlay.h"
#include "game/menus/MenuWidgets.h"

#include "game/app/settings/GameSettings.h"
#include "game/app/shell/App.h"
#include "game/app/shell/Campaign.h"
#include "game/app/shell/LaunchData.h"
#include "game/app/tables/Constants.h"
#include "game/app/tables/Difficulty.h"
#include "game/app/tables/Launcher.h"
#include "game/campaign/launch/ChallengeManager.h"
#include "game/windows/MenuPopup.h"

#include "foundation/core/Log.h"
#include "foundation/data/Locale.h"
#include "foundation/geometry/SoundController.h"
#include "foundation/view/StateSprite.h"

#include "eng/core/Entity.h"
#include "eng/core/Scene.h"
#include "eng/res/Resources.h"
#include "eng/ui/Button.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"
#include "eng/ui/UiRect.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <utility>

namespace korvun::game {

using korvun::engine::Locale;
using korvun::engine::Log;
using korvun::engine::SoundController;
using korvun::engine::StateSprite;

namespace {

/// The shield's tint per campaign record: none yet, then one step brighter for each difficulty.
constexpr std::array<std::pair<const char*, eng::Color>, 5> kShieldStates { {
    { "-1", MenuLook::kShieldOff },
    { "0", { 0.62f, 0.50f, 0.34f, 1.0f } },
    { "1", { 0.70f, 0.72f, 0.76f, 1.0f } },
    { "2", MenuLook::kShieldOn },
    { "3", { 0.86f, 0.36f, 0.30f, 1.0f } },
} };

// Popups hang under the menu root instead of this screen; null when the screen has no root.
eng::Transform* PopupRoot(const MenuScreen& screen)
{
    DoRUV* root = screen.doRUV.Get();
    return root != nullptr ? &root->GetTransform() : nullptr;
}

} // namespace

MenuSinglePlayer3d& MenuSinglePlayer3d::Build(eng::Transform& canvas)
{
    eng::UiRect& rect = AddScreenFrame(canvas, "Single Player 3d", "<b>Single Player</b>", true);
    eng::Transform& root = rect.GetTransform();
    MenuSinglePlayer3d& screen = rect.GetEntity().Add<MenuSinglePlayer3d>();
    screen.rectTransform = &rect;
    // Two columns: the games of the official maps on the left, the ways to learn and to resume on the right.
    const auto column = [&](float x, int row, const std::string& caption) -> eng::Button& {
        // The caption serves three times: as the entity's name, as the text key and, once
        // translated, as the label.
        eng::Button& button = korvun::game::AddButton(root, caption, Locale::Text(caption), { x, 0.7f }, { 340, 64 });
        // Buttons in a column share the anchor at 70% height and are moved down by whole steps:
        // row 0 stays there, row 3 sits three steps lower.
        button.GetEntity().Get<eng::UiRect>()->SetAnchoredPosition(
            { 0, -MenuLook::kButtonStep * static_cast<float>(row) });
        return button;
    };
    screen.mainGameButton = &column(0.3f, 0, "Main Game");
    screen.speedrunButton = &column(0.3f, 1, "Speed Run");
    screen.campaignButton = &column(0.3f, 2, "Campaign");
    screen.challengeButton = &column(0.3f, 3, "Weekly Challenge");
    screen.scenariosButton = &column(0.7f, 0, "Scenarios");
    screen.tutorialButton = &column(0.7f, 1, "Tutorial");
    screen.manualButton = &column(0.7f, 2, "Manual");
    screen.resumeButton = &column(0.7f, 3, "Resume");
    eng::Image& shield = AddPanel(screen.campaignButton->GetEntity().GetTransform(), "Campaign Difficulty Shields",
        { 1, 0.5f }, { 1, 0.5f }, MenuLook::kShieldOff, { 40, 40 });
    shield.GetEntity().Get<eng::UiRect>()->SetAnchoredPosition({ 30, 0 });
    shield.preserveAspect = true;
    auto& shields = shield.GetEntity().Add<StateSprite>();
    shields.image = &shield;
    // The states share one sprite and differ only in tint; their names must match the decimal text
    // that OnWillBecomeVisible makes from the campaign record.
    for (const auto& [state, tint] : kShieldStates) {
        StateSprite::Bundle look(state, eng::Resources::LoadSprite("sprites/hud/StatusShield"));
        look.color = tint;
        shields.AddState(look);
    }
    screen.campaignDifficultyShields = &shields;
    screen.campaignDifficulty = &AddLabel(screen.campaignButton->GetEntity().GetTransform(), "Campaign Difficulty", "",
        14, { 0.70f, 0.05f }, { 0.99f, 0.4f }, MenuLook::kShieldOn);
    screen.backButton = &korvun::game::AddButton(root, "Back", Locale::Text("Back"), { 0.14f, 0.07f }, { 220, 56 });

    // The table reads the button handles, so it has to come after the columns are built.
    const std::array<std::pair<eng::Button*, void (MenuSinglePlayer3d::*)()>, 8> actions { {
        { screen.mainGameButton.Get(), &MenuSinglePlayer3d::OnMainGame },
        { screen.speedrunButton.Get(), &MenuSinglePlayer3d::GoSpeedrun },
        { screen.campaignButton.Get(), &MenuSinglePlayer3d::GoCampaign },
        { screen.challengeButton.Get(), &MenuSinglePlayer3d::GoChallenge },
        { screen.scenariosButton.Get(), &MenuSinglePlayer3d::GoScenarios },
        { screen.tutorialButton.Get(), &MenuSinglePlayer3d::OnTutorial },
        { screen.manualButton.Get(), &MenuSinglePlayer3d::OnManual },
        { screen.resumeButton.Get(), &MenuSinglePlayer3d::GoResume },
    } };
    // The action is captured by value because the table is gone once Build returns.
    for (const auto& [button, action] : actions)
        screen.m_connections.push_back(button->onClick.Connect([&screen, action] { (screen.*action)(); }));
    screen.m_connections.push_back(screen.backButton->onClick.Connect([&screen] {
        if (DoRUV* menus = screen.doRUV.Get()) menus->GoBackwardWithSound();
    }));
    rect.GetEntity().SetActive(false);
    return screen;
}

void MenuSinglePlayer3d::OnWillBecomeVisible(MenuScreen*, bool)
{
    // Runs going forward and going back, so a campaign left by backing out does not stay active
    // for the other game modes.
    if (DoRUV* root = doRUV.Get()) root->activeCampaign = nullptr;
    const int32_t best = settings().progress.highestDifficultyCampaign;
    // A record of -1 selects the state "-1" and leaves the label empty; 2 selects the state "2"
    // and shows that difficulty's name.
    if (StateSprite* shields = campaignDifficultyShields.Get()) shields->SwitchState(std::to_string(best));
    if (eng::Label* record = campaignDifficulty.Get())
        record->SetText(best < 0 ? "" : Locale::Text(Difficulty::ByName(best)));
    // Checked at each showing, since a quick save may have appeared or gone since the last one.
    if (eng::Button* resume = resumeButton.Get())
        resume->GetEntity().SetActive(quickSave && App::HasSavedGame(Constants::QuickSaveFilename));
}

// Common way forward for the buttons: a missing target is logged under the name in `what` and the
// player stays here.
void MenuSinglePlayer3d::GoTo(MenuScreen* next, const char* what)
{
    DoRUV* root = doRUV.Get();
    if (root == nullptr) return;
    if (next == nullptr) {
        Log::Warning("The single-player screen has no {0} screen in this build", what);
        return;
    }
    root->GoForwardWithSound(*next);
}

void MenuSinglePlayer3d::OnMainGame()
{
    DoRUV* root = doRUV.Get();
    if (root == nullptr) return;
    root->activeCampaign = nullptr;
    // A new description each time, so choices from an earlier visit, such as the speed-run flag,
    // are not carried over.
    root->launcher = std::make_shared<LaunchData>(Launcher::FloodPlains());
    GoTo(mapSelect.Get(), "map select");
}

void MenuSinglePlayer3d::GoSpeedrun()
{
    OnMainGame();
    // Set after OnMainGame, which replaces the launch description; a flag set before it would be
    // lost with the old one.
    if (DoRUV* root = doRUV.Get(); root != nullptr && root->launcher) root->launcher->isSpeedrun = true;
}

// Passes through fixed stages: load the campaign, work out whether campaigns are unlocked, then
// either explain the lock, start directly or ask for a first confirmation.
void MenuSinglePlayer3d::GoCampaign()
{
    DoRUV* root = doRUV.Get();
    if (root == nullptr) return;
    GameSettings& stored = settings();
    MenuPlay::ShowRightToLeftCampaignNotice(*this);
    const std::string file(Constants::CampaignFilename);
    if (!root->activeCampaign) root->activeCampaign = Campaign::LoadFromSave(file);
    // A save that exists but gave no campaign could not be read. The error is shown and the flow
    // goes on, so StartCampaign may then create a new campaign.
    if (!root->activeCampaign && Campaign::HasSavedGame(file)) {
        Log::Error("Campaign corruption when entering campaign flow");
        root->ShowCampaignCorruptionError(false);
    }
    // Once true, the unlock is stored and these checks are skipped on later visits.
    if (!stored.campaignUnlocked) {
        // A damaged save still counts: its player had a campaign before.
        stored.campaignUnlocked = stored.firstTimeCampaign || Campaign::HasSavedGame(file) || root->activeCampaign;
        if (!stored.campaignUnlocked) {
            const auto maps = Launcher::All();
            // One map finished on any difficulty is enough: the lowest completed difficulty is 0,
            // and a negative value means none.
            stored.campaignUnlocked = std::any_of(maps.begin(), maps.end(),
                [](const Launcher* map) { return map->highestCompletedDifficultyAnySimulation() >= 0; });
        }
        SaveSettings();
    }
    if (!stored.campaignUnlocked) {
        MenuPopup::Show(PopupRoot(*this), Locale::Text("Campaign"),
            Locale::Text("This is a large-scale, sophisticated operation across multiple regions. Complete a Main Game "
                         "map on any difficulty to proceed."),
            Locale::Text("Back"), "", nullptr, nullptr);
        return;
    }
    // The introduction is skipped for a loaded campaign and for a player who has already confirmed
    // it once.
    if (root->activeCampaign || stored.firstTimeCampaign) {
        StartCampaign();
        return;
    }
    // The popup can outlast this screen, so its callback holds a handle and does nothing when the
    // screen is gone. Confirming is saved before the start, so the question is not asked again.
    MenuPopup::Show(PopupRoot(*this), Locale::Text("Create Campaign"),
        Locale::Text("This is a large-scale, sophisticated operation across multiple regions. Good Luck!"),
        Locale::Text("Back"), Locale::Text("Continue"), nullptr,
        [self = eng::Handle<MenuSinglePlayer3d>(this)](MenuPopup&) {
            MenuSinglePlayer3d* screen = self.Get();
            if (screen == nullptr) return;
            screen->settings().firstTimeCampaign = true;
            screen->SaveSettings();
            screen->StartCampaign();
        });
}

// Picks the screen that continues a running campaign or names a new one. In both cases the launch
// description is given the same campaign object as the root, so later screens work on one shared
// campaign.
void MenuSinglePlayer3d::StartCampaign()
{
    DoRUV* root = doRUV.Get();
    if (root == nullptr) return;
    root->launcher = std::make_shared<LaunchData>(Launcher::FloodPlains());
    MenuScreen* next = nullptr;
    if (const std::shared_ptr<Campaign>& running = root->activeCampaign) {
        // A campaign with a saved game or a completed gauntlet goes to the load screen if the root
        // has one; otherwise the root chooses the screen.
        if (running->CampaignHasSaveOrCompletedGauntlet() && root->exitScreens.loadCampaign)
            next = root->exitScreens.loadCampaign.Get();
        else
            next = root->CampaignScreen(*running, false);
        root->launcher->campaign = running;
    } else {
        // The new campaign takes its starting difficulty from the launch description, which
        // therefore has to be created first.
        root->activeCampaign
            = std::make_shared<Campaign>(std::string(Constants::CampaignFilename), root->launcher->difficulty);
        // The naming and the difficulty that follow are the new campaign's.
        root->launcher->campaign = root->activeCampaign;
        next = operationName.Get();
        // Makes the naming screen a stop when going back, in case it was marked to be skipped.
        if (next != nullptr) next->ignoredByBackButton = false;
    }
    GoTo(next, "campaign");
}

void MenuSinglePlayer3d::GoChallenge()
{
    DoRUV* root = doRUV.Get();
    if (root == nullptr) return;
    root->activeCampaign = nullptr;
    // The selection shows the week's two challenges: without them it would stand empty.
    if (!root->challengeManager) return GoTo(challengeSelect.Get(), "weekly challenge");
    // The click answers the press at once; the move in OnChallengeCreated comes later and is
    // silent.
    korvun::engine::SoundController::Click();
    // Drops the listeners of an earlier press still waiting for its answer, so one answer does not
    // open the selection twice.
    UnsubscribeChallengeManagerCallbacks();
    // Both listeners are in place before the request, so an answer that arrives during the call is
    // still caught.
    m_challengeCreated = root->challengeManager->onChallengeDataCreated.Connect([this] { OnChallengeCreated(); });
    // On failure the waiting simply ends and the player stays on this screen.
    m_challengeFailed = root->challengeManager->onChallengeDataRetrievalFailed.Connect(
        [this] { UnsubscribeChallengeManagerCallbacks(); });
    root->challengeManager->GetLatestChallengeData(GetEntity().GetScene().GetEngine(), 0);
}

void MenuSinglePlayer3d::OnChallengeCreated()
{
    // The listeners serve one request only; data created later for another reason must not pull
    // the player to the challenge screen.
    UnsubscribeChallengeManagerCallbacks();
    DoRUV* root = doRUV.Get();
    if (root == nullptr) return;
    if (root->challengeManager) root->challengeManager->DismissChallengeNotification();
    if (MenuScreen* next = challengeSelect.Get())
        root->GoForward(*next);
    else
        Log::Warning("The single-player screen has no weekly challenge screen in this build");
}

// Ends both listeners together, since success and failure each settle the request. It also runs
// before the first subscription, when neither is connected yet.
void MenuSinglePlayer3d::UnsubscribeChallengeManagerCallbacks()
{
    m_challengeCreated.Disconnect();
    m_challengeFailed.Disconnect();
}

void MenuSinglePlayer3d::GoScenarios()
{
    GoTo(scenarios.Get(), "scenarios");
}

void MenuSinglePlayer3d::OnTutorial()
{
    GoTo(tutorials.Get(), "tutorial");
}

void MenuSinglePlayer3d::OnManual()
{
    GoTo(manual.Get(), "manual");
}

void MenuSinglePlayer3d::GoResume()
{
    // Loading belongs to the quick-save screen; without one nothing happens, and
    // OnWillBecomeVisible hides the button in that case.
    if (MenuPlay* play = quickSave.Get()) play->GoLoadGame();
}

} // namespace korvun::game
