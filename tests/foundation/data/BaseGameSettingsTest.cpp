/*
 * Checks how settings are loaded, saved through a cipher, and protected when their file cannot be
 * used. PlayerSettings loads in its constructor, so a test prepares the file on disk first and
 * often builds a second object to see what was stored. Save hands the bytes to a background write,
 * and a save made during a write leaves a follow-up that runs in a later engine frame, or is
 * overtaken by Flush. The file classes replace single steps of the disk strategy to hold, count or
 * refuse them. Tests wait for the background write before they look at the disk.
 */
#include "foundation/data/BaseGameSettings.h"

#include "foundation/core/Listionary.h"
#include "foundation/core/RoutineRunner.h"
#include "foundation/data/CryptFile.h"
#include "foundation/data/FileStreamStrategy.h"
#include "tests/support/FixedStepBackend.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PersistentTempFolder.h"

#include "eng/core/Engine.h"
#include "eng/core/Fields.h"
#include "eng/io/Files.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace korvun::engine {
namespace {

namespace fs = std::filesystem;
using SettingsBytes = std::vector<uint8_t>;

/// A settings object with a few fields of the kinds the game keeps.
class PlayerSettings : public BaseGameSettings {
public:
    // Load() is called here and not left to the base constructor: by now the default member values
    // are set and Reflect resolves to this class. Earlier, the defaults would overwrite whatever
    // had been loaded.
    PlayerSettings(std::unique_ptr<FileStrategy> file, CryptFile cipher)
        : BaseGameSettings(std::move(file), std::move(cipher))
    {
        Load();
    }
    explicit PlayerSettings(std::unique_ptr<FileStrategy> file)
        : BaseGameSettings(std::move(file))
    {
        Load();
    }

    // The names given here are the keys of the stored JSON, so renaming one makes the value in an
    // existing file go unread and its default stay.
    void Reflect(eng::Fields& f) override
    {
        f.Add("volume", volume);
        f.Add("language", language);
        f.Add("stats", stats);
    }
    void PreSave() override { ++presaves; }

