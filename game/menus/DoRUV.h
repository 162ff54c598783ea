#pragma once

#include "game/app/settings/ButtonEvents.h"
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
class UiRect;
} // namespace eng

namespace korvun::game {

class Campaign;
class ChallengeManager;
class ExitData;
class LaunchData;
class Partner;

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
    eng::Handle<eng::UiRect> fullScreen; ///< Spans the menu canvas; the screens slide by its size.
    /// The screens' centres, in the canvas's local units: shown, and off each side.
    eng::Vector2 center {}, right {}, left {}, top {}, bottom {};
    /// The scene's key listener the back key comes through; the first one of the scenes when none is given.
    eng::Handle<ButtonEvents> keys;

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

    /// One record the last game left for the menus, in the silent pass (navigation and quiet bookkeeping) or the
    /// popup pass; false stops the handling of every record after it (it opened a screen). The base shows a
    /// record's message popup in the popup pass and goes on.
    virtual bool HandleExitData(const ExitData& record, bool showPopups);
    /// Takes the records the last game queued (records queued meanwhile wait for the next menu visit) and hands
    /// each to `HandleExitData`, all in a silent pass, then all in a popup pass, until one answers false. The
    /// first frame does this once the home screen stands.
    void HandleExitRecords();

    /// "First time playing?": "No" closes it, "Yes" starts the civilian tutorial (the game has no tutorial
    /// screen to choose one on yet).
    void PopupPlayerStruggles();
    /// Starts the game with the root's own launch description.
    void StartGameWithLauncher();
    /// Makes the description the application's next game and loads the loader scene, which replaces the menus.
    static void StartGameWithLauncher(std::shared_ptr<LaunchData> launchData);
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
    eng::Vector2 m_last_size {};
};

} // namespace korvun::game
