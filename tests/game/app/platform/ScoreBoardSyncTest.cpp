// A leaderboard downloaded from the phone platform's game services through its stand-in: signed out, empty,
// with and without its players' profiles, and a chain of boards that goes on to its end whatever each gives.
#include "game/app/platform/ScoreBoardSync.h"

#include "foundation/core/RoutineRunner.h"
#include "foundation/core/Singleton.h"
#include "platform/GameServices.h"

#include "eng/test/Harness.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace korvun::game {
namespace {

using Services = platform::GameServices;

// The two parts of a high score entry that differ from row to row; the map is the same for a whole
// board and is checked apart.
struct BoardRow {
    std::string name;
    float score;
};

// The player's name sits in the entry's operation field, so that is what becomes the row's name.
std::vector<BoardRow> BoardRows(const ScoreBoardSync& board)
{
    std::vector<BoardRow> rows;
    for (const HighScoreEntry& entry : board.entries)
        rows.push_back({ entry.operation, entry.score });
    return rows;
}

// Lets EXPECT_EQ compare whole vectors of rows. Exact float comparison is fine here, as the scores
// are small whole numbers.
bool operator==(const BoardRow& a, const BoardRow& b)
{
    return a.name == b.name && a.score == b.score;
}

class ScoreBoardSyncTest : public testing::Test {
protected:
    // The runner has to exist before a board starts loading over several frames.
    void SetUp() override { korvun::engine::Singleton<korvun::engine::RoutineRunner>::EnsureInstanceExists(); }

    eng::test::Harness harness;
    std::shared_ptr<Services> services = std::make_shared<Services>();
};

TEST_F(ScoreBoardSyncTest, ABoardGivesItsRowsByProfileOrUnknownUsersAndEndsInEveryCase)
{
    struct Case {
        const char* name;
        bool signedIn;
        std::vector<Services::BoardScore> scores; ///< None: the board has no data.
        std::vector<Services::UserProfile> profiles;
        std::vector<BoardRow> rows;
    };
    // The signed-out case has both a score and a profile in place, so its empty result comes from
    // the missing sign-in alone.
    const std::vector<Case> cases {
        { "signed out", false, { { "a", 10 } }, { { "a", "Ann" } }, {} },
        { "an empty board", true, {}, {}, {} },
        { "scores without profiles", true, { { "a", 12 }, { "b", 7 } }, {},
            { { "Unknown User", 12.0f }, { "Unknown User", 7.0f } } },
        // Rows follow the profiles the services answer; a score whose player they do not know gives none.
        { "profiles", true, { { "a", 12 }, { "b", 7 }, { "c", 3 } }, { { "b", "Bea" }, { "a", "Ann" } },
            { { "Ann", 12.0f }, { "Bea", 7.0f } } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // New services for each case, or boards and profiles of an earlier case would still
        // answer.
        services = std::make_shared<Services>();
        services->SetLocalUserAuthenticated(c.signedIn);
        if (!c.scores.empty()) services->SetBoard("board_floodplains", c.scores);
        for (const Services::UserProfile& profile : c.profiles)
            services->SetProfile(profile);
        auto board = std::make_shared<ScoreBoardSync>("FloodPlains", "board_floodplains", services);
        int ended = 0;
        // Counts the calls, so a board that ends twice fails just like one that never ends.
        board->next.push_back([&ended] { ++ended; });
        board->Load();
        harness.Step(3);
        EXPECT_EQ(ended, 1) << "the board always ends";
        EXPECT_EQ(BoardRows(*board), c.rows);
        for (const HighScoreEntry& entry : board->entries)
            EXPECT_EQ(entry.map, "FloodPlains");
    }
}

TEST_F(ScoreBoardSyncTest, AChainOfBoardsLoadsOneAfterAnotherToItsLastEvenSignedOut)
{
    std::vector<std::shared_ptr<ScoreBoardSync>> boards;
    for (const char* map : { "FloodPlains", "Khost", "Herat" })
        boards.push_back(std::make_shared<ScoreBoardSync>(map, std::string("board_") + map, services));
    std::vector<std::string> loaded;
    // Each board but the last starts its successor when it ends. The index is captured by value
    // because the loop variable is gone by the time the hook runs.
    for (size_t i = 0; i + 1 < boards.size(); ++i)
        boards[i]->next.push_back([&, i] {
            loaded.push_back(boards[i]->ident);
            boards[i + 1]->Load();
        });
    bool finished = false;
    boards.back()->next.push_back([&] { finished = true; });
    boards.front()->Load();
    // No user is signed in here, yet each board must still call its hook or the chain would stop
    // at the first.
    harness.Step(3);
    EXPECT_TRUE(finished) << "the screen waiting for the last board hears of it";
    EXPECT_EQ(loaded, (std::vector<std::string> { "FloodPlains", "Khost" }));
}

TEST(HighScoreTextTest, ScoresRoundHalvesToEvenAndGroupTheirDigits)
{
    // Rounding halves up would give 3 for 2.5; to the even neighbour it gives 2, and 3.5 gives 4.
    // 1234.4 becomes 1234 and then gains its comma.
    EXPECT_EQ(HighScoreText(2.5f), "2");
    EXPECT_EQ(HighScoreText(3.5f), "4");
    EXPECT_EQ(HighScoreText(1234.4f), "1,234");
}

} // namespace
} // namespace korvun::game
