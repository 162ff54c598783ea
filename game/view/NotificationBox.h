#pragma once

#include "eng/core/ComponentType.h"
#include "eng/core/Handle.h"
#include "eng/core/Methods.h"
#include "eng/core/Script.h"

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <string_view>

namespace eng {
class Image;
class Label;
struct Sprite;
} // namespace eng

namespace korvun::engine {
class StateSprite;
}

namespace korvun::game {

class GameView;

/// One notice of the information strip.
struct NotificationInfo {
    int32_t handle = 0;
    std::string icon; ///< A look of the strip's icon.
    std::string text;
    float visibleTime = 0.0f; ///< Seconds shown.
    bool readyToDelete = false; ///< Withdrawn before it was shown long enough: it goes once it has been.
    std::shared_ptr<eng::Sprite> spriteIcon; ///< Shown instead of the icon look when set.
};

/// The one-line information strip of the game screen, in the place of the news ticker: it shows the newest of
/// the notices the map's tokens, the training and the decisions post. A poster keeps an integer handle to its
/// notice to update or withdraw it: 0 or below means none, -1 that the tutorial refused it; the box hands out
/// 2, 3, 4 ... A notice stays at least `kMinimumShowTime` once shown; when the last one goes the screen turns
/// back to the news ticker. Nothing of it is saved.
class NotificationBox final : public eng::Script {
    ENG_SCRIPT(NotificationBox, 0)
    ENG_METHODS(OnClick)

public:
    /// Real seconds a notice is shown at the least, unless it is withdrawn by force.
    static constexpr float kMinimumShowTime = 1.6f;
    /// What the strip says before its first notice.
    static constexpr std::string_view kQuietText = "All quiet up here.";
    /// The screen's animation states of the strip and of the news ticker.
    static constexpr std::string_view kInfoFocus = "GameViewInfoFocus";
    static constexpr std::string_view kNewsFocus = "GameViewNewsFocus";

    /// Posts a notice under `handle` or updates the one it names; the same text again changes nothing.
    void Show(int32_t& handle, std::string_view icon, std::string_view text,
        std::shared_ptr<eng::Sprite> spriteIcon = nullptr);
    /// Withdraws the notice; whether the handle named one (was above 0). A notice shown too briefly stays until
    /// it has been shown long enough, unless `force`.
    bool Hide(int32_t& handle, bool force = false);
    /// The notice's shown time starts again (a token does this when a touch ends).
    void RestartTimer(int32_t& handle);
    /// Drops every notice and turns the screen back to the news ticker.
    void Clear();
    /// The strip's button: while game time runs, withdraws the notice shown.
    void OnClick();

    const std::list<NotificationInfo>& Queue() const { return queue; }
    /// The notice shown, or null.
    const NotificationInfo* Shown() const { return queue.empty() ? nullptr : &queue.back(); }

    void Reflect(eng::Fields& fields) override;

    eng::Handle<eng::Label> notification;
    eng::Handle<korvun::engine::StateSprite> notificationIcon;
    eng::Handle<eng::Image> genericNotificationIcon;
    eng::Handle<GameView> gameView;
    int32_t lastGeneratedHandle = 1;
    std::list<NotificationInfo> queue; ///< Oldest first; the last one is shown.

protected:
    void OnCreated() override;
    /// Ages the notice shown and removes it once it was withdrawn and has been shown long enough.
    void OnFrame() override;

private:
    std::list<NotificationInfo>::iterator Find(int32_t handle);
    void Display(const NotificationInfo& info);
    void Focus(std::string_view state);
};

} // namespace korvun::game
