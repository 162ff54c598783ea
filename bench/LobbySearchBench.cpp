#include "platform/LobbyDirectory.h"
#include "platform/StoreIds.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

namespace wire = platform::lobbywire;

/// Searches a second of the lobby service with a thousand public lobbies: a versus quick match's filters (mode
/// text, rank window numbers, nearest rank first, distance).
void BM_LobbyServiceSearches(benchmark::State& state)
{
    std::map<uint64_t, uint64_t> lobbyOf;
    int64_t answers = 0;
    platform::LobbyDirectory directory(
        [&](uint64_t user, const wire::Message& message) {
            if (const auto* created = std::get_if<wire::LobbyCreated>(&message)) lobbyOf[user] = created->lobby;
            ++answers;
        },
        { 2048, 2048 });
    const auto lobbies = static_cast<uint64_t>(state.range(0));
    for (uint64_t i = 1; i <= lobbies; ++i) {
        const uint64_t user = platform::MakeStoreId(platform::StoreIdKind::User, i);
        const int32_t rank = 800 + static_cast<int32_t>((i * 37) % 2200);
        directory.Login({ wire::kProtocolVersion, user, "host", rank, 0, 1 }, "10.0.0.1",
            0x0A000001u + static_cast<uint32_t>(i % 7));
        directory.Handle(user, wire::CreateLobby { wire::LobbyType::Public, 2 });
        for (const auto& [key, value] : std::vector<std::pair<std::string, std::string>> { { "gameVersion", "1" },
                 { "gameMode", i % 3 == 0 ? "coop" : "versus" }, { "versusRank", std::to_string(rank) },
                 { "minVersusRank", std::to_string(rank - 200) }, { "maxVersusRank", std::to_string(rank + 200) },
                 { "distanceFilter", "0" } })
            directory.Handle(user, wire::SetLobbyData { lobbyOf[user], key, value });
    }
    const uint64_t searcher = platform::MakeStoreId(platform::StoreIdKind::User, lobbies + 1);
    directory.Login({ wire::kProtocolVersion, searcher, "searcher", 1500, 0, 1 }, "10.0.0.9", 0x0A000009u);
    wire::LobbyQuery query;
    query.slotsAvailable = 1;
    query.distance = wire::Distance::Far;
    query.strings
        = { { "gameVersion", "1", wire::Comparison::Equal }, { "gameMode", "versus", wire::Comparison::Equal } };
    query.numbers = { { "maxVersusRank", 1500, wire::Comparison::EqualToOrGreaterThan },
        { "minVersusRank", 1500, wire::Comparison::EqualToOrLessThan } };
    query.near = { { "versusRank", 1500 } };
    size_t found = 0;
    for (auto _ : state)
        found += directory.Search(searcher, query).size();
    benchmark::DoNotOptimize(found);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LobbyServiceSearches)->Arg(1000);

} // namespace
