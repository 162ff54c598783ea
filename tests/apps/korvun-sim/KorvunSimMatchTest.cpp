// Two headless games play a match over a real lobby service and the peer-to-peer link, each in a process of its
// own, on the loopback.

#include "game/app/shell/VersusDifficultyTier.h"

#include "tests/support/RunProgram.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace std::chrono_literals;
using test_support::BackgroundProgram;

/// Units that hold the headquarters and the zones beside it, so an unattended region lasts the match.
constexpr const char* kDefence = R"(
 { "turn": 1, "order": "grant", "party": "International", "count": 4, "turns": 1 },
 { "turn": 3, "order": "deploy", "party": "International", "zone": "Echo" },
 { "turn": 3, "order": "deploy", "party": "International", "zone": "November" },
 { "turn": 3, "order": "deploy", "party": "International", "zone": "Romeo" },
 { "turn": 3, "order": "deploy", "party": "International", "zone": "Sierra" },
 { "turn": 4, "order": "grant", "party": "International", "count": 4, "turns": 1 },
 { "turn": 6, "order": "deploy", "party": "International", "zone": "Delta" },
 { "turn": 6, "order": "deploy", "party": "International", "zone": "Foxtrot" },
 { "turn": 6, "order": "deploy", "party": "International", "zone": "Mike" },
 { "turn": 6, "order": "deploy", "party": "International", "zone": "Oscar" },
 { "turn": 7, "order": "grant", "party": "International", "count": 4, "turns": 1 },
 { "turn": 9, "order": "deploy", "party": "International", "zone": "Alpha" },
 { "turn": 9, "order": "deploy", "party": "International", "zone": "Golf" },
 { "turn": 9, "order": "deploy", "party": "International", "zone": "Kilo" },
 { "turn": 9, "order": "deploy", "party": "International", "zone": "Tango" })";

struct KorvunSimMatchTest : ::testing::Test {
    void SetUp() override
    {
#if defined(__SANITIZE_ADDRESS__)
        GTEST_SKIP() << "the headless matches are timed for an unsanitized build";
#endif
        service = std::make_unique<BackgroundProgram>(
            std::vector<std::string> { VESKO_LOBBY_PATH, "--listen", "127.0.0.1:0" }, folder.Path() / "service.txt");
        ASSERT_TRUE(service->WaitForLine("listening on", 5s)) << service->Output();
        const std::string marker = "listening on 127.0.0.1:";
        const std::string output = service->Output();
        const size_t at = output.find(marker);
        ASSERT_NE(at, std::string::npos) << output;
        size_t end = at + marker.size();
        while (end < output.size() && output[end] >= '0' && output[end] <= '9')
            ++end;
        address = "127.0.0.1:" + output.substr(at + marker.size(), end - at - marker.size());
    }
    void TearDown() override
    {
        if (service) {
            EXPECT_EQ(service->Stop(5s), 0) << service->Output();
        }
    }

