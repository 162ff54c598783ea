/*
 * Runs the lobby phase and co-op campaign of two players in one process and checks what the pair's
 * records become as they meet, win, lose, pause, reset or disagree. Join() builds one game with
 * its own settings file, store and controller, and Meet() brings two of them into one lobby and
 * waits for the initial exchange. After that, MeetAgainAfter() announces a match result and
 * NewVisit() repeats the record lookup. Outcomes are read both from the live campaign managers and
 * from the settings files. A stored winCount of 2 or more is shown as one less, so a first win
 * stores 2 and shows stage 1.
 */
#include "game/app/platform/SteamStats.h"
#include "game/app/settings/GameSettings.h"
#include "game/app/shell/LaunchData.h"
#include "game/app/tables/Launcher.h"
#include "game/matchrecords/lobby/DoruvMultiplayerController.h"
#include "game/multiplayer/match/play/CoopCampaignManager.h"
#include "tests/game/matchrecords/lobby/LobbyServiceFixture.h"

#include "eng/io/Folders.h"
#include "eng/res/Resources.h"
#include "foundation/data/FileStreamStrategy.h"
#include "platform/DesktopStore.h"
#include "tests/support/SourceDir.h"
#include "tests/support/TempFolder.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace korvun::game {
namespace {

using Controller = DoruvMultiplayerController;
using Record = GameSettings::CoopProgress;

/// The menus as the lobby phase sees them; a save writes the side's settings file, as the game's does.
struct TestMenu : Controller::Menu {
    explicit TestMenu(GameSettings& s)
        : settings(s)
    {
    }
    std::shared_ptr<LaunchData>& launcher() override { return launch; }
    const std::vector<std::string>& leftWords() const override { return words; }
    const std::vector<std::string>& rightWords() const override { return words; }
    void SaveSettings() override { EXPECT_FALSE(settings.Save().HasError()); }
    void GoToLoadingScreen(std::shared_ptr<LaunchData> started) override { games.push_back(std::move(started)); }
    bool ChatMuted() const override { return chatMuted; }

    // Refers to the settings of the Side that owns this menu, so a save made by the campaign
    // writes that side's file and no other.
    GameSettings& settings;
    bool chatMuted = false; ///< The player muted the lobby's chat.
    std::shared_ptr<LaunchData> launch;
    std::vector<std::string> words { "Amber" };
    // Gains one entry per started match and is not emptied by the fixture, so a test that expects
    // exactly one entry has to start only one match on that side.
    std::vector<std::shared_ptr<LaunchData>> games;
};

/// One game of the pair: its settings file, its store's statistics, its lobby phase and the campaign over it.
struct Side {
    Side(const std::filesystem::path& folder, const std::string& name, uint64_t user)
        : file(name + ".bin")
        , folderPath(folder)
        , settings(std::make_unique<korvun::engine::FileStreamStrategy>(file, folder.string()))
        , menu(settings)
        , store(folder / (name + "-store.json"), user)
    {
        menu.launch = std::make_shared<LaunchData>(Launcher::FloodPlains(), nullptr, MultiplayerMetadata {});
        // The store's file of an earlier version, which kept no badge.
        store.RequestCurrentStats();
        store.RunCallbacks();
        store.SetStat(TrackedStats::COOP_LEVEL, 0);
        store.StoreStats();
    }
    /// The pair records as the settings file holds them.
    std::vector<Record> Stored() const
    {
        // A save asked for while one was being written reaches the file at the flush.
        EXPECT_FALSE(const_cast<GameSettings&>(settings).Flush().HasError());
        // A second GameSettings over the same file is what proves the record was written; reading
        // the live object would pass even if nothing had been saved.
        GameSettings back(std::make_unique<korvun::engine::FileStreamStrategy>(file, folderPath.string()));
        return back.coopPairProgress;
    }
    /// The co-op badge as the settings file holds it.
    int32_t Badge() const
    {
        EXPECT_FALSE(const_cast<GameSettings&>(settings).Flush().HasError());
        GameSettings back(std::make_unique<korvun::engine::FileStreamStrategy>(file, folderPath.string()));
        return back.coop_level;
    }
    // The controller holds its manager by a more general type. The cast to a reference throws
    // std::bad_cast on a mismatch, and the call needs a controller, which Join() fills in only
    // after the Side is constructed.
    CoopCampaignManager& campaign() const { return dynamic_cast<CoopCampaignManager&>(*controller->campaignManager); }

