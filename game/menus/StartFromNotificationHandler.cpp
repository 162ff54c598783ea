/*
 * Routes the notification that started the application: a flag shared by the whole process lets it
 * through once, its payload is compared as JSON text with the known ones, and a match asks the
 * root for the challenge screen.
 */
#include "game/menus/StartFromNotificationHandler.h"

#include "game/menus/DoRUV2d.h"

#include "game/app/shell/Analytics.h"

#include "foundation/core/Log.h"

#include <array>
#include <exception>
#include <string>

namespace korvun::game {

using korvun::engine::Log;

StartFromNotificationHandler::StartFromNotificationHandler(DoRUV2d& root)
    : doRUV(&root)
{
}

bool& StartFromNotificationHandler::HandledStartupNotifications()
{
    static bool s_handled = false;
    return s_handled;
}

void StartFromNotificationHandler::HandleStartupNotificationsOnce()
{
    if (HandledStartupNotifications()) return;
    // Set before the lookup, so a run without a starting notification, or one whose handling
    // fails, does not look again.
    HandledStartupNotifications() = true;
    if (const auto started = AppNotifications::sharedInstance().GetStartupNotification()) HandleNotification(*started);
}

void StartFromNotificationHandler::HandleNotification(const AppNotifications::NativeNotification& notification)
{
    // Analytics goes first in each branch, so an exception thrown there also skips opening the
    // screen; standard exceptions end in the log and do not reach the caller.
    try {
        const auto sendKind = [](const char* kind) {
            const std::array<std::string, 1> texts { kind };
            Analytics::KibanaString("local_notification", texts);
        };
        if (notification.payload == WeeklyChallengeNotificationManager::challengeNotificationPayload().ToJson()) {
            sendKind("challenge");
            OpenChallengeScreen();
        } else if (notification.payload == AppNotifications::testNotificationPayload().ToJson()) {
            sendKind("test");
            OpenChallengeScreen();
        } else {
            sendKind("unknown");
            Log::Debug("Unknown payload: '{0}'", notification.payload);
        }
    } catch (const std::exception& error) {
        Log::Error("{0}", std::string(error.what()));
    }
}

void StartFromNotificationHandler::OpenChallengeScreen()
{
    // The root's own subscription serves: one at a time until the data arrives, then forward to the challenges.
    if (DoRUV2d* root = doRUV.Get()) root->LoadIntoChallengeSelect();
}

} // namespace korvun::game
