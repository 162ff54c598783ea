#include "game/menus/MenuHighScore3d.h"

#include "game/menus/DoRUV.h"
#include "game/menus/DoRUV3d.h"
#include "game/menus/ListHighScoreItem.h"
#include "game/menus/MenuHighScoreStats3d.h"
#include "game/menus/MenuWidgets.h"

#include "game/app/settings/ButtonEvent.h"
#include "game/app/tables/Launcher.h"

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

#include <array>
#include <string>
#include <vector>

namespace korvun::game {

using korvun::engine::Locale;
using korvun::engine::Log;
using korvun::engine::SoundController;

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
    screen.m_clicks.push_back(screen.leaderboardTab->onClick.Connect([&screen] { screen.SwapToLeaderBoards(); }));
    screen.m_clicks.push_back(screen.statTab->onClick.Connect([&screen] { screen.SwapToStats(); }));

    // The statistics panel.
    eng::UiRect& statsRoot = AddRect(root, "Statistics Panel", { 0.05f, 0.12f }, { 0.95f, 0.85f });
    screen.statsParent = &statsRoot.GetEntity();
    screen.stats = &MenuHighScoreStats3d::Build(statsRoot.GetTransform(), { 0, 0 }, { 1, 1 });
    screen.stats->parentMenu = &screen;

    // The leaderboards panel: its tabs, filters and list, with no board behind them.
    eng::UiRect& boardsRoot = AddRect(root, "Leaderboards Panel", { 0.05f, 0.12f }, { 0.95f, 0.85f });
    screen.leaderboardsParent = &boardsRoot.GetEntity();
    eng::Transform& boards = boardsRoot.GetTransform();
    struct Tab {
        const char* caption;
        eng::Handle<eng::Button> MenuHighScore3d::*button;
        void (MenuHighScore3d::*show)();
    };
    static constexpr std::array<Tab, 5> kTabs { {
        { "Main", &MenuHighScore3d::mainTab, &MenuHighScore3d::ShowMainTab },
        { "Speed Run", &MenuHighScore3d::speedrunTab, &MenuHighScore3d::ShowSpeedrunTab },
        { "Challenge", nullptr, &MenuHighScore3d::ShowChallengeTab },
        { "Campaign", &MenuHighScore3d::campaignTab, &MenuHighScore3d::ShowCampaignTab },
        { "Multiplayer", &MenuHighScore3d::multiplayerTab, nullptr },
    } };
    for (size_t i = 0; i < kTabs.size(); ++i) {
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
    screen.rankingTypeDropdown = &AddDropdown(boards, "Ranking", { 0.5f, 0.8f }, { 0.72f, 0.88f });
    screen.multiplayerModeDropdownRoot = &AddRect(boards, "Mode Filter", { 0.75f, 0.8f }, { 1, 0.88f }).GetEntity();
    screen.multiplayerModeDropdown
        = &AddDropdown(screen.multiplayerModeDropdownRoot->GetTransform(), "Mode", { 0, 0 }, { 1, 1 });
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
    screen.listItem = &ListHighScoreItem3d::Build(rows.scrollRect->content->GetTransform(), 1150);
    screen.results = &AddLabel(boards, "Results", "", 20, { 0, 0 }, { 1, 0.07f });
    screen.downloadingWheel
        = &AddPanel(boards, "Downloading", { 0.5f, 0.4f }, { 0.5f, 0.4f }, MenuLook::kTitle, { 48, 48 }).GetEntity();

    eng::Button& back = AddButton(root, "Back", Locale::Text("Back"), { 0.1f, 0.06f }, { 200, 52 }, 22);
    screen.m_clicks.push_back(back.onClick.Connect([&screen] {
        if (DoRUV* menu = screen.doRUV.Get()) menu->GoBackwardWithSound();
    }));

    // As made: the governor column hidden, the spinner still, the statistics panel shown.
    screen.governorHeader->GetEntity().SetActive(false);
    screen.downloadingWheel->SetActive(false);
    screen.currentPanel = Mode::Stats;
    screen.RefreshPanel();
    rows.SetDataSource(&screen);
    rect.GetEntity().SetActive(false);
    return screen;
}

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

void MenuHighScore3d::OnWillBecomeVisible(MenuScreen* previous, bool forward)
{
    MenuScreen3d::OnWillBecomeVisible(previous, forward);
    RegisterKeys();
    pageIndex = 0;
    if (eng::Dropdown* ranking = rankingTypeDropdown.Get()) {
        ranking->ClearOptions();
        ranking->AddOptions({ Locale::Text("Global"), Locale::Text("Friends") });
    }
}

void MenuHighScore3d::SwapToLeaderBoards()
{
    currentPanel = Mode::Leaderboards;
    RefreshPanel();
}

void MenuHighScore3d::SwapToStats()
{
    currentPanel = Mode::Stats;
    RefreshPanel();
}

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

void MenuHighScore3d::OnNextPage()
{
    SoundController::Click();
}

void MenuHighScore3d::OnPreviousPage()
{
    SoundController::Clack();
}

void MenuHighScore3d::OnBack()
{
    GetEntity().SetActive(false);
}

// The desktop store's boards are not read: the tabs, filters, paging and downloads leave the list empty.
void MenuHighScore3d::ShowMainTab() { }
void MenuHighScore3d::ShowSpeedrunTab() { }
void MenuHighScore3d::ShowChallengeTab() { }
void MenuHighScore3d::ShowCampaignTab() { }
void MenuHighScore3d::ShowMultiplayerTab(bool) { }
void MenuHighScore3d::OnRankingChange(int32_t) { }
void MenuHighScore3d::OnMapChange(int32_t) { }
void MenuHighScore3d::OnMultiplayerModeChange(int32_t) { }
void MenuHighScore3d::ReIndex() { }
void MenuHighScore3d::UpdateMapIndexToBest() { }
void MenuHighScore3d::DownloadLeaderboards(bool) { }
void MenuHighScore3d::ReloadGui() { }

void MenuHighScore3d::InitalizeLeaderboards()
{
    Log::Info("Score boards not loaded as KORVUN_NO_STEAM is defined");
}

int32_t MenuHighScore3d::GetNumberOfCells(eng::RecyclingScrollList&)
{
    return 0;
}

float MenuHighScore3d::GetCellViewSize(eng::RecyclingScrollList&, int32_t)
{
    const ListHighScoreItem3d* row = listItem.Get();
    const eng::UiRect* rect = row != nullptr ? row->rect.Get() : nullptr;
    return rect != nullptr ? rect->SizeDelta().y : ListHighScoreItem3d::kRowHeight;
}

eng::CellView* MenuHighScore3d::GetCellView(eng::RecyclingScrollList&, int32_t, int32_t)
{
    return nullptr;
}

} // namespace korvun::game
