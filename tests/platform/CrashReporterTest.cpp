// The crash reporter as a crash meets it: the report a fault leaves in the folder, read back by the reader the
// game and the service share, and the reports that reader refuses.

#include "platform/CrashReporter.h"
#include "platform/CrashReport.h"

#include "eng/io/Files.h"
#include "tests/support/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using platform::CrashReport;
using platform::CrashReporter;
using ::testing::HasSubstr;

// A report with the awkward cases for a round trip: a key without a value, and a log line with
// quotes and a backslash that rendering has to escape.
CrashReport Sample()
{
    CrashReport report;
    report.build = "1.4.2 (build 512)";
    report.fault = "SIGSEGV";
    report.keys
        = { { "app_version", "1.4.2" }, { "level_ident", "floodplains" }, { "official_scenario", std::nullopt } };
    report.log = { "[0040] Info: Saved the game", "[0041] Warning: a zone \"Kunar\" has no road \\ none" };
    return report;
}

TEST(CrashReportTest, AReportReadsBackEqualAndADamagedOneIsRefusedWithItsReason)
{
    const CrashReport sample = Sample();
    const eng::IoValue<CrashReport> back = CrashReport::Read(sample.Render());
    ASSERT_FALSE(back.HasError()) << back.ErrorText();
    EXPECT_EQ(back.Value().build, sample.build);
    EXPECT_EQ(back.Value().fault, sample.fault);
    EXPECT_EQ(back.Value().keys, sample.keys);
    EXPECT_EQ(back.Value().log, sample.log);

    const std::string good = sample.Render();
    // Damages the rendered report at one spot. The text to replace must occur exactly as rendered,
    // without spaces around the colons; if it is not found, replace throws std::out_of_range and
    // the test fails there.
    const auto replaced = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    // One line above the limit of 50.
    CrashReport longLog = sample;
    longLog.log.assign(CrashReport::kLogLinesKept + 1, "a line");
    CrashReport manyKeys = sample;
    // Twenty keys, key_a to key_t, join the three of the sample: 23 against a limit of 16.
    for (int key = 0; key < 20; ++key)
        manyKeys.keys.emplace_back("key_" + std::string(1, static_cast<char>('a' + key)), "value");
    CrashReport huge = sample;
    // The line count stays at the limit of 50, but 50 lines of 2000 characters make 100000, above
    // the 65536 a report may hold. The refusal must therefore name the size.
    huge.log.assign(CrashReport::kLogLinesKept, std::string(2000, 'x'));
    const struct {
        std::string damage;
        std::string text;
        std::string reason;
    } cases[] = {
        { "cut short", good.substr(0, good.size() / 2), "not a JSON object" },
        { "not JSON", "a report of a crash", "not a JSON object" },
        { "a list", "[1, 2]", "not a JSON object" },
        { "a later format", replaced("\"format\":1", "\"format\":2"), "format is not 1" },
        { "no build", replaced("\"build\":\"1.4.2 (build 512)\",", ""), "build must be a line of text" },
        { "an empty fault", replaced("\"fault\":\"SIGSEGV\"", "\"fault\":\"\""), "fault must be a line of text" },
        { "a fault over lines", replaced("\"fault\":\"SIGSEGV\"", "\"fault\":\"SIG\\nSEGV\""),
            "fault must be a line of text" },
        { "a field of its own", replaced("\"format\":1", "\"format\":1,\"password\":\"x\""),
            "field 'password' it should not" },
        { "a key in capitals", replaced("\"level_ident\"", "\"Level\""), "named in small letters" },
        { "a key of a number", replaced("\"floodplains\"", "12"), "key 'level_ident' is neither" },
        { "too many keys", manyKeys.Render(), "at most 16" },
        { "too many lines", longLog.Render(), "at most 50 lines" },
        { "a line of a number", replaced("\"[0040] Info: Saved the game\"", "40"), "log lines must be lines" },
        { "too large", huge.Render(), "more than the 65536 a report may hold" },
    };
    // The reason is compared as well as the refusal, so a report turned down by the wrong check
    // still fails its case.
    for (const auto& c : cases) {
        const eng::IoValue<CrashReport> read = CrashReport::Read(c.text);
        ASSERT_TRUE(read.HasError()) << c.damage;
        EXPECT_THAT(read.ErrorText(), HasSubstr(c.reason)) << c.damage;
    }
}