    // Declaration order matters from here on: settings is built from file, and menu is built from
    // settings. The controller is declared after the settings, menu and store it works with, so it
    // is destroyed before them.
    std::string file;
    std::filesystem::path folderPath;
    GameSettings settings;
    TestMenu menu;
    platform::DesktopStore store;
    std::unique_ptr<Controller> controller;
    // Counted by the handlers that Join() attaches. A Side starts at zero, so after a renewed
    // Meet() a wait for syncs above zero cannot be satisfied by the meeting before it.
    int syncs = 0;
    int resets = 0;
};

struct PairCampaignTest : vesko::test::LobbyServiceTest {
    static void SetUpTestSuite()
    {
        eng::SetPackagedDataFolder(std::filesystem::path(VESKO_SOURCE_DIR) / "data");
        eng::Resources::Reset();
    }

    /// A side made as the menus make it: the lobby phase, then the campaign over its transport and lobby.
    Side& Join(uint64_t number, const std::string& name)
    {
        // Each meeting's games keep their own files, as two other machines would.
        sides.push_back(std::make_unique<Side>(folder.Path(), name + std::to_string(joined++), number));
        // The reference and the lambdas below stay valid when the vector grows, because the Side
        // itself lives on the heap and only its pointer is moved.
        Side& side = *sides.back();
        vesko::test::Player& player = AddPlayer(number, name);
        side.controller = std::make_unique<Controller>(side.menu, player.lobby(), player.transport(), side.settings);
        // The manager comes after the controller because it is stored inside it. It receives the
        // same transport, lobby and settings, and its save callback goes through the menu.
        side.controller->campaignManager = std::make_unique<CoopCampaignManager>(CoopCampaignManager::Context {
            player.transport(), player.lobby(), side.settings, [&side] { side.menu.SaveSettings(); }, &side.store });
        side.campaign().onCampaignSync.Add([&side](bool) { ++side.syncs; });
        side.campaign().onCampaignReset.Add([&side] { ++side.resets; });
        return side;
    }

    /// Both players in one public co-op lobby with their initial data exchanged, each with its own records.
    void Meet(std::vector<Record> hostRecords = {}, std::vector<Record> guestRecords = {})
    {
        host = &Join(1, "Aino");
        guest = &Join(2, "Bruno");
        // The records are set before the two share a lobby, so the first exchange between them
        // already works from these values.
        host->settings.coopPairProgress = std::move(hostRecords);
        guest->settings.coopPairProgress = std::move(guestRecords);
        // Indices 0 and 1 are the players the two Join() calls have just added, which holds only
        // if players was empty when Meet() began.
        HostAndJoin(*players[0], *players[1]);
        ASSERT_TRUE(PumpUntil([&] { return host->controller->IsFullyLoaded() && guest->controller->IsFullyLoaded(); },
            std::chrono::seconds(8)));
        // The initial data (the campaign's with them) go again after the first wait, as the lobby's timers run.
        RunTimers(Controller::INITIAL_COMMUNICATION_SECONDS + 0.5f);
        Settle();
    }

    /// Frames with the lobby phases' timers driven as well, until that much timer time has passed.
    void RunTimers(float seconds)
    {
        float run = 0.0f;
        // The condition does the work here: each time it is polled, both timers and the running
        // total move on by 0.05 seconds. Timer time is thus independent of the wall clock; half a
        // second takes about ten polls.
        PumpUntil([&] {
            for (auto& side : sides)
                side->controller->Update(0.05f);
            run += 0.05f;
            return run >= seconds;
        });
    }

