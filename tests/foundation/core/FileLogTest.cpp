/*
 * Runs the file logger against a temporary folder with a clock set by hand, then compares the
 * written file byte for byte. The fixture fixes the time zone, the time and the tick, since all
 * three show up in file names or line prefixes. Console output is captured as well: it receives
 * the opening line and the messages that could not be written to the file. A log that is still
 * open is flushed before its file is read. The last test reaches the logger through the services
 * provider and Log.
 */
#include "foundation/core/FileLog.h"

#include "eng/core/Console.h"
#include "foundation/core/FoundationServices.h"
#include "foundation/core/Log.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <thread>
#include <unistd.h>

namespace korvun::engine {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

/// A fresh persistent folder, local time pinned to UTC and a clock that stands at 2026-03-04 05:06:07 until
/// a test moves it.
class FileLogTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Local time is part of each line and of the file name. tzset() makes the C library read
        // the changed variable.
        setenv("TZ", "UTC", 1);
        tzset();
        // The tick is static and outlives a test, so it is reset before and after; otherwise its
        // value would leak into the prefixes of other tests.
        Log::tick = 0;
    }
    void TearDown() override { Log::tick = 0; }

    FileLog::TimeSource Clock()
    {
        // Captures the fixture and reads now at each call, so moving now also affects a log that
        // already exists.
        return [this] { return now; };
    }
    static std::string Read(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    std::string FirstLine() const
    {
        // The level is written "info" in lower case here, while lines from Info() say "Info".
        return "[05:06:07] [0000] info : Keeping the last 100 log files. Writing current log to: "
            + (folder / "logs" / "2026-03-04 05-06-07.txt").string() + "\n";
    }

    test_support::TempFolder temp { "vesko-filelog-tests" };
    // Initialised from temp, so it has to stay declared after it.
    fs::path folder = temp.Path();
    std::chrono::system_clock::time_point now
        = std::chrono::sys_days { std::chrono::year { 2026 } / 3 / 4 } + 5h + 6min + 7s;
    eng::ConsoleCapture console;
};

TEST_F(FileLogTest, OneFilePerRunNamedByTheStartTimeWithTheKeepingLineFirst)
{
    FileLog log(folder, Clock());
    EXPECT_EQ(log.dirPath(), (folder / "logs").string());
    // The time in the name uses dashes where the line prefix has colons.
    EXPECT_EQ(log.fileName(), (folder / "logs" / "2026-03-04 05-06-07.txt").string());
    ASSERT_TRUE(log.HasOpenFile());
    log.Flush();
    EXPECT_EQ(Read(log.fileName()), FirstLine());
    ASSERT_FALSE(console.Texts().empty());
    EXPECT_EQ(console.Texts()[0],
        "Keeping the last 100 log files. Writing current log to: "
            + (folder / "logs" / "2026-03-04 05-06-07.txt").string());
}

TEST_F(FileLogTest, LinesCarryTimeTurnIdentAndText)
{
    FileLog log(folder, Clock());
    // 05:06:07 plus 65 seconds gives the 05:07:12 expected below. The file name keeps the start
    // time.
    now += 65s;
    Log::tick = 7;
    log.Warning("Zone {0} lost", std::array<FormatArg, 1> { "Herat" });
    // The tick is padded to four digits but not cut: 7 becomes 0007, and 12345 stays whole.
    Log::tick = 12345;
    // With no arguments the text is not treated as a format, so {kept} is written as it stands
    // instead of being refused.
    log.Error("Braces {kept} without arguments", {});
    log.Flush();
    EXPECT_EQ(Read(log.fileName()),
        FirstLine()
            + "[05:07:12] [0007] Warning : Zone Herat lost\n[05:07:12] [12345] Error : Braces {kept} without "
              "arguments\n");
}

