#pragma once

#include "platform/GameServices.h"

#include <optional>
#include <string>
#include <vector>

namespace korvun::game {

/// The platform's own view of its leaderboards or achievements. This build's platform has none to open, so its
/// stand-in shows what the services hold in a scrolling popup of the game's: each map's board with its top scores
/// and the players' names, or each achievement the services know with how far it is. The services may answer on
/// their own thread; the popup opens on the main thread once every answer is in.
class PlatformServicesView {
public:
    /// Asks the services for the view (they count it) and opens the stand-in's popup on the frontmost canvas.
    static void Show(platform::GameServices::View view);
    /// The popup's title for a view.
    static std::string Title(platform::GameServices::View view);

    /// One board as the popup lists it: its map's name and its top scores, none when the board gave no data.
    struct BoardShown {
        std::string mapName;
        std::optional<std::vector<platform::GameServices::BoardScore>> scores;
    };
    /// The popup's text for the boards, with the names the services gave for the players (their id otherwise).
    static std::string BoardsText(
        const std::vector<BoardShown>& boards, const std::vector<platform::GameServices::UserProfile>& players);
    /// The popup's text for the achievements (none when the services could not give them).
    static std::string AchievementsText(
        const std::optional<std::vector<platform::GameServices::PlatformAchievement>>& achievements);

    /// How many scores of a board the popup lists.
    static constexpr int32_t kScoresShown = 10;
};

} // namespace korvun::game
