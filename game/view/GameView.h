#pragma once

#include "foundation/core/Counter.h"
#include "foundation/data/Serializable.h"
#include "game/app/settings/ButtonEvents.h"
#include "game/matchrecords/seams/MultiplayerController.h"
#include "game/world/SimulationInterfaces.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Event.h"
#include "eng/core/Handle.h"
#include "eng/core/Script.h"

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {
class Animator;
class Entity;
class Label;
} // namespace eng

namespace korvun::engine {
class AnimatorHelper;
class ErrorBox;
class SimpleBars;
} // namespace korvun::engine

namespace korvun::game {

class BottomBar;
class HudSelectable;
class Window;
class ZoneController;
class Clock;
class Confirm;
class EventPopup;
class GameHUD3d;
class IWindowCamera;
class RegionStatistics;
class RegionWindow;
class NewsConsole;
class NewsPage;
struct NewsEntry;
class NotificationBox;
class PerkBox;
class SettingsScreen;
class Tutorial;
class WorldController;
class WorldOverview;

/// The game screen over the map: the speed controls, the supporters' counts and the error box, and what its
/// windows share (how many are open, how many hide the map's own interface, the tutorial's settings button, the
/// map's drawing root and the map camera). It takes its place in the turn clock to refresh its parts once a turn,
/// and keeps its own chapters in the saved game.
class GameView final : public eng::Script,
                       public ISimulateQ0,
                       public ISimulationSetup,
                       public korvun::engine::Serializable {
    ENG_SCRIPT(GameView, 0)

public:
    /// The game screen's canvas draws over the map's own canvases (the zones' names, the notices over zones, the
    /// desktop's token badges), so its windows cover them.
    static constexpr int kCanvasOrder = 5;
    /// Before the headquarters stands the view shows only what placing it needs.
    enum class Look : int32_t { PreHq = 0, Show = 1 };

    GameView();
    ~GameView() override;
    WorldController* world() const;
    Tutorial* tutorial() const;

    /// Binds the view to the running world and takes the view's place in its turn clock; false (logged) when the
    /// world keeps no place for it.
    bool Join(WorldController& running);
    /// Gives the view's parts the key listener their keys come through.
    void ListenTo(ButtonEvents& keys);
    /// The supporters' counts.
    void ReloadGui();
    /// Hands the bottom bar its object of interest (none: the selected zone, else the region) and refreshes.
    void SetHudSelected(const HudSelectable* selectable);
    /// The selection changed to this zone (none: the region).
    void SetZoneSelected(ZoneController* zone);
    /// The low frame-rate warning over the screen, with the setting that helps; shown once per installation.
    void ShowPerformanceWarning();
    /// Shows or hides the region's stability bar (the bottom bar's, and the desktop strip's).
    void ShowStabilityBar(bool doShow);
    /// Shows or hides the region's reputation bar (the bottom bar's, and the desktop strip's).
    void ShowAuthorityBar(bool doShow);
    /// The windows the bottom bar's consoles open, when the screen holds them.
    void OpenRegionWindow();
    /// The region window (its statistics and causes of reputation change), when the screen holds it.
    RegionWindow* region() const;
    /// The region's sampled statistics, kept by the region window; none on a screen without it.
    RegionStatistics* Statistics() const;
    /// Whether the window may open now: on the desktop, no other of the large windows is fading at the moment.
    bool AmOnlyOneOpening(const Window& opening) const;
    /// Run by a window's key before it opens, so only one window shows on the desktop: closes the first open one of the
    /// region window, the news page, the command window and the zone overview (but not `opening`); with none of them
    /// open, the decision window.
    void WindowCleanUp(const Window* opening);
    void OpenZoneOverview();
    /// The world overview: the region window's map card, opened on its own where the screen has no region
    /// window.
    void OpenWorldOverview();
    /// Shows an event dialog: `text` is its short heading and `title` its message (the order every caller uses).
    /// Answers whether it is shown.
    bool ShowDialog(const std::string& text, const std::string& title, const std::string& image, ZoneController* zone,
        bool allowInteraction, int32_t category);
    /// No event dialog is showing.
    bool CanShowDialog() const;
    /// The back key: closes the first open one of the news page and the decision window (and the region window,
    /// the command window and the zone overview, when the screen holds them). With none open it leaves the key to
    /// the pause menu.
    bool OnBackButton(const ButtonEvents::Key& key);
    /// The desktop's chat key: left to others on the phone, while one of the large windows, the settings or an
    /// event dialog is open, and outside a match whose transport has joined its lobby; otherwise the match's chat
    /// takes it.
    bool OnChatButton(const ButtonEvents::Key& key);
    /// Posts a news line to the ticker and the news page; a line of turn -1 is stamped with the current turn.
    void AddNews(NewsEntry news);
    /// Plays a state of the screen's animation (the information strip's and the news ticker's turns at their
    /// shared place) unless it plays already; a screen without its animation only remembers the state.
    void PlayFocus(std::string_view state);
    /// The state last played; empty before the first.
    const std::string& FocusState() const { return m_focus; }
    /// A match's notice as the information strip words it; empty for none.
    static std::string MatchNoticeLine(const MatchNotice& notice);
    /// Real seconds the screen stands before it shows the first of the world's dialogs.
    static constexpr float kFirstDialogDelay = 1.5f;

    /// Whether an in-game window is open.
    bool HasOpenWindows() const { return !openWindows.Available(); }

    void SimulateQ0(WorldSimulation& global, WorldController& world) override;
    void Setup(WorldSimulation& global, WorldController& world, LoadPhase phase) override;
    void Serialize(korvun::engine::Context& context, korvun::engine::Phase phase) override;

    void Reflect(eng::Fields& fields) override;

    korvun::engine::Counter openWindows;
    /// Held while a window asks for the map's interface to be transparent.
    korvun::engine::Counter hideUI;
    eng::Handle<WorldController> worldController;
    eng::Handle<Tutorial> tutorialRef;
    eng::Handle<eng::Entity> tutorialSettingsCog;
    /// The object that holds the map's drawing, switched off under open windows on low-end graphics.
    eng::Handle<eng::Entity> worldRoot;
    IWindowCamera* camera = nullptr; ///< Set by the map camera while it lives.
    eng::Handle<Clock> clock;
    /// The in-game settings (the pause menu) over this screen, when the interface has one.
    eng::Handle<SettingsScreen> settings;
    eng::Handle<korvun::engine::ErrorBox> errorBox;
    eng::Handle<BottomBar> bottomBar;
    eng::Handle<Window> regionWindow;
    eng::Handle<Window> zoneOverview;
    eng::Handle<Window> decisionWindow;
    eng::Handle<Window> commandWindow;
    /// The window that covers the map once the game has ended; opened when the world says so.
    eng::Handle<Window> gameOverWindow;
    eng::Handle<WorldOverview> worldOverview;
    /// The uplink screen of a two-player match; absent outside the desktop's match screens.
    eng::Handle<Window> multiplayerOverview;
    /// The button that opens the command window; the window binds it.
    eng::Handle<eng::Entity> commandButton;
    /// The event dialogs' popup on the map; without one the screen shows them as plain dialogs.
    eng::Handle<EventPopup> eventPopup;
    eng::Handle<NewsConsole> newsTicker;
    eng::Handle<NewsPage> newsPage;
    eng::Handle<NotificationBox> infoBox;
    eng::Handle<PerkBox> perkBox; ///< May be absent.
    eng::Handle<GameHUD3d> gameHUD; ///< The desktop's strip at the top; absent on the phone.
    /// The large infrastructure project's bar: the window among the parts that follows the turns itself.
    eng::Handle<Window> lipBar;
    /// The peace-negotiation bar; it makes itself known when its part is loaded.
    eng::Handle<Window> peaceButton;
    eng::Handle<ButtonEvents> buttonEvents;
    eng::Handle<eng::Animator> animator;
    std::unique_ptr<korvun::engine::AnimatorHelper> helper; ///< Over `animator`, made with the screen.
    /// The layouts of the view's windows and bars ("prefabs/hud/NewsPage", ...), copied under it in this order.
    std::vector<std::string> parts;
    eng::Handle<eng::Label> leftText; ///< The region's government supporters.
    eng::Handle<eng::Label> rightText; ///< Its hostile supporters.
    /// Shown once the headquarters stands.
    eng::Handle<eng::Entity> mainMapUI;
    Look look = Look::PreHq;
    /// Recent frame rates, one bar each, oldest first.
    eng::Handle<korvun::engine::SimpleBars> fpsbars;
    /// How many recent frame rates `fpscounter` keeps.
    static constexpr size_t kFrameRatesShown = 30;
    /// The frame rates of the last frames (1 / frame time), oldest first.
    std::deque<float> fpscounter;

protected:
    /// Records the frame's rate for the frame-rate bars and takes the next of the world's waiting dialogs once
    /// none shows.
    void OnFrame() override;
    /// Copies the layouts of `parts` under the view and binds the windows and consoles they hold.
    void OnCreated() override;
    void OnDestroyed() override;

private:
    void ShowLook(Look value);

    eng::Handle<Confirm> m_dialog; ///< The event dialog on screen.
    std::string m_focus;
    float m_shown_for = 0.0f; ///< Real seconds the screen has stood, up to the first dialog's delay.
    bool m_no_dialogs = false; ///< The screen's data holds no dialog layout: the world's dialogs stay queued.
    eng::Connection m_news;
    eng::Connection m_selection;
    eng::Connection m_performance;
    eng::Connection m_gameOver;
    eng::Connection m_barExplained;
};

} // namespace korvun::game
