#pragma once

#include "game/matchrecords/lobby/NetworkReceiver.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace korvun::game {

class LaunchData;
class Launcher;

/// What the lobby phase asks of the co-op campaign of the pair in its lobby: the record is loaded and synchronised
/// when both are in, the stage lowered when the maps are offered, the offer made from the stage, a started match
/// counted and a finished one booked. The campaign itself is made over the lobby by the program that makes the
/// lobby phase, and receives its messages through it.
class CoopCampaignHooks : public IKorvunSubPacketReceiver {
public:
    ~CoopCampaignHooks() override = default;

    /// Finds the pair's record and synchronises it with the other side; false without a record (or a partner).
    virtual bool LoadCampaignIfAvailable() = 0;
    /// The map offer is being made: the stage is lowered once for it.
    virtual void LowerLevelFromMapSelect() = 0;
    /// The wins the offer is generated from: the lowered win count in a campaign, else 0.
    virtual int32_t sessionWinCount() const = 0;
    /// One candidate of the offer from its seed (the map leaves `maps`).
    virtual std::shared_ptr<LaunchData> GenerateCandidate(
        int32_t seed, int32_t difficulty, std::vector<const Launcher*>& maps) const = 0;
    /// The pair met again after a co-op match.
    virtual void PersistentLobbyUpdate(bool wasWin, int32_t difficulty) = 0;
    virtual void IncrementPlayCount() = 0;
    /// The lobby's data are cleared.
    virtual void Clear() = 0;
    /// The lobby phase's frame, on real time: a request that went unanswered goes again.
    virtual void Update(float /*realSeconds*/) { }
    /// The pair plays its campaign in this lobby.
    virtual bool isCampaign() const = 0;
    /// The stage shown to the pair; 0 without a campaign.
    virtual int32_t winCount() const = 0;
};

} // namespace korvun::game
