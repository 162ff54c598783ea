/*
 * Shows the title, runs the age gate and opens the menu scene when the player is not blocked.
 * OnFirstFrame subscribes to the gate's outcome and then starts the gate, which answers along two
 * paths: the start callback decides on entering the menus, and the subscription starts a coroutine
 * on the engine that reports the outcome. That report waits for the shared settings, up to a
 * limit. PushToken, at the end, collects a description of the installation for the log line
 * written when the platform has a token.
 */
#include "game/menus/SplashScreen.h"

#include "game/menus/MenuWidgets.h"

#include "game/app/platform/AgeCompliance.h"
#include "game/app/settings/GameSettings.h"
#include "game/app/shell/Analytics.h"
#include "game/app/shell/App.h"
#include "game/app/shell/VeskoUtils.h"
#include "game/hud/FeatureToggles.h"

#include "foundation/core/Log.h"
#include "foundation/core/Utils.h"
#include "foundation/data/Locale.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Scene.h"
#include "eng/core/Scenes.h"
#include "eng/coro/Coro.h"
#include "eng/render/Camera.h"
#include "eng/render/Material.h"
#include "eng/ui/Canvas.h"
#include "eng/ui/Image.h"
#include "eng/ui/UiRect.h"
#include "platform/NativeTools.h"

#include <cmath>

namespace korvun::splashscreen {

using korvun::engine::Log;

SplashScreen& SplashScreen::Build(eng::Scene& scene)
{
    eng::Entity& camera_entity = scene.CreateEntity("Main Camera");
    camera_entity.tag = "MainCamera";
    camera_entity.GetTransform().SetLocalPosition({ 0, 0, -10 });
    eng::Camera& camera = camera_entity.Add<eng::Camera>();
    camera.orthographic = true;
    camera.backgroundColor = { 0.10f, 0.13f, 0.19f, 1.0f };
    eng::Canvas& canvas = korvun::game::AddCanvas(scene, "Splash", 10, false);
    eng::Transform& parent = canvas.Rect().GetTransform();
    eng::Image& background
        = korvun::game::AddPanel(parent, "Background", { 0, 0 }, { 1, 1 }, { 0.10f, 0.13f, 0.19f, 1.0f });
    korvun::game::AddLabel(background.GetTransform(), "Title", "<b>Vesko</b>", 96, { 0.1f, 0.45f }, { 0.9f, 0.6f },
        korvun::game::MenuLook::kTitle);
    SplashScreen& splash = canvas.GetEntity().Add<SplashScreen>();
    splash.backgroundImage = &background;
    return splash;
}

void SplashScreen::OnCreated()
{
    // Both the image and its material may be absent, in which case the shader offset is left
    // alone.
    if (eng::Image* background = backgroundImage.Get(); background != nullptr && background->material)
        background->material->SetVector("_Offset", { 0.5f, 0.5f, 0, 0 });
}

void SplashScreen::OnFirstFrame()
{
    using korvun::agecompliance::AgeCompliance;
    // One subscription for the run however often the splash opens.
    static int32_t s_handler = -1;
    // A value of -1 means nothing is subscribed yet. Removing the earlier handler keeps a reopened
    // splash from reporting one outcome twice.
    if (s_handler >= 0) AgeCompliance::RemoveAgeGateResolved(s_handler);
    // Subscribed before Start, so an outcome that is settled at once is still reported.
    s_handler = AgeCompliance::AddAgeGateResolved(&SplashScreen::OnAgeGateResolved);
    // A push registration is described when the platform gives a token; the record is sent nowhere.
    if (const std::optional<std::string> token = platform::NativeTools::GetPushToken()) {
        const korvun::PushToken record(*token);
        Log::Info("Push token for language {0}, version {1}", record.ln, record.v);
    }
    // The callback captures the engine rather than the splash, so it does not depend on this
    // component still existing when the answer comes.
    AgeCompliance::Start("Vesko", [&engine = GetEntity().GetScene().GetEngine()](bool blocked) {
        // A blocked player stays here: the game cannot be entered.
        if (blocked) return;
        engine.GetScenes().Load(std::string(korvun::game::App::MenuScene), eng::LoadMode::Single);
    });
}

void SplashScreen::OnAgeGateResolved(const std::string& outcome, const std::string& detail, bool blocked)
{
    // Not the splash's own routine: the report outlives the splash scene.
    if (eng::Engine* engine = eng::Engine::TryCurrent())
        engine->Coros().Start(SendAgeGateHitWhenReady(outcome, detail, blocked));
}

// The texts are taken by value because the coroutine goes on after its caller has returned;
// references could dangle after the first wait.
eng::Coro SplashScreen::SendAgeGateHitWhenReady(std::string outcome, std::string detail, bool blocked)
{
    // Counts the steps waited rather than reading a clock: at 0.5 s a step, the 15 s limit allows
    // 30 waits. When it runs out the report is sent anyway.
    float waited = 0;
    while (!korvun::game::App::areSharedSettingsLoaded() && waited < kReportWaitLimit) {
        co_yield eng::RealSeconds { kReportWaitStep };
        waited += kReportWaitStep;
    }
    const std::string texts[] { outcome, detail, Verdict(blocked) };
    korvun::game::Analytics::KibanaString("age_gate", texts);
    Log::Info("Age gate: {0}, {1}, {2}", outcome, detail, Verdict(blocked));
}

} // namespace korvun::splashscreen

namespace korvun {

int32_t PushToken::UtcOffsetHours(std::time_t now)
{
    std::tm local {};
    std::tm utc {};
    localtime_r(&now, &local);
    gmtime_r(&now, &utc);
    // The same moment read as local and as UTC time; their difference is the offset, daylight saving included.
    local.tm_isdst = 0;
    utc.tm_isdst = 0;
    // timegm applies no zone of its own, so the difference between the two readings is the offset
    // itself. If UTC reads 12:00 and local time 17:30, that is 19800 s.
    const double seconds = std::difftime(timegm(&local), timegm(&utc));
    // Truncation drops part hours toward zero on both sides of UTC: 5.5 becomes 5 and -3.5 becomes
    // -3.
    return static_cast<int32_t>(std::trunc(seconds / 3600.0));
}

PushToken::PushToken(std::string pushToken)
    : PushToken(std::move(pushToken), std::time(nullptr))
{
}

// The record is a snapshot: language, user id and versions are read once, at construction, and do
// not follow later changes. Only the offset depends on the moment passed in.
PushToken::PushToken(std::string pushToken, std::time_t now)
    : token(std::move(pushToken))
    , ln(korvun::engine::Locale::CurrentLanguage().ident)
    , tz(UtcOffsetHours(now))
    , uid(std::to_string(korvun::game::App::sharedSettings().cloud.uniqueid))
    , os(korvun::Utils::GetPlatform())
    , osVer(korvun::game::VeskoUtils::GetOsVersion())
    , appVer(platform::NativeTools::GetBuild())
    , v(korvun::game::FeatureToggles::pushTokenVersion())
{
}

} // namespace korvun
