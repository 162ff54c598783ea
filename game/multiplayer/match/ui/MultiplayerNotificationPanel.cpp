/*
 * Shows one short notice at a time over the match screens and holds later ones in a queue, first
 * in, first out. A notice is accepted only while some window is open; otherwise it is dropped
 * together with everything queued. The per-frame check ends a notice once its time is up and
 * passes control to the dismissal, which brings up the next one through the same entry point as a
 * new notice.
 */
#include "game/multiplayer/match/ui/MultiplayerNotificationPanel.h"

#include "game/map/multiplayer/MinimapRect.h"
#include "game/multiplayer/match/ui/UplinkWidgets.h"
#include "game/view/GameView.h"
#include "game/view/Window.h"
#include "game/view/WorldOverview.h"
#include "game/windows/SettingsScreen.h"

#include "foundation/data/Locale.h"

#include "eng/core/Entity.h"
#include "eng/core/Time.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"
#include "eng/ui/PanelGroup.h"
#include "eng/ui/UiRect.h"

namespace korvun::ui {

using korvun::engine::Locale;

namespace {

float RealSeconds()
{
    return static_cast<float>(eng::Time::realtimeSinceStartup());
}

} // namespace

std::string MultiplayerNotificationPanel::MessageFor(const std::string& tokenIdent)
{
    return tokenIdent == "time" ? Locale::Text("The other player has requested a speed change.")
                                : Locale::Text("A decision in {region} requires your attention!");
}

void MultiplayerNotificationPanel::OnCreated()
{
    isShowingNotification = false;
    Show(false);
}

void MultiplayerNotificationPanel::Show(bool shown)
{
    // Hiding only changes the group's alpha and pointer blocking, so the entity stays in place and
    // an invisible panel does not block the pointer.
    if (eng::PanelGroup* group = GetEntity().Get<eng::PanelGroup>()) {
        group->alpha = shown ? 1.0f : 0.0f;
        group->blocksPointer = shown;
    }
}

bool MultiplayerNotificationPanel::hasOpenUI() const
{
    // When set, this callback replaces the window checks entirely. Without it, a missing view
    // counts as nothing open.
    if (openUI) return openUI();
    const korvun::game::GameView* view = gameView.Get();
    if (view == nullptr) return false;
    const auto open = [](const korvun::game::Window* window) { return window != nullptr && window->IsOpen(); };
    const korvun::game::SettingsScreen* settings = view->settings.Get();
    return open(view->commandWindow.Get()) || open(view->worldOverview.Get()) || open(view->zoneOverview.Get())
        || open(view->multiplayerOverview.Get()) || (settings != nullptr && settings->IsOpen());
}

void MultiplayerNotificationPanel::ShowNotification(const std::string& tokenIdent)
{
    // This also runs for queued notices, so closing all windows empties the queue at the next
    // dismissal. A notice already on screen stays until its time runs out.
    if (!hasOpenUI()) {
        notificationQueue.clear();
        return;
    }
    if (isShowingNotification) {
        notificationQueue.push_back(tokenIdent);
        return;
    }
    icon = tokenIdent;
    ShowText(message, MessageFor(tokenIdent));
    Show(true);
    isShowingNotification = true;
    notificationShowTime = RealSeconds();
}

void MultiplayerNotificationPanel::HideNotification()
{
    Show(false);
    isShowingNotification = false;
}

void MultiplayerNotificationPanel::DismissCurrentNotification()
{
    // Hiding must come first: it clears the showing flag, without which the next notice would go
    // back into the queue. With A shown and B, C waiting, this shows B and leaves C queued.
    HideNotification();
    if (notificationQueue.empty()) return;
    const std::string next = notificationQueue.front();
    notificationQueue.pop_front();
    ShowNotification(next);
}

void MultiplayerNotificationPanel::OnFrame()
{
    if (isShowingNotification && RealSeconds() - notificationShowTime >= AUTO_DISMISS_TIMEOUT_SECONDS)
        DismissCurrentNotification();
}

MultiplayerNotificationPanel& MultiplayerNotificationPanel::Build(eng::UiRect& frame, korvun::game::GameView* view)
{
    // Show looks this group up on the panel's own entity, so it is added before the first call.
    frame.GetEntity().Add<eng::PanelGroup>();
    eng::Image& back
        = AddMinimapRect(frame.GetTransform(), "Back", { 0.0f, 0.0f }, { 1.0f, 1.0f }).GetEntity().Add<eng::Image>();
    back.color = { 0.08f, 0.09f, 0.12f, 0.94f };
    back.raycastTarget = false;
    eng::Label& text = AddUplinkText(
        frame.GetTransform(), "Message", { 0.04f, 0.0f }, { 0.96f, 1.0f }, 12, eng::TextAlignment::MiddleCenter, 1.0f);
    MultiplayerNotificationPanel& panel = frame.GetEntity().Add<MultiplayerNotificationPanel>();
    if (view != nullptr) panel.gameView = *view;
    panel.message = text;
    panel.Show(false);
    return panel;
}

} // namespace korvun::ui
