#pragma once

#include <string>

namespace korvun::game {

class WorldController;

// The parts of a match that the uplink window hosts and drives: each is a component of the match, placed in the
// window's frame for it, and the window finds it there through these.

/// The other player's region as a live minimap.
class MultiplayerMinimap {
public:
    virtual ~MultiplayerMinimap();
    /// The window opened over it.
    virtual void OnOpen() = 0;
    /// The window closed: the minimap's clean-up.
    virtual void OnClose() = 0;
    /// Cancels the ability deployments being aimed at the other region; true when any was cancelled.
    virtual bool CancelAADeployments() = 0;
};

/// The slots of the cards the player drags onto the other region.
class MinimapDeployment {
public:
    virtual ~MinimapDeployment();
    /// Fills the slots for the match's mode.
    virtual void Refresh() = 0;
    /// Recomputes the zones the dragged card may target (the deployment itself does so once a turn).
    virtual void UpdateTargettedDeployableZones() = 0;
    /// Cancels the card being dragged; true when there was one.
    virtual bool CancelDeployments() = 0;
};

/// The bar under the minimap, one per mode of match.
class IMultiplayerOverviewBottomBar {
public:
    virtual ~IMultiplayerOverviewBottomBar();
    /// Every frame while the window's object is active.
    virtual void UpdateBar(WorldController& world) = 0;
    /// The other region's map: its title and its description, localised.
    virtual void UpdateMapDetails(const std::string& title, const std::string& description) = 0;
};

} // namespace korvun::game
