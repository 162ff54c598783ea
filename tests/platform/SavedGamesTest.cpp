/*
 * Exercises the local saved games through their callbacks: open a game, read or commit with the
 * metadata the open handed over, then check the stored bytes. Failures and diverging versions are
 * armed beforehand and take effect on a later request.
 */
#include "platform/SavedGames.h"

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>

namespace platform {
namespace {

struct Opened {
    // Starts as a failure, so an open whose callback never ran cannot pass for a success.
    SavedGameStatus status = SavedGameStatus::InternalError;
    SavedGameMetadata game;
};

// Turns the callback into a return value, which works only when the open finishes during the call.
// The callback writes to a local, so an open left waiting on a conflict needs its own status
// variable, as in the conflict test below.
Opened Open(LocalSavedGames& games, const SavedGameClient::ConflictCallback& onConflict = {})
{
    Opened opened;
    games.OpenWithManualConflictResolution(
        "cloud", true, onConflict, [&](SavedGameStatus s, const SavedGameMetadata& g) {
            opened = { s, g };
        });
    return opened;
}

TEST(LocalSavedGames, ACommittedGameReadsBackAndFailuresKeepIt)
{
    test_support::TempFolder folder;
    LocalSavedGames games(folder.Path());
    Opened opened = Open(games);
    ASSERT_EQ(opened.status, SavedGameStatus::Success);
    // Starts non-empty, so the emptiness check proves that the read delivered its data.
    SavedGameBytes read { 1 };
    games.ReadBinaryData(opened.game, [&](SavedGameStatus s, const SavedGameBytes& data) {
        EXPECT_EQ(s, SavedGameStatus::Success);
        read = data;
    });
    EXPECT_TRUE(read.empty()) << "a new game holds nothing";

    SavedGameStatus committed = SavedGameStatus::InternalError;
    games.CommitUpdate(
        opened.game, {}, { 7, 8, 9 }, [&](SavedGameStatus s, const SavedGameMetadata&) { committed = s; });
    EXPECT_EQ(committed, SavedGameStatus::Success);
    EXPECT_EQ(games.Stored("cloud"), (SavedGameBytes { 7, 8, 9 }));

    // The failure is tied to commits, so the open in between does not use it up. The commit of { 1
    // } then fails and 7, 8, 9 stay stored.
    games.FailNext(LocalSavedGames::Request::Commit, SavedGameStatus::TimeoutError);
    opened = Open(games);
    games.CommitUpdate(opened.game, {}, { 1 }, [&](SavedGameStatus s, const SavedGameMetadata&) { committed = s; });
    EXPECT_EQ(committed, SavedGameStatus::TimeoutError);
    EXPECT_EQ(games.Stored("cloud"), (SavedGameBytes { 7, 8, 9 }));
    EXPECT_EQ(StatusName(committed), "TimeoutError");

    games.FailNext(LocalSavedGames::Request::Open, SavedGameStatus::AuthenticationError);
    opened = Open(games);
    EXPECT_EQ(opened.status, SavedGameStatus::AuthenticationError);
    games.ReadBinaryData(opened.game, [&](SavedGameStatus s, const SavedGameBytes&) { committed = s; });
    EXPECT_EQ(committed, SavedGameStatus::BadInputError) << "a game that failed to open cannot be read";
}

TEST(LocalSavedGames, ADivergingVersionOpensOnlyOnceTheConflictIsSettled)
{
    test_support::TempFolder folder;
    LocalSavedGames games(folder.Path());
    ASSERT_TRUE(games.Store("cloud", { 1 }));
    games.DivergeNext({ 2 });

    // Keeps the resolver alive after the conflict callback returns, so the test can settle the
    // conflict later.
    std::shared_ptr<SavedGameConflictResolver> held;
    SavedGameBytes first;
    SavedGameBytes second;
    std::optional<SavedGameStatus> status;
    games.OpenWithManualConflictResolution(
        "cloud", true,
        [&](std::shared_ptr<SavedGameConflictResolver> resolver, const SavedGameMetadata&, const SavedGameBytes& a,
            const SavedGameMetadata&, const SavedGameBytes& b) {
            held = std::move(resolver);
            first = a;
            second = b;
        },
        [&](SavedGameStatus s, const SavedGameMetadata&) { status = s; });
    // Must stop the test on null, since the resolver is dereferenced below.
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(first, SavedGameBytes { 1 });
    EXPECT_EQ(second, SavedGameBytes { 2 });
    EXPECT_FALSE(status.has_value()) << "the open waits for the resolution";

    // The bytes passed here are what gets stored: { 3 }, neither the stored { 1 } nor the
    // diverging { 2 }.
    held->ChooseMetadata(SavedGameMetadata { "cloud", 2, true }, {}, { 3 });
    EXPECT_EQ(status, SavedGameStatus::Success);
    EXPECT_EQ(games.Stored("cloud"), SavedGameBytes { 3 });
    held->ChooseMetadata(SavedGameMetadata { "cloud", 2, true }, {}, { 4 });
    EXPECT_EQ(games.Stored("cloud"), SavedGameBytes { 3 }) << "a conflict is settled once";
    EXPECT_EQ(Open(games).status, SavedGameStatus::Success) << "the next open meets no conflict";
}

TEST(LocalSavedGames, AnUnwritableFolderFailsTheCommit)
{
    test_support::TempFolder folder;
    // A regular file sits at the path used as the folder, so nothing can be created beneath it,
    // whatever the user's permissions.
    std::ofstream(folder.Path() / "blocked") << "a file where the folder should be";
    LocalSavedGames games(folder.Path() / "blocked");
    const Opened opened = Open(games);
    // Starts as a success, so the expected error can only come from the callback.
    SavedGameStatus committed = SavedGameStatus::Success;
    games.CommitUpdate(opened.game, {}, { 5 }, [&](SavedGameStatus s, const SavedGameMetadata&) { committed = s; });
    EXPECT_EQ(committed, SavedGameStatus::InternalError);
    EXPECT_FALSE(games.Stored("cloud").has_value());
}

} // namespace
} // namespace platform