    /// The pair meets again after a co-op match: each announces its arrival with the match's result.
    void MeetAgainAfter(bool won, int32_t difficulty)
    {
        // Both arrivals are announced before any waiting, since the condition below needs each
        // side to have heard of the other.
        for (Side* side : { host, guest })
            side->controller->persistentLobby.PersistentLobbyArrival(true, won, difficulty);
        ASSERT_TRUE(PumpUntil([&] {
            return host->controller->persistentLobby.persistentOpponentArrival()
                && guest->controller->persistentLobby.persistentOpponentArrival();
        }));
        Settle();
    }

    /// A new lobby visit of the same pair: the lobby's data are cleared and the records looked up again.
    void NewVisit()
    {
        for (Side* side : { host, guest }) {
            side->campaign().Clear();
            side->campaign().LoadCampaignIfAvailable();
        }
        Settle();
    }

    // Made from the same user numbers, 1 and 2, that Meet() passes to Join(). A side files the
    // pair's record under its partner's id, so the host's record carries guestId and the guest's
    // carries hostId.
    const uint64_t hostId = platform::MakeStoreId(platform::StoreIdKind::User, 1);
    const uint64_t guestId = platform::MakeStoreId(platform::StoreIdKind::User, 2);
    test_support::TempFolder folder;
    int joined = 0;
    // Has to be cleared before players, because the controllers in it work on the players' lobbies
    // and transports.
    std::vector<std::unique_ptr<Side>> sides;
    // Points into sides. It is null until Meet() and must not be used between sides.clear() and
    // the next Meet(), which sets it again.
    Side* host = nullptr;
    Side* guest = nullptr;
};

// Follows one pair from no record to its second stage. The win stores 2 wins and 1 play; the next
// visit's offer lowers the stored wins to 1 while the session keeps 1; the start then raises the
// plays to 2 and launches stage 2.
TEST_F(PairCampaignTest, ANewPairsFirstWinStartsTheCampaignOnBothSidesAndTheNextOfferIsItsFirstStage)
{
    Meet();
    EXPECT_FALSE(host->campaign().isCampaign());
    EXPECT_EQ(host->campaign().winCount(), 0);
    MeetAgainAfter(true, 2);
    for (Side* side : { host, guest }) {
        SCOPED_TRACE(side->file);
        const std::vector<Record> stored = side->Stored();
        ASSERT_EQ(stored.size(), 1u);
        EXPECT_EQ(stored[0].id, side == host ? guestId : hostId);
        EXPECT_EQ(stored[0].winCount, 2);
        EXPECT_EQ(stored[0].playCount, 1);
        EXPECT_EQ(stored[0].difficulties[0], 2) << "the first stage was won at that difficulty";
        // Stage 1 shown; the badge for stage 1.
        EXPECT_EQ(side->campaign().winCount(), 1);
        EXPECT_EQ(side->Badge(), 1);
    }

    NewVisit();
    for (Side* side : { host, guest }) {
        SCOPED_TRACE(side->file);
        ASSERT_TRUE(side->campaign().isCampaign());
        EXPECT_EQ(side->campaign().winCount(), 1);
        // The offer lowers the stage once, and is generated from it on both sides alike.
        const auto offer = side->controller->CreateLaunchData();
        // The second call is deliberate: a repeated offer must leave the stored wins at 1 and not
        // take them from 2 down to 0.
        side->controller->CreateLaunchData();
        EXPECT_EQ(side->Stored()[0].winCount, 1);
        EXPECT_EQ(side->campaign().sessionWinCount(), 1);
        ASSERT_EQ(offer.size(), 3u);
    }
    const auto hostOffer = host->controller->CreateLaunchData();
    const auto guestOffer = guest->controller->CreateLaunchData();
    // The guest's offer can be indexed by the host's size because the loop above has asserted
    // three entries for both sides. Equal metadata, rebel precontrol and perk counts show that the
    // two sides generate the same choice without comparing notes here.
    for (size_t i = 0; i < hostOffer.size(); ++i) {
        EXPECT_EQ(hostOffer[i]->meta, guestOffer[i]->meta);
        EXPECT_EQ(
            hostOffer[i]->multiplayerMetadata->rebel_precontrol, guestOffer[i]->multiplayerMetadata->rebel_precontrol);
        EXPECT_EQ(hostOffer[i]->startupPerks.size(), guestOffer[i]->startupPerks.size());
    }

    // The start counts the match and marks it as the campaign's second stage.
    for (Side* side : { host, guest }) {
        side->controller->StartGame();
        ASSERT_EQ(side->menu.games.size(), 1u);
        const LaunchData& started = *side->menu.games[0];
        EXPECT_TRUE(started.multiplayerMetadata->isCampaign);
        EXPECT_EQ(started.multiplayerMetadata->campaignStage, 2);
        EXPECT_EQ(side->Stored()[0].playCount, 2);
    }
}

// Runs a table of results through one meeting. With 4 stored wins, a win gives 5, shows 4 and
// raises the badge to 3, while a loss gives 3 and shows 2. The ends are bounded: 1 does not fall
// further, and 9 does not rise.
TEST_F(PairCampaignTest, EachMatchMovesTheStageOnOrBackAndThePausedCampaignStays)
{
    struct Case {
        const char* what;
        int32_t wins; ///< The record at rest before the visit.
        bool paused;
        int32_t lastStage; ///< The last entry: -1 until the campaign was first completed.
        bool won;
        int32_t winsAfter;
        int32_t shownAfter;
        int32_t badgeAfter;
        int32_t wonStage; ///< The stage whose difficulty the match sets; -1 for none.
        const char* popup; ///< The popup the match brings up, if any.
    };
    const Case cases[] = {
        { "a win at stage 3", 4, false, -1, true, 5, 4, 3, 3, nullptr },
        { "a loss at stage 3", 4, false, -1, false, 3, 2, 0, -1, nullptr },
        { "a loss at stage 1 keeps stage 1", 1, false, -1, false, 1, 1, 0, -1, nullptr },
        { "a paused record does not move", 5, true, -1, true, 5, 4, 0, -1, nullptr },
        { "the first win at the top completes it", 9, false, -1, true, 9, 8, 6, 8, "Co-Op Campaign Completed!" },
        { "a later win at the top", 9, false, 3, true, 9, 8, 6, 8, nullptr },
    };
    Meet();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<int32_t> stages(9, -1);
        // Stages below the one being played count as won at difficulty 1. For 4 wins, indices 0 to
        // 2 are filled and index 3 stays -1, so the 3 found there afterwards can only come from
        // this match.
        for (int32_t i = 0; i < c.wins - 1; ++i)
            stages[static_cast<size_t>(i)] = 1;
        // Index 8 is set apart because it decides the popup: with 9 wins, -1 there means the
        // campaign is completed for the first time, and 3 means it was completed before.
        stages[8] = c.lastStage;
        host->settings.coopPairProgress = { Record(guestId, c.wins + 2, c.wins, c.paused, stages) };
        guest->settings.coopPairProgress = { Record(hostId, c.wins + 2, c.wins, c.paused, stages) };
        // The log keeps the lines of earlier cases, so only the increase over this count belongs
        // to the current one.
        const int popupsBefore = log.CountContaining("Error", "Co-Op Campaign Completed!");
        NewVisit();
        for (Side* side : { host, guest }) {
            side->controller->StartGame();
            // The controllers are reused from case to case, so the previous arrival is cleared
            // before MeetAgainAfter() waits for a new one.
            side->controller->persistentLobby.Clear();
        }
        MeetAgainAfter(c.won, 3);
        for (Side* side : { host, guest }) {
            SCOPED_TRACE(side->file);
            const std::vector<Record> stored = side->Stored();
            ASSERT_EQ(stored.size(), 1u);
            EXPECT_EQ(stored[0].winCount, c.winsAfter);
            EXPECT_EQ(side->campaign().winCount(), c.shownAfter);
            EXPECT_EQ(side->Badge(), c.badgeAfter);
            if (c.wonStage >= 0) {
                EXPECT_EQ(stored[0].difficulties[static_cast<size_t>(c.wonStage)], 3);
            }
            // The badge would otherwise carry over: the win at stage 3 leaves 3, while the loss
            // that follows expects 0.
            side->settings.coop_level = 0;
            side->menu.SaveSettings();
        }
        // Headless there is no canvas: the popup's title reaches the log on each side instead.
        EXPECT_EQ(log.CountContaining("Error", "Co-Op Campaign Completed!") - popupsBefore, c.popup ? 2 : 0);
    }
}