    /// A game of the match in its own data folder, with its orders after the defence.
    std::unique_ptr<BackgroundProgram> Game(
        const std::string& name, std::vector<std::string> arguments, const std::string& orders)
    {
        const std::filesystem::path data = folder.Path() / name;
        std::filesystem::create_directories(data);
        const std::filesystem::path file = folder.Path() / (name + "-orders.json");
        std::ofstream(file) << R"({ "orders": [)" << kDefence << orders << "] }";
        std::vector<std::string> command { KORVUN_SIM_PATH };
        command.insert(command.end(), arguments.begin(), arguments.end());
        for (const std::string& more : { std::string("--lobby"), address, std::string("--name"), name,
                 std::string("--data-dir"), data.string(), std::string("--orders"), file.string(),
                 std::string("--difficulty"), std::string("casual"), std::string("--cheats"),
                 std::string("reputation,super_soldier,airstrike"), std::string("--lobby-wait"), std::string("20") })
            command.push_back(more);
        return std::make_unique<BackgroundProgram>(command, folder.Path() / (name + ".txt"));
    }
    /// The game summary on the last line of a finished game's output.
    static nlohmann::json Summary(BackgroundProgram& game)
    {
        std::istringstream lines(game.Output());
        std::string line, last;
        while (std::getline(lines, line))
            if (!line.empty() && line.front() == '{') last = line;
        const nlohmann::json parsed = nlohmann::json::parse(last, nullptr, false);
        return parsed.is_object() ? parsed : nlohmann::json::object();
    }
    /// Each side's summary holds the other's region as the other ended it.
    static void ExpectSeesTheOther(const nlohmann::json& mine, const nlohmann::json& theirs)
    {
        const nlohmann::json& seen = mine["match"]["opponent"];
        EXPECT_EQ(seen["map"], "FLOODPLAINS");
        EXPECT_EQ(seen["hqPlaced"], true);
        EXPECT_GE(seen["turn"].get<int>(), theirs["turn"].get<int>() - 1);
        // The last quarter update's values; the region moves little within a turn, but an initiative bought after
        // that update moves the money by its price, and over a lossy line that update may be a turn old (36, 46
        // and 49 were seen).
        EXPECT_NEAR(seen["money"].get<double>(), theirs["region"]["dollar_currency"].get<double>(), 60.0);
        EXPECT_NEAR(seen["stability"].get<double>(), theirs["region"]["stability"].get<double>(), 8.0);
        EXPECT_EQ(mine["match"]["opponentRegion"]["zones"], theirs["zones"]);
        EXPECT_EQ(mine["match"]["opponentRegion"]["zonesConfirmed"], true);
        EXPECT_GT(mine["match"]["opponentRegion"]["batches"].get<int>(), theirs["turn"].get<int>() / 2);
        EXPECT_EQ(mine["match"]["integrity"]["modifiedPackets"], 0);
        EXPECT_EQ(mine["match"]["integrity"]["moneyJump"], false);
        EXPECT_GE(mine["match"]["roundTripMs"].get<int>(), 0);
        EXPECT_GT(mine["match"]["turnsInStep"].get<int>(), mine["match"]["turnsApart"].get<int>());
    }

    test_support::TempFolder folder { "vesko-match-run" };
    std::unique_ptr<BackgroundProgram> service;
    std::string address;
};

