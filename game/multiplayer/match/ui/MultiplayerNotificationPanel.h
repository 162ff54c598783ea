#pragma once

#include "eng/core/ComponentType.h"
#include "eng/core/Event.h"
#include "eng/core/Handle.h"
#include "eng/core/Script.h"

#include <deque>
#include <functional>
#include <string>

namespace eng {
class Label;
class UiRect;
} // namespace eng

namespace korvun::game {
class GameView;
}

namespace korvun::ui {

/// Short notices of the match while a large window covers the map (a decision needing attention, the other
/// player's speed request, a ping): one at a time for five seconds, the next ones queued. With only the map
/// shown the map itself tells the cause, so a notice then is dropped and the queue emptied.
class MultiplayerNotificationPanel final : public eng::Script {
    ENG_SCRIPT(MultiplayerNotificationPanel, 0)

public:
    static constexpr float AUTO_DISMISS_TIMEOUT_SECONDS = 5.0f;

    /// The notice of that icon: a decision token's ident, "time" for a speed request, "default" for a ping.
    void ShowNotification(const std::string& tokenIdent);
    void ShowTimeNotification() { ShowNotification("time"); }
    void ShowPingNotification() { ShowNotification("default"); }
    /// Hides the notice shown and shows the next one queued.
    void DismissCurrentNotification();
    void HideNotification();
    /// The command window, the world overview, the settings, the zone overview or the uplink window is open.
    bool hasOpenUI() const;
    /// The text a notice of that icon reads.
    static std::string MessageFor(const std::string& tokenIdent);

    /// The panel in that frame, watching that game screen's windows (none: `openUI` tells), its notices counted in
    /// the engine's real seconds.
    static MultiplayerNotificationPanel& Build(eng::UiRect& frame, korvun::game::GameView* view);

    eng::Handle<korvun::game::GameView> gameView;
    eng::Handle<eng::Label> message;
    std::string icon; ///< The state the notice's icon shows.
    std::deque<std::string> notificationQueue;
    bool isShowingNotification = false;
    float notificationShowTime = 0.0f;
    /// Where the panel hears of pings, of the other player's speed requests and of decisions coming onto the map
    /// while it stands.
    eng::Connection pingListener;
    eng::Connection speedRequestListener;
    eng::Connection decisionListener;
    /// The large windows' state; the game screen's own unless told otherwise (tests).
    std::function<bool()> openUI;

protected:
    void OnCreated() override;
    void OnFrame() override;

private:
    void Show(bool shown);
};

} // namespace korvun::ui
