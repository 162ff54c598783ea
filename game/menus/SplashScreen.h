#pragma once

#include "eng/core/ComponentType.h"
#include "eng/core/Handle.h"
#include "eng/core/Script.h"
#include "eng/coro/Coro.h"

#include <cstdint>
#include <ctime>
#include <string>

namespace eng {
class Image;
class Scene;
} // namespace eng

namespace korvun::splashscreen {

/// The scene the application starts in: it asks the age-compliance service whether the player may use the game
/// and, when allowed, opens the menus; a blocked player stays on it. The gate's outcome is reported once the
/// settings are there, from a routine that outlives the splash.
class SplashScreen : public eng::Script {
    ENG_SCRIPT(SplashScreen, 0)

public:
    /// The scene's name, which the programs register a builder for.
    static constexpr const char* kScene = "Splash";
    /// How long the report waits for the settings, and the step it waits by, in seconds.
    static constexpr float kReportWaitLimit = 15.0f;
    static constexpr float kReportWaitStep = 0.5f;

    eng::Handle<eng::Image> backgroundImage;

    /// The splash's objects in an empty scene: a camera, a canvas and the background.
    static SplashScreen& Build(eng::Scene& scene);

    static void OnAgeGateResolved(const std::string& outcome, const std::string& detail, bool blocked);
    /// Waits for the settings (at most 15 s), then sends "age_gate" with the outcome, the detail and "blocked"
    /// or "allowed".
    static eng::Coro SendAgeGateHitWhenReady(std::string outcome, std::string detail, bool blocked);
    /// The third text of the report.
    static const char* Verdict(bool blocked) { return blocked ? "blocked" : "allowed"; }

protected:
    void OnCreated() override;
    void OnFirstFrame() override;
};

} // namespace korvun::splashscreen

namespace korvun {

/// What describes this installation to a push-notification registration. Built, never sent anywhere: the
/// platform stand-in gives no push token.
struct PushToken {
    explicit PushToken(std::string pushToken);
    /// The same at a given moment, for the time zone's offset then.
    PushToken(std::string pushToken, std::time_t now);

    std::string token;
    std::string ln;
    int32_t tz = 0; ///< Whole hours from UTC, daylight saving included.
    std::string uid;
    std::string os;
    std::string osVer;
    std::string appVer;
    int32_t v = 0;

    /// The local time zone's offset from UTC at that moment, in whole hours toward zero.
    static int32_t UtcOffsetHours(std::time_t now);
};

} // namespace korvun
