#pragma once

#include "game/app/platform/WebMessages.h"
#include "game/app/settings/ServerMessages.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Event.h"
#include "eng/core/Handle.h"
#include "eng/core/Math.h"
#include "eng/core/Script.h"

#include <functional>
#include <optional>
#include <string>

namespace eng {
class Button;
class WebRequest;
class Label;
class Transform;
class UiRect;
} // namespace eng

namespace korvun::game {

class DoRUV;
class GameSettings;
class MenuPopup;

/// The phone home's news ticker: a single line that scrolls each entry of the game service's news from right to
/// left across a masked strip, one entry after another, and opens the entry's popup when the strip is touched.
/// Some entries also pop up by themselves, once per run or once ever. Idle until this run's download arrives.
class NewsBar : public eng::Script {
    ENG_SCRIPT(NewsBar, 0)

public:
    using Scroller = KorvunServerMessage::Scroller;

    eng::Handle<DoRUV> mainMenu;
    eng::Handle<eng::Label> text;
    eng::Handle<eng::UiRect> texttransform;
    eng::Handle<eng::UiRect> mask;
    eng::Handle<eng::UiRect> newsBox;
    int index = 0; ///< The next entry to show.
    bool textChange = false; ///< A new text waits to be placed at the right end.
    float speed = 200; ///< Interface units a second.
    std::optional<Scroller> current;
    eng::Color textColor { 1, 1, 1, 1 };

    /// The strip across the bottom of the phone home, its text clipped to it; touching it opens the entry.
    static NewsBar& Build(eng::Transform& parent);

    /// The downloaded news: stored in the settings, shown from the next entry on, and its popups opened.
    void NewsComplete(const KorvunServerMessage& message);
    /// A failed download: when no game service was reached at all, the ticker says plainly that the game is
    /// offline, again and again, instead of standing empty; a service that answered badly leaves it idle.
    void NewsFailed(const eng::WebRequest& request);
    bool offline = false; ///< The ticker shows the offline line.
    void Next();
    void OnClick();
    /// Advances the text by dt seconds.
    void Step(float dt);
    /// The entries that pop up by themselves: "always" once per run by title, any other key once ever.
    void DisplayPopups();
    void ShowPopup(const Scroller& entry);
    /// What a news button does for its action text (case ignored).
    std::function<void(MenuPopup&)> ActionHandler(const std::string& actionText) const;

    /// The automatic popups of a news record: the two rules, each popup opened through `show`; then saved.
    static void DisplayPopups(
        GameSettings& stored, const KorvunServerMessage& message, const std::function<void(const Scroller&)>& show);

protected:
    void OnCreated() override;
    void OnFrame() override;
    void OnDestroyed() override;

private:
    void Unsubscribe();
    /// Puts the entry on the ticker, its text waiting to be placed at the right end.
    void Show(const Scroller& entry);
    DownloadComms::Subscription m_subscription = 0;
    DownloadComms::Subscription m_failSubscription = 0;
    eng::Connection m_click;
};

/// The desktop's news: the entries that pop up by themselves, as plain popups with the texts as they come.
class NewsUpdate : public eng::Script {
    ENG_SCRIPT(NewsUpdate, 0)

public:
    /// Runs once the news are stored (the home's billboard shows them).
    std::function<void()> onNews;
    /// Runs when a download fails, told whether no game service was reached at all (the billboard then says the
    /// game is offline) or one answered badly.
    std::function<void(bool offline)> onFailure;

    void NewsComplete(const KorvunServerMessage& message);

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    void Unsubscribe();
    DownloadComms::Subscription m_subscription = 0;
    DownloadComms::Subscription m_failSubscription = 0;
};

} // namespace korvun::game
