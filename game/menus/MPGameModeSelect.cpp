/*
 * Runs the two steps a player takes into a multiplayer game: choosing a mode, then the chosen
 * mode's screen with player details, a top list and ways to find a partner. The choice travels
 * through the shared launch data: Configure writes it there and IsCoop reads it back, so Configure
 * has to run before the mode screen is shown. Each showing builds a new leaderboard, whose
 * callbacks fill the recycling list. For versus, scores from the lobby service replace the store's
 * rows once they arrive. Starting a match first needs an open lobby session, then sets up the next
 * screen before moving to it.
 */
#include "game/menus/MPGameModeSelect.h"
#include "game/matchrecords/lobby/StoreIdentity.h"

#include "game/menus/DoRUV3d.h"
#include "game/menus/MPGameSetup.h"
#include "game/menus/MenuHighScore3d.h"
#include "game/menus/MenuWidgets.h"
#include "game/menus/MultiplayerMenuGamesInProgress.h"
#include "game/menus/MultiplayerMenuSession.h"
#include "game/menus/MultiplayerModeSelectPanel.h"

#include "game/app/platform/SteamStats.h"
#include "game/app/settings/GameSettings.h"
#include "game/app/shell/LaunchData.h"
#include "game/app/tables/Launcher.h"
#include "game/matchrecords/lobby/Animal.h"
#include "game/matchrecords/lobby/LobbySession.h"
#include "game/matchrecords/lobby/QuickMatch.h"
#include "game/matchrecords/lobby/SteamLobbyManager.h"
#include "game/matchrecords/lobby/SteamNetworkManager.h"
#include "game/matchrecords/seams/ChatWindowManager.h"
#include "game/matchrecords/seams/MultiplayerController.h"
#include "game/windows/MenuPopup.h"

#include "foundation/data/Locale.h"
#include "foundation/geometry/SoundController.h"

#include "eng/core/Entity.h"
#include "eng/res/Resources.h"
#include "eng/ui/Button.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"
#include "eng/ui/ScrollRect.h"
#include "eng/ui/UiRect.h"
#include "platform/DesktopStore.h"
#include "platform/LobbyClient.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

