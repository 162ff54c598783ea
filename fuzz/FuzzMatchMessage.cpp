// The other player's messages during a match, as the local game's receivers take them once the transport has
// read them: the first byte picks a co-operative or a competitive match, the rest is a run of messages, each a
// byte naming one of the members the match's receivers publish (in their search order) and its values, each a
// kind byte and the value (a 32-bit integer, a float of any bits, a bool, a short text, a 64-bit number, a
// vector, or a list of such values). Each input is a fresh match on the fixture level (the headquarters in
// Echo, the other player arrived with its headquarters placed) whose messages are dispatched by name, then a
// few frames run. Whatever arrives, the region keeps its money, reputation and stability as numbers, every
// zone keeps counts of at least none, and the map holds a bounded number of pieces.

#include "fuzz/FuzzSupport.h"

#include "game/matchrecords/lobby/KorvunPacket.h"
#include "game/matchrecords/lobby/NetworkReceiver.h"
#include "game/tokens/Token.h"
#include "tests/game/multiplayer/match/play/MatchRig.h"

#include "eng/res/SceneFile.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace korvun::game;
using namespace korvun::game::test;

/// Pieces a map of six zones can hold whatever the other player sends; a message that would place more (a gift
/// of two billion soldiers) must be refused or bounded.
constexpr size_t kMostPieces = 4096;
constexpr size_t kMostMessages = 24;
constexpr int kFramesAfter = 3;

struct Member {
    std::string name;
    ReceiverMember::Kind kind;
    size_t parameters;
};

/// Held for the whole run: the level and the data's templates (read once), and the local game's socket.
struct Run {
    test_support::ScopedPackagedData data { WorldFixtureFolder() };
    std::shared_ptr<eng::KeptSceneFiles> level = std::make_shared<eng::KeptSceneFiles>();
    std::unique_ptr<PeerNetworking> networking = PeerNetworking::Open(kHostId, NetAddress { "127.0.0.1", 0 });
    std::vector<Member> members;
};

Run& TheRun()
{
    static Run run;
    return run;
}

/// The local game of a match whose other game is only what the input sends.
struct Match {
    explicit Match(Run& run, bool versus)
        : fixture(MatchLaunch(versus), 10, "levels/Fixture2d", WorldFixtureFolder(), run.level)
        , lobby(shared, kHostId)
        , transport(lobby, *run.networking, {})
    {
        transport.InitializeNetworkManager();
        lobby.onLobbyDataUpdate.Raise(kLobby, kHostId, true);
        transport.SetNetworkState(State::InGame);
        AddGameSystems(*fixture.world);
        // The match reads the engine's virtual clock, which the game's frames move: an input replays the same.
        driver = &MultiplayerMatchDriver::Start(
            *fixture.world, transport, nullptr, *fixture.harness.GetBackend().GetClock());
        lobby.onLobbyDataUpdate.Raise(kLobby, kHostId, true);
        transport.SetNetworkState(State::InGame);
        fixture.world->PlaceNexus(fixture.Zone("Echo"));
        Deliver({ "PlayerArrive", ReceiverMember::Kind::Method, 1 }, { kGuestId });
        Deliver({ "multiplayerHQPlaced", ReceiverMember::Kind::Field, 1 }, { true });
    }
    void Deliver(const Member& member, PacketValues values)
    {
        if (member.kind == ReceiverMember::Kind::Method) {
            if (const std::optional<KorvunPacket> packet
                = KorvunPacket::Method(Target::Player, member.name, std::move(values)))
                transport.HandleMethodPacket(*packet);
        } else if (!values.empty()) {
            if (const std::optional<KorvunPacket> packet
                = KorvunPacket::Property(Target::Player, member.name, std::move(values.front())))
                transport.HandlePropertyPacket(*packet);
        }
    }

    FixtureWorld fixture;
    SharedLobby shared;
    TestLobby lobby;
    SteamNetworkManager transport;
    MultiplayerMatchDriver* driver = nullptr;
};

/// Every member the match's receivers publish, in the order a search meets them.
std::vector<Member> MembersOf(const SteamNetworkManager& transport)
{
    std::vector<Member> members;
    const auto add = [&](const ReceiverMembers& published) {
        for (size_t i = 0; i < published.size(); ++i)
            members.push_back({ published[i].name, published[i].kind, published[i].parameterCount });
    };
    for (IKorvunPacketReceiver* receiver : transport.dispatch().receivers()) {
        if (receiver == nullptr) continue;
        add(receiver->NetworkMembers());
        for (IKorvunSubPacketReceiver* sub : receiver->NonMonoReceivers())
            if (sub != nullptr) add(sub->NetworkMembers());
    }
    return members;
}

