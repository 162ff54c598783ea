// Two headless games and a real lobby service, each in a process of its own, on the loopback.

#include "eng/io/Files.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

namespace {

using namespace std::chrono_literals;
using test_support::BackgroundProgram;

struct KorvunSimLobbyTest : ::testing::Test {
    void SetUp() override
    {
#if defined(__SANITIZE_ADDRESS__)
        // Three sanitized processes after the share's earlier cases miss the lobby's few-second bounds now and then;
        // the same meetings run in-process among the lobby's own tests, sanitized too.
        GTEST_SKIP() << "the headless lobby runs are timed for an unsanitized build";
#endif
        service = std::make_unique<BackgroundProgram>(
            std::vector<std::string> { VESKO_LOBBY_PATH, "--listen", "127.0.0.1:0" }, folder.Path() / "service.txt");
        ASSERT_TRUE(service->WaitForLine("listening on", 5s)) << service->Output();
        const std::string port = DigitsAfter(service->Output(), "listening on 127.0.0.1:");
        ASSERT_FALSE(port.empty()) << service->Output();
        address = "127.0.0.1:" + port;
    }
    void TearDown() override
    {
        if (service) {
            EXPECT_EQ(service->Stop(5s), 0) << service->Output();
        }
    }

    /// A game in its own data folder, meeting at the service.
    std::unique_ptr<BackgroundProgram> Game(const std::string& name, std::vector<std::string> arguments)
    {
        std::vector<std::string> command { KORVUN_SIM_PATH };
        command.insert(command.end(), arguments.begin(), arguments.end());
        for (const std::string& more : { std::string("--lobby"), address, std::string("--name"), name,
                 std::string("--data-dir"), (folder.Path() / name).string() })
            command.push_back(more);
        std::filesystem::create_directories(folder.Path() / name);
        return std::make_unique<BackgroundProgram>(command, folder.Path() / (name + ".txt"));
    }
    static std::string LobbyIdOf(BackgroundProgram& host)
    {
        EXPECT_TRUE(host.WaitForOutput("hosting lobby ", 10s)) << host.Output();
        return DigitsAfter(host.Output(), "hosting lobby ");
    }
    /// The number written right after the first `marker` in the output; empty when there is none.
    static std::string DigitsAfter(const std::string& output, const std::string& marker)
    {
        const size_t at = output.find(marker);
        if (at == std::string::npos) return {};
        const size_t from = at + marker.size();
        size_t to = from;
        while (to < output.size() && output[to] >= '0' && output[to] <= '9')
            ++to;
        return output.substr(from, to - from);
    }
    /// The summary on the last line of a finished game's output.
    static nlohmann::json Summary(BackgroundProgram& game)
    {
        std::istringstream lines(game.Output());
        std::string line, last;
        while (std::getline(lines, line))
            if (!line.empty() && line.front() == '{') last = line;
        const nlohmann::json parsed = nlohmann::json::parse(last, nullptr, false);
        return parsed.is_object() && parsed.contains("lobby") ? parsed["lobby"] : nlohmann::json::object();
    }

