/*
 * Checks FileStreamStrategy against a real temporary folder: direct reads and writes, delete,
 * rename, and writes done in the background. HeldFile puts a gate in front of the disk write, so a
 * test can keep one write unfinished while it makes further requests. Those requests are
 * remembered as a single flag; once the write ends, a callback is queued with RoutineRunner and
 * runs on the main thread at an engine tick. The async tests therefore follow a fixed order:
 * request, Release, WaitForBackgroundWrite, then look at the file.
 */
#include "foundation/core/RoutineRunner.h"
#include "foundation/data/FileStreamStrategy.h"
#include "tests/support/FixedStepBackend.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PersistentTempFolder.h"

#include "eng/core/Engine.h"
#include "eng/io/Files.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <string>

namespace korvun::engine {
namespace {

using com::korvunworks::foundation::Error;

// Reads around FileStreamStrategy, so a check of the disk does not depend on the class being
// tested. A failed read gives a marker text that differs from the expected contents and shows up
// in the failure message.
std::string ReadText(const std::filesystem::path& path)
{
    const eng::IoValue<std::string> text = eng::ReadFileText(path);
    return text.HasError() ? "<unreadable>" : text.Value();
}

/// A file whose disk writes wait until the test lets them through, and can be made to fail.
class HeldFile : public FileStreamStrategy {
public:
    HeldFile(std::string name, std::string folder)
        : FileStreamStrategy(std::move(name), std::move(folder))
        , m_release(m_gate.get_future().share())
    {
        // The function captures this and uses the gate, the counter and the failure flag, so the
        // object has to stay in place and outlive the writes it started.
        m_disk_write = [this](const std::filesystem::path& path, std::span<const uint8_t> bytes) {
            // Counted before the wait, so a write still held at the gate is included.
            ++writes_started;
            // The shared future stays ready once set, so one Release lets this write and all later
            // ones through.
            m_release.wait();
            // Read after the gate opens and before the disk is touched: a simulated failure cannot
            // alter the existing file.
            if (fail_writes) return eng::IoResult::Failure("device not ready");
            return eng::WriteFileBytesAtomic(path, bytes);
        };
    }
    // The gate opens first, since waiting for a held write would otherwise never end. The wait
    // belongs in this destructor because the members the write uses are gone by the time the base
    // destructor runs.
    ~HeldFile() override
    {
        Release();
        WaitForBackgroundWrite();
    }
    void Release()
    {
        // A promise accepts its value once and throws on a second attempt. The exchange lets a
        // test call Release and the destructor call it again.
        if (!m_released.exchange(true)) m_gate.set_value();
    }

    // Atomic because the test's thread and the background write both touch these.
    std::atomic<int> writes_started { 0 };
    std::atomic<bool> fail_writes { false };

private:
    // Declared before m_release, which takes its future from this promise during construction;
    // members are initialised in declaration order.
    std::promise<void> m_gate;
    std::shared_future<void> m_release;
    std::atomic<bool> m_released { false };
};

class FileStrategyTest : public ::testing::Test {
protected:
    /// Re-runs a test queued for the main thread refer to that test's locals: never leave them behind.
    void TearDown() override { RoutineRunner::AbortAll(); }

    std::string Folder() const { return folder.Path().string(); }