// Only the host mutes. The started match must be muted for the host and not for the guest, so the
// choice stays with the side that made it.
TEST_F(PairCampaignTest, TheLobbysMutedChatStartsThatSidesMatchChatMuted)
{
    Meet();
    NewVisit();
    host->menu.chatMuted = true;
    for (Side* side : { host, guest }) {
        SCOPED_TRACE(side->file);
        side->controller->StartGame();
        ASSERT_EQ(side->menu.games.size(), 1u);
        EXPECT_EQ(side->menu.games[0]->muteChatOnStart, side == host);
    }
}

// The import happens while a CoopCampaignManager is constructed, so a manager is built per case
// over prepared values. The higher badge wins, up to 6: store 2 with settings 5 gives 5, and store
// 40 gives 6. Once the flag is set the store is ignored, so settings 3 stays 3 although the store
// holds 6.
TEST_F(PairCampaignTest, AnEarlierVersionsBadgeInTheStoresFileComesIntoTheSettingsFileOnce)
{
    struct Case {
        const char* what;
        int32_t inStore; ///< "coop_level" in the store's file, where earlier versions kept it.
        int32_t inSettings;
        bool alreadyTaken;
        int32_t after;
    };
    const Case cases[] = {
        { "the store's badge comes over", 4, 0, false, 4 },
        { "the settings' higher badge stays", 2, 5, false, 5 },
        { "a badge past the six is bounded", 40, 0, false, 6 },
        { "taken once: the store is not read again", 6, 3, true, 3 },
    };
    Side& side = Join(1, "Aino");
    vesko::test::Player& player = *players.back();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        side.store.SetStat(TrackedStats::COOP_LEVEL, c.inStore);
        ASSERT_TRUE(side.store.StoreStats());
        side.settings.coop_level = c.inSettings;
        side.settings.hasReadStoreCoopLevel = c.alreadyTaken;
        // Badge() reads the file, which holds 6 at the end of a case. Saving here puts this case's
        // own values there, which the last case needs because it expects 3.
        side.menu.SaveSettings();
        CoopCampaignManager campaign(CoopCampaignManager::Context {
            player.transport(), player.lobby(), side.settings, [&side] { side.menu.SaveSettings(); }, &side.store });
        EXPECT_EQ(side.Badge(), c.after);
        EXPECT_EQ(campaign.coopLevel(), c.after);
        // From now on the badge rises in the settings only.
        campaign.IncreaseCoopLevelStat(9);
        EXPECT_EQ(side.Badge(), 6);
        // Starts at a value no case puts in the store, so a read that left it untouched would fail
        // the comparison.
        int32_t stored = -1;
        ASSERT_TRUE(side.store.GetStat(TrackedStats::COOP_LEVEL, stored));
        EXPECT_EQ(stored, c.inStore) << "the store's file is left as it was";
        CoopCampaignManager again(CoopCampaignManager::Context {
            player.transport(), player.lobby(), side.settings, [&side] { side.menu.SaveSettings(); }, &side.store });
        EXPECT_EQ(again.coopLevel(), 6);
    }
}

