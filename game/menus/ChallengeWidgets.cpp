/*
 * Connects three menu widgets to the challenge manager they reach through the menu root. The
 * button requests the challenge data and moves to the next screen when the manager reports it
 * built; the badge rechecks on a timer whether to show; the countdown asks for new data once its
 * time has run out. Button and countdown listen to the same manager event, so each drops its
 * connection as soon as it has its answer. Their callbacks capture the widget itself, so they must
 * also be disconnected before it is destroyed.
 */
#include "game/menus/ChallengeWidgets.h"

#include "game/menus/DoRUV.h"
#include "game/menus/MenuScreen.h"

#include "game/app/settings/CloudSettings.h"
#include "game/app/settings/GameSettings.h"
#include "game/app/shell/App.h"
#include "game/app/tables/Launcher.h"
#include "game/campaign/launch/ChallengeManager.h"

#include "foundation/data/Locale.h"
#include "foundation/geometry/SoundController.h"

#include "eng/core/Entity.h"
#include "eng/core/Scene.h"
#include "eng/core/Time.h"
#include "eng/ui/Label.h"

#include <chrono>

namespace korvun::game {

using korvun::engine::Locale;

namespace {

// Gives null when the menu root is gone or has no manager, so callers need a single check.
ChallengeManager* ManagerOf(const eng::Handle<DoRUV>& root)
{
    DoRUV* menus = root.Get();
    return menus != nullptr ? menus->challengeManager.get() : nullptr;
}

} // namespace

// A new player who has not yet dismissed the warning gets the popup first, and the download starts
// from its callback. The flag is saved there too, so a popup that never calls back leaves the
// warning due on the next press.
void ChallengeMenuButton::GetChallengeData()
{
    DoRUV& menus = DoRUV::Above(*this);
    DoRUV* root = doRUV.Get();
    if (root != nullptr && App::IsNewPlayer() && !menus.settings().dismissedNewPlayerChallengeWarning) {
        // The callback runs later, when the button or the menus may no longer exist, so it holds
        // handles and checks them again.
        const eng::Handle<ChallengeMenuButton> self(this);
        root->ShowDifficultFeaturePopup([self, kept = eng::Handle<DoRUV>(&menus)] {
            if (const DoRUV* above = kept.Get()) {
                above->settings().dismissedNewPlayerChallengeWarning = true;
                above->SaveSettings();
            }
            if (ChallengeMenuButton* button = self.Get()) button->BeginDownload();
        });
        return;
    }
    BeginDownload();
}

void ChallengeMenuButton::BeginDownload()
{
    ChallengeManager* manager = ManagerOf(doRUV);
    if (manager == nullptr) return;
    // Listening starts before the request, so an answer given during the call itself is not
    // missed.
    SubscribeChallengeDataCallbacks();
    manager->GetLatestChallengeData(GetEntity().GetScene().GetEngine(), kMinimumDelay);
}

void ChallengeMenuButton::SubscribeChallengeDataCallbacks()
{
    // Dropping the old connections first keeps a second press from opening the next screen twice.
    UnsubscribeChallengeDataCallbacks();
    ChallengeManager* manager = ManagerOf(doRUV);
    if (manager == nullptr) return;
    m_created = manager->onChallengeDataCreated.Connect([this] { OnChallengeDataCreated(); });
    m_failed = manager->onChallengeDataRetrievalFailed.Connect([this] { OnChallengeDataRetrievalFailed(); });
}

void ChallengeMenuButton::UnsubscribeChallengeDataCallbacks()
{
    m_created.Disconnect();
    m_failed.Disconnect();
}

void ChallengeMenuButton::OnChallengeDataCreated()
{
    // Without this, data fetched later for the countdown would fire the same event and move the
    // player to another screen.
    UnsubscribeChallengeDataCallbacks();
    // The notification is dismissed before the badge updates, because the badge looks at whether
    // the latest challenges have been seen.
    if (ChallengeManager* manager = ManagerOf(doRUV)) manager->DismissChallengeNotification();
    if (ChallengeNotificationIcon* badge = notificationIcon.Get()) badge->UpdateVisibility();
    DoRUV* root = doRUV.Get();
    if (MenuScreen* next = challengeDifficultySelect.Get(); root != nullptr && next != nullptr)
        root->GoForwardWithSound(*next);
}

void ChallengeMenuButton::OnChallengeDataRetrievalFailed()
{
    // The manager has told the player with its own popup.
    UnsubscribeChallengeDataCallbacks();
}

void ChallengeMenuButton::OnDestroyed()
{
    UnsubscribeChallengeDataCallbacks();
    Script::OnDestroyed();
}

// A win counts from either the stored settings or the launcher's statistics. The check time is
// noted even when nothing changed, which starts the next wait of kCheckSeconds.
void ChallengeNotificationIcon::UpdateVisibility()
{
    const GameSettings& stored = DoRUV::Above(*this).settings();
    const bool hasWon = stored.numberWins >= 1 || Launcher::Statistics().games_won > 0;
    const bool shown = !ChallengeManager::HasSeenLatestChallenges(stored) && !App::IsNewPlayer() && hasWon;
    if (eng::Entity* badge = iconParent.Get(); badge != nullptr && badge->ActiveSelf() != shown)
        badge->SetActive(shown);
    lastVisibilityCheckTime = eng::Time::timeSinceSceneLoad();
}

void ChallengeNotificationIcon::OnFirstFrame()
{
    Script::OnFirstFrame();
    UpdateVisibility();
}

void ChallengeNotificationIcon::OnFrame()
{
    Script::OnFrame();
    if (eng::Time::timeSinceSceneLoad() - lastVisibilityCheckTime >= kCheckSeconds) UpdateVisibility();
}

// Called on every late frame once the countdown has run out, so the time check does the limiting:
// after a request at 100 s the next can go out at 115 s. The time is noted only once a manager is
// found, so a missing one does not use up the wait.
void ChallengeModeInfo::RequestSeedUpdate()
{
    const double now = eng::Time::realtimeSinceStartup();
    if (now - lastSeedRequestTime < SEED_REQUEST_TIMEOUT_SECONDS) return;
    MenuScreen* menu = parentMenu.Get();
    ChallengeManager* manager = menu != nullptr ? ManagerOf(menu->doRUV) : nullptr;
    if (manager == nullptr) return;
    lastSeedRequestTime = now;
    m_created = manager->onChallengeDataCreated.Connect([this] { OnChallengeDataCreated(); });
    manager->GetLatestChallengeData(GetEntity().GetScene().GetEngine(), 0);
}

void ChallengeModeInfo::OnChallengeDataCreated()
{
    m_created.Disconnect();
    OnChallengeSeedUpdated.Invoke();
}

void ChallengeModeInfo::OnEnabled()
{
    Script::OnEnabled();
    // Forgetting the last minutes makes the next late frame write the label even if the minutes
    // are the same as before.
    previousMinutesRemaining.reset();
}

void ChallengeModeInfo::OnDisabled()
{
    previousMinutesRemaining.reset();
    UnsubscribeChallengeManagerCallbacks();
    Script::OnDisabled();
}

void ChallengeModeInfo::OnDestroyed()
{
    UnsubscribeChallengeManagerCallbacks();
    Script::OnDestroyed();
}

// Splits the remaining time into whole days, hours and minutes, each taken from what the larger
// units leave: 26 h 3 min 45 s gives 1, 2 and 3. The seconds are dropped.
void ChallengeModeInfo::OnLateFrame()
{
    Script::OnLateFrame();
    MenuScreen* menu = parentMenu.Get();
    ChallengeManager* manager = menu != nullptr ? ManagerOf(menu->doRUV) : nullptr;
    if (manager == nullptr) return;
    using namespace std::chrono;
    const auto remaining = manager->countdownToNextChallenge();
    if (remaining <= remaining.zero()) RequestSeedUpdate();
    // A span's components keep its sign, so a time already passed shows as negative numbers.
    const auto days_part = duration_cast<days>(remaining);
    const auto hours_part = duration_cast<hours>(remaining - days_part);
    const auto minutes_part = duration_cast<minutes>(remaining - days_part - hours_part);
    const auto minutesNow = static_cast<int32_t>(minutes_part.count());
    // Only the minutes part is compared; when an hour or day rolls over it goes from 0 to 59, so
    // that step rewrites the label as well.
    if (previousMinutesRemaining == minutesNow) return;
    previousMinutesRemaining = minutesNow;
    if (eng::Label* shown = countdownTimer.Get())
        shown->SetText(Locale::Text(
            localeText, static_cast<int32_t>(days_part.count()), static_cast<int32_t>(hours_part.count()), minutesNow));
}

} // namespace korvun::game
