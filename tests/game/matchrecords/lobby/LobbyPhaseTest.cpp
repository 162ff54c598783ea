/*
 * Runs two complete game sides against each other, a host and a guest, and checks that the lobby
 * phase leaves both with matching views of picks, ranks, readiness and the started match. A test
 * first calls Meet or MeetRanked, which build both sides, put them in one lobby and pump frames
 * until each controller reports itself fully loaded. It then acts on one controller, or sends a
 * packet straight through a player's transport, and pumps again before it compares the two.
 * Packets arrive only as frames are pumped, so checks on the other side follow a Settle, a Run or
 * a PumpUntil. The remaining tests need no lobby pair: they cover candidate seeds, the animal
 * table, the countdown and the lobby events directly.
 */
#include "game/app/settings/GameSettings.h"
#include "game/app/shell/LaunchData.h"
#include "game/app/tables/Launcher.h"
#include "game/app/tables/Partner.h"
#include "game/matchrecords/lobby/Animal.h"
#include "game/matchrecords/lobby/DoruvMultiplayerController.h"
#include "game/matchrecords/lobby/GameStartCountdown.h"
#include "game/matchrecords/lobby/SteamLobbyData.h"
#include "game/matchrecords/lobby/VersusManager.h"
#include "tests/game/matchrecords/lobby/LobbyServiceFixture.h"

#include "eng/io/Folders.h"
#include "eng/res/Resources.h"
#include "foundation/data/FileStreamStrategy.h"
#include "tests/support/SourceDir.h"
#include "tests/support/TempFolder.h"

#include <algorithm>
#include <filesystem>
#include <limits>
#include <set>

namespace korvun::game {
namespace {

using Controller = DoruvMultiplayerController;

/// The menus as the lobby phase sees them: a co-op launch being prepared, the word lists, and the games started.
struct TestMenu : Controller::Menu {
    // Handed out by reference, so the controller can replace the launch and not just change it:
    // after a start the host's launch is the same object as its first entry in games.
    std::shared_ptr<LaunchData>& launcher() override { return launch; }
    const std::vector<std::string>& leftWords() const override { return left; }
    const std::vector<std::string>& rightWords() const override { return right; }
    void SaveSettings() override { ++saved; }
    void OnLobbyTimeout() override { ++timedOut; }
    void GoToLoadingScreen(std::shared_ptr<LaunchData> started) override { games.push_back(std::move(started)); }

    std::shared_ptr<LaunchData> launch;
    std::vector<std::string> left { "Silent" };
    std::vector<std::string> right { "River" };
    std::vector<std::shared_ptr<LaunchData>> games;
    int saved = 0;
    int timedOut = 0;
};

/// Every rank the other game tells this one.
struct RankEars : IKorvunPacketReceiver {
    RankEars()
    {
        // The handler is found by this name, which must equal the one the sender puts in the
        // packet. It captures this, so the object has to stay where it is while it is registered
        // with a transport.
        members.Method<int32_t>(
            "ReceiveOpponentVersusRank", std::function<void(int32_t)>([this](int32_t rank) { heard.push_back(rank); }));
    }
    const ReceiverMembers& NetworkMembers() const override { return members; }
    ReceiverMembers members;
    std::vector<int32_t> heard;
};

/// One game of the pair: its settings, menus, lobby session and lobby-phase controller.
struct Side {
    // The two sides share one folder, so each needs its own file name to keep its settings apart
    // from the other's.
    Side(const std::filesystem::path& folder, const std::string& file, bool versus)
        : settings(std::make_unique<korvun::engine::FileStreamStrategy>(file, folder.string()))
    {
        MultiplayerMetadata metadata;
        metadata.versus = versus;
        menu.launch = std::make_shared<LaunchData>(Launcher::FloodPlains(), nullptr, metadata);
    }
    GameSettings settings;
    TestMenu menu;
    // Declared after settings and menu, from which it is built, so it is destroyed before them.
    std::unique_ptr<Controller> controller;
    int countdownChanges = 0;
    int rankingChanges = 0;
};

struct LobbyPhaseTest : vesko::test::LobbyServiceTest {
    static void SetUpTestSuite()
    {
        // Runs once, before the first test of the suite. The folder is set before the reset, so
        // that resources loaded afterwards are looked up with the new folder already in place.
        eng::SetPackagedDataFolder(std::filesystem::path(VESKO_SOURCE_DIR) / "data");
        eng::Resources::Reset();
    }

    // Adds one player and its game side together, so the same index in players and sides belongs
    // to the same participant. The first call makes the host, the second the guest.
    Side& Join(uint64_t number, const std::string& name, const std::string& file, bool versus)
    {
        // Each Side lives on the heap because the controller and the countdown handler are given
        // references to it or its members. Were the sides stored by value, the second push_back
        // could move the first and leave those references dangling.
        sides.push_back(std::make_unique<Side>(folder.Path(), file, versus));
        Side& side = *sides.back();
        vesko::test::Player& player = AddPlayer(number, name);
        side.controller = std::make_unique<Controller>(side.menu, player.lobby(), player.transport(), side.settings);
        side.controller->onCountdownStateChange.Add([&side] { ++side.countdownChanges; });
        return side;
    }

