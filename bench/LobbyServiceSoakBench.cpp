#include "platform/LobbyClient.h"
#include "platform/LobbyService.h"
#include "platform/StoreIds.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace wire = platform::lobbywire;
using Clock = std::chrono::steady_clock;

/// The resident memory of this process in KiB.
int64_t ResidentKiB()
{
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmRSS:") {
            int64_t kib = 0;
            status >> kib;
            return kib;
        }
        std::getline(status, key);
    }
    return 0;
}

/// The lobby service while 200 connections send it garbage and oversized messages as fast as they can, for
/// VESKO_SOAK_SECONDS (60 by default): a well-behaved pair keeps hosting, searching and joining, one round after
/// another. Reported: the pair's rounds, the service's refusal counts and the resident memory before and after.
void BM_LobbyServiceUnderGarbage(benchmark::State& state)
{
    const char* configured = std::getenv("VESKO_SOAK_SECONDS");
    const double seconds = configured ? std::atof(configured) : 60.0;
    const int32_t attackers = static_cast<int32_t>(state.range(0));
    for (auto _ : state) {
        auto service = platform::LobbyService::Listen({ "127.0.0.1", 0 }, {}, nullptr);
        const platform::NetAddress address { "127.0.0.1", service->port() };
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
        const int64_t memoryBefore = ResidentKiB();
        int64_t rounds = 0;
        int64_t sentGarbage = 0;
        uint64_t lobby = 0;
        bool joined = false;
        host->onLobbyCreated = [&](wire::CreateResult, uint64_t id) { lobby = id; };
        guest->onLobbyList = [&](uint32_t count) {
            for (uint32_t i = 0; i < count; ++i)
                if (guest->GetLobbyByIndex(static_cast<int32_t>(i)) == lobby) guest->JoinLobby(lobby);
        };
        guest->onLobbyEntered
            = [&](uint64_t, wire::EnterResponse response) { joined = response == wire::EnterResponse::Success; };
        enum class Step { Login, Host, Search, Leave } step = Step::Login;
        std::vector<uint8_t> junk(64);
        const std::vector<uint8_t> oversized(20000, 0xEE);
        uint32_t noise = 12345;
        const auto until
            = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
        while (Clock::now() < until) {
            for (size_t i = 0; i < garbage.size(); ++i) {
                for (uint8_t& b : junk)
                    b = static_cast<uint8_t>((noise = noise * 1103515245u + 12345u) >> 24);
                garbage[i]->Send(peers[i], 0, (sentGarbage % 5 == 0) ? std::span<const uint8_t>(oversized) : junk);
                ++sentGarbage;
                garbage[i]->Poll([](platform::EnetHost::Event&) {});
                // A connection the service closed comes back, as an attacker would.
                if (garbage[i]->connectedPeers() == 0 && sentGarbage % 50 == 0) peers[i] = garbage[i]->Connect(address);
            }
            service->Poll(1);
            host->RunCallbacks();
            guest->RunCallbacks();
            switch (step) {
            case Step::Login:
                if (host->initialized() && guest->initialized()) {
                    host->CreateLobby(wire::LobbyType::Public, 2);
                    step = Step::Host;
                }
                break;
            case Step::Host:
                if (lobby != 0) {
                    guest->RequestLobbyList();
                    step = Step::Search;
                }
                break;
            case Step::Search:
                if (joined) {
                    ++rounds;
                    guest->LeaveLobby(lobby);
                    host->LeaveLobby(lobby);
                    lobby = 0;
                    joined = false;
                    step = Step::Leave;
                } else if (lobby != 0 && sentGarbage % 400 == 0) {
                    guest->RequestLobbyList();
                }
                break;
            case Step::Leave:
                host->CreateLobby(wire::LobbyType::Public, 2);
                step = Step::Host;
                break;
            }
        }
        const auto& counters = service->counters();
        state.counters["pair_rounds"] = static_cast<double>(rounds);
        state.counters["garbage_sent"] = static_cast<double>(sentGarbage);
        state.counters["malformed"] = static_cast<double>(counters.malformed);
        state.counters["oversized"] = static_cast<double>(counters.oversized);
        state.counters["rate_limited"] = static_cast<double>(counters.rateLimited);
        state.counters["closed_for_abuse"] = static_cast<double>(counters.closedForAbuse);
        state.counters["lobbies_left"] = static_cast<double>(service->directory().lobbyCount());
        state.counters["rss_before_kib"] = static_cast<double>(memoryBefore);
        state.counters["rss_after_kib"] = static_cast<double>(ResidentKiB());
    }
}
BENCHMARK(BM_LobbyServiceUnderGarbage)->Arg(200)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

} // namespace