TEST_F(KorvunSimMatchTest, ACoOperativeMatchKeepsTheTurnsTogetherAGiftOfMoneyArrivesTheyChatAndAgreeASpeed)
{
    // Each region's own draws are seeded; how the messages interleave still varies from run to run. An unattended
    // co-operative region, whose insurgency comes with its partner's, does not always hold its headquarters for
    // 400 turns, and lost it as early as turn 284 on an untouched tree: the match plays 250.
    auto host = Game("Aino", { "--host", "coop", "--turns", "250", "--seed", "11" }, R"(,
        { "turn": 30, "order": "gift", "gift": "money" },
        { "turn": 32, "order": "gift", "gift": "IntSoldier" },
        { "turn": 35, "order": "chat", "text": "Funds are on the way" },
        { "turn": 50, "order": "request", "support": "Drone", "zone": "Echo" },
        { "turn": 246, "order": "speed", "speed": "Pause" },
        { "turn": 247, "order": "campaign_vote" })");
    auto guest = Game("Bruno", { "--join", "any", "--turns", "250", "--seed", "12" }, R"(,
        { "turn": 40, "order": "open_gifts" },
        { "turn": 45, "order": "chat", "text": "Thanks <b>Aino</b>" },
        { "turn": 55, "order": "ping_own", "zone": "Echo" },
        { "turn": 240, "order": "speed", "speed": "Play" })");
    ASSERT_EQ(guest->Wait(90s), 0) << guest->Output();
    ASSERT_EQ(host->Wait(30s), 0) << host->Output();
    const nlohmann::json hosted = Summary(*host);
    const nlohmann::json joined = Summary(*guest);
    EXPECT_EQ(hosted["turn"], 250) << hosted["reason"] << hosted["orders"];
    EXPECT_EQ(joined["turn"], 250) << joined["reason"] << joined["orders"];
    EXPECT_EQ(hosted["match"]["mode"], "coop");
    EXPECT_EQ(joined["match"]["role"], "guest");
    // Both games make the same offer of maps from the lobby's seed.
    EXPECT_EQ(hosted["match"]["offer"], joined["match"]["offer"]);
    EXPECT_EQ(hosted["match"]["offer"].size(), 3u);
    ExpectSeesTheOther(hosted, joined);
    ExpectSeesTheOther(joined, hosted);
    // The gift box came to the guest's headquarters and was opened: it did not go back.
    // Every order was carried out; the host has two more than the guest.
    EXPECT_EQ(hosted["orders"]["done"].get<int>(), joined["orders"]["done"].get<int>() + 2);
    // Both boxes came, the money and a soldier withdrawn from the host's map.
    EXPECT_EQ(joined["match"]["received"]["giftBoxes"], 2);
    EXPECT_EQ(joined["match"]["received"]["giftedMoney"], 10.0);
    EXPECT_EQ(hosted["match"]["soldiersGiven"], 1);
    EXPECT_EQ(hosted["orders"]["refused"], nlohmann::json::array()) << hosted["orders"];
    EXPECT_EQ(hosted["match"]["received"]["giftBoxes"], 0);
    // The co-operative hand at the end; the supports are never offered.
    const nlohmann::json& hand = hosted["match"]["hand"];
    ASSERT_EQ(hand.size(), 14u) << hand;
    EXPECT_TRUE(hand.contains("IntSoldier") && hand.contains("NatTank")) << hand;
    EXPECT_EQ(hand["Airstrike"], 0);
    EXPECT_EQ(hand["Money"], hosted["region"]["dollar_currency"].get<double>() >= 10.0 ? 1 : 0) << hosted["region"];
    EXPECT_EQ(hosted["match"]["receiptsSent"], 2);
    EXPECT_EQ(joined["match"]["receiptsSent"], 3); // the host's opening data is acknowledged as well
    // The host asked for a drone on its Echo and the guest pinged its own Echo: each minimap marks the other's zone.
    EXPECT_EQ(joined["match"]["received"]["requests"], 1);
    EXPECT_TRUE(joined["match"]["partnerMarks"]["asked"].contains("Drone")) << joined["match"]["partnerMarks"];
    EXPECT_GE(hosted["match"]["partnerMarks"]["pingedZone"].get<int>(), 0);
    EXPECT_EQ(hosted["match"]["partnerMarks"]["uplinkPulses"], 1);
    // Each side's chat holds the gifts' lines, both typed lines and the ask, markup taken out. The link keeps each
    // game's lines in the order sent, but not one game's lines against the other's: the two clocks may stand
    // turns apart, so Bruno's line may come before or after Aino's later ask.
    for (const nlohmann::json* side : { &hosted, &joined }) {
        nlohmann::json lines = (*side)["match"]["chat"]["lines"];
        ASSERT_EQ(lines.size(), 5u) << (*side)["match"]["chat"];
        const nlohmann::json thanks = nlohmann::json::array({ "Thanks bAino/b" });
        const auto brunos = std::find_if(
            lines.begin(), lines.end(), [&](const nlohmann::json& line) { return line["texts"] == thanks; });
        ASSERT_NE(brunos, lines.end()) << (*side)["match"]["chat"];
        EXPECT_EQ((*brunos)["from"], "Bruno");
        lines.erase(brunos);
        EXPECT_EQ(lines[0]["kind"], "Money");
        EXPECT_EQ(lines[0]["texts"], nlohmann::json::array({ "Bruno" }));
        EXPECT_EQ(lines[1]["kind"], "IntSoldier");
        EXPECT_EQ(lines[1]["texts"], nlohmann::json::array({ "Bruno" }));
        EXPECT_EQ(lines[2]["from"], "Aino");
        EXPECT_EQ(lines[2]["texts"], nlohmann::json::array({ "Funds are on the way" }));
        EXPECT_EQ(lines[3]["kind"], "RequestDrone");
        EXPECT_EQ((*side)["match"]["chat"]["sent"], 1);
        EXPECT_EQ((*side)["match"]["chat"]["fromOther"], side == &hosted ? 1 : 4);
    }
    // The guest asked for a slower speed, which the host granted at once: both played on at it. The host's lone
    // pause stays a request; its vote to go on as a campaign reached the guest.
    EXPECT_EQ(joined["match"]["speedVotes"]["requested"], 1) << joined["match"]["speedVotes"];
    EXPECT_EQ(hosted["match"]["speedVotes"]["answered"], 1) << hosted["match"]["speedVotes"];
    for (const nlohmann::json* side : { &hosted, &joined })
        EXPECT_EQ((*side)["match"]["speedVotes"]["agreed"], 1) << (*side)["match"]["speedVotes"];
    EXPECT_EQ(hosted["match"]["speedVotes"]["pending"], 1);
    EXPECT_EQ(hosted["match"]["campaignVote"]["mine"], true);
    EXPECT_EQ(joined["match"]["campaignVote"]["partner"], true);
    EXPECT_EQ(joined["match"]["campaignVote"]["returnedWithParty"], 0) << "one vote is not both";
    for (const nlohmann::json* side : { &hosted, &joined }) {
        EXPECT_TRUE((*side)["match"]["pairCampaign"]["record"].is_null()) << "nothing is booked without both votes";
        EXPECT_FALSE((*side)["match"].contains("returnedToLobby")) << "neither went back to the lobby";
    }
}

