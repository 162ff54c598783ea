#include "foundation/core/Log.h"

#include "eng/core/Console.h"
#include "foundation/core/FoundationServices.h"
#include "foundation/core/ILog.h"
#include "tests/support/ScopedFoundationServices.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace korvun::engine {
namespace {

using com::korvunworks::foundation::FoundationServices;

/// The base provider's logger list (one console logger), asked afresh, with the console captured.
class LogFront : public testing::Test {
protected:
    void SetUp() override { Log::tick = 0; }
    void TearDown() override { Log::tick = 0; }
    std::vector<std::string> Lines() const { return console.Texts(); }

    eng::ConsoleCapture console;
    test_support::ScopedFoundationServices m_services { nullptr };
};

TEST_F(LogFront, AMessageWithoutArgumentsIsPrintedAsWritten)
{
    Log::Info("Value {word} kept");
    EXPECT_EQ(Lines(), (std::vector<std::string> { "[0000] Info: Value {word} kept" }));
}

TEST_F(LogFront, AMessageThatCannotBeFormattedIsPrintedRawWithTheReason)
{
    Log::Info("Value {word} kept", 5);
    std::vector<std::string> lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "Value {word} kept");
    EXPECT_EQ(lines[1].rfind("Could not format string. Exception: ", 0), 0u) << lines[1];
    EXPECT_GT(lines[1].size(), std::string("Could not format string. Exception: ").size());
}

TEST_F(LogFront, EachLevelNamesItselfAndShowsTheTurn)
{
    Log::tick = 7;
    Log::Warning("Zone {0} lost", "Herat");
    Log::Error("{0:F2} left", 1.5);
    Log::Debug("d");
    Log::Editor("e");
    Log::Brisel("b");
    Log::tick = 12345;
    Log::Info(42); // one object: "{0}"
    Log::tick = 0;
    Log::Info("start");
    Log::tick = -3;
    Log::Info("before");
    EXPECT_EQ(Lines(),
        (std::vector<std::string> { "[0007] Warning: Zone Herat lost", "[0007] Error: 1.50 left", "[0007] Debug: d",
            "[0007] Editor: e", "[0007] Brisel: b", "[12345] Info: 42", "[0000] Info: start",
            "[-0003] Info: before" }));
}

TEST_F(LogFront, BriselOfAnObjectGoesOutAsAWarning)
{
    Log::Brisel(3.5);
    EXPECT_EQ(Lines(), (std::vector<std::string> { "[0000] Warning: 3.5" }));
}

TEST_F(LogFront, OnceKeysOnTheFormatTextAndKeepsTheFirstFormatting)
{
    Log::Once("Missing sprite {0}", "tank");
    Log::Once("Missing sprite {0}", "jeep");
    Log::Once("Other");
    EXPECT_EQ(Lines(), (std::vector<std::string> { "[0000] Once: Missing sprite tank", "[0000] Once: Other" }));
}

TEST_F(LogFront, MultiplayerAndVerbosePrintNothingByDefault)
{
    Log::Multiplayer("lobby {0}", 1);
    Log::Multiplayer(5);
    Log::Verbose("chatty {0}", 1);
    EXPECT_TRUE(Lines().empty());
}

TEST_F(LogFront, ExceptionLogsTheMessageThenPrintsTheException)
{
    Log::Exception(std::runtime_error("disk gone"), "Could not save: {0}", "disk gone");
    std::vector<eng::ConsoleMessage> messages = console.Messages();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].text, "[0000] Exception: Could not save: disk gone");
    EXPECT_EQ(messages[1].kind, eng::ConsoleMessageKind::Exception);
    EXPECT_EQ(messages[1].text, "std::runtime_error: disk gone");
}

TEST_F(LogFront, ExceptionFromAMessageAloneCarriesItAsADiagnosticException)
{
    Log::Exception("Bad state {0}");
    std::vector<eng::ConsoleMessage> messages = console.Messages();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].text, "[0000] Exception: Bad state {0}");
    EXPECT_EQ(messages[1].text, "korvun::engine::Log::DiagnosticException: Bad state {0}");
}

