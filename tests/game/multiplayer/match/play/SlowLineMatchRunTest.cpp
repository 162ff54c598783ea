// Two headless games, each its own process, play a co-operative match over a line slow enough that each leaves
// out quarter updates, on the loopback through a lobby service of the test's own: the match ends clean on both.

#include "tests/support/ProgramSummary.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;
using test_support::BackgroundProgram;

constexpr int kSlowLineTurns = 200;

TEST(SlowLineMatchRun, ACoOperativeMatchWhoseLineStaysSlowEndsCleanOnBothSides)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the headless matches are timed for an unsanitized build";
#endif
    test_support::TempFolder folder { "vesko-slow-line-match" };
    BackgroundProgram service({ VESKO_LOBBY_PATH, "--listen", "127.0.0.1:0" }, folder.Path() / "service.txt");
    ASSERT_TRUE(service.WaitForLine("listening on", 5s)) << service.Output();
    const std::string marker = "listening on ";
    const std::string output = service.Output();
    const size_t from = output.find(marker) + marker.size();
    const std::string address = output.substr(from, output.find('\n', from) - from);

    // Every packet that arrives is held 700 ms: each round trip takes well over the second the driver allows.
    const auto game = [&](const std::string& name, std::vector<std::string> meeting) {
        const std::filesystem::path data = folder.Path() / name;
        std::filesystem::create_directories(data);
        std::vector<std::string> command { KORVUN_SIM_PATH, "--lobby", address, "--name", name, "--data-dir",
            data.string(), "--turns", std::to_string(kSlowLineTurns), "--link-faults", "0,700", "--difficulty",
            "casual", "--seed", "11", "--lobby-wait", "20" };
        command.insert(command.end(), meeting.begin(), meeting.end());
        return std::make_unique<BackgroundProgram>(command, folder.Path() / (name + ".txt"));
    };
    auto host = game("Aino", { "--host", "coop" });
    ASSERT_TRUE(host->WaitForOutput("hosting lobby", 10s)) << host->Output();
    auto guest = game("Bruno", { "--join", "any" });
    EXPECT_EQ(host->Wait(240s), 0) << host->Output();
    EXPECT_EQ(guest->Wait(60s), 0) << guest->Output();
    EXPECT_EQ(service.Stop(5s), 0) << service.Output();

    // The side that finishes later may find the other gone, its own flags then reset: the slow line is shown by
    // either side that saw the match through, the honesty by both.
    int slowLineSeen = 0;
    for (const BackgroundProgram* side : { host.get(), guest.get() }) {
        const nlohmann::json summary = test_support::LastSummary(side->Output());
        ASSERT_TRUE(summary.contains("match")) << side->Output();
        const nlohmann::json& match = summary["match"];
        SCOPED_TRACE(match["role"].dump());
        // Played to the last turn, or to the end of a region the rules decided (a few turns are shown after it).
        EXPECT_GE(summary["turn"].get<int>(), kSlowLineTurns - 30);
        EXPECT_NE(summary["reason"], "PlayerDisconnect")
            << "the two stayed together to the end: turn " << summary["turn"] << ", " << match.dump();
        // The line was slow, and found regularly so: the second update of a turn was left out.
        const int updates = match["quarterUpdates"].get<int>();
        if (match["bothLoaded"] == true && match["averageRoundTripMs"].get<double>() >= 1000.0
            && match["regularHighPing"] == true && updates < 2 * kSlowLineTurns - 10 && updates > kSlowLineTurns - 10)
            ++slowLineSeen;
        // Honest on both sides: nothing found here, nothing reported by the other, no packet changed.
        EXPECT_EQ(match["integrity"]["moneyJump"], false);
        EXPECT_EQ(match["integrity"]["reputationJump"], false);
        EXPECT_EQ(match["integrity"]["opponentReported"], false);
        EXPECT_EQ(match["integrity"]["modifiedPacketSeen"], false);
        EXPECT_EQ(match["opponent"]["hqPlaced"], true);
    }
    EXPECT_GE(slowLineSeen, 1) << host->Output() << "\n---- the guest:\n" << guest->Output();
}

} // namespace
