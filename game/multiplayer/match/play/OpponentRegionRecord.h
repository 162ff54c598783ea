#pragma once

#include "game/matchrecords/lobby/NetworkReceiver.h"
#include "game/matchrecords/lobby/PacketRecords.h"

#include "eng/core/Math.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace korvun::game {

/// The other region as the opponent's minimap receives it: its map and outlines, its zones' records and units at
/// the last quarter update, its insurgent dots, support lines and line-graph points. It answers the two receipts
/// the other game's opening data waits for.
class OpponentRegionRecord : public IKorvunSubPacketReceiver {
public:
    struct Zone {
        eng::Vector2 position;
        std::vector<eng::Vector2> outline;
        std::string displayName;
        std::vector<int32_t> neighbours;
        MultiplayerZoneMetadata metadata;
        std::vector<MultiplayerTokenMetadata> tokens;
    };

    /// `answer(receipt)` sends a receipt back to the other game.
    explicit OpponentRegionRecord(std::function<void(ReceiptName)> answer);

    const ReceiverMembers& NetworkMembers() const override { return m_members; }

    std::string launcherIdent;
    eng::Vector2 worldSize;
    std::vector<int32_t> perkIdents;
    std::map<int32_t, Zone> zones;
    bool zonesConfirmed = false;
    int32_t zoneBatches = 0; ///< Complete batches of zone records received (one each quarter update).
    std::vector<eng::Vector2> rebelDotPositions;
    std::vector<int32_t> rebelDotPersons;
    std::vector<std::pair<int32_t, int32_t>> supportLines;
    std::vector<std::vector<float>> stabilityLinePoints; ///< Co-operative: turn, progress, stability, support.
    std::vector<std::vector<float>> rebelLinePoints; ///< Competitive: turn, strength, held share, insurgents, need.
    /// Competitive: the main causes of the other region's lost reputation, as last reported.
    std::vector<AuthorityLossMetadata> authorityLossReasons;
    /// Co-operative: the concerns most of the other region's zones share, most first, and how many reports of
    /// them have come.
    std::vector<std::string> concernIdents;
    std::vector<std::string> concernNames;
    std::vector<int32_t> concernZoneCounts;
    int32_t concernReports = 0;
    /// Competitive: the other game's reports on the insurgents this player moved there, in arrival order: a
    /// march from a zone to another has ended, and a zone's marches have all ended.
    std::vector<std::pair<int32_t, int32_t>> rebelMovesFinished;
    std::vector<int32_t> rebelMovesAllowed;

private:
    std::function<void(ReceiptName)> m_answer;
    std::map<int32_t, std::vector<MultiplayerTokenMetadata>> m_pendingTokens;
    ReceiverMembers m_members;
};

} // namespace korvun::game
