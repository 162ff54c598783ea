/*
 * Builds and runs the desktop high-score screen, with a statistics panel and a leaderboards panel
 * of which one is shown at a time. Tabs, filters and page buttons each change a little state, the
 * tab, map, mode or page index, and then call DownloadLeaderboards, which turns that state into a
 * board name and asks for one page. The answer arrives later through callbacks, held either as a
 * store board in m_board or as the lobby service's rows in m_serviceBoard. The scroll list then
 * reloads and pulls its rows back through the cell methods, which look at the service's rows
 * first. Both sources are cleared before each new request, so rows of an earlier choice are not
 * shown under a new one.
 */
#include "game/menus/MenuHighScore3d.h"

#include "game/matchrecords/lobby/LobbySession.h"
#include "game/matchrecords/lobby/SteamLobbyManager.h"
#include "game/menus/DoRUV.h"
#include "game/menus/DoRUV3d.h"
#include "game/menus/ListHighScoreItem.h"
#include "game/menus/MenuHighScoreStats3d.h"
#include "game/menus/MenuWidgets.h"
#include "game/menus/MultiplayerMenuSession.h"

#include "game/app/platform/SteamBoards.h"
#include "game/app/platform/SteamStats.h"
#include "game/app/settings/ButtonEvent.h"
#include "game/app/settings/GameSettings.h"
#include "game/app/shell/App.h"
#include "game/app/tables/Launcher.h"
#include "game/app/tables/Partner.h"

#include "platform/DesktopStore.h"
#include "platform/LobbyClient.h"
#include "platform/StoreFriends.h"

#include "foundation/core/Log.h"
#include "foundation/data/Locale.h"
#include "foundation/geometry/SoundController.h"

#include "eng/core/Entity.h"
#include "eng/ui/Button.h"
#include "eng/ui/Dropdown.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"
#include "eng/ui/ScrollRect.h"
#include "eng/ui/UiRect.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace korvun::game {

using korvun::engine::Locale;
using korvun::engine::Log;
using korvun::engine::SoundController;