// The pause flag counts in the comparison along with wins and plays. A paused host record of 6
// plays and 5 wins replaces a running guest record of 3 and 2, but the same host record while
// running does not, and both sides end at 2 wins. A host that is behind takes the guest's 5 wins
// and its running state.
TEST_F(PairCampaignTest, TheHostsCopyIsTakenOnlyWhenAheadOnEveryCountElseTheGuestsComesBack)
{
    struct Case {
        const char* what;
        Record hostRecord;
        Record guestRecord;
        int32_t winsAfter; ///< On both sides once the answer is back.
        bool pausedAfter;
    };
    const Case cases[] = {
        { "ahead on everything", Record(0, 6, 5, true), Record(0, 3, 2, false), 5, true },
        { "ahead but both running", Record(0, 6, 5, false), Record(0, 3, 2, false), 2, false },
        { "behind", Record(0, 3, 2, true), Record(0, 6, 5, false), 5, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Record h = c.hostRecord;
        Record g = c.guestRecord;
        // The table leaves the ids at 0; here each record gets the id of the other player, under
        // which its owner looks it up.
        h.id = guestId;
        g.id = hostId;
        sides.clear();
        players.clear();
        Meet({ h }, { g });
        ASSERT_TRUE(PumpUntil([&] { return host->syncs > 0 && guest->syncs > 0; }));
        for (Side* side : { host, guest }) {
            SCOPED_TRACE(side->file);
            const std::vector<Record> stored = side->Stored();
            ASSERT_EQ(stored.size(), 1u);
            EXPECT_EQ(stored[0].winCount, c.winsAfter);
            EXPECT_EQ(stored[0].isPaused, c.pausedAfter);
            EXPECT_EQ(side->campaign().isActivateAvailable(), c.pausedAfter);
        }
    }
}

// The guest stores the host's counts unchanged, 3 wins and 4 plays, but files them under the
// host's id. In the second meeting only the host's sync is awaited: it is told even though there
// is no campaign to start, and the guest's file stays empty.
TEST_F(PairCampaignTest, AGuestWithoutARecordTakesTheHostsAndNeitherHavingOneIsToldToTheHost)
{
    Meet({ Record(guestId, 4, 3, false) }, {});
    ASSERT_TRUE(PumpUntil([&] { return guest->syncs > 0 && host->syncs > 0; }));
    const std::vector<Record> stored = guest->Stored();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].id, hostId);
    EXPECT_EQ(stored[0].winCount, 3);
    EXPECT_EQ(stored[0].playCount, 4);
    EXPECT_EQ(guest->campaign().winCount(), 2);

    sides.clear();
    players.clear();
    Meet({}, {});
    ASSERT_TRUE(PumpUntil([&] { return host->syncs > 0; }));
    EXPECT_FALSE(host->campaign().isCampaign());
    EXPECT_TRUE(guest->Stored().empty());
}

