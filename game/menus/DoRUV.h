#pragma once

#include "game/app/settings/ButtonEvents.h"
#include "game/app/shell/ExitData.h"
#include "game/menus/MenuScreen.h"

#include "customscenarios/IScenarioLauncher.h"

#include "foundation/geometry/Interpolator.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Handle.h"
#include "eng/core/Math.h"
#include "eng/core/Script.h"

#include <array>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace eng {
class AudioClip;
class Scenes;
class UiRect;
} // namespace eng

namespace korvun::game {

class AchievementController;
class Campaign;
class ChallengeManager;
class StateOnlyAchievementBanner;
class ExitData;
class GameSettings;
class LaunchData;
class MenuEndGame3d;
class Partner;
class PlayerSettings;

/// The menu root: one per menu scene. It owns the stack of menu screens (the home screen at the bottom for the
/// scene's whole life, the visible screen on top), moves screens on and off with short slide-and-fade moves, takes
/// the back key, and keeps the launch description the set-up screens fill until a game starts with it. The phone
/// (`DoRUV2d`) and the desktop (`DoRUV3d`) each go forward and back in their own way.
class DoRUV : public eng::Script, public com::korvunworks::foundation::IScenarioLauncher {
    ENG_SCRIPT(DoRUV, -10)

public:
    DoRUV();
    ~DoRUV() override;
    /// The choices of a game's set-up, one screen each, the last screen before the game starts.
    enum class SetupStep { Map, Governor, DifficultyLevel, Advisors, OperationName, Preloader };
    /// The set-up screens of this layout; one not in the game is skipped and its choice keeps its default.
    struct SetupScreens {
        eng::Handle<MenuScreen> map;
        eng::Handle<MenuScreen> governor;
        eng::Handle<MenuScreen> difficulty;
        eng::Handle<MenuScreen> advisors;
        eng::Handle<MenuScreen> operationName;
        eng::Handle<MenuScreen> preloader;
        /// Arcade or realistic play, asked after the name of a standard game.
        eng::Handle<MenuScreen> arcade;
    };

    /// One running move of one screen.
    struct ScreenAnimation {
        eng::Handle<MenuScreen> screen;
        eng::Handle<MenuScreen> other; ///< Handed to the screen's did-become notification at the end.
        bool forward = true;
        korvun::engine::Interpolator<float> alpha;
        korvun::engine::Interpolator<eng::Vector2> position;
    };

    /// Progress per second of a screen's move: a move lasts about a third of a second.
    static constexpr float kAnimationSpeed = 2.95f;
    /// The scene that brings a game up (the level and the in-game interface together).
    static constexpr const char* kLoaderScene = "LevelLoader";

    std::list<eng::Handle<MenuScreen>> stack; ///< First the home screen, last the visible one.
    std::vector<ScreenAnimation> animations; ///< At most one per screen.
    std::shared_ptr<LaunchData> launcher; ///< The game being prepared.
    std::shared_ptr<Campaign> activeCampaign; ///< The campaign being played, if any.
    SetupScreens setupScreens;
    /// The screen a launched scenario's set-up starts from (the stack is dropped to it); none: the home screen.
    eng::Handle<MenuScreen> scenarioRootScreen;
    std::vector<std::string> leftWords; ///< First words of operation names.
    std::vector<std::string> rightWords; ///< Second words of operation names.
    /// The week's two challenges while the menus run.
    std::unique_ptr<ChallengeManager> challengeManager;
    eng::Handle<MenuScreen> homeScreen; ///< Pushed at the root's first frame.
    /// The menus' music, faded in at the root's first frame.
    std::shared_ptr<const eng::AudioClip> menuMusic;
    /// The weekly challenge's overview and the briefing of the campaign's next map, where the layout has them
    /// (the screens a finished game's record may open are in `exitScreens`).
    eng::Handle<MenuScreen> challengeOverviewScreen;
    eng::Handle<MenuScreen> gauntletOverview;
    eng::Handle<eng::UiRect> fullScreen; ///< Spans the menu canvas; the screens slide by its size.
    /// Progress per second of the phone background's pan: about 0.38 s.
    static constexpr float kBackgroundPanSpeed = 2.6f;
    /// Seconds the menus' music takes to fade in over whatever played.
    static constexpr float kMenuMusicFade = 0.5f;
    /// Where the phone background's picture is looked at (its material's "_Offset"): centred while a screen other
    /// than home is shown, to the right while home stands alone.
    eng::Vector2 backgroundCenter { 0.5f, 0.5f };
    eng::Vector2 backgroundRight { 0.77f, 0.5f };
    korvun::engine::Interpolator<eng::Vector2> backgroundInterpolator { backgroundRight, backgroundRight,
        kBackgroundPanSpeed, korvun::engine::EasingMode::Linear, false, 0 };
    /// The screens' centres, in the canvas's local units: shown, and off each side.
    eng::Vector2 center {}, right {}, left {}, top {}, bottom {};
    /// The scene's key listener the back key comes through; the first one of the scenes when none is given.
    eng::Handle<ButtonEvents> keys;

