/*
 * Shows a score table with a local tab, filled from the saved settings, and a global tab, filled
 * from online score boards. Both tabs put their rows in the shared list `scores`, which the scroll
 * list reads back through the three data source methods at the end. A download needs a signed-in
 * player; it runs through one board per listed map, each starting the next, and FinishDownload
 * gathers the results in `globalScores`. The flag `loadingScores` keeps a second download from
 * starting meanwhile, and `globalTab` decides whether finished results go straight into the table.
 */
#include "game/menus/MenuHighScore.h"
#include "game/menus/PlatformServicesView.h"

#include "game/menus/DoRUV.h"
#include "game/menus/DoRUV2d.h"
#include "game/menus/ListHighScoreItem.h"
#include "game/menus/MenuWidgets.h"

#include "game/app/platform/ScoreBoardSync.h"
#include "game/app/settings/GameSettings.h"
#include "game/app/shell/App.h"
#include "game/app/tables/Launcher.h"
#include "game/windows/MenuPopup.h"
#include "game/world/Simulator.h"

#include "platform/GameServices.h"

#include "foundation/core/Log.h"
#include "foundation/data/Locale.h"
#include "foundation/geometry/SoundController.h"
#include "foundation/view/StateSprite.h"

#include "eng/core/Entity.h"
#include "eng/ui/Button.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"
#include "eng/ui/ScrollRect.h"
#include "eng/ui/UiRect.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

