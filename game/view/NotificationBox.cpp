/*
 * Holds a queue of notices and shows the last one. Show adds or updates an entry and moves it to
 * the back, Hide removes one or marks it for later, and OnFrame finishes the marked ones once
 * their time is up. Time counts only for the entry at the back, so a covered notice keeps the time
 * it had. Whenever the queue empties, the focus returns to the news; each Display takes it back to
 * the strip.
 */
#include "game/view/NotificationBox.h"

#include "game/view/GameView.h"
#include "game/view/Tutorial.h"
#include "game/world/GlobalState.h"

#include "foundation/core/Log.h"
#include "foundation/geometry/SoundController.h"
#include "foundation/view/StateSprite.h"

#include "eng/core/Entity.h"
#include "eng/core/Fields.h"
#include "eng/core/Time.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"

#include <algorithm>

namespace korvun::game {

using korvun::engine::Log;

void NotificationBox::OnCreated()
{
    // The strip's own greeting, never translated: it is hidden behind the ticker until a notice comes.
    if (eng::Label* label = notification.Get()) label->SetText(std::string(kQuietText));
}

std::list<NotificationInfo>::iterator NotificationBox::Find(int32_t handle)
{
    // Gives queue.end() for an unknown handle, which callers must test before using the result.
    return std::find_if(
        queue.begin(), queue.end(), [handle](const NotificationInfo& info) { return info.handle == handle; });
}

void NotificationBox::Show(
    int32_t& handle, std::string_view icon, std::string_view text, std::shared_ptr<eng::Sprite> spriteIcon)
{
    const GameView* view = gameView.Get();
    const Tutorial* tutorial = view != nullptr ? view->tutorial() : nullptr;
    if (tutorial != nullptr && !tutorial->CanUse(Tutorial::UIFeature::NotificationBox)) {
        // Hide and RestartTimer ignore handles of 0 or below, so the poster may go on calling them
        // after a refusal.
        handle = -1;
        return;
    }
    if (handle > 0) {
        // A handle whose notice is already gone falls through and is given a fresh number below.
        if (auto found = Find(handle); found != queue.end()) {
            if (found->text == text) return;
            found->text = std::string(text);
            found->icon = std::string(icon);
            found->spriteIcon = std::move(spriteIcon);
            // New text has to earn its minimum time again.
            found->visibleTime = 0.0f;
            // The changed notice is the newest: it moves to the front of the strip.
            queue.splice(queue.end(), queue, found);
            Display(queue.back());
            return;
        }
    }
    // Numbers only go up, starting at 2 since the counter is raised before use, so an old handle
    // does not name a later notice.
    handle = ++lastGeneratedHandle;
    queue.push_back(
        NotificationInfo { handle, std::string(icon), std::string(text), 0.0f, false, std::move(spriteIcon) });
    Display(queue.back());
}

bool NotificationBox::Hide(int32_t& handle, bool force)
{
    if (handle <= 0) return false;
    const auto found = Find(handle);
    // The notice is already gone, yet the answer is true because the handle once named one.
    if (found == queue.end()) return true;
    // A notice withdrawn after 0.5 seconds is only marked and goes after roughly 1.1 more at the
    // back. One that is covered and was never shown waits until it reaches the back.
    if (found->visibleTime < kMinimumShowTime && !force) {
        found->readyToDelete = true;
        return true;
    }
    queue.erase(found);
    if (queue.empty())
        Focus(kNewsFocus);
    else
        Display(queue.back());
    return true;
}

void NotificationBox::RestartTimer(int32_t& handle)
{
    if (handle <= 0) return;
    if (auto found = Find(handle); found != queue.end()) found->visibleTime = 0.0f;
}

void NotificationBox::Clear()
{
    // The handle counter is left alone, so handles from before the clearing stay unmatched.
    queue.clear();
    Focus(kNewsFocus);
}

void NotificationBox::OnClick()
{
    const GameView* view = gameView.Get();
    if (GlobalState::ShouldSpeedPause(view != nullptr ? view->world() : nullptr, false)) return;
    // The sound comes before the test for an empty queue, so a click with no notice is heard as
    // well.
    korvun::engine::SoundController::Clack();
    if (queue.empty()) return;
    int32_t shown = queue.back().handle;
    // Force removes the notice at once, even if it was shown for less than the minimum time.
    Hide(shown, true);
}

void NotificationBox::OnFrame()
{
    if (queue.empty()) return;
    NotificationInfo& shown = queue.back();
    shown.visibleTime += eng::Time::deltaTime();
    if (shown.readyToDelete && shown.visibleTime > kMinimumShowTime) {
        // A copy is passed because Hide erases the entry that shown refers to.
        int32_t handle = shown.handle;
        // The time is already past the minimum here, so Hide erases the notice instead of marking
        // it again.
        Hide(handle, false);
    }
}

void NotificationBox::Display(const NotificationInfo& info)
{
    eng::Image* generic = genericNotificationIcon.Get();
    // A notice with a sprite uses the generic image, any other the icon's named state; the two are
    // switched opposite to each other.
    const bool with_sprite = info.spriteIcon != nullptr;
    if (with_sprite && generic != nullptr) {
        generic->sprite = info.spriteIcon;
    } else if (korvun::engine::StateSprite* icon = notificationIcon.Get()) {
        icon->SwitchState(info.icon);
    }
    if (korvun::engine::StateSprite* icon = notificationIcon.Get()) icon->GetEntity().SetActive(!with_sprite);
    if (generic != nullptr)
        generic->GetEntity().SetActive(with_sprite);
    else
        Log::Warning("genericNotificationIcon or genericNotificationIcon.gameObject is null");
    if (eng::Label* label = notification.Get()) label->SetText(info.text);
    Focus(kInfoFocus);
}

void NotificationBox::Focus(std::string_view state)
{
    if (GameView* view = gameView.Get()) view->PlayFocus(state);
}

void NotificationBox::Reflect(eng::Fields& f)
{
    f.Add("notification", notification);
    f.Add("notificationIcon", notificationIcon);
    f.Add("genericNotificationIcon", genericNotificationIcon);
    f.Add("gameView", gameView);
}

} // namespace korvun::game
