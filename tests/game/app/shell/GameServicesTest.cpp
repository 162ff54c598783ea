/*
 * Checks the services the game hands to the foundation layer: languages, sounds, settings,
 * loggers, background calls and the stored account. The fixture points the persistent folder at a
 * temporary one and gives each test its own services object, while process-wide state such as the
 * shared settings and the device language source is put back afterwards. Two of the logging tests
 * also install the services globally, so that lines written through the static log functions reach
 * the game's loggers; they compare console lines, the crash report's tail and a running count of
 * texts that could not be formatted.
 */
#include "game/app/settings/GameSettings.h"
#include "game/app/settings/NativeCloud.h"
#include "game/app/shell/App.h"
#include "game/app/shell/AsyncTools.h"
#include "game/app/shell/VeskoFoundationServices.h"

#include "eng/audio/AudioClip.h"
#include "eng/audio/AudioMixer.h"
#include "eng/core/Console.h"
#include "eng/io/Files.h"
#include "eng/io/Folders.h"
#include "eng/res/Resources.h"
#include "eng/test/Harness.h"
#include "foundation/core/Log.h"
#include "foundation/core/RoutineRunner.h"
#include "foundation/core/Singleton.h"
#include "foundation/data/Locale.h"
#include "platform/CrashReportLog.h"
#include "platform/CrashReporter.h"
#include "platform/SystemLanguage.h"
#include "tests/game/app/platform/NativeCloudTestAccess.h"
#include "tests/support/ScopedFoundationServices.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include "tests/support/SourceDir.h"
#include <algorithm>
#include <thread>

namespace korvun::game {
namespace {

using com::korvunworks::foundation::FoundationServices;
using korvun::engine::DeviceLanguage;
using korvun::engine::Locale;

class GameServicesTest : public ::testing::Test {
protected:
    // The services member is already constructed when this runs, so the temporary folder applies
    // to what its calls read and write, not to its constructor.
    void SetUp() override
    {
        m_previousFolder = eng::PersistentFolder();
        eng::SetPersistentFolder(folder.Path());
        eng::SetPackagedDataFolder(std::filesystem::path(VESKO_SOURCE_DIR) / "data");
        eng::Resources::Reset();
    }
    // Undoes what a test may have left in static state. Without this the next test could start
    // with a replaced language source or with the preferred language this one saved.
    void TearDown() override
    {
        VeskoFoundationServices::DeviceLanguageSource() = platform::SystemDeviceLanguage;
        App::ForgetSharedSettings();
        NativeCloudTestAccess::Reset();
        eng::SetPersistentFolder(m_previousFolder);
    }