    /// The player's settings record, which the front end hands the menus as it builds them (read on first use):
    /// every screen reads and stores its choices here. A root given none is a menu built wrongly, and throws.
    GameSettings& settings() const;
    PlayerSettings& playerSettings() const;
    void GiveSettings(PlayerSettings& settings) { m_settings = &settings; }
    /// Stores the settings at once; a failure is logged, the values stay in memory.
    void SaveSettings() const { SaveSettings(settings()); }
    static void SaveSettings(GameSettings& settings);
    /// The root a part of the menus stands under (itself or a parent, shown or hidden); throws outside the menus.
    static DoRUV& Above(const eng::Component& part);

    /// Pushes the next screen and shows it; the base does nothing.
    virtual void GoForward(MenuScreen& next);
    void GoForwardWithSound(MenuScreen& next);
    /// Forward without a move: the next screen stands shown at once (a screen opened as the menus start).
    void GoForwardImmediate(MenuScreen& next);
    /// Pops the top and shows the screen below; the base does nothing.
    virtual void GoBackward();
    /// Only when the top screen allows it.
    void GoBackwardWithSound();
    bool CanGoBack() const { return stack.size() > 1; }
    /// Back to the home screen in one move, when the top screen allows going back.
    void GoBackToRoot();
    /// Drops the stack down to `root` without a move (pushing it when it was not on the stack); nothing is shown.
    void UnravelStack(MenuScreen* root);
    /// Removes every occurrence of a screen from the history, wherever it stands.
    void RemoveFromHistory(MenuScreen& screen);
    MenuScreen* Top() const;
    std::vector<MenuScreen*> Screens() const;

    void InitializeIfNeeded(MenuScreen& screen, bool goingForward);
    eng::Vector2 SpawnPosition(const MenuScreen& screen) const;
    eng::Vector2 HidePosition(const MenuScreen& screen) const;
    void AnimateTo(MenuScreen& screen, MenuScreen* other, bool forward, float alpha, eng::Vector2 position);
    /// The five positions of a screen's centre from the canvas's size; the base puts them all at the centre.
    virtual void ComputeAnimationPositions();
    /// Advances the running moves by dt seconds; the frame step does it with the frame time.
    void StepAnimations(float dt);

    /// The back key: true when the root took it.
    virtual bool OnBackButton(const ButtonEvents::Key& key);

