/*
 * Builds the list of the store's boards from the map table plus four fixed names, creates them at
 * the store and uploads finished games' scores. A post opens the boards, looks one up by name and
 * uploads from inside the lookup's callback, so the outcome reaches the log and not the caller. No
 * state is kept here, so each post goes through the list again.
 */
#include "game/app/platform/SteamBoards.h"

#include "foundation/core/Log.h"
#include "game/app/settings/GameSettings.h"
#include "game/app/tables/Launcher.h"
#include "platform/DesktopStore.h"

#include <cmath>
#include <optional>

namespace korvun::game {

using korvun::engine::Log;
using Kind = SteamLeaderboard::BoardDataType;

std::vector<SteamBoard> SteamBoards::All()
{
    std::vector<SteamBoard> boards;
    for (const Launcher* map : Launcher::All())
        if (map != nullptr && !map->HighScoreIdent().empty())
            boards.push_back({ map->HighScoreIdent(), Kind::MapScore });
    boards.push_back({ "CHALLENGE_NORMAL", Kind::Challenge });
    boards.push_back({ "CHALLENGE_BRUTAL", Kind::Challenge });
    boards.push_back({ "MULTIPLAYER_COOP", Kind::MultiplayerCoop });
    boards.push_back({ "MULTIPLAYER_VERSUS", Kind::MultiplayerVersus });
    return boards;
}

void SteamBoards::Open(platform::DesktopStore& store)
{
    // Stops at the first board that fails, leaving those after it untried; the next post starts
    // again from the top of the list.
    for (const SteamBoard& board : All())
        if (eng::IoResult made = store.AddLeaderboard(board.name); made.HasError()) {
            Log::Warning("The store's board {0} could not be made: {1}", board.name, made.ErrorText());
            return;
        }
}

void SteamBoards::Post(platform::DesktopStore& store, const HighScoreEntry& entry, std::string_view board, Kind type)
{
    // Truncation drops the fraction towards zero: 1234.9 is posted as 1234.
    const auto score = static_cast<int32_t>(std::trunc(entry.score));
    std::vector<int32_t> details;
    // The order matters: SteamLeaderboard::GetScores reads detail 0 as the governor and detail 1
    // as the seed.
    if (type == Kind::Challenge)
        details = { entry.govID, entry.seed };
    else if (type == Kind::Speedrun)
        details = { entry.govID };
    Open(store);
    Log::Debug("Posting score for {0} using upload ident {1}", entry.map, std::string(board));
    // The callback owns copies of the score, details and names because it may run after this call
    // has returned; the store is held by reference and must outlive the lookup.
    store.FindLeaderboard(board,
        [&store, score, details = std::move(details), map = entry.map, name = std::string(board)](
            std::optional<platform::LeaderboardHandle> found) {
            if (!found) {
                Log::Warning("Unable to upload score {0} to {1}, leaderboard is null!", score, name);
                return;
            }
            store.UploadScore(
                *found, platform::LeaderboardUploadMethod::KeepBest, score, details, [map, name](bool stored) {
                    if (stored)
                        Log::Debug("Successfully uploaded score for {0} using upload ident {1}", map, name);
                    else
                        Log::Info("Failed to upload score for {0} using upload ident {1}", map, name);
                });
        });
}

} // namespace korvun::game