    test_support::TempFolder folder;
    VeskoFoundationServices services;

private:
    std::filesystem::path m_previousFolder;
};

TEST_F(GameServicesTest, InstallingTwiceKeepsTheFirstProvider)
{
    // A plain provider goes in for the length of the test. Its isInitialised flag is still false,
    // which leaves room for the loader to install the game's provider.
    test_support::ScopedFoundationServices base(std::make_unique<FoundationServices>(false));
    EXPECT_FALSE(FoundationServices::sharedInstance().isInitialised);
    {
        VeskoFoundationServicesLoader first;
    }
    // Taken after the loader's scope has closed, which shows that the provider outlives the loader
    // that installed it. The two later attempts must leave this same object in place.
    FoundationServices* installed = &FoundationServices::sharedInstance();
    EXPECT_NE(dynamic_cast<VeskoFoundationServices*>(installed), nullptr);
    FoundationServices::SetupOnce<VeskoFoundationServices>();
    VeskoFoundationServicesLoader second;
    EXPECT_EQ(&FoundationServices::sharedInstance(), installed);
}

TEST_F(GameServicesTest, OfferedLanguagesInMenuOrderWithoutTheTestLanguage)
{
    std::vector<const korvun::engine::Language*> languages = services.GetAvailableLanguages();
    ASSERT_EQ(languages.size(), 20U);
    EXPECT_EQ(languages.front(), &Locale::EN());
    // The first, thirteenth and last entries pin the order without listing all twenty.
    EXPECT_EQ(languages[12], &Locale::DA());
    EXPECT_EQ(languages.back(), &Locale::TH());
    EXPECT_EQ(std::find(languages.begin(), languages.end(), &Locale::XXX()), languages.end());
    languages.clear();
    EXPECT_EQ(services.GetAvailableLanguages().size(), 20U);
}

TEST_F(GameServicesTest, DeviceLanguageFallsBackToEnglish)
{
    const std::pair<DeviceLanguage, const korvun::engine::Language*> cases[] = {
        { DeviceLanguage::German, &Locale::DE() }, { DeviceLanguage::ChineseTraditional, &Locale::ZH_HANT() },
        { DeviceLanguage::Thai, &Locale::TH() },
        { DeviceLanguage::None, &Locale::EN() }, // the value of Dari, Pashto and the test language never matches
    };
    for (const auto& [device, expected] : cases) {
        // The source is a static hook, so the replacement stays until the teardown puts the
        // system's function back. The init capture copies the value, because the stored function
        // outlives this loop pass.
        VeskoFoundationServices::DeviceLanguageSource() = [device = device] { return device; };
        const korvun::engine::Language* answer = nullptr;
        ASSERT_TRUE(services.GetPreferedDeviceLanguage().TryGet(answer));
        EXPECT_EQ(answer, expected) << static_cast<int>(device);
    }
}

TEST_F(GameServicesTest, LocalizersPerLanguage)
{
    EXPECT_EQ(services.GetLocalizers(Locale::DE()).size(), 2U);
    const korvun::engine::Language* annotation = Locale::FindLanguageByIdent("annotation");
    // The annotation language may be absent from the table; then the test rests on the German
    // count alone.
    if (annotation != nullptr) {
        EXPECT_EQ(services.GetLocalizers(*annotation).size(), 3U);
    }
}

TEST_F(GameServicesTest, PreferredLanguageLivesInTheSettings)
{
    EXPECT_FALSE(services.GetUserPreferredLanguage().has_value());
    services.SaveUserPreferredlanguage("fr");
    EXPECT_EQ(services.GetUserPreferredLanguage(), "fr");
    // The service and the app share one settings object: a language saved through the service
    // shows up here, and the audio values changed below come back through the service.
    EXPECT_EQ(App::sharedSettings().selectedLanguageIdentifierv2, "fr");
    App::sharedSettings().audio.MusicVol = false;
    App::sharedSettings().audio.SFXVolume = 0.5f;
    const korvun::engine::AudioSettings audio = services.GetAudioSettings();
    EXPECT_FALSE(audio.MusicVol);
    EXPECT_FLOAT_EQ(audio.SFXVolume, 0.5f);
}

TEST_F(GameServicesTest, SoundsAndMixerAreResourcesThatLoad)
{
    EXPECT_EQ(services.GetClickSound(), "audio/buttonclick");
    EXPECT_EQ(services.GetClackSound(), "audio/buttonclose");
    for (const std::string& path : { services.GetClickSound(), services.GetClackSound() }) {
        const auto clip = eng::AudioClip::Load(path);
        ASSERT_NE(clip, nullptr) << path;
        // A clip that loads but holds next to no sound would pass the null check, hence the lower
        // bound.
        EXPECT_GT(clip->samples(), 1000) << path;
    }
    const auto mixer = eng::AudioMixer::Load(services.GetAudioMixer().name);
    ASSERT_NE(mixer, nullptr);
    // What counts is that the mixer knows each name; the level itself does not matter.
    for (const char* parameter : { "MasterVol", "SFXVol", "UIVol", "BGMVol" })
        EXPECT_TRUE(mixer->GetFloat(parameter).has_value()) << parameter;
}

TEST_F(GameServicesTest, LoggersKeepTheCrashReportsTailAndEndWithTheAnalyticsLoggerThatOnlyChecksFormatting)
{
    auto loggers = services.GetLoggers();
    ASSERT_EQ(loggers.size(), 3U);
    EXPECT_NE(dynamic_cast<platform::CrashReportLog*>(loggers[1].get()), nullptr) << "the crash report's log tail";
    auto* analytics = dynamic_cast<AnalyticsLogger*>(loggers.back().get());
    ASSERT_NE(analytics, nullptr);
    // The counter is static and may already hold counts from earlier tests, so just the difference
    // is compared.
    const int32_t before = AnalyticsLogger::UnformattableMessages();
    std::vector<std::string> printed;
    eng::Connection listening
        = eng::Console::MessagePrinted().Connect([&](const eng::ConsoleMessage& m) { printed.push_back(m.text); });
    // With a single argument, {0} can be filled and {1} points past the end. The third text comes
    // with no arguments and is not formatted, so its braces count as ordinary characters.
    const korvun::engine::FormatArg one[] = { korvun::engine::FormatArg(3) };
    analytics->Info("Loaded {0} perks", one);
    analytics->Info("Broken {1} text", one);
    analytics->Info("No arguments {here}", {});
    EXPECT_EQ(AnalyticsLogger::UnformattableMessages(), before + 1);
    ASSERT_EQ(printed.size(), 2U) << "only the broken text is reported";
    EXPECT_EQ(printed[0], "Broken {1} text");
    EXPECT_TRUE(printed[1].starts_with("Could not format string. Exception: ")) << printed[1];
}

TEST_F(GameServicesTest, TheAnalyticsLoggerChecksTheTextsOfTheLinesAnotherLoggerWrites)
{
    test_support::ScopedFoundationServices game(std::make_unique<VeskoFoundationServices>());
    std::vector<std::string> printed;
    eng::Connection listening
        = eng::Console::MessagePrinted().Connect([&](const eng::ConsoleMessage& m) { printed.push_back(m.text); });
    struct Case {
        const char* what;
        void (*log)(std::string_view, const int&);
        int counted; ///< how many more unformattable messages the line makes
        std::size_t lines; ///< console lines: the raw text and the reason, from the console's logger and the check
    };
    // A broken info line costs four console lines: the console's logger prints the text and the
    // reason, and the analytics check prints both again. The count still rises by one, because the
    // check alone adds to it.
    const Case cases[] = {
        { "info", [](std::string_view text, const int& n) { korvun::engine::Log::Info(text, n); }, 1, 4 },
        { "debug", [](std::string_view text, const int& n) { korvun::engine::Log::Debug(text, n); }, 1, 4 },
        // The console leaves verbose lines out unless asked, the crash report always: nobody reads this one.
        { "verbose", [](std::string_view text, const int& n) { korvun::engine::Log::Verbose(text, n); }, 0, 0 },
    };
    for (const Case& c : cases) {
        printed.clear();
        const int32_t before = AnalyticsLogger::UnformattableMessages();
        c.log("Broken {1} text", 3);
        EXPECT_EQ(AnalyticsLogger::UnformattableMessages(), before + c.counted) << c.what;
        EXPECT_EQ(printed.size(), c.lines) << c.what;
    }
    auto loggers = VeskoFoundationServices().GetLoggers();
    EXPECT_FALSE(loggers.back()->Takes(korvun::engine::Log::Level::Verbose));
    EXPECT_TRUE(AnalyticsLogger(true).Takes(korvun::engine::Log::Level::Verbose)) << "a console that writes them";
}

TEST_F(GameServicesTest, EachLoggedLineReadsTheSameOnTheConsoleAndInTheCrashReportsTail)
{
    test_support::ScopedFoundationServices game(std::make_unique<VeskoFoundationServices>());
    // Reporter and tick are process-wide, so the old values are kept and put back at the end.
    const std::shared_ptr<platform::CrashReporter> previousReporter = platform::CrashReporter::Shared();
    const auto reporter = std::make_shared<platform::CrashReporter>();
    platform::CrashReporter::InstallShared(reporter);
    const int32_t previousTick = korvun::engine::Log::tick.load();
    std::vector<std::string> printed;
    eng::Connection listening
        = eng::Console::MessagePrinted().Connect([&](const eng::ConsoleMessage& m) { printed.push_back(m.text); });
    struct Case {
        const char* what;
        int32_t tick;
        void (*log)();
        const char* console; ///< the console's line, exactly
        const char* kept; ///< the crash report's line, exactly
    };
    // The tick is padded to four digits and grows when it needs more: 7 gives 0007, 123456 stays
    // whole. A minus sign comes on top of the four digits, so -3 reads -0003. The two expected
    // texts differ in the bell case alone, where the report puts a space for the bell but leaves
    // the tab.
    const Case cases[] = {
        { "info with arguments", 42,
            [] { korvun::engine::Log::Info("Loaded {0} perks for {1}", 3, std::string("Papa")); },
            "[0042] Info: Loaded 3 perks for Papa", "[0042] Info: Loaded 3 perks for Papa" },
        { "debug without arguments keeps its braces", 7, [] { korvun::engine::Log::Debug("No arguments {here}"); },
            "[0007] Debug: No arguments {here}", "[0007] Debug: No arguments {here}" },
        { "warning past four digits", 123456, [] { korvun::engine::Log::Warning("Zone {0} lost", std::string("X")); },
            "[123456] Warning: Zone X lost", "[123456] Warning: Zone X lost" },
        { "error before the first turn", -3, [] { korvun::engine::Log::Error("Failed: {0}", -1); },
            "[-0003] Error: Failed: -1", "[-0003] Error: Failed: -1" },
        { "control characters are the report's to clean", 0,
            [] { korvun::engine::Log::Info("Tab\tand{0}bell", std::string("\a")); }, "[0000] Info: Tab\tand\abell",
            "[0000] Info: Tab\tand bell" },
        { "once", 1, [] { korvun::engine::Log::Once("Shown once {0}", 9); }, "[0001] Once: Shown once 9",
            "[0001] Once: Shown once 9" },
    };
    for (const Case& c : cases) {
        printed.clear();
        korvun::engine::Log::tick = c.tick;
        c.log();
        // For a text that formats, the analytics check prints nothing, so the console's logger
        // accounts for the single line.
        ASSERT_EQ(printed.size(), 1U) << c.what;
        EXPECT_EQ(printed[0], c.console) << c.what;
        const std::vector<std::string> tail = reporter->LogTail();
        ASSERT_FALSE(tail.empty()) << c.what;
        EXPECT_EQ(tail.back(), c.kept) << c.what;
    }
    printed.clear();
    // Relies on the last case above, which has already logged this text with the argument 9. The
    // text before formatting is what is remembered.
    korvun::engine::Log::Once("Shown once {0}", 10);
    EXPECT_TRUE(printed.empty()) << "a text shown once is not shown again, whatever its arguments";
    korvun::engine::Log::tick = previousTick;
    platform::CrashReporter::InstallShared(previousReporter);
}

TEST_F(GameServicesTest, BackgroundResultsArriveOnTheMainThread)
{
    eng::test::Harness harness;
    korvun::engine::Singleton<korvun::engine::RoutineRunner>::EnsureInstanceExists();
    const std::thread::id main = std::this_thread::get_id();
    std::thread::id worker, completion;
    int result = 0;
    AsyncTools::ExecuteThreadedReturnMainThread<int>(
        [&] {
            worker = std::this_thread::get_id();
            return 42;
        },
        [&](int value) {
            completion = std::this_thread::get_id();
            result = value;
        });
    // Zero stands for not yet arrived, so the worker has to return something else. Each round
    // sleeps at least 2 ms and then steps the harness, which is where the completion runs; 200
    // rounds give the worker 400 ms or more.
    for (int i = 0; i < 200 && result == 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        harness.Step();
    }
    EXPECT_EQ(result, 42);
    EXPECT_NE(worker, main);
    EXPECT_EQ(completion, main);

    bool called = false;
    {
        eng::ConsoleCapture quiet;
        // An exception in the worker drops the result: the completion is not called, and the
        // exception does not come out of the main loop.
        AsyncTools::ExecuteThreadedReturnMainThread<int>(
            []() -> int { throw std::runtime_error("disk gone"); }, [&](int) { called = true; });
        // A call that must not come cannot be waited for, so this loop runs its full 50 rounds, at
        // least 100 ms, before the flag is checked.
        for (int i = 0; i < 50; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            harness.Step();
        }
    }
    EXPECT_FALSE(called);

    int now = 0;
    // No harness step is needed here: both functions have run by the time the call returns.
    AsyncTools::ExecuteRightNow<int>([] { return 7; }, [&](int value) { now = value; });
    EXPECT_EQ(now, 7);
}

TEST_F(GameServicesTest, TheScenarioAccountIsKeptEncipheredAndAnUnreadableRecordGivesAnEmptyOne)
{
    const std::string secret = "sid-7f3a-secret";
    {
        VeskoFoundationServices first;
        auto account = first.GetUserSettings();
        EXPECT_FALSE(account->sessionId.has_value());
        account->sessionId = secret;
        account->email = "mara@example.org";
        account->username = "Mara";
        first.SaveUserSettings();
        EXPECT_EQ(first.GetUserSettings(), account) << "callers change the one record in place";
    }
    const std::filesystem::path file = folder.Path() / VeskoFoundationServices::accountFileName;
    const std::string onDisk = eng::ReadFileText(file).Value();
    EXPECT_EQ(onDisk.find(secret), std::string::npos) << "the session id is never stored as plain text";
    EXPECT_EQ(onDisk.find("mara@example.org"), std::string::npos);
    // A new object is needed for each reading, since an instance keeps handing out the record it
    // already holds. What this one knows must have come from the file.
    VeskoFoundationServices second;
    EXPECT_EQ(second.GetUserSettings()->sessionId, secret);
    EXPECT_EQ(second.GetUserSettings()->username, "Mara");

    // Text that cannot be deciphered does not surface as an error to the caller; a new instance
    // answers with a record that has no session id.
    ASSERT_FALSE(eng::WriteFileText(file, "not enciphered at all").HasError());
    VeskoFoundationServices third;
    EXPECT_FALSE(third.GetUserSettings()->sessionId.has_value());
}

} // namespace
} // namespace korvun::game
