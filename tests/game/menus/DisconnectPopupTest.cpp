// The desktop menus' game and another meeting at a lobby service in this process: the disconnection popup, the
// competitive top panel's view of the other game and a friend's game from the mode screens to both starts.
#include "game/menus/CoopBar.h"
#include "game/menus/DoRUV3d.h"
#include "game/menus/ListHighScoreItem.h"
#include "game/menus/LobbyTopPanel.h"
#include "game/menus/MPGameModeSelect.h"
#include "game/menus/MPGameSetup.h"
#include "game/menus/MPMapSelect.h"
#include "game/menus/MenuHighScore3d.h"
#include "game/menus/MenuStaff3d.h"
#include "game/menus/MenuWidgets.h"
#include "game/menus/MultiplayerDisconnectPopup.h"
#include "game/menus/MultiplayerMenuSession.h"
#include "game/menus/MultiplayerPin.h"
#include "game/menus/MultiplayerSelectPanel.h"
#include "game/menus/PacketReceivingMenuScreen.h"

#include "tests/game/menus/LobbyPhaseMenu.h"
#include "tests/game/menus/MenusRig.h"

#include "game/app/settings/GameSettings.h"
#include "game/app/shell/App.h"
#include "game/app/shell/LaunchData.h"
#include "game/app/tables/Difficulty.h"
#include "game/app/tables/Launcher.h"
#include "game/matchrecords/lobby/Animal.h"
#include "game/matchrecords/lobby/DoruvMultiplayerController.h"
#include "game/matchrecords/lobby/LobbySession.h"
#include "game/matchrecords/lobby/SteamLobbyManager.h"
#include "game/matchrecords/lobby/SteamNetworkManager.h"
#include "game/matchrecords/lobby/VersusManager.h"
#include "game/windows/MenuPopup.h"

#include "foundation/view/StateSprite.h"

#include "eng/core/Entity.h"
#include "eng/core/Transform.h"
#include "eng/res/Resources.h"
#include "eng/ui/Button.h"
#include "eng/ui/Dropdown.h"
#include "eng/ui/Image.h"
#include "eng/ui/PanelGroup.h"
#include "eng/ui/RecyclingScrollList.h"
#include "eng/ui/TextField.h"
#include "foundation/data/FileStreamStrategy.h"
#include "game/view/ToolTip.h"
#include "game/windows/MenuPopup.h"
#include "platform/LobbyClient.h"
#include "platform/LobbyService.h"
#include "platform/StoreFriends.h"
#include "platform/StoreIds.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace korvun::game::test {

namespace {

/// The menus' game and another one meeting at a lobby service in this process; the menus' game has the popup.
class DisconnectPopupTest : public ::testing::Test {
protected:
    // Builds things in the order they depend on each other: the service first, because Open() asks
    // it for its port, then both sessions, and the popup last, because it is given our transport
    // and lobby. A fatal failure here keeps the test body from running.
    void SetUp() override
    {
        // Port 0 lets the system pick a free one, so runs side by side do not collide. The
        // sessions read the real port back from the service.
        service = platform::LobbyService::Listen({ "127.0.0.1", 0 }, platform::LobbyService::Caps {}, nullptr);
        ASSERT_TRUE(service);
        ours = Open(1, "Aino");
        theirs = Open(2, "Bruno");
        // Logging in takes several rounds of messages, so both sides are waited for before a test
        // may host or join.
        ASSERT_TRUE(Pump([&] { return ours->transport().initialized() && theirs->transport().initialized(); }));
        auto& root = dynamic_cast<DoRUV3d&>(rig.Root());
        popup = &MultiplayerDisconnectPopup::Build(root.GetTransform(), root, ours->transport(), ours->lobby());
        rig.harness.Step();
    }
    // The number becomes the player's store id: 1 is Aino, the menus' side, and 2 is Bruno. Tests
    // that need Bruno's id without asking his session rebuild it from the same number.
    std::unique_ptr<LobbySession> Open(uint64_t number, const std::string& name)
    {
        LobbySession::Options options;
        options.service = { "127.0.0.1", service->port() };
        options.user = platform::MakeStoreId(platform::StoreIdKind::User, number);
        options.name = name;
        // Both sessions are given the rig's engine, so the rig has to outlive them.
        options.engine = &rig.harness.GetEngine();
        return LobbySession::Open(options, {});
    }
    // Runs the service, both sessions and one frame of the menus in turn on this thread until the
    // condition holds or the limit passes. The network moves on only while this runs. A condition
    // that returns false lets the whole limit pass, which the tests use to give messages time to
    // arrive or to show that nothing happens.
    bool Pump(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(4))
    {
        // Sockets deliver in real time, so the limit is measured on a steady clock, while the
        // sessions are told 0.016 seconds a round however long the round took.
        const auto until = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < until) {
            if (service)
                service->Poll(1); // none while the service is down
            else
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            // Either session may be null, since a test can drop one to play a player who vanished.
            // The pointers are read afresh in each round, so that works between two calls.
            for (LobbySession* session : { ours.get(), theirs.get() })
                if (session) session->Tick(0.016f, 0.016f);
            rig.harness.Step();
            if (done()) return true;
        }
        // Asks once more after the limit, so a condition that came true at the last moment still
        // counts.
        return done();
    }
    // Pairs the two games in a public lobby hosted by ours. It needs both sessions logged in. An
    // ASSERT in here ends this helper and not the calling test.
    void Meet()
    {
        ours->lobby().Host(platform::lobbywire::LobbyType::Public, ours->lobby().CreateEmptyLobbyMetadata());
        ASSERT_TRUE(Pump([&] { return ours->lobby().currentLobbyID() != 0; }));
        // Their store is asked for the lobby's data before the join, and the 150 milliseconds that
        // follow give the answer time to arrive.
        theirs->store().RequestLobbyData(ours->lobby().currentLobbyID());
        Pump([] { return false; }, std::chrono::milliseconds(150));
        theirs->lobby().JoinLobby(ours->lobby().currentLobbyID(), false);
        // Both ends are checked, because one side can learn of the pairing some rounds before the
        // other.
        ASSERT_TRUE(Pump([&] { return ours->transport().GetOtherPlayer() && theirs->transport().GetOtherPlayer(); }));
    }
    std::string Title() const { return popup->title->Text(); }

