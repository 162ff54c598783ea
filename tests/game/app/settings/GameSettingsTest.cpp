/*
 * Checks how GameSettings travels between its enciphered file, the shared instance behind
 * App::sharedSettings and the cloud key-value store. Simple cases write a file into a temporary
 * folder, build settings over it and compare fields; the later ones go through App and run whole
 * starts of the program. Saving finishes in the background, so a case waits for the write before
 * it looks at the file. The persistent folder, the shared settings, the run's statistics and the
 * cloud store are process-wide, so cases point the folder at their own, forget the settings before
 * a new start and restore the folder last.
 */
#include "game/app/settings/GameSettings.h"
#include "game/app/progress/Unlockable.h"
#include "game/app/settings/NativeCloud.h"
#include "game/app/settings/QualitySettings.h"
#include "game/app/shell/App.h"
#include "game/app/tables/Launcher.h"

#include "eng/core/Fields.h"
#include "eng/io/Folders.h"
#include "eng/io/Json.h"
#include "foundation/data/CryptFile.h"
#include "foundation/data/FileStreamStrategy.h"
#include "platform/CloudKeyValueStore.h"
#include "tests/game/app/ScopedAppState.h"
#include "tests/game/app/platform/NativeCloudTestAccess.h"
#include "tests/support/FolderWrites.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

#include <limits>
#include <map>
#include <string>

#include <sys/stat.h>

namespace korvun::game {
namespace {

namespace fs = std::filesystem;
using korvun::engine::CryptFile;
using korvun::engine::FileStreamStrategy;
using test_support::FolderWrites;

class GameSettingsTest : public ::testing::Test {
protected:
    // Forgetting on both sides of a case drops what an earlier test left in the process and what
    // this one leaves, the latter while the folder member still exists.
    void SetUp() override { test::ForgetProgramSettings(); }
    void TearDown() override
    {
        test::ForgetProgramSettings();
        NativeCloudTestAccess::Reset();
    }

    // GameSettings takes ownership of its strategy, so each call builds a new one over the same
    // path. That lets a case open the file several times, as separate starts would.
    std::unique_ptr<FileStreamStrategy> File() const
    {
        return std::make_unique<FileStreamStrategy>("gamesettings.bin", folder.Path().string());
    }
    fs::path FilePath() const { return folder.Path() / "gamesettings.bin"; }

    static void Flush(GameSettings& settings)
    {
        // Save can return before the bytes are on disk. Call this before reading, deleting or
        // reloading the file, or the former contents may be seen. The reference cast throws
        // std::bad_cast for another kind of strategy.
        dynamic_cast<FileStreamStrategy&>(*settings.fileStrategy).WaitForBackgroundWrite();
    }