    test_support::LogCapture log;
    test_support::PersistentTempFolder folder { "vesko-fdata" };
};

TEST_F(FileStrategyTest, WriteCreatesTheFolderAndReadGivesTheBytesBack)
{
    FileStreamStrategy file("settings.bin", (folder.Path() / "new" / "folder").string());
    EXPECT_FALSE(file.Exists());
    const Error<> written = file.Write("gamesettings ✓");
    EXPECT_TRUE(written.IsSameResult(Error<>::none()));
    EXPECT_TRUE(file.Exists());
    EXPECT_EQ(file.FullPath(), (folder.Path() / "new" / "folder" / "settings.bin").string());
    EXPECT_EQ(file.ReadAllAsString(), "gamesettings ✓");
    // The 0 and 255 show that bytes are stored as they are and that a zero does not end the data.
    const std::vector<uint8_t> bytes = { 0, 1, 2, 255 };
    EXPECT_FALSE(file.Write(bytes).HasError());
    EXPECT_EQ(file.ReadAll(), bytes);
}

TEST_F(FileStrategyTest, ReadingAMissingFileLogsAndAnswersAbsent)
{
    FileStreamStrategy file("missing.bin", Folder());
    EXPECT_EQ(file.ReadAll(), std::nullopt);
    EXPECT_EQ(file.ReadAllAsString(), std::nullopt);
    // Two, because each of the two read calls logs its own line.
    EXPECT_EQ(log.CountContaining("Exception", "Unable to read file " + file.FullPath() + ", exception "), 2);
}

TEST_F(FileStrategyTest, AnEmptyTextIsRefusedAndNeverWipesTheFile)
{
    FileStreamStrategy file("keep.txt", Folder());
    ASSERT_FALSE(file.Write("precious").HasError());
    // The refusal is answered as no error, so a caller cannot see it in the return value; the log
    // line is the visible sign.
    EXPECT_TRUE(file.Write(std::string_view {}).IsSameResult(Error<>::none()));
    file.WriteAsync(std::string_view {}, [] {});
    EXPECT_EQ(log.CountContaining("Error", "Attempted to write empty string to file keep.txt"), 2);
    EXPECT_EQ(file.ReadAllAsString(), "precious");
}

TEST_F(FileStrategyTest, AFailedWriteAnswersItsErrorAndLeavesThePreviousFileIntact)
{
    HeldFile file("save.dat", Folder());
    // Write answers with the outcome of the disk write, so with the gate shut the call would not
    // return.
    file.Release();
    ASSERT_FALSE(file.Write("turn 10").HasError());
    file.fail_writes = true;
    const Error<> failed = file.Write("turn 11");
    ASSERT_TRUE(failed.HasError());
    EXPECT_EQ(*failed.error(), "device not ready");
    EXPECT_EQ(ReadText(folder.Path() / "save.dat"), "turn 10");
}

// The name is already taken by a folder, which must neither be replaced nor removed by the failed
// write.
TEST_F(FileStrategyTest, AWriteOverAFolderFailsWithAnError)
{
    ASSERT_FALSE(eng::CreateFolders(folder.Path() / "occupied").HasError());
    FileStreamStrategy file("occupied", Folder());
    EXPECT_TRUE(file.Write("data").HasError());
    EXPECT_TRUE(eng::FolderExists(folder.Path() / "occupied"));
}

TEST_F(FileStrategyTest, DeleteRemovesAnExistingFileAndIgnoresAMissingOne)
{
    FileStreamStrategy file("old.save", Folder());
    file.Delete();
    // Nothing was there to delete, and that leaves no trace in the log at any level.
    EXPECT_TRUE(log.Lines().empty());
    ASSERT_FALSE(file.Write("x").HasError());
    file.Delete();
    EXPECT_FALSE(file.Exists());
    EXPECT_TRUE(log.At("Exception").empty());
}

TEST_F(FileStrategyTest, RenameKeepsTheFolderOrMovesAndTheHandleFollows)
{
    FileStreamStrategy file("a.save", Folder());
    ASSERT_FALSE(file.Write("content").HasError());
    // An empty folder argument means the current folder is kept.
    file.Rename("b.save", "");
    EXPECT_EQ(file.filename(), "b.save");
    EXPECT_EQ(file.directory(), Folder());
    EXPECT_EQ(ReadText(folder.Path() / "b.save"), "content");
    EXPECT_FALSE(eng::FileExists(folder.Path() / "a.save"));

    const std::string archive = (folder.Path() / "archive").string();
    ASSERT_FALSE(eng::CreateFolders(archive).HasError());
    file.Rename("c.save", archive);
    EXPECT_EQ(file.filename(), "c.save");
    EXPECT_EQ(file.directory(), archive);
    EXPECT_EQ(file.ReadAllAsString(), "content");
    EXPECT_TRUE(log.At("Error").empty());
}

TEST_F(FileStrategyTest, RenameRefusesAnEmptyNameAndReportsAMissingFile)
{
    FileStreamStrategy file("ghost.save", Folder());
    file.Rename("", "");
    EXPECT_TRUE(log.Contains("Error", "Unable to rename ghost.save, toFilename is null or empty!"));
    file.Rename("other.save", (folder.Path() / "elsewhere").string());
    EXPECT_TRUE(log.Contains("Error", "Attempted to rename file which does not exist! (ghost.save)"));
    EXPECT_TRUE(log.Contains("Exception", "line 313"));
    // Both refused calls must leave the name and the folder as they were, or the object would
    // point at a file that does not exist.
    EXPECT_EQ(file.filename(), "ghost.save");
    EXPECT_EQ(file.directory(), Folder());
}

TEST_F(FileStrategyTest, AnAbsoluteFileNameIsWarnedAbout)
{
    FileStreamStrategy file("/etc/gamesettings.bin", Folder());
    // The warning comes from the constructor, as nothing else has been called yet.
    EXPECT_TRUE(log.Contains(
        "Warning", "Loading game settings from absolute path: '/etc/gamesettings.bin'. This is very probably wrong."));
    // An absolute name replaces the folder instead of being appended to it, as joining
    // std::filesystem paths does.
    EXPECT_EQ(file.FullPath(), "/etc/gamesettings.bin");
}

TEST_F(FileStrategyTest, BackgroundWritesRunOneAtATimeAndRememberOneRequestMade)
{
    HeldFile file("gamesettings.bin", Folder());
    int reruns = 0;
    file.WriteAsync("first", [&] { ++reruns; });
    // Certain and not a matter of timing: the write is held at the gate until Release.
    EXPECT_TRUE(file.isWriting());
    file.WriteAsync("second", [&] { ++reruns; });
    file.WriteAsync("third", [&] { ++reruns; });
    // Two requests arrived during the write, but they share one flag. Their texts are not kept,
    // which is why "second" and "third" do not reach the disk.
    EXPECT_TRUE(file.writeAgain());
    EXPECT_EQ(
        log.CountContaining("Info", "Cannot save now. An other saving process is running. Enqueuing save event."), 2);

    file.Release();
    file.WaitForBackgroundWrite();
    EXPECT_FALSE(file.isWriting());
    EXPECT_FALSE(file.writeAgain());
    EXPECT_EQ(file.writes_started, 1);
    EXPECT_EQ(ReadText(folder.Path() / "gamesettings.bin"), "first");

    // Idle again: the next request writes at once.
    file.WriteAsync("fourth", [] {});
    file.WaitForBackgroundWrite();
    EXPECT_EQ(ReadText(folder.Path() / "gamesettings.bin"), "fourth");
    EXPECT_EQ(reruns, 0); // re-runs go through the main thread's queue, never the worker
    // At least one, as the queue is shared and may hold other jobs. This one is not run here
    // because there is no tick, and TearDown drops it since it refers to the local reruns.
    EXPECT_GE(RoutineRunner::QueuedJobCount(), 1u);
}

TEST_F(FileStrategyTest, ARequestMadeDuringAWriteReRunsItsCallbackOnceOnTheMainThread)
{
    test_support::FixedStepBackend backend;
    eng::Engine engine(backend);
    RoutineRunner::Start([] {}); // brings the runner into being
    engine.Tick();

    HeldFile file("gamesettings.bin", Folder());
    std::string state = "volume 3";
    int reruns = 0;
    // Has to be a std::function with a name of its own, because the callback passes itself on to
    // the next request. The counter rises when the callback runs, not on the direct requests
    // below.
    std::function<void()> save = [&] {
        ++reruns;
        file.WriteAsync(std::string_view(state), save);
    };
    file.WriteAsync(std::string_view(state), save);
    // The text is changed while the first write is held, yet "volume 3" is expected on disk.
    // WriteAsync must thus have its own copy of the bytes before it returns.
    state = "volume 5";
    file.WriteAsync(std::string_view(state), save);
    state = "volume 7";
    file.WriteAsync(std::string_view(state), save);
    const size_t queued_before = RoutineRunner::QueuedJobCount();
    file.Release();
    file.WaitForBackgroundWrite();
    // Two requests came in during the write, and one job is queued for both.
    EXPECT_EQ(RoutineRunner::QueuedJobCount(), queued_before + 1);
    EXPECT_EQ(reruns, 0);
    EXPECT_EQ(ReadText(folder.Path() / "gamesettings.bin"), "volume 3");

    engine.Tick(); // the main thread drains its queue: the owner writes its latest state
    EXPECT_EQ(reruns, 1);
    file.WaitForBackgroundWrite();
    // The callback reads the state when it runs, so the newest text is written and "volume 5" is
    // skipped altogether.
    EXPECT_EQ(ReadText(folder.Path() / "gamesettings.bin"), "volume 7");
    EXPECT_EQ(file.writes_started, 2);
    engine.Tick();
    // No request came in during the second write, so it queues no further run and the cycle ends.
    EXPECT_EQ(reruns, 1);
}

TEST_F(FileStrategyTest, AFailedBackgroundWriteIsLoggedAndLeavesThePreviousFile)
{
    HeldFile file("gamesettings.bin", Folder());
    file.Release();
    ASSERT_FALSE(file.Write("good").HasError());
    file.fail_writes = true;
    file.WriteAsync("bad", [] {});
    file.WaitForBackgroundWrite();
    // A background write has no caller waiting for an answer, so its failure is reported through
    // the log.
    EXPECT_EQ(log.CountContaining("Error", "Unable to write data to '" + file.FullPath() + "'. Exception: '"), 1);
    EXPECT_TRUE(log.Contains("Exception", "line 387"));
    EXPECT_EQ(ReadText(folder.Path() / "gamesettings.bin"), "good");
    // A failure must clear the writing state as well; if it did not, every later request would be
    // put off and none written.
    EXPECT_FALSE(file.isWriting());
}

} // namespace
} // namespace korvun::engine
