/*
 * Keeps each board as a vector sorted from first place to last, so a rank is a row's index plus
 * one and is not stored. Post holds that order by removing the player's old row and inserting the
 * new one at its place; Read copies a stretch of rows and looks up the asker's own.
 */
#include "platform/LobbyLeaderboards.h"

#include <algorithm>

namespace platform {

using namespace lobbywire;

LobbyLeaderboards::LobbyLeaderboards(std::vector<std::string> boards, size_t rowsPerBoard)
    : m_rowsPerBoard(rowsPerBoard)
{
    for (std::string& board : boards)
        m_boards.emplace(std::move(board), std::vector<Row> {});
}

std::vector<std::string> LobbyLeaderboards::RankBoards()
{
    return { "MULTIPLAYER_VERSUS" };
}

std::optional<std::string> LobbyLeaderboards::Post(uint64_t user, std::string_view name, const PostScore& post)
{
    auto board = m_boards.find(post.board);
    if (board == m_boards.end()) return "the service keeps no board \"" + post.board + "\"";
    if (post.score < 0 || post.score > kMaxBoardScore)
        return "the score " + std::to_string(post.score) + " is outside 0 to " + std::to_string(kMaxBoardScore);
    std::vector<Row>& rows = board->second;
    const auto better
        = [](const Row& a, const Row& b) { return a.score != b.score ? a.score > b.score : a.posted < b.posted; };
    auto own = std::find_if(rows.begin(), rows.end(), [&](const Row& row) { return row.user == user; });
    if (own != rows.end()) {
        // The old row goes even when the new score is lower, so a player at 900 who posts 700
        // drops. This also frees a place, so a full board does not turn away a player already on
        // it.
        rows.erase(own);
    } else if (rows.size() >= m_rowsPerBoard) {
        // Full: a newcomer takes the last place only from a lower score.
        if (rows.empty() || rows.back().score >= post.score)
            return "the board \"" + post.board + "\" is full and the score would not enter it";
        rows.pop_back();
    }
    Row row { user, std::string(name), post.score, ++m_posts };
    // upper_bound reads the row before insert moves from it, as std::move is only a cast.
    rows.insert(std::upper_bound(rows.begin(), rows.end(), row, better), std::move(row));
    return std::nullopt;
}

Scores LobbyLeaderboards::Read(uint64_t asker, const RequestScores& request) const
{
    Scores answer;
    answer.board = request.board;
    auto board = m_boards.find(request.board);
    if (board == m_boards.end()) return answer;
    answer.known = true;
    const std::vector<Row>& rows = board->second;
    answer.total = static_cast<int32_t>(rows.size());
    const size_t count = std::min<size_t>(request.count, kMaxScoreRows);
    // start counts from 1, and anything lower is taken as 1. With start 11 and count 10, i runs
    // from 10 to 19 and the ranks sent are 11 to 20.
    for (size_t i = static_cast<size_t>(std::max(request.start, 1) - 1); i < rows.size() && answer.rows.size() < count;
         ++i)
        answer.rows.push_back({ rows[i].user, rows[i].name, static_cast<int32_t>(i + 1), rows[i].score });
    auto own = std::find_if(rows.begin(), rows.end(), [&](const Row& row) { return row.user == asker; });
    if (own != rows.end()) answer.ownRank = static_cast<int32_t>(own - rows.begin()) + 1;
    return answer;
}

} // namespace platform