// Creates the whole widget tree in code, stores handles to the parts that change later, and
// connects the handlers. No score is asked for here: the first download waits until the
// leaderboards panel is opened. The screen is returned inactive.
MenuHighScore3d& MenuHighScore3d::Build(eng::Transform& canvas)
{
    eng::UiRect& rect = AddScreenFrame(canvas, "High Scores 3d", "<b>" + Locale::Text("High Scores") + "</b>", true);
    MenuHighScore3d& screen = rect.GetEntity().Add<MenuHighScore3d>();
    screen.rectTransform = &rect;
    eng::Transform& root = rect.GetTransform();
    screen.headerTabGroup = &AddRect(root, "Header Tabs", { 0.5f, 0.86f }, { 0.95f, 0.94f }).GetEntity();
    eng::Transform& tabs = screen.headerTabGroup->GetTransform();
    screen.leaderboardTab
        = &AddButton(tabs, "Leaderboards", Locale::Text("Leaderboards"), { 0.3f, 0.5f }, { 220, 48 }, 22);
    screen.statTab = &AddButton(tabs, "Statistics", Locale::Text("Statistics"), { 0.75f, 0.5f }, { 220, 48 }, 22);
    // The handlers capture the screen by reference, and their connections are stored in the screen
    // they refer to.
    screen.m_clicks.push_back(screen.leaderboardTab->onClick.Connect([&screen] { screen.SwapToLeaderBoards(); }));
    screen.m_clicks.push_back(screen.statTab->onClick.Connect([&screen] { screen.SwapToStats(); }));

    // The statistics panel.
    eng::UiRect& statsRoot = AddRect(root, "Statistics Panel", { 0.05f, 0.12f }, { 0.95f, 0.85f });
    screen.statsParent = &statsRoot.GetEntity();
    screen.stats = &MenuHighScoreStats3d::Build(statsRoot.GetTransform(), { 0, 0 }, { 1, 1 });
    // The statistics panel gets a link back to this screen, which has to be set after its Build
    // returns.
    screen.stats->parentMenu = &screen;

    // The leaderboards panel: its tabs, filters and list, with no board behind them.
    eng::UiRect& boardsRoot = AddRect(root, "Leaderboards Panel", { 0.05f, 0.12f }, { 0.95f, 0.85f });
    screen.leaderboardsParent = &boardsRoot.GetEntity();
    eng::Transform& boards = boardsRoot.GetTransform();
    // One row of the tab table: the caption, which is also the translation key, the handle that
    // remembers the button, and the method a click runs. Either pointer may be null.
    struct Tab {
        const char* caption;
        eng::Handle<eng::Button> MenuHighScore3d::*button;
        void (MenuHighScore3d::*show)();
    };
    // Challenge has no handle because no field keeps its button. Multiplayer has no method because
    // ShowMultiplayerTab takes a bool and so does not fit the pointer type; the loop below
    // connects it separately. The order here is the order on screen.
    static constexpr std::array<Tab, 5> kTabs { {
        { "Main", &MenuHighScore3d::mainTab, &MenuHighScore3d::ShowMainTab },
        { "Speed Run", &MenuHighScore3d::speedrunTab, &MenuHighScore3d::ShowSpeedrunTab },
        { "Challenge", nullptr, &MenuHighScore3d::ShowChallengeTab },
        { "Campaign", &MenuHighScore3d::campaignTab, &MenuHighScore3d::ShowCampaignTab },
        { "Multiplayer", &MenuHighScore3d::multiplayerTab, nullptr },
    } };
    for (size_t i = 0; i < kTabs.size(); ++i) {
        // The tabs are spaced 0.19 of the panel's width apart: the first is centred at 0.1, the
        // third at 0.1 + 0.38 = 0.48 and the fifth at 0.86.
        eng::Button& tab = AddButton(boards, kTabs[i].caption, Locale::Text(kTabs[i].caption),
            { 0.1f + 0.19f * static_cast<float>(i), 0.95f }, { 190, 44 }, 20);
        if (kTabs[i].button != nullptr) screen.*kTabs[i].button = &tab;
        if (kTabs[i].show != nullptr)
            screen.m_clicks.push_back(tab.onClick.Connect([&screen, show = kTabs[i].show] { (screen.*show)(); }));
        else
            screen.m_clicks.push_back(tab.onClick.Connect([&screen] { screen.ShowMultiplayerTab(true); }));
    }
    screen.mapDropFilterParent = &AddRect(boards, "Map Filter", { 0, 0.8f }, { 0.45f, 0.88f }).GetEntity();
    screen.mapHeader = &AddLabel(
        screen.mapDropFilterParent->GetTransform(), "Map Header", Locale::Text("Map"), 20, { 0, 0 }, { 0.25f, 1 });
    screen.mapDropdown = &AddDropdown(screen.mapDropFilterParent->GetTransform(), "Map", { 0.27f, 0 }, { 1, 1 });
    std::vector<std::string> maps;
    for (const Launcher* map : Launcher::All())
        if (map != nullptr) maps.push_back(Locale::Text(map->region_name));
    screen.mapDropdown->AddOptions(maps);
    // The ranking dropdown is left without options here; OnWillBecomeVisible fills it each time
    // the screen is shown.
    screen.rankingTypeDropdown = &AddDropdown(boards, "Ranking", { 0.5f, 0.8f }, { 0.72f, 0.88f });
    screen.multiplayerModeDropdownRoot = &AddRect(boards, "Mode Filter", { 0.75f, 0.8f }, { 1, 0.88f }).GetEntity();
    screen.multiplayerModeDropdown
        = &AddDropdown(screen.multiplayerModeDropdownRoot->GetTransform(), "Mode", { 0, 0 }, { 1, 1 });
    // First options only: ReloadGui replaces them whenever the challenge or multiplayer tab is
    // chosen, as both tabs share this one dropdown.
    screen.multiplayerModeDropdown->AddOptions({ Locale::Text("Co-Op"), Locale::Text("Versus") });
    screen.multiplayerModeDropdownRoot->SetActive(false);
    screen.m_clicks.push_back(
        screen.mapDropdown->onValueChanged.Connect([&screen](int32_t index) { screen.OnMapChange(index); }));
    screen.m_clicks.push_back(screen.rankingTypeDropdown->onValueChanged.Connect(
        [&screen](int32_t index) { screen.OnRankingChange(index); }));
    screen.m_clicks.push_back(screen.multiplayerModeDropdown->onValueChanged.Connect(
        [&screen](int32_t index) { screen.OnMultiplayerModeChange(index); }));
    AddLabel(boards, "Rank Header", Locale::Text("Rank"), 20, { 0.02f, 0.72f }, { 0.1f, 0.78f });
    AddLabel(boards, "User Header", Locale::Text("Player"), 20, { 0.11f, 0.72f }, { 0.5f, 0.78f });
    screen.governorHeader
        = &AddLabel(boards, "Governor Header", Locale::Text("Governor"), 20, { 0.51f, 0.72f }, { 0.75f, 0.78f });
    screen.scoreColumnHeader
        = &AddLabel(boards, "Score Header", Locale::Text("Score"), 20, { 0.76f, 0.72f }, { 0.98f, 0.78f });
    eng::RecyclingScrollList& rows = AddScrollList(boards, "Leaderboard", { 0, 0.08f }, { 1, 0.71f });
    screen.list = &rows;
    // The row template that GetCellView hands to the list for each row, and whose height
    // GetCellViewSize reports.
    screen.listItem = &ListHighScoreItem3d::Build(rows.scrollRect->content->GetTransform(), 1150);
    screen.results = &AddLabel(boards, "Results", "", 20, { 0.2f, 0 }, { 0.8f, 0.07f });
    eng::Button& previous = AddButton(boards, "Previous Page", "<", { 0.08f, 0.035f }, { 64, 40 }, 22);
    eng::Button& next = AddButton(boards, "Next Page", ">", { 0.92f, 0.035f }, { 64, 40 }, 22);
    screen.m_clicks.push_back(previous.onClick.Connect([&screen] { screen.OnPreviousPage(); }));
    screen.m_clicks.push_back(next.onClick.Connect([&screen] { screen.OnNextPage(); }));
    screen.downloadingWheel
        = &AddPanel(boards, "Downloading", { 0.5f, 0.4f }, { 0.5f, 0.4f }, MenuLook::kTitle, { 48, 48 }).GetEntity();

    eng::Button& back = AddButton(root, "Back", Locale::Text("Back"), { 0.1f, 0.06f }, { 200, 52 }, 22);
    // Going back is left to the menu root. The handle is read at the click, not captured now,
    // since Build does not set doRUV; without a root the click does nothing.
    screen.m_clicks.push_back(back.onClick.Connect([&screen] {
        if (DoRUV* menu = screen.doRUV.Get()) menu->GoBackwardWithSound();
    }));

    // As made: the governor column hidden, the spinner still, the statistics panel shown.
    screen.governorHeader->GetEntity().SetActive(false);
    screen.downloadingWheel->SetActive(false);
    screen.currentPanel = Mode::Stats;
    // Needs both panel parents, so it comes after the two panels are built.
    screen.RefreshPanel();
    // The list is given its source only once the row template and the other widgets exist, because
    // the source's methods read them.
    rows.SetDataSource(&screen);
    rect.GetEntity().SetActive(false);
    return screen;
}