    test_support::TempFolder folder { "vesko-lobby-run" };
    std::unique_ptr<BackgroundProgram> service;
    std::string address;
};

TEST_F(KorvunSimLobbyTest, TwoGamesMeetTheJoinerReadsTheLobbyAndAThirdIsRefused)
{
    // The lobby is full only while both stay: the guest stays out the third's whole bounded run (its start-up,
    // which a loaded machine's disk stretches, and its own wait), so the third can only find it full or fail to
    // end. The host stays until its partner goes.
    auto host = Game("Aino", { "--host", "coop", "--lobby-wait", "20", "--lobby-stay", "40" });
    const std::string lobby = LobbyIdOf(*host);
    ASSERT_FALSE(lobby.empty());
    auto guest = Game("Bruno", { "--join", "any", "--lobby-wait", "15", "--lobby-stay", "20" });
    ASSERT_TRUE(guest->WaitForOutput("met Aino in lobby " + lobby, 15s)) << guest->Output();
    auto third = Game("Cyril", { "--join", lobby, "--lobby-wait", "5" });
    EXPECT_EQ(third->Wait(15s), 1) << third->Output();
    EXPECT_EQ(Summary(*third)["enter"], "full") << third->Output();

    ASSERT_EQ(guest->Wait(30s), 0) << guest->Output();
    ASSERT_EQ(host->Wait(30s), 0) << host->Output();
    const nlohmann::json hosted = Summary(*host);
    const nlohmann::json joined = Summary(*guest);
    EXPECT_EQ(joined["lobbyId"], lobby);
    EXPECT_EQ(joined["role"], "guest");
    EXPECT_EQ(joined["partner"], "Aino");
    EXPECT_EQ(joined["heardPartner"], "Aino");
    EXPECT_EQ(hosted["heardPartner"], "Bruno");
    // The joiner's set-up comes from the lobby: its mode and the host's map seed.
    EXPECT_EQ(joined["mode"], "coop");
    EXPECT_EQ(joined["mapSeed"], hosted["mapSeed"]);
    EXPECT_EQ(joined["private"], false);
    // The guest left first: the host saw its partner go.
    EXPECT_EQ(hosted["partnerLost"], true);
    EXPECT_EQ(hosted["dropped"]["modified"], 0);

    // The player's store id was drawn once and kept in the settings: the next run is the same player.
    auto again = Game("Bruno", { "--join", "any", "--lobby-wait", "1" });
    EXPECT_EQ(again->Wait(15s), 1) << again->Output();
    EXPECT_EQ(Summary(*again)["user"], joined["user"]);
    EXPECT_NE(joined["user"], hosted["user"]);
}

TEST_F(KorvunSimLobbyTest, WithTheDefaultStayBothGamesHearEachOthersGreeting)
{
    for (const char* mode : { "coop", "versus" }) {
        SCOPED_TRACE(mode);
        auto host = Game(std::string("Aino-") + mode, { "--host", mode, "--lobby-wait", "20" });
        ASSERT_FALSE(LobbyIdOf(*host).empty());
        auto guest = Game(std::string("Bruno-") + mode, { "--join", "any", "--lobby-wait", "15" });
        ASSERT_EQ(guest->Wait(30s), 0) << guest->Output();
        ASSERT_EQ(host->Wait(30s), 0) << host->Output();
        const nlohmann::json hosted = Summary(*host);
        const nlohmann::json joined = Summary(*guest);
        EXPECT_EQ(hosted["heardPartner"], std::string("Bruno-") + mode) << host->Output();
        EXPECT_EQ(joined["heardPartner"], std::string("Aino-") + mode) << guest->Output();
        EXPECT_EQ(hosted["heardBack"], true);
        EXPECT_EQ(joined["heardBack"], true);
        EXPECT_EQ(hosted["reason"], "");
    }
}

TEST_F(KorvunSimLobbyTest, JoiningAnyLobbyWhereNoneIsOpenSaysTheServiceHadNone)
{
    auto alone = Game("Cyril", { "--join", "any", "--lobby-wait", "2" });
    EXPECT_EQ(alone->Wait(15s), 1) << alone->Output();
    const nlohmann::json joined = Summary(*alone);
    EXPECT_EQ(joined["enter"], "no lobby") << alone->Output();
    EXPECT_EQ(joined["reason"], "could not join a lobby: no lobby");
}

TEST_F(KorvunSimLobbyTest, AHostWhoseServiceGoesAndComesBackLogsInAgainOpensItsLobbyAgainAndAGuestMeetsIt)
{
    auto host = Game("Aino", { "--host", "coop", "--lobby-wait", "45" });
    ASSERT_FALSE(LobbyIdOf(*host).empty());
    std::this_thread::sleep_for(2s);
    ASSERT_EQ(service->Stop(5s), 0) << service->Output();
    std::this_thread::sleep_for(3s);
    // Back on the same port, knowing nothing of the lobby the host had opened.
    service = std::make_unique<BackgroundProgram>(
        std::vector<std::string> { VESKO_LOBBY_PATH, "--listen", address }, folder.Path() / "service-again.txt");
    ASSERT_TRUE(service->WaitForLine("listening on", 5s)) << service->Output();
    std::this_thread::sleep_for(10s);
    auto guest = Game("Bruno", { "--join", "any", "--lobby-wait", "15" });
    ASSERT_EQ(guest->Wait(30s), 0) << guest->Output();
    ASSERT_EQ(host->Wait(30s), 0) << host->Output();
    const nlohmann::json hosted = Summary(*host);
    const nlohmann::json joined = Summary(*guest);
    EXPECT_EQ(joined["partner"], "Aino");
    EXPECT_EQ(hosted["partner"], "Bruno");
    EXPECT_EQ(hosted["heardPartner"], "Bruno");
    // The player was told the service went and came back, and the lobby's opening again (its id is the new
    // service's).
    EXPECT_EQ(hosted["serviceLost"], 1);
    EXPECT_EQ(hosted["serviceBack"], 1);
    const std::string told = host->Output();
    EXPECT_NE(told.find("the lobby service is gone"), std::string::npos) << told;
    EXPECT_NE(told.find("the lobby service is back"), std::string::npos) << told;
    const size_t first = told.find("hosting lobby ");
    ASSERT_NE(first, std::string::npos);
    EXPECT_NE(told.find("hosting lobby ", first + 1), std::string::npos) << told;
    EXPECT_EQ(joined["lobbyId"], hosted["lobbyId"]);
}

TEST_F(KorvunSimLobbyTest, AGamesSocketsListenOnlyWhereItWasToldToTakeItsNetwork)
{
    auto host = Game("Aino", { "--host", "coop", "--lobby-wait", "20" });
    ASSERT_FALSE(LobbyIdOf(*host).empty());
    // The process's sockets, by their inodes, in the system's table of UDP sockets.
    std::set<std::string> inodes;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/" + std::to_string(host->pid()) + "/fd")) {
        std::error_code error;
        const std::string target = std::filesystem::read_symlink(entry.path(), error).string();
        if (!error && target.rfind("socket:[", 0) == 0) inodes.insert(target.substr(8, target.size() - 9));
    }
    std::vector<std::string> bound;
    for (const char* table : { "/proc/net/udp", "/proc/net/udp6" }) {
        std::ifstream lines(table);
        std::string line;
        std::getline(lines, line); // the header
        while (std::getline(lines, line)) {
            std::istringstream fields(line);
            std::string slot, local, remote, state, queues, timer, retransmits, uid, timeout, inode;
            fields >> slot >> local >> remote >> state >> queues >> timer >> retransmits >> uid >> timeout >> inode;
            if (inodes.contains(inode)) bound.push_back(local.substr(0, local.find(':')));
        }
    }
    // The peer-to-peer socket and the one to the lobby service: both on 127.0.0.1, none on every interface.
    EXPECT_EQ(bound, (std::vector<std::string> { "0100007F", "0100007F" }));
    host->Kill(); // nobody comes: what it would print is not the question
}