namespace korvun::game {

using korvun::engine::Locale;
using korvun::engine::SoundController;

// ---- A row of the top ten ----

MPSelectedLeaderboardEntry& MPSelectedLeaderboardEntry::Build(eng::Transform& parent, float width)
{
    // Both anchors sit at the parent's top left corner, so the size given here is the row's real
    // size and does not stretch with the parent. GetCellViewSize reads the height back from this
    // rect.
    eng::UiRect& rect = AddRect(parent, "Leaderboard Entry", { 0, 1 }, { 0, 1 }, { width, kRowHeight });
    rect.SetPivot({ 0, 1 });
    MPSelectedLeaderboardEntry& row = rect.GetEntity().Add<MPSelectedLeaderboardEntry>();
    row.cellIdentifier = "mp_leaderboard_entry";
    row.rect = &rect;
    struct Column {
        // A pointer to member lets one loop both create each label and store its handle in the
        // right field. The from and to values are fractions of the row: at a width of 560, the
        // rank column from 0.02 to 0.14 covers about 11 to 78 units.
        eng::Handle<eng::Label> MPSelectedLeaderboardEntry::*label;
        const char* name;
        float from;
        float to;
        eng::TextAlignment alignment;
    };
    for (const Column& column :
        { Column { &MPSelectedLeaderboardEntry::rank, "Rank", 0.02f, 0.14f, eng::TextAlignment::MiddleLeft },
            Column {
                &MPSelectedLeaderboardEntry::playerName, "Player Name", 0.15f, 0.72f, eng::TextAlignment::MiddleLeft },
            Column { &MPSelectedLeaderboardEntry::score, "Score", 0.73f, 0.98f, eng::TextAlignment::MiddleRight } }) {
        eng::Label& label = AddLabel(rect.GetTransform(), column.name, "", 16, { column.from, 0 }, { column.to, 1 });
        label.alignment = column.alignment;
        row.*column.label = &label;
    }
    // The row serves as a template and stays hidden itself. GetCellView activates each row it
    // fills.
    rect.GetEntity().SetActive(false);
    return row;
}

// ---- The chosen mode ----

MPSelectedMode::MPSelectedMode() = default;
MPSelectedMode::~MPSelectedMode() = default;

MPSelectedMode& MPSelectedMode::Build(eng::Transform& canvas)
{
    // The frame starts with no title, and the mode, name and rank labels start empty, because the
    // mode is not known at build time. OnWillBecomeVisible and ConfigurePlayerDetails fill them at
    // each showing.
    eng::UiRect& rect = AddScreenFrame(canvas, "MP Selected Mode", "", true);
    eng::Transform& root = rect.GetTransform();
    MPSelectedMode& screen = rect.GetEntity().Add<MPSelectedMode>();
    screen.rectTransform = &rect;
    screen.gamesInProgressBar = &MultiplayerMenuGamesInProgress::Build(root);
    screen.gameModeText = &AddLabel(root, "Mode", "", 40, { 0.06f, 0.72f }, { 0.5f, 0.84f }, MenuLook::kTitle);
    screen.steamAvatar = &AddRect(root, "Avatar", { 0.08f, 0.42f }, { 0.2f, 0.64f }).GetEntity().Add<eng::Image>();
    screen.steamAvatar->preserveAspect = true;
    screen.playerName = &AddLabel(root, "Player Name", "", 30, { 0.22f, 0.54f }, { 0.5f, 0.64f }, MenuLook::kTitle);
    screen.playerRank = &AddLabel(root, "Player Rank", "", 22, { 0.22f, 0.44f }, { 0.5f, 0.53f });
    screen.quickMatchButton
        = &AddButton(root, "Quick Match", Locale::Text("Quick Match"), { 0.75f, 0.6f }, { 320, 64 });
    screen.playWithFriendButton
        = &AddButton(root, "Play With A Friend", Locale::Text("Play with a Friend"), { 0.75f, 0.45f }, { 320, 64 });
    // The two manual buttons share one position, so they must not be active together. Configure
    // activates the one for the mode and deactivates the other.
    screen.coopManualButton
        = &AddButton(root, "Co-Op Manual", Locale::Text("How to play Co-Op"), { 0.75f, 0.3f }, { 320, 52 }, 22);
    screen.versusManualButton
        = &AddButton(root, "Versus Manual", Locale::Text("How to play Versus"), { 0.75f, 0.3f }, { 320, 52 }, 22);
    // The mode's top ten, under the player's details.
    screen.leaderboardDescription = &AddLabel(root, "Leaderboard Description", Locale::Text("Top Players"), 24,
        { 0.06f, 0.37f }, { 0.3f, 0.42f }, MenuLook::kTitle);
    screen.leaderboardScoreTitle = &AddLabel(root, "Leaderboard Score Title", "", 18, { 0.3f, 0.37f }, { 0.5f, 0.42f });
    screen.leaderboardScoreTitle->alignment = eng::TextAlignment::MiddleRight;
    eng::RecyclingScrollList& rows = AddScrollList(root, "Leaderboard", { 0.06f, 0.11f }, { 0.5f, 0.37f });
    screen.scrollList = &rows;
    screen.leaderboardRowTemplate = &MPSelectedLeaderboardEntry::Build(rows.scrollRect->content->GetTransform(), 560);
    screen.leaderboardLoadingSpinner
        = &AddLabel(root, "Leaderboard Loading", Locale::Text("Loading..."), 20, { 0.06f, 0.2f }, { 0.5f, 0.28f });
    screen.fullLeaderboardsButton
        = &AddButton(root, "Full Leaderboards", Locale::Text("Full Leaderboards"), { 0.4f, 0.07f }, { 260, 52 }, 22);
    eng::Button& back = AddButton(root, "Back", Locale::Text("Back"), { 0.14f, 0.07f }, { 220, 56 });
    screen.m_connections.push_back(
        screen.fullLeaderboardsButton->onClick.Connect([&screen] { screen.OnFullLeaderboardsPressed(); }));
    screen.m_connections.push_back(
        screen.quickMatchButton->onClick.Connect([&screen] { screen.OnQuickMatchPressed(); }));
    screen.m_connections.push_back(
        screen.playWithFriendButton->onClick.Connect([&screen] { screen.OnPlayWithFriendPressed(); }));
    // The menu handle is looked up at the click, not captured now, since Build does not set doRUV.
    // A click without a menu does nothing.
    screen.m_connections.push_back(back.onClick.Connect([&screen] {
        if (DoRUV* menus = screen.doRUV.Get()) menus->GoBackwardWithSound();
    }));
    // No leaderboard exists yet at this point. GetNumberOfCells answers 0 in that state, so the
    // list may ask for its rows at once.
    rows.SetDataSource(&screen);
    rect.GetEntity().SetActive(false);
    return screen;
}

bool MPSelectedMode::IsCoop() const
{
    // Co-op is the default: without launch data, or with launch data that has no multiplayer
    // metadata, the answer is true.
    const LaunchData* launch = Launch();
    return !launch || !launch->multiplayerMetadata || launch->multiplayerMetadata->isCoop();
}

// Replaces the menu's whole launch data rather than editing it, so anything an earlier choice left
// there is dropped. Configure(false), for example, stores metadata with versus set to true.
// Without a menu the mode is not recorded, yet the manual buttons still switch.
void MPSelectedMode::Configure(bool coop)
{
    if (DoRUV* menus = doRUV.Get()) {
        MultiplayerMetadata metadata;
        metadata.versus = !coop;
        menus->launcher = std::make_shared<LaunchData>(Launcher::FloodPlains(), nullptr, metadata);
    }
    if (coopManualButton) coopManualButton->GetEntity().SetActive(coop);
    if (versusManualButton) versusManualButton->GetEntity().SetActive(!coop);
}

void MPSelectedMode::ConfigureForCoop()
{
    Configure(true);
}

void MPSelectedMode::ConfigureForVersus()
{
    Configure(false);
}

void MPSelectedMode::OnWillBecomeVisible(MenuScreen* previous, bool forward)
{
    MenuScreen3d::OnWillBecomeVisible(previous, forward);
    // The board is rebuilt on every showing, because the mode may have changed since the last one
    // and each mode has its own board.
    ReinitialiseLeaderboard();
    const bool coop = IsCoop();
    if (gamesInProgressBar) gamesInProgressBar->UpdateTitle(coop);
    if (gameModeText) gameModeText->SetText(Locale::Text(coop ? "Co-Op" : "Versus"));
}

void MPSelectedMode::OnDidBecomeVisible(MenuScreen* previous, bool forward)
{
    MenuScreen3d::OnDidBecomeVisible(previous, forward);
    ConfigurePlayerDetails();
}

void MPSelectedMode::ConfigurePlayerDetails()
{
    const GameSettings& stored = settings();
    if (playerName) playerName->SetText(StoreIdentity::NameOf(stored));
    const bool coop = IsCoop();
    if (playerRank) {
        playerRank->SetText(coop ? Locale::Text("Rank {0}", stored.coop_rank)
                                 : Locale::Text("Skill: {0} ({1})", stored.versus_rank, std::string()));
    }
    // The rank is reported the first time a versus player's details are shown. The flag is not
    // cleared when the screen hides, so coming back does not report it again.
    if (!coop && !m_rankTold) {
        m_rankTold = true;
        MultiplayerController::SendRankAnalytics(settings());
    }
    // The store stand-in has no avatar pictures: the player's animal stands in for one.
    if (steamAvatar) {
        const Animal& animal = Animal::FindByIdent(stored.multiplayerAnimal);
        // The sprite is loaded only if its .png file is found. Otherwise the image is switched
        // off, so that it does not show an empty box or the picture from an earlier visit.
        const bool drawn
            = eng::Resources::FindFile(animal.image, std::array<std::string_view, 1> { ".png" }).has_value();
        steamAvatar->SetEnabled(drawn);
        if (drawn) steamAvatar->sprite = animal.LoadSprite();
    }
}

void MPSelectedMode::OnWillBecomeHidden(MenuScreen* next, bool forward)
{
    MenuScreen3d::OnWillBecomeHidden(next, forward);
    // The callbacks point back at this screen. Clearing them keeps a late store answer from
    // reloading the list of a hidden screen. The board object itself stays until
    // ReinitialiseLeaderboard replaces it.
    if (leaderboard) {
        leaderboard->OnInitalise = nullptr;
        leaderboard->OnDownload = nullptr;
        leaderboard->OnNotFound = nullptr;
    }
}

void MPSelectedMode::ReinitialiseLeaderboard()
{
    // The mode's board is named as the mode is: the one list of the game's modes names both.
    const bool coop = IsCoop();
    const LaunchData::GameMode mode
        = coop ? LaunchData::GameMode::MULTIPLAYER_COOP : LaunchData::GameMode::MULTIPLAYER_VERSUS;
    leaderboard = std::make_unique<SteamLeaderboard>(std::string(LaunchData::GameModeName(mode)),
        coop ? SteamLeaderboard::BoardDataType::MultiplayerCoop : SteamLeaderboard::BoardDataType::MultiplayerVersus,
        nullptr, Locale::Text(coop ? "Co-Op" : "Versus"), platform::DesktopStore::Shared());
    leaderboard->OnInitalise = [this] { OnLeaderboardInitialised(); };
    leaderboard->OnDownload = [this] { OnLeaderboardDownloaded(); };
    // A store without the board has no one to list: the wait ends with an empty list.
    leaderboard->OnNotFound = [this] { OnLeaderboardDownloaded(); };
    // The service's rows take precedence over the store's wherever the list is filled, so rows
    // left from a versus visit would otherwise appear under co-op. Dropping the subscription also
    // stops a late versus answer from bringing them back, and clearing the flag lets OnFrame ask
    // again.
    serviceBoard.reset();
    m_serviceBoardHeard.Reset();
    m_serviceBoardAsked = false;
    if (leaderboardScoreTitle) leaderboardScoreTitle->SetText(Locale::Text(coop ? "Score" : "Skill"));
    if (leaderboardLoadingSpinner) leaderboardLoadingSpinner->GetEntity().SetActive(true);
    if (eng::RecyclingScrollList* list = scrollList.Get()) list->ClearAll();
    // Init comes last because its callbacks may lead to OnLeaderboardDownloaded, which hides the
    // loading text and reloads the list. Were the loading text switched on after that, it would
    // stay on over a finished list.
    leaderboard->Init();
}

void MPSelectedMode::OnFrame()
{
    MenuScreen3d::OnFrame();
    // The request is tried again each frame until it has been sent, as the lobby session may
    // become ready only after the screen has opened. Co-op does not ask the service and keeps the
    // store's board.
    if (!m_serviceBoardAsked && isOpen && !IsCoop()) AskServiceBoard();
}

void MPSelectedMode::AskServiceBoard()
{
    MultiplayerMenuSession* menus = lobbySession.Get();
    LobbySession* session = menus != nullptr ? menus->session() : nullptr;
    // Returning here leaves m_serviceBoardAsked false, so the next frame tries again.
    if (session == nullptr || !session->store().initialized()) return;
    const std::string board(LaunchData::GameModeName(LaunchData::GameMode::MULTIPLAYER_VERSUS));
    // Listening starts before the request goes out, so the answer cannot be missed. Each retry
    // assigns to the same member, which replaces the previous subscription instead of adding a
    // second one.
    m_serviceBoardHeard = session->lobby().onScores.Listen([this, board](const platform::lobbywire::Scores& scores) {
        // The event can carry scores for other boards too, so the name is compared. An answer
        // marked as not known is ignored, which leaves the store's rows in place.
        if (scores.board != board || !scores.known) return;
        serviceBoard = scores;
        OnLeaderboardDownloaded();
    });
    // A refused request stores false, and that is what makes OnFrame try again.
    m_serviceBoardAsked = session->lobby().RequestScores(board, 1, kLeaderboardRows);
}

void MPSelectedMode::OnLeaderboardInitialised()
{
    if (leaderboard) leaderboard->DownloadScores(0, kLeaderboardRows, platform::LeaderboardScope::Global);
}

void MPSelectedMode::OnLeaderboardDownloaded()
{
    // Several paths end here: a finished store download, a missing store board and an answer from
    // the service. For versus it can therefore run twice in one visit, the second time swapping
    // the store's rows for the service's.
    if (leaderboardLoadingSpinner) leaderboardLoadingSpinner->GetEntity().SetActive(false);
    if (eng::RecyclingScrollList* list = scrollList.Get()) list->ReloadData();
}

int32_t MPSelectedMode::GetNumberOfCells(eng::RecyclingScrollList&)
{
    // The choice of source must match the one in GetCellView, or the list would ask for indexes
    // that the other source does not have. The store's count is clamped because TotalCount may
    // exceed the rows requested: a count of 3 gives 3 rows if the limit allows it, and a negative
    // count gives none.
    if (serviceBoard) return std::min(static_cast<int32_t>(serviceBoard->rows.size()), kLeaderboardRows);
    return leaderboard ? std::clamp(leaderboard->TotalCount, 0, kLeaderboardRows) : 0;
}

float MPSelectedMode::GetCellViewSize(eng::RecyclingScrollList&, int32_t)
{
    // The template's height decides the spacing, so resizing the template is enough to change the
    // list. The constant applies if the template or its rect is gone.
    const MPSelectedLeaderboardEntry* row = leaderboardRowTemplate.Get();
    const eng::UiRect* rect = row != nullptr ? row->rect.Get() : nullptr;
    return rect != nullptr ? rect->SizeDelta().y : MPSelectedLeaderboardEntry::kRowHeight;
}

eng::CellView* MPSelectedMode::GetCellView(eng::RecyclingScrollList& list, int32_t dataIndex, int32_t)
{
    const MPSelectedLeaderboardEntry* rowTemplate = leaderboardRowTemplate.Get();
    if (serviceBoard && rowTemplate) {
        // The service's rows name their players as they logged in there.
        if (dataIndex < 0 || static_cast<size_t>(dataIndex) >= serviceBoard->rows.size()) return nullptr;
        const platform::lobbywire::ScoreRow& ranked = serviceBoard->rows[static_cast<size_t>(dataIndex)];
        // The list supplies the row, possibly one used before for another player. That is why
        // rank, score and name are all written again each time.
        auto* row = dynamic_cast<MPSelectedLeaderboardEntry*>(list.GetCellView(*rowTemplate));
        if (row == nullptr) return nullptr;
        if (row->rank) row->rank->SetText(Locale::Number(ranked.rank, false));
        if (row->score) row->score->SetText(Locale::Number(ranked.score, 0, false));
        if (row->playerName) row->playerName->SetText(ranked.name);
        row->GetEntity().SetActive(true);
        return row;
    }
    if (!leaderboard || !rowTemplate || dataIndex >= leaderboard->TotalCount) return nullptr;
    // A negative index turns into a huge unsigned value here and fails the size check that
    // follows. That check is needed besides the TotalCount one, because the board may count more
    // entries than have been downloaded, and a slot may still be null.
    const auto index = static_cast<size_t>(dataIndex);
    if (index >= leaderboard->highScoreEntries.size() || !leaderboard->highScoreEntries[index]) return nullptr;
    const HighScoreEntry& entry = *leaderboard->highScoreEntries[index];
    auto* row = dynamic_cast<MPSelectedLeaderboardEntry*>(list.GetCellView(*rowTemplate));
    if (row == nullptr) return nullptr;
    // The store keeps no operation with a board's entry: the name of the player who scored stands in for it.
    MultiplayerMenuSession* session = lobbySession.Get();
    const GameSettings& stored = settings();
    // Asks the lobby for the user's name first. If that gives nothing and the user is the local
    // player, the locally stored name is used. For anyone else the result stays empty.
    const auto nameOf = [session, &stored](uint64_t user) {
        std::string name
            = session && session->session() ? session->session()->lobby().PersonaName(user) : std::string();
        if (name.empty() && user == stored.storeUserId) name = StoreIdentity::NameOf(stored);
        return name;
    };
    std::string scorer = entry.operation;
    const auto* downloaded = leaderboard->leaderboardEntries.get();
    // The downloaded entries are matched to the high scores by position, so both lists must keep
    // the same order. The lookup is skipped if the entry already carries a text of its own.
    if (scorer.empty() && downloaded && index < downloaded->entries.size())
        scorer = nameOf(downloaded->entries[index].userId);
    // The rank comes from the position in the list: index 0 is shown as 1. The service's rows
    // bring their own rank instead.
    if (row->rank) row->rank->SetText(Locale::Number(dataIndex + 1, false));
    if (row->score) row->score->SetText(Locale::Number(entry.score, 0, false));
    if (row->playerName)
        row->playerName->SetText(
            IsCoop() ? Locale::Text("{0} & {1}", scorer, nameOf(entry.otherPlayerSteamId)) : scorer);
    row->GetEntity().SetActive(true);
    return row;
}

void MPSelectedMode::OnFullLeaderboardsPressed()
{
    MenuHighScore3d* scores = highScoreScreen.Get();
    DoRUV* menus = doRUV.Get();
    if (!scores || !menus) return;
    // The high score screen gets the lobby session before it opens. Its tabs are chosen after the
    // move, so that it lands on the multiplayer board of the current mode.
    scores->lobbySession = lobbySession;
    menus->GoForwardWithSound(*scores);
    scores->SwapToLeaderBoards();
    scores->ShowMultiplayerTab(IsCoop());
}

// Tries to open the lobby session and returns true only if that works. In every other case it
// shows the offline popup itself, so callers just return.
bool MPSelectedMode::EnsureLobby()
{
    MultiplayerMenuSession* session = lobbySession.Get();
    if (session && session->Open()) return true;
    DoRUV* menus = doRUV.Get();
    MenuPopup::Show(menus ? &menus->GetTransform() : nullptr, Locale::Text("Offline"),
        Locale::Text("You are currently offline."), Locale::Text("Close"));
    return false;
}

void MPSelectedMode::OnQuickMatchPressed()
{
    if (!EnsureLobby()) return;
    MPGameSetup* setup = gameSetup.Get();
    MultiplayerMenuSession* session = lobbySession.Get();
    if (!setup || !session || !session->session()) return;
    if (ChatWindowManager* chat = session->chat()) chat->ClearAllMessages();
    // The setup screen is initialised before the search starts and before it is shown. The flag
    // tells the two ways in apart: false for a quick match, true for playing with a friend.
    setup->Initialise(false);
    const LaunchData* launch = Launch();
    // Missing launch data or metadata counts as co-op here, in line with IsCoop.
    const bool versus = launch && launch->multiplayerMetadata && launch->multiplayerMetadata->isVersus();
    // The skill is passed for versus only. A player with a versus rank of 12 searches with 12 in
    // versus and with 0 in co-op.
    QuickMatchRequest request = QuickMatchRequest::For(
        versus ? SteamLobbyData::NetworkGameMode::versus : SteamLobbyData::NetworkGameMode::coop,
        versus ? settings().versus_rank : 0);
    // The record and filters are moved out, so the request must not be used after this call.
    session->session()->lobby().FindGame(std::move(request.record), std::move(request.filters));
    if (DoRUV* menus = doRUV.Get()) menus->GoForwardWithSound(*setup);
}

void MPSelectedMode::OnPlayWithFriendPressed()
{
    if (!EnsureLobby()) return;
    MPGameSetup* setup = gameSetup.Get();
    if (!setup) return;
    if (MultiplayerMenuSession* session = lobbySession.Get(); session != nullptr && session->chat() != nullptr)
        session->chat()->ClearAllMessages();
    // Unlike a quick match, no search is started here. The setup screen is entered in its friend
    // form, and a missing chat does not hold it up.
    setup->Initialise(true);
    if (DoRUV* menus = doRUV.Get()) menus->GoForwardWithSound(*setup);
}

// ---- The choice of mode ----

namespace {

/// A mode choice's background and caption while the pointer is over it.
constexpr eng::Color kLitChoice { 0.36f, 0.42f, 0.54f, 1.0f };
constexpr eng::Color kLitCaption { 0.98f, 0.86f, 0.45f, 1.0f };

} // namespace

MPGameModeSelect& MPGameModeSelect::Build(eng::Transform& canvas)
{
    eng::UiRect& rect = AddScreenFrame(canvas, "MP Game Mode Select", "<b>Multiplayer</b>", true);
    eng::Transform& root = rect.GetTransform();
    MPGameModeSelect& screen = rect.GetEntity().Add<MPGameModeSelect>();
    screen.rectTransform = &rect;
    screen.coopButton = &AddButton(root, "Co-Op", Locale::Text("Co-Op"), { 0.3f, 0.5f }, { 360, 220 }, 40);
    screen.versusButton = &AddButton(root, "Versus", Locale::Text("Versus"), { 0.7f, 0.5f }, { 360, 220 }, 40);
    // Each pair joins a button with the address of the handle that will hold its panel, so both
    // choices are wired by the same code.
    for (auto [button, panel] : { std::pair { screen.coopButton.Get(), &screen.coopPanel },
             std::pair { screen.versusButton.Get(), &screen.versusPanel } }) {
        // The panel takes its unlit colours when it is made: the looks are set first.
        eng::Entity& choice = button->GetEntity();
        auto* background = choice.Get<eng::Image>();
        // The search includes inactive children. A button without a label still gets its
        // background lit.
        auto* caption = choice.GetInChildren<eng::Label>(true);
        const bool wasActive = choice.ActiveSelf();
        // Adding the panel to an active entity could start it before hoverDefinitions is filled.
        // The entity is therefore switched off first and put back to its earlier state once the
        // definitions are in.
        choice.SetActive(false);
        MultiplayerModeSelectPanel& lit = choice.Add<MultiplayerModeSelectPanel>();
        lit.hoverDefinitions.push_back({ background, kLitChoice, MenuLook::kButton });
        // The caption's present colour is recorded as its unlit one, so any change to the
        // caption's look has to come before this line.
        if (caption != nullptr) lit.hoverDefinitions.push_back({ caption, kLitCaption, caption->color });
        choice.SetActive(wasActive);
        *panel = &lit;
    }
    eng::Button& back = AddButton(root, "Back", Locale::Text("Back"), { 0.14f, 0.07f }, { 220, 56 });
    screen.m_connections.push_back(screen.coopButton->onClick.Connect([&screen] { screen.GoCoop(); }));
    screen.m_connections.push_back(screen.versusButton->onClick.Connect([&screen] { screen.GoVersus(); }));
    screen.m_connections.push_back(back.onClick.Connect([&screen] {
        if (DoRUV* menus = screen.doRUV.Get()) menus->GoBackwardWithSound();
    }));
    rect.GetEntity().SetActive(false);
    return screen;
}

void MPGameModeSelect::GoCoop()
{
    MultiplayerMenuSession* session = lobbySession.Get();
    if (!session || !session->Open()) {
        ShowOfflinePopup();
        return;
    }
    MPSelectedMode* next = selectedMode.Get();
    DoRUV* menus = doRUV.Get();
    if (!next || !menus) return;
    // The mode has to be set before the move, because the next screen reads it as it becomes
    // visible to pick its board and titles.
    next->ConfigureForCoop();
    menus->GoForwardWithSound(*next);
    // The question for new players comes after the move, and so appears once the co-op screen has
    // been entered.
    if (!settings().hasPlayedMultiplayer) ShowFirstTimePopup(MultiType::COOP);
}

void MPGameModeSelect::GoVersus()
{
    // No screen change follows that would bring its own sound, so the click is played directly.
    SoundController::Click();
    DoRUV* menus = doRUV.Get();
    MenuPopup::Show(menus ? &menus->GetTransform() : nullptr, Locale::Text("Coming Soon"),
        Locale::Text("This mode will be available in a future update."), Locale::Text("OK"));
}

void MPGameModeSelect::ShowOfflinePopup()
{
    DoRUV* menus = doRUV.Get();
    MenuPopup::Show(menus ? &menus->GetTransform() : nullptr, Locale::Text("Offline"),
        Locale::Text("You are currently offline."), Locale::Text("Close"));
}

void MPGameModeSelect::ShowFirstTimePopup(MultiType)
{
    DoRUV* menus = doRUV.Get();
    // The manuals are not in the game yet: both buttons close the question.
    MenuPopup::Show(menus ? &menus->GetTransform() : nullptr, Locale::Text("New Player?"),
        Locale::Text("If this is your first time playing Vesko's Multiplayer modes, we highly recommend reading "
                     "the tutorials!"),
        Locale::Text("View Tutorial"), Locale::Text("Continue anyway"), nullptr, nullptr);
    // The flag is set and saved as soon as the popup is shown, whichever button is pressed later.
    // The question therefore does not return on the next visit.
    settings().hasPlayedMultiplayer = true;
    SaveSettings();
}

} // namespace korvun::game