// Registers the two leaderboard keys once. When the menu root or its key table is not there yet,
// the flag stays false and the next showing of the screen tries again.
void MenuHighScore3d::RegisterKeys()
{
    if (m_keysRegistered) return;
    DoRUV* root = doRUV.Get();
    ButtonEvents* keys = root != nullptr ? root->keys.Get() : nullptr;
    if (keys == nullptr) return;
    keys->RegisterKeyDown(ButtonEvent::Get(ButtonEvent::Ident::leaderboard_next),
        ButtonEvents::ButtonCallback::Of(*this, &MenuHighScore3d::OnNextButton));
    keys->RegisterKeyDown(ButtonEvent::Get(ButtonEvent::Ident::leaderboard_previous),
        ButtonEvents::ButtonCallback::Of(*this, &MenuHighScore3d::OnPreviousButton));
    m_keysRegistered = true;
}

// Takes the key callbacks out again, since they point at this object and would otherwise outlive
// it. Of is called with the same object and methods as in RegisterKeys, so that Remove can find
// the entries. The base class is called last, after the screen's own cleanup.
void MenuHighScore3d::OnDestroyed()
{
    if (m_keysRegistered) {
        DoRUV* root = doRUV.Get();
        if (ButtonEvents* keys = root != nullptr ? root->keys.Get() : nullptr) {
            keys->Remove(ButtonEvents::ButtonCallback::Of(*this, &MenuHighScore3d::OnNextButton));
            keys->Remove(ButtonEvents::ButtonCallback::Of(*this, &MenuHighScore3d::OnPreviousButton));
        }
    }
    MenuScreen3d::OnDestroyed();
}