TEST_F(FileLogTest, RepeatsAreCountedWhateverTheLevel)
{
    FileLog log(folder, Clock());
    for (int i = 0; i < 4; ++i)
        log.Info("Same text", {});
    log.Warning("Same text", {}); // a repeat: only the formatted texts are compared
    // A different text ends the run of repeats and completes the count: three further Info calls
    // and the Warning make 4.
    log.Error("Other text", {});
    log.Flush();
    EXPECT_EQ(Read(log.fileName()),
        FirstLine()
            + "[05:06:07] [0000] Info : Same text\nLast message repeated 4 times\n"
              "[05:06:07] [0000] Error : Other text\n");
}

TEST_F(FileLogTest, ARunThatEndsDuringRepeatsLeavesTheCountOpen)
{
    // Lives outside the block because the file is read after the logger has been destroyed.
    std::string name;
    {
        FileLog log(folder, Clock());
        log.Info("Again", {});
        log.Info("Again", {});
        log.Info("Again", {});
        name = log.fileName();
    }
    // The words "Last message repeated " go out with the first repeat, while the number waits for
    // a different text. Destroying the log does not add it.
    EXPECT_EQ(Read(name), FirstLine() + "[05:06:07] [0000] Info : Again\nLast message repeated ");
}

TEST_F(FileLogTest, ATextThatCannotBeFormattedGoesToTheConsoleNotTheFile)
{
    FileLog log(folder, Clock());
    // Drops the opening line printed by the constructor, so that just the two lines of the failed
    // message remain.
    console.Clear();
    log.Info("Value {word}", std::array<FormatArg, 1> { 5 });
    log.Flush();
    EXPECT_EQ(Read(log.fileName()), FirstLine());
    std::vector<std::string> lines = console.Texts();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "Value {word}");
    // rfind with position 0 tests for a prefix; the wording of the exception after it is left
    // open.
    EXPECT_EQ(lines[1].rfind("Could not format string. Exception: ", 0), 0u);
}

TEST_F(FileLogTest, KeepsAtMostOneHundredFilesDeletingTheOldestFirst)
{
    fs::create_directories(folder / "logs");
    const auto base = fs::file_time_type::clock::now() - 10h;
    for (int i = 0; i < 120; ++i) {
        fs::path file = folder / "logs" / ("old-" + std::to_string(1000 + i) + ".txt");
        // The temporary stream is closed at the end of this statement. That must happen before the
        // time is set, because a later write would change it again.
        std::ofstream(file) << i;
        // Written times in reverse name order, so the test sees that age decides, not the name.
        fs::last_write_time(file, base + std::chrono::minutes(120 - i));
    }
    // Directories do not count towards the limit: if this one did, 99 files would remain instead
    // of 100.
    fs::create_directories(folder / "logs" / "a-folder-is-not-a-file");
    FileLog log(folder, Clock());
    log.Flush();
    int files = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder / "logs"))
        if (entry.is_regular_file()) ++files;
    // 120 old files and the new log make 121, so 21 have to go.
    EXPECT_EQ(files, 100);
    // The 21 oldest went: those written first are the highest numbers.
    EXPECT_TRUE(fs::exists(folder / "logs" / "old-1000.txt"));
    // The edge of the cut: file 1098 is the oldest kept and 1099 the newest deleted.
    EXPECT_TRUE(fs::exists(folder / "logs" / "old-1098.txt"));
    EXPECT_FALSE(fs::exists(folder / "logs" / "old-1099.txt"));
    EXPECT_FALSE(fs::exists(folder / "logs" / "old-1119.txt"));
    EXPECT_TRUE(fs::exists(log.fileName()));
}

TEST_F(FileLogTest, AFolderThatCannotBeMadeIsReportedAndEveryMessageThen)
{
    // An ordinary file stands where the folder should be, so no "logs" folder can be created below
    // it.
    std::ofstream(folder / "not-a-folder") << "x";
    FileLog log(folder / "not-a-folder", Clock());
    // The constructor does not throw. It reports the exception on the console and leaves a logger
    // without a file, whose messages then go to the console.
    EXPECT_FALSE(log.HasOpenFile());
    std::vector<eng::ConsoleMessage> setup = console.Messages();
    ASSERT_FALSE(setup.empty());
    EXPECT_EQ(setup.back().kind, eng::ConsoleMessageKind::Exception);
    console.Clear();
    log.Info("Lost line", {});
    std::vector<std::string> lines = console.Texts();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "Lost line");
    EXPECT_EQ(lines[1].rfind("Could not format string. Exception: ", 0), 0u);
}