    /// Writes a settings file holding exactly this JSON, enciphered as the game does.
    void WriteJson(const std::string& json) const
    {
        // Goes past the settings' own strategy, so no background write may be pending, or it could
        // replace this file afterwards. The stream closes at the end of the method, so the file is
        // complete on return.
        const std::vector<uint8_t> bytes = CryptFile().EncryptData(json);
        std::ofstream out(FilePath(), std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    /// The JSON text the settings file holds now.
    std::string ReadJson() const
    {
        // Reads the disk and not the settings in memory, so a pending save has to be flushed
        // first. The default CryptFile here matches the one WriteJson uses.
        std::ifstream in(FilePath(), std::ios::binary);
        const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return CryptFile().DecryptData(bytes).GetValue();
    }

    test_support::TempFolder folder;
};

TEST_F(GameSettingsTest, DefaultsOfANewPlayer)
{
    // The folder is empty, so this is a first start: an absent file gives defaults and is not
    // reported as a load problem.
    GameSettings settings(File());
    EXPECT_EQ(settings.version, 1);
    EXPECT_TRUE(settings.pauseInMenus);
    EXPECT_EQ(settings.leftOperationWord, "Hopeful");
    EXPECT_EQ(settings.rightOperationWord, "Dawn");
    EXPECT_TRUE(settings.showTips);
    EXPECT_TRUE(settings.highFPS);
    EXPECT_TRUE(settings.firstCustomScenario);
    EXPECT_EQ(settings.invertScrolling, -1);
    EXPECT_EQ(settings.multiplayerDifficulty, 1);
    EXPECT_EQ(settings.versus_rank, 1500) << "the store's default rank of a player without one";
    EXPECT_EQ(settings.video.shadows, 2);
    EXPECT_EQ(settings.video.antialiasing, 1);
    EXPECT_EQ(settings.progress.highestDifficultyCampaign, -1);
    EXPECT_EQ(settings.challengeSettings.lastPlayedBrutalSeed, -1);
    EXPECT_FLOAT_EQ(settings.audio.MusicVolume, 1.0f);
    EXPECT_FALSE(settings.LoadProblem().has_value());
    EXPECT_FALSE(fs::exists(FilePath()));
}

TEST_F(GameSettingsTest, SavedFieldsReadBackEqualWithTheirKeysInOrder)
{
    {
        // The inner scope ends these settings before the file is read again, so what comes back
        // below was read from disk.
        GameSettings settings(File());
        settings.tipTier = 2;
        settings.audio.SFXVol = false;
        settings.audio.MusicVolume = 0.25f;
        settings.selectedLanguageIdentifierv2 = "de";
        settings.previousStaff.Add(43);
        settings.cloud.games_won = 7;
        settings.cloud.SetInt("map_KHOST_won", 3);
        settings.progress.AddHighScore({ "Quiet Meadow", "KHOST", 812.5f, 1 });
        settings.video.resolution = "1920x1080";
        settings.allKeys.push_back({ 3, "Pause", "Pause the game", 32, 32, 0, 0 });
        // This id also tests number parsing. It lies above 2^56, where neighbouring doubles are 16
        // apart, so an odd value like this one would change if it went through a double.
        settings.coopPairProgress.emplace_back(76561198000000001ULL, 4, 2, false);
        settings.challengeSettings.challengeSeedCache.timestamp = 1767052800;
        settings.serverMessages.scrollers.push_back({ "Weekly challenge is live", 9, "New week", "Play now", true, 2,
            "challenge", "more", true, "Play", "Later", "weekly-challenge", "", "banner", "always" });
        ASSERT_FALSE(settings.Save().HasError());
        Flush(settings);
    }
    const std::string json = ReadJson();
    // "version" stands before "audio", so the keys follow the order in which the fields are
    // declared to the writer and are not sorted by name.
    EXPECT_EQ(json.find("{\"version\":1,\"audio\":{\"MasterVol\":true,\"SFXVol\":false"), 0U) << json.substr(0, 80);
    EXPECT_LT(json.find("\"cloud\""), json.find("\"selectedLanguageIdentifierv2\""));
    EXPECT_LT(json.find("\"hasSeenOfficialScenariosIntro\""), json.find("\"scenarioProgress\""));

    GameSettings back(File());
    EXPECT_EQ(back.tipTier, 2);
    EXPECT_FALSE(back.audio.SFXVol);
    EXPECT_FLOAT_EQ(back.audio.MusicVolume, 0.25f);
    EXPECT_EQ(back.selectedLanguageIdentifierv2, "de");
    EXPECT_TRUE(back.previousStaff.Contains(43));
    EXPECT_EQ(back.cloud.games_won, 7);
    EXPECT_EQ(back.cloud.GetInt("map_KHOST_won", 0), 3);
    ASSERT_EQ(back.progress.highScores.size(), 1U);
    EXPECT_EQ(back.progress.highScores[0].operation, "Quiet Meadow");
    EXPECT_EQ(back.video.resolution, "1920x1080");
    ASSERT_EQ(back.allKeys.size(), 1U);
    EXPECT_EQ(back.allKeys[0].key, 32);
    ASSERT_EQ(back.coopPairProgress.size(), 1U);
    EXPECT_EQ(back.coopPairProgress[0].id, 76561198000000001ULL);
    EXPECT_EQ(back.challengeSettings.challengeSeedCache.timestamp, 1767052800);
    ASSERT_EQ(back.serverMessages.scrollers.size(), 1U);
    const auto& scroller = back.serverMessages.scrollers[0];
    EXPECT_EQ(scroller.group, "challenge"); // kept, though the news bar never reads it
    EXPECT_EQ(scroller.moreInfo, "more");
    EXPECT_EQ(scroller.priority, 2);
    EXPECT_EQ(scroller.forceshow, "always");
    EXPECT_EQ(back.cloud.uniqueid, GameSettings(File()).cloud.uniqueid); // the stored id replaces the drawn one
    // Comparing the reflected text of two separate loads covers every reflected field, beyond
    // those picked out above. It also shows that a load puts no newly drawn value in place of a
    // stored one.
    eng::Fields a, b;
    GameSettings again(File());
    back.Reflect(a);
    again.Reflect(b);
    EXPECT_EQ(eng::FieldsToJsonText(a), eng::FieldsToJsonText(b));
}

TEST_F(GameSettingsTest, OlderFilesKeepDefaultsForMissingKeysAndIgnoreUnknownOnes)
{
    // `retiredOption` matches no field and is skipped. `video` names one key, so `fullscreen` has
    // to keep its default: nested records are filled key by key and not replaced whole.
    WriteJson(R"({"version":1,"tipTier":1,"numberWins":4,"retiredOption":true,"video":{"shadows":0}})");
    GameSettings settings(File());
    EXPECT_EQ(settings.tipTier, 1);
    EXPECT_EQ(settings.numberWins, 4);
    EXPECT_EQ(settings.video.shadows, 0);
    EXPECT_TRUE(settings.video.fullscreen);
    EXPECT_EQ(settings.leftOperationWord, "Hopeful");
    EXPECT_FALSE(settings.LoadProblem().has_value());
}

TEST_F(GameSettingsTest, FormerTipsSwitchMigratesOnceAndIsWrittenAtOnce)
{
    WriteJson(R"({"showTips":false,"tipTier":0})");
    {
        test_support::LogCapture log;
        GameSettings settings(File());
        // The constructor itself started this write, without a call to Save here. Wait for it
        // before the file is read or overwritten below.
        Flush(settings);
        EXPECT_EQ(settings.tipTier, 1);
        EXPECT_TRUE(settings.showTips);
        EXPECT_TRUE(log.Contains("Info", "Migrated showTips == false to tipTier = 1"));
    }
    // Both values change together. With showTips back at true the next load has nothing to
    // migrate, so a tier chosen later is not reset to 1.
    EXPECT_NE(ReadJson().find("\"showTips\":true,\"tipTier\":1"), std::string::npos);

    WriteJson(R"({"showTips":true,"tipTier":2})");
    GameSettings kept(File());
    EXPECT_EQ(kept.tipTier, 2);

    // The form that names a file of the persistent folder does not migrate.
    WriteJson(R"({"showTips":false,"tipTier":0})");
    const fs::path previous = eng::PersistentFolder();
    // The name is resolved against the persistent folder. Nothing is saved through `byName`, so
    // the former folder can return right after the constructor.
    eng::SetPersistentFolder(folder.Path());
    GameSettings byName(std::string("gamesettings.bin"));
    eng::SetPersistentFolder(previous);
    EXPECT_FALSE(byName.showTips);
    EXPECT_EQ(byName.tipTier, 0);
}

TEST_F(GameSettingsTest, ACompetitiveRankNeverPlayedForMovesFromTheFormerDefaultAndAPlayedOneStays)
{
    struct Case {
        const char* file;
        int32_t rank;
    };
    // 1000 is the former default and 1500 the present one. A stored 1000 moves only when nothing
    // else in the file speaks of play: a best rank of 1050, one win or the upload flag each keep
    // it. 900 differs from the former default and stays, and a file without a rank simply takes
    // 1500.
    const Case cases[] = {
        { R"({"versus_rank":1000})", 1500 },
        { R"({"versus_rank":1000,"versus_best_rank":1050})", 1000 }, // a match booked
        { R"({"versus_rank":1000,"versus_win_count":1})", 1000 },
        { R"({"versus_rank":1000,"hasUploadedInitialVersusRank":true})", 1000 }, // the menus derived it
        { R"({"versus_rank":900})", 900 }, // a match begun and left
        { R"({"tipTier":1})", 1500 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        WriteJson(c.file);
        {
            GameSettings settings(File());
            // A load that moves the rank also saves. Without this wait the second load could still
            // read the former file.
            Flush(settings);
            EXPECT_EQ(settings.versus_rank, c.rank);
        }
        // What was read back is what the next start reads.
        GameSettings again(File());
        EXPECT_EQ(again.versus_rank, c.rank);
    }
}

TEST_F(GameSettingsTest, UnreadableFileIsKeptAsideAndReported)
{
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    // The four files fail at different stages: text enciphered with other bytes than the default
    // ones, JSON cut off after a colon, three raw bytes that were never enciphered, and JSON that
    // parses but holds a string where a number belongs. All four have to end the same way, with
    // one logged error and the file moved aside.
    const std::vector<uint8_t> wrongKey
        = CryptFile(std::vector<uint8_t>(16, 7), std::vector<uint8_t>(16, 9)).EncryptData(R"({"numberWins":99})");
    const std::vector<uint8_t> notJson = CryptFile().EncryptData("{\"numberWins\":");
    const std::vector<uint8_t> wrongType = CryptFile().EncryptData(R"({"numberWins":"many"})");
    for (const Case& c : { Case { "wrong key", wrongKey }, Case { "cut JSON", notJson },
             Case { "garbage", { 1, 2, 3 } }, Case { "wrong type", wrongType } }) {
        SCOPED_TRACE(c.name);
        {
            // The stream has its own scope so that it is closed, and its bytes written out, before
            // the settings read the file.
            std::ofstream out(FilePath(), std::ios::binary);
            out.write(reinterpret_cast<const char*>(c.bytes.data()), static_cast<std::streamsize>(c.bytes.size()));
        }
        test_support::LogCapture log;
        GameSettings settings(File());
        ASSERT_TRUE(settings.LoadProblem().has_value());
        EXPECT_NE(settings.LoadProblem()->find("kept aside"), std::string::npos);
        EXPECT_EQ(log.CountContaining("Error", "Unable to load settings from"), 1);
        // The usual name has to be free again, so that a later save creates a new file and does
        // not overwrite the player's data.
        EXPECT_FALSE(fs::exists(FilePath()));
        // The player's file is still there, byte for byte, under its new name.
        bool found = false;
        // The name's ending is not fixed, so the folder is searched by prefix; rfind with position
        // 0 tests whether the name starts with it. Comparing bytes then proves that the content
        // was moved unchanged.
        for (const auto& entry : fs::directory_iterator(folder.Path()))
            if (entry.path().filename().string().rfind("gamesettings.bin.unreadable-", 0) == 0) {
                std::ifstream in(entry.path(), std::ios::binary);
                const std::vector<uint8_t> kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
                found = found || kept == c.bytes;
            }
        EXPECT_TRUE(found);
        // Empties the folder between rounds, so that a kept file found in the next round belongs
        // to that round.
        for (const auto& entry : fs::directory_iterator(folder.Path()))
            fs::remove(entry.path());
    }
}

TEST_F(GameSettingsTest, EverySaveSendsTheStatisticsAndADeliverySaves)
{
    GameSettings settings(File());
    settings.cloud.games_lost = 5;
    ASSERT_FALSE(settings.Save().HasError());
    Flush(settings);
    // The value is in the cloud's table as soon as Save has returned; the flush above concerns the
    // settings file.
    EXPECT_EQ(NativeCloud::cloudLong().at("games_lost"), 5);

    // With the file gone, its presence later proves that the delivery wrote it and not the save
    // above.
    fs::remove(FilePath());
    // The delivered 9 is larger than the local 5 and replaces it. The end of the delivery then
    // saves, so file, record and cloud table all hold 9.
    NativeCloud::DeliverLong("games_lost", 9);
    NativeCloud::DeliverDone(false);
    Flush(settings);
    EXPECT_EQ(settings.cloud.games_lost, 9);
    EXPECT_EQ(NativeCloud::cloudLong().at("games_lost"), 9);
    EXPECT_NE(ReadJson().find("\"games_lost\":9"), std::string::npos);
}

TEST_F(GameSettingsTest, LocalHighScores)
{
    GameSettings::GameProgress progress;
    // Fills the list to its limit of 15 with scores 100 to 114, all on one map. The list runs from
    // lowest to highest, so the front is the next to go.
    for (int i = 0; i < 15; ++i)
        progress.AddHighScore({ "Op", "KHOST", 100.0f + static_cast<float>(i) });
    // The new entry is added before the lowest is dropped, so a score of 1 removes itself and 100
    // stays in front.
    progress.AddHighScore({ "Low", "KHOST", 1.0f }); // the new entry itself is the lowest
    ASSERT_EQ(progress.highScores.size(), 15U);
    EXPECT_FLOAT_EQ(progress.highScores.front().score, 100.0f);
    progress.AddHighScore({ "Other name", "KHOST", 105.0f }); // same score and map: not added
    EXPECT_EQ(progress.highScores.size(), 15U);
    // 500 goes to the back and pushes out 100, which leaves 101 in front.
    progress.AddHighScore({ "High", "KHOST", 500.0f });
    EXPECT_FLOAT_EQ(progress.highScores.front().score, 101.0f);
    EXPECT_FLOAT_EQ(progress.highScores.back().score, 500.0f);

    struct TieCase {
        std::vector<float> scores;
        size_t removed;
    };
    // Which of two equal lowest scores goes depends on where they stand. With 5, 3, 3 the entry m2
    // is dropped, the later of the pair; with 3, 5, 3 it is m0, the earlier one. A change to the
    // sorting or removal can shift this without changing any score.
    for (const TieCase& c : { TieCase { { 5, 3, 3 }, 2 }, TieCase { { 3, 5, 3 }, 0 } }) {
        GameSettings::GameProgress tie;
        for (float s : c.scores)
            tie.highScores.push_back({ "x", "m" + std::to_string(tie.highScores.size()), s });
        // Twelve entries of 50 bring the three to 15, so adding 40 makes 16 and forces one
        // removal. The map names all differ, so none counts as a repeated score on the same map.
        for (int i = 0; i < 12; ++i)
            tie.highScores.push_back({ "y", "n" + std::to_string(i), 50 });
        tie.AddHighScore({ "z", "new", 40 });
        ASSERT_EQ(tie.highScores.size(), 15U);
        const std::string removed = "m" + std::to_string(c.removed);
        for (const HighScoreEntry& kept : tie.highScores)
            EXPECT_NE(kept.map, removed);
    }

    GameSettings::GameProgress many;
    // This list starts above the limit. Adding a score leaves it at 20 and does not cut it down to
    // 15, so an overlong list from a file is not shortened at one stroke.
    for (int i = 0; i < 20; ++i)
        many.highScores.push_back({ "o", "m", static_cast<float>(i) });
    many.AddHighScore({ "o", "m", 99 });
    EXPECT_EQ(many.highScores.size(), 20U);
}

TEST_F(GameSettingsTest, TipTierScenarioProgressAndCoopProgress)
{
    GameSettings settings(File());
    // The tier is clamped to the range 0 to 2: 5 becomes 2, -1 becomes 0, and 1 passes unchanged.
    for (const auto& [index, expected] : { std::pair { 5, 2 }, std::pair { -1, 0 }, std::pair { 1, 1 } }) {
        EXPECT_FALSE(settings.ChangeTipTier(index).HasError());
        EXPECT_EQ(settings.tipTier, expected);
    }
    Flush(settings);
    EXPECT_EQ(settings.CalculateHighestDifficultyForScenario(3), -1);
    // The answer is the highest difficulty recorded for that scenario, so 0 and then 2 give 2. The
    // 3 recorded for scenario 4 must not leak into it, and -1 above means that nothing was
    // recorded.
    settings.UpdateScenarioProgress(3, 0);
    settings.UpdateScenarioProgress(3, 2);
    settings.UpdateScenarioProgress(4, 3);
    EXPECT_EQ(settings.CalculateHighestDifficultyForScenario(3), 2);
    EXPECT_TRUE(settings.scenarioProgress.Contains(14));

    // The list always has nine slots in these records. The 3 passed here gives three slots of 0,
    // and the other six hold -1 for no win.
    const GameSettings::CoopProgress built(1, 4, 3, false);
    EXPECT_EQ(built.difficulties, (std::vector<int32_t> { 0, 0, 0, -1, -1, -1, -1, -1, -1 }));
    GameSettings::CoopProgress repaired(1, 2, 5, false, std::vector<int32_t>(9, 1));
    repaired.SanitiseWinCount();
    EXPECT_EQ(repaired.winCount, 3);
    // SanitiseDifficulties goes by the win count as it stands. With 4 it keeps the first four of
    // nine ones and resets the remaining five to -1.
    repaired.winCount = 4;
    repaired.SanitiseDifficulties();
    EXPECT_EQ(repaired.difficulties, (std::vector<int32_t> { 1, 1, 1, 1, -1, -1, -1, -1, -1 }));
}

TEST_F(GameSettingsTest, VideoRecordAppliesItsPreset)
{
    GameSettings::Video video;
    video.shadows = 0;
    video.antialiasing = 3;
    video.textureQuality = 1;
    video.Apply();
    // A reference to the current record, so the second Apply below shows through it without
    // fetching it again.
    const QualitySettings& quality = QualitySettings::Current();
    EXPECT_EQ(quality.shadows, QualitySettings::ShadowQuality::HardOnly);
    EXPECT_FLOAT_EQ(quality.shadowDistance, 60);
    EXPECT_EQ(quality.antiAliasing, 8);
    EXPECT_EQ(quality.globalTextureMipmapLimit, 1);

    test_support::LogCapture log;
    // An index of 9 has no anti-aliasing level: it falls back to 2 samples and logs one error,
    // while the shadow setting of the same record is still applied.
    video.shadows = 3;
    video.antialiasing = 9;
    video.Apply();
    EXPECT_EQ(quality.shadowCascades, 2);
    EXPECT_EQ(quality.antiAliasing, 2);
    EXPECT_EQ(
        log.CountContaining("Error", "Anti-aliasing setting in game settings is out of bounds, defaulty to 2x."), 1);
}

TEST_F(GameSettingsTest, SharedSettingsComeFromThePersistentFolder)
{
    const fs::path previous = eng::PersistentFolder();
    // The folder has to be set before anything asks for the shared settings, because the first
    // request is what reads the file.
    eng::SetPersistentFolder(folder.Path());
    WriteJson(R"({"numberWins":0,"cloud":{"games_won":2}})");
    EXPECT_FALSE(App::areSharedSettingsLoaded());
    // The question itself loads the settings, as the checks around it show. The file's two cloud
    // wins make this a returning player although numberWins is 0, and setting them to 0 below
    // turns the answer round.
    EXPECT_FALSE(App::IsNewPlayer());
    EXPECT_TRUE(App::areSharedSettingsLoaded());
    EXPECT_EQ(&App::sharedSettings(), &App::sharedSettings());
    App::sharedSettings().cloud.games_won = 0;
    EXPECT_TRUE(App::IsNewPlayer());
    // Forget the settings before the folder is restored, so that the next request reads from the
    // folder then in force.
    App::ForgetSharedSettings();
    eng::SetPersistentFolder(previous);
}

TEST_F(GameSettingsTest, AStartWithNothingChangedWritesNoSettingsAndNoCloudKeyLines)
{
    const fs::path previous = eng::PersistentFolder();
    eng::SetPersistentFolder(folder.Path());
    App::ForgetSharedSettings();
    {
        GameSettings first(File());
        first.cloud.games_won = 4;
        for (int i = 0; i < 20; ++i)
            first.cloud.SetInt("map_" + std::to_string(i) + "_won", i);
        ASSERT_FALSE(first.Save().HasError());
        Flush(first);
    }
    // The cloud store a start reads from holds what the file holds; a start is a load, a migration check, a
    // retrieval of the cloud values and their end of delivery, each of which may save.
    NativeCloud::SetStore(std::make_shared<platform::LocalCloudKeyValueStore>(folder.Path() / "cloud_store.json"));
    {
        // The store was attached after the first save and knows nothing yet. This load and save
        // copy the file's statistics into it, so that file and store agree before the start that
        // is measured.
        GameSettings seeding(File());
        ASSERT_FALSE(seeding.Save().HasError());
        Flush(seeding);
    }
    App::ForgetSharedSettings();
    // A write replaces the file by renaming a new one over it, so the same file number means nothing was written.
    const auto fileNumber = [this] {
        struct stat status { };
        return ::stat(FilePath().c_str(), &status) == 0 ? status.st_ino : ino_t {};
    };
    const ino_t before = fileNumber();
    // Capturing begins after the seeding, so the log lines of those saves do not count.
    test_support::LogCapture log;
    GameSettings& settings = App::sharedSettings();
    ASSERT_EQ(settings.cloud.games_won, 4);
    // Lets a write that the load may have started reach the disk, so that it would show in the
    // file number compared next.
    static_cast<void>(App::FlushSharedSettings());
    EXPECT_EQ(fileNumber(), before) << "the settings file was written although nothing changed";
    EXPECT_EQ(log.CountContaining("Info", "Saving game settings"), 0);
    EXPECT_EQ(log.CountContaining("Debug", "cloud key"), 0) << "no line per cloud value at start-up";
    App::ForgetSharedSettings();
    eng::SetPersistentFolder(previous);
}

TEST_F(GameSettingsTest, AFreshDataFolderGetsItsSettingsAndCloudStoreWrittenOnceAtStartAndNotAgain)
{
    const fs::path previous = eng::PersistentFolder();
    eng::SetPersistentFolder(folder.Path());
    App::ForgetSharedSettings();
    // Drops the store in use, so that the start below opens its own. Its cloud_store.json is
    // expected in this folder, which is why the folder is set first.
    NativeCloudTestAccess::Reset();
    FolderWrites writes(folder.Path());
    ASSERT_TRUE(writes.Watching());

    // The start of a new player: the file is read (there is none), the cloud's values are merged in, and the
    // program ends.
    static_cast<void>(App::sharedSettings());
    ASSERT_FALSE(App::FlushSharedSettings().HasError());
    const std::map<std::string, int> first = writes.Take();
    // One write means exactly one, not at least one. The count test turns a file that was never
    // written into 0, where `at` alone would throw.
    EXPECT_EQ(first.count("gamesettings.bin") ? first.at("gamesettings.bin") : 0, 1);
    EXPECT_EQ(first.count("cloud_store.json") ? first.at("cloud_store.json") : 0, 1);

    // The next start finds everything as it left it.
    App::ForgetSharedSettings();
    NativeCloudTestAccess::Reset();
    // Take hands over the counts and starts again from nothing. This call discards what ending the
    // first start may have written, so the last check sees the second start alone.
    writes.Take();
    static_cast<void>(App::sharedSettings());
    ASSERT_FALSE(App::FlushSharedSettings().HasError());
    EXPECT_EQ(writes.Take(), (std::map<std::string, int> {})) << "nothing changed, nothing is written";
    App::ForgetSharedSettings();
    eng::SetPersistentFolder(previous);
}

TEST_F(GameSettingsTest, StatisticsCountedBeforeTheSettingsLoadJoinWhatTheFileHolds)
{
    const fs::path previous = eng::PersistentFolder();
    eng::SetPersistentFolder(folder.Path());
    App::ForgetSharedSettings();
    {
        // Building these settings makes their cloud record the current one, so the Launcher calls
        // below land in it and are saved with it. Once the scope ends, counting goes to a record
        // of the run's own.
        GameSettings stored(File());
        stored.cloud.games_won = 5;
        stored.cloud.best_campaign_time = 40;
        // Into the record built last.
        Launcher::FloodPlains().SetHighestCompletedDifficultyRealisticSimulation(2);
        Launcher::FloodPlains().SetGamesWon(2);
        Launcher::FloodPlains().SetBestSpeedrun(40);
        ASSERT_FALSE(stored.Save().HasError());
        Flush(stored);
    }
    // A game counted before anything asked for the settings: the counts of this run alone.
    Launcher::FloodPlains().SetGamesWon(3);
    Launcher::FloodPlains().SetHighestCompletedDifficultyRealisticSimulation(1);
    Launcher::FloodPlains().SetBestSpeedrun(55);
    CloudSettings::Current().games_won += 2;
    CloudSettings::Current().best_campaign_time = 25;
    CloudSettings::Current().unlockables.Add(4);

    // This first request merges the run's record into the file's. Counters add up, so map wins are
    // 2 + 3 = 5 and games 5 + 2 = 7. Times keep the smaller, so 40 beats 55 on the map and 25
    // beats 40 for the campaign. The difficulty keeps the larger, 2 over 1, and unlockables are
    // joined.
    GameSettings& loaded = App::sharedSettings();
    EXPECT_EQ(Launcher::FloodPlains().gamesWon(), 5) << "the run's wins on the map add to the stored ones";
    EXPECT_EQ(Launcher::FloodPlains().bestSpeedrun(), 40) << "the faster run";
    EXPECT_EQ(loaded.cloud.games_won, 7) << "the run's wins add to the stored ones";
    EXPECT_EQ(loaded.cloud.best_campaign_time, 25);
    EXPECT_EQ(Launcher::FloodPlains().highestCompletedDifficultyRealisticSimulation(), 2) << "the larger record";
    EXPECT_TRUE(loaded.cloud.unlockables.Contains(4));
    // From here on the two are the same object, so statistics counted later go straight into the
    // settings that get saved.
    EXPECT_EQ(&CloudSettings::Current(), &loaded.cloud);

    // Taken over once: settings read again do not count the run a second time.
    App::ForgetSharedSettings();
    // The merged 7 comes back. Adding the run's two wins a second time would give 9.
    EXPECT_EQ(App::sharedSettings().cloud.games_won, 7);
    App::ForgetSharedSettings();
    eng::SetPersistentFolder(previous);
}

TEST_F(GameSettingsTest, ACaseStartsFromItsOwnFoldersStatisticsWhateverACaseBeforeCountedWithoutSettings)
{
    // A case before this one won Herat while no settings were read: the run's own record counted it.
    App::ForgetSharedSettings();
    Launcher::Herat().SetGamesWon(1);
    CloudSettings::Current().games_won += 1;
    // The same call that SetUp makes. Without it the win counted above would join the file's 4 and
    // give 5.
    test::ForgetProgramSettings();

    const fs::path previous = eng::PersistentFolder();
    eng::SetPersistentFolder(folder.Path());
    WriteJson(R"({"cloud":{"games_won":4}})");
    EXPECT_EQ(Launcher::Herat().gamesWon(), 0) << "no win on Herat in this folder's settings";
    EXPECT_EQ(App::sharedSettings().cloud.games_won, 4) << "the folder's own count";
    // The load may have started a save, so wait before the file is read and parsed.
    Flush(App::sharedSettings());
    const nlohmann::json file = nlohmann::json::parse(ReadJson());
    EXPECT_EQ(file["cloud"]["games_won"], 4) << "the file holds its own count";
    test::ForgetProgramSettings();
    eng::SetPersistentFolder(previous);
}

} // namespace
} // namespace korvun::game

namespace korvun::game {
namespace {

// A plain test without the fixture, so it does its own cleaning up. The two devices are two
// persistent folders that share nothing but one store file, each used for a start of its own.
TEST(CloudStoreBetweenDevices, StatisticsFollowThePlayerToASecondDevice)
{
    test_support::TempFolder phone, tablet, cloud;
    const auto store = std::make_shared<platform::LocalCloudKeyValueStore>(cloud.Path() / "cloud_store.json");
    const fs::path previous = eng::PersistentFolder();
    int64_t phoneId = 0;
    {
        eng::SetPersistentFolder(phone.Path());
        // The store has to be attached before the settings are first asked for, because loading
        // them also fetches the cloud's values.
        NativeCloud::SetStore(store);
        GameSettings& settings = App::sharedSettings();
        settings.cloud.games_won = 6;
        settings.cloud.unlockables.Add(Unlockable::Khost);
        settings.cloud.SetInt("map_FLOODPLAINS_difficulty", 2);
        phoneId = settings.cloud.uniqueid;
        ASSERT_FALSE(settings.Save().HasError());
        dynamic_cast<FileStreamStrategy&>(*settings.fileStrategy).WaitForBackgroundWrite();
        // Forgetting the settings and resetting the cloud side ends the phone's session in memory,
        // so what the tablet finds has to come through the store.
        App::ForgetSharedSettings();
        NativeCloudTestAccess::Reset();
    }
    {
        eng::SetPersistentFolder(tablet.Path());
        NativeCloud::SetStore(store);
        GameSettings& settings = App::sharedSettings();
        dynamic_cast<FileStreamStrategy&>(*settings.fileStrategy).WaitForBackgroundWrite();
        EXPECT_EQ(settings.cloud.games_won, 6);
        EXPECT_TRUE(settings.cloud.unlockables.Contains(Unlockable::Khost));
        // The fallback of -1 would show a value that did not arrive, so 2 proves the named number
        // travelled as well as the fixed counters.
        EXPECT_EQ(settings.cloud.GetInt("map_FLOODPLAINS_difficulty", -1), 2);
        // A new device draws an id of its own, and the stored one replaces it, so both devices
        // count as the same player.
        EXPECT_EQ(settings.cloud.uniqueid, phoneId);
        App::ForgetSharedSettings();
        NativeCloudTestAccess::Reset();
    }
    eng::SetPersistentFolder(previous);
}

TEST(CloudStoreBetweenDevices, ANumberPastTheRecordsRangeIsHeldAtTheirLargestAndReadsBack)
{
    test_support::TempFolder device, cloud;
    const fs::path file = cloud.Path() / "cloud_store.json";
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // store opens it. Keys that begin with "fd." end up in floatDict without that prefix, while
    // total_money_spent is a field of its own.
    std::ofstream(file) << R"({"double":{"fd.best_stability":1e300,"total_money_spent":-1e300,"fd.low":-1e300}})";
    const fs::path previous = eng::PersistentFolder();
    eng::SetPersistentFolder(device.Path());
    NativeCloud::SetStore(std::make_shared<platform::LocalCloudKeyValueStore>(file));
    // About 3.4e38, far below the 1e300 in the file. JSON has no way to write an infinity, so a
    // value that became one could not be stored and read back as a number.
    constexpr float kLargest = std::numeric_limits<float>::max();
    {
        GameSettings& settings = App::sharedSettings();
        dynamic_cast<FileStreamStrategy&>(*settings.fileStrategy).WaitForBackgroundWrite();
        float best = 0;
        float low = 0;
        ASSERT_TRUE(settings.cloud.floatDict.TryGetValue("best_stability", best));
        EXPECT_EQ(best, kLargest) << "held at the largest float, not made an infinity";
        ASSERT_TRUE(settings.cloud.floatDict.TryGetValue("low", low));
        EXPECT_EQ(low, -kLargest);
        // The cloud's value is hugely negative, so the larger of it and the local 0 is 0.
        EXPECT_EQ(settings.cloud.total_money_spent, 0.0f) << "a counter keeps the larger of its value and the cloud's";
        ASSERT_FALSE(settings.Save().HasError());
        dynamic_cast<FileStreamStrategy&>(*settings.fileStrategy).WaitForBackgroundWrite();
        App::ForgetSharedSettings();
    }
    // Detaches the prepared store before the second read, whose subject is the settings file saved
    // above.
    NativeCloud::SetStore(nullptr);
    float again = 0;
    EXPECT_TRUE(App::sharedSettings().cloud.floatDict.TryGetValue("best_stability", again));
    EXPECT_EQ(again, kLargest) << "and the settings file reads it back";
    App::ForgetSharedSettings();
    NativeCloudTestAccess::Reset();
    eng::SetPersistentFolder(previous);
}

} // namespace
} // namespace korvun::game