TEST_F(KorvunSimMatchTest, ACompetitiveMatchOverALossyDelayedLinkAgreesAndAnAbilityActsOnTheOtherRegion)
{
    // 300 turns: long enough for the orders and the march, short of a region stable enough to win by itself.
    auto host = Game("Aino", { "--host", "versus", "--turns", "300", "--link-faults", "10,50" }, R"(,
        { "turn": 50, "order": "ability", "ability": "RebelAttackMission", "zone": "Echo" },
        { "turn": 60, "order": "card", "card": "Cave", "zone": "Alpha" },
        { "turn": 70, "order": "insurgent_move", "from": "Alpha", "zone": "Beta", "count": 3, "tunnel": true },
        { "turn": 72, "order": "insurgent_move", "from": "Charlie", "zone": "Delta", "count": 5 })");
    auto guest = Game("Bruno", { "--join", "any", "--turns", "300", "--link-faults", "10,50" }, "");
    ASSERT_EQ(guest->Wait(120s), 0) << guest->Output();
    ASSERT_EQ(host->Wait(30s), 0) << host->Output();
    const nlohmann::json hosted = Summary(*host);
    const nlohmann::json joined = Summary(*guest);
    EXPECT_EQ(hosted["turn"], 300) << hosted["reason"] << hosted["orders"];
    EXPECT_EQ(joined["turn"], 300) << joined["reason"] << joined["orders"];
    EXPECT_EQ(joined["match"]["mode"], "versus");
    ExpectSeesTheOther(hosted, joined);
    ExpectSeesTheOther(joined, hosted);
    // The delay shows in the round trip: 50 ms each way at least.
    EXPECT_GE(hosted["match"]["roundTripMs"].get<int>(), 100);
    // The insurgents' attack the host ordered ran in the guest's region.
    EXPECT_EQ(joined["match"]["received"]["abilities"], 1);
    EXPECT_GE(joined["missions"]["rebel_attack"]["started"].get<int>(), 1);
    // The host's cave card went into the guest's Alpha, spending one of the host's hand.
    EXPECT_EQ(joined["match"]["received"]["versusPlacements"], 1);
    // The host's two insurgent moves arrived in the guest's region: through the tunnel at once, the other as a
    // march whose end went back to the host.
    const nlohmann::json& moves = joined["match"]["insurgentMoves"];
    EXPECT_EQ(moves["received"], 2) << moves;
    EXPECT_EQ(moves["tunnels"], 1) << moves;
    EXPECT_GE(moves["finished"].get<int>(), 1) << moves;
    const nlohmann::json& hand = hosted["match"]["hand"];
    ASSERT_EQ(hand.size(), 5u) << hand;
    EXPECT_TRUE(hand.contains("DestroyFort") && hand.contains("Tunnel")) << hand;
    EXPECT_EQ(hand["BuildCave"], 0) << "a counter spent below nothing shows no card";
    // Each side earned insurgent charges from the other's reports: the first camp comes with the other's
    // insurgency, and a deployment is in hand from the start.
    for (const nlohmann::json* side : { &hosted, &joined }) {
        const nlohmann::json& charges = (*side)["match"]["charges"];
        EXPECT_GE(charges["camp"]["pool"].get<int>() + charges["deployment"]["pool"].get<int>(), 1) << charges;
        EXPECT_EQ(charges["camp"]["pool"].get<int>() > 0, charges["camp"]["cooldown"].get<double>() == 0.0);
        // The other's insurgency came within the match: the insurgent initiatives unlocked then, once.
        const int unlocked = (*side)["match"]["insurgentInitiativesUnlockedTurn"].get<int>();
        EXPECT_GE(unlocked, 0) << (*side)["match"];
        EXPECT_LE(unlocked, (*side)["turn"].get<int>());
    }
}

