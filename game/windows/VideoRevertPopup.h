#pragma once

namespace korvun::game {

class MenuPopup;

/// The keep-or-revert question after a display change: it reverts the video card when the player says so or
/// lets ten seconds pass.
class VideoRevertPopup {
public:
    static constexpr float kSeconds = 10.0f;
    /// The open popup, or none.
    static MenuPopup* shown();
    /// Opens the popup unless one is open; answers the open popup (none without a running interface).
    static MenuPopup* ShowOnce();
};

} // namespace korvun::game