TEST_F(KorvunSimLobbyTest, AHostLeavingHandsTheLobbyToTheGuest)
{
    auto host = Game("Aino", { "--host", "versus", "--lobby-wait", "20", "--lobby-stay", "1" });
    ASSERT_FALSE(LobbyIdOf(*host).empty());
    auto guest = Game("Bruno", { "--join", "any", "--lobby-wait", "15", "--lobby-stay", "10" });
    ASSERT_EQ(host->Wait(20s), 0) << host->Output();
    ASSERT_EQ(guest->Wait(20s), 0) << guest->Output();
    const nlohmann::json joined = Summary(*guest);
    EXPECT_EQ(joined["mode"], "versus");
    EXPECT_EQ(joined["partnerLost"], true);
    EXPECT_EQ(joined["hostAfterLoss"], true);
    EXPECT_LT(joined["stayedSecondsBeforeLoss"].get<double>(), 5.0);
}

TEST_F(KorvunSimLobbyTest, AGameKilledInTheLobbyIsSeenLeavingWithinFiveSeconds)
{
    auto host = Game("Aino", { "--host", "coop", "--lobby-wait", "20", "--lobby-stay", "20" });
    ASSERT_FALSE(LobbyIdOf(*host).empty());
    auto guest = Game("Bruno", { "--join", "any", "--lobby-wait", "15", "--lobby-stay", "30" });
    ASSERT_TRUE(host->WaitForOutput("met Bruno", 15s)) << host->Output();
    ASSERT_TRUE(guest->WaitForOutput("met Aino", 15s)) << guest->Output();
    const auto killed = std::chrono::steady_clock::now();
    guest->Kill();
    ASSERT_EQ(host->Wait(15s), 0) << host->Output();
    EXPECT_LT(std::chrono::steady_clock::now() - killed, 7s);
    const nlohmann::json hosted = Summary(*host);
    EXPECT_EQ(hosted["partnerLost"], true);
}