class ServicesWithTwoConsoleLoggers : public FoundationServices {
public:
    ServicesWithTwoConsoleLoggers()
        : FoundationServices(true)
    {
    }
    std::vector<std::unique_ptr<ILog>> GetLoggers() override
    {
        ++asked;
        std::vector<std::unique_ptr<ILog>> loggers;
        loggers.push_back(std::make_unique<ConsoleLog>(true));
        loggers.push_back(std::make_unique<EngineConsoleErrorLog>());
        return loggers;
    }
    static inline int asked = 0;
};

TEST_F(LogFront, TheFirstMessageFixesTheLoggerList)
{
    Log::Info("early");
    FoundationServices::SetupOnce<ServicesWithTwoConsoleLoggers>();
    Log::Verbose("still the base list");
    EXPECT_EQ(Lines(), (std::vector<std::string> { "[0000] Info: early" }));
}

TEST_F(LogFront, EveryLoggerOfTheListGetsEachMessageInListOrder)
{
    ServicesWithTwoConsoleLoggers::asked = 0;
    FoundationServices::SetupOnce<ServicesWithTwoConsoleLoggers>();
    Log::Verbose("v");
    Log::Warning("w");
    Log::Info("i");
    std::vector<eng::ConsoleMessage> messages = console.Messages();
    ASSERT_EQ(messages.size(), 4u);
    EXPECT_EQ(messages[0].text, "[0000] Verbose: v");
    EXPECT_EQ(messages[1].text, "[0000] Warning: w");
    EXPECT_EQ(messages[1].kind, eng::ConsoleMessageKind::Info);
    EXPECT_EQ(messages[2].text, "[0000] Warning: w");
    EXPECT_EQ(messages[2].kind, eng::ConsoleMessageKind::Error); // the error logger's copy
    EXPECT_EQ(messages[3].text, "[0000] Info: i"); // the error logger drops Info
    EXPECT_EQ(ServicesWithTwoConsoleLoggers::asked, 1);
}

TEST_F(LogFront, EveryLoggerOfTheListPrintsTheSameTextOfAMessageWithArguments)
{
    struct Case {
        const char* what;
        std::function<void()> send;
        std::vector<std::string> lines; ///< each logger's, in list order; empty: the reason follows
    };
    const Case cases[] = {
        { "formatted", [] { Log::Warning("Zone {0} held by {1}", "Herat", 3); },
            { "[0000] Warning: Zone Herat held by 3", "[0000] Warning: Zone Herat held by 3" } },
        { "braces in an argument stay as they are", [] { Log::Warning("Named {0}", "{1} {word}"); },
            { "[0000] Warning: Named {1} {word}", "[0000] Warning: Named {1} {word}" } },
        { "unformattable: each logger prints it raw with the reason", [] { Log::Warning("Value {word} kept", 5); },
            { "Value {word} kept", "", "Value {word} kept", "" } },
    };
    FoundationServices::SetupOnce<ServicesWithTwoConsoleLoggers>();
    for (const Case& c : cases) {
        console.Clear();
        c.send();
        const std::vector<std::string> lines = Lines();
        ASSERT_EQ(lines.size(), c.lines.size()) << c.what;
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (c.lines[i].empty())
                EXPECT_EQ(lines[i].rfind("Could not format string. Exception: ", 0), 0u) << c.what << ": " << lines[i];
            else
                EXPECT_EQ(lines[i], c.lines[i]) << c.what;
    }
    console.Clear();
    Log::Once("Once {0}", 1);
    Log::Once("Once {0}", 2);
    EXPECT_EQ(Lines(), (std::vector<std::string> { "[0000] Once: Once 1" })); // the error logger prints no "once" lines
}

/// An argument that counts how often it is turned into text.
struct CountedText {
    std::string ToString() const
    {
        ++made;
        return "Herat";
    }
    static inline int made = 0;
};

