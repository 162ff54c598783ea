/*
 * Keeps the menu's screens on a stack, the home screen at the bottom and the visible one on top,
 * and tells screens when they appear and disappear. Transitions either happen at once, in
 * GoForwardImmediate, or are queued by AnimateTo and carried to their end by StepAnimations each
 * frame. Around that it prepares a game: the setup steps fill the shared launcher, and
 * StartGameWithLauncher hands it to the loader scene. Settings must be given before OnCreated
 * runs, and OnFirstFrame must have put the home screen on the stack before navigation makes sense.
 */
#include "game/menus/DoRUV.h"
#include "game/app/progress/AchievementController.h"
#include "game/app/shell/Campaign.h"
#include "game/menus/CrashReportOffer.h"
#include "game/menus/LevelLoader.h"

#include "game/app/platform/WebMessages.h"
#include "game/app/progress/UnlockManager.h"
#include "game/app/settings/ButtonEvent.h"
#include "game/app/settings/GameSettings.h"
#include "game/app/settings/PlayerSettings.h"
#include "game/app/shell/App.h"
#include "game/app/shell/ExitData.h"
#include "game/app/shell/LaunchData.h"
#include "game/app/tables/Constants.h"
#include "game/app/tables/Difficulty.h"
#include "game/app/tables/Launcher.h"
#include "game/app/tables/Partner.h"
#include "game/campaign/launch/ChallengeManager.h"
#include "game/windows/MenuPopup.h"

#include "customscenarios/Scenario.h"
#include "foundation/core/Benchmark.h"
#include "foundation/core/BuildInfo.h"
#include "foundation/core/Log.h"
#include "foundation/core/Utils.h"
#include "foundation/data/CSVContainer.h"
#include "foundation/data/LoadContext.h"
#include "foundation/data/Locale.h"
#include "foundation/data/Serializable.h"
#include "foundation/geometry/SoundController.h"
#include "platform/CrashReporter.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Fields.h"
#include "eng/core/Scene.h"
#include "eng/core/Scenes.h"
#include "eng/core/Time.h"
#include "eng/ui/PanelGroup.h"
#include "eng/ui/UiRect.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <optional>
#include <stdexcept>