TEST_F(KorvunSimLobbyTest, BothGamesAgreeOnTheSetUpAndStartTheirOwnGamesAtTheEndOfTheCountdown)
{
    // Both stored the same animal, and the guest asks for the map the host was given.
    auto host = Game("Aino",
        { "--host", "coop", "--lobby-wait", "20", "--lobby-start", "--animal", "3", "--operation-word", "Amber",
            "--lobby-chat", "Meet at the river" });
    ASSERT_FALSE(LobbyIdOf(*host).empty());
    auto guest = Game("Bruno",
        { "--join", "any", "--lobby-wait", "15", "--lobby-start", "--animal", "3", "--operation-word", "Falcon",
            "--difficulty", "brutal", "--pick-governor", "7", "--lobby-chat", "Ready <b>soon</b>" });
    ASSERT_EQ(host->Wait(40s), 0) << host->Output();
    ASSERT_EQ(guest->Wait(40s), 0) << guest->Output();
    const nlohmann::json hosted = Summary(*host)["lobbyPhase"];
    const nlohmann::json joined = Summary(*guest)["lobbyPhase"];
    // Either side's start may fail for what the other did: both say what they did.
    EXPECT_EQ(hosted["started"], true) << host->Output();
    EXPECT_EQ(joined["started"], true) << guest->Output();
    if (HasFailure()) return;
    // The same offer, the same name, lobby and seed on both sides; each its own map, governor and difficulty.
    EXPECT_EQ(hosted["candidates"], joined["candidates"]);
    EXPECT_EQ(hosted["candidates"].size(), 3u);
    EXPECT_EQ(hosted["operationName"], "Amber Falcon");
    EXPECT_EQ(joined["operationName"], "Amber Falcon");
    EXPECT_EQ(hosted["lobbyId"], joined["lobbyId"]);
    EXPECT_EQ(hosted["multiplayerSeed"], joined["multiplayerSeed"]);
    EXPECT_EQ(hosted["gameMode"], "MULTIPLAYER_COOP");
    EXPECT_EQ(hosted["local"], joined["opponent"]);
    EXPECT_EQ(hosted["opponent"], joined["local"]);
    EXPECT_NE(hosted["map"], joined["map"]);
    EXPECT_NE(hosted["governor"], joined["governor"]);
    EXPECT_EQ(hosted["difficulty"], 1);
    EXPECT_EQ(joined["difficulty"], 2);
    // The shared animal is settled the same way however the messages cross: the host keeps it, the guest steps
    // back.
    EXPECT_EQ(hosted["local"]["animal"], 3) << hosted;
    EXPECT_EQ(joined["local"]["animal"], 2) << joined;
    EXPECT_EQ(joined["opponentAnimalIcon"], "PC/AnimalIcons/Multiplayer_elephant");
    EXPECT_EQ(hosted["opponentAnimalIcon"], "PC/AnimalIcons/Multiplayer_cat");
    // Three beeps on each side, at two, one and zero seconds.
    EXPECT_EQ(hosted["beeps"], 3);
    EXPECT_EQ(joined["beeps"], 3);
    // Each typed a line into the lobby's chat: each heard its own back and the other's, the markup taken out.
    for (const nlohmann::json* side : { &hosted, &joined }) {
        const nlohmann::json& chat = (*side)["chat"];
        EXPECT_EQ(chat["sent"], 1) << chat;
        EXPECT_EQ(chat["fromOther"], 1) << chat;
        std::set<std::string> lines;
        for (const nlohmann::json& line : chat["lines"])
            lines.insert(line["from"].get<std::string>() + ": " + line["texts"].get<std::string>());
        EXPECT_EQ(lines, (std::set<std::string> { "Aino: Meet at the river", "Bruno: Ready bsoon/b" })) << chat;
    }
}

} // namespace