class ServicesWithTheErrorConsoleOnly : public FoundationServices {
public:
    ServicesWithTheErrorConsoleOnly()
        : FoundationServices(true)
    {
    }
    std::vector<std::unique_ptr<ILog>> GetLoggers() override
    {
        std::vector<std::unique_ptr<ILog>> loggers;
        loggers.push_back(std::make_unique<EngineConsoleErrorLog>());
        return loggers;
    }
};

// Every message used to make its arguments (copying texts, running ToString) before each logger dropped the
// levels it does not write, so a busy turn paid for thousands of lines nobody saw.
TEST_F(LogFront, ALevelNoLoggerTakesNeverMakesItsArguments)
{
    CountedText::made = 0;
    Log::Verbose("chatty {0}", CountedText {}); // the base list's console logger writes no verbose lines
    EXPECT_EQ(CountedText::made, 0);
    Log::Info("Zone {0} held", CountedText {});
    EXPECT_EQ(CountedText::made, 1);
    EXPECT_EQ(Lines(), (std::vector<std::string> { "[0000] Info: Zone Herat held" }));
}

TEST_F(LogFront, TheLevelsLoggedAreThoseSomeLoggerOfTheListTakes)
{
    struct Case {
        Log::Level level;
        bool base; ///< The base list: the console without verbose lines.
        bool errorsOnly; ///< The engine console's error print alone.
    };
    const Case cases[] = {
        { Log::Level::Once, true, false },
        { Log::Level::Brisel, true, false },
        { Log::Level::Verbose, false, false },
        { Log::Level::Info, true, false },
        { Log::Level::Warning, true, true },
        { Log::Level::Editor, true, false },
        { Log::Level::Error, true, true },
        { Log::Level::Debug, true, false },
    };
    for (const Case& c : cases)
        EXPECT_EQ(Log::IsLogged(c.level), c.base) << static_cast<int>(c.level);
    const test_support::ScopedFoundationServices errors_only { std::make_unique<ServicesWithTheErrorConsoleOnly>() };
    for (const Case& c : cases)
        EXPECT_EQ(Log::IsLogged(c.level), c.errorsOnly) << static_cast<int>(c.level);
    CountedText::made = 0;
    Log::Info("Zone {0} held", CountedText {});
    Log::Error("Zone {0} lost", CountedText {});
    EXPECT_EQ(CountedText::made, 1);
    EXPECT_EQ(Lines(), (std::vector<std::string> { "[0000] Error: Zone Herat lost" }));
}

TEST_F(LogFront, ALoggerThatFailsDoesNotReachTheCaller)
{
    eng::Console::Sink previous
        = eng::Console::SetSink([](const eng::ConsoleMessage&) { throw std::runtime_error("console gone"); });
    EXPECT_NO_THROW(Log::Info("lost {0}", 1));
    EXPECT_NO_THROW(Log::Exception("lost too"));
    eng::Console::SetSink(std::move(previous));
    Log::Info("back");
    EXPECT_EQ(Lines(), (std::vector<std::string> { "[0000] Info: back" }));
}

TEST(StringLogAccepter, WritesOneLinePerValue)
{
    Log::StringLogAccepter accepter;
    FormatArg zone { "Herat" };
    accepter.Log("name", std::optional<std::string_view>("Khost"));
    accepter.Log("missing", std::optional<std::string_view>());
    accepter.Log("ratio", 2.0 / 3.0);
    accepter.Log("money", int64_t { 1234567 });
    accepter.Log("open", true);
    accepter.Log("zone", &zone);
    accepter.Log("none", static_cast<const FormatArg*>(nullptr));
    EXPECT_EQ(accepter.ToString(),
        "name: Khost\nmissing: null\nratio: 0.667\nmoney: 1,234,567\nopen: true\nzone: Herat\nnone: null\n");
}

} // namespace
} // namespace korvun::engine