    int32_t volume = 7;
    std::string language = "English";
    IntListionary stats;
    int presaves = 0;
};

/// A disk file whose writes are counted and can be held in flight.
class CountingFile : public FileStreamStrategy {
public:
    // Wraps the disk write so that it first waits until the file is not held, then counts and
    // performs the real write. The mutex stays locked throughout, so Writes() cannot return in the
    // middle of a write, and Hold() takes effect from the next one.
    CountingFile(std::string name, std::string folder)
        : FileStreamStrategy(std::move(name), std::move(folder))
    {
        DiskWrite real = m_disk_write;
        m_disk_write = [this, real](const fs::path& path, std::span<const uint8_t> bytes) {
            std::unique_lock lock(m_mutex);
            m_released.wait(lock, [this] { return !m_hold; });
            ++writes;
            return real(path, bytes);
        };
    }
    // Release comes first, because waiting for a write that is still held would never end. The
    // wait is needed because the write uses this object's mutex, condition and counter, which are
    // destroyed right after this body.
    ~CountingFile() override
    {
        Release();
        WaitForBackgroundWrite();
    }
    void Hold()
    {
        std::lock_guard lock(m_mutex);
        m_hold = true;
    }
    void Release()
    {
        {
            // The inner scope unlocks before the notification, so a woken writer does not run
            // straight into a locked mutex.
            std::lock_guard lock(m_mutex);
            m_hold = false;
        }
        m_released.notify_all();
    }
    int Writes()
    {
        std::lock_guard lock(m_mutex);
        return writes;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_released;
    bool m_hold = false;
    int writes = 0;
};

/// A disk file the system refuses to read, as one of another user's or of mode 000 is refused to everyone
/// but the superuser; the seam keeps the case meaningful when the tests run as root.
class RefusedFile : public CountingFile {
public:
    using CountingFile::CountingFile;
    com::korvunworks::foundation::Error<SettingsBytes> Read() override
    {
        // The text carries both the path and the system's cause because ExpectKeptAsItIs looks for
        // the two of them in the reported reason.
        return com::korvunworks::foundation::Error<SettingsBytes>::Failure(
            "Cannot open '" + FullPath() + "': Permission denied");
    }
};

/// A disk file whose folder can be made to refuse the next write, as a full or read-only disk does.
class RefusingFolderFile : public CountingFile {
public:
    using CountingFile::CountingFile;
    com::korvunworks::foundation::Error<> PrepareToWrite() override
    {
        // Refused attempts count too, so a value of zero proves that a save ended before it
        // reached this step.
        ++prepared;
        if (refuse) return com::korvunworks::foundation::Error<>("The folder '" + directory() + "' cannot be written");
        return CountingFile::PrepareToWrite();
    }
    bool refuse = false;
    int prepared = 0;
};

class BaseGameSettingsTest : public ::testing::Test {
protected:
    fs::path SettingsPath() const { return folder.Path() / "gamesettings.bin"; }
    std::unique_ptr<FileStreamStrategy> File() const
    {
        return std::make_unique<FileStreamStrategy>("gamesettings.bin", folder.Path().string());
    }
    void WriteRaw(const SettingsBytes& bytes) const
    {
        ASSERT_FALSE(eng::WriteFileBytes(SettingsPath(), bytes).HasError());
    }
    // Save can return before the bytes are on disk, so tests that read the file or count writes go
    // through here. The cast requires the settings to use a FileStreamStrategy or a class derived
    // from it.
    void SaveAndWait(PlayerSettings& settings) const
    {
        EXPECT_FALSE(settings.Save().HasError());
        static_cast<FileStreamStrategy&>(*settings.fileStrategy).WaitForBackgroundWrite();
    }
    /// Saves `first`, then `second` while the first write is still held, and lets the first write go: the second
    /// is left to a follow-up.
    static void SaveTwiceDuringOneWrite(PlayerSettings& settings, CountingFile& file, int32_t first, int32_t second)
    {
        // Holding before the first save is what makes the overlap certain; otherwise that write
        // could finish before the second save starts. On return the first write may still be
        // running, so callers have to wait or flush.
        file.Hold();
        settings.volume = first;
        EXPECT_FALSE(settings.Save().HasError());
        settings.volume = second;
        EXPECT_FALSE(settings.Save().HasError());
        file.Release();
    }
    /// Files of the folder other than the settings file itself.
    std::vector<fs::path> KeptAside() const
    {
        std::vector<fs::path> aside;
        for (const auto& entry : fs::directory_iterator(folder.Path()))
            if (entry.path().filename() != "gamesettings.bin") aside.push_back(entry.path());
        return aside;
    }