/// A game with a friend through the store's invitations: the host looks its friend up by name, keeps it among its
/// friends and invites it to a friends-only lobby; the invited game takes the invitation and joins. Each keeps the
/// other in the friends' list of its data folder; a game whose list is damaged says why and leaves it as it was.
TEST_F(KorvunSimLobbyTest, AnInvitedFriendJoinsTheFriendsOnlyLobbyAndBothKeepEachOtherAmongTheirFriends)
{
    std::filesystem::create_directories(folder.Path() / "Cyril");
    const std::string damaged = "{\"version\":1,\"friends\":[{\"id\":7,\"name\":\"x\",\"met\":true}]}";
    std::ofstream(folder.Path() / "Cyril" / "friends.json") << damaged;
    auto host = Game("Aino", { "--host", "coop", "--invite", "Bruno", "--lobby-wait", "20", "--lobby-stay", "2" });
    const std::string lobby = LobbyIdOf(*host);
    ASSERT_FALSE(lobby.empty());
    auto stranger = Game("Cyril", { "--join", "invited", "--lobby-wait", "2" });
    auto guest = Game("Bruno", { "--join", "invited", "--lobby-wait", "15", "--lobby-stay", "4" });
    ASSERT_EQ(guest->Wait(30s), 0) << guest->Output();
    ASSERT_EQ(host->Wait(30s), 0) << host->Output();
    EXPECT_EQ(stranger->Wait(15s), 1) << stranger->Output();
    const nlohmann::json hosted = Summary(*host);
    const nlohmann::json joined = Summary(*guest);
    EXPECT_EQ(hosted["invitation"], "sent");
    EXPECT_EQ(hosted["private"], true);
    EXPECT_EQ(joined["invitedBy"], "Aino");
    EXPECT_EQ(joined["enter"], "entered");
    EXPECT_EQ(joined["lobbyId"], lobby);
    EXPECT_EQ(joined["private"], true);
    EXPECT_EQ(joined["heardPartner"], "Aino");
    EXPECT_EQ(hosted["heardPartner"], "Bruno");
    EXPECT_EQ(hosted["friends"], nlohmann::json::array({ "Bruno" }));
    EXPECT_EQ(joined["friends"], nlohmann::json::array({ "Aino" }));
    // The lists as the data folders keep them: the one met, met.
    for (const auto& [who, other, otherSummary] :
        { std::tuple { "Aino", "Bruno", joined }, std::tuple { "Bruno", "Aino", hosted } }) {
        SCOPED_TRACE(who);
        const nlohmann::json kept
            = nlohmann::json::parse(eng::ReadFileText(folder.Path() / who / "friends.json").Value(), nullptr, false);
        ASSERT_TRUE(kept.is_object() && kept["friends"].is_array() && kept["friends"].size() == 1) << kept.dump();
        EXPECT_EQ(kept["friends"][0]["name"], other);
        EXPECT_EQ(kept["friends"][0]["met"], true);
        EXPECT_EQ(std::to_string(kept["friends"][0]["id"].get<uint64_t>()), otherSummary["user"]);
    }
    const nlohmann::json refused = Summary(*stranger);
    EXPECT_EQ(refused["enter"], "not invited");
    EXPECT_EQ(refused["friendsRefused"],
        "The friends' list '" + (folder.Path() / "Cyril" / "friends.json").string()
            + "' cannot be read: friend 1's id is no player's; it is left as it is until it is repaired or removed");
    EXPECT_EQ(eng::ReadFileText(folder.Path() / "Cyril" / "friends.json").Value(), damaged);
}