TEST_F(KorvunSimMatchTest, AStartWhoseMessagesArriveDamagedMeetsAndBothEndAlikeAndAnOrdinaryGameIgnoresDebugCommands)
{
    // For the first 1.5 s from the first message, a quarter of the datagrams that carry one arrive damaged, on both
    // sides; the line acknowledged them, so nothing sends them again: the match's own resends bring the two
    // together. The host plays with the developer tools and sends its commands to a guest that does not.
    const std::vector<std::string> damaged { "--link-faults", "0,0,25,1500" };
    std::vector<std::string> hosting { "--host", "coop", "--turns", "300", "--debug", "--seed", "21" };
    std::vector<std::string> joining { "--join", "any", "--turns", "300", "--seed", "22" };
    hosting.insert(hosting.end(), damaged.begin(), damaged.end());
    joining.insert(joining.end(), damaged.begin(), damaged.end());
    auto host = Game("Aino", hosting, R"(,
        { "turn": 20, "order": "match_debug", "command": "insurgents", "count": 2 },
        { "turn": 21, "order": "match_debug", "command": "reputation", "amount": -5 },
        { "turn": 100, "order": "forfeit" })");
    auto guest = Game("Bruno", joining, "");
    ASSERT_EQ(guest->Wait(90s), 0) << guest->Output();
    ASSERT_EQ(host->Wait(30s), 0) << host->Output();
    const nlohmann::json hosted = Summary(*host);
    const nlohmann::json joined = Summary(*guest);
    ASSERT_TRUE(hosted.contains("match") && joined.contains("match")) << host->Output() << guest->Output();
    // The damage came: some messages on the way were dropped as modified or unreadable.
    const auto damagedHere = [](const nlohmann::json& side) { return side["match"]["damagedOnArrival"].get<int>(); };
    EXPECT_GT(damagedHere(hosted) + damagedHere(joined), 0);
    // The two met, each placed its headquarters and saw the other's, and the host's forfeit ended both alike;
    // neither waited for a turn the other would not play (the headless turns are quick: the end may come while the
    // line still damages, and the other's word of it be lost, when the other's leaving ends the wait).
    for (const nlohmann::json* side : { &hosted, &joined }) {
        SCOPED_TRACE((*side)["match"]["role"].dump());
        EXPECT_EQ((*side)["match"]["opponent"]["hqPlaced"], true);
        EXPECT_EQ((*side)["match"]["opponent"]["map"], "FLOODPLAINS");
        EXPECT_EQ((*side)["result"], "lost") << (*side)["reason"];
        EXPECT_GE((*side)["score"]["gameturn"].get<float>(), 100.0f);
        const std::string ended = (*side)["match"]["endWait"];
        EXPECT_TRUE(ended == "decided" || ended == "gone") << ended;
    }
    EXPECT_EQ(hosted["reason"], "CampaignForfeit");
    // The guest's world waited for the handshake: its clock never ran ahead alone.
    EXPECT_LE(joined["score"]["gameturn"].get<float>(), hosted["score"]["gameturn"].get<float>() + 6.0f);
    // The ordinary game took none of the host's commands, and counted each that arrived (some were sent while the
    // line still damaged what it carried).
    const nlohmann::json& commands = joined["match"]["debugCommands"];
    EXPECT_EQ(commands["on"], false) << commands;
    EXPECT_EQ(commands["applied"], 0) << commands;
    EXPECT_GT(commands["refused"].get<int>(), 0) << commands;
    EXPECT_LE(commands["refused"].get<int>(), joined["zones"].get<int>() + 1) << commands;
    EXPECT_EQ(hosted["match"]["debugCommands"]["partnerOn"], false);
}