// Runs at every showing, so each step must bear repeating: RegisterKeys guards itself with a flag,
// and the ranking options are cleared before they are added, or each visit would append another
// pair.
void MenuHighScore3d::OnWillBecomeVisible(MenuScreen* previous, bool forward)
{
    MenuScreen3d::OnWillBecomeVisible(previous, forward);
    RegisterKeys();
    pageIndex = 0;
    if (eng::Dropdown* ranking = rankingTypeDropdown.Get()) {
        ranking->ClearOptions();
        // The order matters: DownloadLeaderboards reads value 1 as Friends, and any other value as
        // Global.
        ranking->AddOptions({ Locale::Text("Global"), Locale::Text("Friends") });
    }
}

// The first opening prepares the boards, picks a map and loads the main tab. Later openings only
// switch the panel, so the chosen tab and filters stay as the player left them.
void MenuHighScore3d::SwapToLeaderBoards()
{
    currentPanel = Mode::Leaderboards;
    RefreshPanel();
    if (!m_boardsOpened) {
        InitalizeLeaderboards();
        // Must come before ShowMainTab, whose download takes the board's name from mapIndex.
        UpdateMapIndexToBest();
        ShowMainTab();
    }
}

void MenuHighScore3d::SwapToStats()
{
    currentPanel = Mode::Stats;
    RefreshPanel();
}

// Makes the panels agree with currentPanel. The two get opposite values, so they are not both
// active; callers set currentPanel first.
void MenuHighScore3d::RefreshPanel()
{
    const bool boards = currentPanel == Mode::Leaderboards;
    if (eng::Entity* panel = leaderboardsParent.Get()) panel->SetActive(boards);
    if (eng::Entity* panel = statsParent.Get()) panel->SetActive(!boards);
}

bool MenuHighScore3d::OnNextButton(const ButtonEvents::Key&)
{
    if (!isOpen) return false;
    SoundController::Click();
    SoundController::Clack();
    return true;
}

bool MenuHighScore3d::OnPreviousButton(const ButtonEvents::Key&)
{
    if (!isOpen) return false;
    SoundController::Click();
    SoundController::Clack();
    return true;
}

// Steps forward, lets ReIndex pull the index back into range, and downloads only if the page
// really changed. On the last page, say 2 of 0 to 2, the index goes to 3, is clamped to 2, and no
// request is sent.
void MenuHighScore3d::OnNextPage()
{
    SoundController::Click();
    const int32_t before = pageIndex;
    ++pageIndex;
    ReIndex();
    if (pageIndex != before) DownloadLeaderboards(true);
}

// The mirror of OnNextPage: on page 0 the index goes to -1, is clamped back to 0, and nothing is
// downloaded.
void MenuHighScore3d::OnPreviousPage()
{
    SoundController::Clack();
    const int32_t before = pageIndex;
    --pageIndex;
    ReIndex();
    if (pageIndex != before) DownloadLeaderboards(true);
}

void MenuHighScore3d::OnBack()
{
    GetEntity().SetActive(false);
}

// The constructor and destructor are defined here because the header only forward-declares
// SteamLeaderboard, and the unique_ptr member needs the complete type to delete it.
MenuHighScore3d::MenuHighScore3d() = default;
MenuHighScore3d::~MenuHighScore3d() = default;

void MenuHighScore3d::ShowMainTab()
{
    ShowTab(Tab::Main);
}

void MenuHighScore3d::ShowSpeedrunTab()
{
    ShowTab(Tab::Speedrun);
}

void MenuHighScore3d::ShowChallengeTab()
{
    ShowTab(Tab::Challenge);
}

void MenuHighScore3d::ShowCampaignTab()
{
    ShowTab(Tab::Campaign);
}

// The mode is stored before ShowTab, because ReloadGui and ChosenBoard both read m_coop during
// that call. A click on the tab passes true, so it opens on co-op whichever mode was shown before.
void MenuHighScore3d::ShowMultiplayerTab(bool isCoop)
{
    m_coop = isCoop;
    ShowTab(Tab::Multiplayer);
}

// Common path of all five tabs. The page goes back to 0, since a page number of one board means
// nothing on another, and the filters are refreshed before the download starts.
void MenuHighScore3d::ShowTab(Tab tab)
{
    m_tab = tab;
    pageIndex = 0;
    ReloadGui();
    DownloadLeaderboards(true);
}

