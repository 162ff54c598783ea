#include "game/app/shell/App.h"
#include "game/app/shell/LaunchData.h"
#include "game/app/shell/SavedWorld.h"

#include "foundation/data/LoadContext.h"
#include "foundation/data/SaveMeta.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PersistentTempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace korvun::game {
namespace {

using korvun::engine::Context;
using korvun::engine::LoadContext;
using korvun::engine::Phase;
using korvun::engine::SaveMeta;
using korvun::engine::SerializationVersion;
namespace fs = std::filesystem;

/// A small region of a few zones with their stability, saved in two chapters of its own.
class SmallWorld : public ISavedWorld {
public:
    SmallWorld()
        : launch(std::make_shared<LaunchData>(std::shared_ptr<const com::korvunworks::foundation::Scenario> {}, false))
    {
        launch->operationName = "Quiet Valley";
        launch->difficulty = 2;
    }

    // Built from the current fields on each call, so a header made from it describes the world at
    // that moment.
    SaveMeta::GameSummary GetSaveSummary() const override
    {
        SaveMeta::GameSummary summary;
        summary.operationName = launch->operationName;
        summary.difficulty = launch->difficulty;
        summary.gameturn = turn;
        summary.authority = 31.5f;
        return summary;
    }
    LaunchData& GetLaunchData() override { return *launch; }
    // One function both saves and loads, so the order of the calls is the file format: a value
    // added or moved here changes both directions together.
    void SerializeWorld(Context& context, Phase phase) override
    {
        if (failWith) throw std::runtime_error(*failWith);
        context.Chapter("WorldController");
        context.Serialize(turn);
        context.Chapter("Zones");
        // When saving, the count comes from the list; when loading, the file overwrites it and the
        // list is resized before the loop. Three zones are written as 3, 40, 55, 12, and an empty
        // list reads the 3, becomes three zeros and is then filled.
        int32_t count = static_cast<int32_t>(zoneStability.size());
        context.Serialize(count);
        if (phase == Phase::Loading) zoneStability.assign(static_cast<size_t>(count), 0);
        for (int32_t& stability : zoneStability)
            context.Serialize(stability);
    }

