// The phone root's start-up with the platform's services: the game services' sign-in and the achievements kept
// in step with them, and the local notifications.
#include "game/menus/DoRUV2d.h"

#include "game/menus/MenuHome.h"
#include "game/menus/StartFromNotificationHandler.h"

#include "game/app/platform/AndroidSync.h"
#include "game/app/platform/AppNotifications.h"
#include "game/app/progress/Achievement.h"
#include "game/app/settings/GameSettings.h"
#include "game/app/shell/Analytics.h"
#include "game/app/shell/App.h"
#include "game/app/shell/VeskoUtils.h"
#include "game/app/tables/Difficulty.h"
#include "game/app/tables/Launcher.h"
#include "game/app/tables/Partner.h"
#include "game/windows/MenuPopup.h"

#include "foundation/core/Log.h"
#include "foundation/data/Locale.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <string>
#include <utility>

namespace korvun::game {

using korvun::engine::Locale;
using korvun::engine::Log;
using Services = platform::GameServices;

// Connects the phone's menu root to the platform's game services at start-up. Creation begins a
// silent sign-in; each answer crosses to the main thread, where OnAuthenticate asks for the
// platform's achievements and the caller's completion then runs. The achievement sync merges both
// sides through the completed set in the program's settings and never removes an entry. The
// sign-in steps are static and need no live root, while callbacks that touch the menus hold a
// handle and look it up when they run. Notifications are rescheduled at creation, but a start-up
// tap waits for the first frame.
DoRUV2d::DoRUV2d() = default;
DoRUV2d::~DoRUV2d() = default;

// The flag is a function-local static shared by every root and not saved; returning a reference
// lets OnAuthenticate set it through the same call that others read it with.
bool& DoRUV2d::HasEverReceivedSocialLoginResponse()
{
    static bool s_answered = false;
    return s_answered;
}

void DoRUV2d::OnCreated()
{
    DoRUV::OnCreated();
    // The answer can come after this root is gone, so the completion holds a handle and does
    // nothing when it finds no menus.
    InitSocial(
        [root = eng::Handle<DoRUV2d>(this)](bool signedIn) {
            if (DoRUV2d* menus = root.Get()) menus->OnFirstSignIn(signedIn);
        },
        false);
    // Reminders scheduled before the current notification system would come at the wrong times: gone once.
    CloudSettings& cloud = settings().cloud;
    if (!cloud.GetBool("migrated_from_broken_notifications", false)) {
        // Marked and saved before anything is removed, so a later start finds the flag and leaves
        // the newer schedule alone.
        cloud.SetBool("migrated_from_broken_notifications", true);
        SaveSettings();
        Log::Info("Removing any scheduled local app notifications when migrating to the new system.");
        AppNotifications::sharedInstance().RemoveAllNotifications();
    }
    // Has to follow the removal above, which would otherwise wipe out whatever is scheduled here.
    WeeklyChallengeNotificationManager::RescheduleWeeklyNotifications(false);
}

void DoRUV2d::OnFirstFrame()
{
    DoRUV::OnFirstFrame();
    notificationHandler = std::make_unique<StartFromNotificationHandler>(*this);
    notificationHandler->HandleStartupNotificationsOnce();
}

void DoRUV2d::OnDestroyed()
{
    // A root destroyed before its first frame has no handler yet. The handler refers to this root,
    // so it is told before the base's own teardown.
    if (notificationHandler) notificationHandler->OnDestroy();
    DoRUV::OnDestroyed();
}

void DoRUV2d::InitSocial(SignedIn completion, bool interactive)
{
    if (Services::Shared()->IsLocalUserAuthenticated()) {
        Log::Info("Not signing into social platform. Already signed in.");
        return;
    }
    GPSAuthenticate(std::move(completion), interactive);
}

void DoRUV2d::GPSAuthenticate(SignedIn completion, bool interactive)
{
    // SignIn's first argument has the opposite sense of interactive, hence the negation.
    // OnAuthenticate runs before the completion, so the completion already finds the response flag
    // set and any failure popup requested.
    Services::Shared()->SignIn(!interactive, [completion = std::move(completion), interactive](bool success) {
        VeskoUtils::RunOnMainThread([completion, interactive, success] {
            // The platform tells a failure no more precisely than this: the player's cancel is the one it reports.
            OnAuthenticate(success, success ? "" : "Sign In to GPS was cancelled", interactive);
            if (completion) completion(success);
        });
    });
}

// The reported result alone decides what follows; a disagreement with the service's own state is
// only logged. A silent failure, for example, sets the flag, logs and saves, but shows the player
// nothing.
void DoRUV2d::OnAuthenticate(bool result, const std::string& errors, bool interactive)
{
    HasEverReceivedSocialLoginResponse() = true;
    const std::shared_ptr<Services> services = Services::Shared();
    const bool authenticated = services->IsLocalUserAuthenticated();
    Log::Info(
        "OnAuthenticate(result={0},Social.localUser.authenticated={1},errors={2})", result, authenticated, errors);
    if (result != authenticated)
        Log::Error("Authenticated returned: {0}, but Social.localUser.authenticated is: {1} - they should match.",
            result, authenticated);
    if (!result && interactive)
        MenuPopup::Show(nullptr, Locale::Text("Connection Error"),
            Locale::Text("Unable to connect to Google Play Services, check you're logged in and have an internet "
                         "connection."));
    // The save at the end may run before the list arrives; OnUserAchievementsLoaded saves again
    // once it has merged one.
    if (result)
        services->LoadAchievements([](std::optional<std::vector<Services::PlatformAchievement>> achievements) {
            VeskoUtils::RunOnMainThread(
                [achievements = std::move(achievements)] { OnUserAchievementsLoaded(achievements); });
        });
    else
        Log::Info("Unable to authenticate local user");
    // The platform answers when it will, with no menus to ask: the program's settings take the answer.
    SaveSettings(App::sharedSettings());
}

void DoRUV2d::OnUserAchievementsLoaded(const std::optional<std::vector<Services::PlatformAchievement>>& achievements)
{
    const std::shared_ptr<Services> services = Services::Shared();
    // The player may have signed out between the request and this answer, so the state is asked
    // again before anything is merged or reported.
    if (!services->IsLocalUserAuthenticated()) {
        Log::Debug("Failed OnUserAchievementsLoaded, user is no longer authenticated");
        return;
    }
    GameSettings& stored = App::sharedSettings();
    korvun::engine::DynBitSet& completed = stored.progress.completedAchievements;
    const std::span<const Achievement* const> all = Achievement::GetAll();
    // A missing list skips only the import, and the local achievements are still reported below.
    // An empty list is a valid answer that merges nothing.
    if (!achievements) {
        Log::Error("achievements are null, in OnUserAchievementsLoaded");
    } else {
        for (const Services::PlatformAchievement& held : *achievements) {
            const Achievement* local = Achievement::FindByPlatformId(held.id);
            if (local == nullptr) {
                Log::Error("achievementLocal is null, in OnUserAchievementsLoaded");
                continue;
            }
            // Either sign is enough: an entry at 100 percent counts without the flag, one at 99
            // does not.
            if (held.completed || held.percentCompleted >= 100) completed.Add(local->ordinalValue);
        }
        SaveSettings(stored);
    }
    // Runs after the import, so achievements just taken over from the platform are reported back
    // along with the local ones.
    for (const int32_t ordinal : completed.Members()) {
        const auto local = std::find_if(all.begin(), all.end(),
            [ordinal](const Achievement* achievement) { return achievement->ordinalValue == ordinal; });
        // An unknown ordinal stays in the set; only its report is skipped.
        if (local == all.end()) {
            Log::Warning("Unable to find ordinal value {0} in GetAll() (local to online achievement sync)", ordinal);
            continue;
        }
        if (!(*local)->HasPlatformId()) continue;
        // The identifier is captured by value because the answer may outlast this loop. A failed
        // report leaves the local entry set, so the next sync tries it again.
        services->ReportProgress((*local)->playIdent, 100, [ident = (*local)->playIdent](bool reported) {
            if (!reported)
                VeskoUtils::RunOnMainThread([ident] { Log::Debug("Failed to unlock achievement {0}", ident); });
        });
    }
}

void DoRUV2d::RetroactiveMegaBrutal(GameSettings& stored)
{
    if (stored.megaBrutalAchievements) return;
    // Set before counting, so the check is spent even when none of the three achievements is
    // earned.
    stored.megaBrutalAchievements = true;
    SaveSettings(stored);
    const auto megaBrutal
        = [](const auto* item) { return item->highestCompletedDifficultyAnySimulation() == Difficulty::MegaBrutal; };
    const auto governors = Partner::All();
    const auto maps = Launcher::All();
    const auto wonGovernors = std::count_if(governors.begin(), governors.end(), megaBrutal);
    const auto wonMaps = std::count_if(maps.begin(), maps.end(), megaBrutal);
    // The limits are strict: six earn nothing, seven do. Seven governors and one map unlock the
    // first and third achievements, but not the second.
    if (wonGovernors > 6) SilentAchievementUnlock(stored, Achievement::hell_is_for_heroes());
    if (wonMaps > 6) SilentAchievementUnlock(stored, Achievement::seventh_heaven());
    if (wonGovernors > 0 && wonMaps > 0) SilentAchievementUnlock(stored, Achievement::much_harder_than_it_looks());
}

void DoRUV2d::SilentAchievementUnlock(GameSettings& stored, const Achievement& achievement)
{
    // One already held leaves here, without a second analytics event or report.
    if (stored.progress.completedAchievements.Get(achievement.ordinalValue)) return;
    Log::Info("Retroactively unlocking achievement {0}", achievement.displayName);
    // Stored and saved before analytics and the platform are contacted, so trouble there cannot
    // cost the player the unlock.
    stored.progress.completedAchievements.Set(achievement.ordinalValue, true);
    SaveSettings(stored);
    const std::string ident[] = { achievement.iOSIdent };
    Analytics::Kibana("achievement", ident);
    Log::Debug("Checking Social API for authenticated user!");
    try {
        const std::shared_ptr<Services> services = Services::Shared();
        if (services && services->IsLocalUserAuthenticated()) {
            Log::Debug("Social API says user is authenticated!");
            services->ReportProgress(achievement.playIdent, 100.0, [](bool) {});
        }
    } catch (const std::exception& e) {
        // The unlock stays here; the platform hears of it at the next sign-in's sync.
        const std::string texts[] = { e.what(), "line 813 DoRUV2d" };
        Analytics::KibanaString("exception", texts);
        Log::Exception(e, "retroactive achievement report");
    }
}

void DoRUV2d::OnFirstSignIn(bool signedIn)
{
    RefreshSignInButton();
    if (signedIn) {
        AndroidSync::SilentSync();
        return;
    }
    GameSettings& stored = settings();
    // The request is recorded and saved before the prompt appears, so a cancelled sign-in is not
    // offered again at the next start.
    if (stored.requestedSocialPlatformLogin) return;
    stored.requestedSocialPlatformLogin = true;
    SaveSettings();
    Log::Info("Has never requested to login. Triggering interactive authentication as a one time feature.");
    InitSocial(
        [root = eng::Handle<DoRUV2d>(this)](bool again) {
            DoRUV2d* menus = root.Get();
            if (menus == nullptr) return;
            menus->RefreshSignInButton();
            if (again) AndroidSync::SilentSync();
        },
        true);
}

void DoRUV2d::RefreshSignInButton() const
{
    // The cast gives null both for a home screen that is gone and for one of another type, so one
    // test covers both.
    if (auto* home = dynamic_cast<MenuHome*>(homeScreen.Get())) home->ConfigureSocialLoginButton();
}

} // namespace korvun::game