// The index is not needed: DownloadLeaderboards reads the dropdown's value itself.
void MenuHighScore3d::OnRankingChange(int32_t)
{
    pageIndex = 0;
    DownloadLeaderboards(true);
}

// Reached when the dropdown reports a change; UpdateMapIndexToBest sets the value without
// notifying and so does not come through here.
void MenuHighScore3d::OnMapChange(int32_t index)
{
    mapIndex = index;
    pageIndex = 0;
    DownloadLeaderboards(true);
}

void MenuHighScore3d::OnMultiplayerModeChange(int32_t newMode)
{
    // The one second filter: co-op or versus on the multiplayer tab, the difficulty class on the challenge tab.
    if (m_tab == Tab::Challenge)
        m_challengeClass = newMode;
    else
        m_coop = newMode == 0;
    pageIndex = 0;
    DownloadLeaderboards(true);
}

// Limits pageIndex to the pages the shown board has, taking the total from the service's rows,
// else from the store's board, else 0. Pages count from 0.
void MenuHighScore3d::ReIndex()
{
    const int32_t total = m_serviceBoard ? m_serviceBoard->total : m_board ? m_board->TotalCount : 0;
    // With 25 scores a page, 50 scores give 49 / 25 = 1, so pages 0 and 1, and 51 give 50 / 25 =
    // 2, a third page with one row. An empty board gives -1 / 25, which truncates to 0, so page 0
    // is always valid.
    const int32_t lastPage = std::max(0, (total - 1) / scoresPerPage);
    pageIndex = std::clamp(pageIndex, 0, lastPage);
}

void MenuHighScore3d::UpdateMapIndexToBest()
{
    // The map whose board the player is most likely to look for: the one won most often, else the first.
    int32_t best = 0;
    // Starting below zero lets a map with no wins be taken. The strict comparison keeps the
    // earliest of equals: wins of 0, 3 and 3 choose index 1.
    int32_t bestWins = -1;
    const auto maps = Launcher::All();
    for (size_t i = 0; i < maps.size(); ++i)
        if (maps[i] != nullptr && maps[i]->gamesWon() > bestWins) {
            bestWins = maps[i]->gamesWon();
            best = static_cast<int32_t>(i);
        }
    mapIndex = best;
    // Set without notifying, or OnMapChange would start a download of its own before the caller's.
    if (eng::Dropdown* maps_shown = mapDropdown.Get()) maps_shown->SetValueWithoutNotify(mapIndex);
}

// Fits the filters and column headers to the tab: main and speed run have the map filter,
// challenge and multiplayer the second dropdown, and campaign neither. It starts no download.
void MenuHighScore3d::ReloadGui()
{
    const bool mapFilter = m_tab == Tab::Main || m_tab == Tab::Speedrun;
    const bool secondFilter = m_tab == Tab::Challenge || m_tab == Tab::Multiplayer;
    if (eng::Entity* filter = mapDropFilterParent.Get()) filter->SetActive(mapFilter);
    if (eng::Entity* filter = multiplayerModeDropdownRoot.Get()) filter->SetActive(secondFilter);
    if (eng::Dropdown* mode = multiplayerModeDropdown.Get(); mode != nullptr && secondFilter) {
        mode->ClearOptions();
        if (m_tab == Tab::Challenge) {
            mode->AddOptions({ Locale::Text("Normal"), Locale::Text("Brutal") });
            // The shared dropdown is set back to the value remembered for this tab. Notifying
            // would run OnMultiplayerModeChange and ask for the board twice.
            mode->SetValueWithoutNotify(m_challengeClass);
        } else {
            mode->AddOptions({ Locale::Text("Co-Op"), Locale::Text("Versus") });
            mode->SetValueWithoutNotify(m_coop ? 0 : 1);
        }
    }
    // The same two tabs get a governor name in GetCellView; a change to one condition needs the
    // same change in the other, or header and rows disagree.
    const bool governors = m_tab == Tab::Challenge || m_tab == Tab::Speedrun;
    if (eng::Label* header = governorHeader.Get()) header->GetEntity().SetActive(governors);
    if (eng::Label* header = scoreColumnHeader.Get())
        header->SetText(Locale::Text(m_tab == Tab::Multiplayer && !m_coop ? "Rank" : "Score"));
}