TEST_F(KorvunSimMatchTest, AGameThatNeverMeetsTheOtherInTheMatchSumsUpAndExitsOne)
{
    // The host leaves the lobby as soon as the two met, without coming into the match: the guest's wait for it
    // is bounded by --lobby-wait and its run ends with its summary.
    const auto run = [&](const std::string& name, std::vector<std::string> arguments) {
        std::filesystem::create_directories(folder.Path() / name);
        std::vector<std::string> command { KORVUN_SIM_PATH, "--lobby", address, "--name", name, "--data-dir",
            (folder.Path() / name).string() };
        command.insert(command.end(), arguments.begin(), arguments.end());
        return std::make_unique<BackgroundProgram>(command, folder.Path() / (name + ".txt"));
    };
    auto host = run("Aino", { "--host", "coop", "--lobby-wait", "20" });
    ASSERT_TRUE(host->WaitForOutput("hosting lobby ", 10s)) << host->Output();
    auto guest = run("Bruno", { "--join", "any", "--turns", "300", "--lobby-wait", "3" });
    EXPECT_EQ(guest->Wait(60s), 1) << guest->Output();
    host->Wait(20s);
    const nlohmann::json joined = Summary(*guest);
    EXPECT_EQ(joined["result"], "running") << guest->Output();
    EXPECT_EQ(joined["reason"], "the other game did not come into the match");
    EXPECT_EQ(joined["match"]["bothLoaded"], false);
    EXPECT_EQ(joined["turn"], 0) << "its clock did not run alone";
}