TEST_F(FileLogTest, ExceptionsPrintedToTheConsoleAreCopiedIntoTheFile)
{
    FileLog log(folder, Clock());
    // An exception printed straight to the console reaches the file as an Error line with its type
    // and text.
    eng::Console::PrintException(std::runtime_error("boom"));
    eng::Console::PrintError("an error print is not copied");
    log.Flush();
    EXPECT_EQ(Read(log.fileName()), FirstLine() + "[05:06:07] [0000] Error : std::runtime_error: boom\n");
}

TEST_F(FileLogTest, LinesFromSeveralThreadsAllArriveWhole)
{
    FileLog log(folder, Clock());
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&log, t] {
            for (int i = 0; i < 100; ++i)
                log.Info("thread {0} line {1}", std::array<FormatArg, 2> { t, i });
        });
    // All writers must have finished before the flush, or late lines would be missing from the
    // file.
    for (std::thread& thread : threads)
        thread.join();
    log.Flush();
    std::istringstream lines(Read(log.fileName()));
    std::string line;
    std::set<std::string> seen;
    int count = 0;
    while (std::getline(lines, line)) {
        ++count;
        // Skips the opening line, which lacks this marker, and cuts off the prefix; 9 is the
        // length of the marker.
        if (count > 1) seen.insert(line.substr(line.find("] Info : ") + 9));
    }
    EXPECT_EQ(count, 401);
    // Together with 401 lines in total, 400 different texts show that nothing was lost, doubled or
    // mixed between threads.
    EXPECT_EQ(seen.size(), 400u);
    EXPECT_TRUE(seen.count("thread 3 line 99"));
}

// Provider whose one logger is a FileLog. The logger's owner is the returned vector, so the test
// gets a raw pointer through made in order to flush it and ask for its name.
class ServicesWithAFileLog : public com::korvunworks::foundation::FoundationServices {
public:
    explicit ServicesWithAFileLog(FileLog** made, fs::path folder, FileLog::TimeSource now)
        : FoundationServices(true)
        , m_made(made)
        , m_folder(std::move(folder))
        , m_now(std::move(now))
    {
    }
    std::vector<std::unique_ptr<ILog>> GetLoggers() override
    {
        std::vector<std::unique_ptr<ILog>> loggers;
        auto file_log = std::make_unique<FileLog>(m_folder, m_now);
        *m_made = file_log.get();
        loggers.push_back(std::move(file_log));
        return loggers;
    }

private:
    FileLog** m_made;
    fs::path m_folder;
    FileLog::TimeSource m_now;
};

TEST_F(FileLogTest, LogExceptionWritesTheExceptionLineThenTheConsoleCopy)
{
    using com::korvunworks::foundation::FoundationServices;
    FileLog* file_log = nullptr;
    // The earlier provider is kept so that it can be put back at the end.
    auto previous = FoundationServices::Replace(std::make_unique<ServicesWithAFileLog>(&file_log, folder, Clock()));
    // Makes Log ask the new provider for its loggers at the next message; file_log stays null
    // until then.
    Log::ForgetLoggers();
    Log::Exception(std::runtime_error("disk gone"), "Could not save: {0}", "disk gone");
    ASSERT_NE(file_log, nullptr);
    file_log->Flush();
    std::string name = file_log->fileName();
    // One call leaves two lines: the formatted message at level Exception, then the copy of the
    // exception printed to the console, at level Error.
    EXPECT_EQ(Read(name),
        FirstLine()
            + "[05:06:07] [0000] Exception : Could not save: disk gone\n"
              "[05:06:07] [0000] Error : std::runtime_error: disk gone\n");
    Log::ForgetLoggers();
    FoundationServices::Replace(std::move(previous));
}

} // namespace
} // namespace korvun::engine
