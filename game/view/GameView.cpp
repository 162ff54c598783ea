/*
 * Ties the parts of the game screen together and connects them to the running world. Creation
 * loads the listed layouts, finds the parts among the children and hands them a link back to the
 * screen; joining a world then subscribes to its events and fills the labels. From there the turn
 * clock's calls are passed on to the parts each turn, while the frame update feeds waiting dialogs
 * to the player. Windows are opened and closed here so that they give way to one another, and the
 * keys act on whichever is open. Saving walks the parts in a fixed order, with an empty record in
 * place of a part the layout lacks.
 */
#include "game/view/GameView.h"

#include "game/app/settings/ButtonEvent.h"
#include "game/campaign/ScoreCard.h"
#include "game/matchrecords/lobby/SteamNetworkManager.h"
#include "game/matchrecords/seams/ChatWindowManager.h"
#include "game/matchrecords/seams/MultiplayerController.h"
#include "game/view/BottomBar.h"
#include "game/view/CenterConsole.h"
#include "game/view/Clock.h"
#include "game/view/CommandWorld.h"
#include "game/view/Confirm.h"
#include "game/view/EventPopup.h"
#include "game/view/GameHUD3d.h"
#include "game/view/HudSelectable.h"
#include "game/view/MultiplayerOverviewWindow.h"
#include "game/view/NewsConsole.h"
#include "game/view/NewsPage.h"
#include "game/view/NotificationBox.h"
#include "game/view/PerkBox.h"
#include "game/view/RegionWindow.h"
#include "game/view/Tutorial.h"
#include "game/view/Window.h"
#include "game/view/WindowRecord.h"
#include "game/view/WorldOverview.h"
#include "game/view/ZoneOverview.h"
#include "game/windows/MenuPopup.h"
#include "game/windows/SettingsScreen.h"
#include "game/world/NewsSystem.h"
#include "game/world/Simulator.h"
#include "game/world/WorldController.h"
#include "game/world/WorldSimulation.h"
#include "game/world/ZoneController.h"

#include "foundation/core/Log.h"
#include "foundation/data/Context.h"
#include "foundation/data/LoadContext.h"
#include "foundation/data/Locale.h"
#include "foundation/view/AnimatorHelper.h"
#include "foundation/view/ErrorBox.h"
#include "foundation/view/SimpleBars.h"

#include "eng/anim/Animator.h"

#include "eng/core/Entity.h"
#include "eng/core/Fields.h"
#include "eng/core/Time.h"
#include "eng/core/Transform.h"
#include "eng/res/Resources.h"
#include "eng/res/Template.h"
#include "eng/ui/Label.h"
#include "eng/ui/UiRect.h"

