#pragma once

#include "game/app/platform/WebMessages.h"

#include "eng/core/Clock.h"
#include "eng/core/Event.h"
#include "eng/core/Handle.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace eng {
class Engine;
}

namespace korvun::game {

class GameSettings;
class LaunchData;
class MenuPopup;
class PlayerSettings;

/// The keeper of the week's two challenges, a standard (Normal) and a brutal one on the next seed, built the same
/// on every machine from the challenge-start service's seed offset and the number of whole weeks since
/// Wednesday 1999-12-29 12:00 UTC. The service's last good reply is kept in the settings and serves until the
/// next Wednesday noon, so the service is asked once a week. The menus own one while they run.
class ChallengeManager {
public:
    static constexpr int32_t RESET_TIME_HOUR = 12;
    /// Seeds move on by this much each week.
    static constexpr int32_t kSeedsPerWeek = 100;

    /// The first and second words of operation names, from the packaged name sheet (empty without it).
    struct OperationWords {
        std::vector<std::string> left;
        std::vector<std::string> right;
    };
    static OperationWords ReadOperationWords();

    /// Keeps the service's reply, the completed challenges and the week's opening in the player's settings.
    ChallengeManager(PlayerSettings& settings, std::vector<std::string> leftOperationWords,
        std::vector<std::string> rightOperationWords);
    ~ChallengeManager();
    ChallengeManager(const ChallengeManager&) = delete;
    ChallengeManager& operator=(const ChallengeManager&) = delete;

    /// Makes sure this week's two challenges are built: at once from the kept reply while it is this week's,
    /// else from the service, with a waiting popup; `onChallengeDataCreated` follows success.
    void GetLatestChallengeData(eng::Engine& engine, float downloadMinimumdelay);
    /// Builds the two challenges from the weekly seed, or from `seedOverride` when given.
    void GenerateNewChallengeLaunchData(std::optional<int32_t> seedOverride = std::nullopt);
    void SelectChallenge(int32_t index);
    std::shared_ptr<LaunchData> selectedChallengeLaunchData;
    /// Until the next challenges come; negative once that time has passed.
    eng::Clock::UtcTime::duration countdownToNextChallenge() const;

    /// The weekly seed of the service's time and offset.
    static int32_t WeeklySeed(eng::Clock::UtcTime serverTime, int32_t seedOffset);
    static eng::Clock::UtcTime GetNextFrefreshDateTime();
    static void CalculateNextRefreshTime();
    static eng::Clock::UtcTime DateTimeFromServerTimestamp(int64_t serverTimestamp);
    /// The player of those settings opened the challenges during this challenge week.
    static bool HasSeenLatestChallenges(const GameSettings& settings);
    void DismissChallengeNotification();

    void SubscribeDownloadListeners();
    void UnsubscribeDownloadListeners();
    void OnChallengeDataRetrieved(const SeedMessage& seedMessage);
    void OnChallengeDataRetrievalFailed(const eng::WebRequest& request);
    void ShowClientUpdateMessage();
    void OnDestroy();
    /// A developer's seed in place of the service's: it changes nothing (a seed is tried through
    /// `GenerateNewChallengeLaunchData`), and says so.
    static void DebugReseed(std::optional<int32_t> seed = std::nullopt);

    /// The standard challenge at 0, the brutal one at 1; empty until first built.
    std::vector<std::shared_ptr<LaunchData>> weeklyChallenges;
    int32_t seedOffset = 0;
    /// Raised when this week's challenges are built, and when they could not be got; a subscriber withdraws by
    /// dropping its connection.
    eng::Event<> onChallengeDataCreated;
    eng::Event<> onChallengeDataRetrievalFailed;

    /// The service's time of the reply in use and the next Wednesday noon; shared by every manager.
    static std::optional<eng::Clock::UtcTime>& serverDateTime();
    static std::optional<eng::Clock::UtcTime>& nextRefreshTime();

private:
    void ClosePopup(const char* whenGone);

    PlayerSettings& m_settings;
    std::vector<std::string> leftOperationWords;
    std::vector<std::string> rightOperationWords;
    eng::Handle<MenuPopup> popup;
    /// What the loading popup's close action reaches the manager through: it may outlive the manager.
    std::shared_ptr<ChallengeManager*> m_self = std::make_shared<ChallengeManager*>(this);
    bool awaitingDownload = false;
    std::optional<DownloadSeed::Subscription> successSubscription;
    std::optional<DownloadSeed::Subscription> failSubscription;
};

} // namespace korvun::game