// Maps the tab and filters to a board name. An index out of range, an empty map slot or a map
// without a speed-run board gives an empty string, which DownloadLeaderboards shows as "No scores"
// without asking the store.
std::string MenuHighScore3d::ChosenBoard() const
{
    switch (m_tab) {
    case Tab::Main:
    case Tab::Speedrun: {
        const auto maps = Launcher::All();
        if (mapIndex < 0 || static_cast<size_t>(mapIndex) >= maps.size()
            || maps[static_cast<size_t>(mapIndex)] == nullptr)
            return {};
        const Launcher& map = *maps[static_cast<size_t>(mapIndex)];
        return m_tab == Tab::Main ? map.HighScoreIdent() : map.SpeedrunHighScoreIdent().value_or("");
    }
    case Tab::Challenge:
        return m_challengeClass == 1 ? "CHALLENGE_BRUTAL" : "CHALLENGE_NORMAL";
    case Tab::Multiplayer:
        return m_coop ? "MULTIPLAYER_COOP" : "MULTIPLAYER_VERSUS";
    case Tab::Campaign:
        return {}; // no campaign posts a score to the store
    }
    return {};
}

// Drops what is shown, then asks for the page that the tab, filters and pageIndex describe.
// Callers set that state first. It returns before the rows are there; the callbacks fill the list
// and the results line.
void MenuHighScore3d::DownloadLeaderboards(bool)
{
    if (!m_boardsOpened) InitalizeLeaderboards();
    platform::DesktopStore& store = platform::DesktopStore::Shared();
    m_board.reset();
    m_serviceBoard.reset();
    // Ending the subscription keeps a late answer from the service from filling m_serviceBoard,
    // whose rows would then hide those of the store's board.
    m_serviceBoardHeard.Reset();
    // Reloaded after both sources are cleared, so the list counts zero rows and empties while the
    // new page is on its way.
    if (eng::RecyclingScrollList* rows = list.Get()) rows->ReloadData();
    const std::string name = ChosenBoard();
    const bool friends = rankingTypeDropdown.Get() != nullptr && rankingTypeDropdown->value() == 1;
    // The competitive ranks' board is the lobby service's, while the game is logged in there.
    if (m_tab == Tab::Multiplayer && !m_coop && AskServiceBoard(name, friends)) return;
    if (name.empty()) {
        if (eng::Label* shown = results.Get()) shown->SetText(Locale::Text("No scores"));
        if (eng::Entity* wheel = downloadingWheel.Get()) wheel->SetActive(false);
        return;
    }
    // Boards that are not in the known list are read as map scores. The speed-run tab sets its own
    // type whatever the list says.
    SteamLeaderboard::BoardDataType type = SteamLeaderboard::BoardDataType::MapScore;
    for (const SteamBoard& known : SteamBoards::All())
        if (known.name == name) type = known.type;
    if (m_tab == Tab::Speedrun) type = SteamLeaderboard::BoardDataType::Speedrun;
    m_board = std::make_unique<SteamLeaderboard>(name, type, nullptr, name, store);
    if (eng::Entity* wheel = downloadingWheel.Get()) wheel->SetActive(true);
    if (eng::Label* shown = results.Get()) shown->SetText("");
    // The callbacks keep this plain pointer only to compare it with m_board: once another board
    // has taken its place, an answer for the old one changes nothing on screen.
    SteamLeaderboard* board = m_board.get();
    const auto shownResults = [this, board] {
        if (m_board.get() != board) return;
        if (eng::Entity* wheel = downloadingWheel.Get()) wheel->SetActive(false);
        const int32_t count = static_cast<int32_t>(board->highScoreEntries.size());
        if (eng::Label* shown = results.Get()) {
            // Ranks on screen count from 1: page 1 starts at 1 * 25 + 1 = 26, and with 10 rows the
            // line reads "26 - 35 of" the total.
            const int32_t first = pageIndex * scoresPerPage + 1;
            shown->SetText(count == 0
                    ? Locale::Text("No scores")
                    : Locale::Text("{0} - {1} of {2}", Locale::Number(first, false),
                        Locale::Number(first + count - 1, false), Locale::Number(board->TotalCount, false)));
        }
        if (eng::RecyclingScrollList* rows = list.Get()) rows->ReloadData();
    };
    board->OnDownload = shownResults;
    board->OnNotFound = [this, board] {
        if (m_board.get() != board) return;
        if (eng::Entity* wheel = downloadingWheel.Get()) wheel->SetActive(false);
        if (eng::Label* shown = results.Get()) shown->SetText(Locale::Text("No scores"));
    };
    // The scores can be asked for only when the board reports that it is ready. The range includes
    // both ends: page 2 asks for 51 to 75, which is 25 rows.
    board->OnInitalise = [this, board, friends] {
        if (m_board.get() != board) return;
        const int32_t first = pageIndex * scoresPerPage + 1;
        board->DownloadScores(first, first + scoresPerPage - 1,
            friends ? platform::LeaderboardScope::Friends : platform::LeaderboardScope::Global);
    };
    // Started last, with all three handlers in place, so that even an immediate answer finds them.
    board->Init();
}

