#pragma once

namespace korvun::game {
class MultiplayerMatchDriver;
class OpponentRegionRecord;
class MultiplayerOverviewWindow;
class GameView;
} // namespace korvun::game

namespace korvun::ui {

class ChatBox;
class MultiplayerMinimap;
class MultiplayerNotificationPanel;
class MultiplayerUplinkButton;
class MultiplayerTopPanel;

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
    /// The panel comparing both players across the top of the game screen, of the match's mode, following the
    /// match; a screen that has one keeps it.
    /// The notices shown while a large window covers the map, hearing the match's pings; a screen that has the
    /// panel keeps it.
    static MultiplayerNotificationPanel* FurnishNotifications(
        korvun::game::GameView& view, korvun::game::MultiplayerMatchDriver& match);
    static MultiplayerTopPanel* FurnishTopPanel(
        korvun::game::GameView& view, korvun::game::MultiplayerMatchDriver& match);
    /// The match chat's box at the bottom left of the game screen, on either layout, holding the map camera
    /// still while the player types; a screen that has one keeps it.
    /// The button over to the uplink window, on a game screen that has the window (the desktop's); a screen that
    /// has one keeps it.
    static MultiplayerUplinkButton* FurnishUplinkButton(
        korvun::game::GameView& view, korvun::game::MultiplayerMatchDriver& match);
    static ChatBox* FurnishChat(korvun::game::GameView& view, korvun::game::MultiplayerMatchDriver& match);
    /// The uplink window's own chat box under the other region's minimap, showing the same lines as the game
    /// screen's; a window that has one keeps it.
    static ChatBox* FurnishUplinkChat(
        korvun::game::MultiplayerOverviewWindow& window, korvun::game::MultiplayerMatchDriver& match);
};

} // namespace korvun::ui