/// Reads values off the front of the input.
class Reader {
public:
    explicit Reader(std::span<const uint8_t> bytes)
        : m_bytes(bytes)
    {
    }
    bool empty() const { return m_bytes.empty(); }
    /// A member by its place among the published ones, or, after a byte of 0xF0 and above (whose low bits give
    /// the values of a name the match does not publish), by its name: a length byte and the name.
    Member Addressee(const std::vector<Member>& members)
    {
        const uint8_t first = Byte();
        if (first < 0xF0) return members[first % members.size()];
        std::string name;
        for (size_t length = Byte() % 64; length > 0; --length)
            name += static_cast<char>(Byte());
        for (const Member& member : members)
            if (member.name == name) return member;
        return { std::move(name), ReceiverMember::Kind::Method, static_cast<size_t>(first & 0x07) };
    }
    uint8_t Byte()
    {
        if (m_bytes.empty()) return 0;
        const uint8_t byte = m_bytes.front();
        m_bytes = m_bytes.subspan(1);
        return byte;
    }
    template <class T> T Raw()
    {
        uint8_t bytes[sizeof(T)] = {};
        for (uint8_t& byte : bytes)
            byte = Byte();
        T value;
        std::memcpy(&value, bytes, sizeof(T));
        return value;
    }
    PacketValue Value(int depth)
    {
        switch (Byte() % 8) {
        case 0:
            return Raw<int32_t>();
        case 1:
            return Raw<float>();
        case 2:
            return (Byte() & 1) != 0;
        case 3: {
            std::string text;
            for (size_t length = Byte() % 32; length > 0; --length)
                text += static_cast<char>(Byte());
            return text;
        }
        case 4:
            return Raw<uint64_t>();
        case 5:
            return eng::Vector2 { Raw<float>(), Raw<float>() };
        case 6:
            return static_cast<int32_t>(static_cast<int8_t>(Byte())); // small numbers: indices and counts
        default: {
            PacketValues list;
            if (depth < 2)
                for (size_t count = Byte() % 8; count > 0; --count)
                    list.push_back(Value(depth + 1));
            return list;
        }
        }
    }

private:
    std::span<const uint8_t> m_bytes;
};

void CheckRegion(Match& match)
{
    WorldSimulation& region = match.fixture.Region();
    for (const float value : { region.dollar_currency, region.authority(), region.stability_perc })
        if (!std::isfinite(value)) vesko_fuzz::Broken("the region's money, reputation or stability is no number");
    size_t pieces = 0;
    for (ZoneController* zone : match.fixture.world->zones) {
        const ZoneSimulate& local = zone->local();
        for (const int32_t count : { local.num_int_soldiers, local.num_nat_soldiers, local.total_rebels_inc_hidden() })
            if (count < 0) vesko_fuzz::Broken("a zone's count is below none");
        pieces += zone->tokens.size();
    }
    if (pieces > kMostPieces) vesko_fuzz::Broken("the other player's messages filled the map with pieces");
}

} // namespace

// Each input sets a whole match up and reaches some 25,000 features: libFuzzer's entropic schedule pays for every
// rare one on every input, and its check of an input that ends with more allocations than releases (the shared
// settings and caches every match keeps) scans the whole game's memory. The plain schedule and the sanitizer
// tree's replay, which looks for leaks when it ends, run half as many inputs again. A run that names either flag
// keeps its own choice.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    return vesko_fuzz::DefaultFlags(argc, argv, { "-entropic=0", "-detect_leaks=0" });
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    vesko_fuzz::Environment::Get();
    if (size == 0) return 0;
    Run& run = TheRun();
    if (!run.networking) vesko_fuzz::Broken("no socket for the local game");
    Match match(run, (data[0] & 1) != 0);
    if (run.members.empty()) run.members = MembersOf(match.transport);
    if (run.members.empty()) vesko_fuzz::Broken("the match publishes no members");
    Reader reader(vesko_fuzz::Bytes(data + 1, size - 1));
    for (size_t sent = 0; sent < kMostMessages && !reader.empty(); ++sent) {
        const Member member = reader.Addressee(run.members);
        PacketValues values;
        for (size_t i = 0; i < member.parameters; ++i)
            values.push_back(reader.Value(0));
        match.Deliver(member, std::move(values));
        CheckRegion(match);
    }
    for (int frame = 0; frame < kFramesAfter; ++frame) {
        match.fixture.harness.Step(1);
        match.driver->Frame(0.1f);
    }
    CheckRegion(match);
    return 0;
}
