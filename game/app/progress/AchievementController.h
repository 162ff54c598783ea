#pragma once

#include "game/app/progress/Achievement.h"

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace platform {
class GameServices;
}

namespace korvun::game {

class GameSettings;
class LaunchData;

/// The unlock banner as the controller drives it: shown or hidden, one line of text, and an animation state
/// whose end the banner reports back through OnFinishedAnimation.
class IAchievementBanner {
public:
    virtual ~IAchievementBanner() = default;
    virtual bool IsShown() const = 0;
    virtual void SetShown(bool shown) = 0;
    virtual void SetText(std::string text) = 0;
    virtual void Play(std::string_view state) = 0;
};

/// A banner with no picture of its own: it keeps whether it is shown and its text (headless games and the menus).
class StateOnlyAchievementBanner : public IAchievementBanner {
public:
    bool IsShown() const override { return m_shown; }
    void SetShown(bool shown) override { m_shown = shown; }
    void SetText(std::string text) override { m_text = std::move(text); }
    void Play(std::string_view) override { }
    const std::string& Text() const { return m_text; }

private:
    bool m_shown = false;
    std::string m_text;
};

/// Unlocks achievements for the game rules: refuses them in games that do not count, records each once in
/// the settings, reports it to analytics and the platform, and queues a banner per new achievement, shown one
/// after the other.
class AchievementController {
public:
    /// One analytics event with its one text field; none sends it through Analytics.
    using AnalyticsEvent = std::function<void(std::string_view event, std::string_view text)>;

    AchievementController(GameSettings& settings, std::shared_ptr<platform::GameServices> services,
        IAchievementBanner& banner, AnalyticsEvent analytics = {});

    /// The running game's launch description; none in the menus, where banners start at once.
    void SetGame(const LaunchData* launch) { game = launch; }
    void SetInMainMenu(bool inMenu) { mainMenu = inMenu; }

    void TryUnlock(bool condition, const Achievement& achievement);
    void Unlock(const Achievement& achievement);
    /// The turn's first quarter: starts the banner sequence when banners wait and the banner is hidden.
    void SimulateQ0();
    /// Shows the next waiting banner, or hides the banner when none waits.
    void OnFinishedAnimation();

    /// Whether the banner's animation ends are passed to OnFinishedAnimation.
    bool IsListeningToBanner() const { return listening; }
    size_t WaitingBanners() const { return triggeredAchievements.size(); }

private:
    bool CountsInThisGame(const Achievement& achievement) const;

    GameSettings& settings;
    std::shared_ptr<platform::GameServices> services;
    IAchievementBanner& banner;
    AnalyticsEvent analytics;
    const LaunchData* game = nullptr;
    bool mainMenu = false;
    bool listening = false;
    std::deque<const Achievement*> triggeredAchievements;
};

} // namespace korvun::game
