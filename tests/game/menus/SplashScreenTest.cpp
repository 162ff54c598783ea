/*
 * Loads the splash scene in a test harness to check that the age verdict decides between the menus
 * and the splash, then checks the fields of a push token. The gate test installs a configured age
 * service before the scene is built, steps the engine, and reads the active scene and the log. The
 * token test switches the process's time zone. Both touch process-wide state, the age service, the
 * shared settings or TZ, and put it back or drop it at the end.
 */
#include "game/menus/SplashScreen.h"

#include "game/app/platform/AgeCompliance.h"
#include "game/app/settings/GameSettings.h"
#include "game/app/shell/App.h"
#include "game/app/shell/VeskoFoundationServices.h"

#include "platform/AgeComplianceService.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PersistentTempFolder.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Scene.h"
#include "eng/core/Scenes.h"
#include "eng/test/Harness.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <optional>
#include <string>

namespace korvun::splashscreen {
namespace {

// Each case has its own folder, log capture, service and harness, so the second verdict starts
// without the scenes or log lines of the first.
TEST(SplashScreenTest, AnAllowedPlayerReachesTheMenusAndABlockedOneStaysOnTheSplash)
{
    struct Case {
        bool blocked;
        const char* scene; ///< The scene standing after the gate.
    };
    for (const Case& c : { Case { false, "DoRUV2d" }, Case { true, SplashScreen::kScene } }) {
        SCOPED_TRACE(c.blocked ? "blocked" : "allowed");
        test_support::PersistentTempFolder folder;
        test_support::LogCapture log;
        auto service = std::make_shared<platform::ConfiguredAgeComplianceService>(
            platform::ConfiguredAgeComplianceService::Answer {
                true, c.blocked, c.blocked ? "blocked" : "allowed", "test gate", false });
        korvun::agecompliance::AgeCompliance::SetService(service);
        eng::test::Harness harness;
        bool menus_built = false;
        // The real menus are replaced by a stub builder that only records that it ran. It captures
        // a local by reference, which is sound because the flag and the harness live in the same
        // loop pass.
        harness.GetScenes().RegisterBuilder(
            std::string(korvun::game::App::MenuScene), [&menus_built](eng::Scene& scene) {
                menus_built = true;
                scene.CreateEntity("Menus");
            });
        harness.GetScenes().RegisterBuilder(
            SplashScreen::kScene, [](eng::Scene& scene) { SplashScreen::Build(scene); });
        harness.GetScenes().Load(SplashScreen::kScene);
        harness.Step(8);
        EXPECT_EQ(menus_built, !c.blocked);
        EXPECT_EQ(harness.GetScenes().ActiveScene().Name(), c.scene);
        // One entry means the check was started once, although several frames have passed.
        EXPECT_EQ(service->Starts(), std::vector<std::string> { "Vesko" });
        // The report waits for the settings; they are read here, so it goes out at once, naming the verdict.
        static_cast<void>(korvun::game::App::sharedSettings());
        harness.Step(40);
        // Appended piece by piece: GCC 12 at -O1 misreads a chain of rvalue string sums as out of bounds.
        std::string report = "Age gate: ";
        report += c.blocked ? "blocked" : "allowed";
        report += ", test gate, ";
        report += SplashScreen::Verdict(c.blocked);
        EXPECT_TRUE(log.Contains("Info", report));
        // The service and the settings outlive the harness, so both are dropped before the next
        // case builds its own.
        korvun::agecompliance::AgeCompliance::SetService(nullptr);
        korvun::game::App::ForgetSharedSettings();
    }
}

TEST(SplashScreenTest, APushTokenNamesTheTimeZonesWholeHoursAndTheInstallation)
{
    test_support::PersistentTempFolder folder;
    const char* before = std::getenv("TZ");
    // The text is copied because the pointer from getenv may no longer be valid once setenv
    // changes TZ.
    const std::optional<std::string> kept = before ? std::optional<std::string>(before) : std::nullopt;
    struct Case {
        const char* zone;
        int hours;
    };
    // A summer moment: daylight saving counts.
    const std::time_t july = 1783000000;
    // POSIX zone strings count hours west of Greenwich as positive, so the signs are reversed:
    // IST-5:30 lies 5.5 hours ahead. Part hours are cut toward zero, so 5:30 and 5:45 both give 5,
    // and 3:30 behind gives -3, not -4. The eastern zone is 5 behind in winter and 4 behind at the
    // summer moment used.
    for (const Case& c : { Case { "IST-5:30", 5 }, Case { "UTC0", 0 }, Case { "EST5EDT,M3.2.0,M11.1.0", -4 },
             Case { "NPT-5:45", 5 }, Case { "<-0330>3:30", -3 } }) {
        SCOPED_TRACE(c.zone);
        setenv("TZ", c.zone, 1);
        // Makes the C library read the changed TZ before the token works out its offset.
        tzset();
        const korvun::PushToken token("token-123", july);
        EXPECT_EQ(token.tz, c.hours);
        EXPECT_EQ(token.token, "token-123");
        EXPECT_EQ(token.uid, std::to_string(korvun::game::App::sharedSettings().cloud.uniqueid));
        EXPECT_FALSE(token.os.empty());
        EXPECT_GE(token.v, 1);
    }
    // An unset variable and an empty one are different states, so a TZ that was absent is removed
    // instead of being set to empty text.
    if (kept)
        setenv("TZ", kept->c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
    korvun::game::App::ForgetSharedSettings();
}

} // namespace
} // namespace korvun::splashscreen