namespace korvun::game {

using korvun::engine::Context;
using korvun::engine::Locale;
using korvun::engine::Log;
using korvun::engine::Phase;
using korvun::engine::SerializationVersion;

namespace {

/// Whether reading stands at the end of the chapter: the rest of it holds no record.
bool AtChapterEnd(Context& context)
{
    // A context that saves is not a LoadContext, so the answer is then false, as it is when the
    // chapter's end is unknown. The end counts from chapterOffset: with an offset of 100 and an
    // end of 40, reading is finished from position 140 on.
    auto* load = dynamic_cast<korvun::engine::LoadContext*>(&context);
    if (load == nullptr || load->currentChapter == nullptr || load->currentChapter->end < 0) return false;
    return load->Stream().Position() >= load->chapterOffset + load->currentChapter->end;
}

} // namespace

GameView::GameView()
    : openWindows(0, "openWindows")
    , hideUI(0, "hideUI")
{
}

GameView::~GameView() = default;

WorldController* GameView::world() const
{
    return worldController.Get();
}

Tutorial* GameView::tutorial() const
{
    return tutorialRef.Get();
}

// A notice of kind None leaves the switch and gives an empty string, so a caller can tell that
// there is nothing to show.
std::string GameView::MatchNoticeLine(const MatchNotice& notice)
{
    switch (notice.kind) {
    case MatchNotice::Kind::LosingConnection:
        return Locale::Text("Losing connection to match...");
    case MatchNotice::Kind::PlaceHeadquarters:
        return Locale::Text("Select a location for your HQ - {0}", notice.secondsLeft);
    case MatchNotice::Kind::WaitingForOtherPlayer:
        return Locale::Text("Waiting for the other player...");
    case MatchNotice::Kind::None:
        break;
    }
    return {};
}

void GameView::ShowPerformanceWarning()
{
    // Through the speed controls, so the lit button says what the game does.
    if (Clock* speeds = clock.Get()) speeds->OnPause();
    // Each layout points at its own setting: the desktop has no advanced settings screen, but a video card.
    const WorldController* running = world();
    // Without a world the phone's wording is chosen, since the layout cannot be asked for.
    const bool desktop = running != nullptr && running->desktopLayout;
    MenuPopup::Show(&GetEntity().GetTransform(), korvun::engine::Locale::Text("Performance Warning!"),
        desktop ? korvun::engine::Locale::Text(
            "Game performance on this computer can be improved by choosing a lower 'Quality Presets' "
            "level on the Video tab of the Settings.")
                : korvun::engine::Locale::Text(
                    "Game performance on this device can be improved by disabling the 'High Performance' option "
                    "in the Advanced Game Settings in the main menu."));
}

bool GameView::Join(WorldController& running)
{
    // The world is stored first because the refreshes further down reach it through world() and
    // would do nothing without it.
    worldController = running;
    // The map's hover tooltips are kept inside the first area of the map's interface.
    running.mapInterfaceArea = {};
    // The area was cleared just above, so a screen without a map interface, or with an empty one,
    // does not keep the area of an earlier screen.
    if (eng::Entity* ui = mainMapUI.Get(); ui != nullptr && !ui->GetTransform().Children().empty())
        running.mapInterfaceArea = ui->GetTransform().Children().front()->GetEntity().Get<eng::UiRect>();
    // The -1 stands for a turn not yet known; AddNews replaces it with the present one.
    m_news = running.events.news.Connect(
        [this](const std::string& title, int32_t priority) { AddNews(NewsEntry(title, priority, -1)); });
    m_selection = running.events.zoneSelected.Connect([this](ZoneController* zone) { SetZoneSelected(zone); });
    m_performance = running.events.performanceWarning.Connect([this] { ShowPerformanceWarning(); });
    // The window is looked up when the game ends rather than now, so a window that has gone by
    // then is passed over.
    m_gameOver = running.events.gameOver.Connect([this](const ScoreCard&) {
        if (Window* window = gameOverWindow.Get()) window->Open();
    });
    // The two-way choice sends each bar other than Stability to the reputation bar. A further kind
    // of bar would need its own branch.
    m_barExplained = running.events.barExplained.Connect([this](RegionBar bar) {
        if (bar == RegionBar::Stability)
            ShowStabilityBar(true);
        else
            ShowAuthorityBar(true);
    });
    // These two are assigned, not connected, so they replace what the events held before. They
    // capture a copy of the handle instead of the screen: if the box is gone, showing does nothing
    // and hiding answers false. Without a box the events are left untouched.
    if (infoBox.Get() != nullptr) {
        running.events.showInfo = [box = infoBox](int32_t& handle, const std::string& icon, const std::string& text) {
            if (NotificationBox* shown = box.Get()) shown->Show(handle, icon, text);
        };
        running.events.hideInfo = [box = infoBox](int32_t& handle, bool force) {
            NotificationBox* shown = box.Get();
            return shown != nullptr && shown->Hide(handle, force);
        };
    }
    // Before the headquarters are placed the map's interface stays off. Setup turns it on when the
    // NexusPlaced phase arrives.
    ShowLook(running.AreAllHQsPlaced() ? Look::Show : Look::PreHq);
    if (BottomBar* bar = bottomBar.Get()) {
        bar->PrimeChanges();
        bar->ReloadGui();
    }
    if (GameHUD3d* hud = gameHUD.Get()) hud->ReloadGui();
    if (Tutorial* guide = tutorialRef.Get()) guide->Join(running);
    // The result tells whether the turn clock accepted the screen under this name. On false the
    // subscriptions made above still stand, and what is missing is the refresh each turn.
    if (running.TakeOverPending("GameView", *this)) return true;
    Log::Warning("The turn clock has no place for the game view; its parts are not refreshed each turn.");
    return false;
}

void GameView::ListenTo(ButtonEvents& keys)
{
    // The screen leaves the old key source before it joins the new one, so a second call does not
    // leave it answering to both. Remove is given a callback built from the same object and method
    // as the one registered.
    if (ButtonEvents* old = buttonEvents.Get()) {
        old->Remove(ButtonEvents::ButtonCallback::Of(*this, &GameView::OnBackButton));
        old->Remove(ButtonEvents::ButtonCallback::Of(*this, &GameView::OnChatButton));
    }
    buttonEvents = keys;
    keys.RegisterKeyDown(ButtonEvent::Get(ButtonEvent::Ident::back_button),
        ButtonEvents::ButtonCallback::Of(*this, &GameView::OnBackButton));
    keys.RegisterKeyDown(ButtonEvent::Get(ButtonEvent::Ident::chat_interact),
        ButtonEvents::ButtonCallback::Of(*this, &GameView::OnChatButton));
    if (Clock* controls = clock.Get()) controls->ListenTo(keys);
    if (NewsConsole* ticker = newsTicker.Get()) ticker->ListenTo(keys);
    if (RegionWindow* window = region()) window->ListenTo(keys);
    if (WorldOverview* overview = worldOverview.Get()) overview->ListenTo(keys);
    // The handle is kept as a plain Window, so the cast finds out whether this window is the kind
    // that listens to keys. An empty handle or another kind is passed over.
    if (auto* uplink = dynamic_cast<MultiplayerOverviewWindow*>(multiplayerOverview.Get())) uplink->ListenTo(keys);
}

void GameView::OnCreated()
{
    // The layouts are copied in before anything is searched for, because the searches below look
    // for the parts among the children these copies bring. A layout that fails to load costs its
    // own parts but not the screen.
    for (const std::string& path : parts) {
        const std::shared_ptr<const eng::Template> layout = eng::Resources::LoadTemplate(path);
        if (layout == nullptr) {
            Log::Warning("The game screen's part \"{0}\" cannot be loaded; the screen goes on without it.", path);
            continue;
        }
        eng::Copy(*layout, &GetEntity().GetTransform());
    }
    // A handle already set by the layout is kept; the search only fills the empty ones. The order
    // matters further down, where the links back to the screen are set through the handles found
    // here.
    if (!newsPage.Get()) newsPage = GetEntity().GetInChildren<NewsPage>(true);
    if (!zoneOverview.Get()) zoneOverview = GetEntity().GetInChildren<ZoneOverview>(true);
    if (!regionWindow.Get())
        if (RegionWindow* window = GetEntity().GetInChildren<RegionWindow>(true)) regionWindow = *window;
    if (!newsTicker.Get()) newsTicker = GetEntity().GetInChildren<NewsConsole>(true);
    if (!bottomBar.Get()) bottomBar = GetEntity().GetInChildren<BottomBar>(true);
    if (!eventPopup.Get()) eventPopup = GetEntity().GetInChildren<EventPopup>(true);
    if (!tutorialRef.Get()) tutorialRef = GetEntity().GetInChildren<Tutorial>(true);
    if (Tutorial* guide = tutorialRef.Get()) guide->gameView = *this;
    if (!worldOverview.Get()) worldOverview = GetEntity().GetInChildren<WorldOverview>(true);
    if (!multiplayerOverview.Get())
        if (MultiplayerOverviewWindow* uplink = GetEntity().GetInChildren<MultiplayerOverviewWindow>(true))
            multiplayerOverview = *uplink;
    // One pass does three jobs: each window gets its link to the screen, the first that opens at
    // the game's end becomes gameOverWindow, and the first that takes turn updates becomes lipBar.
    // The peace button is kept out of the last choice because SimulateQ0 refreshes it separately
    // and would otherwise do so twice.
    for (Window* window : GetEntity().GetAllInChildren<Window>(true)) {
        window->gameView = *this;
        if (!gameOverWindow.Get() && window->OpensAtGameEnd()) gameOverWindow = *window;
        if (!lipBar.Get() && window != peaceButton.Get() && dynamic_cast<ISimulateQ0*>(window) != nullptr)
            lipBar = *window;
    }
    // The centre consoles get their link only where there is a bottom bar.
    if (BottomBar* bar = bottomBar.Get()) {
        bar->gameView = *this;
        for (CenterConsole* console : GetEntity().GetAllInChildren<CenterConsole>(true))
            console->gameView = *this;
    }
    if (NewsConsole* ticker = newsTicker.Get()) ticker->gameView = *this;
    if (!infoBox.Get()) infoBox = GetEntity().GetInChildren<NotificationBox>(true);
    if (NotificationBox* box = infoBox.Get()) box->gameView = *this;
    if (!perkBox.Get()) perkBox = GetEntity().GetInChildren<PerkBox>(true);
    // Every perk panel, the perk box and the command window's buff card alike, reads the perks of this screen's game.
    for (PerkVisualContainer* panel : GetEntity().GetAllInChildren<PerkVisualContainer>(true))
        panel->gameView = *this;
    if (!gameHUD.Get()) gameHUD = GetEntity().GetInChildren<GameHUD3d>(true);
    if (GameHUD3d* hud = gameHUD.Get()) hud->gameView = *this;
    // Unlike the parts above, the animator is looked for on the screen's own entity, not among its
    // children. Without one no helper is made, and PlayFocus just remembers the state.
    if (!animator.Get()) animator = GetEntity().Get<eng::Animator>();
    // The screen's animation runs while the game stands still: notices come also when it is paused.
    if (eng::Animator* played = animator.Get())
        helper = std::make_unique<korvun::engine::AnimatorHelper>(played, std::string(), true, true);
}

void GameView::PlayFocus(std::string_view state)
{
    // Asking for the state already in focus is ignored, so the animation does not start over. The
    // name is copied into a string because the view passed in may not outlive the call.
    if (m_focus == state) return;
    m_focus = std::string(state);
    if (helper != nullptr) helper->Play(state);
}

// Null clears the selection. The bar receives its own copy, which it needs: SetZoneSelected passes
// the address of a local that is gone once it returns.
void GameView::SetHudSelected(const HudSelectable* selectable)
{
    if (BottomBar* bar = bottomBar.Get())
        bar->SetHudSelected(selectable != nullptr ? std::optional<HudSelectable>(*selectable) : std::nullopt);
    ReloadGui();
}

// No zone does not mean no selection: the whole region is chosen instead. That choice is built
// from the simulation, hence the check before it.
void GameView::SetZoneSelected(ZoneController* zone)
{
    WorldController* running = world();
    if (running == nullptr || running->simulation == nullptr) return;
    const HudSelectable chosen
        = zone != nullptr ? HudSelectable::Zone(zone->local()) : HudSelectable::Region(*running->simulation);
    SetHudSelected(&chosen);
}

// The call goes to both the bottom bar and the top strip, and whichever the layout lacks is
// skipped. Callers need not know which layout is running.
void GameView::ShowStabilityBar(bool doShow)
{
    if (BottomBar* bar = bottomBar.Get()) bar->ShowStabilityBar(doShow);
    if (GameHUD3d* hud = gameHUD.Get()) hud->ShowStabilityBar(doShow);
}

void GameView::ShowAuthorityBar(bool doShow)
{
    if (BottomBar* bar = bottomBar.Get()) bar->ShowAuthorityBar(doShow);
    if (GameHUD3d* hud = gameHUD.Get()) hud->ShowAuthorityBar(doShow);
}

// Three cases are tried in turn: a real RegionWindow opens with its default, another kind of
// window in the same place simply opens with sound, and an empty place leads to the world
// overview. The last step cannot loop back, since OpenWorldOverview does not call this method.
void GameView::OpenRegionWindow()
{
    if (RegionWindow* window = region()) {
        window->OpenWithDefault();
        return;
    }
    if (Window* window = regionWindow.Get()) {
        window->OpenWithSound();
        return;
    }
    // Without a region window its map card stands for it.
    OpenWorldOverview();
}

void GameView::OpenWorldOverview()
{
    // The overview is a card of the region window where the screen holds one.
    if (RegionWindow* window = region(); window != nullptr && window->worldOverview.Get() != nullptr) {
        window->OpenWithOverviewCard();
        return;
    }
    if (WorldOverview* overview = worldOverview.Get()) overview->OpenWithSound();
}

// The handle may hold another kind of Window, so null means either that there is none or that it
// is not a RegionWindow. Callers check the result before using it.
RegionWindow* GameView::region() const
{
    return dynamic_cast<RegionWindow*>(regionWindow.Get());
}

// The pointer leads into the region window and is good only as long as that window lives.
RegionStatistics* GameView::Statistics() const
{
    RegionWindow* window = region();
    return window != nullptr ? &window->statistics() : nullptr;
}

// Only windows in the middle of a fade hold the opening back; one that stands open does not. The
// window asking is skipped, so its own fade does not block it.
bool GameView::AmOnlyOneOpening(const Window& opening) const
{
    // On the phone one window covers the screen at a time anyway.
    if (world() == nullptr || !world()->desktopLayout) return true;
    for (Window* window : std::initializer_list<Window*> {
             regionWindow.Get(), commandWindow.Get(), zoneOverview.Get(), multiplayerOverview.Get() })
        if (window != nullptr && window != &opening && window->IsFading()) return false;
    return true;
}

void GameView::WindowCleanUp(const Window* opening)
{
    if (world() == nullptr || !world()->desktopLayout) return;
    Window* const in_order[]
        = { regionWindow.Get(), newsPage.Get(), commandWindow.Get(), zoneOverview.Get(), multiplayerOverview.Get() };
    // At most one window is closed per call, the first open one in this order. With the region
    // window and the zone overview both open, only the region window closes. The decision window's
    // turn comes when none of these is open.
    for (Window* window : in_order)
        if (window != nullptr && window != opening && window->IsOpen()) {
            window->CloseWithSound();
            return;
        }
    if (Window* decisions = decisionWindow.Get(); decisions != nullptr && decisions->IsOpen()) decisions->Close();
}

void GameView::OpenZoneOverview()
{
    if (Window* window = zoneOverview.Get()) window->OpenWithSound();
}

bool GameView::ShowDialog(const std::string& text, const std::string& title, const std::string& image,
    ZoneController* zone, bool allowInteraction, int32_t category)
{
    // The first argument is the heading: OnFrame passes the event's title there, and the simple
    // dialog below sets it in bold above the second. Where there is a popup its own answer is
    // returned.
    if (EventPopup* popup = eventPopup.Get())
        return popup->Show(text, title, image, zone, allowInteraction, static_cast<EventPopup::Category>(category));
    const bool desktop = world() != nullptr && world()->desktopLayout;
    static constexpr std::string_view kLayoutFile[] = { ".json" };
    // The layout file is looked for before a dialog is made. A false result tells OnFrame that the
    // event was not shown and has to stay in the world's list.
    if (!eng::Resources::FindFile(desktop ? Confirm::kDesktopLayout : Confirm::kLayout, kLayoutFile)) return false;
    Confirm* dialog = Confirm::CreateInstance(GetEntity().GetTransform(), desktop);
    if (dialog == nullptr) return false;
    if (!image.empty()) Log::Debug("Event dialog '{0}' shows without its picture '{1}'.", text, image);
    // This simple dialog carries the two texts and one button. The zone, the interaction flag and
    // the category play no part in it, and a picture is merely noted in the log.
    dialog->Open(
        korvun::engine::Locale::Text("<b>{0}</b>\n\n{1}", text, title), korvun::engine::Locale::Text("OK"), nullptr);
    // The handle is how CanShowDialog knows that the place is taken and how the back key finds the
    // dialog.
    m_dialog = *dialog;
    return true;
}

bool GameView::CanShowDialog() const
{
    // With a popup the screen is free only when nothing is showing and its queue is empty. Without
    // one it is free once the handle no longer leads to a dialog.
    if (const EventPopup* popup = eventPopup.Get()) return popup->current() == nullptr && popup->PopUpQueueEmpty();
    return m_dialog.Get() == nullptr;
}

void GameView::OnFrame()
{
    // A frame of no length is left out, as it would divide by zero. A frame of 0.02 seconds counts
    // as 50 frames per second.
    if (const float frame = eng::Time::unscaledDeltaTime(); frame > 0.0f) {
        fpscounter.push_back(1.0f / frame);
        // One value is added per frame, so dropping a single old one is enough to hold the list at
        // kFrameRatesShown.
        if (fpscounter.size() > kFrameRatesShown) fpscounter.pop_front();
        if (korvun::engine::SimpleBars* bars = fpsbars.Get())
            bars->SetNumbers(std::vector<float>(fpscounter.begin(), fpscounter.end()));
    }
    // The player sees the map for a moment before the first dialog covers it.
    if (m_shown_for < kFirstDialogDelay) {
        // Real time is counted, so the wait also runs out while the game is paused. The frame that
        // completes the delay still returns, and dialogs begin with the next one.
        m_shown_for += eng::Time::unscaledDeltaTime();
        return;
    }
    WorldController* running = world();
    if (running == nullptr || running->dialogs.empty() || m_no_dialogs) return;
    if (eventPopup.Get() != nullptr) {
        // The popup keeps its own queue: every waiting dialog goes to it in the order asked.
        std::vector<EventDialog> waiting = std::move(running->dialogs);
        // A vector that has been moved from may hold anything, so it is emptied explicitly. With
        // the list taken out first, a dialog added to the world while these are handed over does
        // not disturb the loop and waits for the next frame.
        running->dialogs.clear();
        for (const EventDialog& next : waiting)
            ShowDialog(next.title, next.text, next.image, next.zone, next.allowInteraction,
                static_cast<int32_t>(next.category));
        return;
    }
    // Without a popup there is no queue, so one dialog is shown at a time and the others stay in
    // the world's list.
    if (!CanShowDialog()) return;
    const EventDialog& next = running->dialogs.front();
    if (!ShowDialog(
            next.title, next.text, next.image, next.zone, next.allowInteraction, static_cast<int32_t>(next.category))) {
        // The dialogs wait where the world keeps them rather than being lost.
        Log::Warning("The game screen has no dialog layout; {0} dialogs wait unshown.",
            static_cast<int32_t>(running->dialogs.size()));
        // This stops further attempts; otherwise the same failure and warning would come back on
        // every frame.
        m_no_dialogs = true;
        return;
    }
    // The entry is removed only after it was shown, because the reference above points into this
    // vector and is invalid from here on.
    running->dialogs.erase(running->dialogs.begin());
}

// True means that the key was used, false leaves it to other listeners. One press does one thing:
// it closes the first open window, or failing that answers the dialog or the popup.
bool GameView::OnBackButton(const ButtonEvents::Key&)
{
    // A tutorial's bubbles point into the windows it opened: the key is left to the settings window, which opens
    // on it and closes itself on it.
    if (Tutorial::IsActive()) return false;
    Window* in_order[] = { regionWindow.Get(), worldOverview.Get(), newsPage.Get(), commandWindow.Get(),
        zoneOverview.Get(), multiplayerOverview.Get(), decisionWindow.Get() };
    for (Window* window : in_order)
        if (window != nullptr && window->IsOpen()) {
            window->CloseWithSound();
            return true;
        }
    // The simple dialog is answered through its left button, the one ShowDialog labels OK.
    if (Confirm* dialog = m_dialog.Get()) {
        dialog->OnLeft();
        return true;
    }
    // A dialog hidden while a decision holds the game waits out of sight: the key does not answer it unseen.
    if (EventPopup* popup = eventPopup.Get(); popup != nullptr && popup->IsOpen() && !popup->Hidden()) {
        popup->OnOk();
        return true;
    }
    return false;
}

// Chat belongs to the desktop layout and gives way to open windows, the settings and the event
// popup. In those cases the key is handed back unused.
bool GameView::OnChatButton(const ButtonEvents::Key&)
{
    const WorldController* running = world();
    if (running == nullptr || !running->desktopLayout) return false;
    for (const Window* window : { regionWindow.Get(), commandWindow.Get(), multiplayerOverview.Get(),
             zoneOverview.Get(), decisionWindow.Get() })
        if (window != nullptr && window->IsOpen()) return false;
    if (const SettingsScreen* menu = settings.Get(); menu != nullptr && menu->IsOpen()) return false;
    if (const EventPopup* popup = eventPopup.Get(); popup != nullptr && popup->IsOpen()) return false;
    MultiplayerController* match = MultiplayerController::Of(*running);
    const SteamNetworkManager* network = match != nullptr ? match->network() : nullptr;
    // Outside a match, or before the network is ready, the key stays free for others.
    if (network == nullptr || !network->initialized()) return false;
    // With a running network the key counts as used even when there is no chat window to receive
    // it.
    if (ChatWindowManager* chat = match->chat()) chat->HandleChatButton();
    return true;
}

void GameView::OnDestroyed()
{
    // The callbacks were made from this object, so they are taken out before it goes; a later key
    // press would otherwise call a screen that no longer exists.
    if (ButtonEvents* keys = buttonEvents.Get()) {
        keys->Remove(ButtonEvents::ButtonCallback::Of(*this, &GameView::OnBackButton));
        keys->Remove(ButtonEvents::ButtonCallback::Of(*this, &GameView::OnChatButton));
    }
    m_news = {};
    m_selection = {};
}

// The entry is taken by value so that its turn can be filled in here. An entry with -1 that
// arrives in turn 12 is stored as turn 12, and ticker and page both receive that same turn.
void GameView::AddNews(NewsEntry news)
{
    if (news.gameturn == -1) news.gameturn = Simulator::gameturn();
    if (NewsConsole* ticker = newsTicker.Get()) ticker->Add(news);
    if (NewsPage* page = newsPage.Get()) page->Add(news);
}

// Only Look::Show switches the map's interface on; any other look hides it. The value is
// remembered even if the screen has no such interface.
void GameView::ShowLook(Look value)
{
    look = value;
    if (eng::Entity* ui = mainMapUI.Get()) ui->SetActive(value == Look::Show);
}

// Without a world or a simulation the two supporter labels keep their last text, so this may be
// called before a game is joined.
void GameView::ReloadGui()
{
    const WorldController* running = world();
    if (running == nullptr || running->simulation == nullptr) return;
    const WorldSimulation& region = *running->simulation;
    if (eng::Label* left = leftText.Get())
        left->SetText(korvun::engine::Locale::Text("{0}", korvun::engine::Locale::Number(region.gov_supporter, false)));
    if (eng::Label* right = rightText.Get())
        right->SetText(
            korvun::engine::Locale::Text("{0}", korvun::engine::Locale::Number(region.hostile_supporter, false)));
}

void GameView::SimulateQ0(WorldSimulation& global, WorldController& running)
{
    // A missing part is skipped, so the same turn runs on each layout. The parts get the
    // simulation and the world as arguments, while the screen's own labels, refreshed last, find
    // them through world().
    if (Clock* controls = clock.Get()) controls->SimulateQ0(global, running);
    if (BottomBar* bar = bottomBar.Get()) bar->SimulateQ0(global, running);
    if (RegionWindow* window = region()) window->SimulateQ0(global, running);
    if (WorldOverview* overview = worldOverview.Get()) overview->SimulateQ0();
    if (GameHUD3d* hud = gameHUD.Get()) hud->SimulateQ0(global, running);
    // The peace button and lipBar are held as windows, so the cast asks whether they take turn
    // updates at all.
    if (auto* peace = dynamic_cast<ISimulateQ0*>(peaceButton.Get())) peace->SimulateQ0(global, running);
    if (auto* project = dynamic_cast<ISimulateQ0*>(lipBar.Get())) project->SimulateQ0(global, running);
    ReloadGui();
}

// The clock, the perk box and the region window see each load phase as it comes. NexusPlaced is
// also the moment when the interface hidden by Join for want of headquarters appears.
void GameView::Setup(WorldSimulation& global, WorldController& running, LoadPhase phase)
{
    if (Clock* controls = clock.Get()) controls->Setup(global, running, phase);
    if (PerkBox* perks = perkBox.Get()) perks->Setup(global, running, phase);
    if (RegionWindow* window = region()) window->Setup(global, running, phase);
    if (phase == LoadPhase::NexusPlaced) ShowLook(Look::Show);
}

void GameView::Serialize(Context& context, Phase phase)
{
    // A file saved by a game without a screen holds none of the screen's chapters: the screen stays as it stands.
    if (const auto* load = dynamic_cast<const korvun::engine::LoadContext*>(&context);
        load != nullptr && !load->HasChapter("gameview")) {
        // Such a file still holds the command centre's count, which the command window's scene takes.
        if (auto* command = dynamic_cast<korvun::engine::Serializable*>(commandWindow.Get()))
            command->Serialize(context, phase);
        else
            SerializeCommandCentre(context, phase, nullptr, worldController.Get());
        // Leaving here keeps the chapters below from being asked for in a file that does not hold
        // them.
        return;
    }
    // This name and the one below differ in their capitals and open two separate chapters. The
    // first exists from version V22 on, and this method puts nothing of its own into it.
    if (context.version >= SerializationVersion::V22) context.Chapter("GameView");
    if (phase == Phase::Loading) {
        // These are starting values for files that say nothing more. The strip's own flags are
        // read later and may hide the stability bar again.
        ShowLook(Look::Show);
        ShowStabilityBar(true);
    }
    // The region and command windows, the event popup, the news page, the bottom bar and the desktop's top strip
    // keep their records here, in that order.
    context.Chapter("gameview");
    if (phase == Phase::Loading && AtChapterEnd(context)) {
        // A game saved before the screen kept its parts' records: they stay as they are.
        ReloadGui();
        return;
    }
    // The records follow one another without names, so each part must take up its place even when
    // the layout lacks it. Skipping one would make the next part read values that are not its own.
    if (RegionWindow* window = region()) {
        window->Serialize(context, phase);
    } else {
        RegionWindow::SerializeEmpty(context, phase);
    }
    // The second branch serves both an empty handle and a window that keeps no record.
    if (auto* command = dynamic_cast<korvun::engine::Serializable*>(commandWindow.Get())) {
        command->Serialize(context, phase);
    } else {
        // A screen without its command window keeps the record's place: closed, on the overview, with the count
        // the world keeps.
        WindowRecord closed;
        // The window's record comes first and the command centre's count second. Swapping the two
        // would break files already saved.
        closed.Serialize(context, phase);
        SerializeCommandCentre(context, phase, nullptr, worldController.Get());
    }
    if (NewsPage* page = newsPage.Get()) {
        page->Serialize(context, phase);
    } else {
        // A screen without its news page still keeps the record's place.
        NewsPage::SerializeEmpty(context, phase);
    }
    if (BottomBar* bar = bottomBar.Get()) {
        bar->Serialize(context, phase);
    } else {
        BottomBar::SerializeEmpty(context, phase);
    }
    // A game saved before the screen kept its top strip ends the chapter here: the strip stays as it stands.
    if (phase != Phase::Loading || !AtChapterEnd(context)) {
        // Saving gets here whatever the chapter holds, so new files contain a strip record even
        // when the screen has no strip. Only an older file being loaded can end before it.
        if (GameHUD3d* hud = gameHUD.Get()) {
            hud->Serialize(context, phase);
        } else {
            GameHUD3d::SerializeEmpty(context, phase);
        }
    }
    // The supporter labels are not saved, so they are written again from the simulation.
    if (phase == Phase::Loading) ReloadGui();
}

void GameView::Reflect(eng::Fields& f)
{
    // Some names differ from their members: "world" is worldController, "tutorial" is tutorialRef
    // and "region" is regionWindow. Renaming a member leaves its name here as it is. The windows
    // found by OnCreated alone, gameOverWindow and lipBar, are not listed.
    f.Add("world", worldController);
    f.Add("tutorial", tutorialRef);
    f.Add("tutorialSettingsCog", tutorialSettingsCog);
    f.Add("worldRoot", worldRoot);
    f.Add("clock", clock);
    f.Add("settings", settings);
    f.Add("errorBox", errorBox);
    f.Add("leftText", leftText);
    f.Add("rightText", rightText);
    f.Add("mainMapUI", mainMapUI);
    f.Add("bottomBar", bottomBar);
    f.Add("region", regionWindow);
    f.Add("zoneOverview", zoneOverview);
    f.Add("decisionWindow", decisionWindow);
    f.Add("commandWindow", commandWindow);
    f.Add("worldOverview", worldOverview);
    f.Add("multiplayerOverview", multiplayerOverview);
    f.Add("commandButton", commandButton);
    f.Add("eventPopup", eventPopup);
    f.Add("newsTicker", newsTicker);
    f.Add("newsPage", newsPage);
    f.Add("infoBox", infoBox);
    f.Add("perkBox", perkBox);
    f.Add("gameHUD", gameHUD);
    f.Add("animator", animator);
    f.Add("fpsbars", fpsbars);
    f.Add("parts", parts);
}

} // namespace korvun::game