    test_support::PersistentTempFolder folder { "vesko-fdata" };
    CryptFile crypt { CryptFile::ParseKey("00112233445566778899aabbccddeeff"),
        CryptFile::ParseKey("0f0e0d0c0b0a09080706050403020100") };
};

TEST_F(BaseGameSettingsTest, NoFileKeepsTheDefaults)
{
    test_support::LogCapture log;
    PlayerSettings settings(File(), crypt);
    EXPECT_EQ(settings.volume, 7);
    EXPECT_TRUE(log.Contains("Info",
        "Cannot load gamesettings. File '" + SettingsPath().string()
            + "' does not exist (yet). Loaded defaults instead."));
    EXPECT_TRUE(settings.UsesEncryption());
}

TEST_F(BaseGameSettingsTest, SavedSettingsComeBackThroughTheCipher)
{
    {
        PlayerSettings settings(File(), crypt);
        settings.volume = 3;
        settings.language = "Deutsch";
        settings.stats.SetItem("zones", 12);
        settings.stats.SetItem("games", 2);
        test_support::LogCapture log;
        SaveAndWait(settings);
        EXPECT_EQ(settings.presaves, 1);
        EXPECT_TRUE(log.Contains("Info", "Saving game settings"));
        EXPECT_TRUE(log.At("Warning").empty());
    }
    const eng::IoValue<SettingsBytes> stored = eng::ReadFileBytes(SettingsPath());
    ASSERT_FALSE(stored.HasError());
    // The cipher works in blocks of 16 bytes, so a stored file is a whole number of them.
    EXPECT_EQ(stored.Value().size() % 16, 0u);
    const auto json = crypt.DecryptData(stored.Value());
    ASSERT_FALSE(json.HasError());
    const nlohmann::json parsed = nlohmann::json::parse(json.GetValue());
    EXPECT_EQ(parsed["volume"], 3);
    // The list is stored as two parallel arrays in the order the items were set: "zones" stays
    // before "games", and position i of one array belongs to position i of the other.
    EXPECT_EQ(parsed["stats"]["keys"], nlohmann::json({ "zones", "games" }));
    EXPECT_EQ(parsed["stats"]["values"], nlohmann::json({ 12, 2 }));

    PlayerSettings loaded(File(), crypt);
    EXPECT_EQ(loaded.volume, 3);
    EXPECT_EQ(loaded.language, "Deutsch");
    EXPECT_EQ(loaded.stats.keys, (std::vector<std::string> { "zones", "games" }));
    EXPECT_EQ(loaded.stats.values, (std::vector<int32_t> { 12, 2 }));
}

TEST_F(BaseGameSettingsTest, FieldsTheFileDoesNotNameKeepTheirDefaults)
{
    WriteRaw(crypt.EncryptData(R"({"volume":1})"));
    PlayerSettings settings(File(), crypt);
    EXPECT_EQ(settings.volume, 1);
    EXPECT_EQ(settings.language, "English");
}

TEST_F(BaseGameSettingsTest, DefaultKeyIsTheConfiguredOne)
{
    {
        PlayerSettings settings(File());
        settings.volume = 11;
        SaveAndWait(settings);
    }
    // A cipher built without arguments must read what settings built without a cipher have
    // written, which shows that both use the same default key.
    const auto json = CryptFile().DecryptData(eng::ReadFileBytes(SettingsPath()).Value());
    ASSERT_FALSE(json.HasError());
    EXPECT_EQ(nlohmann::json::parse(json.GetValue())["volume"], 11);
}

TEST_F(BaseGameSettingsTest, AFieldOfTheWrongTypeKeepsItsDefaultAndTheFileIsKeptAside)
{
    // One bad field does not spoil the rest: "language" is still taken from the file. The original
    // bytes are kept because the next save would otherwise replace the value that could not be
    // used.
    const SettingsBytes stored = crypt.EncryptData(R"({"volume":"loud","language":"Deutsch"})");
    WriteRaw(stored);
    test_support::LogCapture log;
    PlayerSettings settings(File(), crypt);
    EXPECT_EQ(settings.volume, 7);
    EXPECT_EQ(settings.language, "Deutsch");
    EXPECT_EQ(log.CountContaining("Error", "Unable to load settings from '"), 1);
    const std::vector<fs::path> aside = KeptAside();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(eng::ReadFileBytes(aside[0]).Value(), stored);
}

TEST_F(BaseGameSettingsTest, EmptyFileWarnsAndKeepsTheDefaults)
{
    // An empty file is a milder case than an unreadable one: it brings a warning, no error, and
    // the defaults.
    WriteRaw({});
    test_support::LogCapture log;
    PlayerSettings settings(File(), crypt);
    EXPECT_EQ(settings.volume, 7);
    EXPECT_TRUE(log.Contains("Warning", "Failed to read data from " + SettingsPath().string()));
    EXPECT_TRUE(log.At("Error").empty());
}

TEST_F(BaseGameSettingsTest, SavesDuringAWriteCostOneFollowUpHoldingTheLatestValues)
{
    test_support::FixedStepBackend backend;
    eng::Engine engine(backend);
    auto file = std::make_unique<CountingFile>("gamesettings.bin", folder.Path().string());
    // The pointer is about to be moved into the settings. The object itself stays where it is, so
    // this reference is valid for as long as the settings own it.
    CountingFile& counting = *file;
    PlayerSettings settings(std::move(file), crypt);

    counting.Hold();
    settings.volume = 1;
    EXPECT_FALSE(settings.Save().HasError());
    settings.volume = 2;
    EXPECT_FALSE(settings.Save().HasError());
    settings.volume = 3;
    EXPECT_FALSE(settings.Save().HasError());
    counting.Release();
    counting.WaitForBackgroundWrite();
    EXPECT_EQ(counting.Writes(), 1);
    // No frame has run yet, so the follow-up cannot have started and the disk still holds the
    // value of the first save.
    EXPECT_EQ(PlayerSettings(File(), crypt).volume, 1);
    // The worker queues the follow-up just after it marks the write finished: wait for it to be queued.
    for (int spins = 0; RoutineRunner::QueuedJobCount() == 0 && spins < 5000; ++spins)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));