    // Declared first and so destroyed last: the sessions hold a pointer to its engine.
    MenusRig rig { true };
    std::unique_ptr<platform::LobbyService> service;
    std::unique_ptr<LobbySession> ours;
    std::unique_ptr<LobbySession> theirs;
    // Not owned here; SetUp() builds it under the menus' root and keeps the address.
    MultiplayerDisconnectPopup* popup = nullptr;
};

TEST_F(DisconnectPopupTest, QuittingAloneLeavesAtOnceAndWithSomeoneAsksFirst)
{
    int left = 0;
    // Nobody else is in a lobby with us, so the callback runs inside this call and the count is
    // already 1 on the next line.
    popup->OpenQuitLobby([&] { ++left; });
    EXPECT_EQ(left, 1);
    EXPECT_FALSE(popup->isOpen);

    Meet();
    // Now the callback must wait for an answer. The count stays 1 through back and through Stay
    // and Play, and reaches 2 only when the exit button is pressed.
    popup->OpenQuitLobby([&] { ++left; });
    EXPECT_TRUE(popup->isOpen);
    EXPECT_EQ(Title(), "Are you sure you want to quit?");
    EXPECT_EQ(popup->description->Text(), "It might make the other player sad.");
    EXPECT_EQ(popup->stayAndPlayText->Text(), "Stay and Play");
    EXPECT_EQ(popup->exitLobbyButtonText->Text(), "Quit to Menu");
    rig.PressBack();
    EXPECT_FALSE(popup->isOpen) << "back closes the question and the player stays";
    EXPECT_EQ(left, 1);
    popup->OpenQuitLobby([&] { ++left; });
    rig.Press(*popup->stayAndPlayButton);
    EXPECT_FALSE(popup->isOpen);
    EXPECT_EQ(left, 1);
    popup->OpenQuitLobby([&] { ++left; });
    rig.Press(*popup->exitLobbyButton);
    EXPECT_EQ(left, 2);
}

TEST_F(DisconnectPopupTest, TheOtherPlayerLeavingIsAnnouncedAndQuitGoesBackOneScreen)
{
    rig.OpenPlay();
    // Remembered so that the test can show it was not on home already; otherwise ending on home
    // would not prove that Quit went back.
    MenuScreen* play = rig.Root().Top();
    Meet();
    theirs.reset(); // the other game is gone without a word
    // Allows ten seconds instead of the usual four, as the loss has to be noticed first.
    ASSERT_TRUE(Pump([&] { return popup->isOpen; }, std::chrono::seconds(10)));
    EXPECT_EQ(Title(), "Player Disconnection");
    EXPECT_EQ(popup->description->Text(),
        "The other player has disconnected.\nIf this is happening frequently, please get in touch.");
    EXPECT_EQ(popup->exitLobbyButtonText->Text(), "Quit");
    EXPECT_EQ(popup->stayAndPlayText->Text(), "Report an Issue");
    ASSERT_NE(play, rig.Home());
    rig.Press(*popup->exitLobbyButton);
    rig.Settle();
    EXPECT_FALSE(popup->isOpen);
    EXPECT_EQ(rig.Root().Top(), rig.Home());

    // Entering a lobby hides the message without dropping the back key, which is then refused and logged.
    test_support::LogCapture log;
    // The same loss reported during a game labels the exit button "Close", where the lobby's
    // message above said "Quit".
    popup->OnPlayerDisconnectInGame();
    EXPECT_EQ(popup->exitLobbyButtonText->Text(), "Close");
    popup->OnLobbyJoined(1);
    EXPECT_FALSE(popup->isOpen);
    // The popup is closed but still registered for the back key, so this press has to end in the
    // logged error and leave the popup as it is.
    rig.PressBack();
    EXPECT_TRUE(test_support::HasText(log.Lines(), "Error",
        "Disconnect popup is still listening to back button callback despite being closed. Ignoring callback."));
}

