#pragma once

#include "game/app/shell/VersusDifficultyTier.h"
#include "game/matchrecords/lobby/NetworkReceiver.h"

#include <cstdint>
#include <string>

namespace korvun::game {

class MultiplayerDebugValues;
class MultiplayerMatchDriver;
class WorldController;

/// The developers' commands of a match, acting on the other player's game: insurgents in every zone of the
/// other region, and a change of the other player's authority; and the rows of the match's debug overlay. A
/// command changes only the other game; there is no receipt and no answer. They are not part of normal play: a
/// game takes them only when both games of the match run with the developer tools, and only within bounds;
/// every other one is ignored and counted.
class MultiplayerDebugTools final : public IKorvunSubPacketReceiver {
public:
    /// The most insurgents one command adds to a zone, and the largest change of authority it makes.
    static constexpr int32_t kMaxInsurgentsPerZone = 50;
    static constexpr int32_t kMaxAuthorityChange = 100;

    MultiplayerDebugTools(MultiplayerMatchDriver& multiController, WorldController& world);

    /// This game runs with the developer tools: it takes the other game's commands once that one does too, and
    /// says so to it.
    void EnableCommands();
    bool commandsEnabled() const { return m_localOn; }
    bool partnerCommandsEnabled() const { return m_partnerOn; }
    /// Once both games are in the match: tells the other game, once, that this one runs with the tools.
    void Announce();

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

    /// The commands of the match, as the summary reports them.
    struct Tally {
        int32_t sent = 0; ///< Messages: the insurgents' command sends one a zone.
        int32_t applied = 0; ///< Received and carried out.
        int32_t refused = 0; ///< Received without the tools on both sides, or out of bounds.
    };
    const Tally& tally() const { return m_tally; }

    MultiplayerMatchDriver& multiController;
    WorldController& world;

private:
    /// Whether a received command may act; a refused one is counted and logged (the first of each cause).
    bool Accept(const char* command, int32_t amount, int32_t lowest, int32_t highest);
    void SayOn();

    ReceiverMembers m_members;
    bool m_localOn = false;
    bool m_partnerOn = false;
    bool m_said = false;
    bool m_answered = false;
    bool m_loggedOff = false;
    bool m_loggedBounds = false;
    Tally m_tally;
};

} // namespace korvun::game
