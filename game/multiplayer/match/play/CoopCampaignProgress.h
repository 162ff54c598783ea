#pragma once

#include "game/matchrecords/lobby/LobbyEvent.h"

#include <cstdint>
#include <vector>

namespace korvun::game {

class DoruvMultiplayerController;

/// Where a pair of co-op players stands in their campaign, as the lobby's screens show it (the stage bar, the
/// header): the stage, the number of stages and the difficulty each stage was won at.
class CoopCampaignProgress {
public:
    static constexpr int32_t kStageCount = 9;

    virtual ~CoopCampaignProgress() = default;

    /// The pair plays its campaign in this lobby (a record that is not paused, in a co-op lobby).
    virtual bool isCampaign() const = 0;
    /// The campaign is paused and may be resumed.
    virtual bool isActivateAvailable() const = 0;
    /// The stage shown to the pair (1 to 9); 0 without a campaign.
    virtual int32_t winCount() const = 0;
    int32_t stageCount() const { return kStageCount; }
    /// The difficulty each stage was won at, -1 where it was not (the last entry also marks a completed
    /// campaign); empty without a record.
    virtual std::vector<int32_t> stageDifficulties() const = 0;

    /// Raised after every change of the pair's record: synchronised, paused or resumed, reset, lowered for a map
    /// offer or booked after a match.
    LobbyEvent<> onProgressChange;

    /// The campaign of the lobby phase's pair; none when the lobby phase was made without one.
    static CoopCampaignProgress* Of(const DoruvMultiplayerController& lobby);
};

} // namespace korvun::game