TEST_F(KorvunSimMatchTest, ACompetitiveMatchPlayedToItsEndGivesOneWinnerOnBothSides)
{
    // Both play with the developer tools: the host's debug commands act in the guest's region.
    auto host = Game("Aino", { "--host", "versus", "--turns", "300", "--debug" }, R"(,
        { "turn": 20, "order": "match_debug", "command": "insurgents", "count": 1 },
        { "turn": 21, "order": "match_debug", "command": "reputation", "amount": 5 },
        { "turn": 22, "order": "match_debug", "command": "reputation", "amount": 500 })");
    auto guest = Game("Bruno", { "--join", "any", "--turns", "300", "--debug" }, R"(,
        { "turn": 60, "order": "forfeit" })");
    ASSERT_EQ(guest->Wait(90s), 0) << guest->Output();
    ASSERT_EQ(host->Wait(30s), 0) << host->Output();
    const nlohmann::json hosted = Summary(*host);
    const nlohmann::json joined = Summary(*guest);
    // The guest gave up; the host's game learnt it and won, and the host's word settled the guest's result. Each
    // says how: the guest forfeited, the host won by the forfeit, and the host's end card says so.
    EXPECT_EQ(joined["result"], "lost") << joined["reason"];
    EXPECT_EQ(joined["reason"], "CampaignForfeit");
    EXPECT_EQ(hosted["result"], "won") << hosted["reason"];
    EXPECT_EQ(hosted["reason"], "OpponentForfeit");
    EXPECT_EQ(hosted["end"]["message"], "Bruno conceded the match.") << hosted["end"];
    EXPECT_LT(hosted["turn"].get<int>(), 300);
    // Both results were settled long before the last turn: neither waited for a turn the other would not play.
    EXPECT_EQ(hosted["match"]["endWait"], "decided");
    EXPECT_EQ(joined["match"]["endWait"], "decided");
    // The commands within their bounds acted (one a zone, and the reputation's), the one beyond them did not.
    const nlohmann::json& commands = joined["match"]["debugCommands"];
    EXPECT_EQ(commands["partnerOn"], true) << commands;
    EXPECT_EQ(hosted["match"]["debugCommands"]["sent"], joined["zones"].get<int>() + 2);
    EXPECT_EQ(commands["applied"], joined["zones"].get<int>() + 1) << commands;
    EXPECT_EQ(commands["refused"], 1) << commands;
    // Both ranks were booked from the same start: the winner's rose, the loser's fell by the share of the game
    // played, and each side knows the other's new rank as the other stored it.
    const nlohmann::json& won = hosted["match"]["rank"];
    const nlohmann::json& lost = joined["match"]["rank"];
    ASSERT_TRUE(won.is_object() && lost.is_object()) << hosted["match"] << joined["match"];
    EXPECT_TRUE(won["booked"].get<bool>() && lost["booked"].get<bool>()) << won << lost;
    EXPECT_EQ(won["start"], lost["start"]);
    EXPECT_GT(won["change"].get<int>(), 0) << won;
    EXPECT_LT(lost["change"].get<int>(), 0) << lost;
    EXPECT_EQ(won["now"].get<int>(), won["start"].get<int>() + won["change"].get<int>());
    EXPECT_EQ(won["winStreak"], 1);
    EXPECT_EQ(lost["winStreak"], 0);
    EXPECT_EQ(won["now"], lost["opponentNow"]);
    EXPECT_EQ(lost["now"], won["opponentNow"]);
    // The ranks' board is the lobby service's: each game read it after booking its rank, its own row at its place
    // with its new rank, the other's with its provisional loss or its booked rank, whichever had come.
    for (const auto& [own, other] : { std::pair { &won, &lost }, std::pair { &lost, &won } }) {
        const nlohmann::json& board = (*own)["board"];
        SCOPED_TRACE(board.dump());
        ASSERT_TRUE(board.contains("rows")) << board;
        EXPECT_EQ(board["total"], 2);
        ASSERT_EQ(board["rows"].size(), 2u);
        const int place = board["place"].get<int>();
        ASSERT_TRUE(place == 1 || place == 2);
        EXPECT_EQ(board["rows"][static_cast<size_t>(place - 1)]["score"], (*own)["now"]);
        const int otherScore = board["rows"][static_cast<size_t>(2 - place)]["score"].get<int>();
        EXPECT_TRUE(otherScore == (*other)["now"].get<int>() || otherScore == (*other)["start"].get<int>() - 100)
            << otherScore;
        EXPECT_GE(board["rows"][0]["score"].get<int>(), board["rows"][1]["score"].get<int>());
    }
    EXPECT_EQ(won["board"]["place"], 1) << "the winner's rank is above both ranks at the start";
    // Two new players, both at 1500: each game played the handicap of that skill tier (Normal's C) at its
    // difficulty.
    EXPECT_EQ(won["start"], 1500);
    for (const nlohmann::json* side : { &hosted, &joined }) {
        const nlohmann::json& handicap = (*side)["match"]["handicap"];
        ASSERT_TRUE(handicap.is_object()) << (*side)["match"];
        EXPECT_EQ(handicap["tier"], 2) << handicap;
        EXPECT_FLOAT_EQ(handicap["incomeModifier"].get<float>(),
            korvun::game::VersusDifficultyTier::CreateDifficultyTier((*side)["difficulty"].get<int32_t>(), 2)
                .income_modifier());
    }
    // The loser's game sent its end statistics when its end settled, for the winner's end card to compare; the
    // host's word that settles the result may come a turn later and make the loser's card again.
    const nlohmann::json& sent = hosted["match"]["opponent"]["endStats"];
    ASSERT_TRUE(sent.is_object()) << hosted["match"]["opponent"];
    EXPECT_NEAR(sent["turns"].get<float>(), joined["score"]["gameturn"].get<float>(), 1.0f) << sent;
    EXPECT_TRUE(sent["score"].is_number() && sent["reputation"].is_number()) << sent;
}