    /// The screens a finished game's record may ask for; a screen this build does not have is left empty, and
    /// a record asking for it is logged and passed over.
    struct ExitScreens {
        eng::Handle<MenuScreen> mapSelect;
        eng::Handle<MenuScreen> specialMaps;
        eng::Handle<MenuScreen> howToPlay;
        eng::Handle<MenuScreen> cheats;
        eng::Handle<MenuScreen> tutorials;
        eng::Handle<MenuScreen> campaignOverview;
        eng::Handle<MenuScreen> campaignMapSelect;
        eng::Handle<MenuScreen> campaignEnd;
        eng::Handle<MenuScreen> perk;
        eng::Handle<MenuScreen> rebelPerk;
        eng::Handle<MenuScreen> loadCampaign;
        eng::Handle<MenuScreen> challengeSelect;
        eng::Handle<MenuScreen> scenarioBrowser;
        /// The desktop's summary of a finished single game.
        eng::Handle<MenuEndGame3d> endGame;
    };
    ExitScreens exitScreens;
    /// The screen a campaign is continued on: its end once won or lost, the overview of its quick save, a perk
    /// pick that is due, else the choice of its next map; none where the layout lacks it.
    virtual MenuScreen* CampaignScreen(const Campaign& campaign, bool quicksave) const;
    /// Opens the scenario creator, where the build has one.
    std::function<void()> createScenario;
    /// The contact form; none in a build without it.
    eng::Handle<MenuScreen> contactScreen;

    /// One record the last game left for the menus, in the silent pass (navigation and quiet bookkeeping) or the
    /// popup pass; false stops the handling of every record after it (it opened a screen). By the first rule that
    /// matches: a result (tutorial offer after a loss, rating request after the first win), a command, a tutorial
    /// to start, a game to set up again, a new advisor, a newly unlocked item, a message of the game.
    virtual bool HandleExitData(const ExitData& record, bool showPopups);
    /// The record's command (or the one given in its place) acts in the silent pass only; false when it opened
    /// a screen, so that the records after it wait.
    virtual bool ExecuteCommand(const ExitData& record, bool showPopups, ExitData::Command command);
    /// "Rate {0}" for a scenario just played: an official one the player has not rated yet, a custom one.
    void HandleScenarioRatingPopup(const ExitData& record);
    /// Thumbs for an official scenario; each kind of vote is sent to analytics once per scenario, and the
    /// scenario is marked as liked by its latest vote.
    virtual void ShowOfficialScenarioRatingPopup(
        const std::string& title, com::korvunworks::foundation::MetaVariables::OfficialScenario scenario);
    /// A popup warning beginners away from a mode for experienced players; "Continue" runs the action.
    void ShowDifficultFeaturePopup(std::function<void()> onContinue);
    /// Takes the records the last game queued (records queued meanwhile wait for the next menu visit) and hands
    /// each to `HandleExitData`, all in a silent pass, then all in a popup pass, until one answers false. The
    /// first frame does this once the home screen stands.
    void HandleExitRecords();

    /// "First time playing?": "No" closes it, "Yes" goes to the tutorial screen, or starts the civilian tutorial
    /// where the menus have none.
    void PopupPlayerStruggles();
    /// After a lost game: the tutorial offer, once per player (the flag is kept in the cloud statistics too), and
    /// never to a player who has won a game or finished more than one tutorial.
    void OfferTutorialAfterLoss();
    /// The menus' achievement controller (made on first use): the campaign's end unlocks through it.
    AchievementController& achievements();
    /// "Loading failure" for a damaged campaign; with deletion the campaign file and its quick save are deleted,
    /// the campaign is dropped and the menus return to their root screen.
    void ShowCampaignCorruptionError(bool deleteFiles);
    /// "Are you sure you want to end this campaign?": "Forfeit" deletes the campaign's quick save, runs
    /// `afterQuickSaveDeleted`, marks the root's campaign lost, saves it and goes on to the campaign's end.
    void AskToForfeitCampaign(std::function<void()> afterQuickSaveDeleted = {});
    /// Starts the game with the root's own launch description.
    void StartGameWithLauncher();
    /// Makes the description the application's next game and loads the loader scene, which replaces the menus.
    static void StartGameWithLauncher(eng::Scenes& scenes, std::shared_ptr<LaunchData> launchData);
    /// The keys the crash reporter attaches to a report, in their order.
    static constexpr std::array<const char*, 9> kCrashReportKeys { "app_version", "game_mode", "difficulty",
        "level_ident", "governor_ident", "official_scenario", "has_load_context", "load_context_version",
        "game_context_version" };
    /// The crash report's keys for a game, in their order; a value that cannot be computed is left out with the
    /// reason logged.
    static std::vector<std::pair<std::string, std::string>> CrashReportMetadata(const LaunchData& launchData);
    /// Gives the crash reporter the keys of the game being started; a key this game has no value for has none.
    static void InitialiseCrashReportMetadata(const LaunchData& launchData);
    /// Leaves every key of the crash report without a value: no game runs.
    static void ClearCrashReportMetadata();
    /// Fills the operation-name word lists from their sheet.
    void LoadCsvData();

