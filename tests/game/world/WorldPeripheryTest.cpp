/*
 * Exercises the replay history, the news headlines and the autosave timer of a fixture world.
 * Where a save is involved, the live world is filled by hand, written to a file, changed in memory
 * and read back into the same object, so what is found afterwards comes from the file. Saving is
 * refused until the nexus is placed, so that step precedes the first successful save. The autosave
 * test steps the game turn, which is set on the Simulator class and not on one world.
 */
#include "game/world/Autosave.h"
#include "game/world/NewsSystem.h"
#include "game/world/ReplaySystem.h"
#include "game/world/WorldSaves.h"

#include "tests/game/world/FixtureWorld.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace korvun::game::test {
namespace {

TEST(ReplaySystemTest, TurnDataReadsTheNewestSnapshotsOldestFirst)
{
    FixtureWorld fixture;
    ReplaySystem& replay = *fixture.world->replaySystem;
    const auto money = [](const ReplaySystem::GameTurn& turn) { return turn.money; };
    EXPECT_TRUE(replay.GetTurnData(10, money).empty());
    for (int32_t turn = 1; turn <= 3; ++turn) {
        auto snapshot = std::make_unique<ReplaySystem::GameTurn>(turn, *fixture.world);
        snapshot->money = 10.0f * static_cast<float>(turn);
        // The raw pointer is taken before the move, since afterwards snapshot is null. history
        // owns the record and gameturnHistory only points at it.
        replay.gameturnHistory.push_back(snapshot.get());
        replay.history.push_back(std::move(snapshot));
    }
    EXPECT_EQ(replay.GetTurnData(10, money), (std::vector<float> { 10, 20, 30 }));
    EXPECT_EQ(replay.GetTurnData(2, money), (std::vector<float> { 20, 30 }));
    // AddRecord leaves the history alone in a running game, which is why the snapshots above are
    // pushed into both lists by hand.
    replay.AddRecord(std::make_unique<ReplaySystem::Initiative>(4));
    EXPECT_EQ(replay.history.size(), 3u) << "a running game adds nothing";

    test_support::LogCapture log;
    EXPECT_EQ(ReplaySystem::CreateInstance(2, 5), nullptr);
    EXPECT_EQ(log.CountContaining("Error", "Cannot create a record instance for type '2'."), 1);
}

TEST(ReplaySystemTest, ASavedHistoryReadsBackIntoBothLists)
{
    FixtureWorld fixture;
    fixture.world->PlaceNexus(fixture.Zone("Echo"));
    ReplaySystem& replay = *fixture.world->replaySystem;
    // This file, taken before any record exists, is the size to compare against and the empty
    // history loaded at the end.
    ASSERT_FALSE(SaveWorldToFile(*fixture.world, "empty.vesko.save").HasError());

    // Bravo is changed before the snapshot is built, because the constructor reads the world; both
    // values turn up at index 1 after loading.
    fixture.Zone("Bravo").local().rebel_rebel = 4;
    fixture.Zone("Bravo").local().zone_rebel_control = true;
    auto snapshot = std::make_unique<ReplaySystem::GameTurn>(7, *fixture.world);
    snapshot->actionsCompleted[1].Add(3);
    replay.gameturnHistory.push_back(snapshot.get());
    replay.history.push_back(std::move(snapshot));
    auto initiative = std::make_unique<ReplaySystem::Initiative>(8);
    initiative->tech = "schools_1";
    replay.history.push_back(std::move(initiative));
    ASSERT_FALSE(SaveWorldToFile(*fixture.world, "history.vesko.save").HasError());
    EXPECT_GT(std::filesystem::file_size(fixture.Persistent().Path() / "history.vesko.save"),
        std::filesystem::file_size(fixture.Persistent().Path() / "empty.vesko.save"));

    // history owns what gameturnHistory points at, so the two are emptied together.
    replay.history.clear();
    replay.gameturnHistory.clear();
    ASSERT_FALSE(LoadWorldFromFile(*fixture.world, "history.vesko.save").HasError());
    ASSERT_EQ(replay.history.size(), 2u);
    ASSERT_EQ(replay.gameturnHistory.size(), 1u);
    const ReplaySystem::GameTurn& turn = *replay.gameturnHistory[0];
    EXPECT_EQ(turn.gameturn, 7);
    ASSERT_EQ(turn.rebels.size(), 6u);
    EXPECT_EQ(turn.rebels[1], 4);
    EXPECT_EQ(turn.bits[1] & 2, 2);
    EXPECT_TRUE(turn.actionsCompleted[1].Contains(3));
    EXPECT_EQ(replay.history[1]->type, ReplaySystem::RecordType::Initiative);
    EXPECT_EQ(static_cast<const ReplaySystem::Initiative&>(*replay.history[1]).tech, "schools_1");

    // Two records are still in memory here, so a load that appended instead of replacing would
    // leave them standing.
    ASSERT_FALSE(LoadWorldFromFile(*fixture.world, "empty.vesko.save").HasError());
    EXPECT_TRUE(replay.history.empty());
    EXPECT_TRUE(replay.gameturnHistory.empty());
}

TEST(NewsSystemTest, TheSheetsHeadlinesAreOfferedByYearAndMonth)
{
    // The capture has to exist before the fixture, because the headlines are read and logged while
    // the world is built.
    test_support::LogCapture log;
    FixtureWorld fixture;
    const NewsSystem& news = *fixture.world->newsSystem;
    EXPECT_EQ(news.numHeadlines, 5);
    EXPECT_EQ(log.CountContaining("Warning", "Skipping news at CSV index 2 - it has no title."), 1);
    EXPECT_EQ(log.CountContaining("Debug", "There are 5 headlines in the NewsSystem."), 1);
    const struct {
        korvun::engine::VeskoDate date;
        int32_t offered;
    } cases[] = {
        { { 2002, 3, 0 }, 2 }, // April: its own headline and the one of any month
        { { 2002, 7, 10 }, 2 }, // August
        { { 2002, 5, 0 }, 1 }, // June: only the one of any month
        { { 2003, 0, 0 }, 1 }, { { 2009, 3, 0 }, 0 }, // no headlines that year
        { { -1, 0, 0 }, 1 }, // year -1 is a date no game reaches
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.date.year) + "-" + std::to_string(c.date.month));
        EXPECT_EQ(news.GetApplicableHeadlines(c.date).Count(), c.offered);
    }
}