// First sends the host two answers it must refuse, then takes its record away and lets its
// requests go unheard. A retry must bring the guest's record back once the guest listens, and the
// retries must stop at kMaxSyncRequests if it does not.
TEST_F(PairCampaignTest, AnAnswerAboutAnotherPlayerChangesNothingAndAnUnheardRequestGoesAgainWithinItsBound)
{
    Meet({ Record(guestId, 5, 4, false) }, { Record(hostId, 5, 4, false) });
    ASSERT_TRUE(PumpUntil([&] { return guest->syncs > 0 && host->syncs > 0; }));
    struct Answer {
        const char* what;
        uint64_t about;
        int32_t wins;
        int32_t plays;
    };
    const uint64_t stranger = platform::MakeStoreId(platform::StoreIdKind::User, 77);
    // The stranger's answer has higher counts than the host's 4 wins and 5 plays, so accepting it
    // would show. The second names the right player and fails only on its -3 wins.
    for (const Answer& a :
        { Answer { "about another player", stranger, 8, 9 }, Answer { "with no counts", hostId, -3, 9 } }) {
        SCOPED_TRACE(a.what);
        players[1]->transport().SendImmediateMethod(KorvunPacket::Target::Player, "ReceiveCampaignSyncResponse",
            { a.about, a.wins, a.plays, false, PacketValues { 2, 1, 0 } });
        Settle();
        const std::vector<Record> kept = host->Stored();
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_EQ(kept[0].winCount, 4);
        EXPECT_EQ(kept[0].playCount, 5);
    }

    struct Case {
        const char* what;
        float guestDeafFor; ///< Seconds the guest's lobby phase does not hear the host; negative: for good.
        int32_t requestsAtMost;
    };
    for (const Case& c : { Case { "the guest hears a later request", 1.5f, 4 },
             Case { "the guest never hears one", -1.0f, CoopCampaignManager::kMaxSyncRequests } }) {
        SCOPED_TRACE(c.what);
        // The host lost its record; the guest keeps the pair's. The host's first request goes to nobody.
        host->settings.coopPairProgress.clear();
        guest->settings.coopPairProgress = { Record(hostId, 7, 6, false) };
        guest->campaign().LoadCampaignIfAvailable();
        // Removed before the host looks up its records, so that the first request is certain to
        // find no receiver.
        players[1]->transport().RemoveReceiver(*guest->controller);
        // The lookup after this has to begin a new request count, since the second case checks for
        // exactly kMaxSyncRequests after the first has already sent some.
        host->campaign().Clear();
        host->campaign().LoadCampaignIfAvailable();
        float deaf = 0.0f;
        bool hearing = false;
        PumpUntil(
            [&] {
                // Only the host's timers are driven, in steps of 0.016 seconds. The guest is
                // attached again after about 94 polls, when 1.5 seconds of timer time have passed.
                host->controller->Update(0.016f);
                deaf += 0.016f;
                // The hearing flag keeps the guest from being added as a receiver more than once;
                // a negative time leaves it deaf for the whole case.
                if (!hearing && c.guestDeafFor >= 0.0f && deaf >= c.guestDeafFor) {
                    hearing = true;
                    players[1]->transport().AddReceiver(*guest->controller);
                }
                // Past the last request's wait, no more go.
                return (hearing && !host->settings.coopPairProgress.empty())
                    || deaf > CoopCampaignManager::kSyncRequestRetrySeconds
                        * static_cast<float>(CoopCampaignManager::kMaxSyncRequests + 2);
            },
            std::chrono::seconds(8));
        Settle();
        EXPECT_LE(host->campaign().syncRequestsSent, c.requestsAtMost);
        EXPECT_GE(host->campaign().syncRequestsSent, 2) << "the first went to nobody";
        const std::vector<Record> stored = host->Stored();
        if (c.guestDeafFor < 0.0f) {
            EXPECT_EQ(host->campaign().syncRequestsSent, CoopCampaignManager::kMaxSyncRequests);
            EXPECT_TRUE(stored.empty());
            players[1]->transport().AddReceiver(*guest->controller);
            continue;
        }
        ASSERT_EQ(stored.size(), 1u) << "the guest's record reached the host";
        EXPECT_EQ(stored[0].id, guestId);
        EXPECT_EQ(stored[0].winCount, 6);
    }
}

