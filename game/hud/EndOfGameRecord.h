#pragma once

#include "game/hud/EndGameCard.h"
#include "game/hud/EndStatsCard.h"

#include "eng/core/Event.h"

#include <array>
#include <optional>
#include <string>

namespace korvun::game {

class ScoreCard;
class WorldController;

/// What the end-of-game window's cards say about a finished game, as texts: the result card's title, message
/// and icon, the statistics card's rows and stars, and the share card's message and link. A game without a
/// window (the headless runner) keeps this in place of the window.
struct EndOfGameRecord {
    EndGameCard::Info end;
    std::string speedrunLine; ///< Empty outside speed runs.
    EndStatsCard::Rows stats;
    std::array<std::string, 5> stars;
    std::string shareMessage; ///< Empty in campaign games, which have no share card.
    std::string shareUrl;

    static EndOfGameRecord Of(const ScoreCard& card, const WorldController& world);
};

/// Keeps the record of the world's game end in `into` when the world says the game is over; the connection
/// lasts as long as the caller keeps it.
[[nodiscard]] eng::Connection RecordTheEnd(WorldController& world, std::optional<EndOfGameRecord>& into);

} // namespace korvun::game
