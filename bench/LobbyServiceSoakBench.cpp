#include "platform/LobbyClient.h"
#include "platform/StoreIds.h"
#include "tests/support/ProcessStatus.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempFolder.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace wire = platform::lobbywire;
using Clock = std::chrono::steady_clock;

using test_support::StatusKiB;

/// A real vesko-lobby while 200 connections send it garbage and oversized messages, each at 200 a second (four
/// times the rate the service takes from one connection), for VESKO_SOAK_SECONDS (60 by default): a well-behaved
/// pair keeps hosting, searching, joining and leaving, round after round. Reported: the pair's rounds and its
/// slowest round, and the service's resident memory at the start, at the end and at its peak.
void BM_LobbyServiceUnderGarbage(benchmark::State& state)
{
    const char* configured = std::getenv("VESKO_SOAK_SECONDS");
    const double seconds = configured ? std::atof(configured) : 60.0;
    const int32_t attackers = static_cast<int32_t>(state.range(0));
    for (auto _ : state) {
        const test_support::TempFolder folder("vesko-lobby-soak");
        test_support::BackgroundProgram service(
            { VESKO_LOBBY_PATH, "--listen", "127.0.0.1:0" }, folder.Path() / "service.txt");
        if (!service.WaitForOutput("listening on", std::chrono::seconds(5))) {
            state.SkipWithError("vesko-lobby did not start");
            return;
        }
        std::smatch port;
        const std::string started = service.Output();
        std::regex_search(started, port, std::regex("127\\.0\\.0\\.1:([0-9]+)"));
        const platform::NetAddress address { "127.0.0.1", static_cast<uint16_t>(std::stoi(port[1].str())) };
        std::vector<std::unique_ptr<platform::EnetHost>> garbage;
        std::vector<platform::EnetPeer> peers;
        for (int32_t i = 0; i < attackers; ++i) {
            garbage.push_back(platform::EnetHost::Create(std::nullopt, 1, 1));
            peers.push_back(garbage.back()->Connect(address));
        }
        auto client = [&](uint64_t n) {
            return platform::LobbyClient::Connect(
                address, { platform::MakeStoreId(platform::StoreIdKind::User, n), "pair", 1000, 0 }, nullptr);
        };
        auto host = client(1);
        auto guest = client(2);
        const int64_t memoryBefore = StatusKiB(service.pid(), "VmRSS:");
        int64_t rounds = 0;
        int64_t sentGarbage = 0;
        double slowestRound = 0.0;
        uint64_t lobby = 0;
        bool joined = false;
        host->onLobbyCreated = [&](wire::CreateResult, uint64_t id) { lobby = id; };
        guest->onLobbyList = [&](uint32_t count) {
            for (uint32_t i = 0; i < count; ++i)
                if (guest->GetLobbyByIndex(static_cast<int32_t>(i)) == lobby) guest->JoinLobby(lobby);
        };
        guest->onLobbyEntered
            = [&](uint64_t, wire::EnterResponse response) { joined = response == wire::EnterResponse::Success; };
        enum class Step { Login, Host, Search } step = Step::Login;
        std::vector<uint8_t> junk(64);
        const std::vector<uint8_t> oversized(20000, 0xEE);
        uint32_t noise = 12345;
        auto roundStart = Clock::now();
        auto lastAsk = Clock::now();
        const auto until
            = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
        // Each connection sends twice the per-connection rate the service allows, in 5 ms rounds.
        auto nextVolley = Clock::now();
        while (Clock::now() < until) {
            const bool volley = Clock::now() >= nextVolley;
            if (volley) nextVolley += std::chrono::milliseconds(5);
            for (size_t i = 0; volley && i < garbage.size(); ++i) {
                for (uint8_t& b : junk)
                    b = static_cast<uint8_t>((noise = noise * 1103515245u + 12345u) >> 24);
                // Unreliable, so the senders' own queues stay small; the service gets what the loopback carries.
                garbage[i]->Send(
                    peers[i], 0, (sentGarbage % 5 == 0) ? std::span<const uint8_t>(oversized) : junk, false);
                ++sentGarbage;
                garbage[i]->Poll([](platform::EnetHost::Event&) {});
                // A connection the service closed comes back, as an attacker would.
                if (garbage[i]->connectedPeers() == 0 && sentGarbage % 50 == 0) peers[i] = garbage[i]->Connect(address);
            }
            host->RunCallbacks(1);
            guest->RunCallbacks();
            switch (step) {
            case Step::Login:
                if (host->initialized() && guest->initialized()) {
                    roundStart = Clock::now();
                    host->CreateLobby(wire::LobbyType::Public, 2);
                    step = Step::Host;
                }
                break;
            case Step::Host:
                if (lobby != 0) {
                    guest->RequestLobbyList();
                    lastAsk = Clock::now();
                    step = Step::Search;
                }
                break;
            case Step::Search:
                if (joined) {
                    ++rounds;
                    slowestRound
                        = std::max(slowestRound, std::chrono::duration<double>(Clock::now() - roundStart).count());
                    guest->LeaveLobby(lobby);
                    host->LeaveLobby(lobby);
                    lobby = 0;
                    joined = false;
                    roundStart = Clock::now();
                    host->CreateLobby(wire::LobbyType::Public, 2);
                    step = Step::Host;
                } else if (Clock::now() - lastAsk > std::chrono::milliseconds(500)) {
                    guest->RequestLobbyList();
                    lastAsk = Clock::now();
                }
                break;
            }
        }
        state.counters["pair_rounds"] = static_cast<double>(rounds);
        state.counters["slowest_round_s"] = slowestRound;
        state.counters["garbage_sent"] = static_cast<double>(sentGarbage);
        state.counters["service_rss_start_kib"] = static_cast<double>(memoryBefore);
        state.counters["service_rss_end_kib"] = static_cast<double>(StatusKiB(service.pid(), "VmRSS:"));
        state.counters["service_rss_peak_kib"] = static_cast<double>(StatusKiB(service.pid(), "VmHWM:"));
        host.reset();
        guest.reset();
        service.Stop(std::chrono::seconds(5));
        // The service's own closing line: its counts of what it dropped.
        const std::string output = service.Output();
        const size_t last = output.rfind("stopped after");
        if (last != std::string::npos) state.SetLabel(output.substr(last, output.find('\n', last) - last));
    }
}
BENCHMARK(BM_LobbyServiceUnderGarbage)->Arg(200)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

} // namespace