// Pause comes from the host, resume and reset from the guest, so changes are seen to travel both
// ways. A paused campaign is not reported as running but can be activated again. The reset event
// fires once per side, including the side that did not ask for it.
TEST_F(PairCampaignTest, PauseResumeAndResetReachBothSidesOfThePresentPairOnly)
{
    const Record other(platform::MakeStoreId(platform::StoreIdKind::User, 99), 5, 4, false);
    // The pair's own record is listed first, which is why the checks below read it at index 0; the
    // unrelated one exists only on the host.
    Meet({ Record(guestId, 5, 4, false), other }, { Record(hostId, 5, 4, false) });
    ASSERT_TRUE(PumpUntil([&] { return guest->syncs > 0 && host->syncs > 0; }));
    host->campaign().ChangePauseCampaign(true, true);
    Settle();
    for (Side* side : { host, guest }) {
        EXPECT_FALSE(side->campaign().isCampaign());
        EXPECT_TRUE(side->campaign().isActivateAvailable());
    }
    EXPECT_TRUE(guest->Stored()[0].isPaused);
    guest->campaign().ChangePauseCampaign(true, false);
    Settle();
    EXPECT_TRUE(host->campaign().isCampaign());
    EXPECT_FALSE(host->Stored()[0].isPaused);

    guest->campaign().SyncResetCampaign(true);
    Settle();
    EXPECT_EQ(host->resets, 1);
    EXPECT_EQ(guest->resets, 1);
    EXPECT_TRUE(guest->Stored().empty());
    // The host's record of another partner stays.
    const std::vector<Record> kept = host->Stored();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].id, other.id);
    EXPECT_EQ(host->campaign().winCount(), 0);
}

} // namespace
} // namespace korvun::game
