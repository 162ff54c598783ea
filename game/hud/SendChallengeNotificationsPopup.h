#pragma once

#include "foundation/view/OwnedFader.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Event.h"
#include "eng/core/Handle.h"
#include "eng/core/Methods.h"
#include "eng/core/Script.h"

namespace eng {
class Button;
class PanelGroup;
} // namespace eng

namespace korvun::game {

/// Asks the player once whether a local notification should tell when a new weekly challenge starts; the
/// menus open it for the exit command ShowChallengeNotificationPopup. Either answer is kept in the settings, with
/// the popup marked as dismissed, and counted once in the analytics.
class SendChallengeNotificationsPopup final : public eng::Script {
    ENG_SCRIPT(SendChallengeNotificationsPopup, 0)
    ENG_METHODS(Open, OnConfirm, OnCancel)

public:
    /// The analytics event of an answer, with "opt-in" or "opt-out".
    static constexpr const char* kAnalyticsEvent = "challenge_notification";

    void Open();
    /// Notifications wanted: they are scheduled for the next weekly challenges.
    void OnConfirm();
    void OnCancel();
    bool IsShown() const;

    void Reflect(eng::Fields& fields) override;

    eng::Handle<eng::PanelGroup> panelGroup;
    eng::Handle<eng::Button> confirmButton;
    eng::Handle<eng::Button> cancelButton;

protected:
    /// The two buttons answer this popup only, whatever else a layout bound to them.
    void OnCreated() override;

private:
    korvun::engine::Fader& GetFader();
    void OnAnyButtonClicked();

    korvun::engine::OwnedFader m_fader;
    eng::Connection m_confirm;
    eng::Connection m_cancel;
};

} // namespace korvun::game