TEST_F(DisconnectPopupTest, TheLobbyServiceGoingIsToldAndOnceItIsBackTheLobbyIsOpenAgainAndTheWordGoes)
{
    ours->lobby().Host(platform::lobbywire::LobbyType::Public, ours->lobby().CreateEmptyLobbyMetadata());
    ASSERT_TRUE(Pump([&] { return ours->lobby().currentLobbyID() != 0; }));
    // Read before the service goes, because the new one has to listen on the same port for the
    // game to find it.
    const uint16_t port = service->port();
    service.reset();
    ASSERT_TRUE(Pump([&] { return popup->isOpen; }, std::chrono::seconds(10)));
    EXPECT_EQ(Title(), "Lobby Service Lost");
    EXPECT_EQ(popup->description->Text(),
        "The lobby service cannot be reached.\nThe game logs in again and reopens its lobby once it is back.");
    EXPECT_EQ(popup->stayAndPlayText->Text(), "Wait");
    // Back on the same port: the game logs in again, opens its lobby there again and the word goes.
    service = platform::LobbyService::Listen({ "127.0.0.1", port }, platform::LobbyService::Caps {}, nullptr);
    ASSERT_TRUE(service);
    // The counters belong to the new service and start from nothing, so exactly 1 means that our
    // game opened its lobby there once, without a second try adding another.
    ASSERT_TRUE(Pump([&] { return !popup->isOpen && service->directory().counters().lobbiesCreated == 1; },
        std::chrono::seconds(10)));
    // The service counts the lobby before our game has heard its id, so the id gets a wait of its
    // own.
    ASSERT_TRUE(Pump([&] { return ours->lobby().currentLobbyID() != 0; }));
    EXPECT_TRUE(ours->lobby().isHosting());
}