    /// A scenario's own game: the launch description is made from it and its set-up starts at the first screen
    /// whose choice it leaves open.
    void LaunchScenario(const com::korvunworks::foundation::Scenario& scenario, bool isTest) override;
    virtual MenuScreen* GetScenarioRootScreen() const;
    /// Forward to the next set-up screen the root's scenario still needs; a warning without a scenario.
    virtual void GoNextScenarioScreen();
    /// The set-up steps in this layout's order: the phone asks the difficulty before the advisors.
    virtual std::vector<SetupStep> SetupOrder() const;
    /// Whether a launch still asks the player this step: a scenario skips what its overview fixes.
    static bool NeedsStep(const LaunchData& launch, SetupStep step);
    /// The first screen from `from` on (in the layout's order) that the launch needs and the game has, the
    /// preloader at the latest; the choices of the steps passed over keep their defaults, which are written into
    /// the launch.
    MenuScreen* NextSetupScreen(LaunchData& launch, SetupStep from) const;
    /// The governor of a launch whose governor screen is passed over: the one it has (a scenario's, or the one
    /// the map screen suggested), else the map's own when unlocked, else the first unlocked one.
    static const Partner* DefaultGovernor(const LaunchData& launch);

protected:
    /// Layout differences in the handling of a record.
    virtual bool AfterLossOffersTutorial(const ExitData& record) const;
    virtual void AfterWin() { }
    /// A game to start again from its set-up: the phone goes to the preloader.
    virtual void ResumeLaunch(const ExitData& record);
    /// Whether opening the campaign's screen lets the records after it be handled (the desktop does).
    virtual bool CampaignCommandGoesOn() const { return false; }
    /// Forward to a screen of a command, or a warning when this build has none; false when it opened one.
    bool GoToCommandScreen(const eng::Handle<MenuScreen>& screen, ExitData::Command command);
    /// The root's campaign, or the one on disk; none with the error and a popup.
    std::shared_ptr<Campaign> FindCampaign(const char* error);
    /// Custom scenarios: the phone asks the player's thumbs for the scenario server, the desktop for the store's
    /// workshop.
    virtual void ShowCustomScenarioRatingPopup(const std::string& title, uint64_t publishId);

    /// The records of one menu visit before they are handled; the base keeps them as they are.
    virtual void PrepareExitRecords(std::vector<ExitData>& records) const;

    void OnCreated() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnDestroyed() override;

    void SetPanel(MenuScreen& screen, float alpha) const;
    float PanelAlpha(const MenuScreen& screen) const;
    /// Whether the screen's controls answer the pointer (off on both screens of a desktop move until it lands).
    static void SetInteractive(MenuScreen& screen, bool interactive);
    void Place(MenuScreen& screen, eng::Vector2 position) const;
    eng::Vector2 PositionOf(const MenuScreen& screen) const;
    /// The screen to show for a forward move to `requested`: its redirect when it answers one (one step only).
    static MenuScreen& Redirected(MenuScreen& requested, MenuScreen* current);
    /// After the top was popped: pops the screens below it that the back key skips, each put back where it comes
    /// in from and told nothing.
    void PopIgnoredByBack();
    /// A move back's pops: the top, then the screens the back key skips. False, with the warning, while only home
    /// is on the stack.
    bool PopForBack(MenuScreen*& current, MenuScreen*& previous);
    /// The canvas's size the positions were computed for.
    eng::Vector2 CanvasSize() const;

private:
    PlayerSettings* m_settings = nullptr;
    eng::Vector2 m_last_size {};
    std::unique_ptr<StateOnlyAchievementBanner> m_achievementBanner;
    std::unique_ptr<AchievementController> m_achievements;
};

} // namespace korvun::game