    /// The first game hosts a public lobby (co-op unless told) and the second joins it; both exchange their
    /// initial data.
    void Meet(bool versus = false)
    {
        host = &Join(1, "Aino", "host.bin", versus);
        guest = &Join(2, "Bruno", "guest.bin", versus);
        // The choices are written after the controllers exist but before the lobby meets, since
        // the initial exchange carries them. The host sets only its left word and the guest only
        // its right, the two halves that make up the shared name.
        host->settings.multiplayerAnimal = 7;
        host->settings.multiplayerNameLeft = "Amber";
        guest->settings.multiplayerAnimal = 24;
        guest->settings.multiplayerNameRight = "Falcon";
        guest->settings.multiplayerDifficulty = 2;
        // The guest's difficulty reached its settings after its controller was built, so both
        // controllers are told to take up the stored value before the exchange.
        for (Side* side : { host, guest })
            side->controller->ApplyStoredDifficulty();
        HostAndJoin(*players[0], *players[1], versus);
        // ASSERT_TRUE can only be used in a void function, and a failure returns from this helper
        // rather than from the test that called it.
        ASSERT_TRUE(PumpUntil([&] { return host->controller->IsFullyLoaded() && guest->controller->IsFullyLoaded(); },
            std::chrono::seconds(8)));
    }

    /// Two competitive players with these ranks meet: in a ranked (public) lobby the second finds and joins the
    /// first's; with a friend the first invites the second.
    void MeetRanked(bool withAFriend, int32_t hostRank, int32_t guestRank)
    {
        host = &Join(1, "Aino", "host.bin", true);
        guest = &Join(2, "Bruno", "guest.bin", true);
        host->settings.versus_rank = hostRank;
        guest->settings.versus_rank = guestRank;
        // The stored choices differ on purpose from what the ranks earn. The host's 1500 earns
        // Normal C while it stores Casual with tier 3 (B); the guest's 2250 earns Brutal A while
        // it stores MegaBrutal with tier 1 (D). The tier seen later therefore tells which of the
        // two sources was used.
        host->settings.versusDifficulty = Difficulty::Casual;
        host->settings.versusRankedTier = 3;
        guest->settings.versusDifficulty = Difficulty::MegaBrutal;
        guest->settings.versusRankedTier = 1;
        // Subscribed before the lobby meets, so changes raised during the first exchange are
        // counted too. The lambda copies the pointer because the loop variable is gone by the time
        // the event fires.
        for (Side* side : { host, guest })
            side->controller->onRankingChange.Add([side] { ++side->rankingChanges; });
        if (withAFriend) {
            std::unique_ptr<SteamLobbyData> mode = players[0]->lobby().CreateEmptyLobbyMetadata();
            mode->gameMode = SteamLobbyData::NetworkGameMode::versus;
            players[0]->lobby().Host(std::move(mode));
            // The lobby has an ID only some frames after Host, and the invitation needs a lobby to
            // invite to.
            ASSERT_TRUE(PumpUntil([&] { return players[0]->lobby().currentLobbyID() != 0; }));
            uint64_t invitedTo = 0;
            // The invited lobby's ID comes from the invitation itself, not from the host's object,
            // so the guest joins by what it was really sent.
            players[1]->store().onLobbyInvite = [&](uint64_t lobby, uint64_t) { invitedTo = lobby; };
            ASSERT_TRUE(players[0]->lobby().InviteToLobby(players[1]->store().GetSteamID()));
            ASSERT_TRUE(PumpUntil([&] { return invitedTo != 0; }));
            players[1]->store().AcceptInvite(invitedTo);
        } else {
            HostAndJoin(*players[0], *players[1], true);
        }
        ASSERT_TRUE(Run([&] { return host->controller->IsFullyLoaded() && guest->controller->IsFullyLoaded(); },
            std::chrono::seconds(8)));
        // Confirms that the branch taken gave the intended kind of lobby: friends-only after an
        // invitation, open to others after a search.
        ASSERT_EQ(players[0]->lobby().isFriendsOnly(), withAFriend);
    }

    /// Frames with the controllers' timers driven as well.
    bool Run(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(3))
    {
        // Each pumped frame advances every controller by a fixed 0.016 seconds, and done is asked
        // only after all sides were updated. A plain PumpUntil makes no Update call here, so waits
        // that depend on the controllers' timers belong in Run.
        return PumpUntil(
            [&] {
                for (auto& side : sides)
                    side->controller->Update(0.016f);
                return done();
            },
            limit);
    }

