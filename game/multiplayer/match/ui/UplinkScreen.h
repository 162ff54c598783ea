#pragma once

namespace korvun::game {
class MultiplayerMatchDriver;
class OpponentRegionRecord;
class MultiplayerOverviewWindow;
} // namespace korvun::game

namespace korvun::ui {

class MultiplayerMinimap;

/// Puts the running match's screens into the uplink window's frames: the other region's minimap with its
/// ability buttons, its sends joined to the match's. Called once the match has started and the game screen
/// holds the window; a window already furnished keeps what it has.
class UplinkScreen {
public:
    static MultiplayerMinimap* Furnish(
        korvun::game::MultiplayerOverviewWindow& window, korvun::game::MultiplayerMatchDriver& match);
    /// The same, showing the other region as that record keeps it.
    static MultiplayerMinimap* Furnish(korvun::game::MultiplayerOverviewWindow& window,
        korvun::game::MultiplayerMatchDriver& match, const korvun::game::OpponentRegionRecord& region);
};

} // namespace korvun::ui
