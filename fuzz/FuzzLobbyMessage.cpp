// A message to the lobby service from a game it does not trust: refused with a reason, or a message within the
// wire's caps that encodes back to the same bytes; carried out by the service's rules for a logged-in player, the
// lobbies stay within their caps.

#include "fuzz/FuzzSupport.h"

#include "platform/LobbyDirectory.h"
#include "platform/LobbyWire.h"
#include "platform/StoreIds.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    namespace wire = platform::lobbywire;
    vesko_fuzz::Environment::Get();
    const std::span<const uint8_t> bytes = vesko_fuzz::Bytes(data, size);
    std::string why;
    const std::optional<wire::Message> message = wire::Decode(bytes, &why);
    if (!message) {
        if (why.empty()) vesko_fuzz::Broken("a message refused without a reason");
        return 0;
    }
    const std::vector<uint8_t> again = wire::Encode(*message);
    if (!std::equal(again.begin(), again.end(), bytes.begin(), bytes.end()))
        vesko_fuzz::Broken("a message does not encode back to its bytes");

    size_t answers = 0;
    platform::LobbyDirectory directory([&](uint64_t, const wire::Message&) { ++answers; }, { 4, 4 });
    const uint64_t player = platform::MakeStoreId(platform::StoreIdKind::User, 1);
    const uint64_t other = platform::MakeStoreId(platform::StoreIdKind::User, 2);
    directory.Login(wire::Login { wire::kProtocolVersion, player, "player", 0, 0, 1 }, "127.0.0.1", 0x7F000001);
    directory.Login(wire::Login { wire::kProtocolVersion, other, "other", 0, 0, 2 }, "127.0.0.1", 0x7F000001);
    directory.Handle(other, wire::CreateLobby { wire::LobbyType::Public, 2 });
    for (int i = 0; i < 3; ++i)
        directory.Handle(player, *message);
    if (directory.lobbyCount() > 4) vesko_fuzz::Broken("more lobbies than the cap");
    if (directory.userCount() > 2) vesko_fuzz::Broken("a message logged someone else in");
    return 0;
}