namespace korvun::game {

using korvun::engine::EasingMode;
using korvun::engine::Interpolator;
using korvun::engine::InterpolatorExtensions;
using korvun::engine::Locale;
using korvun::engine::Log;
using korvun::engine::SoundController;

namespace {

std::string PathOf(const MenuScreen* screen)
{
    return korvun::Utils::GetObjectPath(screen);
}

} // namespace

DoRUV::DoRUV() = default;
DoRUV::~DoRUV() = default;

// A menu root without settings is a setup mistake, so this throws instead of returning null.
// OnCreated already calls it, so the settings have to be in place by then.
PlayerSettings& DoRUV::playerSettings() const
{
    if (m_settings == nullptr)
        throw std::logic_error(
            "The menu root '" + korvun::Utils::GetObjectPath(&GetEntity()) + "' was given no settings");
    return *m_settings;
}

GameSettings& DoRUV::settings() const
{
    return playerSettings().Get();
}

// A failed save is logged and goes no further, so the menus carry on with the settings in memory.
void DoRUV::SaveSettings(GameSettings& settings)
{
    if (auto saved = settings.Save(); saved.HasError())
        Log::Error("The settings could not be saved: {0}", saved.ErrorText());
}

DoRUV& DoRUV::Above(const eng::Component& part)
{
    if (DoRUV* root = part.GetEntity().GetInParents<DoRUV>(true)) return *root;
    throw std::logic_error("'" + korvun::Utils::GetObjectPath(&part.GetEntity()) + "' stands under no menu root");
}

void DoRUV::OnCreated()
{
    App::ApplyGenericEngineSettings();
    if (!launcher) launcher = std::make_shared<LaunchData>(Launcher::FloodPlains());
    // Must come before the ChallengeManager is made, which is built from the word lists read here.
    LoadCsvData();
    challengeManager = std::make_unique<ChallengeManager>(playerSettings(), leftWords, rightWords);
    // Back in the menus no game is running, so a crash here must not carry the keys of the last
    // one.
    ClearCrashReportMetadata();
    if (!keys) keys = GetEntity().GetScene().GetEngine().GetScenes().FindOfType<ButtonEvents>();
    if (ButtonEvents* listener = keys.Get())
        listener->RegisterKeyDown(ButtonEvent::Get(ButtonEvent::Ident::back_button),
            ButtonEvents::ButtonCallback::Of(*this, &DoRUV::OnBackButton));
}

void DoRUV::OnDestroyed()
{
    if (challengeManager) challengeManager->OnDestroy();
    // The callback is built from the same object and method as in OnCreated, so that it matches
    // the one registered there.
    if (ButtonEvents* listener = keys.Get())
        listener->Remove(ButtonEvents::ButtonCallback::Of(*this, &DoRUV::OnBackButton));
}

void DoRUV::OnFirstFrame()
{
    ComputeAnimationPositions();
    MenuScreen* home = homeScreen.Get();
    // Without a home screen the start ends here: no exit records, no crash report offer, no music
    // and no news.
    if (home == nullptr) {
        Log::Error("The menu root '{0}' has no home screen", korvun::Utils::GetObjectPath(&GetEntity()));
        return;
    }
    home->GetEntity().SetActive(true);
    stack.clear();
    stack.emplace_back(home);
    Place(*home, center);
    SetPanel(*home, 1);
    // Marked by hand because InitializeIfNeeded would move the screen to its spawn position and
    // make it transparent, while home has to stand at the centre, fully visible, from the first
    // frame.
    home->isInitialized = true;
    home->isOpen = true;
    home->WillShowFirstTime();
    home->OnWillBecomeVisible(nullptr, true);
    home->OnDidBecomeVisible(nullptr, true);
    // Handled only once home is on the stack and has heard its callbacks, so that a record that
    // opens another screen has something to go forward from.
    HandleExitRecords();
    CrashReportOffer::OfferWaitingReport(GetEntity().GetScene().GetEngine(), &GetTransform());
    SoundController::sharedInstance().PlayMusic(menuMusic, kMenuMusicFade);
    // The game service's news, once per start of the menus; offline it fails at once and nothing shows.
    DownloadComms::sharedInstance().BeginDownload(&GetEntity().GetScene().GetEngine(), 0);
}

// Does nothing in this class. HandleExitRecords calls it once, before the first pass, so a change
// made to the list counts for both passes.
void DoRUV::PrepareExitRecords(std::vector<ExitData>&) const { }

void DoRUV::HandleExitRecords()
{
    std::vector<ExitData> records = ExitData::TakeAll();
    if (records.empty()) return;
    PrepareExitRecords(records);
    // Goes through the whole list without popups first, then again with them. Records A and B are
    // handled as A, B, then A, B with popups; a false from HandleExitData ends both passes, so a
    // false for B in the first pass means no popups at all.
    for (const bool showPopups : { false, true })
        for (const ExitData& record : records) {
            Log::Info("DoRUV detected ExitData. Will execute it now.");
            if (!HandleExitData(record, showPopups)) return;
        }
}

void DoRUV::OnFrame()
{
    StepAnimations(eng::Time::deltaTime());
}

// Null means either an empty stack or an entry whose screen is gone, so callers have to check it.
MenuScreen* DoRUV::Top() const
{
    return stack.empty() ? nullptr : stack.back().Get();
}

// Runs from the bottom of the stack to the top and keeps null entries, so that positions match
// those in the stack.
std::vector<MenuScreen*> DoRUV::Screens() const
{
    std::vector<MenuScreen*> screens;
    for (const eng::Handle<MenuScreen>& screen : stack)
        screens.push_back(screen.Get());
    return screens;
}

// Remembers the canvas size so that StepAnimations calls this again only after a change. The five
// positions coincide here, so with these values an animation fades a screen without sliding it.
void DoRUV::ComputeAnimationPositions()
{
    m_last_size = CanvasSize();
    center = right = left = top = bottom = {};
}

eng::Vector2 DoRUV::CanvasSize() const
{
    return fullScreen ? fullScreen->Size() : eng::Vector2 {};
}

// The place a screen comes in from when going forward. HidePosition gives the opposite side: a
// screen whose origin is Right comes in from the right and goes out to the left. Center stays in
// place in both, and an unknown origin falls back to the right in both.
eng::Vector2 DoRUV::SpawnPosition(const MenuScreen& screen) const
{
    switch (screen.origin) {
    case MenuScreen::Direction::Top:
        return top;
    case MenuScreen::Direction::Right:
        return right;
    case MenuScreen::Direction::Bottom:
        return bottom;
    case MenuScreen::Direction::Left:
        return left;
    case MenuScreen::Direction::Center:
        return center;
    }
    Log::Warning("Menu spawn position not known for '{0}'", static_cast<int>(screen.origin));
    return right;
}

eng::Vector2 DoRUV::HidePosition(const MenuScreen& screen) const
{
    switch (screen.origin) {
    case MenuScreen::Direction::Top:
        return bottom;
    case MenuScreen::Direction::Right:
        return left;
    case MenuScreen::Direction::Bottom:
        return top;
    case MenuScreen::Direction::Left:
        return right;
    case MenuScreen::Direction::Center:
        return center;
    }
    Log::Warning("Menu hide position not known for '{0}'", static_cast<int>(screen.origin));
    return right;
}

void DoRUV::SetPanel(MenuScreen& screen, float alpha) const
{
    // A screen never shown has not taken its panel group yet: the first fade gives it one.
    if (!screen.canvasGroup) screen.canvasGroup = &screen.GetEntity().Add<eng::PanelGroup>();
    screen.canvasGroup->alpha = alpha;
}

// Unlike SetPanel, this adds no panel group: a screen that has none yet is left as it is.
void DoRUV::SetInteractive(MenuScreen& screen, bool interactive)
{
    if (eng::PanelGroup* group = screen.canvasGroup.Get()) {
        group->interactable = interactive;
        group->blocksPointer = interactive;
    }
}

// A screen without a panel group counts as fully visible, so a fade of it starts at 1.
float DoRUV::PanelAlpha(const MenuScreen& screen) const
{
    const eng::PanelGroup* group = screen.canvasGroup.Get();
    return group != nullptr ? group->alpha : 1.0f;
}

void DoRUV::Place(MenuScreen& screen, eng::Vector2 position) const
{
    if (eng::UiRect* rect = screen.rectTransform.Get()) rect->SetAnchoredPosition(position);
}

eng::Vector2 DoRUV::PositionOf(const MenuScreen& screen) const
{
    const eng::UiRect* rect = screen.rectTransform.Get();
    return rect != nullptr ? rect->AnchoredPosition() : center;
}

// Gives a screen its starting state once, so that its first animation begins transparent and off
// to the correct side. Going forward it waits at its spawn side; reached by going back, it waits
// at the hide side, as if it had been left there earlier. The flag is set before
// WillShowFirstTime, so a nested call from there returns at once.
void DoRUV::InitializeIfNeeded(MenuScreen& screen, bool goingForward)
{
    if (screen.isInitialized) return;
    screen.isInitialized = true;
    Place(screen, goingForward ? SpawnPosition(screen) : HidePosition(screen));
    SetPanel(screen, 0);
    screen.WillShowFirstTime();
}

// Keeps at most one animation per screen. A new one starts from the present alpha and position, so
// a fade in that is turned round at 0.4 runs from 0.4 down to 0 without a jump. The animation it
// replaces is dropped, and its closing OnDidBecomeVisible or OnDidBecomeHidden is not called.
void DoRUV::AnimateTo(MenuScreen& screen, MenuScreen* other, bool forward, float alpha, eng::Vector2 position)
{
    const auto running = std::find_if(animations.begin(), animations.end(),
        [&](const ScreenAnimation& animation) { return animation.screen.Get() == &screen; });
    if (running != animations.end()) {
        Log::Info("Screen '{0}' has an animation already. Removing it.", PathOf(&screen));
        animations.erase(running);
    }
    animations.push_back({ &screen, other, forward,
        Interpolator<float>(PanelAlpha(screen), alpha, kAnimationSpeed, EasingMode::Linear, false, 0),
        Interpolator<eng::Vector2>(PositionOf(screen), position, kAnimationSpeed, EasingMode::Linear, false, 0) });
}

void DoRUV::StepAnimations(float dt)
{
    if (CanvasSize() != m_last_size) ComputeAnimationPositions();
    // Counts down because a finished entry is overwritten by the last one. With three entries,
    // when entry 0 ends, entry 2 moves into its slot, and that one has already been stepped this
    // frame.
    for (size_t i = animations.size(); i-- > 0;) {
        ScreenAnimation& animation = animations[i];
        MenuScreen* screen = animation.screen.Get();
        // The screen was destroyed in the meantime, so its animation is dropped and nobody is
        // told.
        if (screen == nullptr) {
            animations[i] = std::move(animations.back());
            animations.pop_back();
            continue;
        }
        const bool faded = InterpolatorExtensions::Interpolate(animation.alpha, dt);
        if (faded) SetPanel(*screen, animation.alpha.current);
        const bool moved = InterpolatorExtensions::Interpolate(animation.position, dt);
        if (moved) Place(*screen, animation.position.current);
        // An animation ends in the first frame in which neither value changes, so the closing
        // callback comes after the last value has been applied.
        if (faded || moved) continue;
        // Copied out because the slot is overwritten next. The entry is removed before the
        // callbacks run, so a screen may start a new animation from inside them.
        MenuScreen* other = animation.other.Get();
        const bool forward = animation.forward;
        animations[i] = std::move(animations.back());
        animations.pop_back();
        // The alpha reached decides what the animation was: at 0 the screen was leaving and is
        // switched off after its callback, otherwise it was arriving.
        if (PanelAlpha(*screen) <= 0) {
            screen->OnDidBecomeHidden(other, forward);
            screen->GetEntity().SetActive(false);
        } else {
            screen->OnDidBecomeVisible(other, forward);
        }
    }
}

void DoRUV::GoForward(MenuScreen&) { }

// Asks for a redirect once only: the screen it leads to is not asked in turn. Current may be null,
// when the stack is empty.
MenuScreen& DoRUV::Redirected(MenuScreen& requested, MenuScreen* current)
{
    MenuScreen* redirect = requested.GetRedirect(true, current);
    if (redirect == nullptr || redirect == &requested) return requested;
    Log::Info("Going forward to {0} instead of {1}", PathOf(redirect), PathOf(&requested));
    return *redirect;
}

void DoRUV::GoForwardWithSound(MenuScreen& next)
{
    SoundController::Click();
    GoForward(next);
}

// Shows a screen without animation, with the same four callbacks as an animated change. The
// redirect is settled first, so a redirect back to the visible screen changes nothing. Previous is
// null on an empty stack, and its callbacks are then left out.
void DoRUV::GoForwardImmediate(MenuScreen& requested)
{
    MenuScreen* previous = Top();
    MenuScreen* next = &Redirected(requested, previous);
    if (next == previous) {
        Log::Warning("Not showing screen '{0}', it is already visible.", PathOf(next));
        return;
    }
    InitializeIfNeeded(*next, true);
    if (previous != nullptr) previous->OnWillBecomeHidden(next, true);
    stack.emplace_back(next);
    next->GetEntity().SetActive(true);
    next->OnWillBecomeVisible(previous, true);
    if (previous != nullptr) {
        // Here the old screen is already inactive when it hears OnDidBecomeHidden; in
        // StepAnimations it is still active at that point.
        previous->GetEntity().SetActive(false);
        previous->OnDidBecomeHidden(next, true);
        previous->isOpen = false;
    }
    next->isOpen = true;
    // Overrides the spawn position and zero alpha that InitializeIfNeeded gives a screen on its
    // first showing.
    Place(*next, center);
    SetPanel(*next, 1);
    next->OnDidBecomeVisible(previous, true);
}

void DoRUV::GoBackward() { }

// Takes screens marked ignoredByBackButton off the top, but never the bottom entry. They are not
// animated out, so each is put back at its spawn position, ready to come in again from there.
void DoRUV::PopIgnoredByBack()
{
    while (stack.size() > 1) {
        MenuScreen* skipped = Top();
        if (skipped == nullptr || !skipped->ignoredByBackButton) break;
        const auto below = std::prev(stack.end(), 2);
        Log::Info("Ignoring {0} for back button, moving to {1} instead.", PathOf(skipped), PathOf(below->Get()));
        Place(*skipped, SpawnPosition(*skipped));
        stack.pop_back();
    }
}

// Takes the top screen off and finds the one to return to. With home, A and B on the stack, and A
// ignored by back, current is B, previous is home, and only home stays. When CanGoBack refuses,
// the stack and both outputs are untouched; a false at the end comes after the stack has been
// popped.
bool DoRUV::PopForBack(MenuScreen*& current, MenuScreen*& previous)
{
    if (!CanGoBack()) {
        Log::Warning("Can't go further back. There's only one screen in the stack left.");
        return false;
    }
    current = Top();
    stack.pop_back();
    PopIgnoredByBack();
    previous = Top();
    return current != nullptr && previous != nullptr;
}

// The test of allowBack stands here, before the sound, so a screen that forbids going back gives
// no click either.
void DoRUV::GoBackwardWithSound()
{
    MenuScreen* current = Top();
    if (current == nullptr || !current->allowBack) return;
    SoundController::Clack();
    GoBackward();
}

// Goes back to the bottom screen in one step. With home, A, B and C on the stack, A and B are
// removed and C is put back on home, so GoBackward sees C leaving directly for home. A and B get
// no callbacks, only their spawn position.
void DoRUV::GoBackToRoot()
{
    MenuScreen* kept = Top();
    if (!CanGoBack() || kept == nullptr || !kept->allowBack) return;
    stack.pop_back();
    while (stack.size() > 1) {
        if (MenuScreen* screen = Top()) Place(*screen, SpawnPosition(*screen));
        stack.pop_back();
    }
    stack.emplace_back(kept);
    GoBackward();
}

// Cuts the stack down to root without animation. Home, browser, A and B with root browser leave
// home and browser; a root that is not on the stack is added above the bottom screen. Only the top
// screen is told that it is hidden, with the bottom screen named as the one that follows.
void DoRUV::UnravelStack(MenuScreen* root)
{
    if (!CanGoBack()) return;
    MenuScreen* first = stack.front().Get();
    if (MenuScreen* leaving = Top()) {
        leaving->OnWillBecomeHidden(first, false);
        leaving->GetEntity().SetActive(false);
        leaving->OnDidBecomeHidden(first, false);
    }
    while (stack.size() > 1 && Top() != root)
        stack.pop_back();
    if (root != nullptr && Top() != root) stack.emplace_back(root);
}

// Changes the history only: the screen is neither switched off nor told. Every entry of it goes,
// should it be on the stack more than once.
void DoRUV::RemoveFromHistory(MenuScreen& screen)
{
    if (!CanGoBack()) return;
    stack.remove_if([&](const eng::Handle<MenuScreen>& entry) { return entry.Get() == &screen; });
}

bool DoRUV::OnBackButton(const ButtonEvents::Key&)
{
    return false;
}

void DoRUV::LoadCsvData()
{
    const korvun::engine::Benchmark stopwatch("Loading CSV data.");
    ChallengeManager::OperationWords words = ChallengeManager::ReadOperationWords();
    leftWords = std::move(words.left);
    rightWords = std::move(words.right);
}

AchievementController& DoRUV::achievements()
{
    // Made at first use, since it needs the settings. The banner comes first because the
    // controller is built from it.
    if (!m_achievements) {
        m_achievementBanner = std::make_unique<StateOnlyAchievementBanner>();
        m_achievements = std::make_unique<AchievementController>(settings(), nullptr, *m_achievementBanner);
        m_achievements->SetInMainMenu(true);
    }
    return *m_achievements;
}

void DoRUV::ShowCampaignCorruptionError(bool deleteFiles)
{
    MenuPopup::Show(&GetTransform(), Locale::Text("Loading failure"),
        Locale::Text("The saved game is corrupted. Sorry about that - it shouldn't happen again :("),
        Locale::Text("Okay"), "", nullptr, nullptr);
    // Nothing waits for the player's answer: the save is deleted and the menus go back in this
    // same call, while the popup has only been put up.
    if (!deleteFiles) return;
    Campaign::DeleteSave(std::string(Constants::CampaignFilename));
    activeCampaign = nullptr;
    GoBackToRoot();
}

void DoRUV::AskToForfeitCampaign(std::function<void()> afterQuickSaveDeleted)
{
    // The answer may come after the menu root is gone, so the popup holds a handle and checks it,
    // not a plain pointer.
    const eng::Handle<DoRUV> menus(this);
    MenuPopup::Show(&GetTransform(), Locale::Text("Warning"),
        Locale::Text("Are you sure you want to end this campaign?"), Locale::Text("Cancel"), Locale::Text("Forfeit"),
        nullptr, [menus, afterQuickSaveDeleted = std::move(afterQuickSaveDeleted)](MenuPopup&) {
            DoRUV* shown = menus.Get();
            if (shown == nullptr) return;
            // Deleted before the campaign is looked at, so the quick save goes even when no
            // campaign is loaded and the error below ends the rest.
            App::DeleteSavedGame(Constants::QuickSaveCampaignFilename);
            if (afterQuickSaveDeleted) afterQuickSaveDeleted();
            if (!shown->activeCampaign) {
                Log::Error("Attempt to delete a campaign that isn't loaded aborted. Campaign exists in files? {0}",
                    Campaign::HasSavedGame(std::string(Constants::CampaignFilename)) ? "True" : "False");
                return;
            }
            // The loss is written to the save before the end screen opens, so it holds even if the
            // game is closed there.
            shown->activeCampaign->hasLost = true;
            shown->activeCampaign->justLost = true;
            shown->activeCampaign->Save();
            if (MenuScreen* end = shown->exitScreens.campaignEnd.Get()) shown->GoForwardWithSound(*end);
        });
}

void DoRUV::StartGameWithLauncher()
{
    StartGameWithLauncher(GetEntity().GetScene().GetEngine().GetScenes(), launcher);
}

// Gathers the keys in order, and an exception ends the gathering but keeps what is there. A launch
// without a map yields app_version, game_mode and difficulty only; the two throws below use this
// to stop before a null pointer is read.
std::vector<std::pair<std::string, std::string>> DoRUV::CrashReportMetadata(const LaunchData& launchData)
{
    std::vector<std::pair<std::string, std::string>> keys;
    try {
        keys.emplace_back("app_version", korvun::engine::BuildInfo::Describe());
        keys.emplace_back("game_mode", std::string(LaunchData::GameModeName(launchData.GetGameMode(true))));
        keys.emplace_back("difficulty", std::to_string(launchData.difficulty));
        if (launchData.meta == nullptr) throw std::runtime_error("the launch names no map");
        keys.emplace_back("level_ident", launchData.meta->ident);
        if (launchData.partner == nullptr) throw std::runtime_error("the launch names no governor");
        keys.emplace_back("governor_ident", launchData.partner->ident);
        if (launchData.scenario)
            keys.emplace_back("official_scenario",
                std::string(EngEnumInfo(eng::EnumTag<com::korvunworks::foundation::MetaVariables::OfficialScenario> {})
                                .NameOf(static_cast<int64_t>(launchData.scenario->meta.officialScenario))
                                .value_or("")));
        keys.emplace_back("has_load_context", launchData.loadContext ? "True" : "False");
        if (launchData.loadContext)
            keys.emplace_back("load_context_version",
                std::string(korvun::engine::SerializationVersionName(launchData.loadContext->version)));
        keys.emplace_back("game_context_version",
            std::string(korvun::engine::SerializationVersionName(korvun::engine::CurrentSerializationVersion)));
    } catch (const std::exception& error) {
        Log::Exception(error, "The crash report's keys could not all be computed");
    }
    return keys;
}

void DoRUV::InitialiseCrashReportMetadata(const LaunchData& launchData)
{
    const std::vector<std::pair<std::string, std::string>> computed = CrashReportMetadata(launchData);
    const std::shared_ptr<platform::CrashReporter> reporter = platform::CrashReporter::Shared();
    // A key without a value for this game (no scenario, no saved game, or past a failure) carries none, never
    // the value of a game before.
    for (const char* key : kCrashReportKeys) {
        const auto found
            = std::find_if(computed.begin(), computed.end(), [key](const auto& entry) { return entry.first == key; });
        reporter->SetUserMetadata(key, found != computed.end() ? std::optional(found->second) : std::nullopt);
    }
}

void DoRUV::ClearCrashReportMetadata()
{
    const std::shared_ptr<platform::CrashReporter> reporter = platform::CrashReporter::Shared();
    for (const char* key : kCrashReportKeys)
        reporter->SetUserMetadata(key, std::nullopt);
}

void DoRUV::StartGameWithLauncher(eng::Scenes& scenes, std::shared_ptr<LaunchData> launchData)
{
    Log::Info("Starting a game with given LaunchData.");
    if (!launchData) {
        Log::Error("There's no LaunchData to start a game with.");
        return;
    }
    launchData->isConfigured = true;
    // Set before the load begins, so a crash while loading already carries the keys of this game.
    InitialiseCrashReportMetadata(*launchData);
    const std::shared_ptr<eng::SceneLoad> load = scenes.Load(kLoaderScene, eng::LoadMode::Single);
    // The callback shares ownership of the launch data, which therefore lives until the scene is
    // active even if the menus go first. Only loaders in the newly activated scene receive it.
    load->onActivated = [launchData](eng::Scene& scene) {
        for (LevelLoader* loader : scene.GetEngine().GetScenes().FindAllOfType<LevelLoader>(true))
            if (&loader->GetEntity().GetScene() == &scene) loader->launchdata = launchData;
    };
}

// The scenario is copied, so the launch does not depend on the caller's object. The stack is cut
// down to the scenario root before the first setup screen opens, so that going back from setup
// leads there.
void DoRUV::LaunchScenario(const com::korvunworks::foundation::Scenario& scenario, bool isTest)
{
    activeCampaign = nullptr;
    launcher = std::make_shared<LaunchData>(
        std::make_shared<const com::korvunworks::foundation::Scenario>(scenario), isTest);
    UnravelStack(GetScenarioRootScreen());
    GoNextScenarioScreen();
}

// Falls back to the bottom of the stack when no scenario browser is set, and to the home screen
// when the stack is empty too.
MenuScreen* DoRUV::GetScenarioRootScreen() const
{
    if (MenuScreen* browser = scenarioRootScreen.Get()) return browser;
    return stack.empty() ? homeScreen.Get() : stack.front().Get();
}

void DoRUV::GoNextScenarioScreen()
{
    if (!launcher || !launcher->isScenario()) {
        Log::Warning("Cannot go to next scenario screen, launcher has no scenario!");
        return;
    }
    if (MenuScreen* next = NextSetupScreen(*launcher, SetupStep::Map)) GoForward(*next);
}

// Preloader has to stay last: NextSetupScreen returns as soon as it meets it, so a step placed
// after it would not be reached from an earlier one.
std::vector<DoRUV::SetupStep> DoRUV::SetupOrder() const
{
    return { SetupStep::Map, SetupStep::Governor, SetupStep::DifficultyLevel, SetupStep::Advisors,
        SetupStep::OperationName, SetupStep::Preloader };
}

// A launch without a scenario goes through every step. A scenario asks only for what it leaves
// open, and for the difficulty also when it enables cheats.
bool DoRUV::NeedsStep(const LaunchData& launch, SetupStep step)
{
    if (!launch.isScenario()) return true;
    using namespace com::korvunworks::foundation;
    const OverviewVariables& overview = launch.scenario->overview;
    switch (step) {
    case SetupStep::Map:
        return overview.scenario_map_selection == Map::Type::Any;
    case SetupStep::Governor:
        return overview.scenario_governor_selection == Governor::Type::Any;
    case SetupStep::DifficultyLevel:
        return overview.difficulty == com::korvunworks::foundation::Difficulty::Type::Any || overview.enable_cheats;
    case SetupStep::Advisors:
        return overview.enable_advisors;
    case SetupStep::OperationName:
        // True for an empty name as well as for one of blanks only, so both ask the player for a
        // name. The characters are taken as unsigned because isspace is undefined for negative
        // values.
        return std::all_of(
            overview.opname.begin(), overview.opname.end(), [](unsigned char c) { return std::isspace(c) != 0; });
    case SetupStep::Preloader:
        return true;
    }
    return true;
}

// Tries in turn the governor already chosen, the map's own if it is unlocked, and the first
// unlocked one in the list. If none is unlocked, the map's own is returned although locked, and
// that may be null.
const Partner* DoRUV::DefaultGovernor(const LaunchData& launch)
{
    if (launch.partner != nullptr) return launch.partner;
    const Partner* own = launch.meta != nullptr ? launch.meta->partner_required : nullptr;
    if (own != nullptr && UnlockManager::IsAvailable(own->unlockable_ident)) return own;
    for (const Partner* governor : Partner::All())
        if (UnlockManager::IsAvailable(governor->unlockable_ident)) return governor;
    return own;
}

// Starts with the step `from` itself, not the one after it. For a scenario that fixes map and
// governor but leaves the difficulty open, a call from Map passes over Map, fills in the governor
// and returns the difficulty screen. A step whose screen is not set is passed over too, and an
// unknown `from` leads to the preloader.
MenuScreen* DoRUV::NextSetupScreen(LaunchData& launch, SetupStep from) const
{
    const std::vector<SetupStep> order = SetupOrder();
    const auto first = std::find(order.begin(), order.end(), from);
    for (auto step = first; step != order.end(); ++step) {
        const eng::Handle<MenuScreen>* screen = nullptr;
        switch (*step) {
        case SetupStep::Map:
            screen = &setupScreens.map;
            break;
        case SetupStep::Governor:
            screen = &setupScreens.governor;
            break;
        case SetupStep::DifficultyLevel:
            screen = &setupScreens.difficulty;
            break;
        case SetupStep::Advisors:
            screen = &setupScreens.advisors;
            break;
        case SetupStep::OperationName:
            screen = &setupScreens.operationName;
            break;
        case SetupStep::Preloader:
            return setupScreens.preloader.Get();
        }
        if (NeedsStep(launch, *step) && screen != nullptr && screen->Get() != nullptr) return screen->Get();
        // Reached only when the governor screen is passed over: nobody will choose one, so the
        // launch gets its default here. This is why launch is not const.
        if (*step == SetupStep::Governor) launch.partner = DefaultGovernor(launch);
    }
    return setupScreens.preloader.Get();
}

} // namespace korvun::game