TEST(NewsSystemTest, EveryLoadGivesItsHeadlinesHigherOrdinals)
{
    // A headline left at its defaults is filed under year -1. The two systems share no object, so
    // a higher id in the second shows that numbering runs on across instances.
    NewsSystem first;
    first.AddHeadline(std::make_unique<NewsSystem::Headline>());
    NewsSystem second;
    second.AddHeadline(std::make_unique<NewsSystem::Headline>());
    EXPECT_GT(second.byyear.at(-1).headlines[0]->uniqueid, first.byyear.at(-1).headlines[0]->uniqueid);
}

TEST(NewsSystemTest, ZoneNewsIsKeptInTheZonesChapter)
{
    FixtureWorld fixture;
    fixture.world->PlaceNexus(fixture.Zone("Echo"));
    fixture.Zone("Delta").localNews.Add("Bridge repaired", 2, 5);
    ASSERT_FALSE(SaveWorldToFile(*fixture.world, "news.vesko.save").HasError());
    // Added after the save, this item has to vanish on loading: the chapter replaces the zone's
    // list and does not add to it.
    fixture.Zone("Delta").localNews.Add("Market reopens", 1, 6);
    ASSERT_FALSE(LoadWorldFromFile(*fixture.world, "news.vesko.save").HasError());
    ASSERT_EQ(fixture.Zone("Delta").localNews.newsItems.size(), 1u);
    EXPECT_EQ(fixture.Zone("Delta").localNews.newsItems[0].title, "Bridge repaired");
    EXPECT_EQ(fixture.Zone("Delta").localNews.newsItems[0].gameturn, 5);
    EXPECT_TRUE(fixture.Zone("Alpha").localNews.newsItems.empty());
}

std::shared_ptr<LaunchData> ChallengeLaunch()
{
    std::shared_ptr<LaunchData> launch = FixtureLaunch();
    launch->challenge = std::make_shared<Challenge>(77, 1, false);
    return launch;
}

TEST(AutosaveTest, AChallengeSavesEveryTwentyFourTurnsOnceSavingIsAllowed)
{
    FixtureWorld fixture(ChallengeLaunch());
    Autosave& autosave = *fixture.world->autosave;
    ASSERT_TRUE(autosave.timer.has_value()) << "set up in a challenge";
    const std::filesystem::path file = fixture.Persistent().Path() / fixture.world->GetQuickSaveFile();
    // Reports whether the file exists, not whether this very turn wrote it, so an earlier save
    // must be removed before the next check.
    const auto step = [&](int32_t turn) {
        Simulator::SetGameturn(turn);
        autosave.SimulateQ0(fixture.Region(), *fixture.world);
        return std::filesystem::exists(file);
    };
    EXPECT_FALSE(step(23));
    EXPECT_FALSE(step(24)) << "no headquarters yet: saving is not allowed";
    EXPECT_FALSE(step(30));
    fixture.world->PlaceNexus(fixture.Zone("Echo"));
    // The save due at turn 24 stays due while it is refused, and the next period counts from the
    // actual save: 31 + 24 = 55, so 54 is still one turn short.
    EXPECT_TRUE(step(31)) << "the first turn saving is allowed saves at once";
    std::filesystem::remove(file);
    EXPECT_FALSE(step(54));
    EXPECT_TRUE(step(55)) << "then 24 turns after that save";
}

TEST(AutosaveTest, OtherGamesNeverAutosaveAndPeriodsFollowTheirKind)
{
    FixtureWorld fixture;
    EXPECT_FALSE(fixture.world->autosave->timer.has_value());
    EXPECT_FALSE(fixture.world->autosave->autoSaving);

    Autosave autosave;
    // The period is kept in turns: 2 months of 6 turns give 12, and below 1 year of 12 months with
    // 4 turns each gives 48. The second call replaces the first without disabling it in between.
    autosave.EnableAutoSaving(Autosave::SavingPeriod::Month, 2, 6);
    EXPECT_EQ(autosave.savingPeriod, 12);
    EXPECT_TRUE(autosave.autoSaving);
    ASSERT_TRUE(autosave.timer.has_value());
    autosave.EnableAutoSaving(Autosave::SavingPeriod::Year, 1, 4);
    EXPECT_EQ(autosave.savingPeriod, 48);
    autosave.DisableAutoSaving();
    EXPECT_FALSE(autosave.timer.has_value());
    EXPECT_FALSE(autosave.autoSaving);
}

} // namespace
} // namespace korvun::game::test