TEST(CrashReportTest, ALogLineIsCutOnAWholeCharacterAndLosesItsControlCharacters)
{
    // The tab stays, while the control character and the carriage return each become a space. The
    // literal is split after the escape because a hex escape takes as many hex digits as follow,
    // and the a of "and" is one.
    EXPECT_EQ(CrashReport::CleanLine("a\ttab\x01"
                                     "and\rreturn"),
        "a\ttab and return");
    // "é" is two bytes: a cut between them goes back before it.
    const std::string line = std::string(CrashReport::kLargestLogLine - 1, 'x') + "\xc3\xa9 and more";
    // The character's first byte would still fit and its second would not, so the result ends one
    // byte short of the limit.
    EXPECT_EQ(CrashReport::CleanLine(line), std::string(CrashReport::kLargestLogLine - 1, 'x'));
    // A line that has been cut and cleaned must pass the reader's own checks, or a long log line
    // could make a whole report unreadable.
    EXPECT_FALSE(CrashReport::Read(CrashReport { "b", "f", {}, { CrashReport::CleanLine(line) } }.Render()).HasError());
}

// Holds one way to crash, the signal that must end the process and the fault text its report must
// carry. Signal and text are separate because an uncaught exception ends in SIGABRT but is
// reported by its message.
struct FaultCase {
    const char* name;
    std::function<void()> fall;
    int signal;
    std::string fault;
};

TEST(CrashReporterTest, AFaultLeavesItsReportWithTheKeysTheLogsLastLinesAndTheBuild)
{
    // An exception leaving a thread's function calls std::terminate, which aborts by default, so
    // the first and the last case end in the same signal and differ in the fault text.
    const std::vector<FaultCase> cases {
        { "a fault thrown on a thread and never caught",
            [] { std::thread([] { throw std::runtime_error("the zone sheet ran out"); }).join(); }, SIGABRT,
            "uncaught fault: the zone sheet ran out" },
        { "a bad memory access", [] { std::raise(SIGSEGV); }, SIGSEGV, "SIGSEGV" },
        { "an abort", [] { std::abort(); }, SIGABRT, "SIGABRT" },
    };
    for (const FaultCase& c : cases) {
        // A folder of its own for each case, so a report left by an earlier case cannot stand in
        // for one that was not written.
        test_support::TempFolder folder { "vesko-crash-report" };
        const std::string home = folder.Path().string() + "/home/mara";
        // The block runs in a child process, so the changed HOME, the armed handlers and the crash
        // do not reach the test itself; the report file is what comes back. The child must die by
        // the signal, so the reporter may not swallow the fault or exit normally after writing.
        EXPECT_EXIT(
            {
                ::setenv("HOME", home.c_str(), 1);
                auto reporter = std::make_shared<CrashReporter>();
                CrashReporter::InstallShared(reporter);
                reporter->SetUserMetadata("level_ident", "floodplains");
                reporter->SetUserMetadata("official_scenario", std::nullopt);
                reporter->Arm(folder.Path(), "1.4.2 (build 512)");
                for (int line = 0; line < 60; ++line)
                    reporter->KeepLogLine("[" + std::to_string(line) + "] Info: read " + home + "/saves/quick.sav");
                c.fall();
            },
            ::testing::KilledBySignal(c.signal), "")
            << c.name;
        // Back in the parent process, the report is read from the folder both processes share.
        const eng::IoValue<std::string> text = eng::ReadFileText(CrashReport::FileIn(folder.Path()));
        ASSERT_FALSE(text.HasError()) << c.name << ": " << text.ErrorText();
        const eng::IoValue<CrashReport> report = CrashReport::Read(text.Value());
        ASSERT_FALSE(report.HasError()) << c.name << ": " << report.ErrorText();
        EXPECT_EQ(report.Value().fault, c.fault) << c.name;
        EXPECT_EQ(report.Value().build, "1.4.2 (build 512)") << c.name;
        const CrashReport::Keys keys { { "level_ident", "floodplains" }, { "official_scenario", std::nullopt } };
        EXPECT_EQ(report.Value().keys, keys) << c.name;
        // Of the 60 lines numbered 0 to 59 the last 50 are kept, so the first one left is number
        // 10. The home folder in each line has become a tilde.
        ASSERT_EQ(report.Value().log.size(), CrashReport::kLogLinesKept) << c.name;
        EXPECT_EQ(report.Value().log.front(), "[10] Info: read ~/saves/quick.sav") << c.name;
        EXPECT_EQ(report.Value().log.back(), "[59] Info: read ~/saves/quick.sav") << c.name;
        // Searches the whole rendered text, so the user's folder name may not slip through in the
        // keys or the fault either.
        EXPECT_THAT(text.Value(), ::testing::Not(HasSubstr("mara"))) << c.name;
    }
}

