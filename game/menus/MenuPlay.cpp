/*
 * Builds the play screen's column of buttons and turns presses into launches: the choices are
 * gathered on the root's `launcher` and `activeCampaign`, then the next screen is opened. Single
 * games, the weekly challenge and scenarios first pass the quick-save check, which goes on at
 * once, deletes the old save or resumes it; the campaign skips that check and continues from its
 * own file. Resuming reads the quick save twice: once to check it and learn its scenario, once to
 * make the launch the preloader starts. Answers that may come later reach the screen through a
 * handle and do nothing once it is gone.
 */
#include "game/menus/MenuPlay.h"

#include "game/menus/ChallengeBadges.h"
#include "game/menus/ChallengeWidgets.h"
#include "game/menus/DoRUV2d.h"
#include "game/menus/MenuWidgets.h"
#include "game/windows/SavedScenario.h"

#include "game/app/settings/CloudSettings.h"
#include "game/app/settings/GameSettings.h"
#include "game/app/shell/Analytics.h"
#include "game/app/shell/App.h"
#include "game/app/shell/LaunchData.h"
#include "game/app/tables/Constants.h"
#include "game/app/tables/Difficulty.h"
#include "game/app/tables/Launcher.h"
#include "game/app/tables/Partner.h"
#include "game/app/tables/Staff.h"
#include "game/campaign/launch/ChallengeManager.h"
#include "game/windows/MenuPopup.h"
#include "game/windows/ScenarioLaunch.h"

#include "customscenarios/Scenario.h"
#include "foundation/core/Log.h"
#include "foundation/data/LoadContext.h"
#include "foundation/data/Locale.h"
#include "foundation/data/SaveMeta.h"
#include "foundation/geometry/SoundController.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Scene.h"
#include "eng/io/Files.h"
#include "eng/res/Resources.h"
#include "eng/ui/Button.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"
#include "eng/ui/UiRect.h"

#include <array>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