    // Members are destroyed in reverse order, so the sides and their settings go before the folder
    // that holds their files. Both go before the members of the base fixture.
    test_support::TempFolder folder;
    std::vector<std::unique_ptr<Side>> sides;
    // Plain pointers into sides, which owns the objects. They are null until a Meet function or
    // the test itself sets them.
    Side* host = nullptr;
    Side* guest = nullptr;
};

TEST_F(LobbyPhaseTest, BothSidesLearnTheOthersChoicesAndTheHostSettlesDifferentPicks)
{
    Meet();
    Controller& h = *host->controller;
    Controller& g = *guest->controller;
    // Each side's opponent details must hold what the other wrote in its settings: index 24 from
    // the guest, which is the honey badger's place in the table, and 7 from the host.
    EXPECT_EQ(h.opponentPlayerDetails.animalIndex, 24);
    EXPECT_EQ(h.opponentAnimal, &Animal::honeyBadger);
    EXPECT_EQ(g.opponentPlayerDetails.animalIndex, 7);
    EXPECT_EQ(h.opponentPlayerDetails.difficulty, 2);
    EXPECT_EQ(g.opponentPlayerDetails.difficulty, Difficulty::Normal);
    // The host gives the first word, the guest the second: both carry the same name.
    EXPECT_EQ(h.CoopOperationName(), "Amber Falcon");
    EXPECT_EQ(g.CoopOperationName(), "Amber Falcon");
    // Each side sees the host's view, and in co-op the two picks differ.
    EXPECT_EQ(g.localPlayerDetails.mapIndex, h.opponentPlayerDetails.mapIndex);
    // The views are mirrored: what one side calls local, the other calls opponent. Comparing them
    // crosswise proves that both agree on who holds which map.
    EXPECT_EQ(g.opponentPlayerDetails.mapIndex, h.localPlayerDetails.mapIndex);
    EXPECT_EQ(g.localPlayerDetails.governorIndex, h.opponentPlayerDetails.governorIndex);
    EXPECT_NE(h.localPlayerDetails.mapIndex, h.opponentPlayerDetails.mapIndex);
    EXPECT_NE(h.localPlayerDetails.governorIndex, h.opponentPlayerDetails.governorIndex);
    EXPECT_TRUE(h.receivedData);
    EXPECT_TRUE(g.receivedMap && g.receivedGov);

    // On the other's animal the host stays and the guest steps back (past the first to the last, never onto the
    // other's); apart, neither moves.
    struct Clash {
        Controller& side;
        int32_t other;
        int32_t mine;
        std::optional<int32_t> settled;
    };
    // The animal idents run from 0, so the last is one less than the count. A guest on 0 beside
    // another 0 steps back to this one instead of to -1.
    const int32_t last = static_cast<int32_t>(Animal::kCount) - 1;
    // Both on 7: the host gets no value, meaning it stays, while the guest gets 6. The row with 7
    // beside 8 has no clash, and in the last row -1 stands for an opponent whose animal is not
    // known, which clashes with nothing.
    for (const Clash& clash : { Clash { h, 7, 7, std::nullopt }, Clash { g, 7, 7, 6 }, Clash { g, 0, 0, last },
             Clash { g, 7, 8, std::nullopt }, Clash { g, -1, 0, std::nullopt } }) {
        // The row is const, but its side is a reference, so this writes into the real controller
        // and stays there until the next row for that side overwrites it.
        clash.side.opponentPlayerDetails.animalIndex = clash.other;
        EXPECT_EQ(clash.side.AnimalOutOfClash(clash.mine), clash.settled)
            << (&clash.side == &h ? "host" : "guest") << " on " << clash.mine << " beside " << clash.other;
    }
}

TEST_F(LobbyPhaseTest, RequestsForATakenPickChangeNothingAndAFreeOneReachesBoth)
{
    Meet();
    Controller& h = *host->controller;
    Controller& g = *guest->controller;
    const int32_t hostMap = h.localPlayerDetails.mapIndex;
    const int32_t guestMap = h.opponentPlayerDetails.mapIndex;
    // Finds the lowest map neither player holds. With three maps on offer and two taken, the
    // search ends at 2 at the latest: picks 0 and 1 leave 2, picks 0 and 2 leave 1.
    int32_t freeMap = 0;
    while (freeMap == hostMap || freeMap == guestMap)
        ++freeMap;
    struct Case {
        const char* what;
        Controller* requester;
        int32_t map;
        int32_t hostExpects;
        int32_t guestExpects;
    };
    // The rows run in order on the same lobby, and each starts from what the previous one left.
    // The host can take guestMap in the last row only because the guest moved to freeMap in the
    // row before.
    const Case cases[] = {
        { "the other's map", &g, hostMap, hostMap, guestMap },
        { "one's own map", &g, guestMap, hostMap, guestMap },
        { "a free map", &g, freeMap, hostMap, freeMap },
        { "the host's own pick goes through itself", &h, guestMap, guestMap, freeMap },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.requester->RequestMap(c.map);
        // A request travels to the host and its result travels back, so both trips must finish
        // before the views are compared.
        Settle();
        EXPECT_EQ(h.localPlayerDetails.mapIndex, c.hostExpects);
        EXPECT_EQ(h.opponentPlayerDetails.mapIndex, c.guestExpects);
        EXPECT_EQ(g.localPlayerDetails.mapIndex, c.guestExpects);
        EXPECT_EQ(g.opponentPlayerDetails.mapIndex, c.hostExpects);
    }
    // A request for a free governor naming someone who is not in the lobby is refused with its reason.
    int32_t freeGovernor = 0;
    // The governor must be free, so that the unknown player ID is the only ground left for
    // refusing the request.
    while (freeGovernor == h.localPlayerDetails.governorIndex || freeGovernor == h.opponentPlayerDetails.governorIndex)
        ++freeGovernor;
    // Sent through the transport because the controller's own request would not name a stranger.
    // The ID is spelled as uint64_t so that the packet carries a 64-bit argument.
    players[1]->transport().SendImmediateMethod(
        KorvunPacket::Target::Host, "RequestGovernor", { uint64_t { 424242 }, freeGovernor });
    Settle();
    EXPECT_TRUE(test_support::HasText(log.Lines(), "Error",
        "Player with ID 424242 requested to change their governor but they are not listed as a connected player"));
}

TEST_F(LobbyPhaseTest, ReadinessCountsDownAndTheStartGivesEachItsOwnGameWithTheSameName)
{
    Meet();
    Controller& h = *host->controller;
    Controller& g = *guest->controller;
    h.ReadyUp();
    Settle();
    // One ready player is not enough to change the countdown, so neither side has announced
    // anything yet.
    EXPECT_EQ(host->countdownChanges + guest->countdownChanges, 0);
    g.ReadyUp();
    // The counters grow with each announcement, begin or stop alike. Waiting for exactly 1, then
    // 2, then 3 on both sides would time out if a change were announced twice to either of them.
    ASSERT_TRUE(Run([&] { return host->countdownChanges == 1 && guest->countdownChanges == 1; }));
    EXPECT_TRUE(h.BothReady() && g.BothReady());
    // Unready and ready again: a stop and a begin, each announced once to both.
    g.UnreadyUp();
    ASSERT_TRUE(Run([&] { return host->countdownChanges == 2 && guest->countdownChanges == 2; }));
    EXPECT_FALSE(h.BothReady());
    g.ReadyUp();
    ASSERT_TRUE(Run([&] { return host->countdownChanges == 3 && guest->countdownChanges == 3; }));

    // Both sides offer the same three maps, none of the two left out, all different.
    const auto hostCandidates = h.CreateLaunchData();
    const auto guestCandidates = g.CreateLaunchData();
    ASSERT_EQ(hostCandidates.size(), 3u);
    std::set<std::string> idents;
    // The meta pointers are compared, so equal means the very same map entry and not just a
    // similar one. Position matters as well, because a player's mapIndex selects from this list.
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(hostCandidates[i]->meta, guestCandidates[i]->meta);
        EXPECT_NE(hostCandidates[i]->meta, &Launcher::BlackGold());
        EXPECT_NE(hostCandidates[i]->meta, &Launcher::Eruption());
        idents.insert(hostCandidates[i]->meta->ident);
        // Generated with the larger difficulty of the two.
        EXPECT_EQ(hostCandidates[i]->difficulty, 2);
    }
    EXPECT_EQ(idents.size(), 3u);