TEST(CrashReporterTest, AnUnarmedReporterWritesNothingAndADisarmedOneLeavesTheFaultToTheSystem)
{
    test_support::TempFolder folder { "vesko-crash-unarmed" };
    // The system's own ending for the fault before arming, whatever handler a sanitizer may have put there.
    struct sigaction systemEnding { };
    systemEnding.sa_handler = SIG_DFL;
    sigemptyset(&systemEnding.sa_mask);
    struct sigaction before { };
    // Sets the default action and keeps the previous one for the end of the test. With another
    // handler in place, the raise below might not end in death by SIGSEGV.
    ASSERT_EQ(sigaction(SIGSEGV, &systemEnding, &before), 0);
    CrashReporter reporter;
    // Without a folder from Arm there is nowhere to write, and the call has to say so by returning
    // false.
    EXPECT_FALSE(reporter.WriteReport("SIGSEGV"));
    reporter.Arm(folder.Path(), "b");
    reporter.Disarm();
    EXPECT_FALSE(reporter.WriteReport("SIGSEGV"));
    EXPECT_EXIT(std::raise(SIGSEGV), ::testing::KilledBySignal(SIGSEGV), "");
    // Checked after the crash in the child as well, so it also shows that a disarmed reporter left
    // no file when the fault came.
    EXPECT_FALSE(std::filesystem::exists(CrashReport::FileIn(folder.Path())));
    // Signal actions belong to the whole process, so the earlier one is put back for the tests
    // that follow.
    sigaction(SIGSEGV, &before, nullptr);
}

/// A handler of the program's own, which the reporter must give back.
void TheProgramsOwnFloatingPointHandler(int) { }

TEST(CrashReporterTest, DisarmingGivesBackTheHandlersTheProgramHadBeforeArmingEvenWhenArmedTwice)
{
    test_support::TempFolder folder { "vesko-crash-handlers" };
    struct sigaction own { };
    own.sa_handler = &TheProgramsOwnFloatingPointHandler;
    sigemptyset(&own.sa_mask);
    struct sigaction before { };
    ASSERT_EQ(sigaction(SIGFPE, &own, &before), 0);
    struct sigaction segvBefore { };
    // With a null new action the call just reads the current one, so SIGSEGV is left as it was.
    ASSERT_EQ(sigaction(SIGSEGV, nullptr, &segvBefore), 0);
    {
        // The block destroys both reporters before the handlers are examined, so the checks also
        // cover what their destructors do.
        CrashReporter first;
        CrashReporter second;
        first.Arm(folder.Path(), "b");
        second.Arm(folder.Path(), "b");
        // Arming the second reporter takes over from the first. Disarming it must then lead back
        // to the handlers from before the first Arm, not to those the first one installed.
        EXPECT_FALSE(first.IsArmed());
        second.Disarm();
    }
    struct sigaction after { };
    // One call does two things: it reads the handler now in place for the check and restores the
    // one from before the test.
    ASSERT_EQ(sigaction(SIGFPE, &before, &after), 0);
    EXPECT_EQ(after.sa_handler, &TheProgramsOwnFloatingPointHandler);
    struct sigaction segv { };
    ASSERT_EQ(sigaction(SIGSEGV, nullptr, &segv), 0);
    // SIGFPE and SIGSEGV had different handlers before, so giving one signal's handler to the
    // other would show here or above.
    EXPECT_EQ(segv.sa_handler, segvBefore.sa_handler) << "each signal's handler is its own again";
}

} // namespace