namespace korvun::game {

using korvun::engine::Locale;
using korvun::engine::Log;
using korvun::engine::SoundController;

namespace {

bool SignedIn()
{
    return platform::GameServices::Shared()->IsLocalUserAuthenticated();
}

// The sort is stable, so entries with equal scores keep the order they came in.
void SortHighestFirst(std::vector<HighScoreEntry>& rows)
{
    std::stable_sort(
        rows.begin(), rows.end(), [](const HighScoreEntry& a, const HighScoreEntry& b) { return a.score > b.score; });
}

// The identifier is put in capitals before the lookup, so its case in a stored entry does not
// matter. An identifier that no Launcher answers to is shown as "UNKNOWN" instead of dropping the
// row.
std::string MapColumn(const std::string& ident)
{
    std::string upper = ident;
    std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
    const Launcher* map = Launcher::GetByIdent(upper);
    return map != nullptr ? Locale::Text(map->region_name) : Locale::Text("UNKNOWN");
}

} // namespace

MenuHighScore& MenuHighScore::Build(eng::Transform& canvas)
{
    eng::UiRect& rect = AddScreenFrame(canvas, "High Scores", Locale::Text("High Scores"), false);
    MenuHighScore& screen = rect.GetEntity().Add<MenuHighScore>();
    screen.rectTransform = &rect;
    eng::Transform& root = rect.GetTransform();
    eng::Button& local = AddButton(root, "Local", Locale::Text("Local"), { 0.3f, 0.8f }, { 200, 52 }, 22);
    screen.globalButton = &AddButton(root, "Global", Locale::Text("Global"), { 0.7f, 0.8f }, { 200, 52 }, 22);
    // The click callbacks hold the screen by plain reference, as their connections live in the
    // screen's own m_clicks. The sign-in callbacks further down go to a service outside the screen
    // and so use handles.
    screen.m_clicks.push_back(local.onClick.Connect([&screen] { screen.OnLocal(); }));
    screen.m_clicks.push_back(screen.globalButton->onClick.Connect([&screen] { screen.OnGlobal(); }));
    screen.operationHeader
        = &AddLabel(root, "Operation Header", Locale::Text("Operation Name"), 20, { 0.05f, 0.72f }, { 0.45f, 0.76f });
    screen.operationHeader->alignment = eng::TextAlignment::MiddleLeft;
    AddLabel(root, "Map Header", Locale::Text("Map"), 20, { 0.46f, 0.72f }, { 0.72f, 0.76f }).alignment
        = eng::TextAlignment::MiddleLeft;
    AddLabel(root, "Score Header", Locale::Text("Score"), 20, { 0.73f, 0.72f }, { 0.95f, 0.76f }).alignment
        = eng::TextAlignment::MiddleRight;
    eng::RecyclingScrollList& rows = AddScrollList(root, "Scores", { 0.03f, 0.22f }, { 0.97f, 0.71f });
    screen.scroller = &rows;
    // The row pattern lives inside the list's content; GetCellViewSize measures it and GetCellView
    // passes it to the list to obtain rows.
    screen.listItem = &ListHighScoreItem::Build(rows.scrollRect->content->GetTransform(), 510);
    screen.nothingToShowText
        = &AddLabel(root, "Nothing To Show", Locale::Text("No scores yet"), 24, { 0.1f, 0.45f }, { 0.9f, 0.55f })
               .GetEntity();
    screen.loadingWheel = AddPanel(root, "Loading", { 0.5f, 0.5f }, { 0.5f, 0.5f }, MenuLook::kTitle, { 48, 48 })
                              .GetEntity()
                              .Get<eng::UiRect>();
    screen.reloadButton = &AddButton(root, "Reload", Locale::Text("Reload"), { 0.3f, 0.16f }, { 200, 52 }, 22);
    screen.m_clicks.push_back(screen.reloadButton->onClick.Connect([&screen] { screen.LoadGlobalScores(); }));
    eng::Button& platformView
        = AddButton(root, "Leaderboards", Locale::Text("Leaderboards"), { 0.7f, 0.16f }, { 200, 52 }, 22);
    korvun::engine::StateSprite& icon = AddPlatformIcon(platformView);
    screen.gamePlatformIcon = &icon;
    screen.m_clicks.push_back(platformView.onClick.Connect([&screen] { screen.GoGameCenterLeaderBoard(); }));
    eng::Button& back = AddButton(root, "Back", Locale::Text("Back"), { 0.5f, 0.08f }, { 200, 52 }, 22);
    screen.m_clicks.push_back(back.onClick.Connect([&screen] {
        if (DoRUV* menu = screen.doRUV.Get()) menu->GoBackwardWithSound();
    }));
    // As made: the wheel hidden, the platform's logo on its button, this screen the list's source.
    screen.ShowWheel(false);
    icon.SwitchState("games_services");
    rows.SetDataSource(&screen);
    rows.GetEntity().SetActive(true);
    rect.GetEntity().SetActive(false);
    return screen;
}

void MenuHighScore::ShowWheel(bool shown)
{
    if (eng::UiRect* wheel = loadingWheel.Get()) wheel->GetEntity().SetActive(shown);
}

// Starts a download only if the player is already signed in; it never asks for a sign-in by
// itself.
void MenuHighScore::WillShowFirstTime()
{
    MenuScreen2d::WillShowFirstTime();
    AuthenticatedLoadGlobalScores();
}

// Entering the current tab again refreshes it, so a local score saved since the last visit
// appears.
void MenuHighScore::OnWillBecomeVisible(MenuScreen* previous, bool forward)
{
    MenuScreen2d::OnWillBecomeVisible(previous, forward);
    if (globalTab)
        OnGlobal();
    else
        OnLocal();
}

void MenuHighScore::OnLocal()
{
    if (eng::Button* reload = reloadButton.Get()) reload->GetEntity().SetActive(false);
    if (eng::Label* header = operationHeader.Get()) header->SetText(Locale::Text("Operation Name"));
    // Set before ReloadGUI, because ConfigureEmptyTableText judges the table by the active tab. A
    // running download is not stopped: its results wait in globalScores until the global tab is
    // opened.
    globalTab = false;
    ShowWheel(false);
    // Works on a copy, so sorting for display leaves the saved order alone.
    scores = settings().progress.highScores;
    SortHighestFirst(scores);
    ReloadGUI();
}

void MenuHighScore::OnGlobal()
{
    if (eng::Button* reload = reloadButton.Get()) reload->GetEntity().SetActive(true);
    if (eng::Label* header = operationHeader.Get()) header->SetText(Locale::Text("Player"));
    // A download may have been started earlier or from the other tab, so the wheel follows the
    // flag.
    ShowWheel(loadingScores);
    globalTab = true;
    eng::RecyclingScrollList* rows = scroller.Get();
    if (rows != nullptr) rows->ClearAll();
    // Results of an earlier download are shown again without asking the service; entries lacking a
    // map or an operation name are left out here.
    if (!globalScores.empty()) {
        scores.clear();
        for (const HighScoreEntry& entry : globalScores)
            if (!entry.map.empty() && !entry.operation.empty()) scores.push_back(entry);
        if (rows != nullptr) rows->ReloadData(0.0f);
    }
    ConfigureEmptyTableText();
    // Rows still shown from the local tab count as rows: only an empty table starts a download.
    if (!scores.empty()) return;
    if (SignedIn()) {
        AuthenticatedLoadGlobalScores();
        return;
    }
    // The answer can arrive after the screen is gone, so the callback holds a handle and checks it
    // before use.
    eng::Handle<MenuHighScore> self(this);
    platform::GameServices::Shared()->SignIn(true, [self](bool success) {
        if (MenuHighScore* screen = self.Get(); screen != nullptr && success) screen->AuthenticatedLoadGlobalScores();
    });
}

// The reload button's action. While a download is running it only refreshes the empty-table text,
// through the early return in AuthenticatedLoadGlobalScores. A player who is not signed in is
// asked to sign in first.
void MenuHighScore::LoadGlobalScores()
{
    SoundController::Click();
    if (SignedIn() || loadingScores) {
        AuthenticatedLoadGlobalScores();
        return;
    }
    eng::Handle<MenuHighScore> self(this);
    platform::GameServices::Shared()->SignIn(true, [self](bool success) {
        MenuHighScore* screen = self.Get();
        if (screen == nullptr) return;
        if (success) {
            screen->AuthenticatedLoadGlobalScores();
            return;
        }
        // Only the DoRUV2d menu offers the popup for a second attempt. Under any other menu a
        // failed sign-in ends here and the table stays as it was.
        auto* phone = dynamic_cast<DoRUV2d*>(screen->doRUV.Get());
        if (phone == nullptr) return;
        phone->EnableGooglePlayPopup([self] {
            platform::GameServices::Shared()->SignIn(false, [self](bool signedIn) {
                if (MenuHighScore* again = self.Get(); again != nullptr && signedIn)
                    again->AuthenticatedLoadGlobalScores();
            });
        });
    });
}

void MenuHighScore::GoGameCenterLeaderBoard()
{
    SoundController::Click();
    if (SignedIn()) {
        PlatformServicesView::Show(platform::GameServices::View::Leaderboards);
        return;
    }
    eng::Handle<MenuHighScore> self(this);
    platform::GameServices::Shared()->SignIn(false, [self](bool) {
        if (self.Get() == nullptr) {
            Log::Error("Social callback. this == null");
            return;
        }
        PlatformServicesView::Show(platform::GameServices::View::Leaderboards);
    });
}

void MenuHighScore::AuthenticatedLoadGlobalScores()
{
    // Safe to call at any time: without a sign-in, or during a download, it changes nothing but
    // the empty-table text.
    if (!SignedIn() || loadingScores) {
        ConfigureEmptyTableText();
        return;
    }
    ShowWheel(true);
    loadingScores = true;
    scoreBoards.clear();
    // Maps without a high score identifier have no online board and are skipped.
    for (const Launcher* map : Launcher::All())
        if (map != nullptr && !map->HighScoreIdent().empty())
            scoreBoards.push_back(std::make_shared<ScoreBoardSync>(map->ident, map->HighScoreIdent()));
    // With no boards nothing would ever call FinishDownload, so the flag and the wheel are reset
    // here.
    if (scoreBoards.empty()) {
        loadingScores = false;
        ShowWheel(false);
        ConfigureEmptyTableText();
        return;
    }
    // All links are made before the first board starts, so that a board which finishes at once
    // already finds its successor. With boards A, B and C, A starts B, B starts C, and C calls
    // FinishDownload.
    for (size_t i = 0; i < scoreBoards.size(); ++i)
        LoadBoard(i);
    scoreBoards.front()->Load();
}

// Despite its name this loads nothing; it only adds what is to happen when the board at this index
// is done.
void MenuHighScore::LoadBoard(size_t index)
{
    if (index >= scoreBoards.size()) return;
    eng::Handle<MenuHighScore> self(this);
    if (index + 1 < scoreBoards.size()) {
        // The link is weak, so scoreBoards remains the owner; a board dropped from that list is
        // not started.
        std::weak_ptr<ScoreBoardSync> following = scoreBoards[index + 1];
        scoreBoards[index]->next.push_back([following] {
            if (std::shared_ptr<ScoreBoardSync> board = following.lock()) board->Load();
        });
        return;
    }
    scoreBoards[index]->next.push_back([self] {
        if (MenuHighScore* screen = self.Get()) screen->FinishDownload();
    });
}

// Runs after the last board. Once a download has begun, this is the only place that clears
// loadingScores, so a chain that stopped halfway would block every later download.
void MenuHighScore::FinishDownload()
{
    loadingScores = false;
    std::vector<HighScoreEntry> rows;
    for (const std::shared_ptr<ScoreBoardSync>& board : scoreBoards)
        rows.insert(rows.end(), board->entries.begin(), board->entries.end());
    ShowWheel(false);
    // An empty result leaves the earlier globalScores untouched and tells the player, whichever
    // tab is open.
    if (rows.empty()) {
        ConfigureEmptyTableText();
        MenuPopup::Show(&GetTransform(), Locale::Text("Score Load Error"),
            Locale::Text("No scores could be loaded. Please check your Internet connection and try again."));
        return;
    }
    SortHighestFirst(rows);
    globalScores = std::move(rows);
    // On the local tab the visible rows must not be replaced; the new results are kept for the
    // next OnGlobal.
    if (globalTab) {
        scores = globalScores;
        ReloadGUI();
    }
}

// Must run after the rows or the tab have changed, since it reads both. The row count is checked
// first, and then the source list of the active tab, so rows left from the other tab do not hide
// the text.
void MenuHighScore::ConfigureEmptyTableText()
{
    const eng::RecyclingScrollList* rows = scroller.Get();
    const bool noRows = rows == nullptr || rows->NumberOfCells() == 0;
    bool empty = true;
    if (noRows)
        Log::Info("Score table is empty, because it has no rows.");
    else if (globalTab && globalScores.empty())
        Log::Info("Score table is empty, because there are no global scores downloaded and the global tab is active.");
    else if (!globalTab && scores.empty())
        Log::Info("Score table is empty, because there are no local scores available and the local tab is active.");
    else {
        Log::Info("Score table is not empty.");
        empty = false;
    }
    if (eng::Entity* text = nothingToShowText.Get()) text->SetActive(empty);
}

void MenuHighScore::ReloadGUI()
{
    if (eng::RecyclingScrollList* rows = scroller.Get()) {
        rows->ReloadData(0.0f);
        rows->GetEntity().SetActive(true);
    }
    ConfigureEmptyTableText();
}

void MenuHighScore::OnFrame()
{
    MenuScreen2d::OnFrame();
    eng::UiRect* wheel = loadingWheel.Get();
    // A hidden wheel costs nothing and keeps its time and angle, so it goes on from there when
    // shown again.
    if (wheel == nullptr || !wheel->GetEntity().ActiveInHierarchy()) return;
    const float dt = Simulator::deltaTime();
    // The wheel breathes between full and 102.5% size, once a second each way, and turns as it goes.
    m_wheelTime += dt;
    // A triangle wave with a period of two seconds: at 0.5 seconds grow is 0.5 and the scale
    // 1.0125, at 1 second the scale peaks at 1.025, and at 1.5 seconds it is back at 1.0125.
    const float phase = std::fmod(m_wheelTime, 2.0f);
    const float grow = phase <= 1.0f ? phase : 2.0f - phase;
    const float scale = 1.0f + 0.025f * grow;
    // At 200 degrees a second a full turn takes 1.8 seconds; the remainder keeps the angle below
    // 360.
    m_wheelAngle = std::fmod(m_wheelAngle + 200.0f * dt, 360.0f);
    wheel->GetTransform().SetLocalScale({ scale, scale, 1.0f });
    wheel->GetTransform().SetLocalEulerAngles({ 0, 0, m_wheelAngle });
}

int32_t MenuHighScore::GetNumberOfCells(eng::RecyclingScrollList&)
{
    return static_cast<int32_t>(scores.size());
}

float MenuHighScore::GetCellViewSize(eng::RecyclingScrollList&, int32_t)
{
    const ListHighScoreItem* row = listItem.Get();
    const eng::UiRect* rect = row != nullptr ? row->rect.Get() : nullptr;
    // The pattern's own height counts where it exists, with the constant as a fallback; all rows
    // are equally high, so the index is ignored.
    return rect != nullptr ? rect->SizeDelta().y : ListHighScoreItem::kRowHeight;
}

eng::CellView* MenuHighScore::GetCellView(eng::RecyclingScrollList& shown, int32_t dataIndex, int32_t)
{
    ListHighScoreItem* pattern = listItem.Get();
    // The index is checked against the current scores, because that list is replaced when the tab
    // changes or a download ends.
    if (pattern == nullptr || dataIndex < 0 || static_cast<size_t>(dataIndex) >= scores.size()) return nullptr;
    auto* row = dynamic_cast<ListHighScoreItem*>(shown.GetCellView(*pattern));
    if (row == nullptr) return nullptr;
    const HighScoreEntry& entry = scores[static_cast<size_t>(dataIndex)];
    // Rows with an even index, starting with the first, pass true as the last argument, so
    // neighbouring rows differ.
    row->InitWith(entry.operation, MapColumn(entry.map), entry.score, dataIndex % 2 == 0);
    return row;
}

} // namespace korvun::game
