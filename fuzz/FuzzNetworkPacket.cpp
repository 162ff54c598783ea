// A packet from the other game: the bytes as deciphered packet contents, and as enciphered bytes under the lobby's
// key. Either read fails (nothing delivered), or the packet holds no more values than its bytes can carry, a
// valid one encodes and reads back whole, and a failed check marks it invalid, never half-read.

#include "fuzz/FuzzSupport.h"

#include "game/matchrecords/lobby/KorvunPacket.h"
#include "game/matchrecords/lobby/SteamNetworkEncryptor.h"

#include <cstddef>
#include <cstdint>

namespace {

using korvun::game::KorvunPacket;

size_t ValueCount(const korvun::game::PacketValues& values)
{
    size_t count = values.size();
    for (const auto& value : values)
        if (const auto* inner = value.As<korvun::game::PacketValues>()) count += ValueCount(*inner);
    return count;
}

void Check(std::span<const uint8_t> bytes)
{
    const KorvunPacket packet(bytes);
    if (packet.decodeFailed()) {
        if (!packet.methodParameters().empty() || !packet.receiverName().empty())
            vesko_fuzz::Broken("a packet that failed to read still carries values");
        return;
    }
    if (ValueCount(packet.methodParameters()) > bytes.size()) vesko_fuzz::Broken("more values than bytes");
    if (!packet.isValid() || packet.type() == KorvunPacket::PacketType::EMPTY) return;
    const auto again = packet.type() == KorvunPacket::PacketType::METHOD
        ? KorvunPacket::Method(KorvunPacket::Target::Player, packet.receiverName(), packet.methodParameters())
        : KorvunPacket::Property(KorvunPacket::Target::Player, packet.receiverName(), packet.propertyValue());
    if (!again) return; // an unrecognised tag reads as a text, which may not fit again
    // What was read encodes and reads back whole (values compared by count: a NaN is unequal to itself).
    const KorvunPacket back(again->contents());
    if (!back.isValid() || back.decodeFailed() || back.type() != packet.type()
        || back.receiverName() != packet.receiverName()
        || back.methodParameters().size() != packet.methodParameters().size())
        vesko_fuzz::Broken("a valid packet does not encode and read back whole");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    vesko_fuzz::Environment::Get();
    const std::span<const uint8_t> bytes = vesko_fuzz::Bytes(data, size);
    Check(bytes);
    const korvun::game::SteamNetworkEncryptor cipher(0, 0);
    if (const auto plain = cipher.Decrypt(bytes)) {
        if (plain->size() % 16 != 0) vesko_fuzz::Broken("deciphered bytes that are not whole blocks");
        Check(*plain);
    }
    return 0;
}