/// A competitive quick match: the other game publishes its statistics in the lobby, and the top panel's button
/// shows them, bounded, whatever that game sent.
TEST_F(DisconnectPopupTest, TheCompetitiveTopPanelShowsTheOtherPlayersStatisticsAsTheirGamePublishedThem)
{
    // Two lobby phases stand in for the two machines, each with a menu of its own, and both menus
    // share one launch so that they agree on the competitive game.
    LobbyPhaseMenu ourMenu;
    MultiplayerMetadata metadata;
    metadata.versus = true;
    ourMenu.launch = std::make_shared<LaunchData>(Launcher::FloodPlains(), nullptr, metadata);
    // The set-up screen belongs to the real menus, so their root needs the same launch as the
    // phase.
    rig.Root().launcher = ourMenu.launch;
    LobbyPhaseMenu theirMenu;
    theirMenu.launch = ourMenu.launch;
    // The other machine's settings, with its own competitive record.
    test_support::TempFolder theirFolder;
    // A settings object on a file of its own, so that Bruno's record does not mix with the shared
    // settings our phase uses.
    GameSettings theirSettings(
        std::make_unique<korvun::engine::FileStreamStrategy>("theirs.bin", theirFolder.Path().string()));
    // Three different numbers, so that a mix-up shows: 17 wins and a best rank of 2450 belong in
    // the statistics popup, while the current rank of 2250 belongs on the panel.
    theirSettings.versus_win_count = 17;
    theirSettings.versus_best_rank = 2450;
    theirSettings.versus_rank = 2250;
    DoruvMultiplayerController ourPhase(ourMenu, ours->lobby(), ours->transport(), App::sharedSettings());
    DoruvMultiplayerController theirPhase(theirMenu, theirs->lobby(), theirs->transport(), theirSettings);
    auto& root = dynamic_cast<DoRUV3d&>(rig.Root());
    // The root is handed a phase that lives on this test's stack, so the pointer is cleared again
    // at the end.
    root.multiplayer = &ourPhase;
    // Meet() would host a lobby without the competitive game mode, so the hosting and joining are
    // written out here.
    std::unique_ptr<SteamLobbyData> versus = ours->lobby().CreateEmptyLobbyMetadata();
    versus->gameMode = SteamLobbyData::NetworkGameMode::versus;
    ours->lobby().Host(platform::lobbywire::LobbyType::Public, std::move(versus));
    ASSERT_TRUE(Pump([&] { return ours->lobby().currentLobbyID() != 0; }));
    theirs->store().RequestLobbyData(ours->lobby().currentLobbyID());
    Pump([] { return false; }, std::chrono::milliseconds(150));
    theirs->lobby().JoinLobby(ours->lobby().currentLobbyID(), false);
    const uint64_t them = platform::MakeStoreId(platform::StoreIdKind::User, 2);
    ASSERT_TRUE(Pump(
        [&] {
            // Pump() ticks the sessions but knows nothing of these two phases, so the condition
            // itself has to drive them.
            ourPhase.Update(0.016f);
            theirPhase.Update(0.016f);
            return ours->transport().GetOtherPlayer() && ours->lobby().GetUserStat(them, "versus_best_rank") == 2450;
        },
        std::chrono::seconds(8)))
        << "their game publishes its statistics once in the lobby";
    MPGameSetup& setup = *rig.screens.multiplayerSetup;
    // The screen is prepared before it is brought forward, while the phase and the launch it
    // depends on are already in place.
    setup.Initialise(false);
    rig.Root().GoForward(setup);
    rig.Settle();
    ASSERT_NE(setup.topPanel.Get(), nullptr);
    LobbyTopPanel& panel = *setup.topPanel;
    ASSERT_TRUE(panel.opponentStatsButton->GetEntity().ActiveSelf()) << "paired in a public competitive lobby";
    // Their rank as their game told it when asked: the panel shows their skill and the badge of its tier.
    ASSERT_TRUE(Pump([&] {
        ourPhase.Update(0.016f);
        theirPhase.Update(0.016f);
        return panel.opponentRank->Text() == "Skill 2250";
    })) << panel.opponentRank->Text();
    // The tier comes from the current rank: 2250 gives "Brutal - A", while the best rank of 2450
    // would give "Mega Brutal - D".
    EXPECT_EQ(ourPhase.versusManager.GetOpponentTier().GetIdent(), "Brutal - A");
    // The expected badge is taken from the tier table, so renumbering the badges there does not
    // break this line.
    EXPECT_EQ(panel.opponentEgoText->Text(), std::to_string(VersusManager::GetTierForRank(2250).badge));
    EXPECT_EQ(panel.opponentEgo->GetState(), "5");
    for (eng::Entity* shown :
        { &panel.opponentAnimal->GetEntity(), &panel.opponentRank->GetEntity(), &panel.opponentEgo->GetEntity() })
        EXPECT_TRUE(shown->ActiveSelf());

    // One way the other game may have filled in its two statistics, and what our popup has to make
    // of them.
    struct Case {
        const char* what;
        const char* wins; ///< As the other game set them in the lobby; none: as its lobby phase published them.
        const char* best;
        const char* winsShown;
        int32_t bestShown; ///< The rank whose tier name is shown.
    };
    // The second row is bounded at both ends: "-5" wins show as 0 and a rank of 5000000 is held at
    // kMaxReceivedStat. In the third, text that is not wholly a number counts as 0, so "12abc"
    // does not pass as 12, and the leading blank spoils " 3000".
    const Case cases[] = {
        { "as their lobby phase published them", nullptr, nullptr, "17", 2450 },
        { "out of bounds", "-5", "5000000", "0", VersusManager::kMaxReceivedStat },
        { "not whole numbers", "12abc", " 3000", "0", 0 },
    };
    const uint64_t lobbyId = ours->lobby().currentLobbyID();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The first row leaves the published values alone. It has to come first, because the later
        // rows overwrite them in the same lobby.
        if (c.wins != nullptr) {
            ASSERT_TRUE(theirs->store().SetLobbyMemberData(lobbyId, "versus_win_count", c.wins));
            ASSERT_TRUE(theirs->store().SetLobbyMemberData(lobbyId, "versus_best_rank", c.best));
            // The rank is set after the wins, so it is the one to wait for. The raw text is
            // compared, since our side must receive it unbounded before the popup bounds it.
            ASSERT_TRUE(Pump([&] {
                return ours->store().GetLobbyMemberData(lobbyId, them, "versus_best_rank") == c.best;
            })) << ours->store().GetLobbyMemberData(lobbyId, them, "versus_best_rank");
        }
        rig.Press(*panel.opponentStatsButton);
        rig.Settle();
        const std::vector<MenuPopup*> popups = rig.Popups();
        // Fatal, because the lines below read the first popup. It also shows that the previous
        // round's popup did not stay open.
        ASSERT_EQ(popups.size(), 1u);
        EXPECT_EQ(MenusRig::Title(*popups[0]), "Bruno");
        // The best rank appears as the name of its tier and not as a number: for the last row that
        // is the tier of rank 0.
        EXPECT_EQ(MenusRig::Text(*popups[0]),
            std::string("<b>Total Multiplayer VS Wins</b>\n") + c.winsShown
                + "\n\n<b>Highest Difficulty League Achieved</b>\n"
                + VersusManager::GetTierForRank(c.bestShown).GetIdent());
        // Its one button closes it; the set-up screen and its lobby stay.
        rig.PressFirstOfEach();
        rig.Settle();
        ASSERT_TRUE(rig.Popups().empty());
        ASSERT_EQ(rig.Root().Top(), static_cast<MenuScreen*>(&setup));
    }
    // The loop takes its expected names from the same function the tiers come from, so one name is
    // pinned here as plain text.
    EXPECT_EQ(VersusManager::GetTierForRank(2450).GetIdent(), "Mega Brutal - D");
    rig.Root().GoBackward();
    rig.Settle();
    // The phase dies with this test's locals, before the rig and its root do, so the root must let
    // go of it here.
    root.multiplayer = nullptr;
}

