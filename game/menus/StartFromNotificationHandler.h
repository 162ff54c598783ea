#pragma once

#include "game/app/platform/AppNotifications.h"

#include "eng/core/Handle.h"

namespace korvun::game {

class DoRUV2d;

/// Opens the weekly challenges when the phone application was started by tapping their reminder: the notification
/// that started the application is looked at once per run, however often the menus start again.
class StartFromNotificationHandler {
public:
    explicit StartFromNotificationHandler(DoRUV2d& root);

    /// Whether this run's starting notification was looked at; false at the start of a run.
    static bool& HandledStartupNotifications();
    /// On the first call of the run only: hands the notification that started the application, if any, on.
    void HandleStartupNotificationsOnce();
    /// The weekly challenges' reminder and the test notification open the challenges; any other is logged.
    void HandleNotification(const AppNotifications::NativeNotification& notification);
    /// The challenges open once their data is fresh, however often asked meanwhile.
    void OpenChallengeScreen();
    void OnDestroy() { }

    eng::Handle<DoRUV2d> doRUV;
};

} // namespace korvun::game