    std::shared_ptr<LaunchData> launch;
    int32_t turn = 17;
    std::vector<int32_t> zoneStability { 40, 55, 12 };
    // While set, SerializeWorld throws this text before it writes its first chapter, which stands
    // for a save that breaks partway.
    std::optional<std::string> failWith;
};

class AppSaveGameTest : public ::testing::Test {
protected:
    test_support::PersistentTempFolder folder;
    SmallWorld world;
};

TEST_F(AppSaveGameTest, ASavedWorldReadsBackInTheFixedRecordOrder)
{
    ASSERT_TRUE(App::SaveGame(world, "quicksave.vesko.save", true));
    ASSERT_TRUE(App::HasSavedGame("quicksave.vesko.save"));

    LoadContext context("quicksave.vesko.save", false);
    ASSERT_FALSE(context.LoadError().HasError());
    std::vector<std::string> order;
    for (const auto& chapter : context.chapters)
        order.push_back(chapter.name);
    EXPECT_EQ(order,
        (std::vector<std::string> {
            "SaveMeta", "LaunchData", "Challenge", "LaunchDataGauntlet", "WorldController", "Zones", "SaveCheck" }));

    SaveMeta meta(context);
    EXPECT_TRUE(meta.autosave) << "every shell save is marked automatic, even when quitting";
    EXPECT_EQ(meta.operationName, "Quiet Valley");
    // The header carries a generated autosave name, although the file on disk is called
    // quicksave.vesko.save.
    EXPECT_NE(meta.filename.find(".autosave."), std::string::npos);

    SmallWorld loaded;
    // The fields are emptied first, so matching values can only have come from the file.
    loaded.zoneStability.clear();
    loaded.turn = 0;
    // The launch data has not been read at this point; Chapter finds the world's chapters by name,
    // so the world can follow the header directly.
    loaded.SerializeWorld(context, Phase::Loading);
    EXPECT_EQ(loaded.turn, 17);
    EXPECT_EQ(loaded.zoneStability, world.zoneStability);

    const std::shared_ptr<LaunchData> launcher = App::GetSavedLauncher("quicksave.vesko.save");
    ASSERT_NE(launcher, nullptr);
    EXPECT_EQ(launcher->operationName, "Quiet Valley");
    EXPECT_EQ(launcher->difficulty, 2);
    EXPECT_EQ(launcher->loadContext, nullptr) << "a listed save only describes the game";
}

TEST_F(AppSaveGameTest, ASecondSaveReplacesTheFileAndAFailedOneKeepsIt)
{
    ASSERT_TRUE(App::SaveGame(world, "quicksave.vesko.save", false));
    // A longer list than in the first save, so that the contents read at the end can only be those
    // of the second one.
    world.zoneStability = { 1, 2, 3, 4, 5, 6, 7, 8 };
    ASSERT_TRUE(App::SaveGame(world, "quicksave.vesko.save", false));
    const auto goodSize = fs::file_size(folder.Path() / "quicksave.vesko.save");

    test_support::LogCapture captured;
    world.failWith = "zone record broken";
    // The exception does not leave SaveGame: it becomes a false result and a log line with the
    // file name and the reason.
    EXPECT_FALSE(App::SaveGame(world, "quicksave.vesko.save", false));
    EXPECT_TRUE(captured.Contains("Error", "Could not save 'quicksave.vesko.save': zone record broken"));
    EXPECT_EQ(fs::file_size(folder.Path() / "quicksave.vesko.save"), goodSize);

    world.failWith.reset();
    fs::create_directory(folder.Path() / "a folder");
    EXPECT_FALSE(App::SaveGame(world, "a folder", false)) << "a name taken by a folder cannot be written";
    // Neither the finished saves nor the failed ones may leave a temporary file behind.
    for (const auto& entry : fs::directory_iterator(folder.Path()))
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();

    SmallWorld loaded;
    LoadContext context("quicksave.vesko.save", false);
    SaveMeta header(context);
    loaded.GetLaunchData().Serialize(context, Phase::Loading);
    loaded.SerializeWorld(context, Phase::Loading);
    EXPECT_EQ(loaded.zoneStability, (std::vector<int32_t> { 1, 2, 3, 4, 5, 6, 7, 8 }));
}

TEST_F(AppSaveGameTest, SavesAreRenamedAndDeletedByTheirHeader)
{
    ASSERT_TRUE(App::SaveGame(world, "quicksave.vesko.save", false));
    // One byte is no valid save, but deleting by plain name needs no header to be read.
    std::ofstream(folder.Path() / "player.quellmarksave") << "x";
    auto read = SaveMeta::ReadFromFile("quicksave.vesko.save");
    SaveMeta meta;
    ASSERT_TRUE(read.TryGet(meta));
    // Renaming and deleting look for the file under meta.filename, and the header read from a
    // quick save holds its autosave name, so the name on disk is put in first.
    meta.filename = "quicksave.vesko.save";

    // On success the new name is written back into meta, which is why the later calls can use it
    // to find the file.
    ASSERT_TRUE(App::RenameFileWithMeta(meta));
    EXPECT_FALSE(App::HasSavedGame("quicksave.vesko.save"));
    EXPECT_TRUE(App::HasSavedGame(meta.filename));
    EXPECT_EQ(meta.filename.find(".autosave."), std::string::npos);
    EXPECT_NE(meta.filename.find(".quellmarksave"), std::string::npos);
    ASSERT_NE(App::GetSavedLauncher(meta.filename), nullptr);

    EXPECT_TRUE(App::DeleteSavedGameWithMeta(meta));
    EXPECT_FALSE(App::HasSavedGame(meta.filename));
    // The copy shows that a failed rename changes neither the name nor the time in the header.
    const SaveMeta before = meta;
    EXPECT_FALSE(App::RenameFileWithMeta(meta)) << "the file is gone";
    EXPECT_EQ(meta.filename, before.filename);
    EXPECT_EQ(meta.time, before.time);
    EXPECT_FALSE(App::DeleteSavedGameWithMeta(meta));

    EXPECT_TRUE(App::DeleteSavedGame("player.quellmarksave"));
    EXPECT_FALSE(App::DeleteSavedGame("player.quellmarksave"));
}

TEST_F(AppSaveGameTest, ANamedSaveWritesTheWholeGameUnderItsHeadersNameAndAFailedOneKeepsIt)
{
    SaveMeta slot(world.GetSaveSummary(), false);
    ASSERT_TRUE(App::SaveGameWithMeta(slot, world, true));
    ASSERT_TRUE(App::HasSavedGame(slot.filename)) << slot.filename;
    const auto written = fs::file_size(folder.Path() / slot.filename);

    SaveMeta header;
    // The header is filled through the last argument, while the launch data comes back as the
    // result and keeps the file open for the world's chapters.
    auto opened = App::OpenSavedGame(slot.filename, nullptr, nullptr, &header);
    std::shared_ptr<LaunchData> launch;
    ASSERT_TRUE(opened.TryGet(launch)) << opened.ErrorText();
    EXPECT_FALSE(header.autosave);
    EXPECT_EQ(header.filename, slot.filename);
    EXPECT_EQ(header.operationName, "Quiet Valley");
    EXPECT_EQ(launch->difficulty, 2);
    ASSERT_NE(launch->loadContext, nullptr) << "the rest of the game waits in the open file";
    SmallWorld loaded;
    loaded.zoneStability.clear();
    loaded.SerializeWorld(*launch->loadContext, Phase::Loading);
    EXPECT_EQ(loaded.zoneStability, world.zoneStability);
    // Closes the file before the same name is saved to again below.
    launch->loadContext->Dispose();

    world.zoneStability = { 9, 9 };
    world.failWith = "zone record broken";
    EXPECT_FALSE(App::SaveGameWithMeta(slot, world, true));
    EXPECT_EQ(fs::file_size(folder.Path() / slot.filename), written) << "the previous save is kept";
}

TEST_F(AppSaveGameTest, BrokenOrMissingSavesGiveNoLauncherWithTheReason)
{
    EXPECT_EQ(App::GetSavedLauncher("missing.quellmarksave"), nullptr);
    // An empty file, plain text and 64 bytes of 0xff each have to end in a null launcher and one
    // logged reason, not in an exception.
    const std::vector<std::string> contents { "", "not a save at all", std::string(64, '\xff') };
    for (const std::string& bytes : contents) {
        std::ofstream(folder.Path() / "broken.quellmarksave", std::ios::binary) << bytes;
        // A new capture for each file, so the expected count of 1 covers that file alone.
        test_support::LogCapture captured;
        EXPECT_EQ(App::GetSavedLauncher("broken.quellmarksave"), nullptr) << bytes.size();
        EXPECT_EQ(captured.CountContaining("Exception", "Couldn't load save game meta: "), 1);
        EXPECT_EQ(captured.CountContaining("Exception", "at path: broken.quellmarksave"), 1);
    }
}

TEST_F(AppSaveGameTest, AutosavesAreListedOnlyWhileTheQuickSaveExists)
{
    // The ".autosave." part of the name decides, not the ending: the first two files count, the
    // third does not.
    for (const char* name : { "28,12,2026 10_00_00.autosave.quellmarksave", "28,12,2026 11_00_00.autosave.x",
             "28,12,2026 12_00_00.quellmarksave" })
        std::ofstream(folder.Path() / name) << "x";
    EXPECT_TRUE(App::GatherAutosaves().empty());
    ASSERT_TRUE(App::SaveGame(world, "quicksave.vesko.save", false));
    std::vector<std::string> autosaves = App::GatherAutosaves();
    // Directory order is not specified, so the list is sorted before it is compared.
    std::sort(autosaves.begin(), autosaves.end());
    EXPECT_EQ(autosaves,
        (std::vector<std::string> { (folder.Path() / "28,12,2026 10_00_00.autosave.quellmarksave").string(),
            (folder.Path() / "28,12,2026 11_00_00.autosave.x").string() }));
}

} // namespace
} // namespace korvun::game
