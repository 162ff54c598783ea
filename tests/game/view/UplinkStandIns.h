#pragma once

#include "game/matchrecords/lobby/SteamNetworkManager.h"
#include "game/matchrecords/seams/ChatWindowManager.h"
#include "game/matchrecords/seams/MultiplayerController.h"
#include "game/matchrecords/seams/UplinkParts.h"
#include "game/world/OpponentWorldInfo.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Script.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace korvun::game::test {

// Small stand-ins of a running match for the uplink window's tests: they answer as they are told and count what
// the window asks of them.

class UplinkTestNetwork final : public SteamNetworkManager {
public:
    std::optional<Player> GetOtherPlayer() const override { return other; }
    bool initialized() const override { return joined; }
    std::optional<Player> other;
    bool joined = true;
};

/// The match's chat: counts the chat keys handed to it.
class UplinkTestChat final : public ChatWindowManager {
public:
    UplinkTestChat()
        : ChatWindowManager(nullptr, nullptr)
    {
    }
    void HandleChatButton() override { ++handled; }
    int handled = 0;
};

/// The match as the window asks it: the other player's delay and region, and the lobby's transport.
class UplinkTestMatch final : public eng::Script, public MultiplayerController {
    ENG_SCRIPT(UplinkTestMatch, 0)

public:
    int32_t GetOpponentPing() const override { return ping; }
    bool detectedRegularHighPing() const override { return highPing; }
    const OpponentWorldInfo* opponentWorldInfo() const override { return &other; }
    const SteamNetworkManager* network() const override { return &transport; }
    ChatWindowManager* chat() const override { return &chatWindows; }
    bool ToggleContinueCampaignVote() override
    {
        if (!campaignVotes) return false;
        campaignVotes->mine = !campaignVotes->mine;
        return true;
    }
    std::optional<ContinueCampaignVotes> continueCampaignVotes() const override { return campaignVotes; }

    /// The votes to go on as a campaign, as a co-operative match keeps them; none outside one.
    std::optional<ContinueCampaignVotes> campaignVotes;
    int32_t ping = 0;
    bool highPing = false;
    OpponentWorldInfo other;
    UplinkTestNetwork transport;
    mutable UplinkTestChat chatWindows;
};

class UplinkTestMinimap final : public eng::Script, public MultiplayerMinimap {
    ENG_SCRIPT(UplinkTestMinimap, 0)

public:
    void OnOpen() override { ++opened; }
    void OnClose() override { ++closed; }
    bool CancelAADeployments() override
    {
        ++cancels;
        return std::exchange(aiming, false);
    }
    int opened = 0;
    int closed = 0;
    int cancels = 0;
    bool aiming = false; ///< An ability is being aimed at the other region.
};

class UplinkTestDeployment final : public eng::Script, public MinimapDeployment {
    ENG_SCRIPT(UplinkTestDeployment, 0)

public:
    void Refresh() override { ++refreshed; }
    void UpdateTargettedDeployableZones() override { ++targeted; }
    bool CancelDeployments() override
    {
        ++cancels;
        return std::exchange(dragging, false);
    }
    int refreshed = 0;
    int targeted = 0;
    int cancels = 0;
    bool dragging = false; ///< A card is being dragged.
};

class UplinkTestBottomBar final : public eng::Script, public IMultiplayerOverviewBottomBar {
    ENG_SCRIPT(UplinkTestBottomBar, 0)

public:
    void UpdateBar(WorldController& world) override
    {
        ++updates;
        updatedWith = &world;
    }
    void UpdateMapDetails(const std::string& mapTitle, const std::string& mapDescription) override
    {
        ++details;
        title = mapTitle;
        description = mapDescription;
    }
    int updates = 0;
    int details = 0;
    WorldController* updatedWith = nullptr;
    std::string title;
    std::string description;
};

/// A match runs for the scope's lifetime: the flag the match driver keeps, set and cleared again.
class ScopedMatchFlag {
public:
    ScopedMatchFlag() { MultiplayerController::isMultiplayer = true; }
    ~ScopedMatchFlag() { MultiplayerController::isMultiplayer = false; }
    ScopedMatchFlag(const ScopedMatchFlag&) = delete;
    ScopedMatchFlag& operator=(const ScopedMatchFlag&) = delete;
};

} // namespace korvun::game::test