    // The follow-up starts inside a frame and writes in the background, so each tick is followed
    // by a wait. The extra frames would reveal a second follow-up.
    for (int frame = 0; frame < 3; ++frame) {
        engine.Tick();
        counting.WaitForBackgroundWrite();
    }
    EXPECT_EQ(counting.Writes(), 2);
    EXPECT_EQ(PlayerSettings(File(), crypt).volume, 3);
    // Three calls to Save and one more from the follow-up, which collects the fields again and so
    // writes 3 and not the 2 of the second save.
    EXPECT_EQ(settings.presaves, 4);
}

TEST_F(BaseGameSettingsTest, AFollowUpQueuedForSettingsThatAreGoneDoesNothing)
{
    test_support::FixedStepBackend backend;
    eng::Engine engine(backend);
    {
        auto file = std::make_unique<CountingFile>("gamesettings.bin", folder.Path().string());
        CountingFile& counting = *file;
        PlayerSettings settings(std::move(file), crypt);
        SaveTwiceDuringOneWrite(settings, counting, 5, 6);
        // Waiting here lets the 5 reach the disk before the settings go out of scope; the 6 exists
        // only in the follow-up that is still to run.
        counting.WaitForBackgroundWrite();
    }
    // The settings are gone by now, so the queued follow-up has to notice that and leave the queue
    // without touching them. The value 6 is lost, as nobody called Flush.
    engine.Tick();
    engine.Tick();
    EXPECT_EQ(RoutineRunner::QueuedJobCount(), 0u);
    EXPECT_EQ(PlayerSettings(File(), crypt).volume, 5);
}

TEST_F(BaseGameSettingsTest, FlushingAtTheEndWritesTheLastValuesEvenWithAFollowUpStillWaitingForAFrame)
{
    test_support::FixedStepBackend backend;
    eng::Engine engine(backend);
    auto file = std::make_unique<CountingFile>("gamesettings.bin", folder.Path().string());
    CountingFile& counting = *file;
    PlayerSettings settings(std::move(file), crypt);
    SaveTwiceDuringOneWrite(settings, counting, 5, 6);

    // No frame runs after this: the program is ending.
    EXPECT_FALSE(settings.Flush().HasError());
    // The file is read without another wait, so Flush must have finished the held write of 5 and
    // its own write of 6 before it returned.
    EXPECT_EQ(PlayerSettings(File(), crypt).volume, 6);
}

TEST_F(BaseGameSettingsTest, FlushingSettingsNeverSavedWritesNoFile)
{
    PlayerSettings settings(File(), crypt);
    // The assignment alone gives Flush nothing to do: without an earlier Save the 9 stays in
    // memory and no file is created.
    settings.volume = 9;
    EXPECT_FALSE(settings.Flush().HasError());
    EXPECT_FALSE(fs::exists(SettingsPath()));
}

