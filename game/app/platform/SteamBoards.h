#pragma once

#include "game/app/platform/SteamStats.h"

#include <string>
#include <string_view>
#include <vector>

namespace platform {
class DesktopStore;
} // namespace platform

namespace korvun::game {

struct HighScoreEntry;

/// The desktop store's boards the game posts to and reads: each official map's score board (named like its
/// phone board), the two weekly challenge boards and the two multiplayer boards.
struct SteamBoard {
    std::string name;
    SteamLeaderboard::BoardDataType type;
};

class SteamBoards {
public:
    static std::vector<SteamBoard> All();
    /// The store has no back office on the desktop: the boards the game names are made when missing, and a
    /// store that already holds them is not written.
    static void Open(platform::DesktopStore& store);
    /// Posts a finished game's score to a board, keeping the player's better score, with the details the
    /// board's kind stores (governor and seed on the challenge boards). The game's boards are opened first; the
    /// outcome is logged when the store answers, and a board the store does not hold refuses with a warning.
    static void Post(platform::DesktopStore& store, const HighScoreEntry& entry, std::string_view board,
        SteamLeaderboard::BoardDataType type);
};

} // namespace korvun::game