/// The competitive mode screen lists the ranks' board the lobby service keeps, as the players' games posted their
/// ranks, best first and named as each logged in there.
TEST_F(DisconnectPopupTest, TheCompetitiveModeScreenListsTheLobbyServicesRanksBoard)
{
    // Aino posts 1710 and later 1600, and the board is expected to show 1600: a new rank replaces
    // the old one even when it is lower.
    ours->lobby().PostScore("MULTIPLAYER_VERSUS", 1710);
    theirs->lobby().PostScore("MULTIPLAYER_VERSUS", 2250);
    ours->lobby().PostScore("MULTIPLAYER_VERSUS", 1600);
    // Counts posts and not rows: three arrive, but they come from two players, so the list below
    // has two cells.
    ASSERT_TRUE(Pump([&] { return service->directory().counters().scoresPosted == 3; }));
    MultiplayerMenuSession& menus = *rig.screens.multiplayerSession;
    // The menus open a session of their own to the same service, apart from the fixture's two. The
    // address has to be set before Open().
    menus.serviceAddress = "127.0.0.1:" + std::to_string(service->port());
    ASSERT_TRUE(menus.Open());
    // The mode screen of a competitive launch, as the menus prepare one.
    MultiplayerMetadata metadata;
    metadata.versus = true;
    rig.Root().launcher = std::make_shared<LaunchData>(Launcher::FloodPlains(), nullptr, metadata);
    MPSelectedMode& mode = *rig.screens.multiplayerSelectedMode;
    rig.Root().GoForward(mode);
    rig.Settle();
    ASSERT_EQ(mode.gameModeText->Text(), "Versus");
    // The board is empty until the service's answer arrives. The list is built from it afterwards,
    // which is why the menus settle once more before the cells are counted.
    ASSERT_TRUE(Pump([&] { return mode.serviceBoard.has_value(); })) << "the service's board never came";
    rig.Settle();
    ASSERT_EQ(mode.scrollList->NumberOfCells(), 2);
    // The score is shown with a separator for thousands, so 2250 becomes "2,250". Both screens are
    // checked against these same rows.
    const std::pair<const char*, const char*> shown[] = { { "Bruno", "2,250" }, { "Aino", "1,600" } };
    for (int32_t row = 0; row < 2; ++row) {
        // Cells are asked for by the index of their data. The cast gives null if there is no cell
        // or it is of another kind, and the next line catches that.
        auto* cell = dynamic_cast<MPSelectedLeaderboardEntry*>(mode.scrollList->GetCellViewAtDataIndex(row));
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->rank->Text(), std::to_string(row + 1));
        EXPECT_EQ(cell->playerName->Text(), shown[row].first);
        EXPECT_EQ(cell->score->Text(), shown[row].second);
    }
    EXPECT_FALSE(mode.leaderboardLoadingSpinner->GetEntity().ActiveSelf());

    // "Full Leaderboards" opens the high scores on the same board: the service's, a page of it.
    ASSERT_NE(mode.highScoreScreen.Get(), nullptr);
    rig.Press(*mode.fullLeaderboardsButton);
    rig.Settle();
    MenuHighScore3d& scores = *mode.highScoreScreen;
    ASSERT_EQ(rig.Root().Top(), static_cast<MenuScreen*>(&scores));
    EXPECT_EQ(scores.currentTab(), MenuHighScore3d::Tab::Multiplayer);
    // The high scores keep a board of their own, so it is waited for separately from the mode
    // screen's.
    ASSERT_TRUE(Pump([&] { return scores.serviceBoard().has_value(); })) << "the service's board never came";
    rig.Settle();
    ASSERT_EQ(scores.list->NumberOfCells(), 2);
    for (int32_t row = 0; row < 2; ++row) {
        auto* cell = dynamic_cast<ListHighScoreItem3d*>(scores.list->GetCellViewAtDataIndex(row));
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->rank->Text(), std::to_string(row + 1));
        EXPECT_EQ(cell->user->Text(), shown[row].first);
        EXPECT_EQ(cell->score->Text(), shown[row].second);
    }
    EXPECT_EQ(scores.results->Text(), "1 - 2 of 2");
    // Friends: the rows of the store's friends and the player's own; this player has none on the board, and one
    // friend.
    scores.rankingTypeDropdown->SetValue(1);
    ASSERT_TRUE(Pump([&] { return scores.serviceBoard().has_value(); }));
    rig.Settle();
    EXPECT_EQ(scores.list->NumberOfCells(), 0);
    EXPECT_EQ(scores.results->Text(), "No scores");
    ASSERT_NE(menus.session()->friends(), nullptr);
    ASSERT_FALSE(menus.session()->friends()->Add(theirs->store().GetSteamID(), "Bruno", false).HasError());
    // The dropdown already stands at 1, so it is moved away and back to have the rows asked for
    // again, now with Bruno as a friend.
    scores.rankingTypeDropdown->SetValue(0);
    scores.rankingTypeDropdown->SetValue(1);
    ASSERT_TRUE(Pump([&] { return scores.serviceBoard().has_value(); }));
    rig.Settle();
    ASSERT_EQ(scores.list->NumberOfCells(), 1);
    EXPECT_EQ(dynamic_cast<ListHighScoreItem3d*>(scores.list->GetCellViewAtDataIndex(0))->user->Text(), "Bruno");
    // A single row is given by its place alone, and the total still counts both rows of the board.
    EXPECT_EQ(scores.results->Text(), "1 of 2");
    scores.rankingTypeDropdown->SetValue(0);
    // Two screens were opened, the mode screen and the high scores on top of it, so it takes two
    // steps back to leave them.
    rig.Root().GoBackward();
    rig.Settle();
    rig.Root().GoBackward();
    rig.Settle();
}