// Returns true once a request is sent, and the caller must then leave the store's board alone. It
// returns false, with no listener left behind, when there is no session, the session's store is
// not initialized, or the request is refused.
bool MenuHighScore3d::AskServiceBoard(const std::string& board, bool friends)
{
    MultiplayerMenuSession* menus = lobbySession.Get();
    LobbySession* session = menus != nullptr ? menus->session() : nullptr;
    if (session == nullptr || !session->store().initialized()) return false;
    // Friends are picked out after the answer, so their request starts at rank 1 whatever the
    // page; otherwise page 1 starts at rank 26.
    const int32_t first = friends ? 1 : pageIndex * scoresPerPage + 1;
    const uint64_t own = session->store().GetSteamID();
    const platform::StoreFriends* known = session->friends();
    // Listening begins before the request is sent, so the answer cannot come in between.
    m_serviceBoardHeard
        = session->lobby().onScores.Listen([this, board, friends, own, known](platform::lobbywire::Scores scores) {
              // The event carries the scores of whichever board was answered, so those of other
              // boards are passed over.
              if (scores.board != board) return;
              // The service knows no friends: the store's are picked out of the board's first rows, the player too.
              if (friends)
                  std::erase_if(scores.rows, [&](const platform::lobbywire::ScoreRow& row) {
                      return row.user != own && (known == nullptr || !known->IsFriend(row.user));
                  });
              m_serviceBoard = std::move(scores);
              if (eng::Entity* wheel = downloadingWheel.Get()) wheel->SetActive(false);
              const int32_t count = static_cast<int32_t>(m_serviceBoard->rows.size());
              if (eng::Label* shown = results.Get()) {
                  // The empty case is tested first because front() and back() need at least one
                  // row. For friends, the count is the rows left after the filter, while the total
                  // is still that of the whole board.
                  shown->SetText(count == 0 ? Locale::Text("No scores")
                          : friends
                          ? Locale::Text(
                              "{0} of {1}", Locale::Number(count, false), Locale::Number(m_serviceBoard->total, false))
                          : Locale::Text("{0} - {1} of {2}", Locale::Number(m_serviceBoard->rows.front().rank, false),
                              Locale::Number(m_serviceBoard->rows.back().rank, false),
                              Locale::Number(m_serviceBoard->total, false)));
              }
              if (eng::RecyclingScrollList* rows = list.Get()) rows->ReloadData();
          });
    if (!session->lobby().RequestScores(
            board, first, friends ? static_cast<int32_t>(platform::lobbywire::kMaxScoreRows) : scoresPerPage)) {
        // Nothing was sent, so the listener is taken down before the caller turns to the store's
        // board.
        m_serviceBoardHeard.Reset();
        return false;
    }
    if (eng::Entity* wheel = downloadingWheel.Get()) wheel->SetActive(true);
    if (eng::Label* shown = results.Get()) shown->SetText("");
    return true;
}

void MenuHighScore3d::InitalizeLeaderboards()
{
    // The desktop stand-in's boards are made on first use, as the store's back office would have made them.
    SteamBoards::Open(platform::DesktopStore::Shared());
    // Also keeps DownloadLeaderboards from opening the boards again, and tells SwapToLeaderBoards
    // that the first opening is over.
    m_boardsOpened = true;
}

// Gives a name for a store user id. The player is recognised by the store's current id or the one
// kept in the settings, and is called "You" when no name is stored.
std::string MenuHighScore3d::ScorerName(uint64_t user) const
{
    const GameSettings& stored = settings();
    if (user == platform::DesktopStore::Shared().UserId() || user == stored.storeUserId)
        return stored.storePersonaName.empty() ? Locale::Text("You") : stored.storePersonaName;
    // Others are named by the last five digits of their id without leading zeros: 1234567 becomes
    // "Player 34567", and 1200045 becomes "Player 45".
    return Locale::Text("Player {0}", std::to_string(user % 100000));
}

