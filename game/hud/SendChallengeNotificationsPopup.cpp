/*
 * Records the player's answer about weekly challenge notifications and fades the popup out. The
 * button handlers each set the answer and share OnAnyButtonClicked, which marks the popup
 * dismissed, saves the settings and starts the fade. The fader is made on first use, so Open works
 * without any earlier set-up call.
 */
#include "game/hud/SendChallengeNotificationsPopup.h"

#include "game/app/platform/AppNotifications.h"
#include "game/app/settings/GameSettings.h"
#include "game/app/shell/Analytics.h"
#include "game/app/shell/App.h"

#include "foundation/core/Log.h"
#include "foundation/geometry/SoundController.h"

#include "eng/core/Fields.h"
#include "eng/ui/Button.h"
#include "eng/ui/PanelGroup.h"

#include <array>
#include <string>

namespace korvun::game {

using korvun::engine::Log;

void SendChallengeNotificationsPopup::OnCreated()
{
    if (eng::Button* confirm = confirmButton.Get()) {
        // OnConfirm and OnCancel can also be named in a layout; clearing those calls first keeps
        // one click from answering twice.
        confirm->onClickCalls.clear();
        m_confirm = confirm->onClick.Connect([this] { OnConfirm(); });
    }
    if (eng::Button* cancel = cancelButton.Get()) {
        cancel->onClickCalls.clear();
        m_cancel = cancel->onClick.Connect([this] { OnCancel(); });
    }
}

korvun::engine::Fader& SendChallengeNotificationsPopup::GetFader()
{
    // The fader starts hidden over the panel group, or without a group if the layout names none.
    if (!m_fader) {
        if (eng::PanelGroup* group = panelGroup.Get())
            m_fader.Emplace(*group, korvun::engine::Fader::Hidden);
        else
            m_fader.Emplace();
    }
    return *m_fader;
}

void SendChallengeNotificationsPopup::Open()
{
    GetFader().FadeIn();
}

bool SendChallengeNotificationsPopup::IsShown() const
{
    // Visibility is read from the panel's alpha, so a popup still fading out counts as shown, and
    // one without a group never does.
    const eng::PanelGroup* group = panelGroup.Get();
    return group != nullptr && group->alpha > 0.0f;
}

void SendChallengeNotificationsPopup::OnAnyButtonClicked()
{
    korvun::engine::SoundController::Click();
    GameSettings& settings = App::sharedSettings();
    // This save also writes the answer, so callers must set it before calling. A failed save is
    // only logged, and the popup still closes.
    settings.challengeSettings.hasDismissedChallengeNotificationsPopup = true;
    if (auto saved = settings.Save(); saved.HasError())
        Log::Warning("The settings could not be saved: {0}", saved.ErrorText());
    GetFader().FadeOut();
}

void SendChallengeNotificationsPopup::OnConfirm()
{
    App::sharedSettings().challengeSettings.hasEnabledNotifications = true;
    OnAnyButtonClicked();
    const std::array<std::string, 1> answer { "opt-in" };
    Analytics::Kibana(kAnalyticsEvent, answer);
    // Scheduling comes last, once the new setting is in place.
    WeeklyChallengeNotificationManager::RescheduleWeeklyNotifications(false);
}

void SendChallengeNotificationsPopup::OnCancel()
{
    App::sharedSettings().challengeSettings.hasEnabledNotifications = false;
    const std::array<std::string, 1> answer { "opt-out" };
    Analytics::Kibana(kAnalyticsEvent, answer);
    OnAnyButtonClicked();
}

void SendChallengeNotificationsPopup::Reflect(eng::Fields& f)
{
    f.Add("panelGroup", panelGroup);
    f.Add("confirmButton", confirmButton);
    f.Add("cancelButton", cancelButton);
}

} // namespace korvun::game