struct UnreadableCase {
    // Becomes the last part of the test's name, so it must be unique and free of spaces and
    // punctuation.
    const char* name;
    // A plain function pointer, so the lambdas below cannot capture anything; the fixture's cipher
    // reaches them as the argument.
    SettingsBytes (*make)(const CryptFile& crypt);
};

class UnreadableSettingsFile : public BaseGameSettingsTest, public ::testing::WithParamInterface<UnreadableCase> { };

TEST_P(UnreadableSettingsFile, LeavesDefaultsIsReportedAndIsKeptAside)
{
    const SettingsBytes unreadable = GetParam().make(crypt);
    WriteRaw(unreadable);
    test_support::LogCapture log;
    PlayerSettings settings(File(), crypt);
    EXPECT_EQ(settings.volume, 7);
    EXPECT_EQ(settings.language, "English");

    EXPECT_EQ(
        log.CountContaining("Error", "Unable to load settings from '" + SettingsPath().string() + "'. Exception: '"),
        1);
    EXPECT_TRUE(log.Contains("Exception", "line 66 settings"));
    EXPECT_FALSE(fs::exists(SettingsPath()));
    const std::vector<fs::path> aside = KeptAside();
    ASSERT_EQ(aside.size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix
    // and leaves the rest of the name open.
    EXPECT_EQ(aside[0].filename().string().rfind("gamesettings.bin.unreadable-", 0), 0u) << aside[0];
    EXPECT_EQ(eng::ReadFileBytes(aside[0]).Value(), unreadable);
    // Setting the file aside must not rename the strategy's target, or the next save would land on
    // the kept copy.
    EXPECT_EQ(settings.fileStrategy->filename(), "gamesettings.bin");

    // The next save writes a fresh settings file and leaves the kept copy alone.
    settings.volume = 2;
    SaveAndWait(settings);
    EXPECT_EQ(PlayerSettings(File(), crypt).volume, 2);
    EXPECT_EQ(eng::ReadFileBytes(aside[0]).Value(), unreadable);

    // Reporting a file that cannot be deciphered must not print key material, so the captured
    // lines are searched for the opening digits of the fixture's key among others.
    for (const auto& line : log.Lines()) {
        EXPECT_EQ(line.text.find("00112233"), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find("5e1a9c07"), std::string::npos) << line.text;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, UnreadableSettingsFile,
    ::testing::Values(UnreadableCase { "WrittenWithAnotherKey",
                          [](const CryptFile&) {
                              // Only the first of the two values differs from the fixture's
                              // cipher, so the file has a valid length and a valid form but
                              // deciphers to something else.
                              return CryptFile(CryptFile::ParseKey("ffeeddccbbaa99887766554433221100"),
                                  CryptFile::ParseKey("0f0e0d0c0b0a09080706050403020100"))
                                  .EncryptData(R"({"volume":1,"language":"Français"})");
                          } },
        UnreadableCase { "Truncated",
            [](const CryptFile& crypt) {
                // Five bytes fewer leave a length that is no longer a multiple of 16.
                SettingsBytes bytes = crypt.EncryptData(R"({"volume":1,"language":"Français"})");
                bytes.resize(bytes.size() - 5);
                return bytes;
            } },
        UnreadableCase { "DamagedLastBlock",
            [](const CryptFile& crypt) {
                SettingsBytes bytes = crypt.EncryptData(R"({"volume":1,"language":"Français"})");
                // The length is still a whole number of blocks, so this damage can show only when
                // the contents are deciphered.
                bytes.back() ^= 0x77;
                return bytes;
            } },
        UnreadableCase { "NotJson", [](const CryptFile& crypt) { return crypt.EncryptData("volume = 1"); } }),
    [](const ::testing::TestParamInfo<UnreadableCase>& param_info) { return std::string(param_info.param.name); });

/// What the player had must survive a start that could not read it: nothing is saved, flushed or set aside, and
/// the reason names the file and the system's cause.
void ExpectKeptAsItIs(
    PlayerSettings& settings, const fs::path& file, const SettingsBytes& original, const std::string& cause)
{
    ASSERT_TRUE(settings.UnreadableFile().has_value());
    EXPECT_NE(settings.UnreadableFile()->find(file.string()), std::string::npos) << *settings.UnreadableFile();
    EXPECT_NE(settings.UnreadableFile()->find(cause), std::string::npos) << *settings.UnreadableFile();
    EXPECT_EQ(settings.volume, 7) << "the defaults are in use";
    // A changed value makes sure that the save has something to write, so its outcome cannot be
    // put down to unchanged settings.
    settings.volume = 1;
    const com::korvunworks::foundation::Error<> saved = settings.Save();
    ASSERT_TRUE(saved.HasError());
    EXPECT_NE(saved.ErrorText().find(file.string()), std::string::npos) << saved.ErrorText();
    EXPECT_TRUE(settings.Flush().HasError());
    std::error_code error;
    // Needed for the caller that took away all permissions; without it the comparison below could
    // not read the file. The error code keeps a failure here from throwing.
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write, error);
    EXPECT_EQ(eng::ReadFileBytes(file).Value(), original) << "the file holds what it held";
}

TEST_F(BaseGameSettingsTest, ASettingsFileThatCannotBeReadIsNeverWrittenOver)
{
    PlayerSettings before(File(), crypt);
    before.volume = 3;
    SaveAndWait(before);
    const SettingsBytes original = eng::ReadFileBytes(SettingsPath()).Value();

    auto file = std::make_unique<RefusedFile>("gamesettings.bin", folder.Path().string());
    RefusedFile& refused = *file;
    test_support::LogCapture log;
    PlayerSettings settings(std::move(file), crypt);
    ExpectKeptAsItIs(settings, SettingsPath(), original, "Permission denied");
    refused.WaitForBackgroundWrite();
    // The refusal has to come before the disk write, not after it: the counter proves that no
    // write was even tried.
    EXPECT_EQ(refused.Writes(), 0);
    EXPECT_TRUE(KeptAside().empty()) << "nothing to set aside: the file could not be read";
    EXPECT_EQ(log.CountContaining("Error", "exists but cannot be read"), 1);
}

TEST_F(BaseGameSettingsTest, ASettingsFileOfMode000IsNeverWrittenOver)
{
    PlayerSettings before(File(), crypt);
    before.volume = 3;
    SaveAndWait(before);
    const SettingsBytes original = eng::ReadFileBytes(SettingsPath()).Value();
    fs::permissions(SettingsPath(), fs::perms::none);
    if (geteuid() == 0) {
        // The helper that would give the permissions back does not run on this path, so they are
        // restored before the skip.
        fs::permissions(SettingsPath(), fs::perms::owner_read | fs::perms::owner_write);
        GTEST_SKIP() << "the superuser reads a file of mode 000; the refused read is covered through the file seam";
    }
    PlayerSettings settings(File(), crypt);
    ExpectKeptAsItIs(settings, SettingsPath(), original, "Permission denied");
}

TEST_F(BaseGameSettingsTest, APipeOrAFolderWhereTheFileBelongsIsRefusedWithThatReasonAndLeftInPlace)
{
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
        const char* reason;
        std::function<bool(const fs::path&)> still;
    };
    // Opening a FIFO for reading normally blocks until a writer appears, so the first case would
    // hang if the file were opened without a look at its type. The folder has something inside it,
    // so that its survival proves the contents were left alone as well.
    const Case cases[] = {
        { "a FIFO", [](const fs::path& place) { ASSERT_EQ(::mkfifo(place.c_str(), 0600), 0); },
            "it is not a regular file", [](const fs::path& place) { return fs::is_fifo(place); } },
        { "a folder", [](const fs::path& place) { fs::create_directories(place / "inside"); }, "it is a folder",
            [](const fs::path& place) { return fs::is_directory(place / "inside"); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the previous case left, since both cases use the same path; the removal is
        // recursive because the folder is not empty.
        fs::remove_all(SettingsPath());
        c.make(SettingsPath());
        test_support::LogCapture log;
        PlayerSettings settings(File(), crypt);
        EXPECT_EQ(settings.volume, 7) << "the defaults";
        // Something does exist at the path, so the load must not take the road of a first start,
        // after which saving would be allowed.
        EXPECT_FALSE(log.Contains("Info",
            "Cannot load gamesettings. File '" + SettingsPath().string()
                + "' does not exist (yet). Loaded defaults instead."));
        EXPECT_EQ(log.CountContaining("Error", "exists but cannot be read"), 1);
        EXPECT_EQ(log.CountContaining("Error", c.reason), 1);
        settings.volume = 2;
        const com::korvunworks::foundation::Error<> saved = settings.Save();
        ASSERT_TRUE(saved.HasError());
        EXPECT_NE(saved.ErrorText().find(c.reason), std::string::npos) << saved.ErrorText();
        EXPECT_TRUE(settings.Flush().HasError());
        static_cast<FileStreamStrategy&>(*settings.fileStrategy).WaitForBackgroundWrite();
        EXPECT_TRUE(c.still(SettingsPath())) << "nothing put in its place";
        EXPECT_TRUE(KeptAside().empty()) << "nothing set aside beside it";
    }
    fs::remove_all(SettingsPath());
}

TEST_F(BaseGameSettingsTest, SavingSettingsThatDidNotChangeWritesNothing)
{
    {
        PlayerSettings first(File(), crypt);
        first.volume = 4;
        first.stats.SetItem("won", 2);
        SaveAndWait(first);
    }
    auto file = std::make_unique<CountingFile>("gamesettings.bin", folder.Path().string());
    CountingFile& counting = *file;
    PlayerSettings settings(std::move(file), crypt);
    // The loaded values are what later saves are compared with, so the load has to have worked for
    // the counts below to mean anything.
    ASSERT_EQ(settings.volume, 4);
    SaveAndWait(settings);
    SaveAndWait(settings);
    EXPECT_FALSE(settings.Flush().HasError());
    EXPECT_EQ(counting.Writes(), 0) << "the file already holds these settings";

    settings.volume = 5;
    // The first save writes 5 and makes it the new state to compare with, so the second save and
    // the flush find nothing to do.
    SaveAndWait(settings);
    SaveAndWait(settings);
    EXPECT_FALSE(settings.Flush().HasError());
    EXPECT_EQ(counting.Writes(), 1) << "one change, one write";
    EXPECT_EQ(PlayerSettings(File(), crypt).volume, 5);

    // A file removed behind the game's back is written again even though the settings did not change.
    fs::remove(SettingsPath());
    // Equal values are not enough to skip a write: the file must also still be there, which brings
    // the count from 1 to 2.
    SaveAndWait(settings);
    EXPECT_EQ(counting.Writes(), 2);
    EXPECT_EQ(PlayerSettings(File(), crypt).volume, 5);
}

TEST_F(BaseGameSettingsTest, AnUnchangedSaveLeavesTheFileAndItsFolderAloneAndAChangedOneStillWrites)
{
    {
        PlayerSettings first(File(), crypt);
        first.volume = 4;
        SaveAndWait(first);
    }
    const SettingsBytes before = eng::ReadFileBytes(SettingsPath()).Value();
    // The time is compared as well as the bytes, because a rewrite with the same contents would
    // leave the bytes equal.
    const fs::file_time_type written_at = fs::last_write_time(SettingsPath());
    auto file = std::make_unique<RefusingFolderFile>("gamesettings.bin", folder.Path().string());
    RefusingFolderFile& refusing = *file;
    PlayerSettings settings(std::move(file), crypt);
    refusing.refuse = true;
    test_support::LogCapture log;

    // Nothing changed: nothing is enciphered or written, so a folder that would refuse the write is no failure.
    EXPECT_FALSE(settings.Save().HasError());
    EXPECT_FALSE(settings.Flush().HasError());
    EXPECT_EQ(refusing.prepared, 0);
    // The comparison comes before PreSave, so an unchanged save does not run that hook at all.
    EXPECT_EQ(settings.presaves, 0);
    EXPECT_EQ(log.CountContaining("Error", "Cannot save the game settings: "), 0);
    EXPECT_EQ(eng::ReadFileBytes(SettingsPath()).Value(), before);
    EXPECT_EQ(fs::last_write_time(SettingsPath()), written_at);

    settings.volume = 5;
    const com::korvunworks::foundation::Error<> refused = settings.Save();
    ASSERT_TRUE(refused.HasError());
    EXPECT_NE(refused.ErrorText().find("cannot be written"), std::string::npos) << refused.ErrorText();
    EXPECT_EQ(eng::ReadFileBytes(SettingsPath()).Value(), before);
    refusing.refuse = false;
    // The value is the same 5 that was refused a moment ago. It is written now, so a failed save
    // must not be remembered as stored.
    SaveAndWait(settings);
    EXPECT_EQ(refusing.Writes(), 1);
    EXPECT_EQ(PlayerSettings(File(), crypt).volume, 5);
}

} // namespace
} // namespace korvun::engine