TEST_F(KorvunSimMatchTest, BothVoteAfterTheMatchGoBackToTheirLobbyTogetherAndMeetThereAgain)
{
    struct Case {
        const char* mode;
        bool coop;
    };
    for (const Case& c : { Case { "coop", true }, Case { "versus", false } }) {
        SCOPED_TRACE(c.mode);
        // The guest gives the match up; both games vote at its end and go back to the lobby they met in.
        auto host
            = Game(std::string("Aino-") + c.mode, { "--host", c.mode, "--turns", "300", "--return-to-lobby" }, "");
        auto guest = Game(std::string("Bruno-") + c.mode, { "--join", "any", "--turns", "300", "--return-to-lobby" },
            R"(,
            { "turn": 40, "order": "forfeit" })");
        ASSERT_EQ(guest->Wait(120s), 0) << guest->Output();
        ASSERT_EQ(host->Wait(30s), 0) << host->Output();
        const nlohmann::json hosted = Summary(*host);
        const nlohmann::json joined = Summary(*guest);
        EXPECT_LT(hosted["turn"].get<int>(), 300) << hosted["reason"];
        // The host lost with its partner's forfeit and says so; a competitive host won by it.
        EXPECT_EQ(hosted["result"], c.coop ? "lost" : "won");
        EXPECT_EQ(hosted["reason"], "OpponentForfeit");
        const nlohmann::json& back = hosted["match"]["returnedToLobby"];
        const nlohmann::json& again = joined["match"]["returnedToLobby"];
        ASSERT_EQ(back["together"], true) << back << host->Output();
        ASSERT_EQ(again["together"], true) << again << guest->Output();
        // The same lobby as the match's, each with the other in it, the host still hosting.
        EXPECT_EQ(back["lobbyId"], hosted["match"]["lobbyId"]);
        EXPECT_EQ(again["lobbyId"], back["lobbyId"]);
        EXPECT_EQ(back["partner"], std::string("Bruno-") + c.mode);
        EXPECT_EQ(again["partner"], std::string("Aino-") + c.mode);
        EXPECT_EQ(back["hosting"], true);
        EXPECT_EQ(again["hosting"], false);
        // The other's choices came again, and both make the same next offer of maps.
        EXPECT_EQ(back["offer"], again["offer"]);
        EXPECT_EQ(back["offer"].size(), 3u);
        if (c.coop) {
            EXPECT_EQ(back["operationName"], again["operationName"]);
        }
        EXPECT_GE(back["opponentAnimal"].get<int>(), 0);
        // Each reads the other's competitive record as the other's game published it in the lobby again, the
        // finished match counted: the host won the given-up match.
        if (!c.coop) {
            ASSERT_TRUE(hosted["match"]["rank"].is_object() && joined["match"]["rank"].is_object());
            EXPECT_EQ(again["opponentVersusRecord"]["winCount"], 1) << again;
            EXPECT_EQ(again["opponentVersusRecord"]["bestRank"], hosted["match"]["rank"]["now"]) << again;
            EXPECT_EQ(back["opponentVersusRecord"]["winCount"], 0) << back;
            EXPECT_EQ(back["opponentVersusRecord"]["bestRank"], joined["match"]["rank"]["now"]) << back;
        }
        for (const nlohmann::json* side : { &back, &again }) {
            SCOPED_TRACE((*side).dump());
            const nlohmann::json& record = (*side)["pairCampaign"]["record"];
            if (!c.coop) {
                // A competitive pair meets again without a campaign.
                EXPECT_TRUE(record.is_null());
                continue;
            }
            // The lost co-operative match is booked once on each side: a new pair's record, one match, no stage.
            ASSERT_TRUE(record.is_object());
            EXPECT_EQ(record["playCount"], 1);
            EXPECT_EQ(record["winCount"], 0);
            EXPECT_EQ((*side)["pairCampaign"]["stage"], 0);
            EXPECT_EQ((*side)["pairCampaign"]["badge"], 0) << "a loss brings no badge";
            EXPECT_EQ((*side)["wasWin"], false);
        }
    }
}

TEST_F(KorvunSimMatchTest, AGameKilledInTheMatchEndsTheOthersWithTheDisconnectResult)
{
    auto host = Game("Aino", { "--host", "coop", "--turns", "20000" }, "");
    auto guest = Game("Bruno", { "--join", "any", "--turns", "20000" }, "");
    // Killed at a turn of the match rather than a time after the meeting: a loaded machine may not have brought
    // the guest into the match two seconds after it, and a fast one may have played it past turn 270, from which
    // an unattended region can lose its headquarters (the other game then ends on that). The last defence orders'
    // soldiers stand at turn 9.
    ASSERT_TRUE(guest->WaitForOutput("A soldier spawned in 'Tango", 60s)) << guest->Output();
    const auto killed = std::chrono::steady_clock::now();
    guest->Kill();
    ASSERT_EQ(host->Wait(30s), 0) << host->Output();
    // Within the connection watch's time, 15 seconds of silence.
    EXPECT_LT(std::chrono::steady_clock::now() - killed, 15s);
    const nlohmann::json hosted = Summary(*host);
    EXPECT_EQ(hosted["result"], "lost");
    // Both games' output, for a match that ended some other way before the kill.
    EXPECT_EQ(hosted["reason"], "PlayerDisconnect") << host->Output() << "\n---- the killed game:\n" << guest->Output();
    EXPECT_LT(hosted["turn"].get<int>(), 20000);
}

} // namespace
