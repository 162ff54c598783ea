#pragma once

#include "game/app/shell/VersusDifficultyTier.h"
#include "game/multiplayer/lobby/NetworkReceiver.h"

#include <cstdint>
#include <string>

namespace korvun::game {

class MultiplayerDebugValues;
class MultiplayerMatchDriver;
class WorldController;

/// The developers' commands of a match, acting on the other player's game: insurgents in every zone of the
/// other region, and a change of the other player's authority; and the rows of the match's debug overlay. A
/// command changes only the other game; there is no receipt and no answer.
class MultiplayerDebugTools final : public IKorvunSubPacketReceiver {
public:
    MultiplayerDebugTools(MultiplayerMatchDriver& multiController, WorldController& world);

    /// One immediate message per zone of the local world, in index order: the other game adds `count`
    /// insurgents to its zone of that ident.
    void SpawnRebelsInAllZones(int32_t count);
    /// The other game's authority change of this turn moves by `amount`.
    void DebugChangeRep(int32_t amount);

    /// Received: insurgents join the local zone of that ident, which shows them arriving; an unknown ident is
    /// ignored.
    void DebugSpawnRebelInZone(const std::string& zoneIdent, int32_t count);
    void DebugChangeRepRecieve(int32_t amount);

    /// The match's values on the debug overlay: both games' temporary negotiation modifiers, the other turn,
    /// the difficulty and the versus tier's handicaps.
    void SetupDebugValues(MultiplayerDebugValues& debugValues);
    /// The local player's competitive handicap in this match.
    VersusDifficultyTier DifficultyTier() const;

    const ReceiverMembers& NetworkMembers() const override { return m_members; }

    MultiplayerMatchDriver& multiController;
    WorldController& world;

private:
    ReceiverMembers m_members;
};

} // namespace korvun::game