namespace korvun::engine {
namespace {

TEST_F(BaseGameSettingsTest, OnlyTheNewestThreeUnreadableFilesAreKeptAside)
{
    std::vector<SettingsBytes> unreadable;
    for (int i = 0; i < 5; ++i) {
        // Four bytes are not a whole cipher block, so the load fails, and the last digit tells the
        // five files apart. Each load moves its file away, leaving the path free for the next
        // round.
        unreadable.push_back(SettingsBytes { 'b', 'a', 'd', static_cast<uint8_t>('0' + i) });
        WriteRaw(unreadable.back());
        PlayerSettings settings(File(), crypt);
        EXPECT_EQ(settings.volume, 7);
    }
    std::vector<fs::path> aside = KeptAside();
    // Directory order is unspecified. Sorting by name puts the oldest first, so the names have to
    // sort by age; "bad0" and "bad1" are gone and position 0 holds "bad2", hence the offset of 2.
    std::sort(aside.begin(), aside.end());
    ASSERT_EQ(aside.size(), 3u);
    for (size_t i = 0; i < aside.size(); ++i)
        EXPECT_EQ(eng::ReadFileBytes(aside[i]).Value(), unreadable[i + 2]) << aside[i];
}

TEST_F(BaseGameSettingsTest, SaveAnswersWhyTheSettingsCouldNotBeWritten)
{
    // An ordinary file stands where the settings folder should be, so the folder cannot be
    // created. Unlike missing permissions, this stops the superuser too.
    ASSERT_FALSE(eng::WriteFileText(folder.Path() / "blocker", "a file, not a folder").HasError());
    test_support::LogCapture log;
    PlayerSettings settings(
        std::make_unique<FileStreamStrategy>("gamesettings.bin", (folder.Path() / "blocker").string()), crypt);
    settings.volume = 2;
    const com::korvunworks::foundation::Error<> saved = settings.Save();
    ASSERT_TRUE(saved.HasError());
    EXPECT_NE(saved.ErrorText().find((folder.Path() / "blocker").string()), std::string::npos) << saved.ErrorText();
    EXPECT_EQ(log.CountContaining("Error", "Cannot save the game settings: "), 1);
    // The failed save must not clear its way by replacing the file that blocks it.
    EXPECT_EQ(eng::ReadFileText(folder.Path() / "blocker").Value(), "a file, not a folder");
}

} // namespace
} // namespace korvun::engine