    // The guest's call must have no effect. Settle gives a wrongly sent start time to arrive
    // before the host's list of games is found empty.
    g.SendStartGame(); // only the host starts the game
    Settle();
    EXPECT_TRUE(host->menu.games.empty());
    h.SendStartGame();
    ASSERT_TRUE(Run([&] { return host->menu.games.size() == 1 && guest->menu.games.size() == 1; }));
    const LaunchData& hostGame = *host->menu.games[0];
    const LaunchData& guestGame = *guest->menu.games[0];
    const auto governors = Controller::OfferedGovernors();
    // The map index picks the candidate and the governor index picks from the offered governors.
    // As the co-op picks differ, the two games differ in both map and partner.
    EXPECT_EQ(hostGame.meta, hostCandidates[static_cast<size_t>(h.localPlayerDetails.mapIndex)]->meta);
    EXPECT_EQ(guestGame.meta, hostCandidates[static_cast<size_t>(g.localPlayerDetails.mapIndex)]->meta);
    EXPECT_NE(hostGame.meta, guestGame.meta);
    EXPECT_EQ(hostGame.partner, governors[static_cast<size_t>(h.localPlayerDetails.governorIndex)]);
    EXPECT_NE(hostGame.partner, guestGame.partner);
    // The candidates were all generated with difficulty 2, the larger one, yet each started game
    // carries its own player's: Normal for the host and 2 for the guest.
    EXPECT_EQ(hostGame.difficulty, Difficulty::Normal);
    EXPECT_EQ(guestGame.difficulty, 2);
    EXPECT_EQ(hostGame.operationName, "Amber Falcon");
    EXPECT_EQ(guestGame.operationName, "Amber Falcon");
    // Lobby ID and seed must match across the two games, since those tie the separate maps to one
    // match. An ID of 0 would mean no lobby, as the other tests use it.
    EXPECT_NE(hostGame.lobbyID, 0u);
    EXPECT_EQ(hostGame.lobbyID, guestGame.lobbyID);
    EXPECT_EQ(hostGame.multiplayerSeed, guestGame.multiplayerSeed);
    ASSERT_TRUE(hostGame.multiplayerMetadata && guestGame.multiplayerMetadata);
    EXPECT_TRUE(hostGame.multiplayerMetadata->isCoop());
    EXPECT_EQ(hostGame.GetGameMode(false), LaunchData::GameMode::MULTIPLAYER_COOP);
    EXPECT_TRUE(hostGame.startupPerks.empty());
    ASSERT_TRUE(hostGame.opponentData.has_value());
    ASSERT_TRUE(guestGame.opponentData.has_value());
    // Each game knows the governor the other player chose, for the match's situation report.
    EXPECT_EQ(hostGame.opponentData->governor, guestGame.partner);
    EXPECT_EQ(guestGame.opponentData->governor, hostGame.partner);
    EXPECT_EQ(host->menu.launch.get(), &hostGame);
    EXPECT_TRUE(test_support::HasText(
        log.Lines(), "Info", "The two-player game Amber Falcon starts on " + hostGame.meta->ident));
}

TEST_F(LobbyPhaseTest, ACompetitiveStartGivesEachGameItsOwnPlayersHandicap)
{
    Meet(true);
    Controller& h = *host->controller;
    Controller& g = *guest->controller;
    // The two lock in different difficulties and tiers, so a game that took its opponent's
    // handicap would show the wrong tier and income below.
    h.LockInDifficulty(Difficulty::Normal, 2); // C
    g.LockInDifficulty(Difficulty::Brutal, 0); // E
    h.ReadyUp();
    g.ReadyUp();
    // Readiness reaches the other side by packet, so the start waits until both controllers see
    // both players ready.
    ASSERT_TRUE(Run([&] { return h.BothReady() && g.BothReady(); }));
    h.SendStartGame();
    ASSERT_TRUE(Run([&] { return host->menu.games.size() == 1 && guest->menu.games.size() == 1; }));
    struct Case {
        Side* side;
        int32_t tier;
        float income;
    };
    // Tier 2 on Normal gives the host an income modifier of 0.04, and tier 0 on Brutal gives the
    // guest 0.13. The comparison allows for float rounding, as neither number is exact in binary.
    for (const Case& c : { Case { host, 2, 0.04f }, Case { guest, 0, 0.13f } }) {
        SCOPED_TRACE(c.side == host ? "host" : "guest");
        const LaunchData& game = *c.side->menu.games[0];
        ASSERT_TRUE(game.multiplayerMetadata.has_value());
        EXPECT_TRUE(game.multiplayerMetadata->isVersus());
        EXPECT_EQ(game.multiplayerMetadata->difficultyTier.tier, c.tier);
        EXPECT_FLOAT_EQ(game.multiplayerMetadata->difficultyTier.income_modifier(), c.income);
    }
}

TEST_F(LobbyPhaseTest, ARankedLobbyTellsEachPlayerTheOthersRankAndTierAndFollowsARankChangedSince)
{
    MeetRanked(false, 1500, 2250);
    Controller& h = *host->controller;
    Controller& g = *guest->controller;
    // Each asked the other for its rank as the lobby met, and each plays the tier its own rank earns.
    ASSERT_TRUE(
        Run([&] { return h.versusManager.opponentVersusRank == 2250 && g.versusManager.opponentVersusRank == 1500; }));
    // The tier is held as a single row number worked out from difficulty and tier. The host's view
    // of 2250 gives Brutal A, and the guest's view of 1500 gives Normal C.
    EXPECT_EQ(h.opponentPlayerDetails.tierBundle, VersusManager::RowOf(Difficulty::Brutal, VersusTier::A));
    EXPECT_EQ(g.opponentPlayerDetails.tierBundle, VersusManager::RowOf(Difficulty::Normal, VersusTier::C));
    EXPECT_EQ(h.versusManager.GetOpponentTier().GetIdent(), "Brutal - A");
    // In a ranked lobby the rank overrules the stored choice: the host had stored Casual with tier
    // 3 but plays Normal C.
    EXPECT_EQ(h.localPlayerDetails.difficulty, Difficulty::Normal);
    EXPECT_EQ(h.localPlayerDetails.tier, VersusTier::C);
    EXPECT_EQ(g.localPlayerDetails.difficulty, Difficulty::Brutal);
    EXPECT_EQ(g.localPlayerDetails.tier, VersusTier::A);
    EXPECT_GE(host->rankingChanges, 1);

    // The guest's rank changes while both stand in the lobby (a match of its own booked meanwhile): reading it
    // tells the host, whose screens follow; reading it again unchanged tells nothing.
    RankEars ears;
    // Listens on the host's transport, where the guest's packets arrive. It is added after the
    // first exchange has finished, so the 2250 sent then is not among the ranks heard.
    players[0]->transport().AddReceiver(ears);
    guest->settings.versus_rank = 3150;
    // Writing the setting sends nothing by itself; the guest notices the new rank when it reads
    // it. The read is repeated frame by frame until it returns the new value.
    ASSERT_TRUE(Run([&] { return g.versusManager.ReadLocalRank() == 3150; }));
    const int before = host->rankingChanges;
    EXPECT_EQ(g.versusManager.rank(), 3150);
    ASSERT_TRUE(Run([&] { return h.versusManager.opponentVersusRank == 3150; }));
    EXPECT_GT(host->rankingChanges, before);
    // Exactly one packet, although the rank has been read again since: only a changed value is
    // sent.
    EXPECT_EQ(ears.heard, std::vector<int32_t> { 3150 });
    EXPECT_EQ(h.opponentPlayerDetails.versusRank, 3150);
    EXPECT_EQ(h.opponentPlayerDetails.tierBundle, VersusManager::RowOf(Difficulty::MegaBrutal, VersusTier::ULTRA));
    EXPECT_EQ(h.versusManager.GetOpponentTier().GetIdent(), "Ultra Mega Brutal 1");
    EXPECT_EQ(g.versusManager.rank(), 3150);
    // The condition never holds, so this simply runs frames for 200 milliseconds and its result is
    // of no interest. A second packet would have time to arrive, which gives the repeated check
    // below its meaning.
    Run([] { return false; }, std::chrono::milliseconds(200));
    EXPECT_EQ(ears.heard, std::vector<int32_t> { 3150 });
    players[0]->transport().RemoveReceiver(ears);
    // The local tier is cached for its rank and worked out again for a new one.
    EXPECT_EQ(g.versusManager.GetLocalTier().GetIdent(), "Ultra Mega Brutal 1");
    // The cache remembers the rank it was computed for. When the rank drops to 1650, the tier must
    // come out as Normal B and not as the one kept for 3150.
    EXPECT_EQ(g.versusManager.cachedRank, 3150);
    guest->settings.versus_rank = 1650;
    ASSERT_TRUE(Run([&] { return g.versusManager.ReadLocalRank() == 1650; }));
    EXPECT_EQ(g.versusManager.GetLocalTier().GetIdent(), "Normal - B");
    ASSERT_TRUE(Run([&] { return h.versusManager.opponentVersusRank == 1650; }));

    // A rank no player can hold, from the other game, is held to the bounds.
    struct Sent {
        int32_t rank;
        int32_t kept;
    };
    // A rank of -5 is raised to 0 and 2,000,000,000, which still fits in an int32_t, is lowered to
    // kMaxReceivedStat. The host held 1650 before, so neither wait can succeed before its packet
    // has been handled.
    for (const Sent& sent : { Sent { -5, 0 }, Sent { 2'000'000'000, VersusManager::kMaxReceivedStat } }) {
        // Sent by hand, because the guest's controller would send only the rank it reads from its
        // settings.
        players[1]->transport().SendImmediateMethod(
            KorvunPacket::Target::Player, "ReceiveOpponentVersusRank", { sent.rank });
        ASSERT_TRUE(Run([&] { return h.versusManager.opponentVersusRank == sent.kept; })) << sent.rank;
        EXPECT_EQ(h.opponentPlayerDetails.versusRank, sent.kept);
    }
    EXPECT_EQ(h.opponentPlayerDetails.tierBundle, VersusManager::RowOf(Difficulty::MegaBrutal, VersusTier::ULTRA));

    // The lobby closed forgets the other's rank.
    players[0]->lobby().CloseLobby();
    // Checked without pumping a frame, so the rank and the cached tier must be cleared within the
    // CloseLobby call itself.
    EXPECT_EQ(h.versusManager.opponentVersusRank, 0);
    EXPECT_FALSE(h.versusManager.cachedTier.has_value());
}

TEST_F(LobbyPhaseTest, FriendsKeepTheTiersTheyChoseWhenTheirRanksCross)
{
    MeetRanked(true, 1500, 2250);
    Controller& h = *host->controller;
    Controller& g = *guest->controller;
    // Waits until the ranks have crossed, since their arrival is the moment at which the chosen
    // tiers could be overwritten by earned ones.
    ASSERT_TRUE(
        Run([&] { return h.versusManager.opponentVersusRank == 2250 && g.versusManager.opponentVersusRank == 1500; }));
    // The ranks crossed, yet each shows the tier the other chose, and each plays its own choice.
    EXPECT_EQ(h.opponentPlayerDetails.tierBundle, VersusManager::RowOf(Difficulty::MegaBrutal, VersusTier::D));
    // The host's stored tier 3 is B. Had its rank of 1500 been used, the guest would see Normal C
    // here.
    EXPECT_EQ(g.opponentPlayerDetails.tierBundle, VersusManager::RowOf(Difficulty::Casual, VersusTier::B));
    EXPECT_EQ(h.localPlayerDetails.difficulty, Difficulty::Casual);
    EXPECT_EQ(h.localPlayerDetails.tier, VersusTier::B);
    EXPECT_EQ(g.localPlayerDetails.difficulty, Difficulty::MegaBrutal);
    EXPECT_GE(host->rankingChanges, 1);
    h.ReadyUp();
    g.ReadyUp();
    ASSERT_TRUE(Run([&] { return h.BothReady() && g.BothReady(); }));
    h.SendStartGame();
    ASSERT_TRUE(Run([&] { return host->menu.games.size() == 1 && guest->menu.games.size() == 1; }));
    // The end-of-match card names the other's chosen tier from what the launch carries.
    ASSERT_TRUE(host->menu.games[0]->opponentData.has_value());
    // The launch carries both sides of the pairing: the opponent's tier in opponentData, and the
    // player's own in the multiplayer metadata.
    EXPECT_EQ(
        host->menu.games[0]->opponentData->tierBundle, VersusManager::RowOf(Difficulty::MegaBrutal, VersusTier::D));
    EXPECT_EQ(host->menu.games[0]->multiplayerMetadata->difficultyTier.tier, VersusTier::B);
}

TEST_F(LobbyPhaseTest, ADifferentInitiativeSheetWarnsAndTheHostClosesTheLobby)
{
    Meet();
    int mismatches = 0;
    players[0]->lobby().onVersionMismatch.Add([&](std::string first, std::string second) {
        ++mismatches;
        EXPECT_EQ(first, "mismatched hash: " + Controller::GetLocalInitiativeSheetHash() + " vs 0BAD");
        EXPECT_EQ(second, "unused");
    });
    // The real hash has 32 characters, so the four-character one sent below cannot match it by
    // chance.
    EXPECT_EQ(Controller::GetLocalInitiativeSheetHash().size(), 32u);
    players[1]->transport().SendImmediateMethod(
        KorvunPacket::Target::Player, "ValidateInitiativeSheetHash", { "0BAD" });
    // The host closes its lobby in answer to the packet, and an ID of 0 is how a closed lobby
    // shows.
    ASSERT_TRUE(PumpUntil([&] { return players[0]->lobby().currentLobbyID() == 0; }));
    EXPECT_EQ(mismatches, 1);
    // The closed lobby forgets the exchange.
    EXPECT_FALSE(host->controller->receivedData);
    // -1 means that no animal is known for the opponent, the same value the clash check treats as
    // clashing with nothing.
    EXPECT_EQ(host->controller->opponentPlayerDetails.animalIndex, -1);
    EXPECT_FALSE(host->controller->initialDataSent);
}

// The three candidates take the lobby's seed, the seed plus one and the seed plus two. From
// 2147483647 that gives -2147483648 and then -2147483647. Signed overflow is undefined in C++, so
// this result cannot rest on plain int32_t addition.
TEST_F(LobbyPhaseTest, CandidateSeedsWrapAtTheTopOfTheRange)
{
    // One side with lobby metadata set by hand is enough: creating the candidates needs neither a
    // hosted lobby nor a second player.
    host = &Join(1, "Aino", "host.bin", false);
    auto record = std::make_unique<VeskoLobbyData>();
    record->mapSeed = std::numeric_limits<int32_t>::max();
    players[0]->lobby().SetLobbyMetaData(std::move(record));
    const auto candidates = host->controller->CreateLaunchData();
    ASSERT_EQ(candidates.size(), 3u);
    EXPECT_EQ(candidates[0]->multiplayerMetadata->map_seed, std::numeric_limits<int32_t>::max());
    EXPECT_EQ(candidates[1]->multiplayerMetadata->map_seed, std::numeric_limits<int32_t>::min());
    EXPECT_EQ(candidates[2]->multiplayerMetadata->map_seed, std::numeric_limits<int32_t>::min() + 1);
}

TEST(AnimalTable, IdentsAndIcons)
{
    EXPECT_EQ(Animal::All().size(), 31u);
    EXPECT_EQ(&Animal::FindByIdent(0), &Animal::bat);
    EXPECT_EQ(&Animal::FindByIdent(30), &Animal::shark);
    // The valid idents are 0 to 30. One past the end and one before the start both give the
    // default animal; comparing addresses shows it is the shared entry and not a copy.
    EXPECT_EQ(&Animal::FindByIdent(31), &Animal::defaultAnimal());
    EXPECT_EQ(&Animal::FindByIdent(-1), &Animal::defaultAnimal());
    EXPECT_EQ(Animal::honeyBadger.ComputeIndex(), 24);
    EXPECT_EQ(Animal::honeyBadger.image, "PC/AnimalIcons/Multiplayer_honeybadger");
    EXPECT_EQ(Animal::bat.EndGameImage(), "PC/AnimalIcons/multiplayer_end_bat");
    EXPECT_EQ(Animal::honeyBadger.Name(), "Honeybadger");
    test_support::LogCapture log;
    // An animal built outside the table has no place in it and gets index 0. That is also the
    // bat's ident, so only the logged warning tells the two apart.
    const Animal stray("PC/AnimalIcons/Multiplayer_dodo");
    EXPECT_EQ(stray.ComputeIndex(), 0);
    EXPECT_TRUE(test_support::HasText(log.Lines(), "Warning", "Unable to compute animal index. Returning index 0"));
}

} // namespace
} // namespace korvun::game

namespace korvun::game {
namespace {

// The countdown is given the time on each call and reads no clock, so the test can run eight
// seconds of frames at once. Beeps and starts are summed over all frames: a beep reported in two
// successive frames would push the total past 3.
TEST(GameStartCountdownTest, RunEveryFrameItBeepsThreeTimesAndTheHostStartsOnce)
{
    struct Case {
        const char* what;
        bool isHost;
        float stopAt; ///< The pair stops being ready then; past the end for never.
        int32_t beeps;
        int32_t starts;
        std::string lastText;
    };
    // A stop time of 100 lies beyond the eight seconds run, so those two rows count to the end.
    // The others show that no beep falls within the first 2.5 seconds, that two have sounded by
    // 4.5, and that a stopped countdown starts no match.
    const Case cases[] = {
        { "host", true, 100.0f, 3, 1, "Match begins in 00" },
        { "guest", false, 100.0f, 3, 0, "Match begins in 00" },
        { "stopped at two and a half seconds", true, 2.5f, 0, 0, "Match begins in 03" },
        { "stopped after the second beep", true, 4.5f, 2, 0, "Match begins in 01" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameStartCountdown countdown;
        // Begins at 10 and not at 0, so the countdown has to measure from the moment it was
        // started.
        countdown.OnCountdownStateChange(true, 10.0f);
        int32_t beeps = 0;
        int32_t starts = 0;
        std::string lastText;
        for (float now = 10.0f; now < 18.0f; now += 1.0f / 30.0f) {
            // Once the stop time has passed this repeats in every frame, so stopping a countdown
            // that is already stopped must do nothing.
            if (now - 10.0f >= c.stopAt) countdown.OnCountdownStateChange(false, now);
            // Both ready again while it runs changes nothing.
            countdown.OnCountdownStateChange(countdown.running(), now);
            const GameStartCountdown::Step step = countdown.UpdateCountdown(now, c.isHost);
            // Compared after the update, so in the very frame where the countdown ends both must
            // already be false.
            EXPECT_EQ(step.shown, countdown.running());
            beeps += step.beep ? 1 : 0;
            starts += step.start ? 1 : 0;
            // Text is taken only from shown frames, so lastText keeps what the player saw last
            // before the countdown ended or was stopped.
            if (step.shown) lastText = step.text;
        }
        EXPECT_EQ(beeps, c.beeps);
        EXPECT_EQ(starts, c.starts);
        EXPECT_EQ(lastText, c.lastText);
    }
}

// A step moves by one, wraps between 30 and 0, and moves once more if it meets the taken animal.
// From 30 with 0 taken, next wraps to 0, finds it taken and gives 1; from 0 with 30 taken,
// previous wraps to 30 and goes on to 29.
TEST(AnimalTable, StepsNeverLandOnTheOtherPlayersAnimal)
{
    struct Case {
        int32_t from, taken, next, previous;
    };
    const Case cases[] = {
        { 5, 9, 6, 4 },
        { 5, 6, 7, 4 },
        { 5, 4, 6, 3 },
        { 30, 0, 1, 29 },
        { 30, 5, 0, 29 },
        { 0, 30, 1, 29 },
        { 0, 7, 1, 30 },
        { 29, 30, 0, 28 },
        { 1, 0, 2, 30 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " with " + std::to_string(c.taken) + " taken");
        EXPECT_EQ(Animal::NextIdent(c.from, c.taken), c.next);
        EXPECT_EQ(Animal::PreviousIdent(c.from, c.taken), c.previous);
    }
}

} // namespace
} // namespace korvun::game

namespace korvun::game {
namespace {

// Listen returns a subscription that ends the listening when it is destroyed, so either the holder
// or the event may go first. Both orders are run.
TEST(LobbyEventTest, ASubscriptionLeavesItsEventAndOneThatOutlivesItsEventTouchesNothing)
{
    struct Case {
        const char* what;
        bool eventGoesFirst;
    };
    for (const Case& c : { Case { "the listener goes first", false }, Case { "the event goes first", true } }) {
        SCOPED_TRACE(c.what);
        auto event = std::make_unique<LobbyEvent<int32_t>>();
        std::vector<int32_t> heard;
        std::vector<LobbySubscription> held;
        held.push_back(event->Listen([&](int32_t value) { heard.push_back(value); }));
        // A copy of the holder (a cloned component) holds nothing of the original's.
        std::vector<LobbySubscription> copied = held;
        // Destroying the copies must leave the original subscription in force, which the value 1
        // heard next confirms.
        copied.clear();
        event->Raise(1);
        if (c.eventGoesFirst) {
            event.reset();
            // The subscription is released after its event is gone. It must notice this and leave
            // the freed event alone; with no event left to raise, the row ends here.
            held.clear();
            EXPECT_EQ(heard, (std::vector<int32_t> { 1 }));
            continue;
        }
        held.clear();
        event->Raise(2);
        EXPECT_EQ(heard, (std::vector<int32_t> { 1 }));
        // The listener is removed from the event's list and not merely silenced.
        EXPECT_EQ(event->size(), 0u);
    }
    // A handler may destroy the event's owner while it is raised.
    auto owner = std::make_unique<LobbyEvent<>>();
    int calls = 0;
    // The first handler destroys the event whose Raise is still running. The second handler must
    // run all the same, giving two calls, so Raise cannot go on reading the event's own members
    // after a handler returns.
    owner->Add([&] {
        ++calls;
        owner.reset();
    });
    owner->Add([&] { ++calls; });
    owner->Raise();
    EXPECT_EQ(owner, nullptr);
    EXPECT_EQ(calls, 2);
}

} // namespace
} // namespace korvun::game
