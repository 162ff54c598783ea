#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace korvun::game {

/// What the menus show once a game has ended: a message popup the results queued for the menu scene.
struct UnlockNotice {
    std::string title;
    std::string text;
    std::string button;
    std::string image;
    std::string command; ///< The menu command the button runs ("ShowMapSelectScreen", "DoNothing").
};

/// The results of a finished game as recorded: the outcome and every item it unlocked, in the order unlocked.
struct GameResults {
    bool win = false;
    int32_t difficulty = 0;
    float score = 0.0f;
    int32_t gameturn = 0;
    /// How a region won by its own course was won ("peace_deal", "control_points", "stability"); empty for a loss
    /// and for a win the game's end gave another reason (the other player's fall, a tutorial's end).
    std::string route;
    bool recorded = false; ///< The lifetime statistics took the result (no modifier, scenario or tutorial).
    std::vector<std::string> achievements; ///< Idents of the achievements unlocked by this result.
    std::vector<std::string> unlocked; ///< Maps, governors and advisors made available, by their names.
    std::vector<UnlockNotice> notices;
};

} // namespace korvun::game
