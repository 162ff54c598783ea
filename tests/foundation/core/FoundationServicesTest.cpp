/*
 * Checks how the shared FoundationServices provider behaves before and after an application
 * installs its own. The fixture starts each test with no provider assigned and captures the
 * console, so a test can compare both the default answers and the warnings that come with them.
 * Two small subclasses, differing in the flag they pass to the base constructor, then go through
 * SetupOnce to show when an installed provider is kept and when it gives way. The provider is
 * process-wide state, which is why it is reached through sharedInstance() and scoped by the
 * fixture.
 */
#include "foundation/core/FoundationServices.h"

#include "eng/core/Console.h"
#include "foundation/core/ILog.h"
#include "foundation/core/Language.h"
#include "foundation/core/Log.h"
#include "foundation/data/Locale.h"
#include "tests/support/ScopedFoundationServices.h"

#include <gtest/gtest.h>

namespace com::korvunworks::foundation {
namespace {

using korvun::engine::Log;

class BaseFoundationServices : public testing::Test {
protected:
    // Builds the whole console line for one slot, so the tests compare exact text. With
    // "GetClickSound" the middle reads: FoundationServices for 'GetClickSound' is not implemented
    // yet.
    static std::string FatalLine(const std::string& slot)
    {
        return "[0000] Error: Fatal error: FoundationServices for '" + slot
            + "' is not implemented yet; or the foundationservices are not yet assigned.";
    }

    // Declared before m_services, so capturing begins before the provider is swapped and ends only
    // after the swap is undone.
    eng::ConsoleCapture console;
    test_support::ScopedFoundationServices m_services { nullptr };
};

TEST_F(BaseFoundationServices, EachUnservedSlotWarnsAndAnswersItsDefault)
{
    FoundationServices& services = FoundationServices::sharedInstance();
    EXPECT_FALSE(services.isInitialised);

    // The saved "de" is dropped by the default provider: the read that follows still answers
    // nullopt.
    services.SaveUserPreferredlanguage("de");
    EXPECT_EQ(services.GetUserPreferredLanguage(), std::nullopt);
    const korvun::engine::Language* device = nullptr;
    EXPECT_TRUE(services.GetPreferedDeviceLanguage().TryGet(device));
    EXPECT_EQ(device, &korvun::engine::Locale::EN());
    // French is asked for, yet the single default localizer hands the text back unchanged.
    auto localizers = services.GetLocalizers(korvun::engine::Locale::FR());
    ASSERT_EQ(localizers.size(), 1u);
    EXPECT_EQ(localizers[0]->Localize("Stability"), "Stability");
    EXPECT_EQ(services.GetClickSound(), "");
    EXPECT_EQ(services.GetClackSound(), "");
    EXPECT_EQ(services.GetAudioMixer().name, "MasterMixer");
    korvun::engine::AudioSettings audio = services.GetAudioSettings();
    EXPECT_TRUE(audio.MasterVol && audio.SFXVol && audio.MusicVol && audio.UIVol);
    EXPECT_EQ(audio.MasterVolume, 1.0f);
    EXPECT_EQ(audio.SFXVolume, 1.0f);
    EXPECT_EQ(audio.MusicVolume, 1.0f);
    // Even a call that returns nothing leaves a warning, so it must run before the console is
    // compared. The comparison covers the full list, so order counts and a second line from one
    // call would fail it.
    services.SaveUserSettings();

    // Slot 1's warning names "SavePreferredlanguage", not the operation.
    EXPECT_EQ(console.Texts(),
        (std::vector<std::string> { FatalLine("SavePreferredlanguage"), FatalLine("GetUserPreferredLanguage"),
            FatalLine("GetPreferedDeviceLanguage"), FatalLine("GetLocalizers"), FatalLine("GetClickSound"),
            FatalLine("GetClackSound"), FatalLine("GetAudioMixer"), FatalLine("GetAudioSettings"),
            FatalLine("SaveUserSettings") }));
}

TEST_F(BaseFoundationServices, LanguagesAndLoggersAnswerWithoutAWarning)
{
    FoundationServices& services = FoundationServices::sharedInstance();
    std::vector<const korvun::engine::Language*> languages = services.GetAvailableLanguages();
    ASSERT_EQ(languages.size(), 1u);
    EXPECT_EQ(languages[0], &korvun::engine::Locale::EN());
    std::vector<std::unique_ptr<korvun::engine::ILog>> loggers = services.GetLoggers();
    ASSERT_EQ(loggers.size(), 1u);
    // The cast proves the concrete logger type, which the ILog pointer alone does not show.
    auto* console_log = dynamic_cast<korvun::engine::ConsoleLog*>(loggers[0].get());
    ASSERT_NE(console_log, nullptr);
    EXPECT_FALSE(console_log->enableVerboseLogging);
    EXPECT_TRUE(console.Texts().empty());
}

TEST_F(BaseFoundationServices, UserSettingsAreAFreshRecordEachTime)
{
    FoundationServices& services = FoundationServices::sharedInstance();
    // Holding this pointer to the end keeps the first record alive, so the second cannot be
    // allocated at the same address and make the comparison below meaningless.
    std::shared_ptr<KorvunUser::Settings> first = services.GetUserSettings();
    first->username = "commander";
    services.SaveUserSettings();
    std::shared_ptr<KorvunUser::Settings> second = services.GetUserSettings();
    EXPECT_NE(first, second);
    EXPECT_FALSE(second->username.has_value());
    EXPECT_FALSE(second->sessionId.has_value());
    EXPECT_FALSE(second->email.has_value());
}

// Stands for a finished application provider: it passes true to the base and counts its
// constructions.
class ApplicationServicesForTest : public FoundationServices {
public:
    ApplicationServicesForTest()
        : FoundationServices(true)
    {
        ++made;
    }
    static inline int made = 0;
};

// Passes false, so SetupOnce treats it like the default provider and lets a later call replace it.
class UninitialisedServicesForTest : public FoundationServices {
public:
    UninitialisedServicesForTest()
        : FoundationServices(false)
    {
    }
};

TEST_F(BaseFoundationServices, SetupOnceInstallsTheFirstApplicationProviderOnly)
{
    // The counter is static and outlives a test, so it starts again from zero here.
    ApplicationServicesForTest::made = 0;
    FoundationServices::SetupOnce<ApplicationServicesForTest>();
    FoundationServices* first = &FoundationServices::sharedInstance();
    FoundationServices::SetupOnce<ApplicationServicesForTest>();
    EXPECT_EQ(&FoundationServices::sharedInstance(), first);
    // One construction for two calls: the second SetupOnce does not even build a provider to throw
    // away.
    EXPECT_EQ(ApplicationServicesForTest::made, 1);
    EXPECT_TRUE(first->isInitialised);
    EXPECT_NE(dynamic_cast<ApplicationServicesForTest*>(first), nullptr);
}

TEST_F(BaseFoundationServices, AProviderThatIsNotInitialisedIsReplacedAgain)
{
    FoundationServices::SetupOnce<UninitialisedServicesForTest>();
    // The instance is fetched afresh after each SetupOnce, because a reference taken earlier could
    // refer to the provider that was replaced.
    EXPECT_NE(dynamic_cast<UninitialisedServicesForTest*>(&FoundationServices::sharedInstance()), nullptr);
    FoundationServices::SetupOnce<ApplicationServicesForTest>();
    EXPECT_NE(dynamic_cast<ApplicationServicesForTest*>(&FoundationServices::sharedInstance()), nullptr);
}

} // namespace
} // namespace com::korvunworks::foundation
