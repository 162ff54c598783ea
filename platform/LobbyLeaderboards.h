#pragma once

#include "platform/LobbyWire.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

/// The boards the lobby service keeps for the games (the players' competitive ranks): one row a
/// player, the last score posted, ranked highest first, the earlier post first among equal scores. Only the
/// boards named at the start are kept, each to a cap of rows, so no game can make the service hold more.
class LobbyLeaderboards {
public:
    static constexpr size_t kDefaultRowsPerBoard = 10'000;

    LobbyLeaderboards(std::vector<std::string> boards, size_t rowsPerBoard);

    /// The games' boards: the players' competitive ranks (co-operative scores name a pair, and stay the store's).
    static std::vector<std::string> RankBoards();

    /// The player's score on the board, replacing its earlier one; the reason when it is refused (a board not
    /// kept, a score out of bounds, a full board the score would not enter).
    std::optional<std::string> Post(uint64_t user, std::string_view name, const lobbywire::PostScore& post);
    /// The rows asked for, at most the cap of one answer, with the asker's own place.
    lobbywire::Scores Read(uint64_t asker, const lobbywire::RequestScores& request) const;

private:
    struct Row {
        uint64_t user = 0;
        std::string name;
        int32_t score = 0;
        uint64_t posted = 0; ///< The order of posts, which settles equal scores.
    };
    std::map<std::string, std::vector<Row>, std::less<>> m_boards; ///< Ranked.
    size_t m_rowsPerBoard;
    uint64_t m_posts = 0;
};

} // namespace platform
