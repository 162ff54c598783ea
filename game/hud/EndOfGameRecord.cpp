/*
 * Turns a finished game's score card into the texts its end-of-game cards would show, without
 * needing a window. It calls the cards' own static functions, and a listener on the world's
 * gameOver event stores the outcome for the caller.
 */
#include "game/hud/EndOfGameRecord.h"

#include "game/hud/SocialShareCard.h"

#include "game/app/shell/LaunchData.h"
#include "game/campaign/ScoreCard.h"
#include "game/world/WorldController.h"
#include "game/world/WorldEvents.h"

#include "foundation/core/Rand.h"

namespace korvun::game {

EndOfGameRecord EndOfGameRecord::Of(const ScoreCard& card, const WorldController& world)
{
    EndOfGameRecord record;
    const LaunchData* game = world.launchdata.get();
    record.end = EndGameCard::GetEndCardInfo(card, &world);
    if (game != nullptr && game->isSpeedrun) record.speedrunLine = EndGameCard::SpeedrunLine(card, &world);
    record.stats = EndStatsCard::RowsOf(card, game);
    record.stars = EndStatsCard::StarStates(card);
    if (game == nullptr || !game->isCampaign()) {
        // Drawn from a generator of the record's own, seeded by the game's end, so a replayed game says the same.
        korvun::engine::Rand draws(static_cast<int32_t>(card.gameturn) * 7919 + card.difficulty);
        // Both calls take the same generator, so their order is part of the result. Turn 12 at
        // difficulty 2 seeds it with 12 * 7919 + 2 = 95030.
        record.shareMessage = SocialShareCard::GetEndGameMessage(card, &world, false, draws);
        record.shareUrl = SocialShareCard::GetShareUrl(card, &world, draws);
    }
    return record;
}

eng::Connection RecordTheEnd(WorldController& world, std::optional<EndOfGameRecord>& into)
{
    // `world` and `into` are captured by reference, so both must outlive the connection; a second
    // signal replaces the first record.
    return world.events.gameOver.Connect(
        [&world, &into](const ScoreCard& card) { into = EndOfGameRecord::Of(card, world); });
}

} // namespace korvun::game
