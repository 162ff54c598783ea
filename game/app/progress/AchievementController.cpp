/*
 * Carries an unlock from the game rules to the settings, analytics, the platform and the banner.
 * Unlock filters, records and queues; the banner then shows the queue one entry at a time, with
 * each finished animation calling for the next. In a game the sequence starts from SimulateQ0, in
 * the main menu from Unlock itself.
 */
#include "game/app/progress/AchievementController.h"

#include "game/app/settings/GameSettings.h"
#include "game/app/shell/Analytics.h"
#include "game/app/shell/LaunchData.h"

#include "foundation/core/Log.h"
#include "foundation/data/Locale.h"
#include "platform/GameServices.h"

namespace korvun::game {

using korvun::engine::Locale;
using korvun::engine::Log;

// Settings and banner are kept as references and must outlive the controller. The services pointer
// may be null, which skips the platform report.
AchievementController::AchievementController(GameSettings& gameSettings,
    std::shared_ptr<platform::GameServices> gameServices, IAchievementBanner& unlockBanner, AnalyticsEvent events)
    : settings(gameSettings)
    , services(std::move(gameServices))
    , banner(unlockBanner)
    , analytics(std::move(events))
{
}

void AchievementController::TryUnlock(bool condition, const Achievement& achievement)
{
    if (condition) Unlock(achievement);
}

bool AchievementController::CountsInThisGame(const Achievement& achievement) const
{
    // Without a game neither flag is looked at, so even a multiplayer achievement passes.
    if (!game) return true;
    if (game->cheats.FirstTrueBit() >= 0) return false;
    if (game->tutorialMode != TutorialMode::None) return false;
    if (game->isMultiplayer() != achievement.multiplayer) return false;
    if (game->isChallengeCampaign() && achievement.blockDuringCampaign) return false;
    return game->scenario == nullptr;
}

void AchievementController::Unlock(const Achievement& achievement)
{
    Log::Debug("Achievement.Unlock called. Attempting to unlock {0}", achievement.playIdent);
    if (!CountsInThisGame(achievement)) return;
    auto& completed = settings.progress.completedAchievements;
    // The stored bit is what stops a second report and a second banner.
    if (completed.Get(achievement.ordinalValue)) return;
    Log::Debug("completedAchievements does not contain {0}. Enqueuing achievement now!", achievement.playIdent);
    triggeredAchievements.push_back(&achievement);
    completed.Set(achievement.ordinalValue, true);
    if (auto saved = settings.Save(); saved.HasError())
        Log::Warning(
            "The unlock of {0} waits for the next settings save: {1}", achievement.playIdent, saved.ErrorText());
    if (analytics) {
        analytics("achievement", achievement.iOSIdent);
    } else {
        const std::string texts[] = { achievement.iOSIdent };
        Analytics::Kibana("achievement", texts);
    }
    Log::Debug("Checking Social API for authenticated user!");
    try {
        if (services && services->IsLocalUserAuthenticated()) {
            Log::Debug("Social API says user is authenticated!");
            services->ReportProgress(achievement.playIdent, 100.0, [](bool) {});
        }
    } catch (const std::exception& e) {
        Log::Exception(e, "mobile achievement exception");
    }
    // No turn runs in the menu to call SimulateQ0, so the banner is started here.
    if (!game && mainMenu) SimulateQ0();
}

void AchievementController::SimulateQ0()
{
    // While the banner is shown, a new entry just waits; the running sequence reaches it by
    // itself.
    if (triggeredAchievements.empty() || banner.IsShown()) return;
    banner.SetShown(true);
    listening = true;
    OnFinishedAnimation();
}

// With two entries queued, SimulateQ0 shows the first, the first animation end shows the second,
// and the second end hides the banner.
void AchievementController::OnFinishedAnimation()
{
    if (triggeredAchievements.empty()) {
        banner.SetShown(false);
        listening = false;
        return;
    }
    const Achievement* next = triggeredAchievements.front();
    triggeredAchievements.pop_front();
    banner.SetText(Locale::Text("Achievement Unlocked: {0}", Locale::Text(next->displayName)));
    banner.Play("awarded");
}

} // namespace korvun::game