/// An invitation that reaches the menus' game is offered as the store's overlay would: Decline forgets it, Accept
/// joins the inviter's friends-only lobby through the store's join request.
TEST_F(DisconnectPopupTest, AnInvitationIsOfferedOverTheMenusAndAcceptJoinsTheInvitersLobby)
{
    MultiplayerMenuSession& menus = *rig.screens.multiplayerSession;
    menus.serviceAddress = "127.0.0.1:" + std::to_string(service->port());
    ASSERT_TRUE(menus.Open());
    // The invited player is the session the menus opened themselves, not the fixture's "ours",
    // which stays out of this test.
    LobbySession& invited = *menus.session();
    ASSERT_TRUE(Pump([&] { return invited.store().initialized(); }));
    theirs->lobby().Host(std::make_unique<VeskoLobbyData>());
    ASSERT_TRUE(Pump([&] { return theirs->lobby().currentLobbyID() != 0; }));
    const uint64_t lobby = theirs->lobby().currentLobbyID();
    // Searches the open popups again at each call and gives null when no invitation is among them,
    // so no pointer is kept to a popup that a press has closed.
    const auto offer = [&]() -> MenuPopup* {
        for (MenuPopup* open : rig.Popups())
            if (MenusRig::Title(*open) == "Invitation") return open;
        return nullptr;
    };
    // Decline comes first, as Accept ends with the two paired. The second round invites to the
    // same lobby again, so it also proves that declining once does not block a later invitation.
    for (const char* answer : { "Decline", "Accept" }) {
        SCOPED_TRACE(answer);
        ASSERT_TRUE(theirs->lobby().InviteToLobby(invited.store().GetSteamID()));
        ASSERT_TRUE(Pump([&] { return offer() != nullptr; })) << "no invitation was offered";
        EXPECT_EQ(MenusRig::Text(*offer()), "Bruno invites you to play together.");
        eng::Button* button = ButtonReading(*offer(), answer);
        ASSERT_NE(button, nullptr);
        rig.Press(*button);
        rig.Settle();
        EXPECT_EQ(offer(), nullptr);
        if (std::string(answer) == "Decline") {
            EXPECT_TRUE(invited.lobby().offeredInvitations().empty());
            // Gives a wrongly started join 200 milliseconds to show itself; checked at once, the
            // id could be 0 simply because nothing had arrived yet.
            Pump([] { return false; }, std::chrono::milliseconds(200));
            EXPECT_EQ(invited.lobby().currentLobbyID(), 0u) << "a declined invitation joins nothing";
        }
    }
    // The press on Accept merely starts the join, so the pairing is waited for after the loop.
    ASSERT_TRUE(Pump([&] { return invited.transport().GetOtherPlayer().has_value(); }));
    EXPECT_EQ(invited.lobby().currentLobbyID(), lobby);
    EXPECT_EQ(invited.transport().GetOtherPlayer()->playerDisplayName, "Bruno");
    // Met, the inviter is among the friends the store keeps.
    ASSERT_NE(invited.friends(), nullptr);
    // This test adds no friend by hand, so the entry must come from the two having met.
    ASSERT_NE(invited.friends()->FriendOf(theirs->store().GetSteamID()), nullptr);
    EXPECT_EQ(invited.friends()->FriendOf(theirs->store().GetSteamID())->name, "Bruno");
    // Leaves the lobby while everything still runs, and gives the message a moment to go out
    // before the sessions are taken down.
    invited.lobby().CloseLobby();
    Pump([] { return false; }, std::chrono::milliseconds(100));
}

