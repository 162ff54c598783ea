#pragma once

#include "game/app/settings/ButtonEvents.h"
#include "game/view/CenterConsole.h"
#include "game/world/NewsSystem.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Handle.h"
#include "eng/core/Math.h"
#include "eng/core/Methods.h"

#include <list>
#include <optional>

namespace eng {
class Label;
class UiRect;
} // namespace eng

namespace korvun::game {

class NewsPage;

/// The news ticker of the bottom bar: one line at a time scrolls from the strip's right edge to its left, the
/// waiting lines ordered by priority (highest first, then as posted). Stale and surplus lines are dropped; the
/// queue is not saved. The news key and a click open and close the news page.
class NewsConsole final : public CenterConsole {
    ENG_SCRIPT(NewsConsole, 0)
    ENG_METHODS(OnClick)

public:
    /// Lines waiting longer than this many turns are dropped when the next line is chosen.
    static constexpr int32_t kStaleTurns = 18;

    void Add(const NewsEntry& news);
    /// The next waiting line that is not stale, or nothing.
    void LoadNextEntry();
    void OnClick() override;
    void MultiplayerMode() { }
    void LoadDummyNews();

    /// Registers the news key (open, then close, so the key toggles the page).
    void ListenTo(ButtonEvents& events);
    bool OnNewsButtonOpen(const ButtonEvents::Key& key);
    bool OnNewsButtonClose(const ButtonEvents::Key& key);

    void OnCreated() override;
    void OnFrame() override;
    void OnDestroyed() override;
    void Reflect(eng::Fields& fields) override;

    eng::Handle<eng::Label> text;
    eng::Handle<eng::UiRect> texttransform;
    eng::Handle<eng::UiRect> mask;
    float speed = 137.5f; ///< Interface units a second.
    float speedMultiplier = 2.0f; ///< At the fast speeds.
    int32_t maxmessages = 100;
    std::list<NewsEntry> newsList;
    std::optional<NewsEntry> current;
    bool textChange = false;
    eng::Color textColor = eng::Color::White();

private:
    NewsPage* Page() const;
    bool HeadquartersStands() const;
    void ForgetKeys();

    eng::Handle<ButtonEvents> m_keys;
};

} // namespace korvun::game
