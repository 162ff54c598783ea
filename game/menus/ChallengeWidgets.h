#pragma once

#include "eng/core/ComponentType.h"
#include "eng/core/Event.h"
#include "eng/core/Handle.h"
#include "eng/core/Script.h"

#include <cstdint>
#include <optional>
#include <string>

namespace eng {
class Entity;
class Label;
} // namespace eng

namespace korvun::game {

class ChallengeNotificationIcon;
class DoRUV;
class MenuScreen;

/// A menu button that fetches this week's challenges and opens their selection once they are built; a new player
/// is warned once that challenges are for experienced players.
class ChallengeMenuButton final : public eng::Script {
    ENG_SCRIPT(ChallengeMenuButton, 0)

public:
    static constexpr float kMinimumDelay = 0.8f;

    eng::Handle<DoRUV> doRUV;
    eng::Handle<MenuScreen> challengeDifficultySelect;
    eng::Handle<ChallengeNotificationIcon> notificationIcon;

    /// The button's action.
    void GetChallengeData();
    void BeginDownload();
    void SubscribeChallengeDataCallbacks();
    void UnsubscribeChallengeDataCallbacks();
    void OnChallengeDataCreated();
    void OnChallengeDataRetrievalFailed();

protected:
    void OnDestroyed() override;

private:
    eng::Connection m_created;
    eng::Connection m_failed;
};

/// The badge of new challenges: shown while a player who has won a game has not opened this week's challenges.
class ChallengeNotificationIcon final : public eng::Script {
    ENG_SCRIPT(ChallengeNotificationIcon, 0)

public:
    static constexpr double kCheckSeconds = 5;

    eng::Handle<DoRUV> doRUV;
    eng::Handle<eng::Entity> iconParent;
    double lastVisibilityCheckTime = 0; ///< Seconds since the menu scene was loaded.

    void UpdateVisibility();

protected:
    void OnFirstFrame() override;
    void OnFrame() override;
};

/// The time until the next challenges, rewritten when its minutes change; once that time has come it asks for the
/// new challenges at most every 15 seconds and tells the screen when they are built.
class ChallengeModeInfo final : public eng::Script {
    ENG_SCRIPT(ChallengeModeInfo, 0)

public:
    static constexpr double SEED_REQUEST_TIMEOUT_SECONDS = 15;

    eng::Handle<MenuScreen> parentMenu;
    std::string localeText = "New challenges in {0}d {1}h {2}m";
    eng::Handle<eng::Label> countdownTimer;
    eng::Event<> OnChallengeSeedUpdated;
    std::optional<int32_t> previousMinutesRemaining;
    double lastSeedRequestTime = 0; ///< Real seconds since the start.

    void RequestSeedUpdate();
    void OnChallengeDataCreated();
    void UnsubscribeChallengeManagerCallbacks() { m_created.Disconnect(); }

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;
    void OnLateFrame() override;

private:
    eng::Connection m_created;
};

} // namespace korvun::game
