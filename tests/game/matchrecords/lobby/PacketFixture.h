/*
 * Supplies the shared packet samples: one function reads the committed bytes from a text file, the
 * other builds the values that go with them. Both return maps keyed by name, so a test can look up
 * one sample or walk them all in name order. Each call builds its map anew, which lets a test
 * alter its copy freely.
 */
#pragma once

#include "game/matchrecords/lobby/KorvunPacket.h"
#include "tests/support/SourceDir.h"

#include <cstdint>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace vesko::test {

/// The committed packets of every value kind, by name, as bytes before the cipher.
inline std::map<std::string, std::vector<uint8_t>> FixturePackets()
{
    // A file that cannot be opened yields no lines and thus an empty map; the mistake then shows
    // when a test's at() throws.
    std::ifstream in(std::string(VESKO_SOURCE_DIR) + "/tests/fixtures/multiplayer/packets.txt");
    std::map<std::string, std::vector<uint8_t>> packets;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string name, hex;
        fields >> name >> hex;
        std::vector<uint8_t> bytes;
        // Two hex digits make one byte, so 00ff10 becomes 0, 255, 16. A lone last digit is left
        // out, and a name with no digits gives an empty packet.
        for (size_t i = 0; i + 1 < hex.size(); i += 2)
            bytes.push_back(static_cast<uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
        packets[name] = bytes;
    }
    return packets;
}

/// The values of the fixture's packets, in the order the fixture's senders passed them.
inline std::map<std::string, korvun::game::PacketValue> FixtureValues()
{
    using namespace korvun::game;
    // The numbers within one type all differ, so two fields read in the wrong order compare
    // unequal.
    MultiplayerZoneMetadata zone;
    zone.zoneIndex = 7;
    zone.zone_rebel_control = true;
    zone.stability = 0.5f;
    zone.modified_gov_perception = -1.25f;
    zone.active_priority = "security";
    zone.priority_modifer = 2.0f;
    zone.rebel_rebel = 12;
    zone.total_rebels_inc_hidden = 15;
    zone.full_intel = true;
    zone.canAirstrike = true;
    zone.canFort = true;
    zone.hasFort = true;
    zone.rebel_reach = 0.75f;
    zone.fight_progress = 0.25f;
    zone.fight_active = true;
    zone.security_level = 3.5f;
    zone.rebel_strength = 4.5f;
    zone.total_soldier_strength = 5.5f;
    zone.hasHQ = true;
    zone.hostilePerception = 0.125f;
    zone.insurgentTakeoverCount = 2;
    zone.hasCave = true;
    zone.hasMinefield = true;
    zone.hasOpium = true;
    zone.hasTunnel = true;
    return {
        { "integer", int32_t { -123456 } },
        { "string", std::string("Zo\xC3\xAB") },
        { "float", 1.5f },
        { "bool", false },
        { "vector3", eng::Vector3 { 1.0f, -2.0f, 0.5f } },
        { "vector2", eng::Vector2 { 3.0f, 4.0f } },
        { "bytes", PacketBytes { 0, 255, 16 } },
        { "array", PacketValues { int32_t { 1 }, std::string("a"), PacketValues { true } } },
        { "ulong", uint64_t { 0x0110000100000042ull } },
        { "zone_metadata", zone },
        { "soldier_token", MinimapSoldierToken { 4, 2, true, false } },
        { "receipt", ReceiptName::InitialDataFromHost },
        { "token_metadata", MultiplayerTokenMetadata { 3, 0.5f, 9, 1, true } },
        { "authority_loss_metadata", AuthorityLossMetadata { 14, "Raid", 0.5f, 12.0f } },
    };
}

} // namespace vesko::test