/// The desktop menus host a game with a friend; the friend's game is a lobby phase of its own in this process.
TEST_F(DisconnectPopupTest, AFriendsGameGoesFromTheModeScreensThroughSetUpAndMapsToBothStarts)
{
    MultiplayerMenuSession& menus = *rig.screens.multiplayerSession;
    // Set before the Co-Op button is pressed, because that press is what opens the menus' session.
    menus.serviceAddress = "127.0.0.1:" + std::to_string(service->port());
    // The host gives the left half of the operation's name. The friend's right half is set further
    // down, and together they make "Amber Falcon".
    App::sharedSettings().multiplayerNameLeft = "Amber";
    App::sharedSettings().multiplayerAnimal = 5;
    rig.Press(*rig.screens.desktopHome->multiplayerButton);
    rig.Settle();
    ASSERT_EQ(rig.Root().Top(), static_cast<MenuScreen*>(rig.screens.multiplayerModes));
    rig.Press(*rig.screens.multiplayerModes->coopButton);
    rig.Settle();
    ASSERT_TRUE(menus.isOpen());
    ASSERT_TRUE(Pump([&] { return menus.session()->transport().initialized(); }));
    ASSERT_EQ(rig.Root().Top(), static_cast<MenuScreen*>(rig.screens.multiplayerSelectedMode));
    ASSERT_EQ(rig.Popups().size(), 1u);
    EXPECT_EQ(MenusRig::Title(*rig.Popups().front()), "New Player?");
    // Checked while the question is still open: having been asked is enough, whatever the answer.
    EXPECT_TRUE(App::sharedSettings().hasPlayedMultiplayer);
    rig.PressFirstOfEach();
    EXPECT_EQ(rig.screens.multiplayerSelectedMode->gameModeText->Text(), "Co-Op");
    rig.Press(*rig.screens.multiplayerSelectedMode->playWithFriendButton);
    MPGameSetup& setup = *rig.screens.multiplayerSetup;
    LobbySession& hosting = *menus.session();
    // Waits for both the lobby and the screen, since the lobby's id comes from the service and the
    // set-up screen follows from it.
    ASSERT_TRUE(Pump([&] { return hosting.lobby().currentLobbyID() != 0 && rig.Root().Top() == &setup; }));
    EXPECT_TRUE(hosting.lobby().isFriendsOnly());
    EXPECT_TRUE(setup.inviteButton->GetEntity().ActiveSelf());

    // The friend is invited and joins; its own lobby phase runs beside the menus.
    LobbyPhaseMenu friendMenu;
    MultiplayerMetadata metadata;
    friendMenu.launch = std::make_shared<LaunchData>(Launcher::FloodPlains(), nullptr, metadata);
    GameSettings& friendSettings = App::sharedSettings(); // one settings file per process: the words differ by role
    // The friend has no screens here, so this phase is driven by hand, while the menus run their
    // own controller as the frames step.
    DoruvMultiplayerController friendPhase(friendMenu, theirs->lobby(), theirs->transport(), friendSettings);
    ASSERT_TRUE(hosting.lobby().InviteToLobby(platform::MakeStoreId(platform::StoreIdKind::User, 2)));
    Pump([] { return false; }, std::chrono::milliseconds(150));
    // Set before the friend joins, so that the word is there when the two games exchange their
    // details.
    App::sharedSettings().multiplayerNameRight = "Falcon";
    // The friend accepts the invitation, as the store's overlay hands it over.
    theirs->lobby().OnLobbyJoinRequest(hosting.lobby().currentLobbyID());
    DoruvMultiplayerController& phase = *menus.controller();
    // Fully loaded on both sides means that each has heard the other's details. If it fails, the
    // message prints what each side had sent and received, which shows the step that is stuck.
    ASSERT_TRUE(Pump(
        [&] {
            friendPhase.Update(0.016f);
            return phase.IsFullyLoaded() && friendPhase.IsFullyLoaded();
        },
        std::chrono::seconds(8)))
        << "joined " << theirs->lobby().currentLobbyID() << " enter "
        << static_cast<int>(theirs->lobby().lastEnterResponse().value_or(platform::lobbywire::EnterResponse::Error))
        << " menus heard " << phase.receivedData << phase.receivedMap << " friend heard " << friendPhase.receivedData
        << friendPhase.receivedMap << friendPhase.receivedGov << " players "
        << hosting.transport().connectedPlayers().size() << " sent " << phase.initialDataSent
        << friendPhase.initialDataSent;
    // One more frame lets the set-up screen show the state that the phases have just reached.
    rig.harness.Step();
    EXPECT_FALSE(setup.inviteButton->GetEntity().ActiveSelf()) << "paired, the invitation goes";
    EXPECT_TRUE(setup.nextButton->interactable);
    EXPECT_TRUE(setup.opponentContentParent->GetEntity().ActiveSelf());
    EXPECT_EQ(setup.opponentNameText->Text(), "Amber Falcon");
    // Paired, the top panel names the friend and shows the shared operation and the friend's side.
    const auto expectPaired = [&](const LobbyTopPanel& top) {
        EXPECT_EQ(top.opponentName->Text(), "Bruno");
        EXPECT_EQ(top.playerName->Text(), hosting.transport().GetLocalPlayer()->playerDisplayName);
        EXPECT_EQ(top.operationHeader->Text(), "Amber Falcon");
        for (const eng::Handle<eng::PanelGroup>& texts : top.operationTextGroups)
            EXPECT_FLOAT_EQ(texts->alpha, 1.0f);
        EXPECT_TRUE(top.opponentAnimal->GetEntity().ActiveSelf());
        EXPECT_TRUE(top.opponentAnimal->Enabled()) << "the friend's animal, or the first while unknown";
        EXPECT_EQ(top.opponentRank->Text(), "Rank 0");
        EXPECT_TRUE(top.opponentEgo->GetEntity().ActiveSelf());
        EXPECT_FALSE(top.localStatsButton->GetEntity().ActiveSelf()) << "co-op shows no statistics";
    };
    expectPaired(*setup.topPanel);

    // Both vote to go on: the menus move to the map screen.
    rig.Press(*setup.nextButton);
    // Sends the friend's vote as the message his game would send, since he has no Next button to
    // press. One vote alone is not what moves the menus: the press above supplies the other.
    theirs->transport().SendImmediateMethod(KorvunPacket::Target::Player, "ReceiveNextVote", { true });
    MPMapSelect& maps = *rig.screens.multiplayerMapSelect;
    ASSERT_TRUE(Pump([&] { return rig.Root().Top() == &maps; }));
    rig.Settle();
    // The counts are fatal because the lines below index these lists directly.
    ASSERT_EQ(maps.mapSelectPanels.size(), 3u);
    ASSERT_EQ(maps.governorSelectPanels.size(), 8u);
    // Each region offered shows its map's picture, on the desktop too, where no map has a picture of its own.
    ASSERT_EQ(maps.cachedLaunchData.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        const eng::Image* picture = maps.mapSelectPanels[i]->previewImage.Get();
        ASSERT_NE(picture, nullptr);
        ASSERT_NE(maps.cachedLaunchData[i]->meta, nullptr);
        EXPECT_NE(picture->sprite, nullptr) << maps.cachedLaunchData[i]->meta->ident;
        // The panel and the launch at the same index belong together, so this also catches the
        // right pictures shown in the wrong order.
        EXPECT_EQ(picture->sprite, eng::Resources::LoadSprite(maps.cachedLaunchData[i]->meta->preview_image));
    }
    expectPaired(*maps.topPanel);
    // The phase holds both players' choices as indices into the three maps. Ours must be bright
    // and the friend's faded, so the two cannot be the same map.
    const int32_t mine = phase.localPlayerDetails.mapIndex;
    const int32_t theirsMap = phase.opponentPlayerDetails.mapIndex;
    EXPECT_FALSE(maps.mapSelectPanels[static_cast<size_t>(mine)]->faded());
    EXPECT_TRUE(maps.mapSelectPanels[static_cast<size_t>(theirsMap)]->faded());
    // The friend's map is taken: a press on it changes nothing.
    rig.Press(*maps.mapSelectPanels[static_cast<size_t>(theirsMap)]->selectButton);
    // The wait lets a wrongly accepted press travel to the other game and back before our index is
    // compared.
    Pump([] { return false; }, std::chrono::milliseconds(200));
    EXPECT_EQ(phase.localPlayerDetails.mapIndex, mine);

    // Both ready: five seconds later both games start.
    rig.Press(*maps.readyButton);
    // The friend readies through his phase directly. The countdown needs both, so it is waited for
    // after the two calls.
    friendPhase.ReadyUp();
    ASSERT_TRUE(Pump([&] { return maps.countdown.running(); }));
    EXPECT_TRUE(maps.countdownRoot->GetEntity().ActiveSelf());
    // A launch gets its lobby id when its game starts, so a value other than 0 on both sides marks
    // the start. Nine seconds leave room for the five of the countdown.
    ASSERT_TRUE(
        Pump([&] { return friendMenu.launch && friendMenu.launch->lobbyID != 0 && rig.Root().launcher->lobbyID != 0; },
            std::chrono::seconds(9)));
    EXPECT_EQ(maps.beeps, 3);
    const LaunchData& menusGame = *rig.Root().launcher;
    const LaunchData& friends = *friendMenu.launch;
    // Each player starts on his own map: ours is the one our index chose, and the friend's has to
    // be another.
    EXPECT_EQ(menusGame.meta, maps.cachedLaunchData[static_cast<size_t>(mine)]->meta);
    EXPECT_NE(menusGame.meta, friends.meta);
    EXPECT_EQ(menusGame.operationName, "Amber Falcon");
    EXPECT_EQ(friends.operationName, "Amber Falcon");
    // The same lobby id on both sides is what ties the two separately built launches to one game.
    EXPECT_EQ(menusGame.lobbyID, friends.lobbyID);
    EXPECT_EQ(menusGame.GetGameMode(false), LaunchData::GameMode::MULTIPLAYER_COOP);
    rig.Settle();
    EXPECT_EQ(rig.Root().Top(), rig.Root().setupScreens.preloader.Get()) << "the menus bring the game up";
}

} // namespace
} // namespace korvun::game::test