// Counts the service's rows if there are any to show, else the store's. GetCellView chooses in the
// same order, and the two must agree, or the list would ask for rows of the wrong source.
int32_t MenuHighScore3d::GetNumberOfCells(eng::RecyclingScrollList&)
{
    if (m_serviceBoard) return static_cast<int32_t>(m_serviceBoard->rows.size());
    return m_board ? static_cast<int32_t>(m_board->highScoreEntries.size()) : 0;
}

// All rows have the height of the template, whatever the index; the constant stands in when the
// template or its rect is gone.
float MenuHighScore3d::GetCellViewSize(eng::RecyclingScrollList&, int32_t)
{
    const ListHighScoreItem3d* row = listItem.Get();
    const eng::UiRect* rect = row != nullptr ? row->rect.Get() : nullptr;
    return rect != nullptr ? rect->SizeDelta().y : ListHighScoreItem3d::kRowHeight;
}

// Takes a row view from the list, made from the template, and fills it from the source in use. It
// returns null when there is no template, no board, no entry at that index, or a view of another
// type.
eng::CellView* MenuHighScore3d::GetCellView(eng::RecyclingScrollList& shown, int32_t dataIndex, int32_t)
{
    const ListHighScoreItem3d* rowTemplate = listItem.Get();
    if (m_serviceBoard && rowTemplate != nullptr && dataIndex >= 0) {
        // The service's rows name their players as they logged in there.
        if (static_cast<size_t>(dataIndex) >= m_serviceBoard->rows.size()) return nullptr;
        const platform::lobbywire::ScoreRow& ranked = m_serviceBoard->rows[static_cast<size_t>(dataIndex)];
        auto* row = dynamic_cast<ListHighScoreItem3d*>(shown.GetCellView(*rowTemplate));
        if (row == nullptr) return nullptr;
        row->InitWith(
            Locale::Number(ranked.rank, false), ranked.name, static_cast<float>(ranked.score), dataIndex % 2 == 0);
        row->GetEntity().SetActive(true);
        return row;
    }
    if (!m_board || rowTemplate == nullptr || dataIndex < 0) return nullptr;
    const auto index = static_cast<size_t>(dataIndex);
    if (index >= m_board->highScoreEntries.size() || !m_board->highScoreEntries[index]) return nullptr;
    const HighScoreEntry& entry = *m_board->highScoreEntries[index];
    auto* row = dynamic_cast<ListHighScoreItem3d*>(shown.GetCellView(*rowTemplate));
    if (row == nullptr) return nullptr;
    const platform::DownloadedEntries* downloaded = m_board->leaderboardEntries.get();
    // Scores and downloaded entries are matched by index, so the second array's length is checked
    // as well before its rank and user are read.
    const bool known = downloaded != nullptr && index < downloaded->entries.size();
    // The store's own rank is preferred. Without it the rank follows from the position: on page 1,
    // dataIndex 4 gives 25 + 4 + 1 = 30.
    const int32_t rank = known ? downloaded->entries[index].globalRank : pageIndex * scoresPerPage + dataIndex + 1;
    std::string user = known ? ScorerName(downloaded->entries[index].userId) : entry.operation;
    // A co-op score belongs to two players, so the partner's id from the entry is named beside the
    // first.
    if (m_tab == Tab::Multiplayer && m_coop)
        user = Locale::Text("{0} & {1}", user, ScorerName(entry.otherPlayerSteamId));
    const std::string rankText = Locale::Number(rank, false);
    if (m_tab == Tab::Challenge || m_tab == Tab::Speedrun) {
        const auto governors = Partner::All();
        // A negative governor id is read as 0, the first governor, which also keeps the cast to an
        // unsigned index from wrapping. An id past the end of the table leaves the column blank.
        const auto gov = static_cast<size_t>(std::max(entry.govID, 0));
        const std::string governor = gov < governors.size() ? Locale::Text(governors[gov]->title) : std::string();
        row->InitWith(rankText, user, governor, entry.score, dataIndex % 2 == 0);
    } else {
        row->InitWith(rankText, user, entry.score, dataIndex % 2 == 0);
    }
    row->GetEntity().SetActive(true);
    return row;
}

} // namespace korvun::game