namespace korvun::game {

using com::korvunworks::foundation::Scenario;
using korvun::engine::Locale;
using korvun::engine::Log;
using korvun::engine::SaveMeta;
using korvun::engine::SoundController;

namespace {

// Null when the screen has no root; callers hand that on to the popup unchanged.
eng::Transform* PopupRoot(const MenuScreen& screen)
{
    DoRUV* root = screen.doRUV.Get();
    return root != nullptr ? &root->GetTransform() : nullptr;
}

void ShowError(const MenuScreen& screen, const std::string& text)
{
    MenuPopup::Show(PopupRoot(screen), Locale::Text("Error"), text, Locale::Text("OK"), "", nullptr, nullptr);
}

} // namespace

// Widgets come first, then the component that holds their handles, then the button handlers, which
// capture that component by reference. The screens it leads to, such as `mapSelect` and
// `preloader`, are not set here, so the handlers look them up when pressed.
MenuPlay& MenuPlay::Build(eng::Transform& canvas)
{
    eng::UiRect& rect = AddRect(canvas, "Play Screen", { 0, 0 }, { 1, 1 });
    // The root's background shows through: it tells which part of the game the player is entering.
    eng::Color veil = MenuLook::kPanel;
    veil.a = kBackdropAlpha;
    AddPanel(rect.GetTransform(), "Backdrop", { 0, 0 }, { 1, 1 }, veil);
    AddLabel(rect.GetTransform(), "Title", "<b>Play</b>", 64, { 0.1f, 0.76f }, { 0.9f, 0.88f }, MenuLook::kTitle);
    MenuPlay& screen = rect.GetEntity().Add<MenuPlay>();
    screen.rectTransform = &rect;
    // One column: a new game, the campaign, the weekly challenge, the scenarios, then resuming.
    int row = 0;
    // The buttons share one anchor and are moved down by whole steps, so the order of the calls is
    // the order on the screen. `row` is raised after use: "New Game" sits at offset 0, "Resume"
    // four steps down, and `row` is left at 5 for Back.
    const auto column = [&](const std::string& name) -> eng::Button& {
        eng::Button& button = AddButton(rect.GetTransform(), name, name, { 0.5f, 0.66f }, { 300, 64 });
        button.GetEntity().Get<eng::UiRect>()->SetAnchoredPosition(
            { 0, -MenuLook::kButtonStep * static_cast<float>(row++) });
        return button;
    };
    screen.playButton = &column("New Game");
    screen.campaign = &column("Campaign");
    screen.challengeButton = &column("Weekly Challenge");
    screen.scenariosButton = &column("Scenarios");
    screen.resumeButton = &column("Resume");
    // The badge of challenges the player has not opened this week.
    eng::Image& badge = ChallengeBadges::Add(screen.challengeButton->GetEntity().GetTransform(), "New Challenges",
        { 1, 1 }, { 1, 1 }, ChallengeBadges::kNewChallenges, { 30, 30 });
    auto& notice = screen.challengeButton->GetEntity().Add<ChallengeNotificationIcon>();
    notice.iconParent = &badge.GetEntity();
    badge.GetEntity().SetActive(false);
    screen.campaignDifficulty = &AddLabel(screen.campaign->GetEntity().GetTransform(), "Campaign Difficulty", "", 14,
        { 0.74f, 0.05f }, { 0.99f, 0.4f }, MenuLook::kShieldOn);
    // Back closes the column from the same anchor, so no screen shape can push it under Resume.
    screen.backButton = &AddButton(rect.GetTransform(), "Back", "Back", { 0.5f, 0.66f }, { 200, 56 });
    // With five buttons above, Back lands five steps and 12 units below the shared anchor. A sixth
    // `column` call moves it down by itself, as long as it stands before this line.
    screen.backButton->GetEntity().Get<eng::UiRect>()->SetAnchoredPosition(
        { 0, -MenuLook::kButtonStep * static_cast<float>(row) - kBackGap });
    screen.m_play = screen.playButton->onClick.Connect([&screen] { screen.GoPlay(); });
    screen.m_campaign = screen.campaign->onClick.Connect([&screen] { screen.GoCampaign(); });
    screen.m_challenge = screen.challengeButton->onClick.Connect([&screen] { screen.GoChallenge(); });
    screen.m_scenarios = screen.scenariosButton->onClick.Connect([&screen] { screen.GoScenarios(); });
    screen.m_resume = screen.resumeButton->onClick.Connect([&screen] { screen.GoLoadGame(); });
    screen.m_back = screen.backButton->onClick.Connect([&screen] {
        if (DoRUV* root = screen.doRUV.Get()) root->GoBackwardWithSound();
    });
    rect.GetEntity().SetActive(false);
    return screen;
}

void MenuPlay::ReloadGUI()
{
    // A win recorded in either place is enough, so the buttons are bright as soon as one of the
    // two counters is above zero.
    const bool hasWon = settings().numberWins > 0 || Launcher::Statistics().games_won > 0;
    const float alpha = hasWon ? 1.0f : kDimmedAlpha;
    for (eng::Button* button : { campaign.Get(), challengeButton.Get(), scenariosButton.Get() }) {
        if (button == nullptr) continue;
        // Only the alpha changes, and only where the button's graphic is an image; the button
        // keeps reacting to presses.
        if (auto* image = dynamic_cast<eng::Image*>(button->targetGraphic.Get())) image->color.a = alpha;
    }
    if (eng::Label* record = campaignDifficulty.Get()) {
        // A negative value means no campaign has been won yet. Zero is a real difficulty and shows
        // its name.
        const int32_t best = settings().progress.highestDifficultyCampaign;
        record->SetText(best < 0 ? "" : Locale::Text(Difficulty::ByName(best)));
    }
}

// The direction is ignored, so coming back from a later screen also drops what was set up there.
void MenuPlay::OnWillBecomeVisible(MenuScreen*, bool)
{
    ReloadGUI();
    DropTheLastSetUp();
    SetRootBackground(DoRUV2d::DEFAULT_BACKGROUND_INDEX);
}

// Clears what the launch points to but keeps the launch description itself, with its difficulty.
// The campaign is dropped from memory only: its file stays, and GoCampaign reads it again.
void MenuPlay::DropTheLastSetUp()
{
    DoRUV* root = doRUV.Get();
    if (root == nullptr) return;
    if (root->launcher) {
        root->launcher->scenario = nullptr;
        root->launcher->campaign = nullptr;
        root->launcher->challenge = nullptr;
    }
    root->activeCampaign = nullptr;
}

void MenuPlay::OnDidBecomeVisible(MenuScreen*, bool)
{
    GameSettings& stored = settings();
    // A first true bit of 0 or more means at least one tutorial mode was completed, which rules
    // the question out just as an earlier asking does.
    if (!offersTutorial || stored.askedToPlayTutorial || stored.progress.completedTutorialModes.FirstTrueBit() >= 0)
        return;
    // Marked and saved before the popup opens, so a player who quits while it is showing is not
    // asked again.
    stored.askedToPlayTutorial = true;
    SaveSettings();
    if (DoRUV* root = doRUV.Get()) root->PopupPlayerStruggles();
}

// A null `next` is an ordinary case here and leads to the popup. `what` must already be
// translated, as it is put into the sentence as it stands: "The campaign" gives "The campaign will
// be available in a future update." Without a root neither happens.
void MenuPlay::GoForwardOrComingSoon(MenuScreen* next, const std::string& what)
{
    DoRUV* root = doRUV.Get();
    if (root == nullptr) return;
    if (next != nullptr) {
        root->GoForwardWithSound(*next);
        return;
    }
    comingSoonPopup = MenuPopup::Show(PopupRoot(*this), Locale::Text("Coming Soon"),
        Locale::Text("{0} will be available in a future update.", what), Locale::Text("OK"), "", nullptr, nullptr);
}

// There are three ways on: a campaign in memory or on file goes to LaunchCampaign; no file starts
// a fresh one at the naming screen; a file that cannot be loaded reports the damage and then
// starts a fresh one too. The launch description is replaced first, because the fresh campaign
// takes its difficulty from it.
void MenuPlay::GoCampaign()
{
    SoundController::Click();
    DoRUV* root = doRUV.Get();
    if (root == nullptr) return;
    ShowRightToLeftCampaignNotice(*this);
    root->launcher = std::make_shared<LaunchData>(Launcher::FloodPlains());
    SetRootBackground(DoRUV2d::CAMPAIGN_BACKGROUND_INDEX);
    const bool quicksave = HasCampaignQuickSave();
    if (!root->activeCampaign) root->activeCampaign = Campaign::LoadFromSave(std::string(Constants::CampaignFilename));
    if (!root->activeCampaign) {
        // Loading gave nothing although a file exists, so this is a damaged save and not a first
        // campaign.
        if (App::HasSavedGame(Constants::CampaignFilename)) root->ShowCampaignCorruptionError(false);
        auto fresh = std::make_shared<Campaign>(std::string(Constants::CampaignFilename), root->launcher->difficulty);
        root->activeCampaign = std::move(fresh);
        // The naming and the difficulty that follow are the new campaign's.
        root->launcher->campaign = root->activeCampaign;
        if (MenuScreen* name = pickName.Get()) name->ignoredByBackButton = false;
        GoForwardOrComingSoon(pickName.Get(), Locale::Text("The campaign"));
        return;
    }
    LaunchCampaign(quicksave);
}

void MenuPlay::ShowRightToLeftCampaignNotice(const MenuScreen& host)
{
    GameSettings& stored = host.settings();
    const korvun::engine::Language& language = Locale::CurrentLanguage();
    // The flag is set only once the notice is really shown, so a player who switches to a
    // right-to-left language later still gets it. One flag serves all such languages: told in one,
    // the player is not told again in another.
    if (stored.campaignShownR2LPopup || !language.rightToLeft) return;
    // The campaign's texts are not translated into the right-to-left languages yet; the player is told once and
    // the campaign opens behind the notice.
    stored.campaignShownR2LPopup = true;
    host.SaveSettings();
    MenuPopup::Show(PopupRoot(host), Locale::Text(language.localizedname),
        Locale::Text("Sorry - we haven't translated this yet."), Locale::Text("Continue anyway"), "", nullptr, nullptr);
}

bool MenuPlay::HasCampaignQuickSave()
{
    return App::HasSavedGame(Constants::QuickSaveCampaignFilename);
}

MenuScreen* MenuPlay::CampaignScreen(const Campaign& running, bool quicksave) const
{
    const DoRUV* root = doRUV.Get();
    return root != nullptr ? root->CampaignScreen(running, quicksave) : nullptr;
}

// Needs the root's `activeCampaign` to be set beforehand, as GoCampaign does; otherwise it logs
// and the player stays on this screen.
void MenuPlay::LaunchCampaign(bool quicksave)
{
    DoRUV* root = doRUV.Get();
    if (root == nullptr || !root->activeCampaign) {
        Log::Error("Tried to lauch a campaign with a null campaign");
        return;
    }
    GoForwardOrComingSoon(CampaignScreen(*root->activeCampaign, quicksave), Locale::Text("The campaign"));
}

void MenuPlay::GoChallenge()
{
    SoundController::Click();
    SetRootBackground(DoRUV2d::CHALLENGE_BACKGROUND_INDEX);
    NewGameOverQuickSave(&MenuPlay::StartChallengeUX);
}

void MenuPlay::StartChallengeUX()
{
    DoRUV* root = doRUV.Get();
    if (root == nullptr || !root->challengeManager) {
        OnChallengeRetrievalFailed();
        return;
    }
    // Pressing again before an answer came would otherwise leave the callbacks of two requests
    // connected.
    UnsubscribeChallengeManagerCallbacks();
    // Both outcomes are connected before the request goes out, so an answer given during the call
    // itself is heard as well.
    m_challengeCreated = root->challengeManager->onChallengeDataCreated.Connect([this] { OnChallengeCreated(); });
    m_challengeFailed
        = root->challengeManager->onChallengeDataRetrievalFailed.Connect([this] { OnChallengeRetrievalFailed(); });
    root->challengeManager->GetLatestChallengeData(GetEntity().GetScene().GetEngine(), 0);
}

void MenuPlay::UnsubscribeChallengeManagerCallbacks()
{
    m_challengeCreated.Disconnect();
    m_challengeFailed.Disconnect();
}

void MenuPlay::OnChallengeCreated()
{
    // Disconnected first, so that challenge data created later does not move the player forward a
    // second time.
    UnsubscribeChallengeManagerCallbacks();
    if (DoRUV* root = doRUV.Get(); root != nullptr && root->challengeManager)
        root->challengeManager->DismissChallengeNotification();
    GoForwardOrComingSoon(challengeDifficultySelectScreen.Get(), Locale::Text("The weekly challenge"));
}

void MenuPlay::OnChallengeRetrievalFailed()
{
    UnsubscribeChallengeManagerCallbacks();
    // Only the log tells: the player stays on the play screen and may try again.
    Log::Error("Challenges could not be retrieved");
}

void MenuPlay::GoScenarios()
{
    NewGameOverQuickSave(&MenuPlay::GoScenariosMenu);
}

void MenuPlay::GoScenariosMenu()
{
    SetRootBackground(DoRUV2d::SCENARIOS_BACKGROUND_INDEX);
    GoForwardOrComingSoon(menuScenarios.Get(), Locale::Text("The scenarios"));
}

// The save is deleted only when the player picks "New Game", and before `onContinue` runs. From
// then on it is gone, even if the player backs out of the screens that follow.
void MenuPlay::QuickSaveCheck(
    std::string_view extension, std::function<void()> onContinue, std::function<void()> onLoad)
{
    if (!App::HasSavedGame(extension)) {
        if (onContinue) onContinue();
        return;
    }
    MenuPopup::Show(
        PopupRoot(*this), Locale::Text("Start New Game?"),
        Locale::Text("You have an existing save game. Starting a new game will overwrite your save. Would you like "
                     "to start a new game or load a previous save?"),
        Locale::Text("New Game"), Locale::Text("Load"),
        [file = std::string(extension), onContinue](MenuPopup&) {
            App::DeleteSavedGame(file);
            if (onContinue) onContinue();
        },
        [onLoad](MenuPopup&) {
            if (onLoad) onLoad();
        });
}

void MenuPlay::GoPlay()
{
    // Showing the screen already drops the old set-up, but a campaign press that ended in the
    // "Coming Soon" popup leaves its campaign on the root without the screen being shown anew.
    DropTheLastSetUp();
    NewGameOverQuickSave(&MenuPlay::GoMapSelect);
}

void MenuPlay::GoMapSelect()
{
    if (DoRUV* root = doRUV.Get(); root != nullptr && mapSelect) root->GoForwardWithSound(*mapSelect);
}

// `next` is the step that begins the new game. Choosing to load leads to GoLoadGame whichever kind
// of game was asked for, since they share the one quick save.
void MenuPlay::NewGameOverQuickSave(void (MenuPlay::*next)())
{
    const eng::Handle<MenuPlay> handle(this);
    QuickSaveCheck(
        Constants::QuickSaveFilename,
        [handle, next] {
            if (MenuPlay* screen = handle.Get()) (screen->*next)();
        },
        [handle] {
            if (MenuPlay* screen = handle.Get()) screen->GoLoadGame();
        });
}

void MenuPlay::GoLoadGame()
{
    SoundController::Click();
    // Resume can be pressed with no save present, so the file is checked for here.
    if (!App::HasSavedGame(Constants::QuickSaveFilename)) {
        MenuPopup::Show(PopupRoot(*this), Locale::Text("No saved game"),
            Locale::Text("There is no saved game available for starting."), Locale::Text("OK"), "", nullptr, nullptr);
        return;
    }
    Analytics::Kibana("gameloaded");
    // The whole launch is read before anything starts, so a damaged save ends here and not inside the game.
    SaveMeta meta;
    const auto opened = App::OpenSavedGame(Constants::QuickSaveFilename, nullptr, nullptr, &meta);
    if (opened.HasError()) {
        Log::Error("Unable to load save game: {0}", opened.ErrorText());
        ShowError(*this, Locale::Text("Unable to load your saved game. The save file is corrupted."));
        return;
    }
    // Refers into the launch that `opened` holds, so it must not be used after `opened` is gone.
    korvun::engine::LoadContext& checked = *opened.GetValue()->loadContext;
    // The comparison is strict: a save of exactly V16 still counts as having no header. `meta` is
    // consulted only for newer ones; the rest load without a scenario.
    const bool hasHeader = checked.version > korvun::engine::SerializationVersion::V16;
    // Only the launch was wanted from this reading; the game reads the file again when it starts.
    checked.SeekEOF();
    checked.Dispose();
    if (!hasHeader || !meta.isScenario()) {
        LoadGame(nullptr);
        return;
    }
    // `meta` is a local, so the callback carries its own copy for the version check.
    LocateSavedScenario(PopupRoot(*this), meta,
        [handle = eng::Handle<MenuPlay>(this), meta](com::korvunworks::foundation::Error<Scenario> scenario) {
            if (MenuPlay* screen = handle.Get()) screen->OnScenarioLoadComplete(std::move(scenario), meta);
        });
}

// A failed search arrives here as well, inside `scenario`, and is handed on as it is. The game is
// loaded only if the confirmation calls back.
void MenuPlay::OnScenarioLoadComplete(com::korvunworks::foundation::Error<Scenario> scenario, const SaveMeta& meta)
{
    ConfirmSavedScenario(PopupRoot(*this), std::move(scenario), meta,
        [handle = eng::Handle<MenuPlay>(this)](std::shared_ptr<const Scenario> loaded) {
            if (MenuPlay* screen = handle.Get()) screen->LoadGame(std::move(loaded));
        });
}

// `scenario` is null for a save that was not recognised as a scenario game. The file is opened
// anew, so errors are checked again although GoLoadGame has already read it once.
void MenuPlay::LoadGame(std::shared_ptr<const Scenario> scenario)
{
    DoRUV* root = doRUV.Get();
    if (root == nullptr) return;
    const auto opened = App::OpenSavedGame(Constants::QuickSaveFilename, nullptr, std::move(scenario));
    if (opened.HasError()) {
        Log::Error("Unable to load save game: {0}", opened.ErrorText());
        ShowError(*this, Locale::Text("Unable to load your saved game. The save file is corrupted."));
        return;
    }
    // Replaces the whole launch description, and must come before going forward: the preloader
    // starts the game from it as soon as it is visible.
    root->launcher = opened.GetValue();
    if (preloader) root->GoForward(*preloader);
}

} // namespace korvun::game
